#include "displays/nd/BaseMap.h"

#include <cmath>

#include "lib/ConfigControl.h"
#include "lib/Units.h"

namespace {
constexpr const char* kCppIdent = "%Z% BaseMap.cpp $Revision: 1.0 $";
constexpr const char* kHIdent = "%Z% BaseMap.h $Revision: 1.0 $";
constexpr const char* kPolarIdent = "%Z% BaseMapPolar.cpp $Revision: 1.0 $";
}  // namespace

BaseMap::BaseMap() {
  ReportRevision();
  ClearPolar();
}

void BaseMap::ReportRevision() {
  static bool registered = false;
  ConfigControlRegisterModule(registered, "BaseMap", {kCppIdent, kHIdent, kPolarIdent});
}

void BaseMap::ClearPolar() {
  centre_ = {};
  trig_ = {};
  rangePixels_ = 0;
  screenX_ = 0;
  screenY_ = 0;
}

void BaseMap::SetPolarScreen(int32_t rangePixels, int32_t centreX, int32_t centreY) {
  rangePixels_ = rangePixels;
  screenX_ = centreX;
  screenY_ = centreY;
}

void BaseMap::SetPolarCentre(double longitude, double latitude) {
  centre_ = {longitude, latitude, 0.0};
  const double lat = latitude * units::kRadiansPerDegree;
  const double lon = longitude * units::kRadiansPerDegree;
  trig_ = {std::sin(lat), std::cos(lat), std::sin(lon), std::cos(lon)};
}
