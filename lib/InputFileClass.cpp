#include "lib/InputFileClass.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "lib/ConfigControl.h"
#include "lib/FilePaths.h"
#include "lib/TextFunctions.h"
#include "platform/SystemError.h"

namespace {
constexpr const char* kHeaderIdent = "%Z% InputFileClass OV2107:02 InputFileClass $Revision: 1.2 $ ";
constexpr const char* kClassIdent = "%Z% InputFileClass OV2107:01 InputFileClass $Revision: 1.6 $ ";
constexpr const char* kFunctionsIdent = "%Z% InputFileClass OV2107:03 InputFileFunctions $Revision: 1.3 $ ";

struct SharedInput {
  std::FILE* stream = nullptr;
  bool open = false;
  int users = 0;
  bool closed = false;
  bool registered = false;
  std::string text;  // the contents behind a stream opened over text
};

SharedInput& Shared() {
  static SharedInput shared;
  return shared;
}

// Makes the stream the shared one, closing the stream it replaces.
void ReplaceStream(std::FILE* stream) {
  SharedInput& shared = Shared();
  if (shared.stream) std::fclose(shared.stream);
  shared.stream = stream;
}
}  // namespace

InputFileClass::InputFileClass() = default;

InputFileClass::InputFileClass(const char* path) { Initialise(path); }

InputFileClass::InputFileClass(const std::string& path) { Initialise(path.c_str()); }

InputFileClass::~InputFileClass() {
  SharedInput& shared = Shared();
  --shared.users;
  if (shared.users < 1 && !shared.closed) {
    CloseInputFile();
    shared.closed = true;
    shared.open = false;
  }
}

void InputFileClass::StorePath(const char* path) {
  const std::string_view given = path ? std::string_view(path) : std::string_view();
  path_.assign(given.substr(0, std::min<size_t>(given.size(), kMaxPathLength)));
}

void InputFileClass::Initialise(const char* path) {
  ReportRevision();
  nameBuffer_.fill('\0');
  lineBuffer_.fill('\0');
  openFailed_ = false;
  StorePath(path);
  noFile_ = path_.empty();
  SharedInput& shared = Shared();
  if (!shared.open && !noFile_) {
    shared.users = 0;
    shared.open = OpenInputFile();
  }
  if (shared.open) shared.closed = false;
  ++shared.users;
}

bool InputFileClass::OpenNamedInputFile(const std::string& path) { return OpenInputFileByPath(path.c_str()); }

bool InputFileClass::OpenInputFileByPath(const char* path) {
  StorePath(path);
  return OpenInputFile();
}

bool InputFileClass::OpenInputFile() {
  constexpr const char* where = "InputFileClass::OpenInputFile";
  if (path_.empty()) {
    SetErrorWithDetail(where, "No valid File name given :>", path_.c_str());
    return false;
  }
  std::FILE* stream = std::fopen(FileSystemPath(path_).c_str(), "r");
  if (!stream) {
    openFailed_ = true;
    SetErrorWithDetail(where, platform::SystemErrorText(errno).c_str(), path_.c_str());
    return false;
  }
  ReplaceStream(stream);
  Shared().text.clear();
  Shared().open = true;
  Shared().closed = false;
  openFailed_ = false;
  return true;
}

bool InputFileClass::OpenInputText(std::string_view contents, const char* name) {
  StorePath(name);
  SharedInput& shared = Shared();
  ReplaceStream(nullptr);
  shared.text.assign(contents);
  // fmemopen refuses a zero size; an empty text reads as an empty file.
  std::FILE* stream = shared.text.empty() ? std::fopen("/dev/null", "r")
                                          : fmemopen(shared.text.data(), shared.text.size(), "r");
  if (!stream) {
    openFailed_ = true;
    SetErrorWithDetail("InputFileClass::OpenInputFile", platform::SystemErrorText(errno).c_str(), path_.c_str());
    return false;
  }
  shared.stream = stream;
  shared.open = true;
  shared.closed = false;
  openFailed_ = false;
  return true;
}

bool InputFileClass::ReadFromInputFile(char* buffer, int size) {
  SharedInput& shared = Shared();
  if (!shared.open || !shared.stream) {
    SetErrorWithDetailOnce("InputFileClass::ReadFromInputFile", "Trying to read before file is opened",
                           path_.c_str(), kReadBeforeOpenId);
    return false;
  }
  if (!buffer || size < 2) return false;
  return std::fgets(buffer, std::min(size, kLineSize), shared.stream) != nullptr;
}

size_t InputFileClass::ReadBlockFromInputFile(char* buffer, size_t size) {
  SharedInput& shared = Shared();
  if (!shared.open || !shared.stream) {
    SetErrorWithDetailOnce("InputFileClass::ReadFromInputFile", "Trying to read before file is opened",
                           path_.c_str(), kReadBeforeOpenId);
    return 0;
  }
  if (!buffer) return 0;
  return std::fread(buffer, 1, size, shared.stream);
}

bool InputFileClass::ReadFromInputFile(std::string& line) {
  if (!ReadFromInputFile(lineBuffer_.data(), kLineSize)) return false;
  line.assign(lineBuffer_.data());
  return true;
}

int InputFileClass::GetNumberOfLines() {
  constexpr const char* where = "InputFileClass::GetNumberOfLines";
  SharedInput& shared = Shared();
  if (!shared.open || !shared.stream) {
    SetError(where, "File not opened yet");
    return 0;
  }
  if (!Rewind()) {
    SetError(where, "Could not get to the Top of the file");
    return 0;
  }
  int count = 0;
  char line[kLineSize];
  do {
    ++count;
  } while (std::fgets(line, sizeof line, shared.stream));
  Rewind();
  return count;
}

bool InputFileClass::Rewind() {
  std::FILE* stream = Shared().stream;
  if (!stream) return false;
  std::clearerr(stream);
  return std::fseek(stream, 0, SEEK_SET) == 0;
}

const char* InputFileClass::GetFileName() {
  SafeStrCopy(nameBuffer_.data(), path_.c_str(), kLineSize);
  return nameBuffer_.data();
}

bool InputFileClass::CloseInputFile() {
  ReplaceStream(nullptr);
  Shared().text.clear();
  return true;
}

void InputFileClass::ReportRevision() {
  ConfigControlRegisterModule(Shared().registered, nullptr, {kHeaderIdent, kClassIdent, kFunctionsIdent});
}

void InputFileClass::ResetSharedStream() {
  SharedInput& shared = Shared();
  ReplaceStream(nullptr);
  shared.text.clear();
  shared.open = false;
  shared.users = 0;
  shared.closed = false;
}
