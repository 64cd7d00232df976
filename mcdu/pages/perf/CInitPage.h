#pragma once
// INIT: the first flight-initialisation page. The trainee enters the company
// route or the origin/destination pair, the alternate route, the flight
// number, the initial position, the cost index, the cruise level and the
// tropopause, and asks for the IRS alignment. A new origin/destination
// clears the plan and leads to route selection; a company-route name loads
// the stored route into the plan one step per update.
//
// One object serves the active plan (id 2), a second the secondary plan
// (id 76, "SEC INIT", no ALIGN IRS prompt, no alternate ident).
#include <cstdint>
#include <string>

#include "fms/route/CCompanyRoute.h"
#include "fms/route/CFltPlanAccess.h"
#include "mcdu/CMcduBasePage.h"

class CInitPage : public CMcduBasePage {
 public:
  static constexpr double kSlewStep = 1.0 / 600.0;  // degrees: a tenth of a minute
  static constexpr double kOctantBand = 2.0;        // degrees
  static constexpr int32_t kTropoDefault = 36089;   // feet
  static constexpr int32_t kCostIndexMax = 999;

  CInitPage();
  ~CInitPage() override;

  // The key (0 when none, 1-12 line keys, 13-16 slew), the scratchpad text
  // and the current page id; returns the page to show next.
  int32_t Update(int32_t key, const char* scratchpad, int32_t currentPage);

  void SetUpKeyTables() override;
  void ShowData() override;
  void UpdateSharedData() override;

  bool IsAlignIrsShown() const { return alignPromptShown_; }
  bool IsSlewOnLatitude() const { return slewLatitude_; }

  // The company-route display and its load steps, one step per call.
  void DoCompanyRoute();
  // Finds the file of CoRouteName in the CompanyRoutes directory and reads it
  // into the plan; false (and "%s NOT FOUND") when it cannot.
  bool LoadCompanyRoute();
  // 1R with a pair already valid: clears the plan when either ident changed.
  void HandleNewFromTo(const char* text);
  // Looks both idents of FromTo up; true when both are in the database.
  bool CheckFromTo();
  // Every update: a changed pair is checked, the position filled from the
  // first origin, distance and direction to the destination computed.
  void CheckAirports();
  // The slew marker and the arrow steps while ALIGN IRS is offered.
  void SlewPosition(int32_t key);

  // General direction from (lat0, lon0) to (lat1, lon1): 0 N, 1 NE, 2 E,
  // 3 SE, 4 S, 5 SW, 6 W, 7 NW; within 2 degrees of latitude the pair is E
  // or W, within 2 degrees of longitude N or S.
  static int32_t Octant(double lat0, double lon0, double lat1, double lon1);
  // "5128.2N" / "00027.7W": degrees, minutes and tenths, truncated.
  static std::string FormatLatitude(double degrees);
  static std::string FormatLongitude(double degrees);

 protected:
  // Reads the company-route file at the path into the plan (the plan is
  // cleared first); the file work of LoadCompanyRoute.
  virtual bool ReadCompanyRouteFile(const std::string& path);

 private:
  void ShowStaticText();
  void ShowFromTo();
  void ShowAlternate();
  void ShowFlightNumber();
  void ShowPosition();
  void ShowCostIndex();
  void ShowCruiseLevel();
  void ShowAlignPrompt();
  bool AlignPromptOffered() const;
  void AdvanceCompanyRoute();
  // The identifier ROUTE SELECTION recorded with INSERT*, taken as a CO RTE
  // entry once.
  void TakeChosenRoute();
  // CO RTE, its names and its load step back to none.
  void ClearCompanyRoute();
  void WithdrawFromTo(const char* ident);
  int32_t HandleKeys(int32_t key, int32_t result);
  int32_t Target(int32_t primary, int32_t secondary) const { return secondary_ ? secondary : primary; }
  uint8_t BoxColour(bool entered) const;

  CFltPlanAccess routeFile_;
  CCompanyRoute companyRoutes_;
  bool alignPromptShown_ = false;
  bool slewLatitude_ = false;
  bool positionFilled_ = false;
};
