#pragma once
// The PERF TAKE OFF page: V1, VR, V2, the departure transition altitude,
// the thrust reduction, acceleration and engine-out acceleration altitudes,
// FLAPS/THS and the FLEX temperature; the departure runway and the F, S and
// green-dot speeds. The page keeps its own three altitudes (defaults 1500 ft
// above the origin) and copies a changed one into the FMS data record.
#include <array>
#include <cstdint>

#include "mcdu/CMcduBasePage.h"
#include "mcdu/pages/fplan/CTakeOffAltitudeLoader.h"

class CTakeOffPage : public CMcduBasePage, public CTakeOffAltitudeLoader {
 public:
  static constexpr int kTextSize = 10;

  CTakeOffPage();
  int32_t Update(int32_t key, const char* scratchpad, int32_t currentPage);

  void Reset() override;
  void SetUpKeyTables() override;
  void ShowData() override;
  void UpdateSharedData() override;

  void EnterThrRedAcc(const char* text);
  void EnterEngOutAcc(const char* text);
  void EnterFlapsThs(const char* text);
  void LoadThrRedAccAltitudes() override;
  // THR RED, ACC and ENG OUT ACC in that order (m).
  void GetThrRedAccAltitudes(std::array<double, 3>& out) const;

 private:
  enum Altitude { kThrRed = 0, kAcc = 1, kEngOutAcc = 2 };

  void HandleKey(int32_t key, const char* text);
  double ToLimits(double metres) const;
  void SetAltitude(Altitude which, double metres);
  void RaiseEngOutAcc();
  void ShowSpeeds();
  void ShowTransAltAndFlex();
  void ShowFlapsThs();
  void ShowThrRedAcc();
  void ApplyDefaults();

  std::array<double, 3> altitudes_{};
  std::array<bool, 3> changed_{};
  bool thrRedAccTyped_ = false;
  bool engOutAccTyped_ = false;
  bool flapsEntered_ = false;
  bool thsEntered_ = false;
  std::array<char, kTextSize> flapsText_{'[', ' ', ']', '/', '\0'};
  std::array<char, kTextSize> thsText_{'[', ' ', ']', '\0'};
  double lowerLimit_ = 0.0;
  double upperLimit_ = 0.0;
};
