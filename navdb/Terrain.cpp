#include "navdb/Terrain.h"

#include <cmath>
#include <cstring>

#include "lib/ConfigControl.h"
#include "lib/OV_P_0001_02_genericSim.h"
#include "lib/TextFunctions.h"
#include "lib/Units.h"

namespace {

const char* const kTerrainIdent = "%Z% Terrain OV2307:01 Terrain $Revision: 1.0 $ ";
const char* const kTerrainHeaderIdent = "%Z% Terrain OV2307:02 Terrain $Revision: 1.0 $ ";
const char* const kTerrainOutIdent = "%Z% Terrain OV2307:03 TerrainOut $Revision: 1.0 $ ";
bool gTerrainRegistered = false;

constexpr double kCellSize = 10.0;
constexpr int kWater = 5;
constexpr int kFields = 7;
constexpr double kCoastDistance = 50000.0;   // m: water this near an airport counts as fields
constexpr double kSettlingTime = 600.0;      // s before the ground follows its target
constexpr double kFarFromIls = 50000.0;
constexpr double kNearIls = 10000.0;
constexpr double kInitialIlsDistance = 100000.0;
constexpr double kMagVarTimeConstant = 5.0;
constexpr double kMagVarTimeStep = 0.2;
constexpr double kGroundTimeConstant = 50.0;
constexpr float kNoFieldElevation = -999.0f;  // the FMS writes -1000 m for none
constexpr int32_t kApproachPhase = 6;         // the FMGS phase of the approach

// Index of a cell along one axis, held to the table; non-numbers count as 0.
int32_t CellIndex(double magnitude, int32_t last) {
  if (!std::isfinite(magnitude)) return 0;
  return static_cast<int32_t>(Limit(0.0, std::floor(magnitude / kCellSize), static_cast<double>(last)));
}

double CellFraction(double magnitude, int32_t index) {
  if (!std::isfinite(magnitude)) return 0.0;
  return Limit(0.0, (magnitude - kCellSize * index) / kCellSize, 1.0);
}

}  // namespace

Terrain::Terrain() = default;

Terrain::Terrain(OV_P_0001_02_genericSim* record) : record_(record) {
  RegisterRevisions();
  Initialise();
  initialised_ = true;
}

Terrain::~Terrain() = default;

void Terrain::RegisterRevisions() {
  ConfigControlRegisterModule(gTerrainRegistered, "Terrain",
                              {kTerrainIdent, kTerrainHeaderIdent, kTerrainOutIdent});
}

int32_t Terrain::GetQuadrant(double latitude, double longitude) {
  if (latitude >= 0.0) return longitude >= 0.0 ? 3 : 0;
  return longitude < 0.0 ? 1 : 2;
}

const char* Terrain::SurfaceTypeText(int32_t type) {
  switch (type) {
    case 0: return "Dry Rnwy";
    case 1: return "Wet Rnwy";
    case 2: return "Dry Taxi";
    case 3: return "Wet Rnwy";
    case 4: return "Grass";
    case 5: return "Water";
    case 6: return "Urban";
    case 7: return "Fields";
    case 8: return "Mountains";
    case 10: return "Snow";
    case 11: return "Desert";
    default: return "Moon";
  }
}

void Terrain::SetGridCell(double latitude, double longitude) {
  const double lat = std::fabs(latitude);
  const double lon = std::fabs(longitude);
  row_ = CellIndex(lat, kMagVarRows - 1);
  column_ = CellIndex(lon, kMagVarColumns - 1);
  nextRow_ = row_ < kMagVarRows - 1 ? row_ + 1 : row_;
  nextColumn_ = column_ < kMagVarColumns - 1 ? column_ + 1 : column_;
  latitudeFraction_ = CellFraction(lat, row_);
  longitudeFraction_ = CellFraction(lon, column_);
}

void Terrain::LoadCellCorners() {
  const MagVarTable& table = kMagVarGrid[static_cast<size_t>(quadrant_)];
  const auto cell = [&table](int32_t c, int32_t r) -> const MagVarCell& {
    return table[static_cast<size_t>(c)][static_cast<size_t>(r)];
  };
  corners_[0] = cell(column_, row_).variation;
  corners_[1] = cell(column_, nextRow_).variation;
  corners_[2] = cell(nextColumn_, row_).variation;
  corners_[3] = cell(nextColumn_, nextRow_).variation;
  cellType_ = cell(column_, row_).surfaceType;
}

namespace {
// The difference b - a as an angle in -180 .. 180, the shorter way round.
double ShorterArc(double a, double b) {
  const double d = std::remainder(b - a, 360.0);
  return d == -180.0 ? 180.0 : d;
}

// An angle in -180 (excluded) .. 180.
double WithinHalfTurn(double degrees) {
  const double d = std::remainder(degrees, 360.0);
  return d == -180.0 ? 180.0 : d;
}
}  // namespace

