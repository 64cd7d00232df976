#include "mcdu/CMessages.h"

#include <cstring>
#include <string_view>

#include "lib/ConfigControl.h"
#include "lib/OV_P_0001_02_genericSim.h"
#include "lib/TextFunctions.h"

namespace {

const char* const kMessagesIdent = "%Z% McduMessages OV2701:01 CMessages $Revision: 1.4 $ ";
const char* const kMessagesChecksIdent = "%Z% McduMessages OV2701:01 CMessagesChecks $Revision: 1.2 $ ";
const char* const kMessagesHeaderIdent = "%Z% McduMessages OV2701:01 CMessages.h $Revision: 1.2 $ ";

constexpr FmsMessageDescriptor Row(const char* text, uint32_t colour, uint16_t period, uint8_t latch, uint32_t id) {
  FmsMessageDescriptor d{};
  d.Inhibit = 0;
  d.Latch = latch;
  d.Period = period;
  d.Countdown = 0;
  for (size_t i = 0; i < sizeof(d.Text) - 1 && text[i] != '\0'; ++i) d.Text[i] = text[i];
  d.Colour = colour;
  d.Id = id;
  return d;
}

constexpr uint32_t kWhite = 0;
constexpr uint32_t kAmber = 1;

// The table as stored; the run-time copy starts from it.
constexpr std::array<FmsMessageDescriptor, MSG_ROW_COUNT> kStoredTable = {
    Row("A/C POSITION INVALID", kAmber, 10, 1, 1001),
    Row("ALIGN IRS", kAmber, 10, 1, 1002),
    Row("CABIN RATE EXCEEDED", kWhite, 10, 0, 1003),
    Row("CHECK GW", kAmber, 100, 0, 1004),
    Row("CHECK TAKEOFF DATA", kWhite, 10, 0, 1006),
    Row("SELECT DESIRED SYSTEM", kWhite, 0, 0, 1008),
    Row("NEW CRZ ALT\t", kWhite, 0, 0, 1009),
    Row("CRZ FL ABOVE MAX FL", kWhite, 30, 0, 1010),
    Row("ENTER DEST DATA", kAmber, 10, 1, 1011),
    Row("SPD LIM EXCEEDED", kAmber, 10, 0, 1012),
    Row("LAT DISCONT AHEAD", kAmber, 10, 0, 1013),
    Row("INITIALIZE WEIGHTS", kAmber, 100, 0, 1014),
    Row("NO INTERSECTION FOUND", kWhite, 100, 0, 1015),
    Row("STEP DELETED", kWhite, 100, 0, 1015),
    Row("RESET IRS TO NAV", kAmber, 100, 1, 1016),
    Row("FORMAT ERROR", kWhite, 0, 0, 1017),
    Row("ENTRY OUT OF RANGE", kWhite, 0, 0, 1018),
    Row("NOT ALLOWED", kWhite, 0, 0, 1019),
    Row("XXX XXX XXX", kWhite, 0, 0, 1020),
    Row("MORE DRAG", kWhite, 0, 0, 1021),
    Row("SET HOLD SPD", kWhite, 0, 0, 1022),
    Row("SET MNGD SPD", kWhite, 0, 0, 1023),
    Row("SET GREEEN DOT SPD", kWhite, 0, 0, 1024),
};

std::array<FmsMessageDescriptor, MSG_ROW_COUNT> gTable = kStoredTable;
// The one type I flag of both sides, kept as the part each side contributes:
// it is set while either side's line shows a type I text, and each side ends
// only its own part, so that an empty line on one side cannot end a text the
// other side still shows.
std::array<bool, kFmsSides> gTypeIShowing{};

void CopyText24(char* destination, size_t size, const char* source) {
  size_t n = 0;
  while (source != nullptr && n < 24 && n + 1 < size && source[n] != '\0') {
    destination[n] = source[n];
    ++n;
  }
  std::memset(destination + n, 0, size - n);
}

const FmsMessageQueueEntry kBlankEntry{nullptr, {}, 0, -1};

// Two line texts (24 characters at most) equal when their trailing blanks
// are ignored.
bool SameText(const char* a, const char* b) {
  std::string_view x(a, strnlen(a, 24));
  std::string_view y(b, strnlen(b, 24));
  while (!x.empty() && x.back() == ' ') x.remove_suffix(1);
  while (!y.empty() && y.back() == ' ') y.remove_suffix(1);
  return x == y;
}

}  // namespace

