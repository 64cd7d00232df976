#pragma once
// Departure (SID) and arrival (STAR) procedures of one airport and runway,
// read from a procedure file: up to 20 procedures of up to 10 legs each. The
// names go back to the DEPARTURE and ARRIVAL pages; the legs of the chosen one
// are inserted into a plan as temporary waypoints.
//
// File: line 1 skipped; a section header "[airport/name/runway/transition]"
// (transition optional, runway "RW27L", "RW09B" for both, or "ALL"), then one
// comma-separated leg per line until an empty line.
#include <array>
#include <cstdint>
#include <istream>
#include <string>

#include "lib/LogFileClass.h"
#include "lib/NavGeo.h"
#include "lib/OV_ErrorReport.h"
#include "navdb/RunwayManager.h"
#include "navdb/Terrain.h"

class CRouteManager;
class InputFileClass;

// One line of the list handed back to a page.
struct ProcedureListEntry {
  char Name[10];
  char Transition[10];
};

// Filled by the page, completed by the reader.
struct ProcedureListRequest {
  char FileName[1024];
  int32_t Count;       // written by the reader; the pages preset -1
  char Airport[20];
  char Runway[20];
  int32_t Maximum;     // entries the page offers (20)
  ProcedureListEntry* Entries;
};

struct ProcedureLeg {
  bool Skip;
  int32_t Field1;
  int32_t Field3;
  char Field2[10];
  char Field7[10];
  char FixId[10];
  double Latitude;   // degrees
  double Longitude;  // degrees
  char LegKind;      // 'R' legs are not inserted
  double Field13;    // the course handed to the inserted waypoint
  int32_t Constraint;  // wpt_alt_constraint
  double Altitude;     // m
};

class CSidStarReader : public OV_ErrorReport {
 public:
  static constexpr int kMaxProcedures = 20;
  static constexpr int kMaxLegs = 10;
  static constexpr int kLineSize = 256;
  static constexpr int kMinLegFields = 17;
  static constexpr int32_t kProcedureLegIndex = 30000;
  static constexpr double kNoStartLongitude = 181.0;
  static constexpr double kNoStartLatitude = 91.0;

  CSidStarReader();

  bool ReadSidFile(ProcedureListRequest& request);
  bool ReadStarFile(ProcedureListRequest& request);
  // The same reading from a stream (the file name then only names it).
  bool ReadProcedureStream(std::istream& stream, ProcedureListRequest& request, bool star);

  // mode: true SID, false STAR. False, inserting nothing, for an index that
  // is not one of the procedures read.
  bool InsertProcedure(bool sid, int slot, int procedure, CRouteManager* route);

  static bool RunwayMatches(const char* headerRunway, const char* requested);
  bool MakeBearingDistanceFix(const GeoPosition& previous, char** fields, ProcedureLeg* leg);
  void MarkDuplicateLegs(int procedure);

  int GetProcedureCount() const { return procedureCount_; }
  int GetLegCount(int procedure) const;
  const ProcedureLeg* GetLeg(int procedure, int leg) const;
  GeoPosition GetStartPoint() const { return GeoPosition{startLongitude_, startLatitude_, 0.0}; }
  bool IsStarMode() const { return star_; }

 private:
  struct Procedure {
    int32_t legCount = 0;
    std::array<ProcedureLeg, kMaxLegs> legs{};
  };

  static void ReportRevision();
  bool ReadProcedureFile(ProcedureListRequest& request);
  bool ReadOpenFile(InputFileClass& file, ProcedureListRequest& request);
  int ScanProcedures(InputFileClass& file, ProcedureListRequest& request);
  bool HeaderMatches(char* line, const ProcedureListRequest& request, std::string* name, std::string* transition);
  void ComputeRunwayEnd(const ProcedureListRequest& request);
  void ReadLegs(int procedure, InputFileClass& file);
  bool ParseLeg(char* line, const GeoPosition& previous, ProcedureLeg* leg);

  LogFileClass log_;
  Terrain terrain_;
  CRunwayManager runways_;
  double startLongitude_ = kNoStartLongitude;
  double startLatitude_ = kNoStartLatitude;
  bool star_ = false;
  std::string fileName_;
  int32_t legCount_ = 0;
  std::array<Procedure, kMaxProcedures> procedures_{};
  std::array<char, kLineSize> line_{};
  int32_t procedureCount_ = 0;
};
