#pragma once
// FIX INFO (45): two pages (1/2 and 2/2), each relating its own REF FIX to
// the active plan: up to three radials and the abeam point, found by the
// route manager's background tasks, with their predicted time, distance to
// go and altitude; a line-select key inserts a point as a computed waypoint.
// The page also fills the navigation display's FIX INFO area.
#include <array>
#include <cstdint>

#include "mcdu/CMcduBasePage.h"
#include "mcdu/pages/fplan/CChooseNavAidPage.h"

class CFixInfoPage : public CMcduBasePage {
 public:
  static constexpr int32_t kAirportFix = -1000;
  static constexpr int32_t kAirportKind = 8;
  static constexpr int kRadials = FixInfoRecord::kRadials;
  static constexpr int kAbeamLine = 3;  // prediction record of the abeam point

  CFixInfoPage();
  int32_t Update(int32_t key, const char* scratchpad, int32_t currentPage);

  void Reset() override;
  void SetUpKeyTables() override;
  void ShowData() override;
  void UpdateSharedData() override;

  int32_t GetFixInfoPage() const { return fixInfoPage_; }
  bool IsChooserPending() const { return chooserPending_; }
  // Predictions of one point line of the shown page: radials 0 to 2, the
  // abeam point 3.
  void UpdatePredictions(int32_t page, int32_t line);

 private:
  FixInfoRecord& Block(int32_t page) { return data_->FixInfo[page]; }
  void ResetFixInfo();
  void HandleKey(int32_t key);
  void EnterRefFix();
  void FindRefFix();
  void SetRefFix(int32_t id);
  void LookupRefFixPosition(int32_t page, bool airport);
  void ClearNdFixInfo();
  void EnterRadial(int32_t radial);
  void InsertRadialPoint(int32_t radial);
  void InsertAbeamPoint();
  // Inserts a computed waypoint after the leg start; its unique id, or -1.
  int32_t InsertPoint(int32_t legStartId, const char* name, const FmsPoint& position, double altitude);
  void ShowNdReference();
  void ShowPointColumns(int32_t row, const FixInfoPrediction& prediction);
  void ShowRadialField(int32_t radial);

  bool armed_ = true;
  std::array<bool, 2> abeamFound_{};
  std::array<std::array<bool, kRadials>, 2> radialFound_{};
  std::array<bool, 2> abeamInserted_{};
  std::array<std::array<bool, kRadials>, 2> radialInserted_{};
  std::array<std::array<bool, kRadials>, 2> radialEntered_{};
  int32_t fixInfoPage_ = 0;
  bool chooserPending_ = false;
  CChooseNavAidPage::CandidateIds candidates_{};
  int32_t chosenId_ = -1;
  CChooseNavAidPage chooser_;
};
