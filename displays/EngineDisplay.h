#pragma once
// The engine and warning display page, drawn in the navigation display's
// window: both engines' gauges (thrust-parameter dial, N1, EGT, N2 or N3,
// fuel flow), the thrust-limit and flexible-temperature texts, fuel on
// board, the flap/slat indicator, "IDLE" and "ALPHA FLOOR". Each frame it
// reads only the engine/warning record the display system refills every
// tick. The engine type chooses the layout every frame: the EPR layout for
// the three-spool engine (type 0, with N3) and for type 2 (with N2), the N1
// layout for every other type. Positions are design units of an 800-unit
// page times the window scale from the window's top-left corner.
#include <array>
#include <cstdint>

#include "displays/DisplayEpr.h"
#include "displays/DisplayEprFf.h"
#include "displays/DisplayFf.h"
#include "displays/DisplayN1Data.h"
#include "displays/DisplayN2.h"
#include "displays/DisplayN3.h"
#include "displays/EgtDial.h"
#include "displays/EwdCenter.h"
#include "displays/FlapSlatDisplay.h"
#include "lib/DisplayRecords.h"
#include "ui/CBaseDisplayHead.h"

struct OV_P_0001_02_genericSim;

struct EwdInit {
  double scale = 0.0;
  int left = 0;  // the window, pixels
  int top = 0;
  int right = 0;
  int bottom = 0;
  CBaseDisplay* display = nullptr;
  OV_P_0001_02_genericSim* record = nullptr;
};

class EngineDisplay : public CBaseDisplayHead {
 public:
  // The text anchors, in the order the page lays them out (there is no A8).
  enum Anchor {
    kLimitValueN1, kLimitModeN1, kFobNumber, kFobUnit, kPercentN1, kFobLegend, kIdle, kAlphaFloor, kUnusedAnchor,
    kLimitValueEpr, kLimitModeEpr, kFlexEpr, kFlexUnitEpr, kFlexN1, kFlexUnitN1, kN1Mode, kPercentN1Mode, kAnchors
  };
  static constexpr int kIdleFlashCounts = 600;

  EngineDisplay();
  ~EngineDisplay();
  EngineDisplay(const EngineDisplay&) = delete;
  EngineDisplay& operator=(const EngineDisplay&) = delete;

  void ReportRevision();
  void Initialise(const EwdInit& init);
  void Update(const EwdData& data);

  static bool IsEprLayout(int32_t engineType) { return engineType == 0 || engineType == 2; }
  // The N1 below which (plus 1) an engine counts as idle, by engine type.
  static double IdleThreshold(int32_t engineType);

  bool IsInitialised() const { return initialised_; }
  bool IsEprLayoutShown() const { return eprLayout_; }
  platform::Point GetAnchor(Anchor a) const { return anchors_[a]; }
  const platform::Rect& GetModeBox() const { return modeBox_; }
  const platform::Rect& GetInnerModeBox() const { return innerModeBox_; }
  int32_t GetIdleDeadline() const { return idleDeadline_; }
  const platform::Rect& GetWindow() const { return window_; }

  // The items, for the tests that look at what each drew.
  const DisplayN1Data& MainN1(int i) const { return mainN1_[Side(i)]; }
  const DisplayN1Data& SecondaryN1(int i) const { return secondaryN1_[Side(i)]; }
  const EgtDial& N1LayoutEgt(int i) const { return n1Egt_[Side(i)]; }
  const EgtDial& EprLayoutEgt(int i) const { return eprEgt_[Side(i)]; }
  const DisplayEpr& Epr(int i) const { return epr_[Side(i)]; }
  const DisplayN2& N2(int i) const { return n2_[Side(i)]; }
  const DisplayFf& Ff(int i) const { return ff_[Side(i)]; }
  const DisplayN3& N3(int i) const { return n3_[Side(i)]; }
  const DisplayN3& EprLayoutN2(int i) const { return eprN2_[Side(i)]; }
  const DisplayEprFf& EprFf(int i) const { return eprFf_[Side(i)]; }
  const FlapSlatDisplay& FlapSlat() const { return flapSlat_; }
  const EwdCenter& Centre(bool eprStyle) const { return eprStyle ? eprCentre_ : n1Centre_; }

 private:
  static size_t Side(int i) { return i == 1 ? 1 : 0; }
  void Place(CBaseDisplayItem& item, double width, double height, double left, double top);
  void ComputeAnchors();
  int S(double designUnits) const;

  void UpdateN1Layout(const EwdData& data, int32_t type);
  void UpdateEprLayout(const EwdData& data, int32_t type);
  void UpdateN1Dials(std::array<DisplayN1Data, 2>& dials, const EwdData& data, bool availAllowed);
  void UpdateEgtDials(std::array<EgtDial, 2>& dials, const EwdData& data);
  void UpdateFlapSlat(const EwdData& data);
  void DrawLimitTextsN1(const EwdData& data);
  void DrawLimitTextsEpr(const EwdData& data);
  void DrawFlex(const EwdData& data, Anchor value, Anchor unit);
  void DrawFuelOnBoard(const EwdData& data);
  void DrawIdle(const EwdData& data, double threshold);
  void DrawAlphaFloor(const EwdData& data);
  void Text(Anchor at, const char* text, platform::ColourRef colour, std::uint16_t flags);

  bool initialised_ = false;
  CBaseDisplay* display_ = nullptr;
  platform::Rect window_{};
  int width_ = 0;
  int height_ = 0;
  platform::Rect clip_{};
  OV_P_0001_02_genericSim* record_ = nullptr;
  double scale_ = 0.0;
  EwdCenter eprCentre_;
  EwdCenter n1Centre_;
  std::array<DisplayN1Data, 2> mainN1_;
  std::array<DisplayN1Data, 2> secondaryN1_;
  std::array<EgtDial, 2> n1Egt_;
  std::array<EgtDial, 2> eprEgt_;
  FlapSlatDisplay flapSlat_;
  std::array<DisplayN2, 2> n2_;
  std::array<DisplayFf, 2> ff_;
  std::array<DisplayEpr, 2> epr_;
  std::array<DisplayN3, 2> n3_;
  std::array<DisplayN3, 2> eprN2_;
  std::array<DisplayEprFf, 2> eprFf_;
  std::array<platform::Point, kAnchors> anchors_{};
  platform::Rect modeBox_{};
  platform::Rect innerModeBox_{};
  int32_t idleDeadline_ = 0;
  bool eprLayout_ = false;
};
