// FIX INFO radial search: one 5000 m step along the plan per call, until a
// point lies on the radial (or its reciprocal) within 500 km of the fix.
#include "fms/route/BkgRadial.h"

#include <cmath>

#include "fms/route/CRouteManager.h"
#include "lib/ConfigControl.h"
#include "lib/NavGeo.h"
#include "lib/Units.h"

namespace {

const char* const kBkgRadialIdent = "%Z% BkgRadial OV0501:13 BkgRadial $Revision: 1.0 $ ";
const char* const kBkgRadialHeaderIdent = "%Z% BkgRadial OV0501:14 BkgRadial $Revision: 1.0 $ ";
bool gBkgRadialRegistered = false;

// A coordinate of exactly 0 counts as unset.
bool ArePositions(const FmsPoint& a, const FmsPoint& b) {
  if (a.Latitude <= -90.0 || a.Latitude == 0.0 || b.Latitude <= -90.0 || b.Latitude == 0.0) return false;
  return a.Latitude * a.Longitude * b.Latitude * b.Longitude != 0.0;
}

GeoPosition ToPosition(const FmsPoint& p) { return GeoPosition{p.Longitude, p.Latitude, 0.0}; }

}  // namespace

CBkgRadial::CBkgRadial() : CBkgnTask(kBkgRadialHeaderIdent, kBkgRadialIdent) {}

void CBkgRadial::ReportRevision() {
  ConfigControlRegisterModule(gBkgRadialRegistered, nullptr, {kBkgRadialIdent, kBkgRadialHeaderIdent});
}

FixInfoRecord& CBkgRadial::Record() { return data_->FixInfo[side_]; }

int32_t& CBkgRadial::Status() { return Record().RadialStatus[radialIndex_]; }

void CBkgRadial::Run(int32_t side, int32_t radial) {
  if (!initialised_ || data_ == nullptr || manager_ == nullptr) return;
  if (side < 0 || side >= kFmsSides || radial < 0 || radial >= FixInfoRecord::kRadials) return;
  side_ = side;
  radialIndex_ = radial;
  state_ = Status();
  RunStep();
}

void CBkgRadial::OnStart() {
  wayPointCount_ = manager_->GetWayPointIndex();
  stepIndex_ = 0;
  Status() = BKG_TASK_WORKING;
  fix_ = FmsPoint{Record().RefLongitude, Record().RefLatitude};
  LoadLeg();
}

void CBkgRadial::LoadLeg() {
  CWayPoint* w = manager_->GetWayPoint(stepIndex_);
  // A discontinuity has no leg: the search goes on from the waypoint after it.
  while (CRouteManager::IsMarker(w) && stepIndex_ < manager_->GetWayPointIndex()) {
    w = manager_->GetWayPoint(++stepIndex_);
  }
  if (w == nullptr || CRouteManager::IsMarker(w)) {
    Status() = BKG_TASK_NOT_FOUND;
    return;
  }
  searchPoint_ = FmsPoint{w->GetLongitude(), w->GetLatitude()};
  legLength_ = w->GetDistToNext();
  legCourse_ = w->GetCourse();
  travelled_ = 0.0;
  radial_ = Record().RadialRecord[radialIndex_].Radial;
  if (searchPoint_.Latitude < -90.0 || legCourse_ > 360.0 || legCourse_ < 0.0 || legLength_ > kMaxLegLength ||
      legLength_ < 0.0)
    Status() = BKG_TASK_NOT_FOUND;  // the whole search ends
  Record().RadialRecord[radialIndex_].LegStartId = w->GetUniqueId();
}

void CBkgRadial::AdvanceAlongLeg() {
  GeoPosition moved;
  if (ProjectPosition(ToPosition(searchPoint_), legCourse_, kStep, moved)) {
    searchPoint_ = FmsPoint{moved.longitude, moved.latitude};
    travelled_ += kStep;
  }
  if (travelled_ >= legLength_) {
    wayPointCount_ = manager_->GetWayPointIndex();
    ++stepIndex_;
    if (stepIndex_ > wayPointCount_) {
      Status() = BKG_TASK_NOT_FOUND;
    } else {
      LoadLeg();
    }
  }
}

void CBkgRadial::OnWorking() {
  if (GreatCircleDistance(ToPosition(fix_), ToPosition(searchPoint_)) >= kPassOverDistance) {
    ++stepIndex_;
    LoadLeg();
    return;
  }
  AdvanceAlongLeg();
  if (Status() == BKG_TASK_NOT_FOUND) return;  // no leg left, or the next one is too long

  const bool positions = ArePositions(fix_, searchPoint_);
  const bool near =
      positions && GreatCircleDistance(ToPosition(fix_), ToPosition(searchPoint_)) < kNearDistance;
  const double bearing = CourseBetween(ToPosition(searchPoint_), ToPosition(fix_)) * units::kDegreesPerRadian;
  const double reciprocal = WrapAngle360(bearing + 180.0);
  // Differences are wrapped at north, so radial 359 meets bearings just past 000.
  const bool onRadial = std::fabs(WrapAngle180(bearing - radial_)) < kRadialTolerance ||
                        std::fabs(WrapAngle180(reciprocal - radial_)) < kRadialTolerance;
  if (positions && near && onRadial) {
    Record().RadialPoint[radialIndex_] = searchPoint_;
    Record().RadialRecord[radialIndex_].LegDistance = travelled_;
    Status() = BKG_TASK_FOUND;
  }
}
