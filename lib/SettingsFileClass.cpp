/*
 * Reads and writes text files a line or a piece at a time through one C stream held by the object,
 * and can read text held in memory through the same calls. Opening stores the path and sets the
 * open flag, which reads, writes and the close then check. Failures of the stream calls that open,
 * read, write and close are passed to SetErrorWithDetail with the path, and the caller gets false.
 * Opening again closes the earlier stream first, and the destructor closes whatever is left.
 */
#include "lib/SettingsFileClass.h"

#include <algorithm>
#include <cerrno>
#include <cstdarg>

#include "lib/ConfigControl.h"
#include "lib/FilePaths.h"
#include "lib/TextFunctions.h"
#include "platform/SystemError.h"

namespace {
constexpr const char* kHeaderIdent = "%Z% SettingsFileClass OV2109:02 SettingsFileClass $Revision: 1.2 $ ";
constexpr const char* kClassIdent = "%Z% SettingsFileClass OV2109:01 SettingsFileClass $Revision: 1.5 $ ";
constexpr const char* kReadWhere = "SettingsFileClass::ReadFromSettingsFile";
constexpr const char* kWriteWhere = "SettingsFileClass::WriteToSettingsFile";
constexpr const char* kNotOpened = "File is not opened";

// One flag shared by all objects, created on first use, so it is ready even for an object
// constructed during static initialisation.
bool& Registered() {
  static bool registered = false;
  return registered;
}
}  // namespace

SettingsFileClass::SettingsFileClass() = default;

// A failed open does not throw; the object just stays closed, and later reads and writes return
// false.
SettingsFileClass::SettingsFileClass(const char* fileName, int mode) { Open(fileName, mode); }

SettingsFileClass::SettingsFileClass(const std::string& fileName, int mode) { Open(fileName.c_str(), mode); }

// The result of the close is lost here. A writer that must know its last lines reached the file
// has to call Close itself first.
SettingsFileClass::~SettingsFileClass() { Close(); }

bool SettingsFileClass::Open(const char* fileName, int mode) {
  ReportRevision();
  Close();  // an object reopened keeps no stream behind
  // Cleared only after the close, so that a close failure is reported under the old file's path.
  path_.clear();
  const std::string_view name = fileName ? std::string_view(fileName) : std::string_view();
  // Refused arguments still leave the previous file closed and the path empty. The range test also
  // means the default case below can only be append.
  if (name.empty() || mode < kModeRead || mode > kModeAppend) return false;
  path_.assign(name.substr(0, std::min<size_t>(name.size(), kMaxPathLength)));
  switch (mode) {
    case kModeRead:
      open_ = OpenFileForReading();
      break;
    case kModeWrite:
      open_ = OpenFileForWriting();
      break;
    case kModeReadWrite:
      open_ = OpenFileForReadWrite();
      break;
    default:
      open_ = OpenFileForAppending();
      break;
  }
  return open_;
}

bool SettingsFileClass::OpenWithMode(const char* where, const char* libraryMode) {
  Close();
  stream_ = std::fopen(FileSystemPath(path_).c_str(), libraryMode);
  if (!stream_) {
    SetErrorWithDetail(where, platform::SystemErrorText(errno).c_str(), path_.c_str());
    return false;
  }
  open_ = true;
  return true;
}

bool SettingsFileClass::OpenFileForReading() { return OpenWithMode("SettingsFileClass::OpenFileForReading", "r"); }
bool SettingsFileClass::OpenFileForWriting() { return OpenWithMode("SettingsFileClass::OpenFileForWriting", "w"); }
// "r+" needs an existing file and keeps its contents, whereas "w" creates or empties it.
bool SettingsFileClass::OpenFileForReadWrite() {
  return OpenWithMode("SettingsFileClass::OpenFileForReadWrite", "r+");
}
bool SettingsFileClass::OpenFileForAppending() {
  return OpenWithMode("SettingsFileClass::OpenFileForAppending", "a");
}

// The stream reads straight from text_, so the old stream is closed before text_ is replaced, and
// text_ must stay unchanged while the stream is open.
bool SettingsFileClass::OpenText(std::string_view contents, const char* name) {
  ReportRevision();
  Close();
  path_.assign(name ? name : "");
  text_.assign(contents);
  // fmemopen may refuse a size of zero, so empty text reads from /dev/null, which gives end of
  // file at once.
  stream_ = text_.empty() ? std::fopen("/dev/null", "r") : fmemopen(text_.data(), text_.size(), "r");
  if (!stream_) {
    SetErrorWithDetail("SettingsFileClass::OpenFileForReading", platform::SystemErrorText(errno).c_str(),
                       path_.c_str());
    return false;
  }
  open_ = true;
  return true;
}

bool SettingsFileClass::Close() {
  // Written lines are buffered: a full disk shows only when the buffer goes
  // out here, so the close is the last write and reports its failure.
  const bool closed = !(open_ && stream_) || std::fclose(stream_) == 0;
  // Saved at once, because the error reporting below may change errno.
  const int error = errno;
  // After fclose the pointer is invalid even if it failed, so it is dropped either way and a
  // second Close returns true.
  stream_ = nullptr;
  open_ = false;
  if (!closed) {
    SetErrorWithDetail("SettingsFileClass::Close", platform::SystemErrorText(error).c_str(), path_.c_str());
    errno = error;  // left for a caller that words the reason its own way
  }
  return closed;
}

