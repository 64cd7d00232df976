#include "lib/TextTokenise.h"

#include <climits>
#include <cstring>

namespace {
// The C library tokeniser's semantics with the position kept by the caller
// (no hidden state shared with other users of strtok).
char* NextToken(char*& cursor, const char* delimiters) {
  if (!cursor) return nullptr;
  char* start = cursor + std::strspn(cursor, delimiters);
  if (*start == '\0') {
    cursor = start;
    return nullptr;
  }
  char* end = start + std::strcspn(start, delimiters);
  if (*end != '\0') {
    *end = '\0';
    cursor = end + 1;
  } else {
    cursor = end;
  }
  return start;
}
}  // namespace

int TokeniseWithStrtokMax(char* text, const char* delimiters, char** fields, int max) {
  if (!text || !delimiters || !fields) return 0;
  char* cursor = text;
  fields[0] = NextToken(cursor, delimiters);
  int last = 0;
  while (last < max) {
    ++last;
    fields[last] = NextToken(cursor, delimiters);
    if (!fields[last]) break;
  }
  return last;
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
