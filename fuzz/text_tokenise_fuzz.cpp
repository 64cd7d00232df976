// The tokenisers against a plain model: TokeniseMax gives the runs of
// non-delimiters in order, as many as its limit allows, and SplitAtChar
// gives the text between the delimiter's occurrences, empty fields kept.
// Input: one byte of delimiter count (0-3), the delimiters, one byte of
// limit, then the text.
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "lib/TextTokenise.h"

namespace {
// Gives the tokens to expect by stepping from run to run: "a,,b" with "," yields "a" and "b",
// because the search for the next start skips the second comma. The view is built from c_str(), so
// it ends at the first zero byte, where a C string function stops too.
std::vector<std::string> ModelTokens(const std::string& text, const std::string& delimiters) {
  std::vector<std::string> tokens;
  size_t position = 0;
  const std::string_view view(text.c_str());
  while (true) {
    // Without delimiters the rest of the text is one token. Empty text still gives none, since
    // start 0 is already at the view's size.
    const size_t start = delimiters.empty() ? position : view.find_first_not_of(delimiters, position);
    if (start == std::string_view::npos || start >= view.size()) break;
    const size_t end = delimiters.empty() ? std::string_view::npos : view.find_first_of(delimiters, start);
    tokens.emplace_back(view.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) break;
    position = end + 1;
  }
  return tokens;
}

// The result is checked as an index: entries 0 to last are compared, so the array needs max + 1
// places.
void CheckTokenise(const std::string& text, const std::string& delimiters, int max) {
  const std::vector<std::string> tokens = ModelTokens(text, delimiters);
  std::vector<char> copy(text.begin(), text.end());
  copy.push_back('\0');
  std::vector<char*> fields(static_cast<size_t>(max) + 1, nullptr);
  const int last = TokeniseMax(copy.data(), delimiters.c_str(), fields.data(), max);
  // Three tokens under a limit of 2 give 2, and entry 2 must then hold the third token. Two tokens
  // under a limit of 5 also give 2, but entry 2 must be null. Text without a token counts as 1
  // unless the limit is 0.
  const int expected = max == 0 ? 0 : std::min<int>(static_cast<int>(tokens.size()) == 0 ? 1 : static_cast<int>(tokens.size()), max);
  FUZZ_REQUIRE(last == expected, "TokeniseMax %d, model %d (%zu tokens, max %d)", last, expected, tokens.size(), max);
  for (int i = 0; i <= last; ++i) {
    if (static_cast<size_t>(i) < tokens.size()) {
      FUZZ_REQUIRE(fields[static_cast<size_t>(i)] != nullptr && tokens[static_cast<size_t>(i)] == fields[static_cast<size_t>(i)],
                   "token %d", i);
    } else {
      FUZZ_REQUIRE(fields[static_cast<size_t>(i)] == nullptr, "entry %d after the last token", i);
    }
  }

  std::vector<char> all(text.begin(), text.end());
  all.push_back('\0');
  // Tokens are never empty, so they cannot outnumber the characters; two more entries leave room
  // even for empty text.
  std::vector<char*> unlimited(text.size() + 2, nullptr);
  const int count = Tokenise(all.data(), delimiters.c_str(), unlimited.data());
  FUZZ_REQUIRE(count == std::max<int>(1, static_cast<int>(tokens.size())), "Tokenise %d of %zu", count, tokens.size());
}

// The model makes at most max cuts and leaves the remainder whole: "a,b,c" cut at "," with a limit
// of 1 gives "a" and "b,c". A zero delimiter makes no cut, so the text is one field.
void CheckSplit(const std::string& text, char delimiter, int max) {
  std::vector<std::string> model;
  const std::string_view view(text.c_str());
  size_t start = 0;
  while (static_cast<int>(model.size()) < max) {
    const size_t at = delimiter == '\0' ? std::string_view::npos : view.find(delimiter, start);
    if (at == std::string_view::npos) break;
    model.emplace_back(view.substr(start, at - start));
    start = at + 1;
  }
  model.emplace_back(view.substr(std::min(start, view.size())));

  std::vector<char> copy(text.begin(), text.end());
  copy.push_back('\0');
  std::vector<char*> fields(static_cast<size_t>(max) + 1, nullptr);
  const char delimiters[2] = {delimiter, '\0'};
  const int count = SplitAtChar(copy.data(), delimiters, fields.data(), max);
  FUZZ_REQUIRE(count == static_cast<int>(model.size()), "SplitAtChar %d fields, model %zu", count, model.size());
  for (int i = 0; i < count; ++i) {
    FUZZ_REQUIRE(model[static_cast<size_t>(i)] == fields[static_cast<size_t>(i)], "field %d", i);
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const size_t delimiterCount = data[0] % 4;
  if (size < 2 + delimiterCount) return 0;
  std::string delimiters;
  for (size_t i = 0; i < delimiterCount; ++i) {
    // The delimiters are passed on as a C string, which a zero byte would cut short.
    if (data[1 + i] != 0) delimiters.push_back(static_cast<char>(data[1 + i]));
  }
  const int max = data[1 + delimiterCount] % 24;
  const std::string text(reinterpret_cast<const char*>(data) + 2 + delimiterCount, size - 2 - delimiterCount);
  CheckTokenise(text, delimiters, max);
  CheckSplit(text, delimiters.empty() ? '\0' : delimiters[0], max);
  return 0;
}
