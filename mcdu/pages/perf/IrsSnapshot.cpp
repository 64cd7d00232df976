#include "mcdu/pages/perf/IrsSnapshot.h"

#include "lib/TextFormats.h"

void IrsSnapshot::Take(const FmcSharedData& data) {
  for (size_t i = 0; i < irs.size(); ++i) irs[i] = data.Input.Iru[i];
  latitude = data.Input.Latitude;
  longitude = data.Input.Longitude;
  utc = data.CurrentUtc;
}

std::string FormatMonitorPosition(double latitude, double longitude) {
  char north[kLatLonTextSize + 1] = {};
  char east[kLatLonTextSize + 1] = {};
  FormatLatLonDdmm(north, latitude, 0);
  FormatLatLonDdmm(east, longitude, 1);
  return std::string(north) + " " + east;
}
