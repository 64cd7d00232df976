#pragma once
// Company-route and saved-plan files: reads a file's waypoint lines into a
// table of up to 250 entries (both company-route layouts and the save
// layout), writes the save layout, and lists plan files of a directory.
// Inserting the entries into a flight plan is the route manager's side.
#include <array>
#include <cstdint>
#include <istream>
#include <memory>
#include <ostream>
#include <span>
#include <string>

#include "fms/route/CCompanyRoute.h"
#include "fms/route/CSidStarReader.h"
#include "fms/route/FltPlanEntry.h"
#include "lib/LogFileClass.h"
#include "lib/OV_ErrorReport.h"

class CRouteManager;
class SettingsFileClass;
struct FmcSharedData;

// What a saved plan keeps of its INIT page; an empty text or a negative
// cost index is a value the plan does not have.
struct PlanInitValues {
  std::string cruiseLevel;  // "FL310"
  std::string flightNumber;
  int32_t costIndex = -1;
};

// One plan file found by ListPlanFiles.
struct PlanFileEntry {
  char path[1024];
  char routeName[10];
};

class CFltPlanAccess : public OV_ErrorReport {
 public:
  static constexpr int kMaxEntries = 250;
  static constexpr int kMaxPlanFiles = 10;
  static constexpr int kLineSize = 1024;
  static constexpr const char* kSaveStart = "<Start Of Flight Plan>";
  static constexpr const char* kSaveEnd = "<End Of Flight Plan>";

  CFltPlanAccess();
  ~CFltPlanAccess();
  CFltPlanAccess(const CFltPlanAccess&) = delete;
  CFltPlanAccess& operator=(const CFltPlanAccess&) = delete;

  // Reads an open file from its first line: the entry count, -1 when the
  // first two lines cannot be read or the file is of no layout the reader
  // knows (the table then keeps what it held).
  int ReadEntriesOnly(SettingsFileClass& file);
  int ReadEntriesOnly(std::istream& stream);
  // Opens the path (a ".Flp" extension in any case) and reads it; -1 also
  // when it cannot be opened.
  int ReadEntriesOnlyFromPath(const std::string& path);
  // The reading itself, shared by every reader.
  int ReadFlightPlan(SettingsFileClass& file);

  bool GetEntry(int index, FltPlanEntry* out) const;
  int GetEntryCount() const { return entryCount_; }
  std::span<const FltPlanEntry> Entries() const { return {entries_.data(), static_cast<size_t>(entryCount_)}; }

  // One waypoint line into the work entry; true when it parsed. A line
  // without a name and a numeric index, or a point of its own position
  // without a valid position, is refused and leaves the work entry as it was.
  bool ParseWaypointLine(const char* line);
  // Lines of the last file read that were refused (each logged with its
  // number and reason).
  int GetRefusedLineCount() const { return refusedLines_; }
  const FltPlanEntry& GetWorkEntry() const { return workEntry_; }
  // "N51 28 38.5" / "51.4773" forms; false (nothing stored) when invalid.
  static bool ParseLatitude(const char* text, double* out);
  static bool ParseLongitude(const char* text, double* out);

  const char* GetOrigin() const { return origin_.data(); }
  const char* GetDestination() const { return destination_.data(); }
  const char* GetCruiseLevel() const { return cruiseLevel_.data(); }
  const char* GetFlightNumber() const { return flightNumber_.data(); }
  int32_t GetCostIndex() const { return costIndex_; }

  // The save layout: start line, origin, destination, the INIT values the
  // plan has (CrzAlt, FltNumber, CostIndex lines), the summary line (left
  // out when it would not fit a line), one line per entry with its position
  // and airway (a blank for none), end line.
  static std::string FormatFlightPlan(const char* origin, const char* destination,
                                      std::span<const FltPlanEntry> entries, const PlanInitValues& init = {});
  static std::string FormatWaypointLine(const FltPlanEntry& entry);
  bool WriteFlightPlan(SettingsFileClass& file, const char* origin, const char* destination,
                       std::span<const FltPlanEntry> entries, const PlanInitValues& init = {});
  bool WriteFlightPlan(std::ostream& stream, const char* origin, const char* destination,
                       std::span<const FltPlanEntry> entries, const PlanInitValues& init = {});
  // Creates or replaces the file: written whole into a temporary file beside
  // it, then renamed over it, so that a failed write or close leaves the old
  // file as it was. False with the error text when anything fails.
  bool SaveEntries(const std::string& path, const char* origin, const char* destination,
                   std::span<const FltPlanEntry> entries, const PlanInitValues& init = {});

