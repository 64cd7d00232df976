// The flight-guidance panel's altitude target and its crossing indications.
#include <cmath>

#include "systems/OVP0001_02_AfcsFgpInterface.h"

int OVP0001_02_AfcsFgpInterface::ClassifyAltitudeCase(double h, double a, double b, double p) {
  const bool belowA = h + 50.0 < a;
  const bool aboveA = h - 50.0 > a;
  const bool aEqualsB = std::fabs(a - b) < 10.0;
  const bool bEqualsP = std::fabs(b - p) < 10.0;
  const bool aEqualsP = std::fabs(a - p) < 10.0;
  const bool aBelowP = a + 10.0 < p;
  const bool aAboveP = a - 10.0 > p;
  if (belowA) {
    if (aEqualsB) return bEqualsP ? 8 : (!aAboveP ? 7 : 9);
    return aEqualsP ? 6 : (!aAboveP ? 5 : 9);
  }
  if (aboveA) {
    if (aEqualsB) return bEqualsP ? 14 : (!aBelowP ? 11 : 12);
    return aEqualsP ? 13 : (!aBelowP ? 10 : 12);
  }
  if (aEqualsB) return bEqualsP ? 3 : 1;
  return aEqualsP ? 4 : 0;
}

OVP0001_02_AfcsFgpInterface::AltitudeChoice OVP0001_02_AfcsFgpInterface::ChooseAltitude(int altitudeCase, double a,
                                                                                         double b, double p) {
  switch (altitudeCase) {
    case 0:
    case 4:
    case 5:
    case 6:
    case 10:
    case 13:
      return {altitudeCase, 1, a};
    case 1:
    case 7:
      return {altitudeCase, 2, b};
    case 11:
      return {altitudeCase, 2, a};
    case 3:
    case 8:
    case 14:
      return {altitudeCase, 3, p};
    default:
      return {altitudeCase, 0, p};
  }
}

double OVP0001_02_AfcsFgpInterface::GetAltitudeTarget() {
  OV_P_0001_02_genericSim& r = *record_;
  r.FcuCandidateAltitude[0] = r.CandidateAltitude1;
  r.FcuCandidateAltitude[1] = r.CandidateAltitude2;
  panelAltitude_ = r.FcuSelectedAltitude * 100.0 * units::kMetresPerFoot;
  firstCandidate_ = r.FcuCandidateAltitude[0] * kMetresPerHundredFeet;
  secondCandidate_ = r.FcuCandidateAltitude[1] * kMetresPerHundredFeet;

  const uint8_t knob = r.FcuPanelInput[offsetof(FgpInputBlock, AltitudeKnob)];
  if (knob == 1) managedAltitude_ = true;
  if (knob == 2) managedAltitude_ = false;
  const bool mode12 = r.PitchMode == 12;
  if (previousMode12_ && !mode12) managedAltitude_ = false;
  previousMode12_ = mode12;

  if (!(managedAltitude_ && r.AltitudeCaseEnable != 0)) {
    altitudeSource_ = 0;
    return panelAltitude_;
  }
  altitudeCase_ = ClassifyAltitudeCase(guidanceAltitude_, firstCandidate_, secondCandidate_, panelAltitude_);
  const AltitudeChoice choice = ChooseAltitude(altitudeCase_, firstCandidate_, secondCandidate_, panelAltitude_);
  altitudeSource_ = choice.source;
  return choice.target;
}

void OVP0001_02_AfcsFgpInterface::UpdateCrossingAlerts() {
  constexpr double kLevel270 = 8229.6;  // FL270, m
  constexpr double kLevel305 = 9296.4;  // FL305, m
  constexpr double kWindow = 152.4;     // 500 ft
  const double p = record_->AircraftAirData[13];  // pressure altitude
  const double panel = panelAltitude_;
  const bool climbing = p + 30.48 < panel && !onGround_;
  const bool descending = p - 30.48 > panel && !onGround_ && p > 5486.4;
  if (managedSpeed_) {
    crossingFlag1_ = climbing && machFlag_ != 0;
    crossingFlag2_ = descending && record_->FmgsPhase == 5 && machFlag_ == 0;
  } else {
    crossingFlag1_ = crossingFlag2_ = false;
  }
  window1_ = std::fabs(p - kLevel270) <= kWindow;
  window2_ = std::fabs(p - kLevel305) <= kWindow;
  if (!managedSpeed_) {
    if (climbing && p > kLevel270) {
      crossingFlag1_ = window1_;
      crossingFlag2_ = false;
    } else if (descending && p < kLevel305) {
      crossingFlag1_ = false;
      crossingFlag2_ = window2_;
    }
  }
  if ((!climbing && !descending) || onGround_) crossingFlag1_ = crossingFlag2_ = false;
  if (record_->ReinitialiseRequest != 0) {
    crossingFlag2_ = false;
    crossingFlag1_ = p > kLevel270;
  }
  crossingDetector_.SetBool(crossingFlag1_ || crossingFlag2_);
  if (crossingDetector_.RisingEdge(true)) crossingTimer_ = 1.0;
  crossingTimer_ -= dt_;
  FgpOutputBlock& out = *outputs_;
  const bool shown = crossingTimer_ >= 0.0;
  out.CrossingIndications[0] = shown && crossingFlag2_ ? 1 : 0;  // +71
  out.CrossingIndications[1] = shown && crossingFlag1_ ? 1 : 0;  // +72
}
