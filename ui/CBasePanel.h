#pragma once
// Base of a cockpit panel drawn on the main dialog (the EFIS control panel,
// the MCDU panel): its position and scale, its aircraft fit, the input mode in
// which it follows its input record instead of the mouse, and the shared
// record that every panel binds its blocks in.
#include "lib/OV_ErrorReport.h"
#include "platform/DrawingTypes.h"

#include <array>

struct OV_P_0001_02_genericSim;

class CBasePanel : public OV_ErrorReport {
 public:
  // Clears the class-wide shared-record pointer (the main dialog sets it
  // through a temporary panel made with this constructor).
  CBasePanel();
  // Keeps the derived panel's idents; leaves the class-wide pointer alone.
  CBasePanel(const char* cppIdent, const char* hIdent);
  virtual ~CBasePanel();

  virtual void ReportRevision();
  virtual void Notify(int first, int second, int third);
  virtual void UpdateFromInputs();
  virtual void Reset();
  virtual void SetAircraftFit(int fit);
  virtual bool BindRecordBlocks();

  static void SetSharedRecord(OV_P_0001_02_genericSim* record);
  static OV_P_0001_02_genericSim* GetSharedRecord() { return sharedRecord_; }
  // The base idents go to the report only once per process; tests reset it.
  static void ResetRevisionReported();

  void GetOrigin(platform::Point* out) const;
  void SetScale(double scale);
  double GetScale() const { return scale_; }
  void SetInputMode(bool on) { inputMode_ = on; }
  bool IsInputMode() const { return inputMode_; }
  int GetAircraftFit() const { return aircraftFit_; }
  void SetRect(const platform::Rect* rect);
  // Edges included.
  bool IsInside(int x, int y) const;

 protected:
  void SetOrigin(int x, int y);

 private:
  int originX_ = 0;
  int originY_ = 0;
  double scale_ = 1.0;
  bool inputMode_ = false;
  int aircraftFit_ = 9;
  platform::Rect rect_{};
  std::array<char, 250> cppIdent_{};
  std::array<char, 250> hIdent_{};

  static inline OV_P_0001_02_genericSim* sharedRecord_ = nullptr;
  static inline bool baseRevisionReported_ = false;
};
