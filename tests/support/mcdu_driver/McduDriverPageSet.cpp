#include "tests/support/mcdu_driver/McduDriverPageSet.h"

#include <memory>

#include "mcdu/pages/fplan/CAltnRteSelPage.h"
#include "mcdu/pages/fplan/CFixInfoPage.h"
#include "mcdu/pages/fplan/CFlightPlanPage.h"
#include "mcdu/pages/fplan/CFltPlanSavePage.h"
#include "mcdu/pages/fplan/CHoldPage.h"
#include "mcdu/pages/fplan/CAirwaysPage.h"
#include "mcdu/pages/fplan/CDestinationLatRevPage.h"
#include "mcdu/pages/fplan/CFromLatRevPage.h"
#include "mcdu/pages/fplan/CLatRevPage.h"
#include "mcdu/pages/fplan/CStandardLatRevPage.h"
#include "mcdu/pages/fplan/CDeparturePage.h"
#include "mcdu/pages/fplan/CDirPage.h"
#include "mcdu/pages/fplan/CArivalPage.h"
#include "mcdu/pages/fplan/CArivalStarPage.h"
#include "mcdu/pages/fplan/CArivalViaPage.h"
#include "mcdu/pages/fplan/CArrivalTopPage.h"
#include "mcdu/pages/fplan/CRouteSelectionPage.h"
#include "mcdu/pages/fplan/CRtaPage.h"
#include "mcdu/pages/fplan/CSecondaryTopPage.h"
#include "mcdu/pages/perf/CAcarsPage.h"
#include "mcdu/pages/perf/CApproachPage.h"
#include "mcdu/pages/perf/CAtsuPage.h"
#include "mcdu/pages/perf/CClimbPage.h"
#include "mcdu/pages/perf/CCmsFltPage.h"
#include "mcdu/pages/perf/CCmsFmgsPage.h"
#include "mcdu/pages/perf/CCmsMassPage.h"
#include "mcdu/pages/perf/CCmsPage.h"
#include "mcdu/pages/perf/CCmsWaypointPage.h"
#include "mcdu/pages/perf/CCommPage.h"
#include "mcdu/pages/perf/CCrzPage.h"
#include "mcdu/pages/perf/CData2Page.h"
#include "mcdu/pages/perf/CDataPage.h"
#include "mcdu/pages/perf/CDesPage.h"
#include "mcdu/pages/perf/CEquiTimePointPage.h"
#include "mcdu/pages/perf/CFuelPredPage.h"
#include "mcdu/pages/perf/CGpsPage.h"
#include "mcdu/pages/perf/CInit2Page.h"
#include "mcdu/pages/perf/CInitPage.h"
#include "mcdu/pages/perf/CIrsMonPage.h"
#include "mcdu/pages/perf/CIrsPage.h"
#include "mcdu/pages/perf/CMcduMenuPage.h"
#include "mcdu/pages/perf/CMcduPage.h"
#include "mcdu/pages/perf/CNavAidDataPage.h"
#include "mcdu/pages/perf/CNearestAirportPage.h"
#include "mcdu/pages/perf/CNoFunctionPage.h"
#include "mcdu/pages/perf/CNotYetDonePage.h"
#include "mcdu/pages/perf/CPerfGaPage.h"
#include "mcdu/pages/perf/CPerformancePage.h"
#include "mcdu/pages/perf/CPositionMonPage.h"
#include "mcdu/pages/perf/CPrintPage.h"
#include "mcdu/pages/perf/CProgressPage.h"
#include "mcdu/pages/perf/CRadNavPage.h"
#include "mcdu/pages/perf/CReportPage.h"
#include "mcdu/pages/perf/CRouteDataPage.h"
#include "mcdu/pages/perf/CRunwayDataPage.h"
#include "mcdu/pages/perf/CStatusPage.h"
#include "mcdu/pages/perf/CStepAltsPage.h"
#include "mcdu/pages/perf/CTakeOffPage.h"
#include "mcdu/pages/perf/CTopPage.h"
#include "mcdu/pages/perf/CVerticalRevisionPage.h"
#include "mcdu/pages/perf/CWayPointDataPage.h"
#include "mcdu/pages/perf/CWindClimbPage.h"
#include "mcdu/pages/perf/CWindCruisePage.h"
#include "mcdu/pages/perf/CWindDescentPage.h"
#include "mcdu/pages/perf/CWindHistoryPage.h"
#include "mcdu/pages/perf/CWindPage.h"
#include "tests/support/RouteTestHost.h"
#include "tests/support/mcdu_driver/McduAirportKeyAdapter.h"
#include "tests/support/mcdu_driver/McduAlternatePageAdapter.h"
#include "tests/support/mcdu_driver/McduPageAdapter.h"

