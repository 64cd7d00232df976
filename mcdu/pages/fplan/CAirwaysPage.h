#pragma once
// AIRWAYS: a route along up to five airways from the waypoint under lateral
// revision. Each VIA row's airway meets the next one at a fix named in the
// airway intercept file or at a computed crossing ("X" and the airway); the
// final TO fix inserts every fix between the revised waypoint and it as
// temporary waypoints, which INSERT* makes permanent. One page, bound to the
// active flight plan.
#include <array>
#include <cstdint>
#include <string>

#include "mcdu/CMcduBasePage.h"
#include "navdb/AirwaysInterceptManager.h"
#include "navdb/AirwaysManager.h"
#include "navdb/WayPointRecord.h"

class CAirwaysPage : public CMcduBasePage {
 public:
  static constexpr int kRows = 5;

  // What the page keeps of one VIA row.
  struct AirwayRow {
    bool Intercept;  // the row's airway is joined through a computed crossing
    bool FinalTo;    // the row's TO was entered as the final fix
    char InterceptName[10];
    double InterceptLatitude;
    double InterceptLongitude;
    char Airway[10];
    char EntryFix[10];
    char ExitFix[10];
  };

  CAirwaysPage();

  int32_t Update(int32_t key, const char* scratchpad, int32_t currentPage);
  void Reset() override;

  void EnterVia(int32_t row, const char* text);
  void EnterTo(int32_t row, const char* text);
  void InsertAirwayFixes(int32_t row);
  void InsertInterceptFix(int32_t row);

  bool IsPending() const { return pending_; }
  const AirwayRow& Row(int32_t row) const { return rows_[static_cast<size_t>(row)]; }

 private:
  int32_t RowsInUse() const;
  void ShowRows();
  void EnterFirstVia(const std::string& airway);
  void EnterNextVia(int32_t row, const std::string& airway);
  void SetComputedIntercept(int32_t row, const std::string& airway);
  int32_t InsertionSlot(const char* failureLog);
  static int32_t FixIndex(const AirwayData& data, const char* name);
  void SetEntry(McduEntryField& field, const char* text);
  void LogManagerError(const char* text);

  AirwaysManager airways_;
  AirwaysInterceptManager intercepts_;
  bool keyReleased_ = true;
  bool initialised_ = false;
  bool pending_ = false;
  int32_t finalToRow_ = -1;
  int32_t fixCount_ = 0;
  int32_t regionCode_ = 0;
  std::array<AirwayRow, kRows> rows_{};
  std::array<AirwayData, kRows> fixLists_{};
  std::array<AirwayData, kRows> airwayData_{};
  waypoint revised_{};
};
