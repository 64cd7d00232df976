#include "mcdu/pages/fplan/CDirPage.h"

#include <cstdio>
#include <cstring>

#include "fms/route/CRouteManager.h"
#include "lib/NavGeo.h"
#include "lib/TextFunctions.h"
#include "mcdu/McduLineBuilder.h"
#include "navdb/CWayPoint.h"
#include "navdb/AirportManager.h"
#include "navdb/NavAidManager.h"
#include "navdb/WayPointManager.h"

namespace {

const char kSourceIdent[] = "%Z% DirPage OV2804:01 DirPage $Revision: 1.9 $ ";
const char kHeaderIdent[] = "%Z% DirPage OV2804:01 DirPage.h $Revision: 1.3 $ ";

constexpr double kNoReference = -99.0;

}  // namespace

CDirPage::CDirPage() : CMcduBasePage(kSourceIdent, kHeaderIdent) {}

void CDirPage::SetUpKeyTables() {
  entryTypes_ = {};
  entryFields_ = {};
  targetPages_ = {};
  EnableAllKeys();
  ShowFlightPlanInit init{side_, data_, routeManager_, shared_, secondary_};
  list_.Initialise(init);
  chooser_.Initialise(shared_, side_, data_, wayPointManager_);
  tablesSetUp_ = true;
}

void CDirPage::Restart() {
  choicePending_ = false;
  scrollSlot_ = 0;
  state_ = 0;
  std::snprintf(data_->DirToName, sizeof(data_->DirToName), " ");
  chooser_.SetReferencePosition(kNoReference, 0.0);
  listTargetChosen_ = false;
  listTargetSlot_ = -1;
  data_->DirToShown = false;
  list_.SetShowHeading(false);
  targetId_ = -1;
  airportTarget_ = false;
  enteredTarget_ = false;
}

// The position-valid byte, as the message list and the IRS pages read it: a
// valid track alone does not make the position valid.
bool CDirPage::PositionValid() const {
  for (const FmsIruRecord& iru : data_->Input.Iru) {
    if (iru.NavDiscrete != 0) return true;
  }
  return false;
}

void CDirPage::TakeAircraftTrack() {
  for (const FmsIruRecord& iru : data_->Input.Iru) {
    if (iru.Active != 0) {
      aircraftTrack_ = WrapAngle360(iru.Track);
      return;
    }
  }
  aircraftTrack_ = data_->AircraftTrack;
}

int32_t CDirPage::Update(int32_t key, const char* scratchpad, int32_t currentPage) {
  if (data_ == nullptr || routeManager_ == nullptr || wayPointManager_ == nullptr) return currentPage;
  if (!tablesSetUp_) SetUpKeyTables();
  if (GetPreviousPage() != FMC_DIR_PAGE) Restart();
  if (!PositionValid()) {
    SetUserMessage("Position is currently not valid");
    SetColorMessage("A/C POSITION INVALID", 1);
    return FMC_FPLAN_PAGE;
  }
  TakeAircraftTrack();
  Scroll(key);
  if (choicePending_ && targetId_ == -1) return UpdateChoice(key, currentPage);

  int32_t next = currentPage;
  switch (state_) {
    case 0: ChoosingState(key); break;
    case 1: ListTargetState(key); break;
    case 2: EnteredTargetState(key); break;
    default: break;
  }
  if (state_ == 3) {
    data_->DirToDone = true;
    if (shared_ != nullptr) shared_->DirToUpdate = 1;
    WriteLog("DirPage::Update=================  DIR To  Complete ==========================");
    next = FMC_FPLAN_PAGE;
  }
  // The entry of this call is read by the key of the next one.
  SetScratchpad(scratchpad);
  return next;
}

void CDirPage::Scroll(int32_t key) {
  waypointCount_ = routeManager_->GetNumberOfWayPoints();
  if (key == ARROW_DN) ++scrollSlot_;
  if (key == ARROW_UP) --scrollSlot_;
  if (scrollSlot_ > waypointCount_ - 2) scrollSlot_ = waypointCount_ - 2;
  if (scrollSlot_ < 1) scrollSlot_ = 1;
  rowSlots_[0] = -1;
  for (int32_t row = 1; row < CShowFlightPlan::kRows; ++row) rowSlots_[static_cast<size_t>(row)] = scrollSlot_ + row - 1;
  data_->SlewRequest[side_] = 1;
}

