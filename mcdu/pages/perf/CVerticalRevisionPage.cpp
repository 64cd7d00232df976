#include "mcdu/pages/perf/CVerticalRevisionPage.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "fms/perf/CPerformanceManager.h"
#include "fms/route/CRouteManager.h"
#include "lib/Units.h"
#include "mcdu/McduLineBuilder.h"
#include "navdb/CWayPoint.h"
#include "navdb/WayPointEnums.h"

namespace {

const char* const kSourceIdent = "%Z% McduVertRev CVerticalRevisionPage $Revision: 1.1 $ ";
const char* const kHeaderIdent = "%Z% McduVertRev CVerticalRevisionPage.h $Revision: 1.1 $ ";
const char* const kMachFormatHelp =
    "Expected Entry of .NN/XXX where .NN is Mach number and XXX the end Const Mach waypoint";
const char* const kWaypointHelp = "Waypoint %s is either not in the flight plan or is not a cruise segment waypoint";

const McduPageText& PageText() {
  static const McduPageText text = McduPageTextOf({
      {0, " EFOB=      EXTRA=      "},
      {3, "                    RTA>"},
      {9, "<WIND         STEP ALTS>"},
  });
  return text;
}

bool IsOneOf(int32_t value, std::initializer_list<int32_t> values) {
  for (int32_t v : values) {
    if (v == value) return true;
  }
  return false;
}

bool HasAltitudeConstraint(int32_t kind) {
  return IsOneOf(kind, {ABOVE_ALT, AT_ALT, BELOW_ALT, CSTR_UNABLE, CSTR_IGNORE, SPD_PLUS_ALT, SPD_AT_ALT, SPD_MINUS_ALT});
}

bool HasSpeedConstraint(int32_t kind) { return kind >= SPD_PLUS_ALT && kind <= SPD_ONLY; }

int32_t RoundedKnots(double metresPerSecond) {
  return static_cast<int32_t>(metresPerSecond * units::kKnotsPerMetrePerSecond + 0.5);
}

int32_t RoundedTenFeet(double metres) {
  return static_cast<int32_t>((metres * units::kFeetPerMetre + 5.0) / 10.0) * 10;
}

// A text into a fixed field, cut to leave its terminator.
template <size_t N>
void CopyField(char (&field)[N], const char* text) {
  std::memset(field, 0, N);
  std::memcpy(field, text, strnlen(text, N - 1));
}

// The name of a record (at most 9 characters, terminated).
void NameOf(const waypoint& record, char (&name)[sizeof(waypoint::Name) + 1]) {
  std::memset(name, 0, sizeof(name));
  std::memcpy(name, record.Name, sizeof(record.Name));
}

}  // namespace

CVerticalRevisionPage::CVerticalRevisionPage() : CMcduBasePage(kSourceIdent, kHeaderIdent) {}

void CVerticalRevisionPage::SetTargetPages() {
  climbWindPage_ = secondary_ ? FMC_SEC_WIND_CLB_PAGE : FMC_WIND_CLB_PAGE;
  cruiseWindPage_ = secondary_ ? FMC_SEC_WIND_CRZ_PAGE : FMC_WIND_CRZ_PAGE;
  descentWindPage_ = secondary_ ? FMC_SEC_WIND_DES_PAGE : FMC_WIND_DES_PAGE;
  flightPlanPage_ = secondary_ ? FMC_SEC_FPLAN_PAGE : FMC_FPLAN_PAGE;
  stepAltsPage_ = secondary_ ? FMC_SEC_STEP_ALTS_PAGE : FMC_STEP_ALTS_PAGE;
  rtaPage_ = FMC_RTA_PAGE;
}

