#pragma once
// Magnetic variation of any position from the built-in 10-degree world grid,
// and a simple terrain model over the shared record: a ground altitude that
// follows the nearest airport or the tuned ILS runway through a rate limit and
// a lag, the height above it, a surface type, a filtered variation and the ten
// nearest airports.
//
// A default-constructed Terrain is only the variation service (GetMagVar); the
// record-bound one runs the model, one Update per simulation tick.
#include <array>
#include <cstdint>
#include <memory>

#include "lib/EngineeringFilter.h"
#include "lib/EngineeringFunctions.h"
#include "lib/OV_ErrorReport.h"
#include "navdb/AirportManager.h"
#include "navdb/MagVarGrid.h"

struct OV_P_0001_02_genericSim;

class Terrain : public OV_ErrorReport {
 public:
  static constexpr int kNearestAirports = 10;
  static constexpr int kDebugPage = 32;
  static constexpr double kTimeStep = 2.0 / 15.0;
  static constexpr double kInitialGroundAltitude = 93.75;  // m

  Terrain();
  explicit Terrain(OV_P_0001_02_genericSim* record);
  ~Terrain();
  Terrain(const Terrain&) = delete;
  Terrain& operator=(const Terrain&) = delete;

  // Unfiltered variation at the position, degrees east; also leaves the grid
  // state of the position in the object.
  double GetMagVar(double latitude, double longitude);
  // One step of the fixed 2/15 s, or of dt seconds (a positive dt).
  void Update();
  void Update(double dt);
  // The model follows the aircraft's own position from its first step (an
  // alternate position source still takes precedence).
  void FollowAircraft() { followAircraft_ = true; }

  double GetAirportElevation(double latitude, double longitude);
  int SearchAirport(const char* text);  // -1 when none; also the nearest index

  // Quadrant table of a position: 3 north-east, 0 north-west, 1 south-west,
  // 2 south-east; latitude 0 counts as north and longitude 0 as east.
  static int32_t GetQuadrant(double latitude, double longitude);
  static const char* SurfaceTypeText(int32_t type);

  // Grid state of the last look-up.
  int32_t GetCellType() const { return cellType_; }
  int32_t GetRow() const { return row_; }
  int32_t GetColumn() const { return column_; }
  double GetLatitudeFraction() const { return latitudeFraction_; }
  double GetLongitudeFraction() const { return longitudeFraction_; }

  // Model state, for the debug page and tests.
  bool IsInitialised() const { return initialised_; }
  bool IsActive() const { return active_; }
  double GetGroundAltitude() const { return groundAltitude_; }
  double GetTime() const { return time_; }
  double GetFilteredMagVar() const { return filteredMagVar_; }
  double GetUnfilteredMagVar() const { return unfilteredMagVar_; }
  double GetHeldGroundTarget() const { return heldGroundTarget_; }
  double GetGroundTarget() const { return groundTarget_; }
  double GetNearestElevation() const { return nearestElevation_; }
  double GetNearestDistance() const { return nearestDistance_; }
  int32_t GetNearestIndex() const { return nearestIndex_; }
  int32_t SurfaceType() const;

 private:
  static void RegisterRevisions();
  void Initialise();
  void CreateMagVarFilter();
  void SetGridCell(double latitude, double longitude);
  void LoadCellCorners();
  double BilinearMagVar() const;
  void UpdateMagVar(double latitude, double longitude);
  void UpdateOutputs();
  double GroundAltitude(double latitude, double longitude);
  bool StepNearestAirport(double latitude, double longitude);
  void PublishNearestAirports();
  void ShowDebugPage();

  OV_P_0001_02_genericSim* record_ = nullptr;
  double groundAltitude_ = 0.0;
  bool active_ = false;
  bool initialised_ = false;
  bool followAircraft_ = false;
  std::unique_ptr<EngineeringFilter> groundFilter_;
  double timeStep_ = kTimeStep;
  double time_ = 0.0;
  double heldGroundTarget_ = 0.0;
  double referenceIlsElevation_ = 0.0;
  double nearestElevation_ = 0.0;
  double groundTarget_ = 0.0;
  double ilsElevationCopy_ = 0.0;
  RateLimits rateLimits_{};
  double ilsDistance_ = 0.0;
  double nearestDistance_ = 0.0;
  int32_t nearestIndex_ = 0;
  CAirportManager airports_;
  std::array<NearestAirportEntry, kNearestAirports> nearest_{};
  int32_t quadrant_ = 0;
  double unfilteredMagVar_ = 0.0;
  double filteredMagVar_ = 0.0;
  std::unique_ptr<EngineeringFilter> magVarFilter_;
  int32_t row_ = 0;
  int32_t column_ = 0;
  int32_t cellType_ = 0;
  int32_t nextRow_ = 0;
  int32_t nextColumn_ = 0;
  std::array<double, 4> corners_{};  // A (c, r), B (c, r'), C (c', r), D (c', r')
  double longitudeFraction_ = 0.0;
  double latitudeFraction_ = 0.0;
};
