#include "lib/LogFileClass.h"

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "lib/ConfigControl.h"
#include "lib/FilePaths.h"
#include "lib/TextFunctions.h"
#include "platform/SystemError.h"

namespace {
constexpr const char* kHeaderIdent = "%Z% LogFileClass OV2106:02 LogFileClass $Revision: 1.3 $ ";
constexpr const char* kClassIdent = "%Z% LogFileClass OV2106:01 LogFileClass $Revision: 1.7 $ ";
constexpr const char* kFunctionsIdent = "%Z% LogFileClass OV2106:03 LogFileFunctions $Revision: 1.4 $ ";
constexpr const char* kBanner =
    "//////////////////////////// OPENING LOG FILE /////////////////////////////\n";
constexpr const char* kTooManyIds = "LogFileClass::HasBeenWritten->Exceeded Number of unique Errors";

struct ProcessLog {
  std::FILE* file = nullptr;
  bool open = false;
  bool enabled = false;  // until the program sets it; see ConfigureForProgram
  std::size_t written = 0;  // bytes in the open log
  std::size_t maximumBytes = LogFileClass::kDefaultMaximumBytes;
  bool full = false;  // the size notice is written: nothing more goes in
  std::string path;
  bool registered = false;
  LogFileClass::CalendarTimeSource timeSource = nullptr;
  uint64_t generation = 0;  // counts the logs opened, so an opener knows its own
};

ProcessLog& Log() {
  static ProcessLog log;
  return log;
}

std::time_t Now() {
  const ProcessLog& log = Log();
  return log.timeSource ? log.timeSource() : std::time(nullptr);
}

// Every write needs the switch and the open log; testing both first keeps a
// disabled or closed log free of formatting and keeps the once-only lists
// free of lines that were never written.
bool Writable() {
  const ProcessLog& log = Log();
  return log.enabled && log.open && log.file;
}

std::string FormatStampLine(const char* format, std::time_t when) {
  std::tm local{};
  char text[256] = "";
  if (localtime_r(&when, &local)) std::strftime(text, sizeof text, format, &local);
  return text;
}
}  // namespace

LogFileClass::LogFileClass() { ReportRevision(); }

LogFileClass::LogFileClass(const char* path) {
  ReportRevision();
  StorePath(path);
  Open();
}

LogFileClass::~LogFileClass() = default;

void LogFileClass::StorePath(const char* path) {
  const std::string_view given = path ? std::string_view(path) : std::string_view();
  noFile_ = given.empty();
  path_.assign(given.substr(0, std::min<size_t>(given.size(), kMaxPathLength)));
}

bool LogFileClass::Open() {
  if (Log().open || noFile_) return false;
  const bool opened = OpenLogFile();
  Log().open = opened;
  opener_ = opened;
  return opened;
}

bool LogFileClass::OpenPath(const char* path) {
  StorePath(path);
  return Open();
}

bool LogFileClass::ReportOpenFailure() {
  SetErrorWithDetail("LogFileClass::OpenLogFile", platform::SystemErrorText(errno).c_str(), path_.c_str());
  return false;
}

bool LogFileClass::OpenLogFile() {
  ProcessLog& log = Log();
  const std::string fileSystemPath = FileSystemPath(path_);
  // Create or empty the file, then keep it open for appending.
  log.file = std::fopen(fileSystemPath.c_str(), "w");
  if (!log.file) return ReportOpenFailure();
  std::fclose(log.file);
  log.file = std::fopen(fileSystemPath.c_str(), "a");
  if (!log.file) return ReportOpenFailure();
  opener_ = true;
  openedGeneration_ = ++log.generation;
  log.written = 0;
  log.full = false;

  log.path = fileSystemPath.substr(0, std::min<size_t>(fileSystemPath.size(), kMaxPathLength));
  const std::time_t now = Now();
  std::tm local{};
  char date[64] = "\n";
  if (localtime_r(&now, &local)) asctime_r(&local, date);
  log.open = true;
  WriteLine(kBanner);
  WriteLine(date);
  WriteLine("\n");
  WriteLine(kBanner);
  return true;
}

// The opener of an earlier log, closed since, is no longer its opener: the
// log open now may belong to another object.
bool LogFileClass::CloseLogFile() {
  ProcessLog& log = Log();
  if (!opener_ || openedGeneration_ != log.generation) return false;
  opener_ = false;
  if (!log.file) return true;
  std::fflush(log.file);
  std::fclose(log.file);
  log.file = nullptr;
  log.open = false;
  return true;
}

bool LogFileClass::IsOpen() const { return Log().open; }

const char* LogFileClass::GetLogFilePath() { return Log().path.c_str(); }

bool LogFileClass::SetLoggingEnabled(bool enabled) {
  Log().enabled = enabled;
  return enabled;
}

