/*
 * Derives a racetrack from a few inputs and keeps the result ready in geometry_. Changes to
 * course, side, leg time or speed all end in SetSpeed(), which rebuilds every derived value in a
 * fixed order: abeam course, radius, leg points, turn centres, outer points, geometry.
 * SetFromRecord() supplies the fix and the values that RestoreDatabaseValues() later returns to.
 * The three pilot setters mark the pattern as modified.
 */
#include "navdb/CHoldPatern.h"

#include <cmath>

#include "lib/ConfigControl.h"
#include "lib/EngineeringFunctions.h"
#include "lib/TextFunctions.h"
#include "lib/Units.h"

namespace {

const char* const kHoldPaternsIdent = "%Z% HoldPatern OV2312:01 HoldPaterns $Revision: 1.0 $ ";
const char* const kHoldPaternIdent = "%Z% HoldPatern OV2312:02 HoldPatern $Revision: 1.0 $ ";
bool gHoldPaternRegistered = false;

constexpr double kBankAngle = 0.5235987755982988;  // 30 degrees
constexpr double kBankFactor = 1.15;

}  // namespace

CHoldPatern::CHoldPatern() { Reset(); }

CHoldPatern::~CHoldPatern() = default;

void CHoldPatern::ReportRevision() {
  ConfigControlRegisterModule(gHoldPaternRegistered, nullptr, {kHoldPaternsIdent, kHoldPaternIdent});
}

void CHoldPatern::Reset() {
  legTime_ = legLength_ = inboundCourse_ = speed_ = 0.0;
  // Works from the course just zeroed, so the abeam course becomes 90. Called earlier, it would
  // use the old course.
  SetRightTurns();
  modified_ = false;
  status_ = 0;
  updatable_ = true;
  geometry_ = HoldGeometry{};
  databaseLegTime_ = databaseInboundCourse_ = 0.0;
  databaseLeft_ = false;
}

void CHoldPatern::SetFromRecord(const hold_record& record) {
  legLength_ = record.LegTime * record.Speed;
  inboundCourse_ = record.InboundCourse;
  speed_ = record.Speed;
  legTime_ = record.LegTime;
  // Longitude comes first in this initialiser, whereas SetPair() writes latitude first.
  fix_ = GeoPosition{record.Longitude, record.Latitude, 0.0};
  SetRightTurns();
  Recompute();
  databaseLegTime_ = record.LegTime;
  databaseInboundCourse_ = record.InboundCourse;
  databaseLeft_ = false;
  SafeStrCopy(name_.data(), record.Name, static_cast<int>(name_.size()));
}

// The abeam course points from the inbound leg towards the turn centres. Course 300 gives 390,
// wrapped to 30; one subtraction is enough for courses below 360.
void CHoldPatern::SetRightTurns() {
  abeamCourse_ = inboundCourse_ + 90.0;
  if (abeamCourse_ >= 360.0) abeamCourse_ -= 360.0;
  left_ = false;
}

void CHoldPatern::SetLeftTurns() {
  abeamCourse_ = inboundCourse_ - 90.0;
  // Course 45 gives -45, wrapped to 315.
  if (abeamCourse_ < 0.0) abeamCourse_ += 360.0;
  left_ = true;
}

// At speed 0 the radius is just the 250 m margin. The tiny 1e-10 term keeps the divisor from being
// zero and has no visible effect otherwise.
double CHoldPatern::TurnRadiusForSpeed(double speed) {
  const double radius =
      speed * speed / (std::sin(kBankAngle) * kBankFactor * units::kGravityModel + 1e-10) + kTurnRadiusMargin;
  return Limit(0.0, radius, kMaxTurnRadius);
}

void CHoldPatern::SetSpeed(double speed) {
  speed_ = speed;
  // Repeating the turn setter refreshes the abeam course, which would otherwise still belong to
  // the old inbound course.
  if (left_) {
    SetLeftTurns();
  } else {
    SetRightTurns();
  }
  ComputeTurnRadius();
  // The leg points come first because the centres and outer points are projected from them, using
  // the abeam course and radius set above.
  for (int i = 0; i < 2; ++i) ComputeLegPoint(i);
  for (int i = 0; i < 2; ++i) ComputeTurnCentre(i);
  for (int i = 0; i < 2; ++i) ComputeTurnOuterPoint(i);
  if (left_) {
    FillGeometryLeft();
  } else {
    FillGeometryRight();
  }
}

void CHoldPatern::Recompute() { SetSpeed(speed_); }

void CHoldPatern::ComputeTurnRadius() { turnRadius_ = TurnRadiusForSpeed(speed_); }

