#include "systems/CElacSec.h"

#include "lib/ConfigControl.h"
#include "lib/EngineeringFunctions.h"
#include "lib/OV_P_0001_02_genericSim.h"

namespace {
constexpr const char* kSourceIdent = "%Z% OV-P-0001-02 OV-P-0001-02-7020 CElacSec.cpp $Revision: 1.11 $ ";
constexpr const char* kHeaderIdent = "%Z% OV-P-0001-02 OV-P-0001-02-7020:02 CElacSec.h $Revision: 1.5 $ ";
constexpr const char* kAlphaSpeedLfiIdent = "%Z% OV-P-0001-02 OV-P-0001-02-7020 AlphaSpeedLfi.cpp $Revision: 1.2 $ ";
constexpr const char* kAlphaSpeedsIdent = "%Z% OV-P-0001-02 OV-P-0001-02-7020 AlphaSpeeds.cpp $Revision: 1.4 $ ";

// Stall speed Vs in knots over flap angle (degrees) and weight (tonnes).
constexpr double kFlapAxis[] = {0.0, 10.0, 15.0, 20.0, 40.0};
constexpr double kWeightAxis[] = {30.0, 40.0, 50.0, 60.0, 70.0, 80.0, 90.0};
constexpr double kStallKnots[] = {
    123, 104, 93,  89,  82,   // 30 t
    124, 105, 95,  94,  92,   // 40 t
    126, 106, 95,  94,  92,   // 50 t
    138, 116, 104, 103, 101,  // 60 t
    154, 127, 112, 111, 109,  // 70 t
    170, 136, 120, 119, 117,  // 80 t
    180, 137, 126, 120, 119,  // 90 t
};
constexpr FccStallSpeedGrid kStallGrid{{kFlapAxis, 5}, {kWeightAxis, 7}, kStallKnots};

FccAlphaSpeedParameters NarrowBodyParameters() {
  FccAlphaSpeedParameters p;
  p.alphaFloorRatio = 1.1;
  p.vlsFactorLower = 1.13;
  p.vlsFactorUpper = 1.23;
  p.maxFlapAngle = 40.0;
  // Kept as the library has it until SetAircraftFit gives the variant's weight.
  p.defaultWeight = 100.0;
  p.initialiseAllSpeeds = true;
  return p;
}
}  // namespace

void CElacSec::ReportRevision() {
  static bool registered = false;
  ConfigControlRegisterModule(registered, "CElacSec", {kSourceIdent, kHeaderIdent, kAlphaSpeedLfiIdent});
  static bool alphaRegistered = false;
  ConfigControlRegisterModule(alphaRegistered, nullptr, {kAlphaSpeedsIdent});
  A320_PitchNormal::ReportRevision();
  A320_PitchDirect::ReportRevision();
  A320_AileronNormal::ReportRevision();
  A320_RollAlternate::ReportRevision();
  StabCLaw::ReportRevision();
}

CElacSec::CElacSec() : alphaSpeeds_(kStallGrid, NarrowBodyParameters()) {
  ReportRevision();
  InitialiseAlphaSpeeds();
  modeState_ = kGround;
  freeze_ = false;
  monitorLatchedAtReconfiguration_ = false;
  flightPitchNormal_.Initialise();
  pitchAlternate_.Initialise();
  pitchDirect_.Initialise();
  flarePitchNormal_.Initialise();
  externalPitchDirect_.Initialise();
  aileronNormal_.Initialise();
  rollAlternate_.Initialise();
  stabiliser_.Initialise();
  alphaProtectionSpeedGain_ = -1.0;
  alphaProtectionRateGain_ = -8.0;
  alphaProtectionIntegratorGain_ = 0.5;
  alphaProtectionIntegrator_ = 0.0;
  computerNumber_ = kNoComputer;
}

CElacSec::~CElacSec() { DeleteAlphaSpeedTables(); }

double CElacSec::GetStallSpeed(double flapAngle, double weightKg) {
  return alphaSpeeds_.GetStallSpeed(flapAngle, weightKg);
}

