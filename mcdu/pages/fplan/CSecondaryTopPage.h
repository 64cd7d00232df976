#pragma once
// SEC INDEX (37, the SEC F-PLN key): copies the active flight plan into the
// secondary one, deletes the secondary plan, activates it over the active one
// and leads to the secondary F-PLN, INIT and PERF pages. Built on the
// secondary plan's managers and record; the active plan's come through
// SetActivePlanPointers.
#include <cstdint>

#include "mcdu/CMcduBasePage.h"

class CTakeOffAltitudeLoader;
class CArivalPage;

class CSecondaryTopPage : public CMcduBasePage {
 public:
  CSecondaryTopPage();
  int32_t Update(int32_t key, const char* scratchpad, int32_t currentPage);

  void SetActivePlanPointers(CRouteManager* route, CPerformanceManager* performance, FmcSharedData* data);
  // The active TAKE OFF page, an unused slot, the active ARRIVAL runway page;
  // the secondary TAKE OFF page and two unused slots. Each may be null.
  void SetPagePointers(CTakeOffAltitudeLoader* activeTakeOff, CMcduBasePage* activeSecond,
                       CArivalPage* activeArrival, CTakeOffAltitudeLoader* secondaryTakeOff,
                       CMcduBasePage* secondarySecond, CMcduBasePage* secondaryThird);

  bool IsSecondaryPlanComplete() const;
  void CopyActive();
  void DeleteSecondary();
  void ActivateSecondary();
  void ClearActive();

 private:
  void ShowPrompts();
  int32_t HandleKey(int32_t key, int32_t currentPage);
  // Copies every waypoint and the whole record of one plan into the other,
  // with every waypoint id the record holds turned into its copy's id.
  static void CopyPlan(CRouteManager& from, const FmcSharedData& fromData, CRouteManager& to,
                       FmcSharedData& toData);
  // Zeroes a record as the executive's full reset does, keeping its log and
  // user-message bindings.
  static void WipeRecord(FmcSharedData& data);
  // Tunes the ILS of the approach the activated plan had chosen, as the
  // choice on ARRIVAL does.
  void RefreshActiveApproach();

  bool planComplete_ = false;
  bool armed_ = true;
  CRouteManager* activeRoute_ = nullptr;
  CPerformanceManager* activePerformance_ = nullptr;
  FmcSharedData* activeData_ = nullptr;
  CTakeOffAltitudeLoader* activeTakeOff_ = nullptr;
  CMcduBasePage* activeSecond_ = nullptr;
  CArivalPage* activeArrival_ = nullptr;
  CTakeOffAltitudeLoader* secondaryTakeOff_ = nullptr;
  CMcduBasePage* secondarySecond_ = nullptr;
  CMcduBasePage* secondaryThird_ = nullptr;
};
