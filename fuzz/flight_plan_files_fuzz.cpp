// Company-route and saved-plan files through the reader by path the route
// pages use. A reading keeps at most 250 entries with terminated texts and,
// where a line gave a position, one in range; what it read, saved in the
// save layout, reads back as the same entries and saves as the same text.
#include <cstring>
#include <algorithm>
#include <string>
#include <string_view>

#include "fms/route/CFltPlanAccess.h"
#include "fuzz/FuzzSupport.h"

namespace {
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

  const std::string firstLine(reinterpret_cast<const char*>(data), std::min(size, std::string_view(reinterpret_cast<const char*>(data), size).find('\n')));
  char routeName[10];
  if (CFltPlanAccess::ExtractRouteName(firstLine.c_str(), routeName, sizeof routeName)) {
    FUZZ_REQUIRE(fuzz::IsTerminated(routeName, sizeof routeName), "route name");
  }
  return 0;
}