CMessages::CMessages() { ClearQueue(); }
CMessages::~CMessages() = default;

FmsMessageDescriptor* CMessages::Descriptor(fms_message_row row) {
  if (row < 0 || row >= MSG_ROW_COUNT) return nullptr;
  return &gTable[static_cast<size_t>(row)];
}

bool CMessages::IsTypeIShowing() { return gTypeIShowing[0] || gTypeIShowing[1]; }

void CMessages::ResetProcessWideValues() {
  gTable = kStoredTable;
  gTypeIShowing.fill(false);
}

void CMessages::ReportRevision() {
  static bool registered = false;
  ConfigControlRegisterModule(registered, "CMessages", {kMessagesIdent, kMessagesChecksIdent, kMessagesHeaderIdent});
}

bool CMessages::InitialiseMcduManager(OV_P_0001_02_genericSim* shared, FmcSharedData* data, int32_t side) {
  static const char* const kWhere = "CMessages::InitialiseMcduManager";
  if (side < 0) {
    SetErrorWithNumber(kWhere, "Side Less than zero", side);
    return false;
  }
  if (side >= 3) {
    SetErrorWithNumber(kWhere, "Side > CENTER", side);
    return false;
  }
  if (shared == nullptr) {
    SetError(kWhere, "Shared Memory pointer is NULL");
    return false;
  }
  if (data == nullptr) {
    SetError(kWhere, "Route Page data pointer is NULL");
    return false;
  }
  // Side 2 passes the checks but has no slots in the record; it is taken as
  // side 0 so that nothing is written past the per-side arrays.
  side_ = side < kFmsSides ? side : 0;
  shared_ = shared;
  data_ = data;
  checkStep_ = 0;
  queueCount_ = 0;
  shownId_ = -1;
  Reset();
  ClearQueue();
  moreDrag_ = 0;
  holdSpeed_ = 0;
  return true;
}

void CMessages::Reset() {
  checkStep_ = 0;  // the check cycle starts again, as on a new list
  climbCounter_ = 0;
  menuDetector_.SetBool(false);
  menuDetector_.Acknowledge();
  fuelFlowDetector_.SetBool(false);
  fuelFlowDetector_.Acknowledge();
  fromToDetector_.SetBool(false);
  fromToDetector_.Acknowledge();
  lastCruiseAltitude_ = 0.0;
  speedLimitCounter_ = 0;
  discontinuityLatch_ = 0;
}

void CMessages::ClearQueue() {
  for (FmsMessageQueueEntry& entry : queue_) entry = kBlankEntry;
}

void CMessages::SetAdvisoryFlags(uint8_t moreDrag, uint8_t holdSpeed) {
  moreDrag_ = moreDrag;
  holdSpeed_ = holdSpeed;
}

void CMessages::WriteSlot(const char* text, int32_t colour) {
  ScratchpadMessageSlot& slot = data_->ScratchpadMessage[side_];
  CopyText24(slot.Text, sizeof(slot.Text), text);
  slot.Colour = colour;
  slot.Pending = 1;
  slot.Cleared = 0;
}

void CMessages::SetMessage(const char* text) {
  if (data_ == nullptr || text == nullptr) return;
  if (EqualIgnoringBlanks(text, "CLR")) {
    WriteSlot("CLR", 0);
    return;
  }
  MessageRequestFlags& requests = data_->MessageRequests[side_];
  CopyText24(requests.Text, sizeof(requests.Text), text);
  requests.TextPending = 1;
  log_.Printf("CMessages::SetMessage-->Set Type1 message %s", requests.Text);
}

