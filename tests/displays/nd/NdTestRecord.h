#pragma once
// A zeroed shared record on the heap with the ND flight-plan block as the
// FMS leaves it with no plan (no level-off, deceleration or descent point),
// and the route stream one frame at a time.
#include <cstring>
#include <memory>

#include "lib/OV_P_0001_02_genericSim.h"
#include "lib/OV_P_0001_02_genericSim.h"

class NdTestRecord {
 public:
  NdTestRecord() : record_(std::make_unique<OV_P_0001_02_genericSim>()) {
    OV_P_0001_02_genericSim& r = *record_;
    r.NdLevelOff = {91.0f, 181.0f, 2};
    r.NdDescentLevelOffLatitude = 91.0f;
    r.NdDescentLevelOffLongitude = 181.0f;
    r.NdDecelLatitude = 91.0f;
    r.NdDecelLongitude = 181.0f;
    r.NdHoldState = 8;
    r.NdRouteEntryNow.Slot = 0xFFFF;  // no entry streamed yet
  }

  OV_P_0001_02_genericSim& Record() { return *record_; }
  HsiData& Hsi(int side = 0) { return record_->HsiData[side == 1 ? 1 : 0]; }

  static NdRouteEntry Entry(int slot, int id, const char* name, int type = 6, float lat = 51.0f, float lon = -1.0f) {
    NdRouteEntry e{};
    e.Slot = static_cast<uint16_t>(slot);
    e.Id = static_cast<uint16_t>(id);
    std::strncpy(e.Name, name, sizeof e.Name);
    e.Type = type;
    e.Latitude = e.EnteredLatitude = lat;
    e.Longitude = e.EnteredLongitude = lon;
    return e;
  }
  // The entry the FMS streams this frame and the count it announces.
  void Stream(const NdRouteEntry& entry, int count) {
    record_->NdRouteEntryNow = entry;
    record_->NdRouteCount = static_cast<uint16_t>(count);
  }
  void NewRoute() { ++record_->NdRouteChangeCounter; }

 private:
  std::unique_ptr<OV_P_0001_02_genericSim> record_;
};
