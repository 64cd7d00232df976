#include "navdb/NavNumbers.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace {
const char* SkipBlanks(const char* text) {
  while (*text == ' ' || *text == '\t') ++text;
  return text;
}

// After the number only blanks, a line end or a ';' comment may follow.
bool OnlyTrailer(const char* text) {
  text = SkipBlanks(text);
  return *text == '\0' || *text == ';' || *text == '\r' || *text == '\n';
}

const char* SkipPlus(const char* text) { return (*text == '+') ? text + 1 : text; }
}  // namespace

bool ParseNavDouble(const char* field, double& value) {
  if (field == nullptr) return false;
  const char* begin = SkipPlus(SkipBlanks(field));
  const char* end = begin + std::strlen(begin);
  double parsed = 0.0;
  const auto [next, error] = std::from_chars(begin, end, parsed);
  if (error != std::errc() || !std::isfinite(parsed) || !OnlyTrailer(next)) return false;
  value = parsed;
  return true;
}

bool ParseNavInt(const char* field, int32_t& value) {
  if (field == nullptr) return false;
  const char* begin = SkipPlus(SkipBlanks(field));
  const char* end = begin + std::strlen(begin);
  int32_t parsed = 0;
  const auto [next, error] = std::from_chars(begin, end, parsed);
  if (error != std::errc() || !OnlyTrailer(next)) return false;
  value = parsed;
  return true;
}
