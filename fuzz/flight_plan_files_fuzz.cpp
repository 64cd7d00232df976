// Company-route and saved-plan files through the reader by path the route
// pages use. A reading keeps at most 250 entries with terminated texts and,
// where a line gave a position, one in range; what it read, saved in the
// save layout, reads back as the same entries and saves as the same text.
// The listing of the directory then gives each file its own summary line.
#include <cstring>
#include <algorithm>
#include <string>
#include <string_view>

#include "fms/route/CCompanyRoute.h"
#include "fms/route/CFltPlanAccess.h"
#include "fuzz/FuzzSupport.h"
#include "lib/SettingsFileClass.h"

namespace {
// The first line of the file holding "Summary=" as a line read of 1023
// characters hands it out, cut to the summary's size; empty when none does.
std::string SummaryOf(const std::string& text) {
  size_t start = 0;
  while (start < text.size()) {
    size_t end = std::min(text.size(), start + SettingsFileClass::kLineSize - 1);
    const size_t newLine = text.find('\n', start);
    if (newLine != std::string::npos && newLine < end) end = newLine + 1;
    const std::string piece = text.substr(start, end - start).c_str();
    if (piece.find("Summary=") != std::string::npos) return piece.substr(0, CCompanyRoute::kSummarySize - 1);
    start = end;
  }
  return std::string();
}

// Every listed route file of the scratch directory gives its own summary.
void CheckSummaries(const std::string& fuzzed, const std::string& saved) {
  CCompanyRoute routes;
  routes.SetDirectory(fuzz::Scratch().Path().c_str());
  const int listed = routes.ListAllRoutes();
  FUZZ_REQUIRE(listed == 2, "%d route files listed", listed);
  for (int i = 0; i < listed; ++i) {
    char routeId[12];
    char title[20];
    FUZZ_REQUIRE(routes.GetEntry(i, routeId, sizeof routeId, title, sizeof title), "entry %d", i);
    const char* summary = routes.GetRouteSummary(i);
    FUZZ_REQUIRE(summary != nullptr, "summary of %s: %s", title, routes.GetMessage().c_str());
    const std::string expected = SummaryOf(std::string(title) == "EGLL_LFPG_FUZZ" ? fuzzed : saved);
    FUZZ_REQUIRE(expected == summary, "summary of %s \"%s\", file holds \"%s\"", title, summary, expected.c_str());
    FUZZ_REQUIRE(std::strlen(routes.GetSummaryOrigin()) < CCompanyRoute::kSummarySize, "origin");
    FUZZ_REQUIRE(std::strlen(routes.GetSummaryDestination()) < CCompanyRoute::kSummarySize, "destination");
  }
}

void CheckEntries(const CFltPlanAccess& plan, int count) {
  FUZZ_REQUIRE(count == plan.GetEntryCount() && count <= CFltPlanAccess::kMaxEntries, "%d entries, count %d", count,
               plan.GetEntryCount());
  for (const FltPlanEntry& entry : plan.Entries()) {
    FUZZ_REQUIRE(fuzz::IsTerminated(entry.name, sizeof entry.name) && fuzz::IsTerminated(entry.airway, sizeof entry.airway),
                 "entry texts");
    if (entry.positionRead) {
      FUZZ_REQUIRE(fuzz::InRange(entry.latitude, entry.longitude), "%s at %f %f", entry.name, entry.latitude,
                   entry.longitude);
    }
  }
  FUZZ_REQUIRE(fuzz::IsTerminated(plan.GetOrigin(), 5) && fuzz::IsTerminated(plan.GetDestination(), 5), "city pair");
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = fuzz::WriteScratchFile("EGLL_LFPG_FUZZ.Flp", data, size);
  CFltPlanAccess plan;
  const int count = plan.ReadEntriesOnlyFromPath(path);
  if (count < 0) {
    FUZZ_REQUIRE(plan.GetEntryCount() == 0, "a refused file left %d entries", plan.GetEntryCount());
    FUZZ_REQUIRE(!plan.GetMessage().empty(), "a refused file says why");
    return 0;
  }
  CheckEntries(plan, count);

  const std::string saved = CFltPlanAccess::FormatFlightPlan(plan.GetOrigin(), plan.GetDestination(), plan.Entries());
  const std::string savedPath = fuzz::WriteScratchFile("EGLL_LFPG_SAVED.Flp", saved);
  CFltPlanAccess again;
  const int countAgain = again.ReadEntriesOnlyFromPath(savedPath);
  FUZZ_REQUIRE(countAgain == count, "saved %d entries, read back %d", count, countAgain);
  CheckEntries(again, countAgain);
  const std::string savedAgain =
      CFltPlanAccess::FormatFlightPlan(again.GetOrigin(), again.GetDestination(), again.Entries());
  FUZZ_REQUIRE(savedAgain == saved, "saved again differs:\n%s\nthen\n%s", saved.c_str(), savedAgain.c_str());
  CheckSummaries(std::string(reinterpret_cast<const char*>(data), size), saved);

  const std::string firstLine(reinterpret_cast<const char*>(data), std::min(size, std::string_view(reinterpret_cast<const char*>(data), size).find('\n')));
  char routeName[10];
  if (CFltPlanAccess::ExtractRouteName(firstLine.c_str(), routeName, sizeof routeName)) {
    FUZZ_REQUIRE(fuzz::IsTerminated(routeName, sizeof routeName), "route name");
  }
  return 0;
}
