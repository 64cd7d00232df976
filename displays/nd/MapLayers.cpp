// The database layers of the moving map: airports, waypoints, VOR and NDB
// stations inside the search box, each labelled in the order of the first
// letter of the names, at most 101 labels a layer; and the tuned stations.
#include <string_view>

#include "displays/nd/MapDisplay.h"
#include "lib/TextFunctions.h"
#include "ui/CockpitColours.h"

namespace {
constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ*!";
constexpr int kLastPass = 27;
}  // namespace

void MapDisplay::DrawLayers(const MapDrawRequest& request) {
  if (request.showAirports) DrawAirportLayer();
  if (request.showWaypoints) DrawWaypointLayer();
  if (request.showVors) DrawStationLayer(true);
  if (request.showNdbs) DrawStationLayer(false);
  if (request.showConstraints) DrawConstraints();
}

void MapDisplay::AddLabel(int& count, const char* name, const platform::Point& at) {
  if (count >= kLabelListSize) return;
  MapLabelItem& item = labels_[static_cast<size_t>(count++)];
  SafeStrCopy(item.name, name, static_cast<int>(sizeof item.name));
  item.symbolX = at.x;
  item.symbolY = at.y;
  item.labelX = at.x + ScaleLength(5);
  item.labelY = at.y + ScaleLength(8);
  item.key = item.name[0];
  item.drawn = false;
}

void MapDisplay::DrawAirportLayer() {
  int count = 0;
  const int n = CAirportManager::GetNumAirports();
  AirportRecord airport;
  platform::Point at;
  for (int i = 0; i < n; ++i) {
    if (airports_.GetAirportInBox(box_, i, &airport) && Project(airport.latitude, airport.longitude, at)) {
      AddLabel(count, airport.icao, at);
    }
  }
  PlaceLabels(count, kAirports);
}

void MapDisplay::DrawWaypointLayer() {
  layerItems_ = 0;
  int count = 0;
  FixRecord fix;
  platform::Point at;
  const int last = fixes_.GetBandEnd(box_.latitudeMin);
  for (int i = fixes_.GetBandStart(box_.latitudeMax); i <= last; ++i) {
    if (fixes_.GetFixInBox(box_, i, &fix) && Project(fix.latitude, fix.longitude, at)) AddLabel(count, fix.name, at);
  }
  PlaceLabels(count, kWaypoints);
}

void MapDisplay::DrawStationLayer(bool vor) {
  layerItems_ = 0;
  int count = 0;
  NavAidRecord station;
  platform::Point at;
  const int last = navAids_.GetBandEnd(box_.latitudeMin);
  for (int i = navAids_.GetBandStart(box_.latitudeMax); i <= last; ++i) {
    const bool inside = vor ? navAids_.GetVorInBox(box_, i, &station) : navAids_.GetNdbInBox(box_, i, &station);
    if (inside && Project(station.latitude, station.longitude, at)) AddLabel(count, station.ident, at);
  }
  PlaceLabels(count, vor ? kVors : kNdbs);
}

void MapDisplay::PlaceLabels(int count, int kind) {
  if (count > kLabelListSize) count = kLabelListSize;
  int drawn = 0;
  int pass = 0;
  size_t letter = 0;
  bool limit = false;
  bool allDrawn = false;
  while (!limit && letter < kLetters.size() && pass <= kLastPass && !allDrawn) {
    ++pass;
    for (int i = 0; i < count; ++i) {
      if (CheckItemLimit(drawn)) continue;
      if (drawn == count) allDrawn = true;
      MapLabelItem& item = labels_[static_cast<size_t>(i)];
      if (!item.drawn && item.key == kLetters[letter]) {
        DrawLabel(item, kind);
        item.drawn = true;
        ++drawn;
      }
    }
    ++letter;
    limit = CheckItemLimit(drawn);
  }
}

void MapDisplay::DrawLabel(MapLabelItem& item, int kind) {
  char name[sizeof item.name];
  SafeStrCopy(name, item.name, static_cast<int>(sizeof name));
  display_->DrawString(item.labelX, item.labelY, name, kColourBlack, kColourMagenta, kFontSmall);
  if (kind == kAirports) {
    DrawAirportStar(item.symbolX, item.symbolY, kColourMagenta);
    return;
  }
  if (kind == kVors) {
    DrawVorSymbol(item.symbolX, item.symbolY, kColourMagenta);
  } else {
    DrawTriangleSymbol(item.symbolX, item.symbolY, kColourMagenta);
  }
  ++layerItems_;
  CheckItemLimit(layerItems_);
}

void MapDisplay::DrawTunedStations() {
  const OV_P_0001_02_genericSim* record = GetSharedRecord();
  if (record == nullptr) return;
  const HsiData& hsi = record->HsiData[GetSide() == 1 ? 1 : 0];
  for (const NdNavaidBlock& block : hsi.Map.Navaids) {
    NavAidRecord station;
    platform::Point at;
    if (block.StationIndex < 0 || !navAids_.CopyNavAidRecord(block.StationIndex, &station)) continue;
    if (!Project(station.latitude, station.longitude, at)) continue;
    char ident[sizeof station.ident];
    SafeStrCopy(ident, station.ident, static_cast<int>(sizeof ident));
    display_->DrawString(at.x + ScaleLength(5), at.y + ScaleLength(8), ident, kColourBlack, kColourCyan, kFontSmall);
    if (block.Kind == 1) {
      DrawVorSymbol(at.x, at.y, kColourBlue);
    } else {
      DrawTriangleSymbol(at.x, at.y, kColourBlue);
    }
  }
}
