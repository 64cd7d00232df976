#pragma once
// The simulator's side of the start banner: writes the banner fields of the
// shared record (title, status text, percentage, result flags) that the
// Halcrest program shows, and starts that program. Every operation does
// nothing without a record.
#include "lib/OV_ErrorReport.h"

struct OV_P_0001_02_genericSim;

class HalcrestIf : public OV_ErrorReport {
 public:
  static constexpr const char* kStartCommand = "START Halcrest.exe";

  explicit HalcrestIf(OV_P_0001_02_genericSim* record);
  ~HalcrestIf();

  // Starts the banner beside this program; the result is not needed by the
  // start-up, but is returned (true when the program was started).
  bool LaunchBanner();
  void SetTitle(const char* text);
  void SetStatusText(const char* text);
  void SetProgress(int percent);
  void AddProgress(int delta);
  void SetStartUpDone();
  void SetStartUpFailed();
  void SetStartUpWarning();

 private:
  OV_P_0001_02_genericSim* record_;
};
