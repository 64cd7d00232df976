// The airport file through the simulator's load by path: every line after
// the first is stored or counted as bad, stored airports have a terminated
// code and name and a position in range, the table stays within capacity.
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "navdb/AirportManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = fuzz::WriteScratchFile("PSSAPT.dat", data, size);
  CAirportManager::ClearAirportTable();
  CAirportManager manager;
  const bool loaded = manager.ReadDataBase(path.c_str());
  FUZZ_REQUIRE(loaded || !manager.GetMessage().empty(), "a failed load says why");

  const int count = CAirportManager::GetNumAirports();
  FUZZ_REQUIRE(count >= 0 && count <= CAirportManager::kMaxAirports, "count %d", count);
  for (int i = 0; i < count; ++i) {
    AirportRecord airport{};
    FUZZ_REQUIRE(manager.CopyAirportRecordRaw(i, &airport), "slot %d of %d", i, count);
    FUZZ_REQUIRE(fuzz::InRange(airport.latitude, airport.longitude), "airport %d at %f %f", i, airport.latitude,
                 airport.longitude);
    FUZZ_REQUIRE(fuzz::IsTerminated(airport.icao, sizeof(airport.icao)), "code of %d", i);
    FUZZ_REQUIRE(fuzz::IsTerminated(airport.name, sizeof(airport.name)), "name of %d", i);
  }
  if (loaded && !manager.IsTableFull()) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const int expected = fuzz::RecordLines(text, 255, true);
    const int bad = manager.GetBadLineCount();
    FUZZ_REQUIRE(count + bad == expected, "%d stored + %d bad of %d record lines", count, bad, expected);
  }
  return 0;
}
