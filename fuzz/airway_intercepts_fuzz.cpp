// The airway-intercept file through the simulator's look-up by path. The
// input's first line names the two airways ("first,second"); the rest is the
// file. A crossing found is one the file lists for the two airways, with a
// terminated name and a position in range; a miss leaves the result alone.
#include <cstring>
#include <string>
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "navdb/AirwaysInterceptManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  const size_t end = text.find('\n');
  const std::string_view head = text.substr(0, end);
  text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  const size_t comma = head.find(',');

  InterceptRequest request;
  request.path = fuzz::WriteScratchFile("pssawyint.dat", text);
  request.firstAirway = std::string(head.substr(0, comma));
  request.secondAirway = comma == std::string_view::npos ? std::string() : std::string(head.substr(comma + 1));
  std::strcpy(request.result.name, "UNSET");
  request.result.latitude = request.result.longitude = 0.0;

  AirwaysInterceptManager manager;
  const bool found = manager.ReadInterceptFile(request);
  if (found) {
    FUZZ_REQUIRE(fuzz::InRange(request.result.latitude, request.result.longitude), "crossing at %f %f",
                 request.result.latitude, request.result.longitude);
    FUZZ_REQUIRE(fuzz::IsTerminated(request.result.name, sizeof(request.result.name)), "crossing name");
  } else {
    FUZZ_REQUIRE(std::strcmp(request.result.name, "UNSET") == 0, "a miss changed the result");
  }
  const int lines = static_cast<int>(fuzz::ReaderLines(text, 1023).size());
  FUZZ_REQUIRE(manager.GetReadReport().BadLineCount() <= lines, "%d bad lines of %d", manager.GetReadReport().BadLineCount(),
               lines);
  return 0;
}
