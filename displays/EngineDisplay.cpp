#include "displays/EngineDisplay.h"

#include "lib/ConfigControl.h"
#include "ui/DisplayMath.h"

using display_math::TruncToInt;
using platform::Point;

namespace {
// Left edges of each pair, percent of the page: engine 1, engine 2.
struct PairPlace {
  double width, height, left1, left2, top;
};
constexpr PairPlace kMainN1{20, 20, 15, 65, 5};
constexpr PairPlace kSecondaryN1{20, 20, 20, 60, 40};
constexpr PairPlace kN1Egt{20, 20, 15, 65, 26};
constexpr PairPlace kEprEgt{20, 20, 20, 60, 26};
constexpr PairPlace kEpr{20, 20, 20, 60, 5};
constexpr PairPlace kN2{10, 10, 20, 70, 43};
constexpr PairPlace kFf{10, 10, 20, 70, 50};
constexpr PairPlace kN3{10, 10, 3, 87, 48};
constexpr PairPlace kEprFf{10, 10, 5, 85, 30};
}  // namespace

EngineDisplay::EngineDisplay() = default;
EngineDisplay::~EngineDisplay() = default;

void EngineDisplay::ReportRevision() {
  ConfigControlRevisionString("%Z% EngineDisplay.cpp $Revision: 1.0 $");
  ConfigControlRevisionString("%Z% EngineDisplay.h $Revision: 1.0 $");
  mainN1_[0].ReportRevision();
  n1Egt_[0].ReportRevision();
  flapSlat_.ReportRevision();
  n1Centre_.ReportRevision();
  n2_[0].ReportRevision();
  ff_[0].ReportRevision();
}

double EngineDisplay::IdleThreshold(int32_t engineType) {
  switch (engineType) {
    case 0: return 24.0;
    case 1: return 23.0;
    case 2: return 22.0;
    default: return 21.0;
  }
}

int EngineDisplay::S(double designUnits) const { return TruncToInt(designUnits * scale_); }

void EngineDisplay::Place(CBaseDisplayItem& item, double width, double height, double left, double top) {
  DisplayItemPlacementData p;
  p.width = width;
  p.height = height;
  p.xOffset = left;
  p.yOffset = top;
  p.scale = scale_;
  p.originX = window_.left;
  p.originY = window_.top;
  p.display = display_;
  item.SetPlacement(&p);
}

void EngineDisplay::Initialise(const EwdInit& init) {
  ReportRevision();
  display_ = init.display;
  record_ = init.record;
  // The IDLE flash reads the record's counter and flash flag through the head.
  if (record_ != nullptr) SetSharedRecord(record_);
  window_ = {init.left, init.top, init.right, init.bottom};
  clip_ = {init.left - 2, init.top - 2, init.right + 2, init.bottom + 2};
  width_ = init.right - init.left;
  height_ = init.bottom - init.top;
  scale_ = init.scale;
  auto placePair = [this](auto& pair, const PairPlace& at) {
    Place(pair[0], at.width, at.height, at.left1, at.top);
    Place(pair[1], at.width, at.height, at.left2, at.top);
  };
  placePair(mainN1_, kMainN1);
  placePair(secondaryN1_, kSecondaryN1);
  eprCentre_.SetEprStyle(true);
  Place(eprCentre_, 100, 100, 0, 0);
  Place(n1Centre_, 100, 100, 0, 0);
  placePair(n1Egt_, kN1Egt);
  placePair(eprEgt_, kEprEgt);
  Place(flapSlat_, 42, 12, 55, 58);
  placePair(n2_, kN2);
  placePair(ff_, kFf);
  placePair(epr_, kEpr);
  placePair(n3_, kN3);
  placePair(eprN2_, kN3);
  placePair(eprFf_, kEprFf);
  ComputeAnchors();
  eprLayout_ = false;
  initialised_ = true;
}

// Each design offset is scaled and truncated on its own before it is added.
void EngineDisplay::ComputeAnchors() {
  const int l = window_.left, t = window_.top;
  auto& a = anchors_;
  a[kLimitValueN1] = {l + S(740), t + S(40)};
  a[kLimitModeN1] = {l + S(740), t + S(10)};
  a[kFobNumber] = {l + S(100), t + S(510)};
  a[kFobUnit] = {l + S(210), t + S(510)};
  a[kPercentN1] = {l + S(740) + S(50), t + S(40) + S(5)};
  a[kFobLegend] = {l + S(10), t + S(510)};
  a[kIdle] = {l + (window_.right - window_.left) / 2, t + S(40)};
  a[kAlphaFloor] = {l + S(2), t + S(10)};
  a[kLimitValueEpr] = {l + S(740), t + S(70)};
  a[kLimitModeEpr] = {l + S(740), t + S(40)};
  a[kFlexEpr] = {l + S(740), t + S(70) + S(35)};
  a[kFlexUnitEpr] = {a[kFlexEpr].x + S(20), a[kFlexEpr].y};
  a[kFlexN1] = {l + S(740), t + S(40) + S(35)};
  a[kFlexUnitN1] = {a[kFlexN1].x + S(20), a[kFlexN1].y + S(5)};
  const Point flex = a[kFlexEpr];
  modeBox_ = {flex.x - S(50), flex.y - S(90), flex.x + S(52), flex.y + S(30)};
  innerModeBox_ = {modeBox_.left - S(2), modeBox_.top + S(30), modeBox_.right + S(5), modeBox_.bottom - S(20)};
  a[kN1Mode] = {flex.x, modeBox_.top + S(3)};
  a[kPercentN1Mode] = {a[kLimitValueEpr].x + S(33), a[kLimitValueEpr].y};
}