// The blend of the four corners, each difference taken along the shorter
// arc, so that corners of -177.7 and +177 blend near 180 and not near 0.
double Terrain::BilinearMagVar() const {
  const double p = corners_[0] + ShorterArc(corners_[0], corners_[1]) * latitudeFraction_;
  const double q = corners_[2] + ShorterArc(corners_[2], corners_[3]) * latitudeFraction_;
  return WithinHalfTurn(p + ShorterArc(p, q) * longitudeFraction_);
}

double Terrain::GetMagVar(double latitude, double longitude) {
  quadrant_ = GetQuadrant(latitude, longitude);
  SetGridCell(latitude, longitude);
  LoadCellCorners();
  return BilinearMagVar();
}

void Terrain::CreateMagVarFilter() {
  magVarFilter_ = std::make_unique<EngineeringFilter>(
      EngineeringFilterDefinition{0, kMagVarTimeConstant, 0.0, kMagVarTimeStep});
}

void Terrain::UpdateMagVar(double latitude, double longitude) {
  unfilteredMagVar_ = GetMagVar(latitude, longitude);
  filteredMagVar_ = magVarFilter_->Filter(unfilteredMagVar_, kMagVarTimeStep);
}

void Terrain::Initialise() {
  groundAltitude_ = kInitialGroundAltitude;
  if (record_ != nullptr) record_->GroundAltitude = groundAltitude_;
  active_ = false;
  heldGroundTarget_ = referenceIlsElevation_ = groundTarget_ = ilsElevationCopy_ = kInitialGroundAltitude;
  ilsDistance_ = kInitialIlsDistance;
  nearestIndex_ = -1;  // none until a search pass finds one
  nearestElevation_ = 0.0;
  nearestDistance_ = CAirportManager::kNoNearestDistance;
  time_ = 0.0;
  rateLimits_ = RateLimits{5.0, -5.0, 0.01};
  groundFilter_ = std::make_unique<EngineeringFilter>(
      EngineeringFilterDefinition{0, kGroundTimeConstant, 0.0, kTimeStep});
  groundFilter_->Reset(kInitialGroundAltitude);
  CreateMagVarFilter();
}

void Terrain::Update() {
  if (record_ == nullptr || !initialised_) return;
  time_ += timeStep_;
  if (record_->OnGround[1] != 0) time_ = 0.0;
  UpdateOutputs();
  const char* icao = airports_.GetIcao(nearestIndex_);
  std::memset(record_->NearestAirportIcao, 0, sizeof(record_->NearestAirportIcao));
  if (icao != nullptr) std::strncpy(record_->NearestAirportIcao, icao, 4);
}

void Terrain::Update(double dt) {
  if (dt > 0.0 && std::isfinite(dt)) timeStep_ = dt;
  Update();
}

void Terrain::UpdateOutputs() {
  OV_P_0001_02_genericSim& r = *record_;
  ShowDebugPage();

  double latitude = r.AircraftPosition.Latitude;
  double longitude = r.AircraftPosition.Longitude;
  if (r.AlternatePositionSource1 != 0 || r.AlternatePositionSource2 != 0) {
    latitude = r.AlternateLatitude;
    longitude = r.AlternateLongitude;
    active_ = true;
  } else if (followAircraft_) {
    active_ = true;
  }

  if (!active_) {
    groundFilter_->Reset(groundAltitude_);
    r.GroundAltitude = groundAltitude_;
    r.HeightAboveTerrain = r.AircraftAltitude - groundAltitude_;
    r.SurfaceType = 0;
    r.MagneticVariation = 0.0;
    referenceIlsElevation_ = r.IlsThresholdElevation;
  } else if (r.TerrainReposition != 0) {
    groundAltitude_ = heldGroundTarget_ = ilsElevationCopy_ = r.RepositionGroundAltitude;
    referenceIlsElevation_ = r.IlsThresholdElevation;
    groundFilter_->Reset(groundAltitude_);
    r.TerrainReposition = 0;
    r.MagneticVariation = 0.0;
  } else {
    r.GroundAltitude = GroundAltitude(latitude, longitude);
    r.HeightAboveTerrain = r.AircraftAltitude - groundAltitude_;
    r.SurfaceType = SurfaceType();
    UpdateMagVar(latitude, longitude);
    r.MagneticVariation = filteredMagVar_;
  }
}

