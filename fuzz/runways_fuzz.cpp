// The runway file through the simulator's load by path: every line after
// the first is stored or counted as bad, stored runways have terminated
// texts and a threshold in range, the table stays within capacity.
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "navdb/RunwayManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = fuzz::WriteScratchFile("pssrwy.dat", data, size);
  CRunwayManager::ClearRunwayTable();
  CRunwayManager manager;
  const bool loaded = manager.ReadDataBase(path.c_str());
  FUZZ_REQUIRE(loaded || !manager.GetMessage().empty(), "a failed load says why");

  const int count = CRunwayManager::GetNumRunways();
  FUZZ_REQUIRE(count >= 0 && count <= CRunwayManager::kMaxRunways, "count %d", count);
  for (int i = 0; i < count; ++i) {
    RunwayRecord runway{};
    FUZZ_REQUIRE(manager.GetRunway(i, &runway), "slot %d of %d", i, count);
    FUZZ_REQUIRE(fuzz::InRange(runway.latitude, runway.longitude), "runway %d at %f %f", i, runway.latitude,
                 runway.longitude);
    FUZZ_REQUIRE(fuzz::IsTerminated(runway.icao, sizeof(runway.icao)) &&
                     fuzz::IsTerminated(runway.ident, sizeof(runway.ident)) &&
                     fuzz::IsTerminated(runway.ilsIdent, sizeof(runway.ilsIdent)),
                 "texts of %d", i);
  }
  if (loaded && !manager.IsTableFull()) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const int expected = fuzz::RecordLines(text, 255, true);
    const int bad = manager.GetBadLineCount();
    FUZZ_REQUIRE(count + bad == expected, "%d stored + %d bad of %d record lines", count, bad, expected);
  }
  return 0;
}
