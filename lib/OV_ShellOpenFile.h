#pragma once
// Opens a help file, a document or a web page with the desktop's default
// handler (the shell's "open" action), prints a document with "print", and
// starts a companion program ("Tarnwick.exe") beside the running one.
#include <array>

#include "lib/OV_ErrorReport.h"

namespace platform {
class Dialog;
}

class OV_ShellOpenFile : public OV_ErrorReport {
 public:
  static constexpr int kFieldSize = 512;

  OV_ShellOpenFile();  // nothing to open yet
  OV_ShellOpenFile(const char* fullPath, platform::Dialog* owner);
  OV_ShellOpenFile(const char* directory, const char* file, platform::Dialog* owner);
  ~OV_ShellOpenFile() = default;

  void SetHelpFile(const char* fullPath, platform::Dialog* owner);
  void SetHelpFile(const char* directory, const char* file, platform::Dialog* owner);

  // Opens the file with "open"; the program it starts is not kept.
  bool ShowHelpFile();
  // The same with the caller's verb ("open" or "print"); a program started
  // for it is kept (GetProcessHandle). showNormal is kept for callers that
  // pass it: the desktop decides how its handler shows the document.
  bool ShowHelpFile(bool showNormal, const char* verb);
  // Ends a program started by the keeping launch; false when it could not.
  bool CloseLaunchedProcess(int processHandle);

  int GetProcessHandle() const { return processHandle_; }
  bool IsHelpAvailable() const { return helpAvailable_; }
  const char* GetFile() const { return file_.data(); }
  const char* GetDirectory() const { return directory_.data(); }

  static void ReportRevision();

 private:
  void Clear();
  bool Launch(const char* verb, bool keepProcess);

  int processHandle_ = 0;  // 0: none
  bool busy_ = false;
  platform::Dialog* owner_ = nullptr;
  std::array<char, kFieldSize> directory_{};
  std::array<char, kFieldSize> file_{};
  bool fileOnly_ = false;
  bool helpAvailable_ = false;
};
