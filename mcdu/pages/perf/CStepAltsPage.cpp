#include "mcdu/pages/perf/CStepAltsPage.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "fms/perf/CPerformanceManager.h"
#include "fms/route/CRouteManager.h"
#include "lib/Units.h"
#include "mcdu/McduLineBuilder.h"
#include "navdb/CWayPoint.h"

namespace {

const char* const kSourceIdent = "%Z% McduStepAlts CStepAltsPage $Revision: 1.1 $ ";
const char* const kHeaderIdent = "%Z% McduStepAlts CStepAltsPage.h $Revision: 1.1 $ ";
constexpr int32_t kPlaceDistanceKind = 4;  // pilot PD waypoints
constexpr double kStepNowMetres = 20.0 * units::kMetresPerNauticalMile;

const McduPageText& PageText() {
  static const McduPageText text = McduPageTextOf({
      {0, "STEP AT DIST/TIME    ALT"},
      {8, "              FUEL  TIME"},
      {11, "<RETURN"},
  });
  return text;
}

template <size_t N>
void CopyField(char (&field)[N], const char* text) {
  std::memset(field, 0, N);
  std::memcpy(field, text, strnlen(text, N - 1));
}

}  // namespace

CStepAltsPage::CStepAltsPage() : CMcduBasePage(kSourceIdent, kHeaderIdent) {}

void CStepAltsPage::SetUpKeyTables() {
  for (auto& row : entryTypes_) row = {0, 0};
  entryFields_.fill(nullptr);
  targetPages_.fill(0);
  entryTypes_[5][0] = 8;
  targetPages_[LSK_L06] = FMC_PREVIOUS_PAGE;
  EnableAllKeys();
  tablesSetUp_ = true;
}

void CStepAltsPage::Reset() {
  CMcduBasePage::Reset();
  if (data_ != nullptr) {
    data_->StepEntryBoxes[0] = true;
    for (int32_t i = 1; i < kLines; ++i) data_->StepEntryBoxes[i] = false;
  }
  noOptimum_ = 1;
  insertState_ = kNoInsert;
}

int32_t CStepAltsPage::Update(int32_t key, const char* scratchpad, int32_t currentPage) {
  if (data_ == nullptr) return currentPage;
  if (!setUpDone_) {
    SetUpKeyTables();
    setUpDone_ = true;
  }
  data_->StepMaxAltitude = data_->RecMaxFlightLevel * 100.0;
  ShowTitle();
  SendPageText(PageText(), MCDU_WHITE);
  ShowData();
  rawText_.fill('\0');
  if (scratchpad != nullptr) std::memcpy(rawText_.data(), scratchpad, strnlen(scratchpad, rawText_.size() - 1));
  SetScratchpad(scratchpad);
  const bool armed = latch_;
  int32_t next = currentPage;
  if (armed) next = ProcessKey(key, entryFields_, targetPages_, currentPage);
  latch_ = key == 0;
  data_->SlewRequest[side_] = 0;
  if (armed) HandleKey(key);
  return next;
}

void CStepAltsPage::HandleKey(int32_t key) {
  const bool clear = data_->ClearSet[side_] && ScratchpadIsClr();
  if (key >= LSK_L01 && key <= LSK_L04) {
    const int32_t line = key - LSK_L01 + 1;
    if (clear) {
      ClearStepLine(line);
      ResetClr();
    } else if (data_->StepEntryBoxes[line - 1]) {
      WriteLog("CStepAltsPage::DoPosEntry---------------> Start Position Entry <--------------");
      EnterStep(line, rawText_.data());
      WriteLog("CStepAltsPage::DoPosEntry---------------> End Position Entry <--------------");
    }
  } else if (key >= LSK_R01 && key <= LSK_R04) {
    EnterStepLevel(key - LSK_R01 + 1, rawText_.data());
  } else if (key == LSK_R06 && insertState_ == kInsertOffered) {
    insertState_ = kUpdateOffered;
  }
}

// ---- Entries ----

bool CStepAltsPage::IsStepLevelAllowed(int32_t line, double altitude, const char* text) {
  if (data_ == nullptr || line < 1 || line > kLines || !data_->FLVL.Entered) return false;
  const double reference = line == 1 ? data_->CRZ_ALT : Entry(line - 1).Altitude;
  bool allowed = altitude - reference > kMinStepMetres || reference - altitude > kMinStepMetres;
  // No climb after a descent.
  if (line > 1 && Entry(line - 1).Descent) allowed = reference - altitude > kMinStepMetres;
  if (!allowed) {
    UserMessagePrintf("Flt Lvl entered >%.22s< not alowed for current step alt %f", text, reference);
    return false;
  }
  Entry(line).Descent = altitude < reference;
  return true;
}