bool LogFileClass::IsLoggingEnabled() { return Log().enabled; }

bool LogFileClass::IsWritable() { return Writable(); }

void LogFileClass::ConfigureForProgram(LogProgram program) { SetLoggingEnabled(program != LogProgram::Halcrest); }

void LogFileClass::SetMaximumBytes(std::size_t bytes) { Log().maximumBytes = bytes; }

void LogFileClass::ReportRevision() {
  ConfigControlRegisterModule(Log().registered, nullptr, {kHeaderIdent, kClassIdent, kFunctionsIdent});
}

bool LogFileClass::WriteLine(const char* text) {
  if (!Writable()) return false;
  ProcessLog& log = Log();
  if (log.full) return false;
  const std::size_t length = std::strlen(text ? text : "") + 1;
  if (log.written + length > log.maximumBytes) {
    log.full = true;
    log.written += static_cast<std::size_t>(std::max(
        0, std::fprintf(log.file, "Log file reached its limit of %zu bytes: later lines are not written\n",
                        log.maximumBytes)));
    std::fflush(log.file);
    return false;
  }
  std::fprintf(log.file, "%s\n", text ? text : "");
  std::fflush(log.file);  // a crashed program keeps its log
  log.written += length;
  return true;
}

bool LogFileClass::WriteString(const std::string& text) {
  if (!Writable()) return false;
  return WriteLine(text.substr(0, std::min<size_t>(text.size(), kLineLength)).c_str());
}

bool LogFileClass::FormatAndWrite(bool firstLineOnly, const char* format, va_list arguments) {
  SafeVsnprintf(lineBuffer_.data(), static_cast<int>(lineBuffer_.size()), format, arguments);
  if (firstLineOnly) CutAtNewLine(lineBuffer_.data());
  return WriteLine(lineBuffer_.data());
}

bool LogFileClass::Printf(const char* format, ...) {
  if (!Writable()) return false;
  va_list arguments;
  va_start(arguments, format);
  const bool written = FormatAndWrite(false, format, arguments);
  va_end(arguments);
  return written;
}

bool LogFileClass::PrintfFirstLine(const char* format, ...) {
  if (!Writable()) return false;
  va_list arguments;
  va_start(arguments, format);
  const bool written = FormatAndWrite(true, format, arguments);
  va_end(arguments);
  return written;
}

bool LogFileClass::PrintfOnce(const char* format, ...) {
  if (!Writable()) return false;
  va_list arguments;
  va_start(arguments, format);
  SafeVsnprintf(lineBuffer_.data(), static_cast<int>(lineBuffer_.size()), format, arguments);
  va_end(arguments);
  // The plain sum of the characters as signed bytes, so texts with the same
  // characters in another order share an id.
  uint32_t sum = 0;
  for (const char* p = lineBuffer_.data(); *p; ++p) {
    sum += static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(*p)));
  }
  return WriteLineOnce(lineBuffer_.data(), static_cast<int32_t>(sum));
}

bool LogFileClass::WriteLineOnce(const char* text, int32_t id) {
  if (!Writable() || HasBeenWritten(id)) return false;
  return WriteLine(text);
}

bool LogFileClass::WriteStringOnce(const std::string& text, int32_t id) {
  if (!Writable() || HasBeenWritten(id)) return false;
  return WriteString(text);
}

bool LogFileClass::HasBeenWritten(int32_t id) {
  if (onceCount_ >= kMaxOnceIds) {
    WriteLine(kTooManyIds);
    return false;
  }
  const auto end = onceIds_.begin() + onceCount_;
  if (std::find(onceIds_.begin(), end, id) != end) return true;
  onceIds_[static_cast<size_t>(onceCount_++)] = id;
  return false;
}

std::string LogFileClass::FormatStartedLine(std::time_t when) {
  return FormatStampLine("Log file started at :  %x\t%X\t\n", when);
}

std::string LogFileClass::FormatStoppedLine(std::time_t when) {
  return FormatStampLine("Log file stopped at :  %x\t%X\t\n", when);
}

bool LogFileClass::WriteStartedLine() { return WriteLine(FormatStartedLine(Now()).c_str()); }

bool LogFileClass::WriteStoppedLine() { return WriteLine(FormatStoppedLine(Now()).c_str()); }

void LogFileClass::SetCalendarTimeSource(CalendarTimeSource source) { Log().timeSource = source; }

void LogFileClass::ResetProcessLog() {
  ProcessLog& log = Log();
  if (log.file) std::fclose(log.file);
  log.file = nullptr;
  log.open = false;
  ++log.generation;
  log.enabled = false;
  log.path.clear();
  log.timeSource = nullptr;
  log.written = 0;
  log.maximumBytes = kDefaultMaximumBytes;
  log.full = false;
}