double Terrain::GroundAltitude(double latitude, double longitude) {
  OV_P_0001_02_genericSim& r = *record_;
  const bool passCompleted = StepNearestAirport(latitude, longitude);
  if (time_ < kSettlingTime) return groundAltitude_;

  const float ilsElevation = r.IlsThresholdElevation;
  if (std::fabs(static_cast<float>(referenceIlsElevation_) - ilsElevation) > 1.0f) {
    heldGroundTarget_ = referenceIlsElevation_ = ilsElevation;
  }
  ilsDistance_ = r.IlsDistance;

  // Following the aircraft, on the approach the ground is the destination's
  // field elevation, where the aircraft model lands: the nearest airport may
  // be another one, and the runway file's threshold elevations differ from
  // the airports' by up to 30 m.
  const bool approaching =
      followAircraft_ && r.FmgsPhase == kApproachPhase && r.FieldElevation > kNoFieldElevation;
  if (approaching) {
    groundTarget_ = r.FieldElevation;
  } else if (ilsDistance_ >= kFarFromIls) {
    if (passCompleted) groundTarget_ = nearestElevation_;
  } else if (ilsDistance_ >= kNearIls) {
    groundTarget_ = heldGroundTarget_;
  }

  // Over water the target barely moves the ground: one rate-limit step from 0.
  const double input = r.SurfaceType == kWater ? RateLimit(groundTarget_, 0.0, rateLimits_) : groundTarget_;
  groundAltitude_ = groundFilter_->Filter(input, timeStep_);
  return groundAltitude_;
}

bool Terrain::StepNearestAirport(double latitude, double longitude) {
  if (!airports_.StepNearestAirportSearch(latitude, longitude)) return false;
  PublishNearestAirports();
  // A pass without an airport in range leaves no nearest airport; the ground
  // target keeps the elevation of the last one found.
  nearestIndex_ = airports_.GetNearestIndex();
  nearestDistance_ = airports_.GetNearestDistance(0);
  if (nearestIndex_ >= 0) nearestElevation_ = airports_.GetElevation(nearestIndex_) * units::kMetresPerFootElevation;
  return true;
}

void Terrain::PublishNearestAirports() {
  airports_.GetNearestList(nearest_.data(), kNearestAirports);
  if (record_ == nullptr) return;
  for (size_t i = 0; i < nearest_.size(); ++i) {
    SharedNearestAirport& out = record_->NearestAirports[i];
    out.AirportIndex = nearest_[i].index;
    out.Unused = 0;
    out.Distance = nearest_[i].distance;
    out.Bearing = nearest_[i].bearing;
  }
}

int32_t Terrain::SurfaceType() const {
  if (cellType_ == kWater && nearestDistance_ < kCoastDistance) return kFields;
  return cellType_;
}

double Terrain::GetAirportElevation(double latitude, double longitude) {
  StepNearestAirport(latitude, longitude);
  return nearestIndex_ >= 0 ? airports_.GetElevation(nearestIndex_) * units::kMetresPerFootElevation : 0.0;
}

int Terrain::SearchAirport(const char* text) {
  nearestIndex_ = airports_.SearchAirport(text);
  return nearestIndex_;
}

void Terrain::ShowDebugPage() {
  OV_P_0001_02_genericSim& r = *record_;
  if (r.DebugPage != kDebugPage) return;
  const double ft = units::kFeetPerMetre;
  const auto line = [&r](int n) { return r.DebugLines[n]; };
  constexpr int kSize = 24;  // at most 23 characters
  SafeSnprintf(line(0), kSize, "%s", "     TERRAIN MODEL  (FEET)");
  SafeSnprintf(line(2), kSize, "GND ALT ... %6.2f", groundAltitude_ * ft);
  SafeSnprintf(line(3), kSize, "MAG VAR ... %6.2f", unfilteredMagVar_);
  SafeSnprintf(line(4), kSize, "TYPE ... %10s", SurfaceTypeText(r.SurfaceType));
  SafeSnprintf(line(5), kSize, "MAG HDG ... %6.2f", r.TrueHeading - unfilteredMagVar_);
  SafeSnprintf(line(6), kSize, "TRU HDG ... %6.2f", r.TrueHeading);
  SafeSnprintf(line(7), kSize, "HAT ...      %6.2f", r.HeightAboveTerrain * ft);
  SafeSnprintf(line(8), kSize, "HELD GND TGT ... %6.2f", heldGroundTarget_ * ft);
  SafeSnprintf(line(10), kSize, "APRT ALT ... %6.2f", nearestElevation_ * ft);
  const char* name = airports_.GetAirportName(nearestIndex_);
  SafeSnprintf(line(11), kSize, "NEAR ... %s", name != nullptr ? name : "");
  const std::string_view icao = generic_sim::RecordText(r.NearestAirportIcao);
  SafeSnprintf(line(12), kSize, "ICAO ... %.*s", static_cast<int>(icao.size()), icao.data());
  SafeSnprintf(line(14), kSize, "DIST ... %6.2f", ilsDistance_);
  SafeSnprintf(line(15), kSize, "RNW ALT ... %6.2f", static_cast<double>(r.IlsThresholdElevation) * ft);
}