bool CStepAltsPage::CheckLevel(int32_t line, const char* text, double* metres, const char* notAllowedText) {
  if (!GetFlightLevel(text, metres)) return false;
  if (!IsStepLevelAllowed(line, *metres, text)) {
    UserMessagePrintf(notAllowedText, text);
    ShowNotAllowed();
    return false;
  }
  if (*metres * units::kFeetPerMetre > data_->StepMaxAltitude) {
    SetMessage("STEP ABOVE MAX FL");
    UserMessagePrintf("Flt Lvl entered >%.22s< above MAX FL %f", text, data_->StepMaxAltitude);
    return false;
  }
  return true;
}

bool CStepAltsPage::ReadDistance(const char* text, double* metres) {
  const double sign = text[0] == '-' ? -1.0 : 1.0;
  int32_t miles = 0;
  if (!GetInteger0To999(text + 1, &miles)) return false;
  *metres = sign * miles * units::kMetresPerNauticalMile;
  return true;
}

void CStepAltsPage::EnterStep(int32_t line, const char* text) {
  if (data_ == nullptr || line < 1 || line > kLines || IsEmpty(text) || routeManager_ == nullptr) return;
  char work[24] = {};
  std::memcpy(work, text, strnlen(text, sizeof(work) - 1));
  char* fields[3] = {work, nullptr, nullptr};
  int32_t count = 1;
  for (char* c = work; *c != '\0' && count <= 3; ++c) {
    if (*c != '/') continue;
    *c = '\0';
    if (count == 3) {
      count = 4;
      break;
    }
    fields[count++] = c + 1;
  }
  StepEntry& entry = Entry(line);
  const bool existing = entry.PlaceSet && entry.LevelSet;
  if (count > 3) {
    ShowFormatError();
    return;
  }
  if (count == 1 && !entry.LevelSet) {
    SetUserMessage("expected WAYPOINT/FLVL or Flt Lvl Not yet entered for this step");
    return;
  }
  if (count > 1 && existing) {
    SetUserMessage("Can only change the position and Alt seperately for existing step");
    return;
  }
  const char* place = fields[0];
  const char* distanceText = nullptr;
  const char* levelText = nullptr;
  if (count == 2) {
    (fields[1][0] == '+' || fields[1][0] == '-' ? distanceText : levelText) = fields[1];
  } else if (count == 3) {
    distanceText = fields[1];
    levelText = fields[2];
  }
  if (!routeManager_->IsCruiseWayPoint(place)) {
    UserMessagePrintf("Waypoint >%.22s< not part of the cruise flight plan (yet)", place);
    return;
  }
  double altitude = 0.0;
  if (levelText != nullptr && !CheckLevel(line, levelText, &altitude, "Flt Lvl entered >%.22s< not alowed for current step alt"))
    return;
  double distance = 0.0;
  if (distanceText != nullptr) {
    if (distanceText[0] != '+' && distanceText[0] != '-') {
      ShowFormatError();
      return;
    }
    if (!ReadDistance(distanceText, &distance)) return;
  }
  entry.ReferenceWaypointId = routeManager_->GetWayPointIdByName(place);
  if (distanceText != nullptr) {
    char name[16];
    std::snprintf(name, sizeof(name), "PD%0d", AllocatePilotWaypointNumber(kPlaceDistanceKind));
    CopyField(entry.PlaceName, name);
  } else {
    CopyField(entry.PlaceName, place);
  }
  entry.PlaceSet = entry.LineShown = entry.TimeShown = true;
  if (levelText != nullptr) {
    FormatFlightLevel(entry.LevelText, sizeof(entry.LevelText), altitude);
    entry.Altitude = altitude;
    entry.LevelSet = true;
  }
  if (distanceText != nullptr) {
    entry.Distance = distance;
    entry.DistanceSet = true;
  }
  if (performanceManager_ != nullptr) {
    if (count == 1) {
      performanceManager_->MoveStep(line - 1);
    } else if (!performanceManager_->InsertStep(line - 1)) {
      entry.PlaceSet = entry.LineShown = entry.TimeShown = false;
      std::memset(entry.PlaceName, 0, sizeof(entry.PlaceName));
      SetMessage("NO STEP AT THIS POS");
    }
    performanceManager_->StepAltsUpdated();
  }
  if (line < kLines) data_->StepEntryBoxes[line] = true;
}