bool SettingsFileClass::ReadFromSettingsFile(char* buffer, int size) {
  const auto emptyBuffer = [&] {
    if (buffer && size > 0) buffer[0] = '\0';
  };
  if (!open_) {
    SetErrorWithDetail(kReadWhere, kNotOpened, path_.c_str());
    emptyBuffer();
    return false;
  }
  // fgets keeps the line end and takes at most kLineSize - 1 characters; a longer line continues
  // in the next call.
  if (!std::fgets(lineBuffer_.data(), kLineSize, stream_)) {
    SetErrorWithDetail(kReadWhere, "NULL read from file", path_.c_str());
    emptyBuffer();
    return false;
  }
  // The stream has already moved past the whole piece, so what does not fit in size is not
  // returned by the next read.
  SafeStrCopy(buffer, lineBuffer_.data(), size);
  return true;
}

// Reads directly into the caller's buffer, so the rest of a line longer than size stays in the
// stream for the next read. At end of file the buffer keeps its old contents.
bool SettingsFileClass::ReadStraight(char* buffer, int size) {
  if (!open_) {
    SetErrorWithDetail(kReadWhere, kNotOpened, path_.c_str());
    return false;
  }
  if (!std::fgets(buffer, std::min(size, kLineSize), stream_)) {
    SetErrorWithDetail(kReadWhere, "NULL read from file", path_.c_str());
    return false;
  }
  return true;
}

bool SettingsFileClass::ReadFromSettingsFile(std::string& line) {
  if (!ReadStraight(stringBuffer_.data(), kLineSize)) return false;
  line.assign(stringBuffer_.data());
  return true;
}

// Always consumes the line to its end, so the next call starts on a new line. With size 4, "abc"
// and a newline gives "abc" and whole true; "abcd" gives "abc" and whole false.
bool SettingsFileClass::ReadWholeLine(char* buffer, int size, bool* whole) {
  if (whole) *whole = false;
  if (buffer && size > 0) buffer[0] = '\0';
  if (!open_) {
    SetErrorWithDetail(kReadWhere, kNotOpened, path_.c_str());
    return false;
  }
  if (!buffer || size < 1) return false;
  int length = 0;
  bool complete = true;
  int c = std::getc(stream_);
  if (c == EOF) {
    SetErrorWithDetail(kReadWhere, "NULL read from file", path_.c_str());
    return false;
  }
  for (; c != EOF; c = std::getc(stream_)) {
    // A zero byte would end the C string early, so the line does not count as whole.
    if (c == '\0') complete = false;
    // Keeps one place free for the terminator.
    if (length + 1 < size) {
      buffer[length++] = static_cast<char>(c);
    } else if (c != '\n' && c != '\r') {
      complete = false;  // a line end that does not fit is no loss
    }
    if (c == '\n') break;
  }
  buffer[length] = '\0';
  if (whole) *whole = complete;
  return true;
}

bool SettingsFileClass::WriteToSettingsFile(const char* text) {
  if (!open_) {
    SetErrorWithDetail(kWriteWhere, kNotOpened, path_.c_str());
    return false;
  }
  if (std::fputs(text ? text : "", stream_) == EOF) {
    SetErrorWithDetail(kWriteWhere, "EOF Error On writing", path_.c_str());
    return false;
  }
  return true;
}

bool SettingsFileClass::WriteToSettingsFile(const std::string& text) {
  // Text beyond kLineSize characters is cut.
  return WriteToSettingsFile(text.substr(0, std::min<size_t>(text.size(), kLineSize)).c_str());
}

// The line end is a separate write, so null text gives an empty line.
bool SettingsFileClass::WriteLine(const char* text) { return WriteToSettingsFile(text) && WriteToSettingsFile("\n"); }

bool SettingsFileClass::WriteLine(const std::string& text) {
  return WriteToSettingsFile(text) && WriteToSettingsFile("\n");
}

bool SettingsFileClass::WriteFormattedLine(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  SafeVsnprintf(formatBuffer_.data(), static_cast<int>(formatBuffer_.size()), format, arguments);
  va_end(arguments);
  return WriteLine(formatBuffer_.data());
}

bool SettingsFileClass::WriteBoolSetting(const char* name, bool value) {
  SafeSnprintf(formatBuffer_.data(), kLineSize, "%s = %s\n", name ? name : "", value ? "TRUE" : "FALSE");
  return WriteToSettingsFile(formatBuffer_.data());
}

bool SettingsFileClass::Rewind() {
  if (!stream_) return false;
  // Clears a remembered end of file or read error, so that reading can start again after the seek.
  std::clearerr(stream_);
  return std::fseek(stream_, 0, SEEK_SET) == 0;
}

const char* SettingsFileClass::GetFileName() {
  // The next call overwrites this buffer, so callers should copy a name they keep. The path
  // survives Close.
  SafeStrCopy(nameBuffer_.data(), path_.c_str(), kLineSize);
  return nameBuffer_.data();
}

void SettingsFileClass::ReportRevision() {
  ConfigControlRegisterModule(Registered(), "SettingsFileClass", {kHeaderIdent, kClassIdent});
}
