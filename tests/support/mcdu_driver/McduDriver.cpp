#include "tests/support/mcdu_driver/McduDriver.h"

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

// The executive's page of one id, as GetPage hands it out.
class McduDriver::ExecutivePage : public McduDriverPage {
 public:
  ExecutivePage(CMcduManagement& manager, int32_t id) : manager_(manager), id_(id) {}
  int32_t Update(int32_t key, const char* scratchpad, int32_t currentPage) override {
    return manager_.UpdatePage(id_, key, scratchpad, currentPage);
  }

 private:
  CMcduManagement& manager_;
  int32_t id_;
};

namespace {

// A page that draws nothing and stays.
class HeldPage : public McduDriverPage {
 public:
  int32_t Update(int32_t, const char*, int32_t currentPage) override { return currentPage; }
};

}  // namespace

McduDriver::McduDriver(const std::string& databaseDirectory) : shared_(std::make_unique<OV_P_0001_02_genericSim>()) {
  platform::EnsureApplication();
  platform::SetClock(&clock_);
  std::memset(static_cast<void*>(shared_.get()), 0, sizeof(OV_P_0001_02_genericSim));
  shared_->Aircraft = kAircraftFit;
  shared_->UnitsKilograms = 1;
  shared_->FmsPowered = 1;
  // The same order as the MCDU fixture: the tables first, then the plans,
  // which read the bundled fix and navaid files as start-up reads them.
  const bool inline_ = databaseDirectory.empty();
  if (inline_ && !McduFixture::LoadInlineDatabase()) error_ = "inline navigation database not loaded; ";
  if (inline_) generic_sim::CopyToField(shared_->CompanyRoutes, McduFixture::CompanyRoutesDirectory());
  if (!RouteTestHost::LoadBundledDatabase()) error_ += "bundled navigation database not loaded; ";
  const std::string bundled = RouteTestHost::NavDataDirectory();
  generic_sim::CopyToField(shared_->FixDataFile, bundled + "/pssfix.dat");
  generic_sim::CopyToField(shared_->NavDataPath, bundled);

  CMcduBasePage::ResetProcessWideValues();
  CMessages::ResetProcessWideValues();
  CMcduBasePage::UpdateWeightUnitFactor(shared_.get());
  // Set up as start-up sets it up; side 1's cruise-level follow-up is off too
  // (no test drives side 1), and the end-of-flight reset is off (scenarios
  // set DONE and keep their page).
  fmc_ = std::make_unique<CDualFmc>(shared_.get(), 0);
  if (!fmc_->IsInitialised()) error_ += std::string(fmc_->GetErrorText()) + "; ";
  fmc_->SetStatusTextBuffer(&userMessage_);
  fmc_->SetInputCopy(false);
  fmc_->SetEndOfFlightReset(false);
  fmc_->ActivateInterface();
  fmc_->Side(1).DisableCruiseLevelCheck();
  RouteTestPlans plans;
  plans.data = {&fmc_->ActData(), &fmc_->SecData()};
  plans.perf = {&fmc_->ActRoutePerf(), &fmc_->SecRoutePerf()};
  plans.route = {&fmc_->ActRoute(), &fmc_->SecRoute()};
  plans.performance = {&fmc_->ActPerformance(), &fmc_->SecPerformance()};
  plans.userMessage = &userMessage_;
  host_ = std::make_unique<RouteTestHost>(plans);
  if (!host_->ok()) error_ += host_->error() + "; ";
  if (!inline_ && !LoadDirectory(databaseDirectory)) error_ += "navigation database not read from " + databaseDirectory + "; ";
  for (int32_t id = 0; id < kPageIds; ++id) {
    if (Manager().GetPageObject(id) != nullptr)
      executivePages_[static_cast<size_t>(id)] = std::make_unique<ExecutivePage>(Manager(), id);
  }

  CScreenPosition::ResetClassWide();
  CBasePanel::SetSharedRecord(shared_.get());
  panel_.SetAircraftFit(kAircraftFit);
  if (!panel_.Initialise(kBitmapFolder.c_str(), kPanelY, kPanelX, kSide, 1.0))
    error_ += std::string(panel_.GetErrorText()) + "; ";

  // Powered up with the clock held: the tests' first tick is frame 0 of the
  // six-frame cycle at clock 0. The TOP pages are held still meanwhile, so
  // that side 0's first shows the state a test sets up. No test drives side 1:
  // it stays held on its TOP page, which would otherwise write the shared
  // database-cycle text from the date it first saw.
  heldPage_ = std::make_unique<HeldPage>();
  for (int side = 0; side < CDualFmc::kSides; ++side) fmc_->Side(side).SetPageOverride(FMC_TOP_PAGE, heldPage_.get());
  for (int n = 0; n < 1000 && !(fmc_->IsPowered() && fmc_->GetFrameIndex() == CDualFmc::kFrames - 1); ++n) RunTick();
  Manager().SetPageOverride(FMC_TOP_PAGE, nullptr);
  // The message lists start their check cycle with the test's first tick.
  for (int side = 0; side < CDualFmc::kSides; ++side) fmc_->Messages(side).Reset();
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
  init.WayPoints = &Manager().GetWayPointManager();
  init.Airports = &Manager().GetAirportManager();
  init.Runways = &Manager().GetRunwayManager();
  init.Route = &host_->Route(plan);
  init.Performance = &host_->PerformanceManager(plan);
  return init;
}

