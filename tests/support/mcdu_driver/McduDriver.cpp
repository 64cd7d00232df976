#include "tests/support/mcdu_driver/McduDriver.h"

#include "tests/support/mcdu_driver/McduDriverPageSet.h"

#include <algorithm>
#include <cstring>

#include "navdb/FixManager.h"
#include "navdb/NavAidManager.h"
#include "platform/Application.h"
#include "tests/support/McduScreenDump.h"
#include "tests/support/McduTestFixture.h"
#include "ui/CBasePanel.h"
#include "ui/CScreenPosition.h"

namespace {

const std::string kBitmapFolder = std::string(PELMORA_SOURCE_DIR) + "/data/Bitmaps";
constexpr int kPanelX = 387;  // where the main dialog places the left MCDU
constexpr int kPanelY = 166;

// Key groups of CMcduPanel::GetKeyRect.
constexpr int kLineOrSlew = 0;
constexpr int kPageKey = 1;
constexpr int kCharacterKey = 2;
constexpr int kClr = 3;

struct NamedKey {
  const char* name;
  int group;
  int32_t code;
};

constexpr NamedKey kNamedKeys[] = {
    {"1L", kLineOrSlew, LSK_L01}, {"2L", kLineOrSlew, LSK_L02}, {"3L", kLineOrSlew, LSK_L03},
    {"4L", kLineOrSlew, LSK_L04}, {"5L", kLineOrSlew, LSK_L05}, {"6L", kLineOrSlew, LSK_L06},
    {"1R", kLineOrSlew, LSK_R01}, {"2R", kLineOrSlew, LSK_R02}, {"3R", kLineOrSlew, LSK_R03},
    {"4R", kLineOrSlew, LSK_R04}, {"5R", kLineOrSlew, LSK_R05}, {"6R", kLineOrSlew, LSK_R06},
    // The panel's up-arrow key sends 14, its down-arrow key 13.
    {"UP", kLineOrSlew, ARROW_DN}, {"DOWN", kLineOrSlew, ARROW_UP}, {"LEFT", kLineOrSlew, ARROW_L},
    {"RIGHT", kLineOrSlew, ARROW_R}, {"DIR", kPageKey, MCDU_FKEY_DIR}, {"PROG", kPageKey, MCDU_FKEY_PROG},
    {"PERF", kPageKey, MCDU_FKEY_PERF}, {"INIT", kPageKey, MCDU_FKEY_INIT}, {"DATA", kPageKey, MCDU_FKEY_DATA},
    {"FPLN", kPageKey, MCDU_FKEY_FPLN}, {"RADNAV", kPageKey, MCDU_FKEY_RAD_NAV},
    {"FUEL", kPageKey, MCDU_FKEY_FUEL_PRED}, {"SEC", kPageKey, MCDU_FKEY_SEC_FPLN},
    {"MENU", kPageKey, MCDU_FKEY_MENU}, {"AIRPORT", kPageKey, MCDU_FKEY_AIRPORT}, {"CLR", kClr, 0},
    {"OVFY", kCharacterKey, ';'},
};

// The page set of the function keys.
int32_t FunctionKeyPage(int32_t code) {
  static constexpr std::array<int32_t, 12> kPages = {-1, 3, 4, 53, 2, 26, 37, 23, 42, 12, 66, 14};
  return code >= 1 && code <= 11 ? kPages[static_cast<size_t>(code)] : -1;
}

bool IsCharacterKey(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '/' || c == '-' || c == '+';
}

bool LoadDirectory(const std::string& dir) {
  RouteTestHost::UnloadDatabase();
  CAirportManager airports;
  CRunwayManager runways;
  WayPointManager wayPoints;
  return airports.ReadDataBase((dir + "/PSSAPT.dat").c_str()) && runways.ReadDataBase((dir + "/pssrwy.dat").c_str()) &&
         wayPoints.ReadNavDataBase(dir.c_str()) && wayPoints.ReadFixDataBase((dir + "/pssfix.dat").c_str());
}

}  // namespace

