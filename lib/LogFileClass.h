#pragma once
// The one diagnostic log of a process. The file, its open state and the
// logging switch are process-wide: the object built with a path by a
// program's main window opens the log and later closes it; every other
// LogFileClass (the members of most classes) only writes into whatever log is
// open. A write needs both the open log and the logging switch, and costs a
// test of the two when either is missing.
#include <array>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>

#include "lib/OV_ErrorReport.h"

// The programs that carry the log. Pelmora, Tarnwick and Vostrel log whenever
// it is open (Pelmora's ini may turn its log off); the banner keeps none.
enum class LogProgram { Pelmora, Tarnwick, Vostrel, Halcrest };

class LogFileClass : public OV_ErrorReport {
 public:
  static constexpr int kMaxOnceIds = 50;
  static constexpr int kLineLength = 1024;
  static constexpr int kMaxPathLength = 1023;
  // A log stops growing at this size: a notice line ends it, later lines are
  // dropped, so a long run never fills the disk.
  static constexpr std::size_t kDefaultMaximumBytes = 16u * 1024u * 1024u;

  LogFileClass();
  // Stores the path (an empty one means "never open a log") and opens it.
  explicit LogFileClass(const char* path);
  ~LogFileClass();

  // False when a log is already open in the process or the object has no file.
  bool Open();
  bool OpenPath(const char* path);
  bool OpenLogFile();
  // Only the object that opened the log may close it.
  bool CloseLogFile();

  bool IsOpen() const;
  // The file-system path of the open log (built-in locations already mapped).
  static const char* GetLogFilePath();
  static bool SetLoggingEnabled(bool enabled);
  static bool IsLoggingEnabled();
  // Both the open log and the switch: callers test it before building a text
  // that costs more than the test.
  static bool IsWritable();
  // Sets the logging switch the way the given program runs.
  static void ConfigureForProgram(LogProgram program);
  // The size at which the log stops (tests set a small one; the reset
  // restores the default).
  static void SetMaximumBytes(std::size_t bytes);

  void ReportRevision();

  bool WriteLine(const char* text);
  bool WriteString(const std::string& text);
  bool Printf(const char* format, ...) __attribute__((format(printf, 2, 3)));
  bool PrintfFirstLine(const char* format, ...) __attribute__((format(printf, 2, 3)));
  bool PrintfOnce(const char* format, ...) __attribute__((format(printf, 2, 3)));
  bool WriteLineOnce(const char* text, int32_t id);
  bool WriteStringOnce(const std::string& text, int32_t id);
  bool HasBeenWritten(int32_t id);

  // The lines the programs write when their log starts and stops:
  // "Log file started at :  <date>\t<time>\t\n", local date and time.
  bool WriteStartedLine();
  bool WriteStoppedLine();
  static std::string FormatStartedLine(std::time_t when);
  static std::string FormatStoppedLine(std::time_t when);

  // Calendar time as the log reads it; tests install a fixed source.
  using CalendarTimeSource = std::time_t (*)();
  static void SetCalendarTimeSource(CalendarTimeSource source);  // nullptr: the system time
  // Closes any open log and returns the process-wide state to its start (tests).
  static void ResetProcessLog();

 private:
  void StorePath(const char* path);
  bool ReportOpenFailure();
  bool FormatAndWrite(bool firstLineOnly, const char* format, va_list arguments);

  std::array<char, kLineLength + 1> lineBuffer_{};
  std::string path_;
  bool noFile_ = false;
  bool opener_ = false;
  uint64_t openedGeneration_ = 0;  // which of the process's logs this object opened
  std::array<int32_t, kMaxOnceIds> onceIds_{};
  int onceCount_ = 0;
};
