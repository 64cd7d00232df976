#pragma once
// One navigation data file being read line by line, from a path or from a
// stream (tests use inline fixtures), with the location of the current line
// ("name:line") for every parse message.
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <istream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class InputFileClass;
class OV_ErrorReport;
class NavReadReport;

class NavDataFile {
 public:
  NavDataFile();
  ~NavDataFile();
  NavDataFile(const NavDataFile&) = delete;
  NavDataFile& operator=(const NavDataFile&) = delete;

  // Opens the file through the input-file class. On failure the input
  // file's error text goes into the report and the answer is false.
  bool Open(const char* path, OV_ErrorReport& report);
  // Reads from a stream the caller keeps alive; the name is used in messages.
  void Attach(std::istream& stream, std::string_view name);

  // Where a line holding a zero byte is reported as malformed (none: it is
  // only emptied). The report must outlive the reads.
  void ReportBadLinesTo(NavReadReport* report);

  // The next whole line, its line end removed, cut to size - 1 characters
  // (the rest of a longer line is dropped, never read as a line of its own).
  // A line holding a zero byte comes back empty. False at the end of the file.
  bool ReadLine(char* buffer, int size);
  // The same line where the file's data holds it, with nothing copied; it
  // stays valid, and may be changed in its LineLength() + 1 bytes, until the
  // next read. Null at the end of the file. At least kLinePadding bytes past
  // its terminator may be read (their values are unspecified), so that a
  // reader may look at a line a word at a time.
  inline char* NextLine(int size);
  static constexpr std::size_t kLinePadding = 16;
  // The first `c` or the terminator at or after `text` in such a line, found
  // a word at a time.
  static const char* FindInLine(const char* text, char c);

  // The length of the line last read.
  std::size_t LineLength() const { return lineLength_; }
  int LineNumber() const { return lineNumber_; }
  const std::string& Name() const { return name_; }
  std::string Location() const;

 private:
  static constexpr std::size_t kLongestLine = 1023;  // what the input-file class hands out per line
  char* NextLineAnyForm(int size);
  char* NextBlockLine(std::size_t& length);
  char* CutLongLine(std::size_t& length);
  bool HoldsZeroByte(const char* line, std::size_t length);
  std::size_t FindZeroByte(std::size_t from) const;
  void RejectDamagedLine(char* buffer);
  bool FillBlock();

  std::unique_ptr<InputFileClass> input_;
  std::unique_ptr<char[]> block_;  // the part of the file read ahead
  std::size_t blockPosition_ = 0;
  std::size_t blockLength_ = 0;
  // The first zero byte of the block at or after blockPosition_, or
  // blockLength_ when none: the block is searched once, not every line.
  std::size_t nextZero_ = 0;
  bool atEnd_ = false;
  std::array<char, 1024 + kLinePadding> longLine_{};  // the kept start of a line longer than the block
  std::istream* stream_ = nullptr;
  NavReadReport* report_ = nullptr;
  std::string name_;
  std::string streamLine_;         // kept between lines, so a stream read allocates once
  std::vector<char> streamCopy_;   // the stream's line with room for the padding behind it
  int lineNumber_ = 0;
  std::size_t lineLength_ = 0;
};

inline const char* NavDataFile::FindInLine(const char* text, char c) {
  constexpr uint64_t kOnes = 0x0101010101010101u;
  constexpr uint64_t kHigh = 0x8080808080808080u;
  const uint64_t pattern = kOnes * static_cast<unsigned char>(c);
  for (;; text += sizeof(uint64_t)) {
    uint64_t word = 0;
    std::memcpy(&word, text, sizeof(word));
    const uint64_t matches = word ^ pattern;
    // The classic zero-byte test: its lowest flagged byte is the first zero.
    const uint64_t found = ((word - kOnes) & ~word & kHigh) | ((matches - kOnes) & ~matches & kHigh);
    if (found != 0) return text + std::countr_zero(found) / 8;
  }
}

// The usual line is handed out here, without a call: a whole line of the
// block that fits the room and holds no zero byte. Any other goes the long
// way, which starts from the same state.
inline char* NavDataFile::NextLine(int size) {
  if (stream_ == nullptr && block_ && size >= 2) {
    char* from = block_.get() + blockPosition_;
    const char* newLine = static_cast<const char*>(std::memchr(from, '\n', blockLength_ - blockPosition_));
    const std::size_t room = static_cast<std::size_t>(size - 1) < kLongestLine ? static_cast<std::size_t>(size - 1)
                                                                               : kLongestLine;
    const std::size_t length = newLine != nullptr ? static_cast<std::size_t>(newLine - from) : room + 1;
    // The block's next zero byte lies behind the line end: none in the line.
    if (length <= room && nextZero_ > blockPosition_ + length) {
      blockPosition_ += length + 1;
      ++lineNumber_;
      std::size_t kept = length;
      while (kept > 0 && from[kept - 1] == '\r') --kept;
      from[kept] = '\0';
      lineLength_ = kept;
      return from;
    }
  }
  return NextLineAnyForm(size);
}
