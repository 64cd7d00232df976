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

// The line cut to size - 1 characters; the number of bytes kept.
size_t CopyCut(char* buffer, int size, const char* text, size_t length) {
  const size_t kept = std::min(length, static_cast<size_t>(size - 1));
  std::memcpy(buffer, text, kept);
  buffer[kept] = '\0';
  return kept;
}

size_t RemoveLineEnd(char* buffer, size_t length) {
  while (length > 0 && (buffer[length - 1] == '\n' || buffer[length - 1] == '\r')) buffer[--length] = '\0';
  return length;
}
}  // namespace

NavDataFile::NavDataFile() = default;
NavDataFile::~NavDataFile() = default;

bool NavDataFile::Open(const char* path, OV_ErrorReport& report) {
  stream_ = nullptr;
  lineNumber_ = 0;
  lineLength_ = 0;
  blockPosition_ = blockLength_ = 0;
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

// The input file's line read (fgets: at most size - 1 characters, up to and
// including a new-line) done over blocks of the file, which costs far less
// per line than a library line read. The answer is the number of bytes
// taken, 0 at the end: a zero byte in the line does not shorten it.
size_t NavDataFile::ReadPiece(char* piece, int size) {
  if (!input_) return 0;
  const size_t room = static_cast<size_t>(size - 1);
  size_t taken = 0;
  bool lineEnd = false;
  while (!lineEnd && taken < room && (blockPosition_ < blockLength_ || FillBlock())) {
    const char* from = block_.get() + blockPosition_;
    size_t count = std::min(blockLength_ - blockPosition_, room - taken);
    if (const void* newLine = std::memchr(from, '\n', count)) {
      count = static_cast<size_t>(static_cast<const char*>(newLine) - from) + 1;
      lineEnd = true;
    }
    std::memcpy(piece + taken, from, count);
    taken += count;
    blockPosition_ += count;
  }
  piece[taken] = '\0';
  return taken;
}

bool NavDataFile::FillBlock() {
  if (!block_) block_ = std::make_unique<char[]>(kBlockSize);
  blockPosition_ = 0;
  blockLength_ = input_->ReadBlockFromInputFile(block_.get(), kBlockSize);
  return blockLength_ > 0;
}

bool NavDataFile::ReadLine(char* buffer, int size) {
  if (buffer == nullptr || size < 2) return false;
  size_t length = 0;
  if (stream_ != nullptr) {
    if (!std::getline(*stream_, streamLine_)) return false;
    ++lineNumber_;
    length = CopyCut(buffer, size, streamLine_.data(), streamLine_.size());
  } else {
    length = ReadPiece(buffer, std::min(size, kPieceSize));
    if (length == 0) return false;
    ++lineNumber_;
    // An over-long line arrives in pieces: the rest is dropped.
    if (buffer[length - 1] != '\n') {
      char piece[kPieceSize];
      for (size_t pieceLength; (pieceLength = ReadPiece(piece, kPieceSize)) > 0 && piece[pieceLength - 1] != '\n';) {
      }
    }
  }
  lineLength_ = RemoveLineEnd(buffer, length);
  if (std::memchr(buffer, '\0', lineLength_) != nullptr) RejectDamagedLine(buffer);
  return true;
}

// A line holding a zero byte is not a text: it is reported as malformed and
// handed on empty, so every reader skips it like a blank line.
void NavDataFile::RejectDamagedLine(char* buffer) {
  if (report_ != nullptr) report_->AddBadLine(*this, buffer, "a zero byte in the line");
  buffer[0] = '\0';
  lineLength_ = 0;
}

std::string NavDataFile::Location() const { return name_ + ":" + std::to_string(lineNumber_); }
