#include "fms/perf/CPerformanceManager.h"

#include <cmath>
#include <cstdio>

#include "fms/route/CRouteManager.h"
#include "lib/ConfigControl.h"
#include "lib/EngineeringFunctions.h"
#include "lib/TextFunctions.h"
#include "lib/Units.h"

namespace {

constexpr const char* kSourceIdent = "%Z% CPerformanceManager OV0601:01 CPerformanceManager $Revision: 1.0 $ ";
constexpr const char* kHeaderIdent = "%Z% CPerformanceManager OV0601:02 CPerformanceManager $Revision: 1.0 $ ";
constexpr const char* kFunctionsIdent = "%Z% CPerformanceManager OV0601:03 PerfFunctions $Revision: 1.0 $ ";
constexpr const char* kWeightsIdent = "%Z% CPerformanceManager OV0601:04 AircraftWeights $Revision: 1.0 $ ";
constexpr const char* kCycleIdent = "%Z% CPerformanceManager OV0601:05 PerformanceCycle $Revision: 1.0 $ ";
constexpr const char* kCruiseIdent = "%Z% CPerformanceManager OV0601:06 PerfCruise $Revision: 1.0 $ ";
constexpr const char* kClimbIdent = "%Z% CPerformanceManager OV0601:07 PerfClimb $Revision: 1.0 $ ";
constexpr const char* kWindIdent = "%Z% CPerformanceManager OV0601:08 PerfWinds $Revision: 1.0 $ ";
constexpr const char* kSpeedsIdent = "%Z% CPerformanceManager OV0601:09 Speeds $Revision: 1.0 $ ";
constexpr const char* kStepsIdent = "%Z% CPerformanceManager OV0601:10 Steps $Revision: 1.0 $ ";
constexpr const char* kTargetsIdent = "%Z% CPerformanceManager OV0601:11 TargetAltitudes $Revision: 1.0 $ ";
constexpr const char* kTurnValuesIdent = "%Z% CPerformanceManager OV0601:12 TurnValues $Revision: 1.0 $ ";
bool gRegistered = false;

struct AircraftLimits {
  double maxMach, maxCas, minCas, crossoverAltitude, climbCasCeiling, cruiseMachCeiling;
};
constexpr AircraftLimits kWideBodyLimits{0.86, 169.767, 115.75, 7620.0, 164.62, 0.84};
constexpr AircraftLimits kNarrowBodyLimits{0.82, 180.056, 115.75, 7620.0, 174.91, 0.80};

constexpr double kLevelOffMargin = 152.4;        // m, 500 ft
constexpr double kDefaultSpeedLimit = 128.611;   // m/s, 250 kt
constexpr double kDefaultSpeedLimitAltitude = 3048.0;  // m, 10000 ft
constexpr double kIlsSpeedWithZfw = 87.456;      // m/s, 170 kt
constexpr double kIlsSpeedWithoutZfw = 108.034;  // m/s, 210 kt

constexpr std::array<const char*, 9> kPofNames{
    " POF ==> UNDETERMINED ", " POF ==> PREFLIGHT    ", " POF ==> TAKEOFF      ",
    " POF ==> CLIMB        ", " POF ==> CRUISE       ", " POF ==> DESCENT      ",
    " POF ==> APPROACH     ", " POF ==> GO_ARROUND   ", " POF ==> DONE         "};

double FcuAltitude(const FmcSharedData& data) {
  return data.Input.FcuAltitude * 100.0 * units::kMetresPerFoot;
}

// A flight level truncated to a multiple of 5.
int32_t TruncateToFive(double level) { return static_cast<int32_t>(level / 5.0) * 5; }

}  // namespace

CPerformanceManager::CPerformanceManager() {
  ReportRevision();
  rtaActiveWatcher_.SetBool(false);
  InitialiseClimbState();
  CreateDeviationFilters();
}

CPerformanceManager::~CPerformanceManager() { DeleteDeviationFilters(); }

void CPerformanceManager::ReportRevision() {
  ConfigControlRegisterModule(gRegistered, "CPerformanceManager",
                              {kSourceIdent, kHeaderIdent, kFunctionsIdent, kWeightsIdent, kCycleIdent, kCruiseIdent,
                               kClimbIdent, kWindIdent, kSpeedsIdent, kStepsIdent, kTargetsIdent,
                               kTurnValuesIdent});
  A330_PerformanceTables::RegisterRevisionStrings();
}

bool CPerformanceManager::Initialise(const PerformanceManagerLink* link) {
  if (link == nullptr || link->RouteManager == nullptr || link->RoutePerf == nullptr || link->FmcData == nullptr) {
    SetError("CPerformanceManager::Initialise", "NULL Ptr for RouteManager");
    return false;
  }
  route_ = link->RouteManager;
  routePerf_ = link->RoutePerf;
  data_ = link->FmcData;
  ResetVerticalDeviation();
  routePerf_->PredictionsState = 0;
  Reset();
  passCounter_ = 0;
  windEntryWatcher_.SetInt(0);
  windEntryWatcher_.HasChanged();
  predictionsEnabled_ = false;
  pseudoWaypointCount_ = 0;
  pseudoWaypointDue_ = false;
  calculationsDone_ = false;
  rememberedHoldCircuit_ = 0;
  slotIndex_ = 0;
  sequencedUpdate_ = false;
  previousFmgsPhase_ = FMS_POF_DONE;
  SetWideBodyLimits();
  wideFcc_.InitialiseAlphaSpeeds();
  return true;
}

