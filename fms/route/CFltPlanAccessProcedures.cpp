// The SID and STAR entry points of the flight-plan access object: the lists
// the DEPARTURE and ARRIVAL pages show and the insertion of the chosen
// procedure, SIDs after the origin, STARs in front of the destination.
#include "fms/route/CFltPlanAccess.h"
#include "fms/route/CRouteManager.h"

bool CFltPlanAccess::GetSidList(ProcedureListRequest& request) {
  log_.Printf("CFltPlanAccess::GetSidList --> Reading SID file :%s", request.FileName);
  if (!sidStar_.ReadSidFile(request)) {
    SetErrorText(sidStar_.GetErrorText());
    return false;
  }
  return true;
}

bool CFltPlanAccess::GetStarList(ProcedureListRequest& request) {
  log_.Printf("CFltPlanAccess::GetStarList --> Reading STAR file :%s", request.FileName);
  const bool read = sidStar_.ReadStarFile(request);
  if (!read) log_.Printf("%s", sidStar_.GetErrorText());
  return read;
}

bool CFltPlanAccess::InsertSid(int procedure, CRouteManager& route) {
  return sidStar_.InsertProcedure(true, 1, procedure, &route);
}

bool CFltPlanAccess::InsertStar(int procedure, CRouteManager& route) {
  return sidStar_.InsertProcedure(false, route.GetDestinationWaypointPlace(), procedure, &route);
}
