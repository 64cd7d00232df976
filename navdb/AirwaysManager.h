#pragma once
// Airway look-ups in the airway file ("region,airway,sequence,fix,latitude,
// longitude,...,h" lines, the lines of one airway following each other in
// flight order). No table is kept: every look-up reads the file from its
// start and keeps the airway found, up to 200 fixes.
#include <array>
#include <cstdint>
#include <istream>
#include <string>

#include "lib/OV_ErrorReport.h"
#include "navdb/NavReadReport.h"

class NavDataFile;

struct AirwayFix {
  int32_t sequence;  // -1 in a cleared result
  char name[10];
  double latitude;
  double longitude;
  bool high;
};

struct AirwayData {
  int32_t lastIndex;  // the last fix stored; -1 when none
  int32_t regionCode;
  char name[10];
  std::array<AirwayFix, 200> fixes;
};

enum airway_region : int32_t {
  AIRWAY_REGION_USA = 1, AIRWAY_REGION_EUR, AIRWAY_REGION_SPA, AIRWAY_REGION_AFR, AIRWAY_REGION_CAN,
  AIRWAY_REGION_PAC, AIRWAY_REGION_EEU, AIRWAY_REGION_MES, AIRWAY_REGION_LAM, AIRWAY_REGION_SAM,
  AIRWAY_REGION_NONE
};

struct AirwayRequest {
  std::string path;
  std::string airway;  // FindAirwayWith replaces it by the full airway name
  std::string entryFix;
  std::string exitFix;
  std::string fix;
  int32_t regionCode = AIRWAY_REGION_NONE;
};

struct AirwayRegionResult {
  int32_t regionCode;
  char name[10];
};

class AirwaysManager : public OV_ErrorReport {
 public:
  static constexpr int kMaxFixes = 200;
  static constexpr int kMaxRegions = 10;
  static constexpr size_t kMaxPathLength = 1024;

  AirwaysManager();

  // Each look-up opens the request's path; the stream forms read a fixture.
  bool FindAirwayFrom(const AirwayRequest& request);
  bool FindAirwayFrom(const AirwayRequest& request, std::istream& stream);
  bool FindAirwayWith(AirwayRequest& request);
  bool FindAirwayWith(AirwayRequest& request, std::istream& stream);
  bool FindAirway(const AirwayRequest& request);
  bool FindAirway(const AirwayRequest& request, std::istream& stream);
  bool FindAirwayInRegion(const std::string& path, const char* airway, int32_t regionCode);
  bool FindAirwayInRegion(std::istream& stream, const char* airway, int32_t regionCode);
  int SearchAirwayRegions(const std::string& path, const char* airway);
  int SearchAirwayRegions(std::istream& stream, const char* airway);

  int GetAirwayFixes(AirwayData* out, bool includeEntry) const;
  void GetAirwayData(AirwayData* out) const;
  const char* GetAirwayName();
  int32_t GetRegionCode() const { return result_.regionCode; }
  bool ContainsFix(const char* fixName);
  bool IsFound() const { return found_; }
  int GetFixCount() const { return fixCount_; }
  const char* GetResultRegionName(int entry);  // entries 0..9
  bool RegionBlockContainsFix(int block, const char* fixName) const;  // blocks 0..9
  const NavReadReport& GetReadReport() const { return report_; }

  bool CheckFilePath(const std::string& path);
  static const char* RegionName(int32_t code);  // "" for codes outside 1..10
  int32_t RegionCodeOf(const char* text);
  static bool AirwayNameEquals(const char* field, const char* airway);

 private:
  // One line of the file split into its fields.
  struct AirwayLine {
    char* region;
    char* airway;
    char* fixName;
    int32_t sequence;
    double latitude;
    double longitude;
    bool high;
  };
  enum class Lookup { kFrom, kInRegion, kWithFix, kBetween, kRegions };
  enum class Pass { kFound, kNotFound, kNoLines, kNotOpened };

  static void RegisterRevisions();
  bool Run(Lookup lookup, AirwayRequest& request, std::istream* stream);
  Pass ReadOnce(Lookup lookup, AirwayRequest& request, std::istream* stream);
  bool NameMatches(const char* field, const std::string& airway) const;
  bool Dispatch(Lookup lookup, NavDataFile& file, AirwayRequest& request);
  bool RefuseCutResult(Lookup lookup, const AirwayRequest& request);
  bool NextLine(NavDataFile& file, AirwayLine& line);
  static bool ReadPlainAirwayLine(char* text, AirwayLine& line);
  void ClearResult();
  void SetRegion(int32_t code);
  void AddAirwayFix(const AirwayLine& line);
  static void AddFix(AirwayData& block, int position, const AirwayLine& line);
  bool ReadAirwayInRegion(NavDataFile& file, const AirwayRequest& request);
  bool ReadAirwayWithFix(NavDataFile& file, AirwayRequest& request);
  bool ReadAirwayBetween(NavDataFile& file, const AirwayRequest& request);
  int ReadAirwayRegions(NavDataFile& file, const char* airway);
  static bool BlockContains(const AirwayData& block, const char* fixName);
  int ClampIndex(int index) const;

  std::array<char, 1024> textBuffer_{};
  std::array<char, 4> regionNameBuffer_{};
  int32_t lastRegionCode_ = AIRWAY_REGION_NONE;
  AirwayData result_{};
  std::array<AirwayRegionResult, kMaxRegions> regionResults_{};
  std::array<AirwayData, kMaxRegions> regionBlocks_{};
  bool entryFound_ = false;
  int32_t entryIndex_ = 0;
  bool exitFound_ = false;
  int32_t exitIndex_ = 0;
  std::string path_;
  bool found_ = false;
  std::string regionFilter_;
  int32_t fixCount_ = 0;
  bool cut_ = false;  // fixes of the result were dropped at the 200-fix cap
  // The look-ups by name take an airway of exactly that name first; only
  // when none answers do they take any airway whose name contains it.
  bool exactNames_ = true;
  int linesSeen_ = 0;  // lines after the first, well-formed or not
  std::array<char, 1024> lineBuffer_{};
  NavReadReport report_;
  int regionCount_ = 0;
};
