// The flight-plan layer of the moving map. Its drawing is not built yet: the
// operations keep their place in the draw step and draw nothing.
#include "displays/nd/MapDisplay.h"

void MapDisplay::DrawFlightPlan() {}
void MapDisplay::DrawConstraints() {}
void MapDisplay::DrawFixInfo() {}
void MapDisplay::TrackFromWaypoint(double, double) {}
