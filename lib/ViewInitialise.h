#pragma once
// Start-up messages, warnings and errors for an outside init-viewer program,
// written into the start-up message record of the shared record. Every
// instance shares one record address, set once (by the MCDU panel); until
// then every message is dropped. After each message the viewer is given
// 100 ms to copy the fields before the next one overwrites them.
#include <string>

#include "lib/OV_ErrorReport.h"

struct StartUpMessageRecord;

class ViewInitialise : public OV_ErrorReport {
 public:
  static constexpr int kPauseMilliseconds = 100;

  ViewInitialise();
  // Registers the module and makes the record the one of every instance.
  explicit ViewInitialise(StartUpMessageRecord* record);
  ~ViewInitialise();

  // The class-wide record address; nullptr drops every message again (tests).
  static void SetRecord(StartUpMessageRecord* record);
  static StartUpMessageRecord* GetRecord();

  void ShowMessage(const char* title, const char* text);
  void ShowText(const char* text);
  void ShowWarning(const char* problem, const char* detail, const char* consequence);
  void ShowError(const char* text1, const char* text2, const char* text3);
  void ShowError(const char* text1, const char* text2, const char* text3, const char* text4);
  void ShowError(const char* text1, const char* text2, const char* text3, const std::string& text4);
  void ShowError(const std::string& text1, const std::string& text2, const std::string& text3,
                 const std::string& text4);
  void SetKind(int kind);

  // Starts the viewer program "Sorvik" beside this program, if it is there.
  void LaunchViewer();
  // The same, reporting a failure: false with the system's text and the
  // program name in the error text.
  bool LaunchViewerThroughShell();

 private:
  static void Pause();
};
