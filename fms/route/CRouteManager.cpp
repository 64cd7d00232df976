// Route manager object: life cycle, set-up, slot primitives, the route-change
// protocol and the messages to the MCDU.
#include "fms/route/CRouteManager.h"

#include <algorithm>
#include <cstring>

#include "lib/ConfigControl.h"
#include "lib/TextFunctions.h"

namespace {

const char* const kRouteManagerIdent = "%Z% RouteManager OV0501:01 RouteManager $Revision: 1.0 $ ";
const char* const kRouteManagerHeaderIdent = "%Z% RouteManager OV0501:02 RouteManager $Revision: 1.0 $ ";
const char* const kRouteWayPointsIdent = "%Z% RouteManager OV0501:03 RouteWayPoints $Revision: 1.0 $ ";
const char* const kRouteQueriesIdent = "%Z% RouteManager OV0501:04 RouteQueries $Revision: 1.0 $ ";
const char* const kRouteEditingIdent = "%Z% RouteManager OV0501:05 RouteEditing $Revision: 1.0 $ ";
const char* const kRouteGeometryIdent = "%Z% RouteManager OV0501:06 RouteGeometry $Revision: 1.0 $ ";
const char* const kRouteUpdateIdent = "%Z% RouteManager OV0501:07 RouteUpdate $Revision: 1.0 $ ";
bool gRouteManagerRegistered = false;

}  // namespace

CRouteManager::CRouteManager() { Reset(); }

CRouteManager::~CRouteManager() { DeleteAllWayPoints(); }

void CRouteManager::ReportRevision() {
  ConfigControlRegisterModule(gRouteManagerRegistered, nullptr,
                              {kRouteManagerIdent, kRouteManagerHeaderIdent, kRouteWayPointsIdent,
                               kRouteQueriesIdent, kRouteEditingIdent, kRouteGeometryIdent, kRouteUpdateIdent});
  CBkgAbeam::ReportRevision();
  CBkgRadial::ReportRevision();
  CWayPoint::ReportRevision();
  NavFcnsRevision();
}

void CRouteManager::Reset() {
  ClearSlots();
  originWatcher_.SetInt(-1);
  originWatcher_.Acknowledge();
  destinationWatcher_.SetInt(-1);
  destinationWatcher_.Acknowledge();
  slotCounter_ = 0;
  runningCumDistance_ = routeLength_ = distanceToTo_ = 0.0;
  uniqueId_ = kActFirstId;
  sequenceCountdown_ = -10;
  passCount_ = 0;
  distanceToDestination_ = 0.0;
  routeChangeFrames_ = 0;
  planInitialised_ = exitingHold_ = takeOffClockLatch_ = false;
  routeMessagePending_ = temporaryWaypoints_ = false;
  data_ = nullptr;
  routePerf_ = nullptr;
  performance_ = nullptr;
  wayPointDump_ = true;
  climbLimitId_ = descentLimitId_ = closureToId_ = -1;
  interfaceActive_ = secondary_ = false;
  spareInUse_ = false;
  InitialisePpos();
}

void CRouteManager::InitialisePpos() {
  waypoint record{};
  SafeStrCopy(record.Name, "PPOS", static_cast<int>(sizeof(record.Name)));
  record.Type = PRESENT_POS_WAYPOINT;
  record.Phase = 9;  // names no phase of flight
  record.AltConstraint = NO_CSTR;
  record.DataBaseIndex = -1;
  ppos_.SetWayPointData(&record);
  ppos_.SetTurnDistance(0.0);
  ppos_.SetTurnRadius(0.0, false);
}

void CRouteManager::SetSecondaryPlan() {
  secondary_ = true;
  uniqueId_ = kSecFirstId;
}

void CRouteManager::ClearRouteDisplay() {
  if (data_ == nullptr) return;
  for (RouteDisplayEntry& entry : data_->RouteDisplay) entry.WaypointId = -1;
  data_->HistoryCount = 0;
}

bool CRouteManager::InitialiseRouteManagement(const RouteManagementInterface& records) {
  if (records.RoutePage == nullptr) {
    SetError("CRouteManager::InitialiseRouteManagement", "NULL Ptr for RoutePage Interface");
    return false;
  }
  if (records.RoutePerf == nullptr) {
    SetError("CRouteManager::InitialiseRouteManagement", "NULL Ptr for RoutePerf Interface");
    return false;
  }
  // Bound on an empty plan; a plan still held is released rather than lost.
  if (wayPointIndex_ > 0) {
    const uint16_t nextId = uniqueId_;
    DeleteAllWayPoints();
    uniqueId_ = nextId;
    wayPointIndex_ = 0;
  }
  data_ = records.RoutePage;
  routePerf_ = records.RoutePerf;
  ClearRouteDisplay();
  slots_.fill(nullptr);
  from_ = to_ = nullptr;
  InitialiseBackgroundTasks();
  return true;
}

void CRouteManager::SetPerformanceManagerPtr(CRoutePerformanceLink* performance) {
  if (performance == nullptr)
    SetError("CRouteManager::SetPerformanceManagerPtr", "NULL Ptr given for Performanace Manager Object");
  performance_ = performance;
}

bool CRouteManager::ReadFixDataBase(const char* path) {
  if (wayPoints_.ReadFixDataBase(path)) return true;
  SetErrorWithDetail("CRouteManager::ReadFixDataBase", "Could not read the fix database", wayPoints_.GetErrorText());
  return false;
}

