/*
 * Holds the wind table editing and drawing that the climb, cruise, descent and history pages
 * share, each passing its own phase. DoWindEntry checks the typed text and InsertWindLevel files
 * the level by altitude; DoWindClear removes a level and closes the gap. Tables, counts and the
 * change counter live in data_. Used levels must stay packed at the front in rising altitude,
 * since insertion stops at the first row that is free or high enough and the display relies on the
 * count.
 */
#include "mcdu/pages/perf/CWindPage.h"

#include <cstdio>
#include <cstring>

#include "fms/perf/CPerformanceManager.h"
#include "fms/route/CRouteManager.h"
#include "lib/NavGeo.h"
#include "lib/TextFunctions.h"
#include "lib/TextTokenise.h"
#include "lib/Units.h"
#include "mcdu/McduLineBuilder.h"
#include "navdb/CWayPoint.h"
#include "navdb/WayPointEnums.h"

namespace {

const char* const kSourceIdent = "%Z% McduWind CWindPage $Revision: 1.1 $ ";
const char* const kHeaderIdent = "%Z% McduWind CWindPage.h $Revision: 1.1 $ ";

const char* const kShortHelp = "Wind Entry expected to be NNN/NNN/FLNNN or NNN/NNN/NNNNN";
const char* const kFormatHelp = "Wind Entry expected to be NNN/NNN/FLNNN or NNN/NNN/NNNNN, that is DIR/SPD/ALT";
const char* const kSpeedHelp = "Wind Entry expected to be NNN/NNN/FLNNN or NNN/NNN/NNNNN, (0<Spd<200 knts)";
constexpr double kFreeLevelAltitude = 100000.0;  // m; a free level sorts above every altitude

bool IsWindCharacter(char c) { return c == '/' || c == 'F' || c == 'L' || (c >= '0' && c <= '9'); }

// A whole number of 1 to 3 digits.
bool ReadSmallNumber(const char* text, int32_t* value) {
  // An empty field fails, and three digits cannot overflow; on failure the caller's value is left
  // alone.
  const size_t length = std::strlen(text);
  if (length == 0 || length > 3) return false;
  int32_t number = 0;
  for (size_t i = 0; i < length; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    number = number * 10 + (text[i] - '0');
  }
  *value = number;
  return true;
}

}  // namespace

CWindPage::CWindPage() : CMcduBasePage(kSourceIdent, kHeaderIdent) {}
CWindPage::CWindPage(const char* sourceIdent, const char* headerIdent) : CMcduBasePage(sourceIdent, headerIdent) {}

void CWindPage::SetUpKeyTables() {
  for (auto& row : entryTypes_) row = {0, 0};
  entryFields_.fill(nullptr);
  targetPages_.fill(0);
  entryTypes_[5][1] = 8;
  targetPages_[LSK_R06] = FMC_PREVIOUS_PAGE;
  EnableAllKeys();
  tablesSetUp_ = true;
}

int32_t CWindPage::Update(int32_t key, const char* scratchpad, int32_t currentPage) {
  if (!setUpDone_) {
    SetUpKeyTables();
    setUpDone_ = true;
  }
  SendText(McduTitleOf("HISTORY WIND", MCDU_WHITE));
  SendPageText(McduPageTextOf({}), MCDU_WHITE);
  SetScratchpad(scratchpad);
  int32_t next = currentPage;
  // latch_ is true only after a pass with key 0, so a key held over several passes acts once.
  if (latch_) next = ProcessKey(key, entryFields_, targetPages_, currentPage);
  latch_ = key == 0;
  return next;
}

// ---- Counts ----

int32_t CWindPage::LevelCount(int32_t phase) const {
  if (data_ == nullptr) return 0;
  switch (phase) {
    case kClimb: return data_->WND_CLB;
    case kCruise: return data_->WND_CRZ;
    case kDescent: return data_->WND_DES;
    case kHistory: return data_->WND_HIST;
    default: return 0;
  }
}

void CWindPage::SetLevelCount(int32_t phase, int32_t count) {
  if (data_ == nullptr) return;
  switch (phase) {
    case kClimb: data_->WND_CLB = count; break;
    case kCruise: data_->WND_CRZ = count; break;
    case kDescent: data_->WND_DES = count; break;
    case kHistory: data_->WND_HIST = count; break;
    default: break;
  }
}

void CWindPage::RecountLevels(int32_t phase) {
  int32_t count = 0;
  // There is no null check here: callers must have tested data_ first.
  for (const WindLevel& level : data_->PhaseWinds[phase]) {
    if (level.Entered) ++count;
  }
  SetLevelCount(phase, count);
}

