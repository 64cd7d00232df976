#include "navdb/NavDataFile.h"

#include <algorithm>
#include <cstring>

#include "lib/InputFileClass.h"
#include "lib/OV_ErrorReport.h"
#include "navdb/NavReadReport.h"
#include "platform/Paths.h"

namespace {
constexpr int kPieceSize = 1024;      // what the input-file class hands out per line read
constexpr size_t kBlockSize = 65536;  // what is read from the file at a time

}  // namespace

NavDataFile::NavDataFile() = default;
NavDataFile::~NavDataFile() = default;

bool NavDataFile::Open(const char* path, OV_ErrorReport& report) {
  stream_ = nullptr;
  lineNumber_ = 0;
  lineLength_ = 0;
  blockPosition_ = blockLength_ = nextZero_ = 0;
  atEnd_ = false;
  block_.reset();
  // A composed path ("dir\\PSSAPT.dat") uses backslashes as separators.
  name_ = platform::NormaliseSeparators(path ? path : "");
  input_ = std::make_unique<InputFileClass>();
  if (!input_->OpenInputFileByPath(name_.c_str())) {
    report.SetErrorString(input_->GetMessage());
    input_.reset();
    return false;
  }
  return true;
}

void NavDataFile::ReportBadLinesTo(NavReadReport* report) { report_ = report; }

void NavDataFile::Attach(std::istream& stream, std::string_view name) {
  input_.reset();
  stream_ = &stream;
  name_.assign(name);
  lineNumber_ = 0;
  lineLength_ = 0;
}

// The next line of the file in the block, found with one search for its
// line end and handed out where it lies: the line end becomes its
// terminator. A line that does not end in the block is moved to the block's
// start and the block filled behind it; one longer than the block is cut.
char* NavDataFile::NextBlockLine(size_t& length) {
  for (bool refilled = false;; refilled = true) {
    char* from = block_.get() + blockPosition_;
    const size_t available = blockLength_ - blockPosition_;
    if (char* newLine = static_cast<char*>(std::memchr(from, '\n', available))) {
      length = static_cast<size_t>(newLine - from);
      blockPosition_ += length + 1;
      return from;
    }
    if (atEnd_ || (refilled && available == kBlockSize)) {
      if (available == 0) return nullptr;
      if (available == kBlockSize) return CutLongLine(length);
      length = available;  // the last line, without a line end
      blockPosition_ = blockLength_;
      return from;
    }
    std::memmove(block_.get(), from, available);
    nextZero_ -= blockPosition_;
    blockPosition_ = 0;
    blockLength_ = available;
    FillBlock();
  }
}

// A line longer than the whole block: its start is the line, the rest up to
// its line end is read past and dropped.
char* NavDataFile::CutLongLine(size_t& length) {
  const size_t kept = static_cast<size_t>(kPieceSize - 1);
  std::memcpy(longLine_.data(), block_.get() + blockPosition_, kept);
  length = kept;
  blockPosition_ = blockLength_;
  while (!atEnd_ || blockPosition_ < blockLength_) {
    if (blockPosition_ >= blockLength_) {
      blockPosition_ = blockLength_ = nextZero_ = 0;
      if (!FillBlock()) break;
    }
    const char* from = block_.get() + blockPosition_;
    if (const void* newLine = std::memchr(from, '\n', blockLength_ - blockPosition_)) {
      blockPosition_ += static_cast<size_t>(static_cast<const char*>(newLine) - from) + 1;
      break;
    }
    blockPosition_ = blockLength_;
  }
  nextZero_ = FindZeroByte(blockPosition_);
  return longLine_.data();
}

// Reads behind what the block holds, up to its size; false when nothing more
// came.
bool NavDataFile::FillBlock() {
  if (atEnd_ || blockLength_ >= kBlockSize) return false;
  const size_t read = input_->ReadBlockFromInputFile(block_.get() + blockLength_, kBlockSize - blockLength_);
  if (read == 0) atEnd_ = true;
  const bool noZeroYet = nextZero_ >= blockLength_;
  blockLength_ += read;
  if (noZeroYet) {
    const void* zero = std::memchr(block_.get() + blockLength_ - read, '\0', read);
    nextZero_ = zero != nullptr ? static_cast<size_t>(static_cast<const char*>(zero) - block_.get()) : blockLength_;
  }
  return read > 0;
}

// The first zero byte from `from` to the block's end; blockLength_ when none.
size_t NavDataFile::FindZeroByte(size_t from) const {
  if (from >= blockLength_) return blockLength_;
  const void* zero = std::memchr(block_.get() + from, '\0', blockLength_ - from);
  return zero != nullptr ? static_cast<size_t>(static_cast<const char*>(zero) - block_.get()) : blockLength_;
}

// Whether the line's first `length` bytes hold a zero byte. A line of the
// block is judged by the block's next zero byte, found once for many lines.
bool NavDataFile::HoldsZeroByte(const char* line, size_t length) {
  if (stream_ != nullptr || line == longLine_.data()) return std::memchr(line, '\0', length) != nullptr;
  const size_t start = static_cast<size_t>(line - block_.get());
  const bool holds = nextZero_ < start + length;
  if (nextZero_ < blockPosition_) nextZero_ = FindZeroByte(blockPosition_);
  return holds;
}

char* NavDataFile::NextLineAnyForm(int size) {
  if (size < 2) return nullptr;
  char* line = nullptr;
  size_t length = 0;
  size_t room = static_cast<size_t>(size - 1);
  if (stream_ != nullptr) {
    if (!std::getline(*stream_, streamLine_)) return nullptr;
    length = streamLine_.size();
    if (streamCopy_.size() < length + 1 + kLinePadding) streamCopy_.resize(length + 1 + kLinePadding);
    std::memcpy(streamCopy_.data(), streamLine_.data(), length);
    line = streamCopy_.data();
  } else {
    if (!input_) return nullptr;
    if (!block_) {
      block_ = std::make_unique<char[]>(kBlockSize + 1 + kLinePadding);
      blockPosition_ = blockLength_ = nextZero_ = 0;
      FillBlock();
    }
    line = NextBlockLine(length);
    if (line == nullptr) return nullptr;
    // The input file's lines are at most 1023 characters.
    room = std::min(room, kLongestLine);
  }
  ++lineNumber_;
  length = std::min(length, room);
  while (length > 0 && (line[length - 1] == '\r' || line[length - 1] == '\n')) --length;
  line[length] = '\0';
  lineLength_ = length;
  if (HoldsZeroByte(line, length)) RejectDamagedLine(line);
  return line;
}

// A line holding a zero byte is not a text: it is reported as malformed and
// handed on empty, so every reader skips it like a blank line.
void NavDataFile::RejectDamagedLine(char* line) {
  if (report_ != nullptr) report_->AddBadLine(*this, line, "a zero byte in the line");
  line[0] = '\0';
  lineLength_ = 0;
}

bool NavDataFile::ReadLine(char* buffer, int size) {
  if (buffer == nullptr || size < 2) return false;
  const char* line = NextLine(size);
  if (line == nullptr) return false;
  std::memcpy(buffer, line, lineLength_ + 1);
  return true;
}

std::string NavDataFile::Location() const { return name_ + ":" + std::to_string(lineNumber_); }
