// The simulator's ini reading (its mask, every read depth, then the options)
// over a file. A reading that succeeds has found every required file, each
// an existing regular file; one that fails says why in its error text and on
// the start-up messages. Only inputs whose log directory stays inside the
// program's directory are read, since the reading creates that directory.
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "lib/CIniRead.h"
#include "lib/Ini_File_Reader.h"
#include "lib/OV_P_0001_02_genericSim.h"
#include "lib/ViewInitialise.h"
#include "platform/Clock.h"

namespace {
// A "..\name" without further dots lands in the program's directory.
bool LogDirectoryIsContained(const std::string& text) {
  Ini_File_Reader reader;
  reader.OpenStream(std::make_unique<std::istringstream>(text), "probe");
  std::string value;
  if (!reader.LookForValue("DIRECTORY_PATHS", "LogFilePath", value)) return true;
  value.erase(0, value.find_first_not_of(' ') == std::string::npos ? value.size() : value.find_first_not_of(' '));
  return value.empty() || (value.rfind("..\\", 0) == 0 && value.find("..", 3) == std::string::npos &&
                           value.find('/', 3) == std::string::npos && value.find('\\', 3) == std::string::npos);
}

bool IsFile(const char* path) {
  std::error_code ignored;
  return std::filesystem::is_regular_file(path, ignored);
}

struct Setting {
  Setting() {
    ViewInitialise::SetRecord(&messages);
    platform::SetClock(&clock);
  }
  OV_P_0001_02_genericSim record{};
  StartUpMessageRecord messages{};
  platform::ManualClock clock;
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Setting* setting = new Setting;
  const std::string text(reinterpret_cast<const char*>(data), size);
  if (!LogDirectoryIsContained(text)) return 0;
  const std::string path = fuzz::WriteScratchFile("Pelmora.ini", text);

  for (int depth = 0; depth <= 4; depth += 2) {
    setting->record = OV_P_0001_02_genericSim{};
    CIniRead reader(&setting->record, path);
    const bool read = reader.ReadIniFile(CIniRead::kSimulatorMask, depth);
    if (!read) {
      FUZZ_REQUIRE(!reader.GetMessage().empty(), "a failed reading says why");
      continue;
    }
    const OV_P_0001_02_genericSim& r = setting->record;
    for (const char* required : {reader.GetMainPicturePath(), r.FixDataFile, r.WaypointDataFile, r.SidFile,
                                 r.StarFile, r.AirwaysFile, r.AirwaysInterceptFile}) {
      FUZZ_REQUIRE(IsFile(required), "required file \"%s\" is no file", required);
    }
    for (const char* directory : {r.CockpitPanelBitMaps, r.ProgramPath}) {
      FUZZ_REQUIRE(fuzz::IsTerminated(directory, sizeof(r.ProgramPath)) && directory[0] != '\0', "required path");
    }
    reader.ReadOptionFile();
  }
  FUZZ_REQUIRE(fuzz::IsTerminated(setting->messages.Text, sizeof setting->messages.Text) &&
                   fuzz::IsTerminated(setting->messages.Title, sizeof setting->messages.Title),
               "start-up message texts");
  return 0;
}
