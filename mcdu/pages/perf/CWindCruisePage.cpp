/*
 * Draws the cruise wind levels of the revised waypoint and takes winds on the first four left keys
 * and a SAT/ALT pair on the fifth. Update looks up the waypoint in ShowTitle before it handles the
 * key, since InsertWindLevel in the base asks for its id to spread a new wind along the route. SAT
 * and altitude stay in this object and are drawn before the key is handled, so a new value shows
 * on the following pass.
 */
#include "mcdu/pages/perf/CWindCruisePage.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "fms/route/CRouteManager.h"
#include "mcdu/McduLineBuilder.h"

namespace {

const char* const kSourceIdent = "%Z% McduWind CWindCruisePage $Revision: 1.1 $ ";
const char* const kHeaderIdent = "%Z% McduWind CWindCruisePage.h $Revision: 1.1 $ ";
const char* const kFirstEntryHelp = "First entry must be nn/FLnnn eg -45/FL350";
const char* const kAltitudeHelp = "First entry must be nn/FLnnn eg -45/FL350, thereafter /FL340 etc";

const McduPageText& PageText() {
  static const McduPageText text = McduPageTextOf({
      {0, " T.WIND/ALT             "},
      {2, "                   WIND"},
      {3, "                REQUEST"},
      {6, "                    PREV"},
      {7, "                  PHASE>"},
      {8, " SAT / ALT          NEXT"},
      {9, "                  PHASE>"},
      {11, "<RETURN"},
  });
  return text;
}

}  // namespace

CWindCruisePage::CWindCruisePage() : CWindPage(kSourceIdent, kHeaderIdent) {}

void CWindCruisePage::SetUpKeyTables() {
  for (auto& row : entryTypes_) row = {0, 0};
  entryFields_.fill(nullptr);
  targetPages_.fill(0);
  entryTypes_[3][1] = 7;
  targetPages_[LSK_R04] = secondary_ ? FMC_SEC_WIND_CLB_PAGE : FMC_WIND_CLB_PAGE;
  entryTypes_[4][1] = 7;
  targetPages_[LSK_R05] = secondary_ ? FMC_SEC_WIND_DES_PAGE : FMC_WIND_DES_PAGE;
  entryTypes_[5][0] = 8;
  targetPages_[LSK_L06] = FMC_PREVIOUS_PAGE;
  EnableAllKeys();
  tablesSetUp_ = true;
}

int32_t CWindCruisePage::Update(int32_t key, const char* scratchpad, int32_t currentPage) {
  if (!setUpDone_) {
    SetUpKeyTables();
    setUpDone_ = true;
  }
  if (data_ == nullptr) return currentPage;
  pageKeyEnable_[LSK_R01] = false;
  ShowTitle();
  SendPageText(PageText(), MCDU_WHITE);
  ShowLevels(kCruise, MCDU_CYAN);
  if (satAltEntered_) {
    char text[32];
    std::snprintf(text, sizeof(text), "%d/%s", sat_, satAltitude_.data());
    SendText(McduLineAt(4, 1, text, MCDU_GREEN, true));
  }
  if (latch_) {
    DoWindClear(kCruise, key, scratchpad);
    DoWindEntry(kCruise, key, scratchpad);
    if (key == LSK_L05) UpdateSatAlt(scratchpad);
  }
  SetScratchpad(scratchpad);
  int32_t next = currentPage;
  if (latch_) next = ProcessKey(key, entryFields_, targetPages_, currentPage);
  latch_ = key == 0;
  return next;
}

