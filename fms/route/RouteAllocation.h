#pragma once
// Test seam: the next count waypoint allocations of every route manager fail
// as an exhausted heap would, so the spare-waypoint path can be exercised.
void RouteAllocationFailures(int count);