  // Plan files of a directory whose names contain the filter, at most 10
  // (later matches overwrite the tenth).
  int ListPlanFiles(const char* directory, const char* filter);
  int GetPlanFileCount() const { return planFileCount_; }
  const PlanFileEntry* GetPlanFile(int index) const;
  // The third "_" field of a file name up to its first ".", 9 characters;
  // false when the name has no more than two fields.
  static bool ExtractRouteName(const char* fileName, char* routeName, int size);

  CCompanyRoute& CompanyRoutes() { return companyRoutes_; }

  // ---- With a route manager (RouteCompanyRoutes.cpp) ----
  // Writes the plan's STANDARD waypoints in the save layout; false with the
  // error text for an empty plan or a file that cannot be written.
  bool SaveFlightPlan(const std::string& path, CRouteManager& route);
  // Saves the plan as "<origin>_<destination>_<name>.Flp" inside the
  // directory, so the company-route listing finds it by its city pair.
  bool SaveAsCompanyRoute(const std::string& directory, const char* name, CRouteManager& route);
  // Letters, digits and '-', 1 to 9 characters.
  static bool IsValidSaveName(const char* name);
  // Reads the file, then clears the plan; false (the plan kept) when it
  // cannot be read as a route.
  bool LoadCompanyRoute(const std::string& path, CRouteManager& route);
  // Reads the file into the entry table without touching the plan; false
  // with the error text when it cannot be opened, is of no layout the reader
  // knows, names no four-letter origin and destination or holds no waypoint.
  bool ReadRouteFile(const std::string& path, CRouteManager& route);
  // Inserts the entries in front of the destination (slot 0 without one) and
  // makes them permanent; with the INIT values of a company-route layout also
  // sets cruise level, flight number, cost index and the cruise altitude.
  void LoadIntoRoute(CRouteManager& route, FmcSharedData* data);
  // Inserts the entries between the alternate's origin and the alternate.
  void LoadAlternateRoute(CRouteManager& route);
  // Cruise altitude of a level text "FL350": metres.
  static double CruiseAltitudeOfLevel(const char* level);
  // True when the last file read carried cruise level, flight number or
  // cost index (the company-route layouts carry all three, the save layout
  // those the saved plan had).
  bool HasInitValues() const { return levelRead_ || flightNumberRead_ || costIndexRead_; }

  // ---- SID and STAR procedures ----
  bool GetSidList(ProcedureListRequest& request);
  bool GetStarList(ProcedureListRequest& request);
  bool InsertSid(int procedure, CRouteManager& route);
  bool InsertStar(int procedure, CRouteManager& route);
  CSidStarReader& SidStarReader() { return sidStar_; }

 private:
  static void ReportRevision();
  void ReadVersion1(SettingsFileClass& file);
  void ReadVersion2(SettingsFileClass& file);
  void ReadSaveLayout(SettingsFileClass& file);
  void ReadWaypointLines(SettingsFileClass& file, bool stopAtEndLine);
  // A CrzAlt, FltNumber or CostIndex line of the save layout: true when the
  // line is one (taken, or refused with its reason in lineProblem_).
  bool ReadSavedInitLine(const char* line, bool* taken);
  void SetInitValuesRead(bool read);
  // The next line, read whole however long; lineWhole_ false for one that
  // held more than a line may.
  bool ReadLine(SettingsFileClass& file, char* line, int size);
  // A header line: an overlong one keeps its place but is read as empty.
  void ReadHeaderLine(SettingsFileClass& file, char* line, int size, bool* read);
  void RefuseLine(SettingsFileClass& file, const char* problem);

  std::array<PlanFileEntry, kMaxPlanFiles> planFiles_{};
  LogFileClass log_;
  int32_t planFileCount_ = 0;
  std::array<char, 5> origin_{};
  std::array<char, 5> destination_{};
  std::array<char, 6> cruiseLevel_{};
  std::array<char, 9> flightNumber_{};  // the eight characters INIT takes
  int32_t costIndex_ = 0;
  std::array<char, 10> routeName_{};
  CSidStarReader sidStar_;
  CCompanyRoute companyRoutes_;
  int32_t entryCount_ = 0;
  int32_t waypointCount_ = 0;
  FltPlanEntry workEntry_{};
  std::array<FltPlanEntry, kMaxEntries> entries_{};
  bool levelRead_ = false;
  bool flightNumberRead_ = false;
  bool costIndexRead_ = false;
  int32_t lineNumber_ = 0;
  int32_t refusedLines_ = 0;
  bool lineWhole_ = true;
  const char* lineProblem_ = nullptr;  // why the last waypoint line was refused
};
