/*
 * Copies, formats, edits, compares and parses C texts. Formatted output passes through
 * WindowsCount, so its return values follow one rule, while SafeStrCopy and CopyAndTerminate share
 * BoundedCopy's zero filling. The in-place editors only drop or substitute characters, so a text
 * never needs more room than it had. ReplaceAll and RemoveFirstOccurrence build their result piece
 * by piece through AppendBounded, which keeps the destination terminated after each step.
 */
#include "lib/TextFunctions.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "lib/ConfigControl.h"

namespace {
constexpr const char* kHeaderIdent = "%Z% TextFunctions OV2105:01 TextFunctions $Revision: 1.6 $ ";
constexpr const char* kGeneralIdent = "%Z% TextFunctions OV2105:02 TextFunctions $Revision: 1.9 $ ";
constexpr const char* kTokeniseIdent = "%Z% TextFunctions OV2105:03 TextTokenise $Revision: 1.3 $ ";
constexpr const char* kFilesIdent = "%Z% TextFunctions OV2105:04 TextFiles $Revision: 1.2 $ ";
constexpr const char* kFormatsIdent = "%Z% TextFunctions OV2105:05 TextFormats $Revision: 1.5 $ ";
constexpr const char* kConfigIdent = "%Z% TextFunctions OV2105:06 TextConfig $Revision: 1.1 $ ";

constexpr size_t kWorkLimit = static_cast<size_t>(kMaxTextLength) - 1;

// True when the text fits the 1024-byte work limit of the whole-text editors.
bool FitsWorkLimit(const char* text) { return strnlen(text, kWorkLimit + 1) <= kWorkLimit; }

// The Windows-style count of a formatter that produced `length` characters
// into room for `room` characters.
int WindowsCount(int length, int room) {
  // A negative length is vsnprintf's own error. With room for 5, lengths 4, 5 and 6 return 4, 5
  // and -1.
  if (length < 0) return -1;
  if (length < room) return length;
  return length == room ? room : -1;
}

// strncpy's semantics: at most n bytes, the rest of the n bytes zero-filled.
void BoundedCopy(char* destination, const char* source, size_t n) {
  // The bounded scan lets the source lack a terminator within n bytes. The memcpy below needs
  // source and destination not to overlap.
  const size_t length = strnlen(source, n);
  std::memcpy(destination, source, length);
  std::memset(destination + length, 0, n - length);
}

// Removes every character for which drop(previous kept, current) is true.
template <typename Drop>
char* Compact(char* text, Drop drop) {
  char* out = text;
  for (const char* in = text; *in; ++in) {
    // The test sees the last character kept, not the last one read, so a run of any length
    // collapses to one. Writing never overtakes reading, which makes the edit possible in place.
    if (!drop(out > text ? out[-1] : '\0', *in)) *out++ = *in;
  }
  *out = '\0';
  return text;
}
}  // namespace

int GetMaxTextLength() { return kMaxTextLength; }

void RegisterTextFunctionsRevisions() {
  // The general ident is left out because RegisterGeneralTextFunctionsRevision reports it
  // separately.
  for (const char* ident : {kHeaderIdent, kTokeniseIdent, kFilesIdent, kFormatsIdent, kConfigIdent}) {
    ConfigControlRevisionString(ident);
  }
}

void RegisterGeneralTextFunctionsRevision() { ConfigControlRevisionString(kGeneralIdent); }

char* SafeStrCopy(char* destination, const char* source, int size) {
  if (!destination || !source || size < 0) return nullptr;
  // With no room nothing is written, not even a terminator; UnderscoreToCapitals tests for size 0
  // itself for that reason.
  if (size == 0) return destination;
  BoundedCopy(destination, source, static_cast<size_t>(size));
  // The size includes the terminator: "abcdef" with size 4 becomes "abc". Shorter texts are
  // zero-filled, so all size bytes must be writable.
  destination[size - 1] = '\0';
  return destination;
}

