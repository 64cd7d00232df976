// The waypoint's saved-state lines: the input is a WAYPOINT value and,
// on the next line, a HOLD value. Restored, stored, restored again into a
// fresh waypoint and stored again, it gives the same lines: what is written
// reads back as the same waypoint. A restored position is always in range.
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "lib/SettingsFileClass.h"
#include "navdb/CWayPoint.h"

namespace {
// The stored lines of the waypoint, as the flight-state file holds them.
std::vector<std::string> Stored(CWayPoint& waypoint, bool end) {
  const std::string path = fuzz::Scratch().File("state.txt");
  {
    SettingsFileClass file(path.c_str(), SettingsFileClass::kModeWrite);
    FUZZ_REQUIRE(file.IsOpen(), "the state file opens");
    if (end) {
      waypoint.StoreEndLine(&file);
    } else {
      waypoint.StoreLine(3, &file);
    }
  }
  SettingsFileClass file(path.c_str(), SettingsFileClass::kModeRead);
  std::vector<std::string> lines;
  std::string line;
  while (file.ReadFromSettingsFile(line)) lines.push_back(line);
  return lines;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line;
  return text;
}

std::string ValueOf(const std::string& line) {
  const size_t equals = line.find(" = ");
  FUZZ_REQUIRE(equals != std::string::npos, "stored line \"%s\"", line.c_str());
  std::string value = line.substr(equals + 3);
  if (!value.empty() && value.back() == '\n') value.pop_back();
  return value;
}

void Restore(CWayPoint& waypoint, const std::string& value, const std::string* hold) {
  waypoint.RestoreFromLine(value.c_str());
  FUZZ_REQUIRE(fuzz::InRange(waypoint.GetLatitude(), waypoint.GetLongitude()), "restored at %f %f",
               waypoint.GetLatitude(), waypoint.GetLongitude());
  if (hold != nullptr) {
    char name[20];
    waypoint.RestoreHoldFromLine(hold->c_str(), name, sizeof name);
    FUZZ_REQUIRE(fuzz::IsTerminated(name, sizeof name), "hold name");
  }
}
// Restores what Stored wrote: the WAYPOINT or ENDWPT value, then a HOLD value.
void RestoreStored(CWayPoint& waypoint, const std::vector<std::string>& lines) {
  const std::string hold = lines.size() > 1 ? ValueOf(lines[1]) : std::string();
  Restore(waypoint, ValueOf(lines[0]), lines.size() > 1 ? &hold : nullptr);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const size_t newLine = text.find('\n');
  const std::string value = text.substr(0, newLine);
  // Each value is one line of the flight-state file, so neither holds a line feed.
  const std::string hold =
      newLine == std::string::npos ? std::string() : text.substr(newLine + 1, text.find('\n', newLine + 1) - newLine - 1);

  for (bool end : {false, true}) {
    // The route's end is stored by its ENDWPT line alone, never with a HOLD line.
    CWayPoint first;
    Restore(first, value, newLine == std::string::npos || end ? nullptr : &hold);
    const std::vector<std::string> lines = Stored(first, end);
    FUZZ_REQUIRE(!lines.empty(), "nothing stored");

    CWayPoint second;
    RestoreStored(second, lines);
    const std::vector<std::string> again = Stored(second, end);
    FUZZ_REQUIRE(again.size() == lines.size() && again[0] == lines[0], "stored again differs: \"%s\" then \"%s\"",
                 Joined(lines).c_str(), Joined(again).c_str());
    // A hold restored without its HOLD line gets its pattern computed from
    // the stored one, so its HOLD line settles one round later.
    CWayPoint third;
    RestoreStored(third, again);
    const std::vector<std::string> settled = Stored(third, end);
    FUZZ_REQUIRE(settled == again, "stored a third time differs: \"%s\" then \"%s\"", Joined(again).c_str(),
                 Joined(settled).c_str());
  }
  return 0;
}
