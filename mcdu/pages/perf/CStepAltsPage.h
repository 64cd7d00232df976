#pragma once
// STEP ALTS (51, secondary copy 101): up to four step climbs or descents of
// the cruise, each at a cruise waypoint (optionally moved along the route by
// a distance) to a flight level. The steps live in the plan's FMS data
// record; the performance manager places them in the plan. A periodic check
// removes steps whose step point is gone ("STEP DELETED") or flown.
#include <array>
#include <cstdint>

#include "mcdu/CMcduBasePage.h"

class CStepAltsPage : public CMcduBasePage {
 public:
  static constexpr int32_t kLines = 4;
  // A step must differ from the level before it by more than 999 ft.
  static constexpr double kMinStepMetres = 304.495200001218;
  static constexpr int32_t kNoInsert = 0;
  static constexpr int32_t kInsertOffered = 1;
  static constexpr int32_t kUpdateOffered = 2;

  CStepAltsPage();

  int32_t Update(int32_t key, const char* scratchpad, int32_t currentPage);
  // Every tick, for the active plan's page.
  void PeriodicUpdate();
  void Reset() override;
  void SetUpKeyTables() override;
  void ShowData() override;

  // Lines are 1 to 4.
  void EnterStep(int32_t line, const char* text);
  void EnterStepLevel(int32_t line, const char* text);
  bool IsStepLevelAllowed(int32_t line, double altitude, const char* text);
  void ClearStepLine(int32_t line);
  void RemoveStepLine(int32_t line);

  int32_t GetInsertState() const { return insertState_; }
  int32_t GetNoOptimumFlag() const { return noOptimum_; }

 private:
  void HandleKey(int32_t key);
  bool CheckLevel(int32_t line, const char* text, double* metres, const char* notAllowedText);
  bool ReadDistance(const char* text, double* metres);
  void ShowTitle();
  void ShowLine(int32_t line);
  void ShowOptimumRow();
  StepEntry& Entry(int32_t line) { return data_->StepAltTable[line - 1]; }

  std::array<char, 23> rawText_{};
  int32_t insertState_ = kNoInsert;
  int32_t noOptimum_ = 0;  // 1 after the first reset
  bool latch_ = true;
  bool setUpDone_ = false;
};
