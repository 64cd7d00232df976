#pragma once
// The airport table: one process-wide table of up to 20,000 airports, loaded
// once from the airport file ("PSSAPT.dat"); every user holds its own small
// manager object over it. Searches answer -1 for "none found".
#include <array>
#include <cstdint>
#include <istream>
#include <string_view>
#include <vector>

#include "lib/OV_ErrorReport.h"
#include "navdb/NavBox.h"
#include "navdb/NavReadReport.h"

class NavDataFile;

struct AirportRecord {
  char icao[5];
  char name[51];
  double magVar;  // degrees east; kUnknownMagVar when not known
  double latitude;
  double longitude;
  double transitionAltitude;  // metres
  double elevation;           // feet in the table, metres in CopyAirportRecord's copy
};

struct NearestAirportEntry {
  int32_t index;
  double distance;  // metres
  double bearing;   // radians 0..2 pi, from the search position
};

class CAirportManager : public OV_ErrorReport {
 public:
  static constexpr int kMaxAirports = 20000;
  static constexpr int kNearestListSize = 150;
  static constexpr double kUnknownMagVar = -999.9;
  static constexpr double kDefaultTransitionAltitude = 1219.2;  // metres, 4,000 ft
  static constexpr double kNoNearestDistance = 10000000.0;      // metres: the distance of an empty entry

  CAirportManager();

  // Loads the table once per process; later calls answer true at once.
  bool ReadDataBase(const char* path);
  bool ReadDataBase(std::istream& stream, std::string_view name);
  bool ReadAirportElevationFile(const char* path);
  bool ReadAirportElevationFile(std::istream& stream, std::string_view name);

  static int GetNumAirports();
  static bool IsLoaded();
  int GetBadLineCount() const { return report_.BadLineCount(); }
  const char* GetLastBadLine() const { return report_.LastBadLine(); }
  bool IsTableFull() const { return report_.IsTableFull(); }
  const NavReadReport& GetReadReport() const { return report_; }

  bool FindAirport(const char* icao);
  bool GetAirportByIcao(const char* icao, AirportRecord* out);
  bool GetAirportByIcaoRaw(const char* icao, AirportRecord* out);
  int SearchAirport(const char* text);      // -1 when none
  int SearchAirportName(const char* text);  // -1 when none
  int GetCurrentIndex() const { return currentIndex_; }

  bool CopyAirportRecord(int index, AirportRecord* out) const;
  bool CopyAirportRecordRaw(int index, AirportRecord* out) const;
  bool GetAirportInBox(const NavBox& box, int index, AirportRecord* out) const;
  // The slots of the airports whose latitudes lie from south to north (both
  // included), in table order, through an index by latitude kept beside the
  // table: a box scan reads only these.
  static void SlotsInLatitudes(double north, double south, std::vector<int32_t>& out);
  const char* GetIcao(int index);
  const char* GetAirportName(int index);
  double GetMagVar(int index) const;
  double GetElevation(int index) const;  // feet
  double GetTransitionAltitude(int index) const;
  double GetElevationByName(const char* text);
  bool SetElevation(int index, double feet);

  int GetNearestAirports(double latitude, double longitude, NearestAirportEntry* out, int n) const;
  bool StepNearestAirportSearch(double latitude, double longitude);
  int GetNearestIndex() const;  // -1 while the result list is empty
  int GetNearestCount() const { return resultCount_; }
  double GetNearestDistance(int entry) const;
  void GetNearestList(NearestAirportEntry* out, int n) const;

  static double TransitionAltitudeForRegion(const char* icao);
  static size_t CopyAirportTable(void* destination, size_t bytes);
  static void ClearAirportTable();  // the reset for tests

 private:
  static void RegisterRevisions();
  static bool IsValidSlot(int index);
  static void MarkLoaded();
  bool ReadAirportFile(NavDataFile& file);
  bool ReadElevationLines(NavDataFile& file);
  bool FinishRead(bool opened);
  bool StoreAirport(NavDataFile& file, const AirportRecord& record);
  void SortNearestAirports();

  std::array<char, 56> textBuffer_{};
  std::array<NearestAirportEntry, kNearestListSize> candidates_{};
  std::array<NearestAirportEntry, kNearestListSize> results_{};
  int32_t scanCursor_ = 0;
  int32_t candidateCount_ = 0;
  int32_t resultCount_ = 0;
  NavReadReport report_;
  int32_t currentIndex_ = 0;
};