void CStepAltsPage::EnterStepLevel(int32_t line, const char* text) {
  if (data_ == nullptr || line < 1 || line > kLines || IsEmpty(text)) return;
  StepEntry& entry = Entry(line);
  if (line > 1 && !(data_->StepEntryBoxes[line - 1] && entry.PlaceSet)) {
    SetUserMessage("Flt Lvl entry only allowed for Line 1 or a change to an existing entry");
    return;
  }
  double altitude = 0.0;
  if (!GetFlightLevel(text, &altitude)) {
    SetUserMessage("Left LSK for Place & Flvl, Right LSK for Flight Level only");
    return;
  }
  if (!CheckLevel(line, text, &altitude, "Flt Lvl entered >%.22s< not allowed for current step alt")) return;
  FormatFlightLevel(entry.LevelText, sizeof(entry.LevelText), altitude);
  entry.Altitude = altitude;
  entry.LevelSet = true;
  if (performanceManager_ == nullptr) return;
  if (line > 1) {
    performanceManager_->ChangeStepAltitude(line - 1);
    return;
  }
  performanceManager_->StepAltsUpdated();
  if (entry.PlaceSet) performanceManager_->ChangeStepAltitude(0);
}

// ---- Removal ----

void CStepAltsPage::ClearStepLine(int32_t line) {
  if (data_ == nullptr || line < 1 || line > kLines || !Entry(line).PlaceSet) return;
  if (performanceManager_ != nullptr) performanceManager_->DeleteStep(line - 1);
  RemoveStepLine(line);
}

void CStepAltsPage::RemoveStepLine(int32_t line) {
  if (data_ == nullptr || line < 1 || line > kLines) return;
  Entry(line) = StepEntry{};
  if (line == kLines) {
    data_->StepEntryBoxes[kLines - 1] = true;
    return;
  }
  for (int32_t k = line + 1; k <= kLines; ++k) {
    Entry(k - 1) = Entry(k);
    if (performanceManager_ != nullptr) performanceManager_->ReassignStep(k - 2, k - 1);
  }
  Entry(kLines) = StepEntry{};
  data_->StepEntryBoxes[0] = true;
  for (int32_t k = 2; k <= kLines; ++k) data_->StepEntryBoxes[k - 1] = Entry(k - 1).PlaceSet || Entry(k - 1).LevelSet;
}

void CStepAltsPage::PeriodicUpdate() {
  if (data_ == nullptr || routeManager_ == nullptr || secondary_) return;
  for (int32_t line = 1; line <= kLines;) {
    const int32_t id = Entry(line).StepWaypointId;
    const CWayPoint* step = id > 0 ? routeManager_->AcquireWayPoint(id) : nullptr;
    if (id > 0 && step == nullptr) {
      if (performanceManager_ != nullptr) performanceManager_->DeleteStep(line - 1);
      RemoveStepLine(line);
      SetMessage("STEP DELETED");
      continue;  // the next step moved up into this line
    }
    if (step != nullptr && step->IsFromWayPoint()) {
      RemoveStepLine(line);
      continue;
    }
    ++line;
  }
}

// ---- Display ----

void CStepAltsPage::ShowTitle() {
  SendText(0, McduTitleOf(secondary_ ? "SEC STEP ALTS" : " STEP ALTS ", MCDU_WHITE));
  // The secondary title is longer: FROM and the level move right.
  const int32_t fromColumn = secondary_ ? 14 : 11;
  SendTitleText(McduLineAt(0, fromColumn, "FROM ", secondary_ ? MCDU_WHITE : MCDU_GREEN, false));
  if (data_->FLVL.Entered) {
    // The level ends by the last title column.
    char text[8] = {};
    std::memcpy(text, data_->FLVL.Text, sizeof(text) - 1);
    const size_t room = std::min(sizeof(text) - 1, static_cast<size_t>(kMcduColumns - (fromColumn + 6)));
    text[room] = '\0';
    SendTitleText(McduLineAt(0, fromColumn + 6, text, MCDU_WHITE, true));
  }
}

