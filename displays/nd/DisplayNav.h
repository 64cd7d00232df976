#pragma once
// The ROSE NAV page (nd_page 4): the map all round the aircraft under the
// full compass rose. Its map also follows the FROM waypoint every tick.
#include "displays/nd/HeadingUpPage.h"

class DisplayNav : public HeadingUpPage {
 public:
  DisplayNav() : HeadingUpPage(false) {}

  void ReportRevision();
  void DisplayNavInit(const NdInit& init) { Initialise(init); }
  void CNavPageUpdate(const HsiData& hsi) { UpdatePage(hsi); }
  // Every tick: the aircraft position for the map's FROM tracking.
  void UpdateAircraftPosition(const HsiData& hsi) { Map().TrackFromWaypoint(hsi.Map.Latitude, hsi.Map.Longitude); }
  void UpdateAircraftPosition(double latitude, double longitude) { Map().TrackFromWaypoint(latitude, longitude); }
};
