#include "lib/TextTokenise.h"

#include <array>
#include <climits>
#include <cstdint>
#include <cstring>

namespace {
// The delimiter characters of one call as a table of every byte's class,
// so that each scan step is one look-up. The terminator has a class of its
// own: it ends a token scan and a scan over delimiters alike.
class DelimiterSet {
 public:
  explicit DelimiterSet(const char* delimiters) {
    for (const char* p = delimiters; *p != '\0'; ++p) classes_[static_cast<unsigned char>(*p)] = kDelimiter;
    classes_[0] = kEnd;
  }
  bool IsDelimiter(char c) const { return classes_[static_cast<unsigned char>(c)] == kDelimiter; }
  bool Stops(char c) const { return classes_[static_cast<unsigned char>(c)] != kToken; }

 private:
  static constexpr uint8_t kToken = 0;
  static constexpr uint8_t kDelimiter = 1;
  static constexpr uint8_t kEnd = 2;
  std::array<uint8_t, 256> classes_{};
};

// One delimiter character, compared directly (the common case of the data files).
class SingleDelimiter {
 public:
  explicit SingleDelimiter(char delimiter) : delimiter_(delimiter) {}
  bool IsDelimiter(char c) const { return c == delimiter_; }
  bool Stops(char c) const { return c == delimiter_ || c == '\0'; }

 private:
  char delimiter_;
};

// The C library tokeniser's semantics with the position kept by the caller
// (no hidden state shared with other users of strtok): skips a run of
// delimiters, then takes the token up to the next delimiter, which becomes
// its terminator; the cursor moves past it.
template <typename Set>
char* NextToken(char*& cursor, const Set& set) {
  char* start = cursor;
  while (set.IsDelimiter(*start)) ++start;
  if (*start == '\0') {
    cursor = start;
    return nullptr;
  }
  char* end = start + 1;
  while (!set.Stops(*end)) ++end;
  if (*end != '\0') {
    *end = '\0';
    cursor = end + 1;
  } else {
    cursor = end;
  }
  return start;
}

template <typename Set>
int TokeniseUpTo(char* text, const Set& set, char** fields, int max) {
  char* cursor = text;
  fields[0] = NextToken(cursor, set);
  int last = 0;
  while (last < max) {
    ++last;
    fields[last] = NextToken(cursor, set);
    if (!fields[last]) break;
  }
  return last;
}
}  // namespace

int TokeniseWithStrtokMax(char* text, const char* delimiters, char** fields, int max) {
  if (!text || !delimiters || !fields) return 0;
  if (delimiters[0] != '\0' && delimiters[1] == '\0') {
    return TokeniseUpTo(text, SingleDelimiter(delimiters[0]), fields, max);
  }
  return TokeniseUpTo(text, DelimiterSet(delimiters), fields, max);
}

int TokeniseMax(char* text, const char* delimiters, char** fields, int max) {
  return TokeniseWithStrtokMax(text, delimiters, fields, max);
}

int TokeniseWithStrtok(char* text, const char* delimiters, char** fields) {
  return TokeniseWithStrtokMax(text, delimiters, fields, INT_MAX);
}

int Tokenise(char* text, const char* delimiters, char** fields) {
  return TokeniseWithStrtok(text, delimiters, fields);
}

int SplitAtChar(char* text, const char* delimiters, char** fields, int max) {
  if (!text || !delimiters || !fields) return 0;
  const char delimiter = delimiters[0];
  fields[0] = text;
  int splits = 0;
  if (delimiter == '\0') return 1;
  for (char* p = text; splits < max && (p = std::strchr(p, delimiter)) != nullptr;) {
    *p++ = '\0';
    fields[++splits] = p;
  }
  return splits + 1;
}

int SplitAtCharAll(char* text, const char* delimiters, char** fields) {
  return SplitAtChar(text, delimiters, fields, INT_MAX);
}
