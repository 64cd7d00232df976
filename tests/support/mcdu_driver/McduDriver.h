#pragma once
// Runs one MCDU side (side 0) headless as the system runs it: clicks on the
// real panel, the page shown, the message list and both plans' managers, one
// executive tick at a time, and reads the 14 screen lines back. Page tests
// write key sequences and compare the screens.
//
// The driver owns a zeroed shared record (fit 8, kilograms, FMS power on),
// the route test host (both plans' records and managers), a manual clock, the
// side's CMessages and the CMcduPanel on the bundled bitmaps. Pages are added
// by id; an id without a page shows the test page (an empty screen
// while there is none).
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "lib/OV_P_0001_02_genericSim.h"
#include "mcdu/CMcduBasePage.h"
#include "mcdu/CMcduPanel.h"
#include "mcdu/CMessages.h"
#include "navdb/AirportManager.h"
#include "navdb/RunwayManager.h"
#include "navdb/WayPointManager.h"
#include "platform/Clock.h"
#include "tests/support/RouteTestHost.h"

// One page as the page manager dispatches it.
class McduDriverPage {
 public:
  virtual ~McduDriverPage() = default;
  // The page's Update: the key (0 when none), the scratchpad text and the
  // current page id; returns the page to show next (1 goes back).
  virtual int32_t Update(int32_t key, const char* scratchpad, int32_t currentPage) = 0;
};

class McduDriver {
 public:
  static constexpr int kSide = 0;
  static constexpr int kPageIds = 104;
  static constexpr int kSettleTicks = 3;
  static constexpr int kAircraftFit = 8;
  static constexpr double kTickSeconds = 0.03;
  static constexpr int kLines = 14;
  static constexpr int kLineWidth = 24;

  // The navigation database: the MCDU test fixture's inline tables when the
  // directory is empty, else the files of that directory.
  explicit McduDriver(const std::string& databaseDirectory = {});
  ~McduDriver();
  McduDriver(const McduDriver&) = delete;
  McduDriver& operator=(const McduDriver&) = delete;

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }

  // ---- Pages ----
  // What a page's fullest Initialise takes, for the ACT (0) or SEC (1) plan.
  McduPageInitData InitData(int plan);
  OV_P_0001_02_genericSim& Shared() { return *shared_; }
  RouteTestHost& Host() { return *host_; }
  CMessages& Messages() { return messages_; }
  CMcduPanel& Panel() { return panel_; }
  // Takes the page shown for the id; replaces an earlier one.
  void SetPage(int32_t id, std::unique_ptr<McduDriverPage> page);
  // The page already shown for one id is also shown for another (a class
  // that serves several ids).
  void ServeId(int32_t id, int32_t servedBy);
  // The test page shown for every id without a page of its own.
  void SetDefaultPage(std::unique_ptr<McduDriverPage> page) { defaultPage_ = std::move(page); }
  // The page shown for the id, or null.
  McduDriverPage* GetPage(int32_t id) const;
  // Runs on every tick before the page dispatch, whatever page is shown (the
  // page manager's periodic page calls).
  void AddDispatchHook(std::function<void()> hook) { dispatchHooks_.push_back(std::move(hook)); }
  // A page that failed to initialise: the driver is no longer ok().
  void AddError(const std::string& text) { error_ += text + "; "; }
  void SetCurrentPage(int32_t id) { currentPage_ = id; }
  // The page changes as a prompt would change it: the page shown becomes the
  // previous page.
  void GoToPage(int32_t id) {
    if (id != currentPage_) previousPage_ = currentPage_;
    currentPage_ = id;
  }
  int32_t GetCurrentPage() const { return currentPage_; }
  int32_t GetPreviousPage() const { return previousPage_; }

  // ---- Ticks and keys ----
  void Tick();
  void Wait(int ticks);
  // A key by name ("1L", "UP", "INIT", "A", "CLR", ...): pressed for the given
  // ticks, released, then the settle ticks. False for an unknown name.
  bool Press(std::string_view name, int holdTicks = 1);
  // Every character of the text as its key; false at the first without one
  // (the keys before it are pressed).
  bool Type(std::string_view text);
  static bool IsKeyName(std::string_view name);

  // ---- State fields the pages read ----
  void SetPhase(int32_t phase);
  void SetPosition(double latitude, double longitude);
  void SetGroundSpeed(float metresPerSecond);
  void SetKilograms(bool kilograms);
  void SetAircraftFit(int32_t fit);
  void SetFcuAltitude(int16_t hundredsOfFeet);

  // ---- Screen ----
  // Title, label and data rows 0 to 5, scratchpad: 14 lines of 24 characters.
  std::vector<std::string> Lines() const;
  // The same lines with the attribute letters of the screen dump; the
  // scratchpad line by the message colour while a message is shown.
  std::vector<std::string> AttributeLines() const;
  static std::string Join(const std::vector<std::string>& lines);

 private:
  bool KeyPoint(std::string_view name, platform::Point* point) const;
  void SetScreenPowered();
  void SetClearFlag();
  void UpdatePageManager();
  void DispatchPage(int32_t key, const char* scratchpad);
  int32_t FunctionKeyToPage(int32_t page);
  void StepManagers();
  void BlankScreen();
  static bool TakesClr(int32_t id);

  std::unique_ptr<OV_P_0001_02_genericSim> shared_;
  std::unique_ptr<RouteTestHost> host_;
  platform::ManualClock clock_;
  WayPointManager wayPoints_;
  CAirportManager airports_;
  CRunwayManager runways_;
  CMcduBasePage basePage_;
  CMessages messages_;
  CMcduPanel panel_;
  std::vector<std::unique_ptr<McduDriverPage>> ownedPages_;
  std::vector<std::function<void()>> dispatchHooks_;
  std::array<McduDriverPage*, kPageIds> pages_{};
  std::unique_ptr<McduDriverPage> defaultPage_;
  std::string error_;

  MouseRecord mouse_{};
  double powerOnTime_ = 1.0;  // s; the FMS has been powered long enough for the screen
  int32_t currentPage_ = FMC_TOP_PAGE;
  int32_t previousPage_ = FMC_TOP_PAGE;
  bool lineKeyArmed_ = true;
  int32_t lastFunctionKey_ = 0;
  bool clrCancel_ = false;
  bool clrPressed_ = false;
  size_t messagesHandedOver_ = 0;
  bool messageTakenSeen_ = false;
};
