// Company-route and saved-plan files against a live flight plan: saving the
// plan (also under a company-route name), and loading a file into the entry
// table before its waypoints go into the plan.
#include <cctype>
#include <cstring>
#include <vector>

#include "fms/route/CFltPlanAccess.h"
#include "fms/route/CRouteManager.h"
#include "lib/SettingsFileClass.h"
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
  entry.index = w.GetIndex();
  entry.latitude = w.GetLatitude();
  entry.longitude = w.GetLongitude();
  entry.latLong = entry.index == FltPlanEntry::kLatLongIndex;
  entry.positionRead = true;
  return entry;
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
  return SaveEntries(path, origin.c_str(), destination.c_str(), entries);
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
  route.ClearFlightPlan();
  return ReadRouteFile(path, route);
}

bool CFltPlanAccess::ReadRouteFile(const std::string& path, CRouteManager& /*route*/) {
  SettingsFileClass file(ResolveRouteFilePath(path), SettingsFileClass::kModeRead);
  if (!file.IsOpen()) {
    SetErrorText(file.GetErrorText());
    return false;
  }
  ReadFlightPlan(file);
  file.Close();
  return true;
}
