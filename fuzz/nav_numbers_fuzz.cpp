// The number and name fields of the navigation files. A double field is
// accepted exactly when the standard conversion (after blanks and a '+')
// reads a finite number followed only by blanks, a line end or a ';'
// comment, and its value is that conversion's, bit for bit. The same for
// whole numbers; the line form of a number agrees with it where it
// answers. A name copy is terminated, blank-free and zero-filled.
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "navdb/NavNumbers.h"

namespace {
const char* Begin(const char* text) {
  while (*text == ' ' || *text == '\t') ++text;
  return *text == '+' ? text + 1 : text;
}

bool OnlyTrailer(const char* text) {
  while (*text == ' ' || *text == '\t') ++text;
  return *text == '\0' || *text == ';' || *text == '\r' || *text == '\n';
}

template <typename T>
bool Model(const char* field, T& value) {
  const char* begin = Begin(field);
  const char* end = begin + std::strlen(begin);
  const auto [next, error] = std::from_chars(begin, end, value);
  if (error != std::errc() || !OnlyTrailer(next)) return false;
  if constexpr (std::is_floating_point_v<T>) return std::isfinite(value);
  return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string field(reinterpret_cast<const char*>(data), size);

  double parsed = 12345.0;
  double expected = 0.0;
  const bool accepted = ParseNavDouble(field.c_str(), parsed);
  const bool modelAccepts = Model(field.c_str(), expected);
  FUZZ_REQUIRE(accepted == modelAccepts, "double \"%s\": %d, model %d", field.c_str(), accepted, modelAccepts);
  if (accepted) {
    FUZZ_REQUIRE(std::memcmp(&parsed, &expected, sizeof parsed) == 0, "\"%s\" read %.17g, model %.17g", field.c_str(),
                 parsed, expected);
  } else {
    FUZZ_REQUIRE(parsed == 12345.0, "a refused field changed the value");
  }

  // The line form, with room for its word reads behind the terminator: where
  // it answers, the number is the whole field up to a ',' and its value the
  // field's.
  std::string padded = field + std::string(16, '7');
  padded[field.size()] = '\0';
  double quick = 12345.0;
  if (const char* end = ParsePlainNavDouble(padded.c_str(), ',', quick)) {
    const std::string number(padded.c_str(), end);
    double model = 0.0;
    FUZZ_REQUIRE(*end == ',' || *end == '\0', "\"%s\" ends at '%c'", field.c_str(), *end);
    FUZZ_REQUIRE(Model(number.c_str(), model) && std::memcmp(&quick, &model, sizeof quick) == 0,
                 "line form of \"%s\" read %.17g", field.c_str(), quick);
  } else {
    FUZZ_REQUIRE(quick == 12345.0, "a refused line form changed the value");
  }

  int32_t whole = 777;
  int32_t expectedWhole = 0;
  const bool wholeAccepted = ParseNavInt(field.c_str(), whole);
  FUZZ_REQUIRE(wholeAccepted == Model(field.c_str(), expectedWhole), "int \"%s\"", field.c_str());
  FUZZ_REQUIRE(wholeAccepted ? whole == expectedWhole : whole == 777, "int value of \"%s\"", field.c_str());

  for (size_t room : {size_t{1}, size_t{5}, size_t{10}, size_t{27}}) {
    std::string name(room, 'X');
    CopyNameWithoutBlanks(name.data(), room, field.c_str());
    const size_t length = std::strlen(name.c_str());
    FUZZ_REQUIRE(length < room, "name not terminated in %zu", room);
    FUZZ_REQUIRE(name.find(' ') == std::string::npos || name.find(' ') > length, "blank kept");
    for (size_t i = length; i < room; ++i) FUZZ_REQUIRE(name[i] == '\0', "byte %zu of %zu not zero", i, room);
  }
  return 0;
}
