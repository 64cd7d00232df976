#pragma once
// Line reader for the navigation data files through one process-wide input
// stream. A reader creates an object, opens its file with OpenNamedInputFile
// or OpenInputFileByPath, reads with ReadFromInputFile until it answers false
// and destroys the object, which closes the file. One input file is read at a
// time: opening another replaces (and closes) the shared stream.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "lib/OV_ErrorReport.h"

class InputFileClass : public OV_ErrorReport {
 public:
  static constexpr int kLineSize = 1024;  // a line is read as at most 1023 characters
  static constexpr int kMaxPathLength = 1023;
  static constexpr int32_t kReadBeforeOpenId = 54895682;

  InputFileClass();
  explicit InputFileClass(const char* path);
  explicit InputFileClass(const std::string& path);
  ~InputFileClass();
  InputFileClass(const InputFileClass&) = delete;
  InputFileClass& operator=(const InputFileClass&) = delete;

  // Stores the path and opens it unless a file is already open (then it is
  // shared); counts this object as a user of the stream.
  void Initialise(const char* path);
  bool OpenNamedInputFile(const std::string& path);
  bool OpenInputFileByPath(const char* path);
  bool OpenInputFile();
  // Reads the given text as if it were the file's contents (tests and inline
  // fixtures); the path only names it in reports.
  bool OpenInputText(std::string_view contents, const char* name = "(text)");

  // The next line, new-line kept, at most size - 1 (and 1023) characters;
  // false at end of file, with the buffer unchanged.
  bool ReadFromInputFile(char* buffer, int size);
  template <size_t N>
  bool ReadFromInputFile(char (&buffer)[N]) {
    return ReadFromInputFile(buffer, static_cast<int>(N));
  }
  bool ReadFromInputFile(std::string& line);
  // Up to size bytes of the stream as they stand, for readers that split the
  // lines themselves: the count read, 0 at the end of the file.
  size_t ReadBlockFromInputFile(char* buffer, size_t size);

  // Read attempts until the first failure: a file of N lines gives N + 1.
  // Leaves the stream at its start.
  int GetNumberOfLines();
  bool Rewind();
  bool OpenSucceeded() const { return !openFailed_; }
  const char* GetFileName();
  bool CloseInputFile();
  void ReportRevision();

  // Closes the shared stream and clears the process-wide state (tests).
  static void ResetSharedStream();

 private:
  void StorePath(const char* path);

  std::string path_;
  std::array<char, kLineSize> nameBuffer_{};
  std::array<char, kLineSize> lineBuffer_{};
  bool noFile_ = false;
  bool openFailed_ = false;
};
