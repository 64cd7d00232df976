#pragma once
// The PLAN page (nd_page 5): the flight plan north up around a chosen
// flight-plan waypoint, under a white circle with the four cardinal
// triangles and "N", "S", "W", "E", with the aircraft symbol at the
// aircraft's projected position. The FMS names the centre waypoint by its
// id; with no id (or an id the streamed route does not hold yet) the page is
// centred on the aircraft.
#include <array>
#include <cstdint>

#include "displays/nd/AcSymbol.h"
#include "displays/nd/CompassRose.h"
#include "displays/nd/MapDisplay.h"
#include "displays/nd/StandardHsi.h"
#include "displays/nd/SystemTriangle.h"

class DisplayPlan : public StandardHsi {
 public:
  DisplayPlan() = default;
  ~DisplayPlan() override = default;

  void ReportRevision();
  void DisplayPlanInit(const NdInit& init);
  void SetSide(int side) { map_.SetSide(side); }
  // One frame. The centre is written into the record's map position, so
  // that everything drawn after it this frame sees it; the HSI computation
  // puts the aircraft position back on its next tick.
  void CPlanPageUpdate(HsiData& hsi, int centreIndex);

  MapDisplay& Map() { return map_; }
  AcSymbol& Aircraft() { return aircraft_; }
  int GetCompassRadius() const { return compassRadius_; }
  platform::Point GetCompassCentre() const { return {centreX_, centreY_}; }
  double GetCentreLatitude() const { return centreLatitude_; }
  double GetCentreLongitude() const { return centreLongitude_; }
  // Where the last frame drew the aircraft symbol; false when it drew none.
  bool GetAircraftPoint(platform::Point* out) const;
  SystemTriangle& Triangle(int i) { return triangles_[static_cast<size_t>(i)]; }

 private:
  void FindCentre(const HsiData& hsi);
  void DrawCompass();
  void DrawMap(const HsiData& hsi);
  void DrawAircraft();

  CBaseDisplay* display_ = nullptr;
  OV_P_0001_02_genericSim* record_ = nullptr;
  int centreIndex_ = 0;
  int compassRadius_ = 0;
  int centreX_ = 0;
  int centreY_ = 0;
  double centreLatitude_ = 0.0;
  double centreLongitude_ = 0.0;
  std::array<SystemTriangle, 4> triangles_{};  // north, south, west, east
  CompassRose rose_;
  MapDisplay map_;
  AcSymbol aircraft_;
  uint16_t savedRange_ = 0;
  double savedHeading_ = 0.0;
  double aircraftLatitude_ = 0.0;
  double aircraftLongitude_ = 0.0;
  bool aircraftDrawn_ = false;
  platform::Point aircraftPoint_{};
};