// ---- Entry ----

void CWindPage::DoWindEntry(int32_t phase, int32_t key, const char* text) {
  if (data_ == nullptr || text == nullptr || phase < kClimb || phase > kDescent) return;
  if (IsClrText(text) || text[0] == '\0') return;
  // Any of the row keys will do, because the altitude and not the row pressed decides where the
  // level goes. In cruise 5L is left to the page's own entry.
  if (key < LSK_L01 || key > LSK_L05 || (phase == kCruise && key == LSK_L05)) return;
  if (std::strlen(text) < 8) {
    SetUserMessage(kShortHelp);
    SetColorMessage("ENTRY OUT OF RANGE", 0);
    return;
  }
  char work[kMcduTextSize + 1] = {};
  std::strncpy(work, text, kMcduTextSize);
  bool allowed = true;
  for (size_t i = 0; work[i] != '\0'; ++i) allowed = allowed && IsWindCharacter(work[i]);
  // At most four fields; the tokeniser stores one entry past the last.
  char* fields[5] = {};
  // Asking for four fields makes a surplus one visible: 270/045/FL350 gives three and passes,
  // 270/045/FL350/1 gives four and is refused. A character that is not allowed counts as no fields
  // at all.
  const int count = allowed ? TokeniseMax(work, "/", fields, 4) : 0;
  if (count != 3) {
    SetUserMessage(kFormatHelp);
    SetColorMessage("ENTRY OUT OF RANGE", 0);
    return;
  }
  int32_t direction = -1;
  int32_t speed = -1;
  const bool directionOk = ReadSmallNumber(fields[0], &direction) && direction <= 360;
  const bool speedOk = ReadSmallNumber(fields[1], &speed) && speed <= static_cast<int32_t>(kMaxWindKnots);
  McduScratchpadCopy altitudeText{};
  // The constraint parser is given the altitude with a slash in front, so FL350 goes in as /FL350.
  std::snprintf(altitudeText.Text, sizeof(altitudeText.Text), "/%s", fields[2]);
  altitudeText.HasEntry = true;
  AltConstraintEntry altitude{&altitudeText, 0.0, 0, 0};
  // Tested last, so the altitude parser never runs for an entry whose direction or speed is
  // already refused.
  const bool altitudeOk = directionOk && speedOk && GetAltConstraint(altitude);
  if (!directionOk || !speedOk || !altitudeOk) {
    // The speed help is chosen when the direction is good and the speed bad; other failures get
    // the format help.
    UserMessagePrintf("scratch pad entry was  %.25s %s", text, speedOk || !directionOk ? kFormatHelp : kSpeedHelp);
    SetColorMessage("ENTRY OUT OF RANGE", 0);
    return;
  }
  if (!InsertWindLevel(phase, direction, speed * units::kMetresPerSecondPerKnot, altitude.Altitude)) {
    UserMessagePrintf("scratch pad entry was  %.25s above every level of a full wind table", text);
    SetColorMessage("ENTRY OUT OF RANGE", 0);
  }
}

bool CWindPage::InsertWindLevel(int32_t phase, double direction, double speed, double altitude) {
  if (data_ == nullptr || phase < kClimb || phase > kHistory) return false;
  WindLevel* levels = data_->PhaseWinds[phase];
  int32_t place = -1;
  for (int32_t i = 0; i < kWindLevels && place < 0; ++i) {
    // The first row at or above the new altitude is taken. With FL100 and FL300 held, FL200 lands
    // at index 1 and FL300 moves to 2. An equal altitude goes in ahead of the old level. No place
    // is found when the table is full and all its levels are lower.
    const double levelAltitude = levels[i].Entered ? levels[i].Level : kFreeLevelAltitude;
    if (levelAltitude >= altitude) place = i;
  }
  if (place < 0) return false;
  if (levels[place].Entered) {
    // Works from the end so that no level is overwritten before it is copied; the last level of a
    // full table drops out.
    for (int32_t i = kWindLevels - 1; i > place; --i) levels[i] = levels[i - 1];
  }
  WindLevel& level = levels[place];
  level = WindLevel{};
  // Stored as the reciprocal and turned back by ShowWindLevel, so a typed 270 is held as 90.
  level.Direction = ReciprocalBearing(direction);
  level.Speed = speed;
  level.Level = altitude;
  level.Entered = true;
  level.Second = true;
  FormatAltitude(level.Text, sizeof(level.Text), altitude);
  RecountLevels(phase);
  ++data_->WindChangeCount;
  if (phase == kCruise && routeManager_ != nullptr) {
    const int32_t id = CruiseWaypointId();
    if (id >= 0) PropagateCruiseWind(routeManager_->GetWayPointSlot(id));
  }
  return true;
}

