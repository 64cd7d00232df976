// The input file's line reads over a real file: each read hands out at most
// size - 1 characters ending at a line feed unless cut by the size or the
// file's end; read back to back they give the file again (up to a zero byte
// in a line, where the text of that read ends), and the line count is the
// number of full-sized reads plus one.
#include <cstring>
#include <string>
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "lib/InputFileClass.h"

namespace {
void ReadAll(const std::string& path, std::string_view data, int size) {
  InputFileClass file;
  FUZZ_REQUIRE(file.OpenInputFileByPath(path.c_str()), "the file opens");
  std::string buffer(static_cast<size_t>(size) + 8, 'Q');
  std::string joined;
  int reads = 0;
  const bool hasZero = data.find('\0') != std::string_view::npos;
  while (file.ReadFromInputFile(buffer.data(), size)) {
    ++reads;
    const size_t length = std::strlen(buffer.c_str());
    FUZZ_REQUIRE(length <= static_cast<size_t>(size - 1) && length < InputFileClass::kLineSize, "read of %zu", length);
    FUZZ_REQUIRE(buffer[static_cast<size_t>(size) + 1] == 'Q', "wrote past the buffer");
    joined.append(buffer.c_str(), length);
    // A zero byte ends the text of a read, so only a file without one compares.
    if (!hasZero) FUZZ_REQUIRE(data.substr(0, joined.size()) == joined, "read %d differs from the file", reads);
  }
  if (!hasZero) FUZZ_REQUIRE(joined == data, "reads give %zu of %zu bytes", joined.size(), data.size());
  // The count reads whole lines of up to 1023 characters, as a read of a full-sized buffer does.
  if (!hasZero && size >= InputFileClass::kLineSize) {
    FUZZ_REQUIRE(file.GetNumberOfLines() == reads + 1, "line count %d after %d reads", file.GetNumberOfLines(), reads);
  }
  std::string line;
  FUZZ_REQUIRE(file.Rewind(), "rewind");
  while (file.ReadFromInputFile(line)) FUZZ_REQUIRE(line.size() < InputFileClass::kLineSize, "line of %zu", line.size());
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = fuzz::WriteScratchFile("input.txt", data, size);
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (int bufferSize : {2, 17, 1024, 4096}) ReadAll(path, text, bufferSize);
  return 0;
}
