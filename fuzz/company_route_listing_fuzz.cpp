// A company-route directory of one file: the input's first line is the file
// name, the rest its contents. The listing takes the file exactly when its
// name has three "_" parts and a route file's extension; entries, the summary
// and its two airports stay terminated inside their fields.
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>

#include "fms/route/CCompanyRoute.h"
#include "fms/route/CFltPlanAccess.h"
#include "fuzz/FuzzSupport.h"

namespace {
bool IsRouteFileName(std::string_view name) {
  if (name.size() < 4) return false;
  std::string tail(name.substr(name.size() - 4));
  for (char& c : tail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return tail == ".flp";
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const size_t lineEnd = std::min(input.find('\n'), input.size());
  // A name the file system takes: no separator, no zero byte, not "." or "..".
  std::string name(input.substr(0, std::min<size_t>(lineEnd, 200)));
  for (char& c : name) {
    if (c == '/' || c == '\0') c = '_';
  }
  if (name.empty() || name == "." || name == "..") name = "EGLL_LFPG_001.Flp";
  const std::string contents(input.substr(std::min(lineEnd + 1, input.size())));

  const std::string directory = fuzz::Scratch().File("routes");
  std::error_code ignored;
  std::filesystem::remove_all(directory, ignored);
  std::filesystem::create_directories(directory);
  fuzz::WriteScratchFile("routes/" + name, contents);

  CompanyRouteName parts;
  const bool splits = CCompanyRoute::SplitFileName(name.c_str(), &parts);
  CCompanyRoute routes;
  routes.SetDirectory(directory.c_str());
  const int count = routes.ListAllRoutes();
  const int expected = splits && IsRouteFileName(name) ? 1 : 0;
  FUZZ_REQUIRE(count == expected, "%d routes listed for \"%s\", %d expected", count, name.c_str(), expected);
  if (count == 1) {
    const CompanyRouteEntry& entry = routes.GetEntries()[0];
    FUZZ_REQUIRE(fuzz::IsTerminated(entry.title, sizeof entry.title) &&
                     fuzz::IsTerminated(entry.routeId, sizeof entry.routeId),
                 "entry texts");
    FUZZ_REQUIRE(parts.title.compare(0, std::strlen(entry.title), entry.title) == 0, "title %s of %s", entry.title,
                 name.c_str());
    if (const char* summary = routes.GetRouteSummary(0)) {
      FUZZ_REQUIRE(std::strlen(summary) < CCompanyRoute::kSummarySize, "summary length");
      FUZZ_REQUIRE(std::strlen(routes.GetSummaryOrigin()) < CCompanyRoute::kSummarySize, "origin length");
      FUZZ_REQUIRE(std::strlen(routes.GetSummaryDestination()) < CCompanyRoute::kSummarySize, "destination length");
    }
    CompanyRouteEntry pair[2] = {};
    const int found = routes.ListRoutesForCityPair({parts.origin.substr(0, 4).c_str(),
                                                    parts.destination.substr(0, 4).c_str(), 2, pair});
    FUZZ_REQUIRE(found >= 0 && found <= 1, "%d routes for the city pair", found);
  }
  CFltPlanAccess plans;
  FUZZ_REQUIRE(plans.ListPlanFiles(directory.c_str(), "") <= CFltPlanAccess::kMaxPlanFiles, "plan files");
  return 0;
}
