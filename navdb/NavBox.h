#pragma once
// The search box of the navigation tables.

// Box {latitude maximum, latitude minimum, longitude minimum, longitude
// maximum}; inside is strict on all four sides.
struct NavBox {
  double latitudeMax;
  double latitudeMin;
  double longitudeMin;
  double longitudeMax;
  bool Contains(double latitude, double longitude) const {
    return latitude < latitudeMax && latitude > latitudeMin && longitude > longitudeMin && longitude < longitudeMax;
  }
};
