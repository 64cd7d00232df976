#pragma once
// The runway table: up to 40,000 runway ends with their ILS, loaded once per
// process from the runway file ("ICAO,runway,ILS,length,ILS frequency,course,
// latitude,longitude,elevation" lines). Every user holds its own manager
// object. Searches answer -1 for "none found".
#include <array>
#include <cstdint>
#include <istream>
#include <string_view>

#include "lib/NavGeo.h"
#include "lib/OV_ErrorReport.h"
#include "navdb/NavReadReport.h"

class NavDataFile;

struct RunwayRecord {
  char icao[5];
  char ident[4];     // "09L"
  char ilsIdent[5];  // empty without an ILS
  double length;     // metres
  double ilsFrequency;  // MHz; 0 without an ILS
  double course;        // degrees true; the runway is valid below 360
  double latitude;      // threshold
  double longitude;
  double elevation;  // threshold, metres
};

// Both thresholds of a runway and the course between them.
struct RunwayEnds {
  double firstLongitude;
  double firstLatitude;
  double firstElevation;
  double oppositeLongitude;
  double oppositeLatitude;
  double oppositeElevation;
  int32_t index;
  int32_t oppositeIndex;
  double course;  // degrees, from the first threshold to the opposite one
};

class CRunwayManager : public OV_ErrorReport {
 public:
  static constexpr int kMaxRunways = 40000;
  static constexpr double kIlsRange = 70000.0;  // metres

  CRunwayManager();

  bool ReadDataBase(const char* path);
  bool ReadDataBase(std::istream& stream, std::string_view name);

  static int GetNumRunways();
  static bool IsLoaded();
  int GetBadLineCount() const { return report_.BadLineCount(); }
  const char* GetLastBadLine() const { return report_.LastBadLine(); }
  bool IsTableFull() const { return report_.IsTableFull(); }
  const NavReadReport& GetReadReport() const { return report_; }

  static bool IsRunwayValid(const RunwayRecord& runway) { return runway.course < 360.0; }
  bool GetRunway(int index, RunwayRecord* out) const;
  int GetAirportRunways(const char* text, int* out, int max) const;
  int FindFirstRunway(const char* text) const;  // -1 when none or the table is empty
  int FindRunway(const char* text) const;       // "EGLL09L"; -1 when none
  int FindExactRunway(const char* icao, const char* ident) const;
  int GetRunwaysByIls(const char* ident, int* out, int max) const;
  int GetRunwaysByIlsFrequency(double frequency, int* out, int max) const;
  int GetRunwaysByIlsFrequencyNear(double frequency, int* out, int max, const GeoPosition& position) const;
  bool IsWithinIlsRange(const RunwayRecord& runway, const GeoPosition& position) const;
  double GetIlsFrequency(int index) const;
  bool GetReciprocalRunway(const RunwayRecord& runway, RunwayRecord* out) const;
  bool MakeRunwayWaypoint(const char* text, RunwayEnds* out) const;

  double GetRunwayLatitude(const char* text) const;   // -99.0 when not found
  double GetRunwayLongitude(const char* text) const;  // -99.0 when not found
  double GetRunwayElevationByIcao(const char* text) const;
  double GetRunwayElevation(int index) const;

  // "09L" -> "27R", "18" -> "36", "17C" -> "35C"; false when the ident does
  // not start with a runway number 1..36.
  static bool ReciprocalIdent(const char* ident, char* out, size_t size);
  static void ClearRunwayTable();  // the reset for tests
  static void RegisterRevisions();
  static void RegisterReadRwyDataRevision();

 private:
  static void MarkLoaded();
  bool ReadRunwayFile(NavDataFile& file);
  bool StoreRunway(NavDataFile& file, const RunwayRecord& runway);
  int SelectRunways(int* out, int max, bool (*match)(const RunwayRecord&, const void*), const void* context) const;

  NavReadReport report_;
};