void CElacSec::SetAircraftFit(int32_t fit) {
  FccAlphaSpeedParameters& p = alphaSpeeds_.Parameters();
  switch (fit) {
    case 10:
    case 13:
      p.maxFlapAngle = 40.0;
      p.defaultWeight = 75500.0;
      break;
    case 11:
      p.maxFlapAngle = 25.0;
      p.defaultWeight = 62500.0;
      break;
    case 12:
      p.maxFlapAngle = 40.0;
      p.defaultWeight = 78000.0;
      break;
    case 14:
      p.maxFlapAngle = 40.0;
      p.defaultWeight = 93500.0;
      break;
    default:
      break;
  }
}

void CElacSec::SetStickThresholds(double neutral, double second) {
  flightPitchNormal_.SetStickThresholds(neutral, second);
  pitchAlternate_.SetStickThresholds(neutral, second);
  flarePitchNormal_.SetStickThresholds(neutral, second);
}

bool CElacSec::IsAlphaProtectionActive() const {
  if (pitchLaw_ == 1) return pitchAlternate_.IsProtectionActive();
  if (pitchLaw_ == 2) return flightPitchNormal_.IsProtectionActive();
  return false;
}

bool CElacSec::IsLowSpeed() const {
  return sensors_.airspeed < alphaSpeeds_.Speeds().AlphaFloorSpeed && !below50Ft_ && IsInStateFour();
}

namespace {
int32_t StatusWord(int32_t state, bool flag1, bool flag2) {
  if (state == 1 || state == 5) return 8;
  if (!flag2) return 7;
  if (!flag1) return 6;
  return 5;
}
}  // namespace

void CElacSec::SetStatusA(int32_t index, bool flag1, bool flag2) {
  if (index < 0 || index > 1) return;
  statusA_[static_cast<size_t>(index)] = StatusWord(computerState_, flag1, flag2);
}

void CElacSec::SetStatusB(int32_t index, bool flag1, bool flag2) {
  if (index < 0 || index > 1) return;
  statusB_[static_cast<size_t>(index)] = StatusWord(computerState_, flag1, flag2);
}

void CElacSec::InitialiseAlphaSpeeds() { alphaSpeeds_.InitialiseAlphaSpeeds(); }

void CElacSec::DeleteAlphaSpeedTables() { alphaSpeeds_.DeleteAlphaSpeedTables(); }

FccAlphaSpeedInputs CElacSec::AlphaInputs() const {
  return FccAlphaSpeedInputs{flapConfiguration_, flapAngle_, slatAngle_, record_};
}

void CElacSec::UpdateAlphaSpeeds() {
  referenceSpeed_ = pitchLaw_ == 2 ? ComputeNormalLawAlphaSpeeds() : ComputeAlternateLawAlphaSpeeds();
}

double CElacSec::ComputeNormalLawAlphaSpeeds() { return alphaSpeeds_.ComputeNormalLawAlphaSpeeds(AlphaInputs()); }

double CElacSec::ComputeAlternateLawAlphaSpeeds() {
  return alphaSpeeds_.ComputeAlternateLawAlphaSpeeds(AlphaInputs());
}

double CElacSec::ComputeVlsFactor() { return alphaSpeeds_.ComputeVlsFactor(AlphaInputs()); }

double CElacSec::GetSpeedBrakeIncrement() const { return FccAlphaSpeedModel::GetSpeedBrakeIncrement(record_); }

double CElacSec::GetMachCorrection(double mach) { return alphaSpeeds_.GetMachCorrection(mach); }

double CElacSec::ComputeAlphaProtectionCommand() {
  const double e = (targetSpeed_ - sensors_.airspeed) * alphaProtectionSpeedGain_;
  const double k = airspeedRate_ * alphaProtectionRateGain_;
  const double d = e - k;
  alphaProtectionIntegrator_ =
      Limit(-12.0, alphaProtectionIntegrator_ + d * alphaProtectionIntegratorGain_ * dt_, 35.0);
  return d + (alphaProtectionIntegrator_ - sensors_.pitch);
}
