// Generic readers of the scratchpad: integers, decimals, slash-separated
// pieces, origin/destination texts and database identifiers.
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "mcdu/CMcduBasePage.h"
#include "navdb/WayPointManager.h"

namespace {

// The text (at most 24 characters examined) consists only of characters of
// the set; false for an empty text, as a scan that matches nothing.
bool OnlyOf(const char* text, const char* allowed) {
  if (text == nullptr || text[0] == '\0') return false;
  for (size_t i = 0; text[i] != '\0'; ++i) {
    if (i >= static_cast<size_t>(kMcduTextSize)) return false;
    // strchr would also match the terminator of the set, so the loop has to end before it hands
    // over a '\0'.
    if (std::strchr(allowed, text[i]) == nullptr) return false;
  }
  return true;
}

// A whole number held to the 32-bit range, so that a long run of digits
// reads as a large value and never overflows.
int32_t ToInt32(const char* text) {
  errno = 0;
  // strtoll itself stops at the 64-bit limits, so even 24 digits land above INT32_MAX and come
  // back as 2147483647.
  const long long value = std::strtoll(text, nullptr, 10);
  if (value > INT32_MAX) return INT32_MAX;
  if (value < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(value);
}

constexpr const char* kDigits = "0123456789";

// Digits with at most one decimal point, and at least one digit: a number
// and nothing else ("1.2.3" and "." are no numbers).
bool IsDecimalText(const char* text) {
  if (!OnlyOf(text, "0123456789.")) return false;
  const char* point = std::strchr(text, '.');
  return (point == nullptr || std::strchr(point + 1, '.') == nullptr) && std::strpbrk(text, kDigits) != nullptr;
}

}  // namespace

bool CMcduBasePage::GetInteger(const char* text, int32_t* value) {
  // An empty text fails silently, other bad texts with a user message; the value is left unchanged
  // in both cases. Signs are not accepted.
  if (text == nullptr || text[0] == '\0' || value == nullptr) return false;
  if (!OnlyOf(text, kDigits)) {
    SetUserMessage("Expected an Integer Entry eg 123 or 5 or 2323");
    return false;
  }
  *value = ToInt32(text);
  return true;
}

bool CMcduBasePage::GetIntegerEntry(const char* text, int32_t* value) {
  if (text == nullptr || value == nullptr) return false;
  // No entry counts as a valid 0 here, where GetInteger would refuse it.
  if (text[0] == '\0') {
    *value = 0;
    return true;
  }
  return GetInteger(text, value);
}

// Leaves the number in the copy, where CopyIntegerToField picks it up; on failure the copy keeps
// its earlier number.
bool CMcduBasePage::GetEntryInteger(McduScratchpadCopy& copy) { return GetInteger(copy.Text, &copy.Integer); }

bool CMcduBasePage::GetInteger0To999(const char* text, int32_t* value) {
  // Unlike the other readers, this one zeroes the value before testing the text, so a refused
  // entry leaves 0 behind.
  if (text == nullptr || value == nullptr) return false;
  *value = 0;
  char* end = nullptr;
  long long number = 0;
  // Signs are let through so that "-5" is answered with OUT OF RANGE and not with FORMAT ERROR.
  bool readable = OnlyOf(text, "-+0123456789");
  if (readable) {
    number = std::strtoll(text, &end, 10);
    // The whole text must have been used: "12-3" stops at the second sign and "+-" yields no
    // number, so both are format errors.
    readable = end != text && *end == '\0';
  }
  if (!readable) {
    SetColorMessage("FORMAT ERROR", 0);
    SetUserMessage("Expected an Integer Entry between 0 and 999");
    return false;
  }
  // The test is made on the 64-bit number, before narrowing, so a very long run of digits is also
  // out of range.
  if (number < 0 || number > 999) {
    SetColorMessage("OUT OF RANGE", 0);
    SetUserMessage("Expected an Integer Entry between 0 and 999");
    return false;
  }
  *value = static_cast<int32_t>(number);
  return true;
}

bool CMcduBasePage::GetDecimal(const char* text, double* value) {
  if (value == nullptr) return false;
  // "5." and ".5" are accepted, a sign is not. A null text fails here as well, with the message.
  if (!IsDecimalText(text)) {
    SetUserMessage("Expected an decimal Entry, eg 123.4 or 1.23 or 5.0 or 2.323");
    return false;
  }
  *value = std::strtod(text, nullptr);
  return true;
}

bool CMcduBasePage::GetDecimalFromScratchpad(McduScratchpadCopy& copy) { return GetDecimal(copy.Text, &copy.Decimal); }

bool CMcduBasePage::GetSlashField(const char* text, char* destination, int32_t size, int32_t index) {
  // Pieces count from 0 and are never empty: in "/250" piece 0 is "250" and there is no piece 1.
  // When the piece is missing, the destination is not touched, so the caller must act on the
  // result.
  if (text == nullptr || destination == nullptr || size < 1 || index < 0 || text[0] == '\0') return false;
  int32_t piece = 0;
  size_t i = 0;
  const size_t limit = static_cast<size_t>(kMcduColumns);
  while (i < limit && text[i] != '\0') {
    while (i < limit && text[i] == '/') ++i;  // a run of slashes is one separator
    if (i >= limit || text[i] == '\0') break;
    const size_t start = i;
    while (i < limit && text[i] != '\0' && text[i] != '/') ++i;
    if (piece == index) {
      // A piece too long for the destination is cut, not refused: with size 5, "KABCDE" arrives as
      // "KABC".
      const size_t count = std::min(i - start, static_cast<size_t>(size - 1));
      std::memcpy(destination, text + start, count);
      destination[count] = '\0';
      return true;
    }
    ++piece;
  }
  return false;
}

bool CMcduBasePage::GetSlashFieldValue(const char* text, double* value, int32_t index) {
  char piece[kMcduTextSize] = {};
  // "250/.78" with index 1 gives 0.78; on failure the value stays as it was.
  if (value == nullptr || !GetSlashField(text, piece, sizeof(piece), index) || !IsDecimalText(piece)) return false;
  *value = std::strtod(piece, nullptr);
  return true;
}

bool CMcduBasePage::HasOneSlash(const char* text) {
  if (text == nullptr) return false;
  int count = 0;
  for (size_t i = 0; i < static_cast<size_t>(kMcduTextSize) && text[i] != '\0'; ++i) {
    // Slashes are counted singly, so "KABC//KDEF" fails here although GetSlashField reads two
    // pieces from it.
    if (text[i] == '/') ++count;
  }
  return count == 1;
}

bool CMcduBasePage::IsFromToText(const char* text) {
  // Capital letters only. A side may be empty: "KABC/" passes, and GetSlashField then finds no
  // piece 1.
  return OnlyOf(text, "ABCDEFGHIJKLMNOPQRSTUVWXYZ/") && HasOneSlash(text);
}

bool CMcduBasePage::IsFromToField(const McduScratchpadCopy& copy) const { return IsFromToText(copy.Text); }

bool CMcduBasePage::CheckInDataBase(const McduScratchpadCopy& copy) {
  // An empty text or an absent waypoint manager is reported to the pilot just like an unknown
  // identifier.
  if (copy.Text[0] != '\0' && wayPointManager_ != nullptr) {
    char ident[kMcduTextSize] = {};
    std::memcpy(ident, copy.Text, kMcduColumns);
    if (wayPointManager_->IsInDataBase(ident)) return true;
  }
  ShowNotInDataBase(copy.Text);
  return false;
}

int32_t CMcduBasePage::GetAirport(const char* ident) {
  // The index is read directly after the successful search, before another search can move it.
  // Callers must test for -1 before using the result as an index.
  if (ident != nullptr && ident[0] != '\0' && airports_.FindAirport(ident)) return airports_.GetCurrentIndex();
  UserMessagePrintf("CMcduBasePage::GetAirport->Airport %s is not on the database", ident != nullptr ? ident : "");
  return -1;
}
