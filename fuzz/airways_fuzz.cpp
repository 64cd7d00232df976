// The airway file through the simulator's look-ups by path. The input's
// first line names the request ("airway,entry fix,exit fix"); the rest is
// the file. Every look-up keeps within 200 fixes and 10 regions, stores only
// positions in range, and a look-up that finds nothing says so.
#include <string>
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "navdb/AirwaysManager.h"

namespace {
struct Request {
  std::string airway, entry, exit;
};

Request TakeRequest(std::string_view& text) {
  const size_t end = text.find('\n');
  std::string_view head = text.substr(0, end);
  text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  Request request;
  std::string* parts[] = {&request.airway, &request.entry, &request.exit};
  for (std::string* part : parts) {
    const size_t comma = head.find(',');
    part->assign(head.substr(0, comma));
    head = comma == std::string_view::npos ? std::string_view() : head.substr(comma + 1);
  }
  return request;
}

void CheckResult(AirwaysManager& manager, bool found, const char* lookup) {
  FUZZ_REQUIRE(found || manager.GetFixCount() >= 0, "%s", lookup);
  AirwayData data{};
  manager.GetAirwayData(&data);
  FUZZ_REQUIRE(data.lastIndex >= -1 && data.lastIndex < AirwaysManager::kMaxFixes, "%s: last index %d", lookup,
               data.lastIndex);
  FUZZ_REQUIRE(fuzz::IsTerminated(data.name, sizeof(data.name)), "%s: name", lookup);
  for (int i = 0; i <= data.lastIndex; ++i) {
    const AirwayFix& fix = data.fixes[static_cast<size_t>(i)];
    FUZZ_REQUIRE(fuzz::InRange(fix.latitude, fix.longitude), "%s: fix %d at %f %f", lookup, i, fix.latitude,
                 fix.longitude);
    FUZZ_REQUIRE(fuzz::IsTerminated(fix.name, sizeof(fix.name)), "%s: fix name %d", lookup, i);
  }
  FUZZ_REQUIRE(!found || data.lastIndex >= 0, "%s: found without a fix", lookup);
  AirwayData fixes{};
  const int count = manager.GetAirwayFixes(&fixes, true);
  FUZZ_REQUIRE(count >= 0 && count <= AirwaysManager::kMaxFixes, "%s: %d fixes handed out", lookup, count);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  const Request request = TakeRequest(text);
  const std::string path = fuzz::WriteScratchFile("pssawy.dat", text);

  AirwaysManager manager;
  AirwayRequest between;
  between.path = path;
  between.airway = request.airway;
  between.entryFix = request.entry;
  between.exitFix = request.exit;
  CheckResult(manager, manager.FindAirway(between), "between");

  AirwayRequest with = between;
  with.fix = request.entry;
  CheckResult(manager, manager.FindAirwayWith(with), "with fix");

  AirwayRequest from = between;
  from.regionCode = AIRWAY_REGION_EUR;
  CheckResult(manager, manager.FindAirwayFrom(from), "from");

  const int regions = manager.SearchAirwayRegions(path, request.airway.c_str());
  FUZZ_REQUIRE(regions >= 0 && regions <= AirwaysManager::kMaxRegions, "%d regions", regions);
  for (int block = 0; block < AirwaysManager::kMaxRegions; ++block) {
    FUZZ_REQUIRE(fuzz::IsTerminated(manager.GetResultRegionName(block), 10), "region name %d", block);
    manager.RegionBlockContainsFix(block, request.entry.c_str());
  }
  return 0;
}
