#pragma once
// "Initialise Origin Airport": the trainee picks a world region and an airport
// from its sorted list, or types an ICAO code; the dialog shows the airport's
// name, position, elevation and runways, and "Initialise A/C Position" hands
// the choice to the caller's OriginAirportResult. The airport and runway
// tables are the process-wide ones the main dialog loaded.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/OriginAirportResult.h"
#include "navdb/AirportManager.h"
#include "navdb/RunwayManager.h"
#include "platform/Dialog.h"

namespace origin_ids {
inline constexpr int kNorthAmerica = 1000;  // region picture buttons
inline constexpr int kSouthAmerica = 1001;
inline constexpr int kAirportList = 1002;  // combo box
inline constexpr int kInitialise = 1003;   // "Initialise A/C Position"
inline constexpr int kName = 1004;
inline constexpr int kLatitude = 1005;
inline constexpr int kLongitude = 1006;
inline constexpr int kEurope = 1007;
inline constexpr int kAfrica = 1008;
inline constexpr int kMiddleEast = 1009;
inline constexpr int kAsia = 1010;
inline constexpr int kIcaoText = 1011;
inline constexpr int kAltitude = 1012;
inline constexpr int kFirstRunway = 1013;  // 1013 .. 1018
inline constexpr int kProgress = 1022;
inline constexpr int kRegionName = 1023;
inline constexpr int kIcaoEdit = 1024;
inline constexpr int kIcaoLookUp = 1025;  // "ICAO Code :"
inline constexpr int kIcaoGroup = 1026;
}  // namespace origin_ids

class CAirportInitDlg {
 public:
  static constexpr int kListSize = 5000;
  static constexpr int kNameSize = 50;  // 49 characters and the terminator
  static constexpr int kRunwayLines = 6;
  static constexpr int kRegions = 6;

  struct Region {
    int button;
    const char* name;
    int bitmap;
    const char* firstLetters;
  };
  // Regions 1 to 6 in the order of their numbers.
  static const std::array<Region, kRegions>& Regions();

  CAirportInitDlg();
  ~CAirportInitDlg();
  CAirportInitDlg(const CAirportInitDlg&) = delete;
  CAirportInitDlg& operator=(const CAirportInitDlg&) = delete;

  void SetResultRecord(OriginAirportResult* result) { result_ = result; }
  // Opens the dialog and runs it to its end: kDialogResultOk after the
  // confirmation, kDialogResultCancel when closed.
  int DoModal();
  void OnInitDialog();

  // Handlers.
  void OnRegion(int region);  // 1..6
  void OnSelChangeAirport();
  void OnIcaoCode();
  void OnInitialiseAcPosition();

  void FillAirportList(int region);
  bool IsInRegion(int region, const AirportRecord& record) const;
  int TakeNextByName(int count);
  void ShowAirport(const AirportRecord& record);
  void ShowUnknownCode(const std::string& code);

  platform::Dialog& GetDialog() { return dialog_; }
  int ListedCount() const { return listed_; }
  bool IsChosen() const { return chosen_; }

 private:
  struct ListEntry {
    bool taken = false;
    int32_t airportIndex = -1;
    std::array<char, kNameSize> name{};
    uint32_t sortKey = 0;
  };

  void BuildControls();
  void ShowTexts();
  platform::StaticText& Text(int id);

  platform::Dialog dialog_;
  platform::ProgressBar* progress_ = nullptr;
  platform::ComboBox* combo_ = nullptr;
  platform::Button* initialise_ = nullptr;
  platform::EditBox* icaoEdit_ = nullptr;

  // Texts bound to the statics.
  std::string regionText_;
  std::string nameText_;
  std::string latitudeText_;
  std::string longitudeText_;
  std::string icaoText_;
  std::string altitudeText_;
  std::array<std::string, kRunwayLines> runwayTexts_;

  OriginAirportResult* result_ = nullptr;
  bool chosen_ = false;
  CAirportManager airports_;
  CRunwayManager runways_;
  double latitude_ = 0.0;
  double longitude_ = 0.0;
  double elevation_ = 0.0;  // m
  std::vector<ListEntry> list_;
  std::vector<int32_t> comboMap_;
  int collected_ = 0;
  int listed_ = 0;
};
