// Company-route and saved-plan files against a live flight plan: saving the
// plan (also under a company-route name), and loading a file into the entry
// table before its waypoints go into the plan.
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "fms/route/CFltPlanAccess.h"
#include "fms/route/CRouteManager.h"
#include "lib/EngineeringFunctions.h"
#include "lib/SettingsFileClass.h"
#include "lib/Units.h"
#include "lib/TextFunctions.h"
#include "platform/Paths.h"

namespace {
constexpr int kMaxSaveName = 9;

// An airport ident fit for a file name: four letters or digits.
bool IsFileIdent(const char* ident) {
  if (ident == nullptr || std::strlen(ident) != 4) return false;
  for (int i = 0; i < 4; ++i) {
    if (!std::isalnum(static_cast<unsigned char>(ident[i]))) return false;
  }
  return true;
}

FltPlanEntry EntryOf(CWayPoint& w) {
  FltPlanEntry entry{};
  const waypoint& r = w.Record();
  SafeStrCopy(entry.name, w.GetName(), static_cast<int>(sizeof entry.name));
  std::memcpy(entry.airway, r.Airway, sizeof entry.airway);
  entry.airway[sizeof entry.airway - 1] = '\0';
  // Only a station or fix id reads back as the same point; any other point
  // (place/distance, place/bearing/distance, an airport) is kept by its
  // position, as the reader takes a point of its own position.
  const int32_t index = w.GetIndex();
  const bool database = (WayPointManager::IsStationId(index) || WayPointManager::IsFixId(index)) &&
                        index < FltPlanEntry::kLatLongIndex;
  entry.index = database ? index : FltPlanEntry::kLatLongIndex;
  entry.latitude = w.GetLatitude();
  entry.longitude = w.GetLongitude();
  entry.latLong = !database;
  entry.positionRead = true;
  return entry;
}
RoutePointItem PointOf(const FltPlanEntry& entry) {
  RoutePointItem item{};
  std::memcpy(item.Airway, entry.airway, sizeof item.Airway);
  std::memcpy(item.Name, entry.name, sizeof item.Name);
  item.Latitude = entry.latitude;
  item.Longitude = entry.longitude;
  return item;
}

// The INIT entries the plan has, for its saved file.
PlanInitValues InitValuesOf(const FmcSharedData* data) {
  PlanInitValues init;
  if (data == nullptr) return init;
  if (data->FLVL.Entered) init.cruiseLevel = std::string(data->FLVL.Text, strnlen(data->FLVL.Text, sizeof data->FLVL.Text));
  if (data->FLNBR.Entered) {
    init.flightNumber = std::string(data->FLNBR.Text, strnlen(data->FLNBR.Text, sizeof data->FLNBR.Text));
  }
  if (data->COST_IDX.Entered) init.costIndex = data->COST_IDX.Integer;
  return init;
}

template <size_t N>
void SetEntryText(char (&field)[N], const char* text) {
  std::memset(field, 0, N);
  std::strncpy(field, text, N - 1);
}
}  // namespace

bool CFltPlanAccess::SaveFlightPlan(const std::string& path, CRouteManager& route) {
  waypointCount_ = route.GetNumberOfWayPoints();
  if (waypointCount_ < 1) {
    SetError("CFltPlanAccess::SaveFlightPlan", "Nothing To save");
    return false;
  }
  std::vector<FltPlanEntry> entries;
  for (int slot = 0; slot < waypointCount_; ++slot) {
    CWayPoint* w = route.GetWayPoint(slot);
    if (w != nullptr && w->GetType() == STANDARD_WAYPOINT) entries.push_back(EntryOf(*w));
  }
  const std::string origin = route.GetStartWayPointName();
  const std::string destination = route.GetEndWayPointName();
  return SaveEntries(path, origin.c_str(), destination.c_str(), entries, InitValuesOf(route.GetFmcData()));
}

bool CFltPlanAccess::IsValidSaveName(const char* name) {
  if (name == nullptr) return false;
  const size_t length = std::strlen(name);
  if (length < 1 || length > kMaxSaveName) return false;
  for (size_t i = 0; i < length; ++i) {
    const unsigned char c = static_cast<unsigned char>(name[i]);
    if (!std::isalnum(c) && c != '-') return false;
  }
  return true;
}