McduDriver::McduDriver(const std::string& databaseDirectory) : shared_(std::make_unique<OV_P_0001_02_genericSim>()) {
  platform::EnsureApplication();
  platform::SetClock(&clock_);
  std::memset(static_cast<void*>(shared_.get()), 0, sizeof(OV_P_0001_02_genericSim));
  shared_->Aircraft = kAircraftFit;
  shared_->UnitsKilograms = 1;
  shared_->FmsPowered = 1;
  // The same order as the MCDU fixture: the tables first, then the plans.
  const bool inline_ = databaseDirectory.empty();
  if (inline_ && !McduFixture::LoadInlineDatabase()) error_ = "inline navigation database not loaded; ";
  if (inline_) generic_sim::CopyToField(shared_->CompanyRoutes, McduFixture::CompanyRoutesDirectory());
  host_ = std::make_unique<RouteTestHost>();
  if (!host_->ok()) error_ += host_->error() + "; ";
  if (!inline_ && !LoadDirectory(databaseDirectory)) error_ += "navigation database not read from " + databaseDirectory + "; ";
  host_->LinkPerformanceManagers();
  host_->SetTickStep(kTickSeconds);

  CMcduBasePage::ResetProcessWideValues();
  CMessages::ResetProcessWideValues();
  CMcduBasePage::SetAircraftFit(kAircraftFit);
  CMcduBasePage::SetA330EntryLimits();
  CMcduBasePage::UpdateWeightUnitFactor(shared_.get());
  if (!basePage_.Initialise(shared_.get(), kSide, &host_->Data(RouteTestHost::kAct)))
    error_ += std::string(basePage_.GetErrorText()) + "; ";
  if (!messages_.InitialiseMcduManager(shared_.get(), &host_->Data(RouteTestHost::kAct), kSide))
    error_ += std::string(messages_.GetErrorText()) + "; ";

  CScreenPosition::ResetClassWide();
  CBasePanel::SetSharedRecord(shared_.get());
  panel_.SetAircraftFit(kAircraftFit);
  if (!panel_.Initialise(kBitmapFolder.c_str(), kPanelY, kPanelX, kSide, 1.0))
    error_ += std::string(panel_.GetErrorText()) + "; ";
  AddLandedPages(*this);
}

McduDriver::~McduDriver() {
  CBasePanel::SetSharedRecord(nullptr);
  CScreenPosition::ResetClassWide();
  platform::SetClock(nullptr);
}

McduPageInitData McduDriver::InitData(int plan) {
  McduPageInitData init{};
  init.Side = kSide;
  init.Secondary = plan == RouteTestHost::kSec ? 1 : 0;
  init.Data = &host_->Data(plan);
  init.WayPoints = &wayPoints_;
  init.Airports = &airports_;
  init.Runways = &runways_;
  init.Route = &host_->Route(plan);
  init.Performance = &host_->PerformanceManager(plan);
  return init;
}

void McduDriver::SetPage(int32_t id, std::unique_ptr<McduDriverPage> page) {
  if (id < 0 || id >= kPageIds) return;
  pages_[static_cast<size_t>(id)] = page.get();
  ownedPages_.push_back(std::move(page));
}

void McduDriver::ServeId(int32_t id, int32_t servedBy) {
  if (id >= 0 && id < kPageIds) pages_[static_cast<size_t>(id)] = GetPage(servedBy);
}

McduDriverPage* McduDriver::GetPage(int32_t id) const {
  return id >= 0 && id < kPageIds ? pages_[static_cast<size_t>(id)] : nullptr;
}

// ---- One tick, in the executive's order ----

void McduDriver::Tick() {
  clock_.Advance(kTickSeconds);
  SetScreenPowered();
  CScreenPosition::SetMouse(0, 0, mouse_.x, mouse_.y);
  panel_.ProcessInput(&mouse_);
  SetClearFlag();
  UpdatePageManager();
  StepManagers();
  messages_.DoMessages();
  std::memcpy(static_cast<void*>(shared_->McduScreenMirror), shared_->McduScreen, sizeof(shared_->McduScreen));
  // The repaint: an unpowered screen stops before the message take-over.
  if (shared_->McduScreen[kSide].ScreenPowered != 0) panel_.TakeMessage();
}

