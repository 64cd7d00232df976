#pragma once
// The company routes of one directory: the files named origin "_" destination
// "_" route id with the extension ".Flp" (any case), listed all, by route id
// or by city pair, and the "Summary=" line of a listed file.
#include <array>
#include <cstdint>
#include <string>

#include "fms/route/FltPlanEntry.h"
#include "lib/OV_ErrorReport.h"

// A city-pair request: at most `maximum` entries are copied to `out`.
struct CompanyRouteRequest {
  const char* origin = nullptr;
  const char* destination = nullptr;
  int32_t maximum = 0;
  CompanyRouteEntry* out = nullptr;
};

// A listed file name split into its parts (title without extension).
struct CompanyRouteName {
  std::string origin;
  std::string destination;
  std::string routeId;
  std::string title;
};

class CCompanyRoute : public OV_ErrorReport {
 public:
  static constexpr int kMaxRoutes = 1000;
  static constexpr int kSummarySize = 2048;
  static constexpr int kDirectorySize = 256;
  static constexpr int kMaxSummaryFields = 200;

  enum SearchMode : int32_t { kSearchAll = 0, kSearchByRouteId = 1, kSearchByCityPair = 2 };

  CCompanyRoute();

  void SetDirectory(const char* path);
  const char* GetDirectory() const { return directory_.data(); }

  // Number of matching files, -1 when the directory cannot be searched.
  int ListRoutesForCityPair(const CompanyRouteRequest& request);
  // Title of the first file with that route id; empty when none.
  const char* FindRouteById(const char* routeId);
  // Title of the file of that city pair with that route id; without one (or
  // without a pair) the first file with that id, as FindRouteById. Route ids
  // repeat across city pairs, so a page that knows its pair asks this way.
  // The route found is entry 0 of the list; the others keep their order.
  const char* FindRouteByIdForCityPair(const char* routeId, const char* origin, const char* destination);
  // Number of files; -1 when the directory cannot be searched.
  int ListAllRoutes();
  bool GetEntry(int index, char* routeId, int routeIdSize, char* title, int titleSize) const;
  int GetRouteCount() const { return routeCount_; }
  const CompanyRouteEntry* GetEntries() const { return entries_.data(); }

  // The file's first line holding "Summary="; null when the index is not a
  // listed entry or the file cannot be opened.
  const char* GetRouteSummary(int index);
  const char* GetSummaryOrigin();
  const char* GetSummaryDestination();

  bool SearchAndList(int32_t mode);

  // Splits a file name at runs of '_' into origin, destination and route id
  // (the third part, its extension dropped whatever its case). False when the
  // name has fewer than three parts.
  static bool SplitFileName(const char* fileName, CompanyRouteName* out);

 private:
  static void ReportRevision();

  std::array<char, 20> foundTitle_{};
  std::array<char, kSummarySize> summary_{};
  std::array<char, kDirectorySize> directory_{};
  int32_t routeCount_ = 0;
  std::array<CompanyRouteEntry, kMaxRoutes> entries_{};
  std::array<char, 5> originFilter_{};
  std::array<char, 5> destinationFilter_{};
  std::array<char, 12> routeIdFilter_{};
  int32_t searchMode_ = kSearchAll;
  std::array<char, kSummarySize> summaryField_{};
};

// The file a company-route path names: the path itself when it exists, else,
// when it ends in ".Flp" in any case, the file of that title whose extension
// differs only in case. Backslashes are separators; "..\" is the program
// directory. The path as given when nothing matches.
std::string ResolveRouteFilePath(const std::string& path);