void CStepAltsPage::ShowData() {
  if (data_ == nullptr) return;
  if (insertState_ == kNoInsert && data_->OptimumStep.Requested) insertState_ = kInsertOffered;
  for (int32_t line = 1; line <= kLines; ++line) ShowLine(line);
  ShowOptimumRow();
  if (insertState_ == kInsertOffered) ShowReturnAndInsert();
  if (insertState_ == kUpdateOffered) SendText(McduLineAt(5, 16, "UPDATE*", MCDU_CYAN, true));
  for (int32_t line = kLines; line >= 1; --line) {
    if (Entry(line).LevelSet) {
      data_->LastStepAltitude = Entry(line).Altitude;
      break;
    }
  }
}

void CStepAltsPage::ShowLine(int32_t line) {
  const StepEntry& entry = Entry(line);
  const int32_t row = line - 1;
  const bool boxes = data_->StepEntryBoxes[row];
  if (entry.PlaceSet) {
    char name[sizeof(entry.PlaceName) + 1] = {};
    std::memcpy(name, entry.PlaceName, sizeof(entry.PlaceName));
    SendText(McduLineAt(row, 0, name, MCDU_CYAN, true));
  } else if (boxes) {
    SendText(McduLineAt(row, 0, "[     ]", MCDU_CYAN, true));
  }
  const CWayPoint* place =
      routeManager_ != nullptr && entry.PlaceSet ? routeManager_->AcquireWayPoint(entry.ReferenceWaypointId) : nullptr;
  char text[16];
  bool stepNow = false;
  if (entry.LineShown && entry.LevelSet) {
    const double distance = place != nullptr ? place->GetDistToGo() : 0.0;
    stepNow = distance < kStepNowMetres;
    if (stepNow) {
      SendText(McduLineAt(row, 7, "STEP NOW", MCDU_GREEN, false));
    } else {
      std::snprintf(text, sizeof(text), "% 5d", static_cast<int32_t>(distance * units::kNauticalMilesPerMetre));
      SendText(McduLineAt(row, 7, text, MCDU_GREEN, false));
    }
  } else if (line == 1) {
    SendText(McduLineAt(row, 7, "----", MCDU_GREEN, true));
  }
  if (!stepNow) {
    if (line == 1 || entry.LineShown) SendText(McduLineAt(row, 12, "/", MCDU_GREEN, true));
    if (entry.TimeShown) {
      const int32_t eta = place != nullptr ? place->GetEta() : 0;
      if (eta > 0) {
        std::snprintf(text, sizeof(text), "%02d:%02d", (eta / 3600) % 24, (eta / 60) % 60);
      } else {
        std::memcpy(text, "----", 5);
      }
      SendText(McduLineAt(row, 13, text, MCDU_GREEN, false));
    } else if (line == 1) {
      SendText(McduLineAt(row, 13, "----", MCDU_GREEN, true));
    }
  }
  if (entry.LevelSet) {
    char level[sizeof(entry.LevelText) + 1] = {};
    std::memcpy(level, entry.LevelText, sizeof(entry.LevelText));
    SendText(McduLineAt(row, 19, level, MCDU_CYAN, true));
  } else if (boxes) {
    SendText(line == 1 ? McduLineAt(row, 19, "[   ]", MCDU_CYAN, true) : McduLineAt(row, 8, "/[   ]", MCDU_CYAN, true));
  }
}

void CStepAltsPage::ShowOptimumRow() {
  const OptimumStepLine& optimum = data_->OptimumStep;
  if (optimum.Requested) {
    SendText(McduLineAt(4, 0, "TO OPT PT", MCDU_WHITE, false, true));
    SendText(McduLineAt(4, 0, "NOT YET DONE", MCDU_GREEN, false));
  }
  char text[32];
  if (optimum.Available) {
    std::snprintf(text, sizeof(text), "%4.1f  %d", optimum.Fuel, optimum.Time);
  } else if (!optimum.Requested && noOptimum_ > 0) {
    std::memcpy(text, "NO OPTIMAL", 11);
  } else {
    std::memcpy(text, "---.-  ----", 12);
  }
  // From column 14, or as far left as a longer text needs to end by column 23.
  text[kMcduColumns - 13] = '\0';
  const int32_t length = static_cast<int32_t>(std::strlen(text));
  SendText(McduLineAt(4, length > kMcduColumns - 14 ? kMcduColumns - length : 14, text, MCDU_GREEN, false));
}