void McduDriver::Wait(int ticks) {
  for (int i = 0; i < ticks; ++i) Tick();
}

void McduDriver::SetScreenPowered() {
  powerOnTime_ = shared_->FmsPowered != 0 ? powerOnTime_ + kTickSeconds : 0.0;
  const uint8_t on = powerOnTime_ > 0.5 ? 1 : 0;
  for (McduScreenData& screen : shared_->McduScreen) screen.ScreenPowered = on;
}

// The CLR edges of the key record: a cancel ends the CLR shown, a press sets
// the side's CLR flag and, on a page that takes CLR, hands it "CLR".
void McduDriver::SetClearFlag() {
  const McduData& keys = shared_->McduKeys[kSide];
  const bool cancel = keys.ClrCancel != 0;
  const bool pressed = keys.ClrRequest != 0;
  const bool cancelEdge = cancel && !clrCancel_;
  const bool pressedEdge = pressed && !clrPressed_;
  clrCancel_ = cancel;
  FmcSharedData& act = host_->Data(RouteTestHost::kAct);
  if (cancelEdge) {
    messages_.SendClrPressedNow();
    act.ClearSet[kSide] = false;
    return;
  }
  clrPressed_ = pressed;
  if (!pressedEdge) return;
  act.ClearSet[kSide] = true;
  host_->Data(RouteTestHost::kSec).ClearSet[kSide] = true;
  if (act.ClrAccepted[kSide]) basePage_.SetMessage("CLR");
}

void McduDriver::UpdatePageManager() {
  McduData& keys = shared_->McduKeys[kSide];
  McduScreenData& screen = shared_->McduScreen[kSide];
  FmcSharedData& data = host_->Data(RouteTestHost::kAct);
  std::array<char, 25> scratchpad{};
  std::memcpy(scratchpad.data(), keys.Scratchpad, 24);
  std::memcpy(data.TypedScratchpad, scratchpad.data(), sizeof(data.TypedScratchpad));
  int32_t key = 0;
  if (lineKeyArmed_) {
    key = keys.LskCode;
    lineKeyArmed_ = false;
  }
  if (keys.LskCode == 0) lineKeyArmed_ = true;

  const int32_t shown = currentPage_;
  data.MoreLines[kSide] = false;
  DispatchPage(key, scratchpad.data());
  currentPage_ = FunctionKeyToPage(currentPage_);
  // The panel answers a taken message with a pulse of several frames; the
  // line is emptied once, on its first frame, and before the hand-over, so a
  // message passed while the pulse is still up is not wiped before the panel
  // takes it.
  const bool taken = keys.MessageTaken != 0;
  if (taken && !messageTakenSeen_) screen.Message[0] = '\0';
  messageTakenSeen_ = taken;
  ScratchpadMessageSlot& slot = data.ScratchpadMessage[kSide];
  if (slot.Pending != 0) {
    generic_sim::CopyToField(screen.Message, generic_sim::RecordText(slot.Text));
    screen.MessageColour = slot.Colour;
    slot.Pending = 0;
  }
  if (currentPage_ != shown) previousPage_ = shown;
  screen.SlewArrows = data.MoreLines[kSide] ? 1 : 0;
}