void McduDriver::SetPage(int32_t id, std::unique_ptr<McduDriverPage> page) {
  if (id < 0 || id >= kPageIds) return;
  shownPages_[static_cast<size_t>(id)] = page.get();
  Manager().SetPageOverride(id, page.get());
  ownedPages_.push_back(std::move(page));
}

void McduDriver::ServeId(int32_t id, int32_t servedBy) {
  if (id < 0 || id >= kPageIds) return;
  McduDriverPage* page = GetPage(servedBy);
  shownPages_[static_cast<size_t>(id)] = page;
  Manager().SetPageOverride(id, page);
}

void McduDriver::SetDefaultPage(std::unique_ptr<McduDriverPage> page) {
  defaultPage_ = std::move(page);
  Manager().SetDefaultPageOverride(defaultPage_.get());
}

McduDriverPage* McduDriver::GetPage(int32_t id) const {
  if (id < 0 || id >= kPageIds) return nullptr;
  McduDriverPage* shown = shownPages_[static_cast<size_t>(id)];
  return shown != nullptr ? shown : executivePages_[static_cast<size_t>(id)].get();
}

// ---- One tick ----

void McduDriver::Tick() {
  clock_.Advance(kTickSeconds);
  RunTick();
}

void McduDriver::Wait(int ticks) {
  for (int i = 0; i < ticks; ++i) Tick();
}

void McduDriver::RunTick() {
  CopyInputs();
  CScreenPosition::SetMouse(0, 0, mouse_.x, mouse_.y);
  panel_.ProcessInput(&mouse_);
  fmc_->Update(kTickSeconds);
  // The repaint: an unpowered screen stops before the message take-over.
  if (shared_->McduScreen[kSide].ScreenPowered != 0) panel_.TakeMessage();
}

// The input copy as the FMS output model and the executive make it, with the
// plans' own changes kept: only the record's input-block bytes that changed
// since the last copy go into both plans; the FMS stays powered.
void McduDriver::CopyInputs() {
  std::array<uint8_t, sizeof(FmsInputBlock)> now{};
  std::memcpy(now.data(), &shared_->FmsInput0, now.size());
  for (int plan : {RouteTestHost::kAct, RouteTestHost::kSec}) {
    auto* block = reinterpret_cast<uint8_t*>(&host_->Data(plan).Input);
    for (size_t i = 0; i < now.size(); ++i) {
      if (now[i] != lastInput_[i]) block[i] = now[i];
    }
    host_->Data(plan).Input.FmcPower = 1;
  }
  lastInput_ = now;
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