int32_t CVerticalRevisionPage::Update(int32_t key, const char* scratchpad, int32_t currentPage) {
  if (data_ == nullptr || routeManager_ == nullptr) return currentPage;
  if (GetPreviousPage() != currentPage) {
    SetTargetPages();
    pendingSpeedLimit_ = false;
    promptsShown_ = false;
    waypoint slotRecord{};
    waypointId_ = routeManager_->GetWayPointData(data_->RevisionSlot, &slotRecord) ? slotRecord.UniqueId : -1;
  }
  // A waypoint gone from the plan leaves the page inert.
  found_ = waypointId_ >= 0 && routeManager_->AcquireWayPoint(&record_, waypointId_);
  if (!found_) {
    latch_ = key == 0;
    return currentPage;
  }
  SetScratchpad(scratchpad);
  if (latch_) HandleKey(key);
  // The constraints may have changed the record.
  found_ = routeManager_->AcquireWayPoint(&record_, waypointId_);
  ShowTitle();
  SendPageText(PageText(), MCDU_WHITE);
  ShowData();
  UpdateSharedData();
  const int32_t next = latch_ ? NextPage(key, currentPage) : currentPage;
  latch_ = key == 0;
  data_->SlewRequest[side_] = 1;
  return next;
}

int32_t CVerticalRevisionPage::NextPage(int32_t key, int32_t currentPage) const {
  switch (key) {
    case LSK_L05:
      if (IsOneOf(record_.Phase, {POF_TAKE_OFF, POF_RUNWAY, POF_CLIMB, POF_C_LEVEL})) return climbWindPage_;
      if (record_.Phase == POF_CRUISE) return cruiseWindPage_;
      if (IsOneOf(record_.Phase, {POF_DESCENT, POF_APPROACH, POF_D_LEVEL})) return descentWindPage_;
      return currentPage;
    case LSK_L06:
    case LSK_R06: return flightPlanPage_;
    case LSK_R02: return rtaPage_;
    case LSK_R05: return stepAltsPage_;
    default: return currentPage;
  }
}

// ---- Keys ----

bool CVerticalRevisionPage::IsClearEntry() const { return data_->ClearSet[side_] && ScratchpadIsClr(); }

void CVerticalRevisionPage::HandleKey(int32_t key) {
  const int32_t slot = routeManager_->GetWayPointSlot(waypointId_);
  switch (key) {
    case LSK_L02: EnterSpeedLimit(); break;
    case LSK_L03: EnterSpeedConstraint(slot); break;
    case LSK_R03: EnterAltitudeConstraint(slot); break;
    case LSK_L04: EnterMachSegment(); break;
    case LSK_R04: EnterEndWaypoint(); break;
    case LSK_L06: SendSpeedLimit(true); break;
    case LSK_R06: SendSpeedLimit(false); break;
    default: break;
  }
}

void CVerticalRevisionPage::EnterSpeedLimit() {
  if (!scratchpad_.HasEntry || std::strchr(scratchpad_.Text, '/') == nullptr) return;
  McduScratchpadCopy copy = scratchpad_;
  double speed = 0.0;
  AltConstraintEntry altitude{&copy, 0.0, 0, 0};
  if (!GetSpdAltConstraint(copy, &speed, altitude)) return;
  pendingSpeed_ = speed;
  pendingAltitude_ = altitude.Altitude;
  pendingSpeedLimit_ = true;
}

void CVerticalRevisionPage::EnterSpeedConstraint(int32_t slot) {
  if (IsClearEntry()) {
    routeManager_->ClearSpdConstraint(slot);
    ResetClr();
    return;
  }
  if (!scratchpad_.HasEntry) return;
  McduScratchpadCopy copy = scratchpad_;
  double speed = 0.0;
  if (GetMachEntry(copy, &speed)) routeManager_->UpdateTgtSpd(slot, speed);
}

void CVerticalRevisionPage::EnterAltitudeConstraint(int32_t slot) {
  if (IsClearEntry()) {
    routeManager_->ClearAltConstraint(slot);
    ResetClr();
    return;
  }
  if (!scratchpad_.HasEntry) return;
  McduScratchpadCopy copy{};
  std::snprintf(copy.Text, sizeof(copy.Text), "/%.24s", scratchpad_.Text);
  copy.HasEntry = true;
  AltConstraintEntry entry{&copy, 0.0, 0, 0};
  if (GetAltConstraint(entry)) {
    routeManager_->SetTgtAltConstraint(slot, entry.Altitude, entry.AtOrAbove != 0, entry.AtOrBelow != 0);
  }
}

