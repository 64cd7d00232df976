// INIT: the origin/destination pair, its database check, the position taken
// from the origin and the distance and direction to the destination.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "fms/route/CRouteManager.h"
#include "lib/NavGeo.h"
#include "lib/OV_P_0001_02_genericSim.h"
#include "lib/TextFunctions.h"
#include "mcdu/pages/perf/CInitPage.h"

namespace {

// The piece of "XXXX/XXXX" before (index 0) or after (1) the slash.
std::string SlashPiece(const char* text, int index) {
  char piece[kMcduTextSize] = {};
  if (!CMcduBasePage::GetSlashField(text, piece, sizeof(piece), index)) return {};
  return piece;
}

// A 4-character piece that differs from the stored ident (blanks ignored).
bool IdentChanged(const std::string& piece, const char* stored) {
  return piece.size() == 4 && !EqualIgnoringBlanks(piece.c_str(), stored);
}

}  // namespace

void CInitPage::HandleNewFromTo(const char* text) {
  if (data_ == nullptr || !data_->OriginDestValid || text == nullptr) return;
  char stored[5] = {};
  generic_sim::CopyToField(stored, generic_sim::RecordText(data_->ORIG));
  const bool originChanged = IdentChanged(SlashPiece(text, 0), stored);
  generic_sim::CopyToField(stored, generic_sim::RecordText(data_->DEST));
  const bool destinationChanged = IdentChanged(SlashPiece(text, 1), stored);
  if (!originChanged && !destinationChanged) return;
  if (routeManager_ != nullptr) routeManager_->ClearFlightPlan();
  data_->OriginEntered = false;
  // The company route belonged to the old pair: the new one gets its
  // origin/destination plan on the F-PLN page.
  ClearCompanyRoute();
  Reset();
  if (routeManager_ != nullptr) routeManager_->ClearFlightPlanInitialised();
  for (int32_t side = 0; side < kFmsSides; ++side) {
    data_->ResetPages[side] = 1;
    data_->BuildOriginDest[side] = 1;
  }
}

void CInitPage::WithdrawFromTo(const char* ident) {
  ShowNotInDataBase(ident);
  data_->FROM.Entered = false;
  data_->CoRoute.Entered = false;
}

bool CInitPage::CheckFromTo() {
  if (data_ == nullptr) return false;
  SplitFromTo();
  char origin[5] = {};
  char destination[5] = {};
  generic_sim::CopyToField(origin, generic_sim::RecordText(data_->ORIG));
  generic_sim::CopyToField(destination, generic_sim::RecordText(data_->DEST));
  const char* missing = nullptr;
  if (!airports_.FindAirport(origin)) {
    missing = origin;
  } else if (!airports_.FindAirport(destination)) {
    missing = destination;
  }
  if (missing == nullptr) return true;
  WithdrawFromTo(missing);
  SetUserMessage("Airport is not in our Airport Data Base");
  return false;
}

void CInitPage::CheckAirports() {
  if (data_ == nullptr) return;
  const bool originSame = EqualIgnoringBlanks(data_->ORIG, data_->LastOrigin);
  const bool destinationSame = EqualIgnoringBlanks(data_->DEST, data_->LastDestination);
  generic_sim::CopyToField(data_->LastOrigin, generic_sim::RecordText(data_->ORIG));
  generic_sim::CopyToField(data_->LastDestination, generic_sim::RecordText(data_->DEST));
  if (originSame && destinationSame) return;

  char origin[5] = {};
  char destination[5] = {};
  generic_sim::CopyToField(origin, generic_sim::RecordText(data_->ORIG));
  generic_sim::CopyToField(destination, generic_sim::RecordText(data_->DEST));
  AirportRecord record{};
  if (data_->FROM.Entered) {
    if (!airports_.GetAirportByIcao(origin, &record)) {
      WithdrawFromTo(origin);
      SetUserMessage("Airport is not in the data base of this version of the Pelmora");
    } else if (!positionFilled_) {
      data_->AlignLatitude.Decimal = record.latitude;
      data_->AlignLatitude.Entered = true;
      data_->AlignLongitude.Decimal = record.longitude;
      data_->AlignLongitude.Entered = true;
      data_->OriginElevation = record.elevation;
      positionFilled_ = true;
    }
  }
  if (data_->FROM.Entered && !airports_.GetAirportByIcao(destination, &record)) WithdrawFromTo(destination);
  if (!data_->FROM.Entered) {
    data_->OriginDestValid = false;
    data_->OriginEntered = false;
    return;
  }
  data_->OriginDestValid = true;
  // The performance manager starts its predictions once an origin stands.
  data_->OriginEntered = true;
  data_->OriginIndex = airports_.SearchAirport(origin);
  data_->DestinationIndex = airports_.SearchAirport(destination);
  const double lat0 = data_->AlignLatitude.Decimal;
  const double lon0 = data_->AlignLongitude.Decimal;
  GeoPosition from{};
  from.latitude = lat0;
  from.longitude = lon0;
  GeoPosition to{};
  to.latitude = record.latitude;
  to.longitude = record.longitude;
  data_->OriginDestDistance = GreatCircleDistance(from, to);
  data_->DestinationElevation = record.elevation;
  data_->OriginDestOctant = Octant(lat0, lon0, record.latitude, record.longitude);
}

int32_t CInitPage::Octant(double lat0, double lon0, double lat1, double lon1) {
  int32_t octant = 5;
  if (lat0 <= lat1) {
    octant = lon0 <= lon1 ? 1 : 7;
  } else if (lon0 <= lon1) {
    octant = 3;
  }
  if (std::fabs(lat0 - lat1) < kOctantBand) octant = lon0 <= lon1 ? 2 : 6;
  if (std::fabs(lon0 - lon1) < kOctantBand) octant = lat0 <= lat1 ? 0 : 4;
  return octant;
}