void CPerformanceManager::Reset() {
  cycleStep_ = 0;
  passCounter_ = 0;
  rememberedHoldCircuit_ = 0;
  previousFmgsPhase_ = FMS_POF_DONE;
  slotIndex_ = 0;
  cruiseAltitudeInUse_ = 0.0;
  // Top of climb, V2 base and the segment speeds of the passes.
  estimatedTocDistance_ = 150000.0;
  topOfClimbInserted_ = false;
  v2ReferenceAltitude_ = 0.0;
  econClimbCas_ = climbCas_ = climbMach_ = 0.0;
  climbTasAtCrossover_ = econClimbTasAtCrossover_ = 0.0;
  cruiseTas_ = cruiseMach_ = cruiseCas_ = 0.0;
  econMach_ = econTas_ = 0.0;
  machAdjustment_ = 0.0;
  ResetDescentSpeeds();
  climbLevelOff_.Valid = false;
  descentLevelOff_.Valid = false;
  mcduMessagePending_ = false;
  rtaActiveWatcher_.SetBool(false);
  rtaActiveWatcher_.Acknowledge();  // the next RTA update is a first one
  ResetWeights();
  ResetSpeedLimits();
  ResetSelectedDescentSpeed();
  if (data_ != nullptr) data_->VappEntered = false;
}

void CPerformanceManager::SetWideBodyLimits() { LoadLimits(false); }

void CPerformanceManager::SetNarrowBodyLimits() { LoadLimits(true); }

void CPerformanceManager::LoadLimits(bool narrow) {
  narrowBody_ = narrow;
  const AircraftLimits& l = narrow ? kNarrowBodyLimits : kWideBodyLimits;
  maxMach_ = l.maxMach;
  maxCas_ = l.maxCas;
  minCas_ = l.minCas;
  crossoverAltitude_ = l.crossoverAltitude;
  climbCasCeiling_ = l.climbCasCeiling;
  cruiseMachCeiling_ = l.cruiseMachCeiling;
}

int32_t CPerformanceManager::GetFmgsPhase() const {
  return data_ != nullptr ? data_->Input.FmgsPhase : static_cast<int32_t>(FMS_POF_UNDETERMINED);
}

bool CPerformanceManager::GetFlightPlanStatus(int32_t* missing) {
  int32_t mask = 0;
  if (data_ != nullptr && route_ != nullptr) {
    if (!data_->OriginEntered) mask |= kNoOrigin;
    if (!data_->FLVL.Entered) mask |= kNoCruiseLevel;
    if (!data_->COST_IDX.Entered) mask |= kNoCostIndex;
    if (route_->CountStandardWaypoints() < 3) mask |= kTooFewWaypoints;
    if (!route_->IsRouteUpdateIdle() && !predictionsEnabled_) mask |= kRouteNotIdle;
    if (!data_->ZFW.Entered) mask |= kNoZfw;
  }
  if (missing != nullptr) *missing = mask;
  return predictionsEnabled_;
}

bool CPerformanceManager::GetClimbLevelOffPoint(LevelOffPoint* point) const {
  if (point == nullptr || data_ == nullptr) return false;
  if (std::fabs(FcuAltitude(*data_) - cruiseAltitudeInUse_) < kLevelOffMargin) return false;
  *point = LevelOffPoint{static_cast<float>(climbLevelOff_.Latitude), static_cast<float>(climbLevelOff_.Longitude), 0};
  return climbLevelOff_.Valid;
}

bool CPerformanceManager::GetDescentLevelOffPoint(LevelOffPoint* point) const {
  if (point == nullptr) return false;
  *point = LevelOffPoint{static_cast<float>(descentLevelOff_.Latitude),
                         static_cast<float>(descentLevelOff_.Longitude), 1};
  return descentLevelOff_.Valid;
}

bool CPerformanceManager::GetMcduMessage(char* buffer, int size, int32_t* priority) {
  if (buffer == nullptr || size < 1) return false;
  if (priority != nullptr) *priority = mcduMessagePriority_;
  if (!mcduMessagePending_) return false;
  SafeStrCopy(buffer, mcduMessage_.data(), size);
  mcduMessagePending_ = false;
  return true;
}

void CPerformanceManager::SetMcduMessage(const char* text, int32_t priority) {
  SafeStrCopy(mcduMessage_.data(), text != nullptr ? text : "", static_cast<int>(mcduMessage_.size()));
  mcduMessagePriority_ = priority;
  mcduMessagePending_ = true;
}

