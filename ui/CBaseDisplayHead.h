#pragma once
// Base of a display unit (head): the window area one glass display is drawn
// on each frame. It keeps the head's rectangle, the drawing base the derived
// head creates, which display unit it is, the aircraft fit, a frame timer on
// the high-resolution counter and a few debug drawings, and reads a few bytes
// of the shared record for the heads.
#include "lib/OV_ErrorReport.h"
#include "ui/BaseDisplay.h"

#include <array>
#include <cstdint>

struct OV_P_0001_02_genericSim;

class CBaseDisplayHead : public OV_ErrorReport {
 public:
  CBaseDisplayHead();
  ~CBaseDisplayHead();

  void InitFrameTimer();
  void EndFrame() {}
  // The counter stamps the derived head takes around its drawing.
  void StampFrameStart();
  void StampFrameEnd();
  // Seconds between the two stamps; 0 without a counter.
  double GetFrameSeconds() const;
  double GetCounterPeriod() const { return counterPeriod_; }

  int PercentX(double percent) const;
  int PercentY(double percent) const;
  void SetLayoutPoint();
  platform::Point GetLayoutPoint() const { return layoutPoint_; }
  void SetDisplayUnit(int index) { displayUnit_ = index; }
  int GetDisplayUnit() const { return displayUnit_; }
  // True when bit 1 << index is set in the mask, for index 0 to 5.
  bool IsUnitSelected(int mask) const;
  void SetAircraftFit(int fit);
  int GetAircraftFit() const { return aircraftFit_; }
  bool IsA320Family() const { return a320Family_; }

  // The head rectangle and its size, set by the derived head.
  void SetHeadRect(const platform::Rect& rect);
  const platform::Rect& GetHeadRect() const { return rect_; }
  int GetHeadWidth() const { return headWidth_; }
  int GetHeadHeight() const { return headHeight_; }
  void SetDisplay(CBaseDisplay* display) { display_ = display; }
  CBaseDisplay* GetDisplay() const { return display_; }
  bool& Flag(int i) { return flags_[static_cast<size_t>(i)]; }

  static void SetSharedRecord(OV_P_0001_02_genericSim* record) { sharedRecord_ = record; }
  static OV_P_0001_02_genericSim* GetSharedRecord() { return sharedRecord_; }
  // The record's display counter (engine display time base); 0 without a record.
  static int GetSharedCounter();
  static std::uint8_t GetSharedFlag();   // the flash flag
  static std::uint8_t GetSharedFlag2();  // the advisory flag

  void DrawDebugGrid(int step);
  void FillRectRed();
  void DrawRedFrame();
  void DrawGreenDiagonal();

  static const char* GetSourceIdent();
  static const char* GetHeaderIdent();

 private:
  CBaseDisplay* display_ = nullptr;
  std::array<bool, 6> flags_{};
  int displayUnit_ = 0;
  platform::Rect rect_{};
  int headWidth_ = 0;
  int headHeight_ = 0;
  bool a320Family_ = false;
  int aircraftFit_ = 0;
  double counterPeriod_ = 0.0;
  std::int64_t referenceStamp_ = 0;
  std::int64_t frameStartStamp_ = 0;
  std::int64_t frameEndStamp_ = 0;
  platform::Point layoutPoint_{};

  static inline OV_P_0001_02_genericSim* sharedRecord_ = nullptr;
};