void CWindPage::PropagateCruiseWind(int32_t slot) {
  if (routeManager_ == nullptr || slot < 0) return;
  waypoint tod{};
  if (!routeManager_->GetTopOfDescentData(&tod)) return;
  CWayPoint* source = routeManager_->GetWayPoint(slot);
  if (source == nullptr || source->GetPhase() != POF_CRUISE) return;
  // Has to come before the wind is read below, so that the refreshed values are the ones spread.
  if (performanceManager_ != nullptr) performanceManager_->UpdateWindValues(source);
  const int32_t todSlot = routeManager_->GetWayPointSlot(tod.UniqueId);
  const double speed = source->GetWindSpeed();
  const double direction = source->GetWindDirection();
  // Stops short of the top of descent: from slot 5 with the top at 9, the cruise waypoints in
  // slots 5 to 8 are set. If the top does not lie after the source, nothing changes.
  for (int32_t s = slot; s < todSlot; ++s) {
    CWayPoint* wayPoint = routeManager_->GetWayPoint(s);
    if (wayPoint != nullptr && wayPoint->GetPhase() == POF_CRUISE) wayPoint->SetWind(speed, direction);
  }
}

// ---- Clear ----

void CWindPage::DoWindClear(int32_t phase, int32_t key, const char* text) {
  if (data_ == nullptr || phase < kClimb || phase > kDescent) return;
  if (!data_->ClearSet[side_] || key == 0 || key == LSK_L06 || text == nullptr || !IsClrText(text)) return;
  const int32_t lastKey = phase == kCruise ? LSK_L04 : LSK_L05;
  if (key < LSK_L01 || key > lastKey) return;
  WindLevel* levels = data_->PhaseWinds[phase];
  const int32_t index = key - LSK_L01;
  if (!levels[index].Entered) return;
  // Closing the gap keeps the used levels packed at the front: clearing index 1 of three brings
  // index 2 down and leaves the last row free.
  for (int32_t i = index; i + 1 < kWindLevels; ++i) levels[i] = levels[i + 1];
  levels[kWindLevels - 1] = WindLevel{};
  std::memcpy(levels[kWindLevels - 1].Text, "  ", 3);
  RecountLevels(phase);
}

void CWindPage::ClearWindLevels(int32_t phase) {
  if (data_ == nullptr || phase < kClimb || phase > kHistory) return;
  for (WindLevel& level : data_->PhaseWinds[phase]) {
    level = WindLevel{};
    std::memcpy(level.Text, "  ", 3);
  }
  SetLevelCount(phase, 0);
}

// ---- Display ----

void CWindPage::ShowWindLevel(int32_t level, int32_t phase, uint8_t colour) {
  if (data_ == nullptr || phase < kClimb || phase > kHistory) return;
  // Never a row the page lacks, nor a record past the table.
  if (level < 0 || level >= LevelRows() || level >= kWindLevels || level > LevelCount(phase)) return;
  const WindLevel& wind = data_->PhaseWinds[phase][level];
  // The count check above lets one row past the used levels through: with two levels, rows 0 and 1
  // show winds, row 2 the empty brackets and row 3 nothing.
  if (!wind.Entered) {
    SendText(McduLineAt(level, 0, "[ ] /[ ]/[ ]", MCDU_CYAN, true));
    return;
  }
  char text[32];
  const int32_t direction = units::TruncateForDisplay(ReciprocalBearing(wind.Direction));
  const int32_t knots = units::TruncateForDisplay(wind.Speed / units::kMetresPerSecondPerKnot);
  // The length goes to the format explicitly, so the name is printed without relying on a
  // terminator.
  const std::string_view name = generic_sim::RecordText(wind.Text);
  std::snprintf(text, sizeof(text), "%03d%c/%03d/%.*s", direction, '^', knots, static_cast<int>(name.size()),
                name.data());
  SendText(McduLineAt(level, 0, text, colour, wind.Second));
}

void CWindPage::ShowLevels(int32_t phase, uint8_t colour) {
  for (int32_t level = 0; level < LevelRows(); ++level) ShowWindLevel(level, phase, colour);
}
