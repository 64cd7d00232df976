#include "systems/BasicEngine.h"

#include <cmath>
#include <cstring>

#include "lib/CAtmosphere.h"
#include "lib/EngineeringFunctions.h"
#include "lib/OV_P_0001_02_genericSim.h"
#include "lib/Table.h"

namespace {
constexpr const char* kHeaderIdent = "%Z% OV-P-0021 OV-P-0021 BasicEngine $Revision: 1.1 $";

constexpr std::array<const char*, 4> kEngineStateTexts = {"STOPPING", "STARTING", "RUNNING", "FAILING"};
constexpr std::array<const char*, 6> kStartStateTexts = {"NOT",    "INITIAL", "FUEL ON",
                                                         "STABLE", "RETRY",   "ABORTED"};
constexpr std::array<double, BasicEngine::kChannelCount> kChannelAmplitudes = {0.2, 0.1, 0.5, 0.3, 0.1,
                                                                               0.2, 0.4, 0.3, 0.7, 0.1};
constexpr std::array<int32_t, BasicEngine::kChannelCount> kChannelPeriods = {10,  25,  30,  50,  75,
                                                                             20, 330, 201, 107, 908};
constexpr double kLagTimeConstant = 15.0;     // s, the spool lags
constexpr double kEgtLagTimeConstant = 30.0;  // s
constexpr double kEgtLagStart = 15.0;         // deg C

template <std::size_t N>
void CopyText(std::array<char, N>& to, const char* text) {
  std::strncpy(to.data(), text, N - 1);
  to[N - 1] = '\0';
}
}  // namespace

const char* BasicEngine::GetHeaderIdent() { return kHeaderIdent; }

BasicEngine::BasicEngine() {
  CreateBasicTables();
  for (int32_t i = 0; i < kChannelCount; ++i) {
    channels_[i] = {0.0, 1.0, kChannelAmplitudes[i], kChannelPeriods[i]};
  }
}

BasicEngine::~BasicEngine() {
  n1Lag_.reset();
  n2Lag_.reset();
  n3Lag_.reset();
  oilTemperatureFilter_.reset();
  oilPressureFilter_.reset();
  egtLag_.reset();
  DeleteBasicTables();
}

bool BasicEngine::Initialise(int32_t engineIndex, double health, OV_P_0001_02_genericSim* record) {
  if (record == nullptr) return false;
  record_ = record;
  // The record holds thrust levers for two engines only; another index
  // would read past them.
  if (engineIndex < 0 || engineIndex >= kEngineCount) return false;
  engineIndex_ = engineIndex;
  health_ = Limit(0.8, health, 0.9999);
  wearFactor_ = 0.005 * health_;
  const EngineeringFilterDefinition lag{EngineeringFilter::kLag, kLagTimeConstant, 0.0, 0.1};
  n1Lag_ = std::make_unique<EngineeringFilter>(lag);
  n2Lag_ = std::make_unique<EngineeringFilter>(lag);
  n3Lag_ = std::make_unique<EngineeringFilter>(lag);
  const EngineeringFilterDefinition egtLag{EngineeringFilter::kLag, kEgtLagTimeConstant, 0.0, 0.1};
  egtLag_ = std::make_unique<EngineeringFilter>(egtLag);
  egtLag_->Reset(kEgtLagStart);
  startTimer_ = 0.0;
  retryCount_ = 0;
  frameCounter_ = 0;
  InitialiseOilSystem();
  return true;
}

void BasicEngine::ReadInputs() {
  if (record_ == nullptr) return;
  const OV_P_0001_02_genericSim& r = *record_;
  ReadInputs(r.AlternateThrustLeverSelect != 0 ? r.AlternateThrustLevers[engineIndex_].Lever
                                               : r.ThrustLever[engineIndex_]);
}

void BasicEngine::ReadInputs(double lever) {
  if (record_ == nullptr) return;
  const OV_P_0001_02_genericSim& r = *record_;
  AtmosphereData air;
  static_assert(sizeof r.AircraftAirData == sizeof air);
  std::memcpy(&air, r.AircraftAirData, sizeof air);

  // Fuel available stays on for 3 s after the master byte drops or the
  // tanks run dry.
  fuelHoldCountdown_ -= dt_;
  if (r.EngineMasterSwitch[engineIndex_] != 0 && fuelAvailable_) fuelHoldCountdown_ = kFuelHoldTime;
  inputs_.masterSwitch = fuelHoldCountdown_ > 0.0;

  inputs_.hold = r.ModelHold != 0;
  inputs_.trueAirspeed = r.AircraftSpeed;
  inputs_.altitude = r.AircraftAltitude;
  inputs_.ambientRatio = air.densityRatio;
  inputs_.outsideAirTemp = air.staticTemperatureC;
  inputs_.ambientAux = air.mach;
  inputs_.thrustLever = lever;
  inputs_.conditionFactor = health_;
  inputs_.n1Limit = r.N1Limit;
  inputs_.eprLimit = r.EprLimit;
  inputs_.spare = 1.0;
  inputs_.leverAt92 = std::fabs(lever - 92.0) < 1.0;
  inputs_.assistInhibit = r.EngineAssistInhibit != 0;
  inputs_.n1Mode = r.N1ModeSelect != 0;
  inputs_.runSwitch = r.EngineRunSwitch != 0;
  inputs_.starterSupply = kInputStarterSupply;
  inputs_.manualStart = r.EngineManualStart != 0;
  inputs_.startDemand = inputs_.runSwitch || inputs_.manualStart;
  inputs_.startSelector = r.EngineStartSelector != 0;
  inputs_.crankSelector = r.EngineCrankSelector != 0;
  inputs_.auxSelector = r.EngineAuxSelector != 0;
}

