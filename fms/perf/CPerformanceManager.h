#pragma once
// The vertical predictions of one flight plan: speeds, climb, cruise and
// descent profiles, fuel and weights, winds, the maximum and optimum flight
// levels and the speed limits. The executive owns one manager per plan (ACT
// and SEC), each bound to the plan's route manager, its RoutePerf record and
// its FMS data record. Each manager holds both builds of the performance
// tables and, for their stall-speed tables only, one flight control computer
// of each kind.
//
// Built so far: the object with its set-up, limits and services, the helper
// functions of the passes and the weights. Units: metres, m/s, kilograms,
// seconds; tonnes and knots only where an operation says so.
#include <array>
#include <cstdint>

#include "fms/exec/FmcStructures.h"
#include "fms/perf/A330_PerformanceTables.h"
#include "lib/CAtmosphere.h"
#include "lib/LogFileClass.h"
#include "lib/OV_ErrorReport.h"
#include "lib/OV_Remember.h"
#include "systems/CElacSec.h"
#include "systems/OVP0001_02_FlightControlComputer.h"

class CRouteManager;
class CWayPoint;

// The three records a manager is bound to.
struct PerformanceManagerLink {
  CRouteManager* RouteManager;
  RoutePerfInterface* RoutePerf;
  FmcSharedData* FmcData;
};

// A level-off point as the navigation display takes it; kind 0 climb, 1 descent.
struct LevelOffPoint {
  float Latitude;
  float Longitude;
  int32_t Kind;
};

// Aircraft state handed to each update.
struct PerfAircraftState {
  int32_t FmgsPhase;
  double GroundSpeed;        // m/s
  double Altitude;           // m
  double ReferenceAltitude;  // m
};

class CPerformanceManager : public OV_ErrorReport {
 public:
  // What GetFlightPlanStatus reports missing.
  static constexpr int32_t kNoOrigin = 1;
  static constexpr int32_t kNoCruiseLevel = 2;
  static constexpr int32_t kNoCostIndex = 4;
  static constexpr int32_t kTooFewWaypoints = 8;
  static constexpr int32_t kRouteNotIdle = 16;
  static constexpr int32_t kNoZfw = 32;

  static constexpr double kDefaultZeroFuelWeight = 128950.0;  // kg
  static constexpr int kMessageLength = 22;
  static constexpr int kUserMessageLength = 499;

  CPerformanceManager();
  ~CPerformanceManager();
  CPerformanceManager(const CPerformanceManager&) = delete;
  CPerformanceManager& operator=(const CPerformanceManager&) = delete;

  static void ReportRevision();

  // ---- Set-up (the executive) ----
  bool Initialise(const PerformanceManagerLink* link);
  void Reset();
  void SetWideBodyLimits();
  void SetNarrowBodyLimits();
  bool IsNarrowBody() const { return narrowBody_; }

  // ---- Services ----
  void SetRouteChanged() { routeChanged_ = true; }
  void SetWeightChanged() { weightChanged_ = true; }
  void RequestSequencedUpdate() { sequencedUpdate_ = true; }
  bool GetFlightPlanStatus(int32_t* missing);
  bool GetClimbLevelOffPoint(LevelOffPoint* point) const;
  bool GetDescentLevelOffPoint(LevelOffPoint* point) const;
  bool GetMcduMessage(char* buffer, int size, int32_t* priority);
  void SetMcduMessage(const char* text) { SetMcduMessage(text, 0); }
  void SetMcduMessage(const char* text, int32_t priority);
  void SetUserMessage(const char* text);
  void WriteTrace(const char* text);
  const char* GetPofName(int32_t phase);
  // Narrow-body table rates with factor 1, whatever the build in use (m/s).
  double LookupClimbRate(double weight, double altitude, double speed);
  double LookupDescentRate(double weight, double altitude, double speed);

  // ---- Speed limits, flight levels, ILS speed ----
  bool CheckSpdLimits();
  void ResetSpeedLimits();
  void ComputeMaxOptFlightLevels();
  void SetIlsWaypointSpeed();

  // ---- Helper functions of the passes ----
  void SetWayPointTargetAltitude(CWayPoint* wayPoint, double altitude);
  void SetRunwaySpeed(double v2);
  void SetRunwayFlightLevel();
  void SetHoldingSpeeds();
  int GetLastPredictedSlot();
  static bool HasSpeedConstraint(const CWayPoint* wayPoint);
  static bool HasAltitudeConstraint(const CWayPoint* wayPoint);
  static bool IsAtOrAboveConstraint(const CWayPoint* wayPoint);
  static bool IsAtOrBelowConstraining(const CWayPoint* wayPoint);
  static bool IsAltitudeConstraining(const CWayPoint* wayPoint);
  void TopOfClimbHook() {}  // the top-of-climb pass calls it; nothing to do

  // ---- Weights (kg; page entries in tonnes) ----
  void SetZeroFuelWeight(double tonnes);
  void SetZeroFuelWeightCg(double value);
  void SetGrossWeight(double tonnes);
  void SetCg(double value);
  void ApplyCgOffset();
  void RefreshWeights();
  void ComputeWeights();
  bool UpdateGrossWeight(double dt);
  void RefreshFuelOnBoard();
  void UpdateCharacteristicSpeeds();
  void CalculateHoldExitTime();
  void ResetWeights();
  double EstimateFuelOnBoard();
  // Take-off and landing weights of the FMS data record; the manager's own
  // take-off weight (the one the flight levels use) apart.
  double GetTakeOffWeight() const;
  double GetManagerTakeOffWeight() const { return takeOffWeight_; }
  double GetLandingWeight() const;
  double GetZeroFuelWeight() const { return zeroFuelWeight_; }
  double GetBlockFuel() const { return blockFuel_; }
  double GetFuelOnBoard() const { return fuelOnBoard_; }
  double GetGrossWeight() const { return grossWeight_; }
  double GetFmcGrossWeight() const;
  double GetFmcCg() const;
  bool IsWeightChanged() const { return weightChanged_; }
  const std::array<double, 3>& GetTakeOffSpeedsKnots() const { return takeOffSpeedsKnots_; }

