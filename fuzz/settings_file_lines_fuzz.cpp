// The settings file's line reads over a real file in each read form: at most
// size - 1 (and 1023) characters a read, read back to back they give the
// file again when it holds no zero byte, and a failed read empties the
// buffer and says why.
#include <cstring>
#include <string>
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "lib/SettingsFileClass.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = fuzz::WriteScratchFile("settings.txt", data, size);
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const bool comparable = text.find('\0') == std::string_view::npos;

  for (int bufferSize : {2, 40, 1024, 2048}) {
    SettingsFileClass file(path.c_str(), SettingsFileClass::kModeRead);
    FUZZ_REQUIRE(file.IsOpen(), "the file opens");
    std::string buffer(static_cast<size_t>(bufferSize) + 8, 'Q');
    std::string joined;
    while (file.ReadFromSettingsFile(buffer.data(), bufferSize)) {
      const size_t length = std::strlen(buffer.c_str());
      FUZZ_REQUIRE(length < static_cast<size_t>(bufferSize) && length < SettingsFileClass::kLineSize, "read of %zu", length);
      FUZZ_REQUIRE(buffer[static_cast<size_t>(bufferSize) + 1] == 'Q', "wrote past the buffer");
      joined.append(buffer.c_str(), length);
    }
    FUZZ_REQUIRE(buffer[0] == '\0' && !file.GetMessage().empty(), "a failed read empties the buffer and says why");
    // Cut reads drop the rest of their line only in the buffer form of a small buffer.
    if (comparable && bufferSize >= 1024) FUZZ_REQUIRE(joined == text, "reads give %zu of %zu bytes", joined.size(), size);
  }

  SettingsFileClass straight(path.c_str(), SettingsFileClass::kModeRead);
  char line[64];
  std::string joined;
  while (straight.ReadFromSettingsFile(line)) joined.append(line);
  if (comparable) FUZZ_REQUIRE(joined == text, "straight reads give %zu of %zu bytes", joined.size(), size);

  SettingsFileClass strings(path.c_str(), SettingsFileClass::kModeRead);
  std::string piece;
  joined.clear();
  while (strings.ReadFromSettingsFile(piece)) {
    FUZZ_REQUIRE(piece.size() < SettingsFileClass::kLineSize, "string read of %zu", piece.size());
    joined += piece;
  }
  if (comparable) FUZZ_REQUIRE(joined == text, "string reads give %zu of %zu bytes", joined.size(), size);

  // Whole-line reads: one read a line of the file however long, the lines
  // read whole give the file back, the others are flagged.
  SettingsFileClass whole(path.c_str(), SettingsFileClass::kModeRead);
  char wholeLine[SettingsFileClass::kLineSize];
  bool complete = false;
  size_t lines = 0;
  bool allWhole = true;
  joined.clear();
  while (whole.ReadWholeLine(wholeLine, sizeof wholeLine, &complete)) {
    FUZZ_REQUIRE(std::strlen(wholeLine) < sizeof wholeLine, "whole read of %zu", std::strlen(wholeLine));
    allWhole = allWhole && complete;
    joined += wholeLine;
    ++lines;
  }
  size_t expected = 0;
  for (size_t i = 0; i < size; ++i) expected += text[i] == '\n' || i + 1 == size ? 1 : 0;
  FUZZ_REQUIRE(lines == expected, "%zu whole reads for %zu lines", lines, expected);
  // A line end that does not fit the buffer is left out: compare without them.
  const auto withoutLineEnds = [](std::string_view from) {
    std::string kept;
    for (char c : from) {
      if (c != '\n' && c != '\r') kept += c;
    }
    return kept;
  };
  if (allWhole) FUZZ_REQUIRE(withoutLineEnds(joined) == withoutLineEnds(text), "whole reads give %zu of %zu bytes", joined.size(), size);
  return 0;
}
