// INIT: the company route, shown at 1L and loaded into the plan one step per
// update so that no single tick carries all the file and route work.
#include <array>
#include <cstdio>
#include <cstring>
#include <string>

#include "fms/route/CRouteManager.h"
#include "lib/OV_P_0001_02_genericSim.h"
#include "lib/TextFunctions.h"
#include "mcdu/McduLineBuilder.h"
#include "mcdu/pages/perf/CInitPage.h"
#include "platform/Paths.h"

namespace {

constexpr size_t kRouteNameChars = sizeof(FmcSharedData::CoRouteName) - 1;

McduTextLine RouteLine(uint8_t colour) { return McduDataAt(0, 0, "", colour); }

// The first 4 characters of a "XXXX/XXXX" text, or the 4 after its '/'.
std::array<char, 5> CityOf(const char* fromTo, bool destination) {
  std::array<char, 5> city{};
  const char* from = fromTo;
  if (destination) {
    from = std::strchr(fromTo, '/');
    if (from == nullptr) return city;
    ++from;
  }
  for (size_t i = 0; i < 4 && from[i] != '\0'; ++i) city[i] = from[i];
  return city;
}

}  // namespace

void CInitPage::ClearCompanyRoute() {
  std::memset(data_->CoRoute.Text, 0, sizeof(data_->CoRoute.Text));
  data_->CoRoute.Entered = false;
  std::memset(data_->CoRouteName, 0, sizeof(data_->CoRouteName));
  std::memset(data_->LastCoRouteName, 0, sizeof(data_->LastCoRouteName));
  data_->CoRouteState = 1;
}

void CInitPage::TakeChosenRoute() {
  if (!data_->CoRouteChosen) return;
  data_->CoRouteChosen = false;
  // The route ROUTE SELECTION inserted is loaded as if typed at 1L.
  std::memset(data_->CoRoute.Text, 0, sizeof(data_->CoRoute.Text));
  generic_sim::CopyToField(data_->CoRoute.Text, generic_sim::RecordText(data_->CoRouteId, kRouteNameChars));
  data_->CoRoute.Entered = data_->CoRoute.Text[0] != '\0';
  data_->CoRoute.Changed = true;
  // Chosen again, the same route is loaded again.
  std::memset(data_->LastCoRouteName, 0, sizeof(data_->LastCoRouteName));
}

void CInitPage::DoCompanyRoute() {
  if (data_ == nullptr) return;
  TakeChosenRoute();
  McduEntryField& route = data_->CoRoute;
  if (route.Entered) ShowTextEntryField(&route, RouteLine(MCDU_CYAN), 12);
  if (!route.Entered) {
    if (secondary_) {
      McduTextLine line = RouteLine(MCDU_CYAN);
      std::snprintf(line.Text, sizeof(line.Text), "[        ]");
      SendText(line);
    } else {
      ShowTextEntryField(&route, RouteLine(MCDU_AMBER), 12);
    }
  }

  // Both names hold 12 characters and a terminator; every copy is bounded.
  generic_sim::CopyToField(data_->CoRouteName, generic_sim::RecordText(route.Text, kRouteNameChars));
  if (!EqualIgnoringBlanks(data_->CoRouteName, data_->LastCoRouteName)) {
    WriteLog("CInitPage::DoCompanyRoute -> New Company route entered");
    data_->CoRouteState = 1;
  }
  generic_sim::CopyToField(data_->LastCoRouteName, generic_sim::RecordText(data_->CoRouteName));
  AdvanceCompanyRoute();
}

void CInitPage::AdvanceCompanyRoute() {
  McduEntryField& route = data_->CoRoute;
  switch (data_->CoRouteState) {
    case 1:
      if (route.Entered) data_->CoRouteState = 2;
      break;
    case 2:
      if (LoadCompanyRoute()) {
        data_->CoRouteState = 3;
      } else {
        route.Entered = false;
        data_->CoRouteState = 1;
      }
      break;
    case 3:
      if (routeManager_ != nullptr) {
        routeManager_->AddOriginWayPoint(data_->ORIG);
        routeManager_->AddDestinationAirport(data_);
        routeManager_->InsertEndOfRoute(2);
        routeManager_->UpdateWholeRoute();
      }
      data_->CoRouteState = 4;
      break;
    case 4:
      if (routeManager_ != nullptr) {
        routeFile_.LoadIntoRoute(*routeManager_, data_);
        routeManager_->UpdateWholeRoute();
      }
      data_->CoRouteState = 5;
      break;
    case 5:
      if (routeManager_ != nullptr) {
        routeManager_->InsertDiscontinuity(1);
        routeManager_->UpdateWholeRoute();
      }
      SetCruiseFlightLevel(data_->FLVL.Text);
      data_->CoRouteState = 6;
      break;
    case 6:
      break;
    default:
      data_->CoRouteState = 1;
      break;
  }
}

bool CInitPage::ReadCompanyRouteFile(const std::string& path) {
  return routeManager_ != nullptr && routeFile_.LoadCompanyRoute(path, *routeManager_);
}

bool CInitPage::LoadCompanyRoute() {
  if (data_ == nullptr || shared_ == nullptr) return false;
  SetProcessingFlag(side_, 1);
  companyRoutes_.SetDirectory(std::string(generic_sim::RecordText(shared_->CompanyRoutes)).c_str());
  // Route ids repeat across city pairs: with FROM/TO entered, the file of
  // that pair is taken first, the one ROUTE SELECTION listed for it.
  const char* title = nullptr;
  if (data_->FROM.Entered) {
    const std::array<char, 5> origin = CityOf(data_->FROM.Text, false);
    const std::array<char, 5> destination = CityOf(data_->FROM.Text, true);
    title = companyRoutes_.FindRouteByIdForCityPair(data_->CoRouteName, origin.data(), destination.data());
  } else {
    title = companyRoutes_.FindRouteById(data_->CoRouteName);
  }
  bool loaded = false;
  if (title != nullptr && title[0] != '\0') {
    const std::string path = platform::JoinPath(companyRoutes_.GetDirectory(), std::string(title) + ".Flp");
    loaded = ReadCompanyRouteFile(path);
  }
  if (loaded) {
    const std::string_view origin = generic_sim::RecordText(routeFile_.GetOrigin(), 5);
    const std::string_view destination = generic_sim::RecordText(routeFile_.GetDestination(), 5);
    if (origin.size() == 4 && destination.size() == 4) {
      std::snprintf(data_->FROM.Text, sizeof(data_->FROM.Text), "%.4s/%.4s", origin.data(), destination.data());
      data_->FROM.Entered = true;
    }
  }
  SetProcessingFlag(side_, 0);
  if (!loaded) {
    char text[kMcduTextSize] = {};
    std::snprintf(text, sizeof(text), "%s NOT FOUND", data_->CoRouteName);
    SetMessage(text);
  }
  return loaded;
}
