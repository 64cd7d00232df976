#pragma once
// What every fuzz target shares: failing loudly when the code breaks one of
// its promises, scratch files of this process for readers that take a path,
// and the lines of an input as a line reader hands them out.
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

// A broken promise is a finding: libFuzzer keeps the input that caused it.
#define FUZZ_REQUIRE(condition, ...)                                                      \
  do {                                                                                    \
    if (!(condition)) {                                                                   \
      std::fprintf(stderr, "\nbroken promise at %s:%d: %s\n  ", __FILE__, __LINE__, #condition); \
      std::fprintf(stderr, __VA_ARGS__);                                                  \
      std::fputc('\n', stderr);                                                           \
      std::abort();                                                                       \
    }                                                                                     \
  } while (0)

namespace fuzz {

// A directory of this process under $TMPDIR (else the memory file system
// /dev/shm where there is one, else /tmp), removed at exit. Targets write and
// read their files thousands of times a second: on a disk, truncating them
// costs more than the parsing.
class ScratchDirectory {
 public:
  ScratchDirectory() {
    const char* tmp = std::getenv("TMPDIR");
    std::error_code error;
    const char* base = tmp && *tmp ? tmp : std::filesystem::is_directory("/dev/shm", error) ? "/dev/shm" : "/tmp";
    path_ = std::filesystem::path(base) / ("pelmora-fuzz-" + std::to_string(getpid()));
    std::filesystem::create_directories(path_);
  }
  ~ScratchDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  std::string File(const std::string& name) const { return (path_ / name).string(); }
  std::string Path() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};

inline ScratchDirectory& Scratch() {
  static ScratchDirectory directory;
  return directory;
}

// Writes the bytes to the scratch file of that name and answers its path.
inline std::string WriteScratchFile(const std::string& name, const uint8_t* data, size_t size) {
  const std::string path = Scratch().File(name);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  return path;
}

inline std::string WriteScratchFile(const std::string& name, std::string_view text) {
  return WriteScratchFile(name, reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

// One line of a file as the navigation readers see it.
struct ReaderLine {
  std::string text;
  bool damaged;  // holds a zero byte: reported as malformed, whatever it holds
};

// The lines of a file as the navigation readers hand them out: split at each
// line feed (a last line without one counts), cut to `keep` characters,
// trailing carriage returns removed.
inline std::vector<ReaderLine> ReaderLines(std::string_view data, size_t keep) {
  std::vector<ReaderLine> lines;
  size_t start = 0;
  while (start < data.size()) {
    size_t end = data.find('\n', start);
    if (end == std::string_view::npos) end = data.size();
    std::string line(data.substr(start, std::min(end - start, keep)));
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
    const bool damaged = line.find('\0') != std::string::npos;
    lines.push_back({damaged ? std::string() : line, damaged});
    start = end + 1;
  }
  return lines;
}

inline bool IsBlank(const std::string& line) { return line.find_first_not_of(" \t") == std::string::npos; }

// Lines a reader must either store or count as bad: every damaged line, and
// after the skipped first one every line neither blank nor (when
// `comments`) a ';' comment.
inline int RecordLines(std::string_view data, size_t keep, bool comments, bool skipFirst = true) {
  const std::vector<ReaderLine> lines = ReaderLines(data, keep);
  int count = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& text = lines[i].text;
    if (lines[i].damaged) {
      ++count;
    } else if (!(skipFirst && i == 0) && !IsBlank(text) && !(comments && text[0] == ';')) {
      ++count;
    }
  }
  return count;
}

inline bool IsTerminated(const char* text, size_t size) { return std::string_view(text, size).find('\0') != std::string_view::npos; }

inline bool InRange(double latitude, double longitude) {
  return std::isfinite(latitude) && std::isfinite(longitude) && latitude >= -90.0 && latitude <= 90.0 &&
         longitude >= -180.0 && longitude <= 180.0;
}

}  // namespace fuzz