int32_t CDirPage::UpdateChoice(int32_t key, int32_t currentPage) {
  targetId_ = chooser_.Update(key, wayPointManager_, candidateIds_);
  if (targetId_ == CChooseNavAidPage::kNothingChosen) return currentPage;
  choicePending_ = false;
  if (targetId_ == CChooseNavAidPage::kCancelled) {
    targetId_ = -1;
    return currentPage;
  }
  TakeEnteredTarget(targetId_);
  return currentPage;
}

// An airport of the database by its ICAO code, at its reference point.
bool CDirPage::TakeEnteredAirport(const char* icao) {
  AirportRecord airport{};
  if (std::strlen(icao) != 4 || !airports_.GetAirportByIcao(icao, &airport)) return false;
  NavAidRecord item{};
  McduCopyName(item.ident, airport.icao, sizeof(item.ident) - 1);
  item.index = kAirportWayPointIndex;
  item.latitude = airport.latitude;
  item.longitude = airport.longitude;
  routeManager_->MakeWayPointRecord(&airportRecord_, item, kAirportWayPointIndex,
                                    routeManager_->GetNumberOfWayPoints());
  airportTarget_ = true;
  targetId_ = kAirportWayPointIndex;
  state_ = 2;
  std::memset(data_->DirToName, 0, sizeof(data_->DirToName));
  McduCopyName(data_->DirToName, airport.icao, 24);
  return true;
}

void CDirPage::TakeEnteredTarget(int32_t id) {
  NavAidRecord record{};
  airportTarget_ = false;
  if (!wayPointManager_->GetWayPoint(id, &record)) {
    targetId_ = -1;
    return;
  }
  targetId_ = id;
  state_ = 2;
  const char* name = record.ident[0] != '\0' ? record.ident : record.name;
  std::memset(data_->DirToName, 0, sizeof(data_->DirToName));
  McduCopyName(data_->DirToName, name, 24);
}

void CDirPage::ShowList(int32_t firstRow) { list_.ShowListRange(rowSlots_, false, firstRow, 5); }

void CDirPage::ShowData() {
  if (data_->DirToShown) {
    char name[9] = {};
    McduCopyName(name, data_->DirToName, 8);
    SendText(McduDataAt(0, 0, name, MCDU_CYAN));
  } else {
    SendText(McduDataAt(0, 0, "[  ]", MCDU_CYAN));
  }
}

void CDirPage::ChoosingState(int32_t key) {
  SendPageText(McduPageTextLines({"DIR TO"}), MCDU_WHITE);
  SendText(McduTitleOf("DIRECT TO", MCDU_WHITE));
  ShowList(1);
  ShowData();
  if (key >= LSK_L02 && key <= LSK_L06) {
    ChooseListTarget(key - 1);
  } else if (key == LSK_L01 && !data_->ClearSet[side_] && GetScratchpad().HasEntry) {
    LookUpEnteredTarget();
  }
}

void CDirPage::ChooseListTarget(int32_t row) { ChoosePlanSlot(rowSlots_[static_cast<size_t>(row)]); }

void CDirPage::ChoosePlanSlot(int32_t slot) {
  if (!routeManager_->GetWayPointData(slot, &listTarget_)) return;
  listTargetChosen_ = true;
  std::memset(data_->DirToName, 0, sizeof(data_->DirToName));
  McduCopyName(data_->DirToName, listTarget_.Name, 5);
  data_->DirToShown = true;
  listTargetSlot_ = slot;
  data_->RadialIn = 0;
  if (slot != 1) {
    // The inbound course of the leg into the target.
    const CWayPoint* before = routeManager_->GetWayPoint(slot - 1);
    if (before != nullptr) data_->RadialIn = static_cast<int32_t>(before->GetCourse());
  }
  state_ = 1;
}

int32_t CDirPage::PlanSlotOfName(const char* name) const {
  for (int32_t slot = 1; slot < routeManager_->GetNumberOfWayPoints(); ++slot) {
    CWayPoint* w = routeManager_->GetWayPoint(slot);
    if (w != nullptr && w->GetType() != DISC_WAYPOINT && EqualIgnoringBlanks(name, w->GetName())) return slot;
  }
  return -1;
}

