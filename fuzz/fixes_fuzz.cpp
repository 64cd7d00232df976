// The fix file through the simulator's load by path: every non-blank line
// after the first is stored or counted as bad, stored fixes have a
// terminated name and a position in range, each fix lies in the latitude
// band scanned for its own latitude, the table stays within capacity.
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "navdb/FixManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = fuzz::WriteScratchFile("pssfix.dat", data, size);
  if (CFixManager::IsLoaded()) CFixManager::ClearFixTable();
  CFixManager manager;
  const bool loaded = manager.ReadFixDataBase(path.c_str());
  FUZZ_REQUIRE(loaded || !manager.GetMessage().empty(), "a failed load says why");

  const int count = CFixManager::GetNumFixes();
  FUZZ_REQUIRE(count >= 0 && count <= CFixManager::kMaxFixes, "count %d", count);
  FUZZ_REQUIRE(CFixManager::IsLoaded() == (count > 0), "loaded flag with %d fixes", count);
  for (int i = 0; i < count; ++i) {
    FixRecord fix{};
    FUZZ_REQUIRE(manager.GetFix(i, &fix), "slot %d of %d", i, count);
    FUZZ_REQUIRE(fuzz::InRange(fix.latitude, fix.longitude), "fix %d at %f %f", i, fix.latitude, fix.longitude);
    FUZZ_REQUIRE(fuzz::IsTerminated(fix.name, sizeof(fix.name)), "name of %d", i);
    const int start = manager.GetBandStart(fix.latitude);
    const int end = manager.GetBandEnd(fix.latitude);
    // The southernmost band ends at the fix count, a slot that holds no fix.
    FUZZ_REQUIRE(start <= i && i <= end && end <= count, "fix %d outside its band %d..%d", i, start, end);
  }
  if (loaded && !manager.IsTableFull()) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const int expected = fuzz::RecordLines(text, 255, false);
    const int bad = manager.GetBadLineCount();
    FUZZ_REQUIRE(count + bad == expected, "%d stored + %d bad of %d record lines", count, bad, expected);
  }
  return 0;
}