bool CRouteManager::ReadNavDataBase(const char* path) {
  if (wayPoints_.ReadNavDataBase(path)) return true;
  SetErrorWithDetail("CRouteManager::ReadNavDataBase", "Could not read the navaid database", wayPoints_.GetErrorText());
  return false;
}

// ---- Slot primitives --------------------------------------------------------

void CRouteManager::SetSlot(int slot, CWayPoint* wayPoint) {
  if (slot < 0 || slot >= kSlots) return;
  slots_[static_cast<size_t>(slot)] = wayPoint;
  MarkCumulativeDistancesFrom(slot);
  RefreshFromTo();
}

// An edit from a slot on: the cumulative distances from there are made anew
// over the next two passes of the route update (one may be under way).
void CRouteManager::MarkCumulativeDistancesFrom(int slot) {
  cumulativeFrom_ = std::min(cumulativeFrom_, std::max(slot, 1));
  cumulativePasses_ = 2;
}

void CRouteManager::ShiftSlotsUp(int slot) {
  if (slot < 0 || slot >= kSlots) return;
  // From the top down, so slot 248's pointer is overwritten and 249 stays.
  for (int i = kSlots - 2; i > slot; --i) slots_[static_cast<size_t>(i)] = slots_[static_cast<size_t>(i - 1)];
  MarkCumulativeDistancesFrom(slot);
  RefreshFromTo();
}

void CRouteManager::ShiftSlotsDown(int first, int count) {
  if (first < 0 || first >= kSlots || count < 0) return;
  if (count > kSlots) count = kSlots;
  for (int i = first; i < kSlots; ++i) {
    const int target = i - count;
    if (target >= 0) slots_[static_cast<size_t>(target)] = slots_[static_cast<size_t>(i)];
  }
  for (int i = kSlots - count; i < kSlots; ++i) {
    if (i >= 0) slots_[static_cast<size_t>(i)] = nullptr;
  }
  wayPointIndex_ -= count;
  if (wayPointIndex_ < 0) wayPointIndex_ = 0;
  MarkCumulativeDistancesFrom(first - count);
  RefreshFromTo();
}

void CRouteManager::DeleteSlotWayPoint(int slot) {
  if (slot < 0 || slot >= kSlots) return;
  DeleteWayPoint(slots_[static_cast<size_t>(slot)]);
}

void CRouteManager::ClearSlots() {
  from_ = to_ = nullptr;
  slots_.fill(nullptr);
  wayPointIndex_ = 0;
}

void CRouteManager::IncrementWayPointIndex() {
  if (wayPointIndex_ < kSlots) ++wayPointIndex_;
}

int CRouteManager::GetWayPointIndex() const {
  if (wayPointIndex_ < 0) return 0;
  return wayPointIndex_ > kMaxWayPoints ? kMaxWayPoints : wayPointIndex_;
}

void CRouteManager::RefreshFromTo() {
  from_ = GetWayPoint(0);
  to_ = GetWayPoint(1);
  log_.Printf("CRouteManager::UpDateToFrom-> FROM %s TO %s", from_ != nullptr ? from_->GetName() : "NULL",
                to_ != nullptr ? to_->GetName() : "NULL");
}

// ---- Route change -------------------------------------------------------------

void CRouteManager::SetRouteChange(const char* tag, bool value) {
  log_.WriteLine("  ");
  log_.Printf("  >>>>>>>>> %s set RouteChange %c <<<<< ", tag != nullptr ? tag : "", value ? 'T' : 'F');
  log_.WriteLine("  ");
  routeChange_ = value;
}

void CRouteManager::SetRouteChangeInFrames(const char* tag, int32_t frames) {
  log_.WriteLine("  ");
  log_.Printf("  >>>>>>>>> %s set RouteChange in %d Frames<<<<< ", tag != nullptr ? tag : "", frames);
  log_.WriteLine("  ");
  routeChangeFrames_ = frames;
}

void CRouteManager::CountDownRouteChange() {
  --routeChangeFrames_;
  if (routeChangeFrames_ == 0) SetRouteChange("RouteChangeCntr TimeOut", true);
  // Far below zero the countdown would wrap into a false time-out.
  if (routeChangeFrames_ < -1000000) routeChangeFrames_ = -1;
}

bool CRouteManager::TakeRouteChangeIfIdle() {
  if (!routeChange_ || !routeUpdateIdle_) return false;
  routeChange_ = false;
  etpDue_ = true;
  return true;
}

// ---- Messages -------------------------------------------------------------------

void CRouteManager::SetRouteMessage(const char* text) {
  if (text == nullptr) return;
  SafeStrCopy(routeMessage_.data(), text, static_cast<int>(routeMessage_.size()));
  routeMessagePending_ = true;
}

bool CRouteManager::TakeRouteMessage(char* buffer, int size) {
  if (buffer == nullptr || size < 1 || !routeMessagePending_) return false;
  SafeStrCopy(buffer, routeMessage_.data(), size);
  routeMessagePending_ = false;
  return true;
}

void CRouteManager::SetUserMessage(const char* text) {
  if (text == nullptr || data_ == nullptr || data_->UserMessage == nullptr) return;
  SafeStrCopy(data_->UserMessage->Text, text, static_cast<int>(sizeof(data_->UserMessage->Text)));
  data_->UserMessage->Pending = 1;
}

void CRouteManager::DebugLog(const char* text) {
  if (text != nullptr && data_ != nullptr && data_->RouteDebug != 0) log_.WriteLine(text);
}

int32_t CRouteManager::FmgsPhase() const { return data_ != nullptr ? data_->Input.FmgsPhase : FMS_POF_UNDETERMINED; }