void CHoldPatern::ComputeLegPoint(int i) {
  // Leg time is the master value and the length follows from it: 60 s at 120 m/s gives 7200 m. A
  // length assigned elsewhere is overwritten here.
  legLength_ = legTime_ * speed_;
  // Leg point 1 lies one leg length back along the inbound course.
  const double distance = i == 0 ? 0.0 : -legLength_;
  ProjectPosition(fix_, inboundCourse_, distance, legPoint_[static_cast<size_t>(i)]);
}

void CHoldPatern::ComputeTurnCentre(int i) {
  const size_t k = static_cast<size_t>(i);
  ProjectPosition(legPoint_[k], abeamCourse_, turnRadius_, turnCentre_[k]);
}

// Two radii abeam is the far side of the turn circle. With a radius of 2000 m the centre lies 2000
// m from the leg point and this point 4000 m.
void CHoldPatern::ComputeTurnOuterPoint(int i) {
  const size_t k = static_cast<size_t>(i);
  ProjectPosition(legPoint_[k], abeamCourse_, 2.0 * turnRadius_, outerPoint_[k]);
}

void CHoldPatern::SetPair(int slot, const GeoPosition& p) {
  geometry_.SetSlot(slot, static_cast<float>(p.latitude));
  geometry_.SetSlot(slot + 1, static_cast<float>(p.longitude));
}

// The pairs run clockwise round the racetrack, starting at the fix. The left-hand version starts
// at the outer point instead and so also runs clockwise; HoldTurn alone tells the sides apart.
void CHoldPatern::FillGeometryRight() {
  SetPair(0, legPoint_[0]);
  SetPair(2, turnCentre_[0]);
  SetPair(4, outerPoint_[0]);
  SetPair(6, outerPoint_[1]);
  SetPair(8, turnCentre_[1]);
  SetPair(10, legPoint_[1]);
  geometry_.HoldInboundCourse = static_cast<float>(inboundCourse_);
  geometry_.HoldTurnRadius = static_cast<float>(turnRadius_);
  geometry_.HoldTurn = 'R';
}

void CHoldPatern::FillGeometryLeft() {
  SetPair(0, outerPoint_[0]);
  SetPair(2, turnCentre_[0]);
  SetPair(4, legPoint_[0]);
  SetPair(6, legPoint_[1]);
  SetPair(8, turnCentre_[1]);
  SetPair(10, outerPoint_[1]);
  geometry_.HoldInboundCourse = static_cast<float>(inboundCourse_);
  geometry_.HoldTurnRadius = static_cast<float>(turnRadius_);
  geometry_.HoldTurn = 'L';
}

void CHoldPatern::SetInboundCourse(double degrees) {
  // An entry of 360 becomes 359.99999, not 0, and GetInboundCourse() then shows 359. Negative
  // values become 0.
  inboundCourse_ = Limit(0.0, degrees, kMaxInboundCourse);
  Recompute();
  modified_ = true;
}

void CHoldPatern::SetTurnLeft(bool left) {
  if (left) {
    SetLeftTurns();
  } else {
    SetRightTurns();
  }
  Recompute();
  modified_ = true;
}

void CHoldPatern::SetLegTime(double seconds) {
  legTime_ = seconds;
  legLength_ = legTime_ * speed_;
  Recompute();
  modified_ = true;
}

// The speed is not restored, so the leg length is the saved time multiplied by the current speed.
void CHoldPatern::RestoreDatabaseValues() {
  inboundCourse_ = databaseInboundCourse_;
  legTime_ = databaseLegTime_;
  if (databaseLeft_) {
    SetLeftTurns();
  } else {
    SetRightTurns();
  }
  legLength_ = legTime_ * speed_;
  Recompute();
  modified_ = false;
}

// Copies the derived points and geometry as they are, without recomputing. The saved database
// values, modified flag, status and updatable flag stay this object's own, so a later restore
// returns to its own values.
void CHoldPatern::CopyFrom(const CHoldPatern* source) {
  if (source == nullptr) return;
  legTime_ = source->legTime_;
  legLength_ = source->legLength_;
  inboundCourse_ = source->inboundCourse_;
  speed_ = source->speed_;
  turnRadius_ = source->turnRadius_;
  abeamCourse_ = source->abeamCourse_;
  left_ = source->left_;
  fix_ = source->fix_;
  legPoint_ = source->legPoint_;
  turnCentre_ = source->turnCentre_;
  outerPoint_ = source->outerPoint_;
  name_ = source->name_;
  geometry_ = source->geometry_;
}

void CHoldPatern::SetLegState(int32_t state) {
  // LegState is one byte: without the limit, 256 would wrap to 0; here it becomes 255.
  geometry_.LegState = static_cast<uint8_t>(LimitInt(0, state, 255));
}