void CVerticalRevisionPage::EnterEndWaypoint() {
  if (record_.Phase != POF_CRUISE || !scratchpad_.HasEntry || IsClearEntry()) return;
  if (!routeManager_->IsCruiseWayPoint(scratchpad_.Text)) {
    UserMessagePrintf(kWaypointHelp, scratchpad_.Text);
    ShowNotAllowed();
    return;
  }
  ConstMachSegmentEntry& segment = data_->ConstMachSegment;
  CopyField(segment.EndWpt, scratchpad_.Text);
  segment.EndSet = true;
  if (performanceManager_ != nullptr) performanceManager_->ApplyVerticalRevisionSpeed();
}

bool CVerticalRevisionPage::ReadMach(const char* text, double* mach) {
  char* end = nullptr;
  const double value = std::strtod(text, &end);
  const bool number = end != text && (*end == '\0' || *end == '/') && text[0] == '.';
  if (!number) {
    SetUserMessage(kMachFormatHelp);
    ShowFormatError();
    return false;
  }
  if (!(value > kMinMach && value < kMaxMach)) {
    UserMessagePrintf("Mach entry out of range. should be %f to %f", kMinMach, kMaxMach);
    SetColorMessage("ENTRY OUT OF RANGE", 0);
    return false;
  }
  *mach = value;
  return true;
}

bool CVerticalRevisionPage::TakeStartWaypoint(const char* name) {
  if (!routeManager_->IsCruiseWayPoint(name)) {
    UserMessagePrintf(kWaypointHelp, name);
    ShowNotAllowed();
    return false;
  }
  ConstMachSegmentEntry& segment = data_->ConstMachSegment;
  CopyField(segment.StartWpt, name);
  segment.StartSet = true;
  return true;
}

void CVerticalRevisionPage::EnterMachSegment() {
  ConstMachSegmentEntry& segment = data_->ConstMachSegment;
  if (IsClearEntry()) {
    segment.MachSet = segment.StartSet = segment.EndSet = segment.Spare = false;
    routeManager_->ClearCms();
    ResetClr();
    return;
  }
  if (record_.Phase != POF_CRUISE || !scratchpad_.HasEntry) return;
  const char* text = scratchpad_.Text;
  const char* slash = std::strchr(text, '/');
  if (!segment.MachSet && !segment.StartSet) {
    double mach = 0.0;
    if (!ReadMach(text, &mach)) return;
    if (slash != nullptr && slash[1] != '\0') {
      if (!TakeStartWaypoint(slash + 1)) return;
    } else {
      char name[sizeof(waypoint::Name) + 1];
      NameOf(record_, name);
      CopyField(segment.StartWpt, name);
      segment.StartSet = true;
    }
    segment.Mach = mach;
    segment.MachSet = true;
  } else {
    const bool oneSlash = HasOneSlash(text);
    if (text[0] == '.') {
      double mach = 0.0;
      if (ReadMach(text, &mach)) {
        segment.Mach = mach;
        segment.MachSet = true;
      }
    }
    if (text[0] != '.' || oneSlash) {
      // A refused waypoint keeps a Mach this entry stored.
      TakeStartWaypoint(oneSlash ? slash + 1 : text);
    }
  }
  if (performanceManager_ != nullptr) performanceManager_->ApplyVerticalRevisionSpeed();
}

void CVerticalRevisionPage::SendSpeedLimit(bool climb) {
  if (!promptsShown_ || !pendingSpeedLimit_) return;
  SpeedLimitEntry& request = climb ? data_->ClimbSpeedLimitEntry : data_->DescentSpeedLimitEntry;
  request.Speed = pendingSpeed_;
  request.Altitude = pendingAltitude_;
  request.New = true;
  pendingSpeedLimit_ = false;
}