void McduDriver::DispatchPage(int32_t key, const char* scratchpad) {
  FmcSharedData& data = host_->Data(RouteTestHost::kAct);
  for (const std::function<void()>& hook : dispatchHooks_) hook();
  // The pages read the id dispatched at the previous tick to see that they
  // have just been entered.
  CMcduBasePage::SetPreviousPage(data.SidePageId[kSide]);
  data.SidePageId[kSide] = currentPage_;
  const int32_t dispatched = currentPage_;
  McduDriverPage* page = GetPage(currentPage_);
  if (page != nullptr) {
    currentPage_ = page->Update(key, scratchpad, currentPage_);
  } else if (defaultPage_ != nullptr) {
    currentPage_ = defaultPage_->Update(key, scratchpad, currentPage_);
  } else {
    BlankScreen();
  }
  data.ClrAccepted[kSide] = page != nullptr && TakesClr(dispatched);
  if (currentPage_ == FMC_PREVIOUS_PAGE) currentPage_ = previousPage_;
  CMcduBasePage::UpdateWeightUnitFactor(shared_.get());
}

int32_t McduDriver::FunctionKeyToPage(int32_t page) {
  const int32_t code = shared_->McduKeys[kSide].FunctionKey;
  const bool isNew = code != lastFunctionKey_;
  lastFunctionKey_ = code;
  const int32_t target = isNew ? FunctionKeyPage(code) : -1;
  return target >= 0 ? target : page;
}

// The managers' frame of the six-frame cycle; a route or performance notice
// goes to the message list.
void McduDriver::StepManagers() {
  host_->StepFrame();
  const std::vector<std::string>& notices = host_->McduMessages();
  if (messagesHandedOver_ < notices.size()) messages_.SetMessage(notices.back().c_str(), 0);
  messagesHandedOver_ = notices.size();
}

void McduDriver::BlankScreen() {
  McduScreenData& screen = shared_->McduScreen[kSide];
  std::memset(static_cast<void*>(screen.Title), 0, sizeof(screen.Title));
  std::memset(static_cast<void*>(screen.DataRows), 0, sizeof(screen.DataRows));
  std::memset(static_cast<void*>(screen.LabelRows), 0, sizeof(screen.LabelRows));
}

bool McduDriver::TakesClr(int32_t id) {
  static constexpr int32_t kIds[] = {4,  19, 21, 22, 23, 25, 26, 44, 50, 51, 61, 62,
                                     63, 64, 78, 86, 87, 88, 91, 93, 94, 101, 102, 103};
  return std::find(std::begin(kIds), std::end(kIds), id) != std::end(kIds);
}

// ---- Keys ----

bool McduDriver::IsKeyName(std::string_view name) {
  if (name.size() == 1 && IsCharacterKey(name[0])) return true;
  return std::any_of(std::begin(kNamedKeys), std::end(kNamedKeys), [&](const NamedKey& k) { return name == k.name; });
}

