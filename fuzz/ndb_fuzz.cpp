// The NDB file (with a valid VOR file) through the simulator's station load.
#include "fuzz/StationFileFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return fuzz::CheckStationFiles(fuzz::kValidVorFile, std::string_view(reinterpret_cast<const char*>(data), size));
}