// ---- Display ----

void CVerticalRevisionPage::ShowTitle() {
  // The title ends at column 14 and the ident follows from column 16.
  SendText(secondary_ ? 0 : 4, McduTitleOf(secondary_ ? "SEC VERT REV AT" : "VERT REV AT", MCDU_WHITE));
  char name[sizeof(waypoint::Name) + 1];
  NameOf(record_, name);
  McduTextLine line = McduLineAt(0, 16, name, secondary_ ? MCDU_WHITE : MCDU_GREEN, true);
  line.Text[kMcduColumns - 16] = '\0';
  SendTitleText(line);
}

void CVerticalRevisionPage::ShowData() {
  ShowWaypointEfob(0, 6, true, record_);
  SendText(McduLineAt(0, 18, data_->DestinationEfob > 0.0 ? "0.8" : "----", MCDU_GREEN, false, true));
  const bool runway = record_.Type == RUNWAY_WAYPOINT || record_.Type == END_RWY_WAYPOINT;
  if (data_->PerfDataIncomplete) return;
  if (runway) {
    ShowSpeedLimitLine(true);
    return;
  }
  if (IsOneOf(record_.Phase, {POF_TAKE_OFF, POF_RUNWAY, POF_CLIMB})) ShowSpeedLimitLine(true);
  if (IsOneOf(record_.Phase, {POF_DESCENT, POF_APPROACH, POF_D_LEVEL})) ShowSpeedLimitLine(false);
  if (IsOneOf(record_.Phase, {POF_TAKE_OFF, POF_RUNWAY, POF_CLIMB, POF_DESCENT, POF_APPROACH, POF_D_LEVEL}))
    ShowConstraintLines();
  if (record_.Phase == POF_CRUISE || record_.Phase == POF_C_LEVEL) ShowMachLines();
  ShowReturnPrompt();
}

void CVerticalRevisionPage::ShowSpeedLimitLine(bool climb) {
  SendText(McduLineAt(1, 1, climb ? "CLB SPD LIM" : "DSC SPD LIM", MCDU_CYAN, false, true));
  double speed = climb ? data_->ClimbSpeedLimit : data_->DescentSpeedLimit;
  double altitude = climb ? data_->ClimbSpeedLimitAltitude : data_->DescentSpeedLimitAltitude;
  if (pendingSpeedLimit_) {
    speed = pendingSpeed_;
    altitude = pendingAltitude_;
  }
  char text[32];
  std::snprintf(text, sizeof(text), "%d/%d", RoundedKnots(speed), RoundedTenFeet(altitude));
  SendText(McduLineAt(1, 0, text, MCDU_GREEN, true));
}

void CVerticalRevisionPage::ShowConstraintLines() {
  char text[32];
  SendText(McduLineAt(2, 1, "SPD CSTR", MCDU_CYAN, false, true));
  if (HasSpeedConstraint(record_.AltConstraint)) {
    if (record_.TgtIASSpd < 1.0) {
      std::snprintf(text, sizeof(text), ".%2d", units::TruncateForDisplay(record_.TgtIASSpd * 100.0));
    } else {
      std::snprintf(text, sizeof(text), "%03d", RoundedKnots(record_.TgtIASSpd));
    }
    SendText(McduLineAt(2, 0, text, MCDU_MAGENTA, true));
  } else {
    SendText(McduLineAt(2, 0, "*[  ]", MCDU_CYAN, true));
  }
  SendText(McduLineAt(2, 15, "ALT CSTR", MCDU_CYAN, false, true));
  if (!HasAltitudeConstraint(record_.AltConstraint)) {
    SendText(McduLineAt(2, 18, "*[  ]", MCDU_CYAN, true));
    return;
  }
  const double altitude = ConstraintAltitude();
  if (altitude <= data_->TransitionAltitude) {
    std::snprintf(text, sizeof(text), "% 5d", static_cast<int32_t>(altitude * units::kFeetPerMetre + 0.5));
  } else {
    FormatFlightLevel(text, sizeof(text), altitude);
  }
  SendText(McduLineAt(2, 18, text, MCDU_MAGENTA, true));
  SendText(McduLineAt(3, 15, "ALT ERROR", MCDU_CYAN, false, true));
  std::snprintf(text, sizeof(text), "%d", AltitudeErrorFeet());
  SendText(McduLineAt(3, 18, found_ ? text : " ", MCDU_GREEN, true));
}