void CMessages::SetMessage(const char* text, int32_t colour) {
  if (data_ == nullptr || text == nullptr) return;
  log_.Printf("CMessages::SetMessage(Color)-->Set Type1 message %.24s", text);
  MessageRequestFlags& requests = data_->MessageRequests[side_];
  if (EqualIgnoringBlanks(text, "FORMAT ERROR")) {
    requests.FormatError = 1;
  } else if (EqualIgnoringBlanks(text, "OUT OF RANGE") || EqualIgnoringBlanks(text, "ENTRY OUT OF RANGE")) {
    requests.OutOfRange = 1;
  } else if (EqualIgnoringBlanks(text, "NOT ALLOWED")) {
    requests.NotAllowed = 1;
  } else {
    WriteSlot(text, colour);
    gTypeIShowing[static_cast<size_t>(side_)] = true;
  }
}

void CMessages::ReSetMessage() {
  if (data_ == nullptr) return;
  WriteSlot("@", 0);
  log_.WriteLine("CMessages::ReSetMessage-->Set Type1/2 message");
  gTypeIShowing[static_cast<size_t>(side_)] = false;
}

bool CMessages::IsQueued(const FmsMessageDescriptor* descriptor) const {
  if (descriptor == nullptr) return false;
  for (const FmsMessageQueueEntry& entry : queue_) {
    if (entry.Id == static_cast<int32_t>(descriptor->Id)) return true;
  }
  return false;
}

void CMessages::AddMessage(FmsMessageDescriptor* descriptor) {
  if (descriptor == nullptr || queueCount_ >= kQueueSize || descriptor->Inhibit != 0) return;
  // A message that stays queued keeps counting down; held above the floor so
  // that hours of raising cannot wrap the count round to its top.
  if (descriptor->Countdown > INT16_MIN + 1) --descriptor->Countdown;
  if (descriptor->Countdown >= 1 || IsQueued(descriptor)) return;
  FmsMessageQueueEntry& entry = queue_[static_cast<size_t>(queueCount_)];
  entry.Descriptor = descriptor;
  entry.Id = static_cast<int32_t>(descriptor->Id);
  entry.Colour = descriptor->Colour;
  CopyText24(entry.Text, sizeof(entry.Text), descriptor->Text);
  log_.Printf("CMessages::AddMessage-->TypeII message Added to Q %d %s", queueCount_, entry.Text);
  ++queueCount_;
  descriptor->Countdown = static_cast<int16_t>(descriptor->Period);
}

// A message still queued for an earlier value (NEW CRZ ALT of the level
// replaced since) takes the descriptor's new text; a line that shows the old
// text shows the new one.
void CMessages::RetextQueued(const FmsMessageDescriptor* descriptor) {
  if (descriptor == nullptr) return;
  for (int i = 0; i < queueCount_; ++i) {
    FmsMessageQueueEntry& entry = queue_[static_cast<size_t>(i)];
    if (entry.Id != static_cast<int32_t>(descriptor->Id)) continue;
    const bool shown = i == 0 && shownId_ == entry.Id && SameText(MirroredLine(), entry.Text);
    CopyText24(entry.Text, sizeof(entry.Text), descriptor->Text);
    if (shown) shownId_ = -1;
    return;
  }
}

void CMessages::RemoveMessage(FmsMessageDescriptor* descriptor) {
  if (descriptor == nullptr) return;
  for (int i = 0; i < queueCount_; ++i) {
    if (queue_[static_cast<size_t>(i)].Id != static_cast<int32_t>(descriptor->Id)) continue;
    for (int j = i; j + 1 < kQueueSize; ++j) queue_[static_cast<size_t>(j)] = queue_[static_cast<size_t>(j + 1)];
    queue_[static_cast<size_t>(queueCount_ - 1)] = kBlankEntry;
    --queueCount_;
    descriptor->Countdown = static_cast<int16_t>(descriptor->Period);
    if (queueCount_ == 0) {
      log_.WriteLine("CMessages::RemoveMessage-->TypeII message Q is now empty, clearing scratchpad");
      ReSetMessage();
    }
    return;
  }
}