void CWindCruisePage::ShowTitle() {
  SendText(McduTitleOf(secondary_ ? "SEC CRUISE WIND AT      " : " CRUISE WIND AT         ", MCDU_WHITE));
  // Reset before the lookup: if that fails, the id stays -1 and a new wind is stored without being
  // spread along the route.
  waypointId_ = -1;
  waypoint record{};
  if (routeManager_ == nullptr || !routeManager_->GetWayPointData(data_->RevisionSlot, &record)) return;
  waypointId_ = record.UniqueId;
  // The name may fill its record field without a terminator, so the zeroed buffer is one character
  // longer.
  char name[sizeof(record.Name) + 1] = {};
  std::memcpy(name, record.Name, sizeof(record.Name));
  McduTextLine line = McduLineAt(0, 16, name, secondary_ ? MCDU_WHITE : MCDU_GREEN, true);
  // The name starts at column 16, so this cuts it at the right edge of the row.
  line.Text[kMcduColumns - 16] = '\0';
  SendTitleText(line);
}

// ---- SAT/ALT ----

void CWindCruisePage::UpdateSatAlt(const char* text) {
  // A complete pair such as -45/FL350 must come first; afterwards /FL340 changes the altitude and
  // -50 the SAT.
  if (IsEmpty(text)) return;
  const char* slash = std::strchr(text, '/');
  if (!satAltEntered_) {
    if (slash == nullptr || slash == text) {
      SetUserMessage(kFirstEntryHelp);
      log_.Printf("CWindCruisePage::UpdateSatAlt->Format Error %.25s", text);
      ShowFormatError();
      return;
    }
    char sat[kMcduTextSize] = {};
    std::memcpy(sat, text, static_cast<size_t>(slash - text) < sizeof(sat) - 1 ? static_cast<size_t>(slash - text)
                                                                                  : sizeof(sat) - 1);
    // ReadSat may already have stored its value when the altitude fails, but satAltEntered_ stays
    // false, so nothing is shown and the next entry must again give both.
    if (!ReadSat(sat) || !ReadAltitude(slash + 1)) return;
    satAltEntered_ = true;
    return;
  }
  if (text[0] == '/') {
    ReadAltitude(text + 1);
    return;
  }
  char sat[kMcduTextSize] = {};
  const size_t length = slash != nullptr ? static_cast<size_t>(slash - text) : std::strlen(text);
  std::memcpy(sat, text, length < sizeof(sat) - 1 ? length : sizeof(sat) - 1);
  ReadSat(sat);
}

bool CWindCruisePage::ReadSat(const char* text) {
  int32_t value = 0;
  const bool negative = text[0] == '-';
  const char* digits = negative || text[0] == '+' ? text + 1 : text;
  // The limit of three digits keeps atoi in range and still lets -100 reach the range error below
  // instead of a format error.
  bool format = digits[0] != '\0' && std::strlen(digits) <= 3;
  for (size_t i = 0; format && digits[i] != '\0'; ++i) format = digits[i] >= '0' && digits[i] <= '9';
  if (!format) {
    SetUserMessage(kFirstEntryHelp);
    log_.Printf("CWindCruisePage::UpdateSatAlt->Format Error %.25s", text);
    ShowFormatError();
    return false;
  }
  value = std::atoi(digits) * (negative ? -1 : 1);
  // The sign is already applied: -45 passes, -100 is below the limit, +5 is above it, and 0 is
  // accepted.
  if (value < -99 || value > 0) {
    SetUserMessage(value < -99 ? "SAT below limit of -99" : "SAT above limit of 0");
    log_.Printf("CWindCruisePage::UpdateSatAlt->Range Error %.25s", text);
    SetColorMessage("OUT OF RANGE", 0);
    return false;
  }
  sat_ = value;
  return true;
}

bool CWindCruisePage::ReadAltitude(const char* text) {
  double metres = 0.0;
  if (!GetFlightLevel(text, &metres)) {
    SetUserMessage(kAltitudeHelp);
    log_.Printf("CWindCruisePage::UpdateSatAlt->Format Error %.25s", text);
    ShowFormatError();
    return false;
  }
  // The altitude is kept as typed; metres serves only as the check. Zeroing first and copying at
  // most six characters keeps the text terminated.
  satAltitude_.fill('\0');
  std::strncpy(satAltitude_.data(), text, satAltitude_.size() - 1);
  return true;
}