bool CFltPlanAccess::SaveAsCompanyRoute(const std::string& directory, const char* name, CRouteManager& route) {
  // The name becomes part of a file name inside the directory: no separator,
  // no "..", and no '_' that would list the plan under another route id.
  if (!IsValidSaveName(name)) {
    SetError("CFltPlanAccess::SaveAsCompanyRoute", "Name must be 1 to 9 letters, digits or -");
    return false;
  }
  const std::string origin = route.GetStartWayPointName();
  const std::string destination = route.GetEndWayPointName();
  if (!IsFileIdent(origin.c_str()) || !IsFileIdent(destination.c_str())) {
    SetError("CFltPlanAccess::SaveAsCompanyRoute", "No origin or destination to name the file");
    return false;
  }
  const std::string file = origin + "_" + destination + "_" + name + ".Flp";
  return SaveFlightPlan(platform::JoinPath(directory, file), route);
}

bool CFltPlanAccess::LoadCompanyRoute(const std::string& path, CRouteManager& route) {
  // A file that cannot be read leaves the plan the trainee has.
  if (!ReadRouteFile(path, route)) return false;
  route.ClearFlightPlan();
  return true;
}

bool CFltPlanAccess::ReadRouteFile(const std::string& path, CRouteManager& /*route*/) {
  SettingsFileClass file(ResolveRouteFilePath(path), SettingsFileClass::kModeRead);
  if (!file.IsOpen()) {
    SetErrorText(file.GetErrorText());
    return false;
  }
  const int count = ReadFlightPlan(file);
  file.Close();
  if (count < 0) return false;
  if (!IsFileIdent(origin_.data()) || !IsFileIdent(destination_.data())) {
    SetErrorWithDetail("CFltPlanAccess::ReadRouteFile", "The file names no origin and destination", path.c_str());
    return false;
  }
  if (count == 0) {
    SetErrorWithDetail("CFltPlanAccess::ReadRouteFile", "The file holds no waypoint", path.c_str());
    return false;
  }
  return true;
}

double CFltPlanAccess::CruiseAltitudeOfLevel(const char* level) {
  if (level == nullptr || std::strlen(level) < 2) return 0.0;
  return std::atoi(level + 2) * units::kFeetPerFlightLevel * units::kMetresPerFootElevation;
}

void CFltPlanAccess::LoadIntoRoute(CRouteManager& route, FmcSharedData* data) {
  int slot = route.GetDestinationWaypointPlace();
  for (const FltPlanEntry& entry : Entries()) {
    const int before = route.GetNumberOfWayPoints();
    if (entry.latLong) {
      route.InsertLatLongWayPoint(slot, PointOf(entry));
    } else {
      route.InsertWayPoint(slot, entry.index);
      // The database point takes the airway the file gives the leg to it.
      CWayPoint* inserted = route.GetNumberOfWayPoints() > before ? route.GetWayPoint(slot) : nullptr;
      if (inserted != nullptr && entry.airway[0] != '\0') inserted->SetAirway(entry.airway);
    }
    // An entry that could not be inserted leaves the next one at this slot,
    // so the rest still go in front of the destination.
    if (route.GetNumberOfWayPoints() > before) ++slot;
  }
  route.InsertTemporaryFlightPlan();
  // A value the file does not carry leaves the INIT entry as it is.
  if (data == nullptr) return;
  if (levelRead_) {
    SetEntryText(data->FLVL.Text, cruiseLevel_.data());
    data->FLVL.Entered = true;
  }
  if (flightNumberRead_) {
    SetEntryText(data->FLNBR.Text, flightNumber_.data());
    data->FLNBR.Entered = true;
  }
  if (costIndexRead_) {
    data->COST_IDX.Integer = LimitInt(0, costIndex_, 999);
    data->COST_IDX.Entered = true;
  }
  if (levelRead_) route.SetCruiseAltitude(CruiseAltitudeOfLevel(cruiseLevel_.data()));
}

void CFltPlanAccess::LoadAlternateRoute(CRouteManager& route) {
  int slot = route.GetAlternateSlot();
  if (slot < 0) return;
  for (const FltPlanEntry& entry : Entries()) {
    if (entry.latLong) {
      route.InsertAltRouteWayPoint(slot, PointOf(entry));
    } else {
      route.InsertAltRouteWayPoint(slot, entry.index);
    }
    ++slot;
  }
}