void CPerformanceManager::SetUserMessage(const char* text) {
  if (text == nullptr || data_ == nullptr || data_->UserMessage == nullptr) return;
  SafeStrCopy(data_->UserMessage->Text, text, kUserMessageLength + 1);
  data_->UserMessage->Pending = 1;
}

void CPerformanceManager::WriteTrace(const char* text) {
  if (text == nullptr || data_ == nullptr || data_->TraceFile == nullptr) return;
  std::fputs(text, data_->TraceFile);
  std::fputc('\n', data_->TraceFile);
}

const char* CPerformanceManager::GetPofName(int32_t phase) {
  const bool known = phase >= 0 && phase < static_cast<int32_t>(kPofNames.size());
  SafeStrCopy(pofName_.data(), known ? kPofNames[phase] : " POF ==> Default      ",
              static_cast<int>(pofName_.size()));
  return pofName_.data();
}

double CPerformanceManager::LookupClimbRate(double weight, double altitude, double speed) {
  return narrowTables_.GetClimbRate(PerfTableRequest{altitude, speed, weight, 1.0});
}

double CPerformanceManager::LookupDescentRate(double weight, double altitude, double speed) {
  return narrowTables_.GetDescentRate(PerfTableRequest{altitude, speed, weight, 1.0});
}

bool CPerformanceManager::CheckSpdLimits() {
  if (data_ == nullptr) return false;
  bool taken = false;
  if (data_->ClimbSpeedLimitEntry.New) {
    data_->ClimbSpeedLimit = data_->ClimbSpeedLimitEntry.Speed;
    data_->ClimbSpeedLimitAltitude = data_->ClimbSpeedLimitEntry.Altitude;
    data_->ClimbSpeedLimitEntry.New = false;
    taken = true;
  }
  if (data_->DescentSpeedLimitEntry.New) {
    data_->DescentSpeedLimit = data_->DescentSpeedLimitEntry.Speed;
    data_->DescentSpeedLimitAltitude = data_->DescentSpeedLimitEntry.Altitude;
    data_->DescentSpeedLimitEntry.New = false;
    taken = true;
  }
  if (taken) {
    log_.Printf("CPerformanceManager::CheckSpdLimits->Changing speed limit to %f at %f",
                data_->ClimbSpeedLimit * units::kKnotsPerMetrePerSecond,
                data_->ClimbSpeedLimitAltitude * units::kFeetPerMetre);
  }
  return taken;
}

void CPerformanceManager::ResetSpeedLimits() {
  if (data_ == nullptr) return;
  data_->ClimbSpeedLimit = kDefaultSpeedLimit;
  data_->ClimbSpeedLimitAltitude = kDefaultSpeedLimitAltitude;
  data_->DescentSpeedLimit = kDefaultSpeedLimit;
  data_->DescentSpeedLimitAltitude = kDefaultSpeedLimitAltitude;
}

void CPerformanceManager::ComputeMaxOptFlightLevels() {
  if (data_ == nullptr || !data_->BLOCK.Entered) return;
  const int32_t costIndex = data_->COST_IDX.Integer;
  if (narrowBody_) {
    ComputeNarrowBodyFlightLevels(takeOffWeight_, costIndex);
  } else {
    ComputeWideBodyFlightLevels(takeOffWeight_, costIndex);
  }
}

void CPerformanceManager::ComputeWideBodyFlightLevels(double weight, int32_t costIndex) {
  const double x = Limit(0.0, weight / 250000.0 * 20.0, 20.0);
  const double maxLevel = 420.0 - x;
  const double table = wideTables_.Lookup(PerfTableRole::OptimumFlightLevel, weight, costIndex / 10.0);
  data_->RecMaxFlightLevel = TruncateToFive(maxLevel);
  data_->OptFlightLevel = TruncateToFive(Limit(280.0, table, maxLevel));
}

void CPerformanceManager::ComputeNarrowBodyFlightLevels(double weight, int32_t costIndex) {
  struct Band {
    double below;
    int32_t level;
  };
  static constexpr std::array<Band, 5> kMaxLevels{{{63000, 390}, {66000, 380}, {68000, 370}, {72000, 360}, {75000, 350}}};
  int32_t maxLevel = 340;
  for (const Band& band : kMaxLevels) {
    if (weight < band.below) {
      maxLevel = band.level;
      break;
    }
  }
  const double opt = 390.0 - (5.0 * (weight - 55000.0) / 1000.0 + costIndex / 100.0);
  data_->RecMaxFlightLevel = TruncateToFive(maxLevel);
  data_->OptFlightLevel = TruncateToFive(Limit(220.0, opt, 390.0));
}

void CPerformanceManager::SetIlsWaypointSpeed() {
  if (routePerf_ == nullptr || data_ == nullptr) return;
  routePerf_->IlsWaypointSpeed = data_->ZFW.Entered ? kIlsSpeedWithZfw : kIlsSpeedWithoutZfw;
}