int SafeVsnprintf(char* buffer, int size, const char* format, va_list arguments) {
  if (!buffer) return 0;
  if (!format) format = "";
  if (size <= 0) {
    char probe[1];
    // A zero size makes vsnprintf measure without writing; the result is 0 for an empty text and
    // -1 for a longer one.
    return WindowsCount(std::vsnprintf(probe, 0, format, arguments), 0);
  }
  // The buffer is wiped before formatting, so no argument may point into it.
  std::memset(buffer, 0, static_cast<size_t>(size));
  // Here the room includes the terminator, so "abcd" into 4 bytes stores "abc" and returns 4.
  return WindowsCount(std::vsnprintf(buffer, static_cast<size_t>(size), format, arguments), size);
}

int SafeSnprintf(char* buffer, int size, const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  const int count = SafeVsnprintf(buffer, size, format, arguments);
  va_end(arguments);
  return count;
}

int SafeSprintf(char* buffer, int maxChars, const char* format, ...) {
  if (!buffer) return 0;
  if (maxChars < 0) return -1;
  if (!format) {  // nothing to format: an empty text
    buffer[0] = buffer[maxChars] = '\0';
    return 0;
  }
  va_list arguments;
  va_start(arguments, format);
  // maxChars leaves out the terminator, so the buffer needs maxChars + 1 bytes. "abcd" with 4 is
  // stored whole and returns 4; five characters keep the first four and return -1.
  const int length = std::vsnprintf(buffer, static_cast<size_t>(maxChars) + 1, format, arguments);
  va_end(arguments);
  buffer[maxChars] = '\0';
  return WindowsCount(length, maxChars);
}

char* CopyAndTerminate(char* destination, const char* source, int n) {
  if (!destination || !source || n < 0) return nullptr;
  BoundedCopy(destination, source, static_cast<size_t>(n));
  // Byte n is written only when the source fills all n bytes; a shorter one was already ended by
  // the zero filling.
  if (strnlen(source, static_cast<size_t>(n)) == static_cast<size_t>(n)) destination[n] = '\0';
  return destination;
}

char* CopyAtMost20(char* destination, const char* source) {
  if (!destination || !source) return nullptr;
  // No terminator is written, so what follows the copied characters stays: "AB" over "WXYZ" gives
  // "ABYZ".
  for (int i = 0; i < 20 && source[i]; ++i) destination[i] = source[i];
  return destination;
}

char* CutAtNewLine(char* text) { return CutAtChar(text, '\n'); }

char* CutAtChar(char* text, char c) {
  if (!text) return nullptr;
  if (char* found = std::strchr(text, c)) *found = '\0';
  return text;
}

char* RemoveTrailingTab(char* text) {
  if (!text) return nullptr;
  const size_t length = std::strlen(text);
  // Only one tab goes, unlike RemoveTrailingBlanks, which takes the whole run.
  if (length > 0 && text[length - 1] == '\t') text[length - 1] = '\0';
  return text;
}

char* RemoveTrailingBlanks(char* text) {
  if (!text) return nullptr;
  size_t length = std::strlen(text);
  while (length > 0 && text[length - 1] == ' ') text[--length] = '\0';
  return text;
}

char* SkipLeadingBlanks(char* text) {
  // The result points into the same text, so a caller that must free the buffer has to keep the
  // original pointer.
  if (!text) return nullptr;
  while (*text == ' ') ++text;
  return text;
}

char* RemoveBlanks(char* text) { return RemoveChar(text, ' '); }

char* RemoveChar(char* text, char c) {
  // A text over the work limit comes back unedited, not cut.
  if (!text || !FitsWorkLimit(text)) return text;
  return Compact(text, [c](char, char current) { return current == c; });
}

char* CollapseRepeatedChar(char* text, char c) {
  if (!text || !FitsWorkLimit(text)) return text;
  return Compact(text, [c](char previous, char current) { return current == c && previous == c; });
}

