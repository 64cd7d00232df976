#pragma once
// A text file of lines owned by one object, opened in one of four modes: the
// ini reader, the company-route and flight-plan files read it; the
// flight-state, flight-plan and print files are written through it, among
// them "KEY = value" lines and TRUE/FALSE settings.
#include <array>
#include <cstdio>
#include <string>
#include <string_view>

#include "lib/OV_ErrorReport.h"

class SettingsFileClass : public OV_ErrorReport {
 public:
  // Open modes (the constructor's mode argument).
  static constexpr int kModeRead = 0;       // "r"
  static constexpr int kModeWrite = 1;      // "w", empties the file
  static constexpr int kModeReadWrite = 2;  // "r+", the file must exist
  static constexpr int kModeAppend = 3;     // "a"
  static constexpr int kLineSize = 1024;
  static constexpr int kMaxPathLength = 1023;

  SettingsFileClass();
  SettingsFileClass(const char* fileName, int mode);
  SettingsFileClass(const std::string& fileName, int mode);
  ~SettingsFileClass();
  SettingsFileClass(const SettingsFileClass&) = delete;
  SettingsFileClass& operator=(const SettingsFileClass&) = delete;

  // An empty name or a mode outside 0..3 opens nothing and reports nothing.
  bool Open(const char* fileName, int mode);
  bool OpenFileForReading();
  bool OpenFileForWriting();
  bool OpenFileForReadWrite();
  bool OpenFileForAppending();
  // Reads the given text as the file's contents (tests and inline fixtures).
  bool OpenText(std::string_view contents, const char* name = "(text)");
  bool Close();

  // The next line (new-line kept) cut to size - 1 characters; on failure the
  // buffer is emptied and the reason reported.
  bool ReadFromSettingsFile(char* buffer, int size);
  // The next line straight into an array (at most 1023 characters); the array
  // is left as it is on failure.
  template <size_t N>
  bool ReadFromSettingsFile(char (&buffer)[N]) {
    return ReadStraight(buffer, static_cast<int>(N));
  }
  bool ReadFromSettingsFile(std::string& line);
  // The next line whatever its length: its first size - 1 characters (line
  // end kept when it fits) and, in `whole`, whether that is all of it (false
  // for a longer line or one holding a zero byte; the rest of such a line is
  // passed over, never handed out as a line of its own). False at the end.
  bool ReadWholeLine(char* buffer, int size, bool* whole);

  bool WriteToSettingsFile(const char* text);  // as it is, no new-line added
  bool WriteToSettingsFile(const std::string& text);
  bool WriteLine(const char* text);
  bool WriteLine(const std::string& text);
  bool WriteFormattedLine(const char* format, ...) __attribute__((format(printf, 2, 3)));
  bool WriteBoolSetting(const char* name, bool value);  // "NAME = TRUE\n"

  bool IsFileOpen() const { return open_; }
  bool IsOpen() const { return open_; }
  bool Rewind();
  const char* GetFileName();
  void ReportRevision();

 private:
  bool OpenWithMode(const char* where, const char* libraryMode);
  bool ReadStraight(char* buffer, int size);

  std::FILE* stream_ = nullptr;
  bool open_ = false;
  std::string path_;
  std::string text_;  // contents behind a stream opened over text
  std::array<char, kLineSize> nameBuffer_{};
  std::array<char, kLineSize + 1> formatBuffer_{};
  std::array<char, kLineSize> lineBuffer_{};
  std::array<char, kLineSize> stringBuffer_{};  // string-object reads
};
