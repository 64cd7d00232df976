#include "routeviewer/CAirportManager.h"

#include <cstring>

#include "lib/ConfigControl.h"
#include "lib/TextFunctions.h"
#include "lib/Units.h"

namespace tarnwick {
namespace {
constexpr const char* kHeaderIdent = "%Z% AirportManager OV3960:02 AirportManager $Revision: 1.2 $ ";
constexpr const char* kSourceIdent = "%Z% AirportManager OV3960:01 AirportManager $Revision: 1.5 $ ";
}  // namespace

void CAirportManager::ReportRevision() {
  static bool registered = false;
  ConfigControlRegisterModule(registered, "AirportManager", {kHeaderIdent, kSourceIdent});
}

CAirportManager::CAirportManager(std::span<const AirportTableRecord> table) : table_(table) { ReportRevision(); }

CAirportManager::~CAirportManager() = default;

bool CAirportManager::GetAirportByIcao(const char* icao, AirportRecord* out) {
  if (!icao || !out) return false;
  bool found = false;
  for (size_t i = 0; i < table_.size(); ++i) {
    if (EqualIgnoringBlanks(table_[i].icao, icao)) {
      currentIndex_ = static_cast<int32_t>(i);
      found = IsValid(table_[i]);
    }
  }
  ++searchCounter_;
  return found && CopyAirportRecord(currentIndex_, out);
}

int CAirportManager::FindIndexByIcao(const char* icao) {
  if (!icao) return -1;
  int found = -1;
  for (size_t i = 0; i < table_.size(); ++i) {
    if (std::strstr(table_[i].icao, icao) != nullptr) found = static_cast<int>(i);
  }
  ++searchCounter_;
  if (found < 0) return -1;
  currentIndex_ = found;
  return IsValid(table_[static_cast<size_t>(found)]) ? found : -1;
}

bool CAirportManager::CopyAirportRecord(int index, AirportRecord* out) const {
  if (!out || index < 0 || static_cast<size_t>(index) >= table_.size()) return false;
  const AirportTableRecord& record = table_[static_cast<size_t>(index)];
  std::memcpy(out->icao, record.icao, sizeof out->icao);
  std::memcpy(out->name, record.name, sizeof out->name);
  std::memcpy(out->country, record.country, sizeof out->country);
  std::memset(out->reserved, 0, sizeof out->reserved);
  out->latitude = record.latitude;
  out->longitude = record.longitude;
  out->transitionAltitude = record.transitionAltitude > 1.0 ? record.transitionAltitude : kDefaultTransitionAltitude;
  out->elevation = record.elevation * units::kMetresPerFootElevation;
  return true;
}

}  // namespace tarnwick