char* CollapseRepeatedTabs(char* text) { return CollapseRepeatedChar(text, '\t'); }

char* ReplaceChar(char* text, char from, char to) {
  if (!text) return nullptr;
  for (char* p = text; *p; ++p) {
    if (*p == from) *p = to;
  }
  return text;
}

char* ReplaceCharByUnderscore(char* text, char c) { return ReplaceChar(text, c, '_'); }

char* TabsToBlanks(char* text) { return ReplaceChar(text, '\t', ' '); }

char* RemoveBlanksOutsideQuotes(char* text, int maxChars) {
  if (!text) return nullptr;
  if (strnlen(text, static_cast<size_t>(kMaxTextLength) + 1) > static_cast<size_t>(kMaxTextLength)) {
    return nullptr;
  }
  bool quoted = false;
  char* out = text;
  for (int i = 0; text[i]; ++i) {
    const char c = text[i];
    // The limit counts input positions; past it, blanks are kept and quotes no longer toggle.
    // Within it, a b "c d" becomes ab"c d".
    if (i < maxChars) {
      if (c == '"') quoted = !quoted;
      if (c == ' ' && !quoted) continue;
    }
    *out++ = c;
  }
  *out = '\0';
  return text;
}

char* UnderscoreToCapitals(char* destination, const char* source, int destinationSize) {
  if (!SafeStrCopy(destination, source, destinationSize) || destinationSize == 0) return destination;
  if (destination[0] == '\0') return destination;
  // The first character is kept as it is, even an underscore. "flight_plan_id" becomes
  // "flightPlanId".
  char* out = destination + 1;
  bool raiseNext = false;
  for (const char* in = destination + 1; *in; ++in) {
    if (*in == '_') {
      raiseNext = true;
      continue;
    }
    const char c = *in;
    *out++ = raiseNext && std::islower(static_cast<unsigned char>(c)) ? static_cast<char>(c - 32) : c;
    // The next kept character uses up the raise, letter or not: "a_1b" becomes "a1b", while "a__b"
    // becomes "aB".
    raiseNext = false;
  }
  *out = '\0';
  return destination;
}

bool IsEmptyString(const char* text) { return text && text[0] == '\0'; }

// Edits the caller's text while testing it: blanks are removed and, if anything remains, the text
// is cut at its first new-line. A text that is empty from the start gives false.
bool IsBlankText(char* text) {
  if (!text || text[0] == '\0') return false;
  RemoveBlanks(text);
  if (text[0] == '\0') return true;
  CutAtNewLine(text);
  return false;
}

bool EqualIgnoringBlanks(const char* a, const char* b) {
  if (!a || !b) return false;
  // The first 999 characters of each take part, compared without their blanks.
  constexpr size_t kCompared = 999;
  size_t i = 0;
  size_t j = 0;
  for (;;) {
    while (i < kCompared && a[i] == ' ') ++i;
    while (j < kCompared && b[j] == ' ') ++j;
    // The limit counts positions with blanks included, and reaching it acts as the end of the
    // text, so later differences go unseen.
    const char fromA = i < kCompared ? a[i] : '\0';
    const char fromB = j < kCompared ? b[j] : '\0';
    if (fromA != fromB) return false;
    if (fromA == '\0') return true;
    ++i;
    ++j;
  }
}

bool ContainsAnyOf(const char* text, const char* characters) {
  if (!text || !characters || characters[0] == '\0') return false;
  const size_t length = strnlen(text, kWorkLimit);
  for (size_t i = 0; i < length; ++i) {
    if (std::strchr(characters, text[i])) return true;
  }
  return false;
}

