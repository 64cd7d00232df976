#pragma once
// London Heathrow as the Initial Position dialog answers for "EGLL": the
// origin most dialog tests place the aircraft at.
#include "app/OriginAirportResult.h"

inline OriginAirportResult EgllOrigin() {
  OriginAirportResult egll;
  egll.chosen = true;
  egll.latitude = 51.4775;
  egll.longitude = -0.461389;
  egll.elevation = 25.3;
  return egll;
}