// The constraint's own altitude, as the F-PLN list shows it: the predictions
// move the target altitude anywhere the constraint allows (down to the
// destination's elevation below an at-or-below level), so the target is
// shown only for a waypoint that keeps no constraint altitude.
double CVerticalRevisionPage::ConstraintAltitude() const {
  const CWayPoint* wayPoint = routeManager_->AcquireWayPoint(waypointId_);
  if (wayPoint == nullptr || wayPoint->GetCstrAlt() >= CWayPoint::kNoConstraintAltitude) return record_.TgtAlt;
  return wayPoint->GetCstrAlt();
}

int32_t CVerticalRevisionPage::AltitudeErrorFeet() const {
  const CWayPoint* wayPoint = routeManager_->AcquireWayPoint(waypointId_);
  if (wayPoint == nullptr || wayPoint->GetAltConstraint() != CSTR_UNABLE) return 0;
  return static_cast<int32_t>((wayPoint->GetUnableAlt() - wayPoint->GetCstrAlt()) * units::kFeetPerMetre);
}

void CVerticalRevisionPage::ShowMachLines() {
  const ConstMachSegmentEntry& segment = data_->ConstMachSegment;
  char text[40];
  SendText(McduLineAt(3, 0, "MACH/START WPT", MCDU_WHITE, false, true));
  if (segment.MachSet) {
    std::snprintf(text, sizeof(text), "%4.3f", segment.Mach);
    SendText(McduLineAt(3, 0, text, MCDU_GREEN, true));
  } else {
    char name[sizeof(waypoint::Name) + 1];
    NameOf(record_, name);
    std::snprintf(text, sizeof(text), "*[  ]/%s", name);
    SendText(McduLineAt(3, 0, text, MCDU_CYAN, false));
  }
  if (segment.StartSet) {
    const char* start = routeManager_->GetCmsStartWayPointName();
    char stored[sizeof(segment.StartWpt) + 1] = {};
    std::memcpy(stored, segment.StartWpt, sizeof(segment.StartWpt));
    std::snprintf(text, sizeof(text), "/%.9s", start != nullptr && start[0] != '\0' ? start : stored);
    SendText(McduLineAt(3, 4, text, MCDU_GREEN, true));
  }
  if (!segment.MachSet) return;
  SendText(McduLineAt(3, 16, "END WPT", MCDU_WHITE, false, true));
  if (segment.EndSet) {
    const char* end = routeManager_->GetCmsEndWayPointName();
    char stored[sizeof(segment.EndWpt) + 1] = {};
    std::memcpy(stored, segment.EndWpt, sizeof(segment.EndWpt));
    std::snprintf(text, sizeof(text), "%.8s", end != nullptr && end[0] != '\0' ? end : stored);
    SendText(McduLineAt(3, 16, text, MCDU_GREEN, true));
  } else {
    SendText(McduLineAt(3, 16, "@@@@@@@", MCDU_AMBER, false));
  }
}

void CVerticalRevisionPage::ShowReturnPrompt() {
  promptsShown_ = false;
  if (pendingSpeedLimit_) {
    SendText(McduLineAt(5, 0, "*CLB", MCDU_AMBER, true));
    SendText(McduLineAt(5, 20, "DES*", MCDU_AMBER, true));
    promptsShown_ = true;
    return;
  }
  SendText(McduLineAt(5, 0, "<RETURN", MCDU_WHITE, true));
}
