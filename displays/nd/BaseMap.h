#pragma once
// The polar projection of the navigation display: a ground point is placed by
// its great-circle bearing and distance from the map centre, the bearing
// turned so that the map heading points straight up and the distance scaled
// so that the map range spans the given pixel radius.
#include <cstdint>

#include "lib/NavGeo.h"
#include "lib/OV_ErrorReport.h"

// One point to project; the caller fills the inputs, the projection x and y.
struct PolarPoint {
  double range = 0.0;      // map range, metres
  double longitude = 0.0;  // degrees, east positive
  double latitude = 0.0;   // degrees, north positive
  double heading = 0.0;    // the direction drawn straight up, degrees
  int32_t x = 0;           // out: pixels
  int32_t y = 0;
};

class BaseMap : public OV_ErrorReport {
 public:
  BaseMap();
  ~BaseMap() = default;

  // Registers the module's idents once per process.
  static void ReportRevision();

  void ClearPolar();
  void SetPolarScreen(int32_t rangePixels, int32_t centreX, int32_t centreY);
  void SetPolarCentre(double longitude, double latitude);
  // False, with x and y untouched, for a range that is not positive (or not
  // a number) and for a point whose pixel offsets are not finite numbers.
  bool PolarToScreen(PolarPoint& point) const;

 private:
  // The centre and its angles' sines and cosines, taken once per centre:
  // a frame projects thousands of points from one centre.
  struct Centre {
    double sinLatitude = 0.0, cosLatitude = 1.0;
    double sinLongitude = 0.0, cosLongitude = 1.0;
  };
  double BearingFromCentre(const GeoPosition& p, double sinLatitude, double cosLatitude) const;
  double DistanceFromCentre(const GeoPosition& p, double sinLatitude, double cosLatitude) const;

  GeoPosition centre_{};
  Centre trig_{};
  int32_t rangePixels_ = 0;
  int32_t screenX_ = 0;
  int32_t screenY_ = 0;
};