  // The tables and computers the passes read.
  A330_PerformanceTables& WideBodyTables() { return wideTables_; }
  A330_PerformanceTables& NarrowBodyTables() { return narrowTables_; }
  // The tables of the climb, descent, fuel and characteristic-speed roles.
  A330_PerformanceTables& RateTables() { return narrowBody_ ? narrowTables_ : wideTables_; }

  CRouteManager* GetRouteManager() const { return route_; }
  FmcSharedData* GetFmcData() const { return data_; }
  RoutePerfInterface* GetRoutePerf() const { return routePerf_; }
  int32_t GetFmgsPhase() const;

  double GetMaxMach() const { return maxMach_; }
  double GetMaxCas() const { return maxCas_; }
  double GetMinCas() const { return minCas_; }
  double GetCrossoverAltitude() const { return crossoverAltitude_; }
  double GetClimbCasCeiling() const { return climbCasCeiling_; }
  double GetCruiseMachCeiling() const { return cruiseMachCeiling_; }
  double GetCruiseAltitudeInUse() const { return cruiseAltitudeInUse_; }

  // The managed speed of the current phase (m/s and Mach).
  struct ManagedSpeed {
    double Tas = 0.0;
    double Mach = 0.0;
    double Cas = 0.0;
  };
  ManagedSpeed& GetManagedSpeed() { return managedSpeed_; }

 private:
  struct LevelOff {
    double Longitude = 0.0;
    double Latitude = 0.0;
    bool Valid = false;
  };

  void LoadLimits(bool narrow);
  void ComputeWideBodyFlightLevels(double weight, int32_t costIndex);
  void ComputeNarrowBodyFlightLevels(double weight, int32_t costIndex);
  void ComputeCharacteristicSpeeds(double weight, FsoSpeedSet* set, bool keepKnots);
  // The destination's predicted fuel on board, or none without a destination.
  double DestinationFuelOnBoard(double none) const;

  // Links.
  CRouteManager* route_ = nullptr;
  RoutePerfInterface* routePerf_ = nullptr;
  FmcSharedData* data_ = nullptr;
  bool routeChanged_ = false;
  bool selectedDescentSpeed_ = false;
  // Limits of the aircraft in use.
  bool narrowBody_ = false;
  double maxMach_ = 0.0;
  double maxCas_ = 0.0;
  double minCas_ = 0.0;
  double crossoverAltitude_ = 0.0;
  double climbCasCeiling_ = 0.0;
  double cruiseMachCeiling_ = 0.0;
  CAtmosphere atmosphere_{false};
  OV_Remember windEntryWatcher_;
  A330_PerformanceTables wideTables_{PerformanceBuild::WideBody};
  A330_PerformanceTables narrowTables_{PerformanceBuild::NarrowBody};
  OV_Remember rtaActiveWatcher_;
  OVP0001_02_FlightControlComputer wideFcc_;
  CElacSec narrowFcc_;
  // Cycle state.
  int32_t cycleStep_ = 0;
  bool sequencedUpdate_ = false;
  LevelOff climbLevelOff_;
  LevelOff descentLevelOff_;
  double cruiseAltitudeInUse_ = 0.0;
  double descentStartAltitude_ = 0.0;
  bool predictionsEnabled_ = false;
  PerfAircraftState state_{};
  bool weightChanged_ = false;
  bool stepAltitudeLatch_ = false;
  bool recalculationPending_ = false;
  int32_t previousFmgsPhase_ = FMS_POF_DONE;
  int32_t pseudoWaypointCount_ = 0;
  bool pseudoWaypointDue_ = false;
  bool calculationsDone_ = false;
  int32_t rememberedHoldCircuit_ = 0;
  int32_t passCounter_ = 0;
  int32_t rememberedCostIndex_ = 0;
  bool rememberedManagedProfile_ = false;
  int32_t slotIndex_ = 0;
  ManagedSpeed managedSpeed_;
  double runwaySpeed_ = 0.0;  // the V2 last given to the runway waypoint
  // Weights.
  double zeroFuelWeight_ = kDefaultZeroFuelWeight;
  double fuelOnBoard_ = 0.0;
  double takeOffWeight_ = 0.0;
  double landingWeight_ = 0.0;
  double blockFuel_ = 0.0;
  double grossWeight_ = kDefaultZeroFuelWeight;
  double previousTakeOffWeight_ = 0.0;
  double cgOffset_ = 0.0;
  std::array<double, 3> takeOffSpeedsKnots_{};
  int32_t weightsPassCounter_ = 0;
  OV_Remember rtaLimitWatcher_;
  LogFileClass log_;
  // One message for the FMS message list.
  std::array<char, kMessageLength + 1> mcduMessage_{};
  int32_t mcduMessagePriority_ = 0;
  bool mcduMessagePending_ = false;
  std::array<char, 100> pofName_{};
};