void BasicEngine::SetTypeName(const char* text) { CopyText(typeName_, text == nullptr ? "" : text); }

const char* BasicEngine::GetEngineStateText() {
  if (engineState_ >= 0 && engineState_ < static_cast<int32_t>(kEngineStateTexts.size())) {
    CopyText(engineStateText_, kEngineStateTexts[engineState_]);
  }
  return engineStateText_.data();
}

const char* BasicEngine::GetStartStateText() {
  if (startState_ >= 0 && startState_ < static_cast<int32_t>(kStartStateTexts.size())) {
    CopyText(startStateText_, kStartStateTexts[startState_]);
  }
  return startStateText_.data();
}

void BasicEngine::GetSteadyStatePoint(SteadyStatePoint* point) const {
  if (point != nullptr) *point = steadyState_;
}

bool BasicEngine::IsRetrying() const { return startState_ == RETRY || retryCount_ == 1; }

bool BasicEngine::IsStartAborted() const { return startState_ == ABORTED || abortLatch_; }

void BasicEngine::UpdateRates(double n1, double epr, double dt) {
  dt_ = dt;
  // A step without time keeps the last rates.
  if (dt > 0.0) {
    eprRate_ = (outputs_.epr - previousEpr_) / dt;
    n1Rate_ = (outputs_.n1 - previousN1_) / dt;
  }
  previousEpr_ = epr;
  previousN1_ = n1;
}

void BasicEngine::UpdateStatusFlags() {
  outputs_.startValveOpen = engineState_ == STARTING && startState_ != NOT && startState_ != RETRY &&
                            startState_ != ABORTED;
  outputs_.running = engineState_ == RUNNING;
}

void BasicEngine::UpdateVibration() {
  outputs_.n1Vibration = 0.01435 * outputs_.n1 * (wearFactor_ * 20.0);
  outputs_.n2Vibration = 0.02324 * outputs_.n2 * (wearFactor_ * 30.0);
  outputs_.n3Vibration = 0.03448 * outputs_.n3 * (wearFactor_ * 15.0);
}

void BasicEngine::ApplyFluctuation(int32_t frameCounter) { ApplyFluctuationScaled(frameCounter, health_); }

// The channels run on the fluctuation counter; the frame counter passed in
// is not used.
void BasicEngine::ApplyFluctuationScaled(int32_t /*frameCounter*/, double scale) {
  if (++fluctuationCounter_ > 100) fluctuationCounter_ = 0;
  const int32_t frame = fluctuationCounter_ + (engineIndex_ == 0 ? 10 : 0);
  clean_ = {outputs_.epr, outputs_.n1, outputs_.n2, outputs_.n3, outputs_.fuelFlow, outputs_.egt};
  outputs_.fuelFlow += FluctuationChannel(frame, 0) * 7.0 * scale;
  outputs_.n3 += FluctuationChannel(frame, 1) * 0.2 * scale;
  outputs_.n2 += FluctuationChannel(frame, 2) * 0.05 * scale;
  outputs_.n1 += FluctuationChannel(frame, 3) * 0.02 * scale;
  outputs_.epr += FluctuationChannel(frame, 4) * 0.001 * scale;
  outputs_.egt += FluctuationChannel(frame, 5) * 3.0 * scale;
}

double BasicEngine::FluctuationChannel(int32_t frame, int32_t channel) {
  if (channel < 0 || channel >= kChannelCount) return 0.0;
  FluctuationChannelState& c = channels_[channel];
  if (frame % c.period == 0) {
    c.value = c.amplitude * c.sign * inputs_.conditionFactor;
    c.sign = -c.sign;
    c.amplitude += 0.13;
    if (c.amplitude > 0.9) c.amplitude = 0.012;
  }
  return c.value;
}

double BasicEngine::N2StartAcceleration(double gain, double n2, double dt) const {
  const double c = n2 < 5.0 ? 0.15 : 0.35;
  return n2 + Limit(0.0001, c * inputs_.starterSupply * gain, 4.0) * dt;
}