// Each page class adds its line where the page manager constructs it, in
// this order (the ids it serves in brackets):
//
// Primary set: CMcduPage (default), CInitPage (2), CTopPage (0), CDirPage (3),
// CMcduMenuPage (12), CAtsuPage (9), CDataPage (14), CCommPage (13),
// CNotYetDonePage (11, 24), CWindPage (25), CFlightPlanPage (26), CLatRevPage (27),
// CDeparturePage (28), CData2Page (29), CIrsMonPage (30), CIrsPage (31),
// CPositionMonPage (32), CFltPlanSavePage (33), CArivalPage (54),
// CStandardLatRevPage (35), CDestinationLatRevPage (36), CSecondaryTopPage (37),
// CNavAidDataPage (38), CWayPointDataPage (15), CRunwayDataPage (39),
// CRouteDataPage (40), CNoFunctionPage (41, 57, 58, 97), CFuelPredPage (42),
// CAirwaysPage (43), CFromLatRevPage (44), CFixInfoPage (45),
// CRouteSelectionPage (46), CProgressPage (4), CReportPage (47), CCmsPage (10),
// CCmsFltPage (48), CCmsFmgsPage (49), CCmsMassPage (71), CCmsWaypointPage (52),
// CVerticalRevisionPage (50), CStepAltsPage (51), CPerformancePage (53),
// CArrivalTopPage (34), CArivalStarPage (55), CArivalViaPage (56),
// CEquiTimePointPage (59), CPrintPage (60), CWindClimbPage (61),
// CWindHistoryPage (64), CWindCruisePage (63), CWindDescentPage (62),
// CGpsPage (65), CAirportKeyPage (66), CHoldPage (67), CAlternatePage (69),
// CStatusPage (75).
//
// Secondary set: CInitPage (76), CRouteSelectionPage (77), CFlightPlanPage (78),
// CInit2Page (79), CDeparturePage (80), CLatRevPage (81),
// CArrivalTopPage (98), CArivalStarPage (84), CArivalViaPage (85),
// CWindClimbPage (86), CWindCruisePage (88), CWindDescentPage (87),
// CHoldPage (89), CDestinationLatRevPage (96), CAlternatePage (99),
// CPerformancePage (100), CStepAltsPage (101), CVerticalRevisionPage (102),
// CFromLatRevPage (103).
//
// A page is added with AddDriverPage<Class>(driver, id, RouteTestHost::kAct)
// (kSec for the secondary set); a class serving several ids adds the further
// ids with driver.ServeId(id, firstId).

namespace {

// The test page takes only the page id.
class DefaultPageAdapter : public McduDriverPage {
 public:
  int32_t Update(int32_t, const char*, int32_t currentPage) override { return page_.Update(currentPage); }
  CMcduPage& GetPageObject() { return page_; }

