#pragma once
// ROUTE SELECTION (46, and 77 for the secondary plan): the company routes
// stored for the INIT page's city pair, stepped through with the slew keys;
// 6R records the shown route's identifier for the INIT page to load. The base
// of ALTN ROUTE SELECTION (CAltnRteSelPage), which lists the routes from the
// destination to the OTHER ALTN airport.
#include <array>
#include <cstdint>

#include "fms/route/CCompanyRoute.h"
#include "fms/route/FltPlanEntry.h"
#include "mcdu/CMcduBasePage.h"

class CRouteSelectionPage : public CMcduBasePage {
 public:
  static constexpr int kMaxRoutes = 5;

  CRouteSelectionPage();
  int32_t Update(int32_t key, const char* scratchpad, int32_t currentPage);

  void ShowData() override;
  virtual void ShowTitle();
  virtual void ShowPageText();
  virtual void InitialisePageDisplay();
  virtual void ShowNoRoute();
  virtual void ShowRouteId();
  virtual void ShowRouteSummary();
  virtual bool HasCityPairChanged();

  int32_t GetRouteCount() const { return routeCount_; }
  int32_t GetSelectedIndex() const { return selectedIndex_; }
  const CompanyRouteEntry& GetRoute(int index) const { return routes_[static_cast<size_t>(index)]; }

 protected:
  CRouteSelectionPage(const char* sourceIdent, const char* headerIdent);
  // The search of the shared record's company-route directory for the city
  // pair held in origin_ and destination_.
  void SearchRoutes(const char* logName);
  // The slew keys and 6R; returns the page to show next.
  int32_t HandleKey(int32_t key, int32_t currentPage, int32_t returnPage, char* routeId, size_t routeIdSize,
                    uint8_t* chosenFlag, size_t maxIdChars);
  static void CopyCityPart(std::array<char, 5>& destination, const char* source);

  std::array<CompanyRouteEntry, kMaxRoutes> routes_{};
  int32_t routeCount_ = 0;
  int32_t selectedIndex_ = 0;
  CCompanyRoute directory_;
  const char* summary_ = nullptr;
  bool refresh_ = false;
  bool armed_ = true;  // no key at the previous update
  std::array<char, 5> origin_{};
  std::array<char, 5> previousOrigin_{};
  std::array<char, 5> destination_{};
  std::array<char, 5> previousDestination_{};
};