void CDirPage::LookUpEnteredTarget() {
  char name[10] = {};
  McduCopyName(name, GetScratchpad().Text, 9);
  // The plan's own waypoint: the direct-to cuts the plan to it, as a pick
  // from the list does, rather than putting a second copy in front.
  if (const int32_t slot = PlanSlotOfName(name); slot >= 1) {
    ChoosePlanSlot(slot);
    return;
  }
  candidateIds_.fill(-1);
  wayPointManager_->FindWayPoints(name, candidateIds_.data(), CChooseNavAidPage::kCandidates);
  if (candidateIds_[0] < 0) {
    if (!TakeEnteredAirport(name)) ShowNotInDataBase(name);
    return;
  }
  if (candidateIds_[1] < 0) {
    TakeEnteredTarget(candidateIds_[0]);
    return;
  }
  choicePending_ = true;
  targetId_ = -1;
}

void CDirPage::ListTargetState(int32_t key) {
  SendPageText(McduPageTextLines({" DIR TO   RADIAL IN", "", " WITH     RADIAL OUT", "*ABEAM PTS"}), MCDU_WHITE);
  SendText(McduTitleOf("DIRECT TO", MCDU_WHITE));
  ShowList(2);
  SendText(McduLabelAt(0, 0, " DIR TO", MCDU_WHITE));
  SendText(McduLabelAt(0, 10, "RADIAL IN", MCDU_WHITE));
  SendText(McduLabelAt(1, 0, " WITH", MCDU_WHITE));
  SendText(McduLabelAt(1, 10, "RADIAL OUT", MCDU_WHITE));
  char text[16];
  char name[9] = {};
  McduCopyName(name, data_->DirToName, 8);
  std::snprintf(text, sizeof(text), "*%s", name);
  SendText(McduDataAt(0, 0, text, MCDU_CYAN));
  std::snprintf(text, sizeof(text), "%03d*", data_->RadialIn);
  SendText(McduDataAt(0, 18, text, MCDU_CYAN));
  SendText(McduDataAt(1, 0, "*ABEAM PTS", MCDU_CYAN));
  SendText(McduDataAt(1, 18, "[  ]*", MCDU_CYAN));
  if (key == LSK_L01 || key == LSK_L02 || key == LSK_R01 || key == LSK_R02) {
    if (CheckForConfirm(key)) {
      routeManager_->CancelHold();
      state_ = 3;
    }
  }
}

void CDirPage::EnteredTargetState(int32_t key) {
  enteredTarget_ = true;
  SendPageText(McduPageTextLines({"DIR TO"}), MCDU_WHITE);
  SendText(McduTitleOf("DIRECT TO", MCDU_WHITE));
  ShowList(1);
  char text[16];
  char name[9] = {};
  McduCopyName(name, data_->DirToName, 8);
  std::snprintf(text, sizeof(text), "*%s", name);
  SendText(McduDataAt(0, 0, text, MCDU_CYAN));
  if (key == LSK_L01 && DoDirectToWaypoint()) state_ = 3;
}

bool CDirPage::CheckForConfirm(int32_t key) {
  WriteLog("DirPage::CheckForConfirm================= Start DIR To ==========================");
  switch (key) {
    case LSK_L01: return DoDirectToWaypoint();
    case LSK_L02: return DoAbeamWaypoint();
    case LSK_R01: return DoInboundWaypoint();
    case LSK_R02: return DoOutboundWaypoint();
    default: return false;
  }
}

void CDirPage::MakeTurnPoint() {
  routeManager_->SetSequenceCountdown(kSequencePause);
  CWayPoint* from = routeManager_->GetWayPoint(0);
  if (from == nullptr) return;
  const GeoPosition present{data_->Input.Longitude, data_->Input.Latitude, 0.0};
  from->SetTurnStart(present);
  from->SetName("T.P");
  from->SetLatitude(data_->Input.Latitude);
  from->SetLongitude(data_->Input.Longitude);
  from->SetAirway("DIRECT");
}

