#pragma once
// The VOR and NDB targets: the fuzzed file and a small valid file of the
// other kind, read through the simulator's load of the navigation-data
// directory. Every record line of both files is staged or counted as bad;
// the built table holds every staged station, in range, sorted by
// descending latitude, each one inside the band scanned for its latitude.
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "navdb/NavAidManager.h"

namespace fuzz {

inline constexpr std::string_view kValidVorFile =
    "VOR: ident lat lon MHz ;name\n"
    "ABB 50.135139 1.854694 108.45 ;ABBEVILLE VOR-DME\n"
    "AFI 50.907778 4.138889 114.90 ;AFFLIGEM VOR-DME\n";
inline constexpr std::string_view kValidNdbFile =
    "NDB: ident lat lon kHz ;name\n"
    "AP 52.116333 -4.559833 370.0 ;ABERPORTH NDB\n"
    "AB 47.290000 11.501667 313.0 ;Absam NDB\n";

inline int CheckStationFiles(std::string_view vor, std::string_view ndb) {
  WriteScratchFile("pssvor.dat", vor);
  WriteScratchFile("pssndb.dat", ndb);
  CNavAidManager::ResetTable();
  CNavAidManager manager;
  const bool loaded = manager.ReadDataBase(Scratch().Path().c_str());
  FUZZ_REQUIRE(loaded, "both files exist: %s", manager.GetMessage().c_str());
  FUZZ_REQUIRE(CNavAidManager::IsBuilt(), "a load builds the table");

  const int count = CNavAidManager::GetStationCount();
  FUZZ_REQUIRE(count >= 0 && count <= CNavAidManager::kMaxStations, "count %d", count);
  FUZZ_REQUIRE(count == manager.GetVorCount() + manager.GetNdbCount(), "%d stations, %d VOR, %d NDB", count,
               manager.GetVorCount(), manager.GetNdbCount());
  double previous = 90.0;
  for (int i = 0; i < count; ++i) {
    NavAidRecord station{};
    FUZZ_REQUIRE(manager.CopyNavAidRecord(i, &station), "slot %d of %d", i, count);
    FUZZ_REQUIRE(InRange(station.latitude, station.longitude), "station %d at %f %f", i, station.latitude,
                 station.longitude);
    FUZZ_REQUIRE(station.latitude <= previous, "station %d at %f after %f", i, station.latitude, previous);
    previous = station.latitude;
    FUZZ_REQUIRE(IsTerminated(station.ident, sizeof(station.ident)) && IsTerminated(station.name, sizeof(station.name)),
                 "texts of %d", i);
    FUZZ_REQUIRE(station.kind == CNavAidManager::kVor || station.kind == CNavAidManager::kNdb, "kind %d", station.kind);
    const int start = manager.GetBandStart(station.latitude);
    const int end = manager.GetBandEnd(station.latitude);
    FUZZ_REQUIRE(start <= i && i <= end && end < count, "station %d outside its band %d..%d", i, start, end);
  }
  if (!manager.IsTableFull()) {
    const int expected = RecordLines(vor, 255, true) + RecordLines(ndb, 255, true);
    const int bad = manager.GetBadLineCount();
    FUZZ_REQUIRE(count + bad == expected, "%d stored + %d bad of %d record lines", count, bad, expected);
  }
  return 0;
}

}  // namespace fuzz