int32_t TextCharSum(const char* text) {
  if (!text) return -1;
  static constexpr uint32_t kWeights[] = {16777216u, 65536u, 256u, 1u};
  uint32_t sum = 0;
  for (size_t i = 0; text[i]; ++i) {
    // Characters are widened with their sign and summed modulo 2^32, where signed overflow would
    // be undefined. "ABCD" gives 0x41424344, and a fifth character 'E' adds 69.
    const auto value = static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(text[i])));
    sum += value * (i < 4 ? kWeights[i] : 1u);
  }
  return static_cast<int32_t>(sum);
}

int32_t HexTextToInt(const char* text) {
  if (!text || strnlen(text, 19) > 18) return -1;
  // Anything before the prefix is dropped, so "ID0x1F" gives 31. An uppercase "0X" is no prefix,
  // and its X ends in -1.
  if (const char* prefix = std::strstr(text, "0x")) text = prefix + 2;
  uint32_t value = 0;
  uint32_t weight = 1;
  for (size_t i = std::strlen(text); i-- > 0;) {
    const char c = text[i];
    uint32_t digit = 0;
    if (c >= '0' && c <= '9') {
      digit = static_cast<uint32_t>(c - '0');
    } else if (c >= 'A' && c <= 'F') {
      digit = static_cast<uint32_t>(c - 'A' + 10);
    } else if (c >= 'a' && c <= 'f') {
      digit = static_cast<uint32_t>(c - 'a' + 10);
    } else {
      return -1;
    }
    value += digit * weight;  // modulo 2^32: only the last eight digits count
    weight *= 16u;
  }
  return static_cast<int32_t>(value);
}

int BoundedLength(const char* text) { return text ? static_cast<int>(strnlen(text, 10000)) : 0; }

char BoolToLetter(bool flag) { return flag ? 'T' : 'F'; }

namespace {
// Appends a piece to a bounded destination of `size` bytes, `used` characters long.
void AppendBounded(char* destination, size_t& used, size_t size, const char* piece, size_t length) {
  // One byte is held back for the terminator: with size 6 and "abc" in place, "defg" adds only
  // "de".
  if (used + 1 >= size) return;
  const size_t room = size - 1 - used;
  const size_t count = length < room ? length : room;
  std::memcpy(destination + used, piece, count);
  used += count;
  destination[used] = '\0';
}
}  // namespace

void ReplaceAll(char* text, char* destination, const char* search, const char* replacement,
                int destinationSize) {
  if (!text || !destination || !search || !replacement || destinationSize <= 0) return;
  const auto size = static_cast<size_t>(destinationSize);
  size_t used = 0;
  destination[0] = '\0';
  const size_t searchLength = std::strlen(search);
  const size_t replacementLength = std::strlen(replacement);
  char* rest = text;
  // strstr finds an empty search text at every position without advancing, so the loop would never
  // end.
  if (searchLength > 0) {
    // Each match gets a zero byte written into the source, which must therefore be writable and is
    // left cut at its first match. Replacements are not searched again.
    while (char* found = std::strstr(rest, search)) {
      *found = '\0';
      AppendBounded(destination, used, size, rest, static_cast<size_t>(found - rest));
      AppendBounded(destination, used, size, replacement, replacementLength);
      rest = found + searchLength;
    }
  }
  AppendBounded(destination, used, size, rest, std::strlen(rest));
}

void RemoveFirstOccurrence(const char* text, char* destination, const char* search, int destinationSize) {
  if (!text || !destination || !search || destinationSize <= 0) return;
  const auto size = static_cast<size_t>(destinationSize);
  size_t used = 0;
  destination[0] = '\0';
  // An empty search text counts as not found, so the whole text is copied. Unlike ReplaceAll, the
  // source is not changed.
  const char* found = search[0] ? std::strstr(text, search) : nullptr;
  if (!found) {
    AppendBounded(destination, used, size, text, std::strlen(text));
    return;
  }
  AppendBounded(destination, used, size, text, static_cast<size_t>(found - text));
  const char* after = found + std::strlen(search);
  AppendBounded(destination, used, size, after, std::strlen(after));
}