bool CDirPage::DoDirectToWaypoint() {
  WriteLog("CDirPage::DoDirectToWaypoint->Beging Direct To entry");
  if (listTargetChosen_) {
    routeManager_->CutBetween(listTargetSlot_, 1);
  } else if (airportTarget_) {
    waypoint record = airportRecord_;
    record.Slot = 1;
    routeManager_->InsertWayPoint(&record, 1);
  } else if (targetId_ >= 0) {
    routeManager_->InsertWayPoint(1, targetId_);
  }
  MakeTurnPoint();
  return true;
}

bool CDirPage::DoAbeamWaypoint() {
  WriteLog("CDirPage::DoAbeamWaypoint->Begining Direct To entry");
  const GeoPoint present{data_->Input.Longitude, data_->Input.Latitude};
  const GeoPoint target{listTarget_.Longitude, listTarget_.Latitude};
  std::array<int32_t, CRouteManager::kSlots> refused{};
  size_t count = 0;
  for (int32_t slot = 1; slot < listTargetSlot_; ++slot) {
    const CWayPoint* w = routeManager_->GetWayPoint(slot);
    if (w == nullptr) continue;
    const int32_t id = w->GetUniqueId();
    if (!routeManager_->MakeAbeamWaypoint(present, target, slot) && count < refused.size()) refused[count++] = id;
  }
  MakeTurnPoint();
  for (size_t i = 0; i < count; ++i) routeManager_->DeleteThisWayPoint(refused[i]);
  if (count > 0) SetUserMessage("Deleted some waypoints that cant be made Abeam");
  return true;
}

bool CDirPage::ReadRadial(int32_t* radial, const char* rangeMessage) {
  McduScratchpadCopy& copy = Scratchpad();
  if (GetEntryInteger(copy)) *radial = copy.Integer;
  if (*radial > 359) {
    SetUserMessage(rangeMessage);
    return false;
  }
  return true;
}

bool CDirPage::InsertRadialPoint(double course, const char* name, int32_t radial, bool alwaysDiscontinuity) {
  CourseIntersectionData crossing;
  crossing.position1 = GeoPosition{listTarget_.Longitude, listTarget_.Latitude, 0.0};
  crossing.course1 = WrapAngle360(course);
  crossing.position2 = GeoPosition{data_->Input.Longitude, data_->Input.Latitude, 0.0};
  crossing.course2 = aircraftTrack_;
  if (!CourseIntersection(crossing)) {
    SetMessage("NOT ON INTERCEPT HDG");
    SetUserMessage("Could not create an intercept point along aircraft flight path");
    return false;
  }
  routeManager_->CutBetween(listTargetSlot_, 1);
  MakeTurnPoint();
  RoutePointItem item{};
  char airway[16];
  std::snprintf(airway, sizeof(airway), "c%03d", radial);
  McduCopyName(item.Airway, airway);
  McduCopyName(item.Name, name);
  item.Latitude = crossing.result.latitude;
  item.Longitude = crossing.result.longitude;
  const CWayPoint* from = routeManager_->GetWayPoint(0);
  item.TgtSpeed = from != nullptr ? from->GetTgtIASSpd() : data_->AircraftSpeed;
  item.TgtAltitude = from != nullptr ? from->GetTgtAlt() : data_->Input.Altitude;
  routeManager_->InsertComputedWayPoint(1, item);
  const bool close = crossing.distance > -kSeparationLimit && crossing.distance < kSeparationLimit;
  if (alwaysDiscontinuity || !close) routeManager_->InsertDiscontinuity(2);
  return true;
}

bool CDirPage::DoInboundWaypoint() {
  WriteLog("CDirPage::DoInboundWaypoint->Beging Direct To entry");
  if (!ReadRadial(&data_->RadialIn, "Radial In course setting should be 0 to 360 degrees")) return false;
  return InsertRadialPoint(data_->RadialIn + 180.0, "IN-BND", data_->RadialIn, false);
}

bool CDirPage::DoOutboundWaypoint() {
  WriteLog("CDirPage::DoOutboundWaypoint->Beging Direct To entry");
  if (!ReadRadial(&data_->RadialOut, "Radial Out course setting should be 0 to 360 degrees")) return false;
  return InsertRadialPoint(data_->RadialOut, "OUT-BND", data_->RadialOut, true);
}
