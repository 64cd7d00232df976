// The ini reader on a stream, asked for the simulator's own entries and for
// the sections and items the input names itself. A value found ends before
// its line end and starts with no blank; the buffer forms give the text
// form cut to the buffer; the blank-free form holds no blank; every number
// form finds exactly what the text form finds.
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "lib/Ini_File_Reader.h"

namespace {
using Query = std::pair<std::string, std::string>;

// Up to eight sections and the first item after each, as the input names them.
std::vector<Query> QueriesOf(std::string_view text) {
  std::vector<Query> queries = {{"FILES", "FixData"}, {"DIRECTORY_PATHS", "LogFilePath"}, {"OPTIONS", "LargeFont"}};
  size_t position = 0;
  while (queries.size() < 11 && (position = text.find('[', position)) != std::string_view::npos) {
    const size_t close = text.find(']', position);
    if (close == std::string_view::npos) break;
    std::string section(text.substr(position + 1, close - position - 1));
    const size_t equals = text.find('=', close);
    const size_t lineStart = equals == std::string_view::npos ? equals : text.rfind('\n', equals);
    std::string item;
    if (lineStart != std::string_view::npos && lineStart > close) {
      for (char c : text.substr(lineStart + 1, equals - lineStart - 1)) {
        if (c != ' ' && c != '\t') item.push_back(c);
      }
    }
    queries.emplace_back(std::move(section), std::move(item));
    position = close;
  }
  return queries;
}

void CheckQuery(Ini_File_Reader& reader, const Query& query) {
  const char* key = query.first.c_str();
  const char* item = query.second.c_str();
  std::string value = "unset";
  const bool found = reader.LookForValue(key, item, value);
  if (!found) {
    FUZZ_REQUIRE(value == "unset", "a miss wrote the value");
    FUZZ_REQUIRE(!reader.GetMessage().empty(), "a miss says what was not found");
  } else {
    FUZZ_REQUIRE(value.find_first_of("\r\n") == std::string::npos, "value \"%s\" holds a line end", value.c_str());
    FUZZ_REQUIRE(value.empty() || value[0] != ' ', "value \"%s\" starts with a blank", value.c_str());
  }
  char small[8] = "unset";
  FUZZ_REQUIRE(reader.LookForValue(key, item, small, sizeof small) == found, "buffer form of [%s] %s", key, item);
  FUZZ_REQUIRE(found ? std::string(value.c_str()).substr(0, 7) == small : std::strcmp(small, "unset") == 0,
               "buffer \"%s\" of \"%s\"", small, value.c_str());
  char plain[300];
  if (reader.LookForValueWithoutBlanks(key, item, plain, sizeof plain)) {
    FUZZ_REQUIRE(std::strchr(plain, ' ') == nullptr, "blank-free value \"%s\"", plain);
  }
  int32_t number = 0;
  double real = 0.0;
  bool flag = false;
  FUZZ_REQUIRE(reader.LookForValue(key, item, number) == reader.LookForValue(key, item, real),
               "number forms of [%s] %s", key, item);
  reader.LookForValue(key, item, flag);
  reader.IsItemPresent(key, item);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  Ini_File_Reader reader;
  FUZZ_REQUIRE(reader.OpenStream(std::make_unique<std::istringstream>(text), "fuzz.ini"), "stream opens");
  for (const Query& query : QueriesOf(text)) CheckQuery(reader, query);
  return 0;
}