void CMessages::RemoveOneMessage() {
  if (queueCount_ <= 0) return;
  FmsMessageDescriptor* head = queue_[0].Descriptor;
  if (head != nullptr) head->Countdown = static_cast<int16_t>(head->Period);
  for (int j = 0; j + 1 < kQueueSize; ++j) queue_[static_cast<size_t>(j)] = queue_[static_cast<size_t>(j + 1)];
  queue_[kQueueSize - 1] = kBlankEntry;
  --queueCount_;
  if (queueCount_ == 0) {
    log_.WriteLine("CMessages::RemoveOneMessage-->Last TypeII message removed, clearing scratchpad");
    ReSetMessage();
  }
}

void CMessages::SendClrPressedNow() {
  if (data_ == nullptr || queueCount_ <= 0 || IsTypeIShowing()) return;
  log_.WriteLine("CMessages::SendClrPressedNow--> Clr pressed for a Non Type 1 message");
  FmsMessageDescriptor* cleared = queue_[0].Descriptor;
  RemoveOneMessage();
  ShowHead();
  if (cleared != nullptr) cleared->Inhibit = cleared->Latch;
}

void CMessages::ShowHead() {
  if (queueCount_ <= 0) {
    shownId_ = -1;
    return;
  }
  const FmsMessageQueueEntry& head = queue_[0];
  if (head.Id == shownId_) return;
  for (const char* c = head.Text; *c != '\0'; ++c) {
    const unsigned char u = static_cast<unsigned char>(*c);
    if (u < 32 || u > 123) return;  // never shown; blocks the queue until removed
  }
  WriteSlot(head.Text, static_cast<int32_t>(head.Colour));
  shownId_ = head.Id;
  // The head now owns the line: any type I text there has been replaced.
  gTypeIShowing[static_cast<size_t>(side_)] = false;
}

const char* CMessages::MirroredLine() const {
  // The panel mirrors every change of its scratchpad into the side's key
  // record of the aircraft fit; fits without a key record have only the
  // copy the page manager takes.
  const int32_t fit = shared_->Aircraft;
  if (fit >= 7 && fit <= 9) return shared_->McduKeys[side_].Scratchpad;
  if (fit >= 10 && fit <= 13) return shared_->McduKeysNarrowBody[side_].Scratchpad;
  return data_->TypedScratchpad;
}

bool CMessages::LineKeyHeld() const {
  const int32_t fit = shared_->Aircraft;
  if (fit >= 7 && fit <= 9) return shared_->McduKeys[side_].LskCode != 0;
  if (fit >= 10 && fit <= 13) return shared_->McduKeysNarrowBody[side_].LskCode != 0;
  return false;
}

void CMessages::EndTypeIWhenLineEmpty() {
  if (!gTypeIShowing[static_cast<size_t>(side_)]) return;
  if (MirroredLine()[0] != '\0') return;
  // A held line-select key hands the page an empty line while the message
  // stays shown: the line is not empty.
  if (LineKeyHeld()) return;
  // The type I text may not have reached the panel yet: wait until nothing
  // is pending for it.
  if (data_->ScratchpadMessage[side_].Pending != 0) return;
  if (shared_->McduScreen[side_].Message[0] != '\0') return;
  log_.WriteLine("CMessages::DoMessages-->Clearing Type1Showing as the scratchpad is now empty");
  gTypeIShowing[static_cast<size_t>(side_)] = false;
  // The line no longer shows the head it showed before the type I text.
  shownId_ = -1;
}

void CMessages::RecallHeadWhenLineEmpty() {
  if (gTypeIShowing[static_cast<size_t>(side_)] || shownId_ == -1) return;
  if (MirroredLine()[0] != '\0' || LineKeyHeld()) return;
  if (data_->ScratchpadMessage[side_].Pending != 0) return;
  if (shared_->McduScreen[side_].Message[0] != '\0') return;
  // Typed text replaced the head, and the line is empty again: the head has
  // not been cleared, so it is shown again.
  shownId_ = -1;
}

void CMessages::DoMessages() {
  if (data_ == nullptr || shared_ == nullptr) return;
  EndTypeIWhenLineEmpty();
  RecallHeadWhenLineEmpty();
  checkStep_ = (checkStep_ + 1) % kCheckSteps;
  RunCheck(checkStep_);
  CheckRequestFlags();
  ShowHead();
}
