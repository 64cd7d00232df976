#pragma once
// Tarnwick's window: lists the company routes of the directory the ini file
// names, all or by departure or destination airport, and on a double click
// draws the chosen route on a web map page ("Route.html" in the log
// directory) that the desktop opens.
#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "lib/Ini_File_Reader.h"
#include "platform/Dialog.h"
#include "platform/Timer.h"
#include "routeviewer/CAirportManager.h"

class CTarnwickDlg {
 public:
  static constexpr int kIdRouteList = 1000;
  static constexpr int kIdDirectory = 1002;
  static constexpr int kIdStatus = 1003;
  static constexpr int kIdGetAllRoutes = 1007;
  static constexpr int kIdDepartures = 1008;
  static constexpr int kIdDestinations = 1009;
  static constexpr int kIdProgress = 1010;
  static constexpr int kIdDeparturesGroup = 1011;
  static constexpr int kIdDestinationsGroup = 1012;

  static constexpr int kMaxRoutes = 1024;
  static constexpr int kMaxCodes = 1024;
  static constexpr int kPageWaitMilliseconds = 100;
  static constexpr int kStateTimerId = 0x7A21;  // writes the state file while the window runs
  static constexpr int kStatePeriodMilliseconds = 200;
  static constexpr const char* kTitle = "KELVANE SIMULATION TARNWICK v3.6";
  static constexpr const char* kAboutEntry = "&About Tarnwick...";
  static constexpr const char* kPageName = "Route.html";
  static constexpr std::array<const char*, 5> kIniNames = {"Pelmora.ini", "A330_200.ini", "Dravonne.ini",
                                                           "Quellor.ini", "CoRoute.ini"};

  // One listed file: its name and the table indices of its two airports.
  struct RouteSlot {
    std::string fileName;
    int32_t originIndex = -1;
    int32_t destinationIndex = -1;
  };

  explicit CTarnwickDlg(std::span<const tarnwick::AirportTableRecord> airports = tarnwick::BuiltInAirportTable());
  ~CTarnwickDlg();
  CTarnwickDlg(const CTarnwickDlg&) = delete;
  CTarnwickDlg& operator=(const CTarnwickDlg&) = delete;

  // The window's opening: menu, icon, set-up, the codes of the combos.
  void OnInitDialog();
  void SetUpDialog();
  void ReadIniFile();
  void ShowCoRoutes(const std::string& directory, int mode);
  void OnGetAllRoutes();
  void OnSelChangeDepartures();
  void OnSelChangeDestinations();
  void OnDblclkRouteList();
  void OnAbout();
  int RunModal();

  // The ini taken when none of the five names is in the working directory
  // (the one the programs use unless a test gives another).
  void SetFallbackIni(std::string path) { fallbackIni_ = std::move(path); }
  // After each handler the window's state goes to this file (empty: none).
  void SetStateFile(std::string path) { stateFile_ = std::move(path); }

  platform::Dialog& GetDialog() { return dialog_; }
  platform::ListView& List() { return *list_; }
  platform::ComboBox& Departures() { return *departures_; }
  platform::ComboBox& Destinations() { return *destinations_; }
  platform::ProgressBar& Progress() { return *progress_; }
  int RouteCount() const { return routeCount_; }
  int DepartureCount() const { return departureCount_; }
  int DestinationCount() const { return destinationCount_; }
  const RouteSlot& Slot(int row) const { return slots_[static_cast<size_t>(row)]; }
  const std::string& CompanyRoutesPath() const { return companyRoutesPath_; }
  const std::string& LogPath() const { return logPath_; }
  const std::string& MapScript() const { return mapScript_; }
  std::string PagePath() const;

 private:
  struct RouteName {
    std::string origin;
    std::string destination;
    std::string route;
  };
  static bool SplitRouteName(const std::string& fileName, RouteName* out);

  void ClearAirportCodes();
  void CollectAirportCodes(const std::string& fileName);
  bool AddRouteRow(const std::string& fileName, int row);
  bool AddFilteredRow(bool byOrigin, const std::string& fileName, int row, const char* code);
  void InsertRow(int row, const RouteName& name, const tarnwick::AirportRecord& origin,
                 const tarnwick::AirportRecord& destination, const std::string& fileName);
  void ShowFilteredCoRoutes(bool byOrigin, const char* code);
  bool OpenIniFile();
  void ReadMapScript();
  void BeginBusy();
  void EndBusy();
  void ShowTexts();
  void WriteState();

  platform::Dialog dialog_;
  platform::ProgressBar* progress_ = nullptr;
  platform::ComboBox* destinations_ = nullptr;
  platform::ComboBox* departures_ = nullptr;
  platform::ListView* list_ = nullptr;
  std::string directoryText_;
  std::string statusText_;
  std::string destinationText_;
  std::string logPath_;
  std::string companyRoutesPath_;
  std::string mapScript_;
  std::unique_ptr<Ini_File_Reader> ini_;
  int32_t routeCount_ = 0;
  int32_t selectedRow_ = -1;
  std::array<RouteSlot, kMaxRoutes> slots_;
  std::array<std::array<char, 12>, kMaxCodes> departureCodes_{};
  std::array<std::array<char, 12>, kMaxCodes> destinationCodes_{};
  int32_t departureCount_ = 0;
  int32_t destinationCount_ = 0;
  bool busy_ = false;
  tarnwick::CAirportManager airports_;
  std::string stateFile_;
  platform::Timer stateTimer_;
  std::string fallbackIni_;
};
