#pragma once
// The station table: up to 15,000 VOR and NDB stations read from the two
// station files of the navigation-data directory ("pssvor.dat", "pssndb.dat"),
// sorted by descending latitude and indexed by latitude bands. The table is
// process-wide; each user holds its own manager object. Searches answer -1
// for "none found".
#include <array>
#include <cstdint>
#include <istream>
#include <string_view>
#include <vector>

#include "lib/OV_ErrorReport.h"
#include "navdb/NavBox.h"
#include "navdb/NavReadReport.h"

class NavDataFile;

struct NavAidRecord {
  char name[27];
  char ident[5];
  int32_t kind;  // kVor, kNdb (kFix when a waypoint manager hands out a fix)
  double latitude;
  double longitude;
  int32_t spare0;
  int32_t frequency;  // the file's frequency times 100, rounded
  int32_t spare1;
  int32_t range;
  int32_t spare2;
  int32_t index;
};

// One station as read, before the table is sorted.
struct StationLine {
  char ident[8];
  double latitude;
  double longitude;
  double frequency;
  char name[28];
  int32_t kind;
  bool taken;
};

class CNavAidManager : public OV_ErrorReport {
 public:
  static constexpr int kMaxStations = 15000;
  static constexpr int32_t kNdb = 1;
  static constexpr int32_t kVor = 3;
  static constexpr int kMinRange = 60;
  static constexpr int kMaxRange = 500;

  CNavAidManager();

  // Reads directory + "\pssvor.dat" and "\pssndb.dat" and builds the table,
  // once per process.
  bool ReadDataBase(const char* directory);
  // The same from two streams (tests).
  bool ReadDataBase(std::istream& vorStream, std::istream& ndbStream);
  // Stages one file without building; true at once when built.
  bool ReadStationFile(const char* path, int32_t kind);
  bool ReadStationFile(std::istream& stream, std::string_view name, int32_t kind);
  void BuildStationTable();

  // The last index: stations minus one (-1 for an empty table). Band scans
  // run up to it, included.
  static int GetNumNavAids();
  static int GetStationCount() { return GetNumNavAids() + 1; }
  static bool IsBuilt();
  int GetVorCount() const { return vorCount_; }
  int GetNdbCount() const { return ndbCount_; }
  int GetBadLineCount() const { return report_.BadLineCount(); }
  bool IsTableFull() const { return report_.IsTableFull(); }
  const NavReadReport& GetReadReport() const { return report_; }

  bool CopyNavAidRecord(int index, NavAidRecord* out) const;
  const NavAidRecord* GetNavAidEntry(int index) const;  // null outside the table
  bool IdentExists(const char* text) const;
  bool FindNavAidsByIdent(const char* text, int* out, int max) const;
  bool FindNavAids(const char* text, int* out, int max) const { return FindNavAidsByIdent(text, out, max); }
  int FindNavAidIndex(const char* text) const;  // -1 when none

  int GetBandStart(double latitude) const;
  int GetBandEnd(double latitude) const;
  bool GetVorInBox(const NavBox& box, int index, NavAidRecord* out) const;
  bool GetNdbInBox(const NavBox& box, int index, NavAidRecord* out) const;

  void Reset();             // this object's counters and the table's built state
  static void ResetTable(); // the reset for tests: the table empty and unbuilt
  static void RegisterRevisions();
  static size_t CopyStationTable(void* destination, size_t bytes);
  size_t CopyStagingArea(void* destination, size_t bytes) const;

 private:
  void StartStaging();
  bool ReadStationLines(NavDataFile& file, int32_t kind);
  bool StageStation(NavDataFile& file, const StationLine& station);
  bool GetStationInBox(const NavBox& box, int index, int32_t kind, NavAidRecord* out) const;
  void CopyStagedStation(const StationLine& station, int slot);

  int32_t writePosition_ = 0;
  int32_t vorCount_ = 0;
  int32_t ndbCount_ = 0;
  int32_t rangeCycle_ = 0;
  NavReadReport report_;
  std::vector<StationLine> staging_;  // filled by the first read, up to kMaxStations
};
