#pragma once
// ROUTE: a stored company route by its route id (1L, CO RTE) with its
// summary on rows 2 to 6, or the stored routes of a city pair (1R, FROM/TO)
// with the first one's id on row 1. Both entries are cleared whenever the
// page is entered from another page.
#include <array>
#include <cstdint>

#include "fms/route/CCompanyRoute.h"
#include "fms/route/FltPlanEntry.h"
#include "mcdu/CMcduBasePage.h"

class CRouteDataPage : public CMcduBasePage {
 public:
  static constexpr int kMaxListed = 5;

  CRouteDataPage();
  int32_t Update(int32_t key, const char* scratchpad, int32_t currentPage);
  void Reset() override;
  void SetUpKeyTables() override;
  void ShowData() override;

  void FindCompanyRoute();
  void ListCityPairRoutes();
  void ShowRouteSummary();
  void CheckRouteList();
  void ShowRouteId();

  int32_t GetListCount() const { return listCount_; }
  int32_t GetListIndex() const { return listIndex_; }

 private:
  void ShowTitle();
  void HandleKey(int32_t key);
  // Whether the row-1 id and the empty-list check come from a 1R listing
  // (true) or from a CO RTE look-up (false).
  bool ShowsListing() const { return listed_ && listCount_ >= 1; }

  CCompanyRoute company_;
  std::array<CompanyRouteEntry, kMaxListed> list_{};
  int32_t listCount_ = 0;
  int32_t listIndex_ = 0;
  bool pending_ = false;
  int32_t summaryIndex_ = 0;
  bool reported_ = false;
  bool listed_ = false;
  bool summaryBuilt_ = false;
  std::array<char, 5> origin_{};
  std::array<char, 5> destination_{};
};