 private:
  CMcduPage page_;
};

void AddDefaultPage(McduDriver& driver) {
  auto adapter = std::make_unique<DefaultPageAdapter>();
  if (!adapter->GetPageObject().Initialise(&driver.Shared(), driver.InitData(RouteTestHost::kAct)))
    driver.AddError(std::string("test page: ") + adapter->GetPageObject().GetErrorText());
  driver.SetDefaultPage(std::move(adapter));
}

// The pages SEC INDEX refreshes after a copy or an activation.
struct SecIndexLinks {
  CSecondaryTopPage* secIndex = nullptr;
  CTakeOffPage* activeTakeOff = nullptr;
  CArivalPage* activeArrival = nullptr;
  CTakeOffPage* secondaryTakeOff = nullptr;
};

void AddPrimaryPages(McduDriver& driver, SecIndexLinks& links) {
  // Primary pages, in construction order.
  AddDefaultPage(driver);
  AddDriverPage<CInitPage>(driver, FMC_INIT_PAGE, RouteTestHost::kAct);
  AddDriverPage<CTopPage>(driver, FMC_TOP_PAGE, RouteTestHost::kAct);
  AddDriverPage<CDirPage>(driver, FMC_DIR_PAGE, RouteTestHost::kAct);
  AddDriverPage<CMcduMenuPage>(driver, FMC_MENU_PAGE, RouteTestHost::kAct);
  AddDriverPage<CAtsuPage>(driver, FMC_ATSU_PAGE, RouteTestHost::kAct);
  AddDriverPage<CDataPage>(driver, FMC_DATA_PAGE, RouteTestHost::kAct);
  AddDriverPage<CCommPage>(driver, FMC_COMM_PAGE, RouteTestHost::kAct);
  AddDriverPage<CNotYetDonePage>(driver, FMC_NAVBP_PAGE, RouteTestHost::kAct);
  driver.ServeId(FMC_NOT_YET_PAGE, FMC_NAVBP_PAGE);
  AddDriverPage<CWindPage>(driver, FMC_WIND_PAGE, RouteTestHost::kAct);
  AddDriverPage<CFlightPlanPage>(driver, FMC_FPLAN_PAGE, RouteTestHost::kAct);
  AddDriverPage<CData2Page>(driver, FMC_DATA2_PAGE, RouteTestHost::kAct);
  AddDriverPage<CIrsMonPage>(driver, FMC_IRS_MON_PAGE, RouteTestHost::kAct);
  AddDriverPage<CIrsPage>(driver, FMC_IRS_PAGE, RouteTestHost::kAct);
  AddDriverPage<CPositionMonPage>(driver, FMC_POS_MON_PAGE, RouteTestHost::kAct);
  AddDriverPage<CFltPlanSavePage>(driver, FMC_FLT_SAVE_PAGE, RouteTestHost::kAct);
  CSecondaryTopPage* secIndex = AddDriverPage<CSecondaryTopPage>(driver, FMC_2NDTOP_PAGE, RouteTestHost::kSec);
  links.secIndex = secIndex;
  secIndex->SetActivePlanPointers(&driver.Host().Route(RouteTestHost::kAct),
                                  &driver.Host().PerformanceManager(RouteTestHost::kAct),
                                  &driver.Host().Data(RouteTestHost::kAct));
  AddDriverPage<CNavAidDataPage>(driver, FMC_N_DATA_PAGE, RouteTestHost::kAct);
  AddDriverPage<CWayPointDataPage>(driver, FMC_W_DATA_PAGE, RouteTestHost::kAct);
  AddDriverPage<CRunwayDataPage>(driver, FMC_R_DATA_PAGE, RouteTestHost::kAct);
  AddDriverPage<CRouteDataPage>(driver, FMC_ROUTE_DATA_PAGE, RouteTestHost::kAct);
  AddDriverPage<CLatRevPage>(driver, FMC_LATREV_PAGE, RouteTestHost::kAct);
  AddDriverPage<CDeparturePage>(driver, FMC_DEPART_PAGE, RouteTestHost::kAct);
  links.activeArrival = AddDriverPage<CArivalPage>(driver, FMC_ARRIVAL_RWY_PAGE, RouteTestHost::kAct);
  AddDriverPage<CStandardLatRevPage>(driver, FMC_STDLATREV_PAGE, RouteTestHost::kAct);
  AddDriverPage<CDestinationLatRevPage>(driver, FMC_DESTLATREV_PAGE, RouteTestHost::kAct);
  AddDriverPage<CNoFunctionPage>(driver, FMC_NO_FCN_PAGE, RouteTestHost::kAct);
  for (int32_t id : {FMC_ARRIVAL_TRANS_PAGE, FMC_ARRIVAL_DONE_PAGE, FMC_SEC_ARRIVAL_TRANS_PAGE})
    driver.ServeId(id, FMC_NO_FCN_PAGE);
  AddDriverPage<CFuelPredPage>(driver, FMC_FUEL_PRED_PAGE, RouteTestHost::kAct);
  AddDriverPage<CFixInfoPage>(driver, FMC_FIXINFO_PAGE, RouteTestHost::kAct);
  AddDriverPage<CAirwaysPage>(driver, FMC_AIRWAYS_PAGE, RouteTestHost::kAct);
  AddDriverPage<CFromLatRevPage>(driver, FMC_FROMLATREV_PAGE, RouteTestHost::kAct);
  AddDriverPage<CRouteSelectionPage>(driver, FMC_RTE_SEL_PAGE, RouteTestHost::kAct);
  AddDriverPage<CProgressPage>(driver, FMC_PROG_PAGE, RouteTestHost::kAct);
  AddDriverPage<CReportPage>(driver, FMC_REPORT_PAGE, RouteTestHost::kAct);
  AddDriverPage<CCmsPage>(driver, FMC_CMS_PAGE, RouteTestHost::kAct);
  AddDriverPage<CCmsFltPage>(driver, FMC_CMS_FLT_PAGE, RouteTestHost::kAct);
  AddDriverPage<CCmsFmgsPage>(driver, FMC_CMS_FMGS_PAGE, RouteTestHost::kAct);
  AddDriverPage<CCmsMassPage>(driver, FMC_CMS_MASS_PAGE, RouteTestHost::kAct);
  AddDriverPage<CCmsWaypointPage>(driver, FMC_CMS_WYPT_PAGE, RouteTestHost::kAct);
  AddDriverPage<CVerticalRevisionPage>(driver, FMC_V_REV_PAGE, RouteTestHost::kAct);
  AddDriverPage<CStepAltsPage>(driver, FMC_STEP_ALTS_PAGE, RouteTestHost::kAct);
  AddDriverPage<CPerformancePage>(driver, FMC_PERFORM_PAGE, RouteTestHost::kAct);
  AddDriverPage<CEquiTimePointPage>(driver, FMC_ETP_PAGE, RouteTestHost::kAct);
  AddDriverPage<CPrintPage>(driver, FMC_PRINT_PAGE, RouteTestHost::kAct);
  AddDriverPage<CArrivalTopPage>(driver, FMC_ARRIVAL_PAGE, RouteTestHost::kAct);
  AddDriverPage<CArivalStarPage>(driver, FMC_ARRIVAL_STAR_PAGE, RouteTestHost::kAct);
  AddDriverPage<CArivalViaPage>(driver, FMC_ARRIVAL_VIA_PAGE, RouteTestHost::kAct);
  AddDriverPage<CWindClimbPage>(driver, FMC_WIND_CLB_PAGE, RouteTestHost::kAct);
  AddDriverPage<CWindHistoryPage>(driver, FMC_WIND_HIST_PAGE, RouteTestHost::kAct);
  AddDriverPage<CWindCruisePage>(driver, FMC_WIND_CRZ_PAGE, RouteTestHost::kAct);
  AddDriverPage<CWindDescentPage>(driver, FMC_WIND_DES_PAGE, RouteTestHost::kAct);
  AddDriverPage<CGpsPage>(driver, FMC_GPS_PAGE, RouteTestHost::kAct);
  AddAirportKeyPage(driver);
  AddDriverPage<CHoldPage>(driver, FMC_HOLD_PAGE, RouteTestHost::kAct);
  AddAlternatePage(driver, FMC_ALTERNATE_PAGE, RouteTestHost::kAct);
  AddDriverPage<CStatusPage>(driver, FMC_STATUS_PAGE, RouteTestHost::kAct);
  AddDriverPage<CNearestAirportPage>(driver, FMC_AIRPORT_PAGE, RouteTestHost::kAct);
  AddDriverPage<CInit2Page>(driver, FMC_INIT2_PAGE, RouteTestHost::kAct);
  links.activeTakeOff = AddDriverPage<CTakeOffPage>(driver, FMC_TO_PAGE, RouteTestHost::kAct);
  AddDriverPage<CRadNavPage>(driver, FMC_RAD_NAV_PAGE, RouteTestHost::kAct);
  AddDriverPage<CAltnRteSelPage>(driver, FMC_ALTN_RTE_SEL_PAGE, RouteTestHost::kAct);
  AddDriverPage<CAcarsPage>(driver, FMC_ACARS_PAGE, RouteTestHost::kAct);
  CRtaPage* rta = AddDriverPage<CRtaPage>(driver, FMC_RTA_PAGE, RouteTestHost::kAct);
  driver.AddDispatchHook([rta] { rta->PeriodicUpdate(); });
  AddDriverPage<CClimbPage>(driver, FMC_CLIMB_PAGE, RouteTestHost::kAct);
  AddDriverPage<CCrzPage>(driver, FMC_CRZ_PAGE, RouteTestHost::kAct);
  AddDriverPage<CDesPage>(driver, FMC_DES_PAGE, RouteTestHost::kAct);
  AddDriverPage<CApproachPage>(driver, FMC_APP_PAGE, RouteTestHost::kAct);
  AddDriverPage<CPerfGaPage>(driver, FMC_GO_AROUND_PAGE, RouteTestHost::kAct);
}

void AddSecondaryPages(McduDriver& driver, SecIndexLinks& links) {
  // Secondary pages, in construction order.
  AddDriverPage<CInitPage>(driver, FMC_SEC_INIT_PAGE, RouteTestHost::kSec);
  AddDriverPage<CRouteSelectionPage>(driver, FMC_SEC_RTE_SEL_PAGE, RouteTestHost::kSec);
  AddDriverPage<CFlightPlanPage>(driver, FMC_SEC_FPLAN_PAGE, RouteTestHost::kSec);
  AddDriverPage<CInit2Page>(driver, FMC_SEC_INIT2_PAGE, RouteTestHost::kSec);
  AddDriverPage<CDeparturePage>(driver, FMC_SEC_DEPART_PAGE, RouteTestHost::kSec);
  AddDriverPage<CLatRevPage>(driver, FMC_SEC_LATREV_PAGE, RouteTestHost::kSec);
  AddDriverPage<CStandardLatRevPage>(driver, FMC_SEC_STDLATREV_PAGE, RouteTestHost::kSec);
  AddDriverPage<CArivalPage>(driver, FMC_SEC_ARRIVAL_RWY_PAGE, RouteTestHost::kSec);
  AddDriverPage<CArrivalTopPage>(driver, FMC_SEC_ARRIVAL_PAGE, RouteTestHost::kSec);
  AddDriverPage<CArivalStarPage>(driver, FMC_SEC_ARRIVAL_STAR_PAGE, RouteTestHost::kSec);
  AddDriverPage<CArivalViaPage>(driver, FMC_SEC_ARRIVAL_VIA_PAGE, RouteTestHost::kSec);
  AddDriverPage<CWindClimbPage>(driver, FMC_SEC_WIND_CLB_PAGE, RouteTestHost::kSec);
  AddDriverPage<CWindCruisePage>(driver, FMC_SEC_WIND_CRZ_PAGE, RouteTestHost::kSec);
  AddDriverPage<CWindDescentPage>(driver, FMC_SEC_WIND_DES_PAGE, RouteTestHost::kSec);
  AddDriverPage<CHoldPage>(driver, FMC_SEC_HOLD_PAGE, RouteTestHost::kSec);
  AddAlternatePage(driver, FMC_SEC_ALTERNATE_PAGE, RouteTestHost::kSec);
  AddDriverPage<CPerformancePage>(driver, FMC_SEC_PERFORM_PAGE, RouteTestHost::kSec);
  AddDriverPage<CStepAltsPage>(driver, FMC_SEC_STEP_ALTS_PAGE, RouteTestHost::kSec);
  AddDriverPage<CVerticalRevisionPage>(driver, FMC_SEC_V_REV_PAGE, RouteTestHost::kSec);
  links.secondaryTakeOff = AddDriverPage<CTakeOffPage>(driver, FMC_SEC_TO_PAGE, RouteTestHost::kSec);
  AddDriverPage<CClimbPage>(driver, FMC_SEC_CLIMB_PAGE, RouteTestHost::kSec);
  AddDriverPage<CCrzPage>(driver, FMC_SEC_CRZ_PAGE, RouteTestHost::kSec);
  AddDriverPage<CDesPage>(driver, FMC_SEC_DES_PAGE, RouteTestHost::kSec);
  AddDriverPage<CApproachPage>(driver, FMC_SEC_APP_PAGE, RouteTestHost::kSec);
  AddDriverPage<CPerfGaPage>(driver, FMC_SEC_GO_AROUND_PAGE, RouteTestHost::kSec);
  AddDriverPage<CDestinationLatRevPage>(driver, FMC_SEC_DESTLATREV_PAGE, RouteTestHost::kSec);
  AddDriverPage<CFromLatRevPage>(driver, FMC_SEC_FROMLATREV_PAGE, RouteTestHost::kSec);
}

}  // namespace

void AddLandedPages(McduDriver& driver) {
  SecIndexLinks links;
  AddPrimaryPages(driver, links);
  AddSecondaryPages(driver, links);
  links.secIndex->SetPagePointers(links.activeTakeOff, nullptr, links.activeArrival, links.secondaryTakeOff, nullptr,
                                  nullptr);
}