bool McduDriver::KeyPoint(std::string_view name, platform::Point* point) const {
  platform::Rect rect{};
  bool found = false;
  if (name.size() == 1 && IsCharacterKey(name[0])) {
    found = panel_.GetKeyRect(kCharacterKey, name[0], &rect);
  } else {
    for (const NamedKey& k : kNamedKeys) {
      if (name == k.name) found = panel_.GetKeyRect(k.group, k.code, &rect);
    }
  }
  if (!found) return false;
  *point = {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
  return true;
}

bool McduDriver::Press(std::string_view name, int holdTicks) {
  platform::Point point{};
  if (!KeyPoint(name, &point)) return false;
  mouse_ = {MOUSE_LEFT, point.x, point.y};
  Wait(std::max(holdTicks, 1));
  mouse_.state = MOUSE_NONE;
  Tick();
  Wait(kSettleTicks);
  return true;
}

bool McduDriver::Type(std::string_view text) {
  for (char c : text) {
    if (!Press(std::string_view(&c, 1))) return false;
  }
  return true;
}

// ---- State fields ----

void McduDriver::SetPhase(int32_t phase) {
  shared_->FmgsPhase = phase;
  for (int plan : {RouteTestHost::kAct, RouteTestHost::kSec}) host_->Data(plan).Input.FmgsPhase = phase;
}

void McduDriver::SetPosition(double latitude, double longitude) {
  for (int plan : {RouteTestHost::kAct, RouteTestHost::kSec}) {
    FmsInputBlock& in = host_->Data(plan).Input;
    in.Latitude = latitude;
    in.Longitude = longitude;
    for (FmsIruRecord& iru : in.Iru) {
      iru.Latitude = latitude;
      iru.Longitude = longitude;
    }
  }
}

void McduDriver::SetGroundSpeed(float metresPerSecond) {
  for (int plan : {RouteTestHost::kAct, RouteTestHost::kSec}) {
    FmsInputBlock& in = host_->Data(plan).Input;
    in.GroundSpeed = metresPerSecond;
    in.Vtas = metresPerSecond;
    for (FmsIruRecord& iru : in.Iru) iru.GroundSpeed = metresPerSecond;
  }
}

void McduDriver::SetKilograms(bool kilograms) {
  shared_->UnitsKilograms = kilograms ? 1 : 0;
  CMcduBasePage::UpdateWeightUnitFactor(shared_.get());
}

void McduDriver::SetAircraftFit(int32_t fit) {
  shared_->Aircraft = fit;
  CMcduBasePage::SetAircraftFit(fit);
}

void McduDriver::SetFcuAltitude(int16_t hundredsOfFeet) {
  for (int plan : {RouteTestHost::kAct, RouteTestHost::kSec}) host_->Data(plan).Input.FcuAltitude = hundredsOfFeet;
}

// ---- Screen ----

namespace {

std::string CellText(const McduCell* row) {
  std::string text(McduDriver::kLineWidth, ' ');
  for (int c = 0; c < McduDriver::kLineWidth; ++c) {
    if (row[c].Attribute != 0 && row[c].Character != '\0') text[static_cast<size_t>(c)] = row[c].Character;
  }
  return text;
}

// The attribute letters of the screen dump (the tag's row of DumpRow).
std::string CellAttributes(const McduCell* row) {
  const std::string dumped = mcdu_dump::DumpRow(row, "XX");
  const size_t bar = dumped.rfind('|');
  return dumped.substr(bar + 1, McduDriver::kLineWidth);
}

}  // namespace

std::vector<std::string> McduDriver::Lines() const {
  const McduScreenData& screen = shared_->McduScreen[kSide];
  std::vector<std::string> lines;
  lines.push_back(CellText(screen.Title));
  for (int row = 0; row < 6; ++row) {
    lines.push_back(CellText(screen.LabelRows[row]));
    lines.push_back(CellText(screen.DataRows[row]));
  }
  std::string scratchpad(kLineWidth, ' ');
  if (panel_.IsScratchpadShown()) {
    const std::string_view text = panel_.GetScratchpadText();
    scratchpad.replace(0, std::min<size_t>(text.size(), CMcduPanel::kScratchpadShownColumns),
                       text.substr(0, CMcduPanel::kScratchpadShownColumns));
  }
  if (screen.SlewArrows != 0) scratchpad[23] = '?';
  lines.push_back(scratchpad);
  return lines;
}

std::vector<std::string> McduDriver::AttributeLines() const {
  const McduScreenData& screen = shared_->McduScreen[kSide];
  std::vector<std::string> lines;
  lines.push_back(CellAttributes(screen.Title));
  for (int row = 0; row < 6; ++row) {
    lines.push_back(CellAttributes(screen.LabelRows[row]));
    lines.push_back(CellAttributes(screen.DataRows[row]));
  }
  static constexpr char kMessageLetters[] = {'w', 'a', 'r', 'c'};
  const char letter = panel_.IsMessageShown() && panel_.GetMessageColour() >= 0 && panel_.GetMessageColour() < 4
                          ? kMessageLetters[panel_.GetMessageColour()]
                          : 'w';
  std::string scratchpad(kLineWidth, '.');
  const size_t shown = panel_.IsScratchpadShown() ? std::min<size_t>(panel_.GetScratchpadText().size(), 23) : 0;
  for (size_t i = 0; i < shown; ++i) scratchpad[i] = letter;
  lines.push_back(scratchpad);
  return lines;
}

std::string McduDriver::Join(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}