void EngineDisplay::Update(const EwdData& data) {
  if (!initialised_ || display_ == nullptr) return;
  const int32_t type = data.EngineType;
  eprLayout_ = IsEprLayout(type);
  if (eprLayout_) {
    UpdateEprLayout(data, type);
  } else {
    UpdateN1Layout(data, type);
  }
}

void EngineDisplay::UpdateN1Layout(const EwdData& data, int32_t type) {
  n1Centre_.Draw();
  UpdateN1Dials(mainN1_, data, true);
  UpdateEgtDials(n1Egt_, data);
  UpdateFlapSlat(data);
  for (size_t i = 0; i < 2; ++i) n2_[i].Update(data.N2[i].Value, data.N2[i].State);
  for (size_t i = 0; i < 2; ++i) ff_[i].Update(data.FuelFlow[i].Value, data.FuelFlow[i].State);
  DrawLimitTextsN1(data);
  DrawFuelOnBoard(data);
  DrawIdle(data, IdleThreshold(type));
  DrawAlphaFloor(data);
}

void EngineDisplay::UpdateEprLayout(const EwdData& data, int32_t type) {
  eprCentre_.Draw();
  for (size_t i = 0; i < 2; ++i) {
    EprDialInput in;
    in.epr = data.Epr[i].Value;
    in.state = data.Epr[i].State;
    in.thrustLever = data.ThrustLever[i].State != 0 ? 0.0 : data.ThrustLever[i].Value;
    in.maximum = data.LimitMaximum;
    in.commandDifference = data.EprCommandDifference[i];
    in.avail = data.Avail[i];
    epr_[i].Update(in);
  }
  UpdateN1Dials(secondaryN1_, data, false);
  UpdateEgtDials(eprEgt_, data);
  for (size_t i = 0; i < 2; ++i) {
    if (type == 0) {
      n3_[i].Update(data.N3[i].Value, data.N3[i].State);
    } else {
      eprN2_[i].UpdateLabelled(data.N2[i].Value, data.N2[i].State, "N2");
    }
  }
  for (size_t i = 0; i < 2; ++i) eprFf_[i].Update(data.FuelFlow[i].Value, data.FuelFlow[i].State);
  DrawLimitTextsEpr(data);
  DrawFuelOnBoard(data);
  UpdateFlapSlat(data);
  DrawIdle(data, IdleThreshold(type));
  DrawAlphaFloor(data);
}

void EngineDisplay::UpdateN1Dials(std::array<DisplayN1Data, 2>& dials, const EwdData& data, bool availAllowed) {
  for (size_t i = 0; i < 2; ++i) {
    N1DialInput in;
    in.n1 = data.N1[i].Value;
    in.state = data.N1[i].State;
    in.thrustLever = data.ThrustLever[i].State != 0 ? 0.0 : data.ThrustLever[i].Value;
    in.maximum = data.LimitMaximum;
    in.commandDifference = data.N1CommandDifference[i];
    in.avail = data.Avail[i] != 0 && availAllowed ? 1 : 0;
    in.eprLayout = eprLayout_ ? 1 : 0;
    dials[i].Update(in);
  }
}

void EngineDisplay::UpdateEgtDials(std::array<EgtDial, 2>& dials, const EwdData& data) {
  for (size_t i = 0; i < 2; ++i) {
    dials[i].Update({data.EgtAmberLimit[i], data.EgtRedLimit[i], data.Egt[i].Value, data.Egt[i].State});
  }
}

void EngineDisplay::UpdateFlapSlat(const EwdData& data) {
  FlapSlatInput in;
  // The code is a signed byte: -1 (no data) stays -1.
  in.configuration = static_cast<int8_t>(data.FlapCode);
  in.noTarget = data.TrimsClear;
  in.flapAngle = data.FlapAngle;
  in.slatAngle = data.SlatAngle;
  in.flapTarget = data.FlapTargetAngle;
  in.slatTarget = data.SlatTargetAngle;
  in.lockBits = data.FlightControlFaults;
  in.flash = GetSharedFlag();
  flapSlat_.Update(in);
}
