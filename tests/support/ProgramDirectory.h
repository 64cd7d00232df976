#pragma once
// A program directory of a test's own: the built programs linked (or copied)
// into it beside a copy of the bundled ini and a link to the bundled data. A
// program started from it finds that ini first (it looks beside itself),
// starts the other programs from there and writes its log into the
// directory's "log" folder, never into the build tree under test.
#include <filesystem>
#include <initializer_list>
#include <string>
#include <system_error>

namespace test_support {

// The program directory made under `root` ("<root>/bin"), or an empty text.
inline std::string MakeProgramDirectory(const std::string& root, std::initializer_list<const char*> programs) {
  namespace fs = std::filesystem;
  const fs::path bin = fs::path(root) / "bin";
  const fs::path built = fs::path(PELMORA_BINARY_DIR) / "bin";
  const fs::path data = fs::path(PELMORA_SOURCE_DIR) / "data";
  std::error_code error;
  fs::create_directories(bin, error);
  for (const char* program : programs) {
    if (error) return {};
    // A hard link keeps the path the program is started by, which is where
    // it looks; a copy where no link can be made.
    fs::create_hard_link(built / program, bin / program, error);
    if (error) {
      error.clear();
      fs::copy_file(built / program, bin / program, fs::copy_options::overwrite_existing, error);
    }
  }
  if (!error) fs::create_directory_symlink(data, bin / "data", error);
  if (!error) fs::copy_file(data / "Pelmora.ini", bin / "Pelmora.ini", error);
  return error ? std::string() : bin.string();
}

}  // namespace test_support