double BasicEngine::N1StartAcceleration(double gain, double n1, double dt) const {
  double c = 0.25;
  if (n1 < 2.0) {
    c = 0.08;
  } else if (n1 < 10.0) {
    c = 0.1;
  } else if (n1 < 15.0) {
    c = 0.2;
  }
  return n1 + Limit(0.0001, c * inputs_.starterSupply * gain, 4.0) * dt;
}

double BasicEngine::StartAcceleration(double gain, double value, double dt) const {
  return value + Limit(0.001, 0.45 * inputs_.starterSupply * gain, 5.0) * dt;
}

double BasicEngine::ComputeThrust(double spool, double addedCoreFlow) {
  const auto& k = thrustConstants_;
  const double v0 = inputs_.trueAirspeed;
  const double x1 = spool * k[5];
  const double density = (1.0 + 0.0002 * inputs_.ambientAux) * inputs_.ambientRatio;
  const double massFlow = x1 * k[0] * density;
  const double coreFlow = massFlow * k[1] + addedCoreFlow;
  const double coreVelocity = spool * k[4];
  grossCoreThrust_ = coreFlow * coreVelocity;
  netCoreThrust_ = (coreVelocity - v0) * coreFlow;
  const double bypassFlow = massFlow * k[2];
  const double bypassVelocity = x1 * k[3];
  grossBypassThrust_ = bypassFlow * bypassVelocity;
  netBypassThrust_ = (bypassVelocity - v0) * bypassFlow;
  grossThrust_ = (grossCoreThrust_ + grossBypassThrust_) * k[6];
  netThrust_ = (netCoreThrust_ + netBypassThrust_) * k[6];
  return netThrust_;
}

void BasicEngine::UpdateThrustAltitudeFactor() {
  thrustConstants_[6] = inputs_.altitude < 3000.0 ? 2.1 : inputs_.altitude * (1.0 / 4500.0) + 1.43;
}

double BasicEngine::OilPressureCorrection() const {
  const double k = outputs_.n2 < 4.0 ? 0.0 : 10.0 / outputs_.n2;
  return Limit(0.0, (0.0 - 3.0 * oilTemperature_) * k, 13.5);
}

void BasicEngine::UpdateOilQuantityLoss() { oilQuantityLoss_ = Limit(0.0, runningTime_ / 100.0, 4.0); }

bool BasicEngine::Ignition() const {
  return FuelFlowing() && !inputs_.assistInhibit && inputs_.masterSwitch && inputs_.startSelector;
}

void BasicEngine::CancelStart() {
  engineState_ = STOPPING;
  startState_ = NOT;
}

// Virtual operations whose base behaviour is small.

void BasicEngine::SetRunningCondition() {
  outputs_.n1 = 30.0;
  engineState_ = RUNNING;
  fuelFlowCeiling_ = 5000.0;
  idleFuelFlow_ = 500.0;
}

void BasicEngine::SetThrustModelDefaults() { thrustConstants_ = {1.1, 0.3, 0.7, 5.0, 14.0, 1.0, 6.767}; }

double BasicEngine::GetN2TableInput() { return n2TableInput_; }
double BasicEngine::GetEprForLever(double) { return 0.0; }
void BasicEngine::GetN1LimitData(N1LimitReferenceRecord*) {}
double BasicEngine::N1StartRate(double, bool) { return 0.0; }
double BasicEngine::N2StartRate(double, bool) { return 0.0; }
double BasicEngine::N3StartRate(double, bool) { return 0.0; }
void BasicEngine::ScheduleStartFuel(bool) {}
void BasicEngine::BuildN1Tables() {}
void BasicEngine::BuildN2Tables() {}
void BasicEngine::BuildN3Tables() {}
void BasicEngine::BuildFuelFlowTables() {}
void BasicEngine::BuildEgtTables() {}
void BasicEngine::BuildEprTables() {}
double BasicEngine::GetLightOffEgtStep() { return 1.0; }
double BasicEngine::GetStartEgtCeiling() { return outputs_.fuelFlow + outputs_.n2; }
double BasicEngine::LookUpN1(double, double) { return 0.0; }
double BasicEngine::LookUpN2(double, double) { return 0.0; }
double BasicEngine::LookUpN3(double, double) { return 0.0; }
double BasicEngine::LookUpFuelFlow(double, double) { return 0.0; }
double BasicEngine::LookUpFuelFlowFactor(double) { return 0.0; }
double BasicEngine::LookUpStartFuelFlow(double) { return 0.0; }
double BasicEngine::UpdateRatingFuelFlow() { return 0.0; }
double BasicEngine::LookUpEgt(double, double) { return 0.0; }
double BasicEngine::LookUpEpr(double, double) { return 0.0; }
double BasicEngine::GetEprDemand(double) { return 0.0; }
