#pragma once
// The racetrack of a hold waypoint. From the fix, the inbound course, the leg
// time, the speed and the turn side it works out the turn radius, both ends of
// the inbound leg, the two turn centres and the two outer points of the
// outbound leg, and packs them into the 64-byte geometry block that the
// waypoint copies into its record. It also keeps the values it was created
// with, so that the pilot's changes can be undone.
#include <array>
#include <cstdint>

#include "lib/NavGeo.h"
#include "lib/OV_ErrorReport.h"
#include "navdb/WayPointRecord.h"

class CHoldPatern : public OV_ErrorReport {
 public:
  static constexpr double kMaxInboundCourse = 359.99999;
  static constexpr double kMaxTurnRadius = 75000.0;
  static constexpr double kTurnRadiusMargin = 250.0;  // added to the bank-angle radius

  CHoldPatern();
  ~CHoldPatern();

  static void ReportRevision();

  void Reset();
  void SetFromRecord(const hold_record& record);
  void SetRightTurns();
  void SetLeftTurns();
  void SetSpeed(double speed);  // full recomputation with the new speed
  void Recompute();
  void SetInboundCourse(double degrees);
  void SetTurnLeft(bool left);
  void SetLegTime(double seconds);
  void RestoreDatabaseValues();
  void CopyFrom(const CHoldPatern* source);

  int32_t GetInboundCourse() const { return static_cast<int32_t>(inboundCourse_); }
  double GetLegTime() const { return legTime_; }
  double GetLegLength() const { return legLength_; }
  double GetTurnRadius() const { return turnRadius_; }
  double GetSpeed() const { return speed_; }
  double GetAbeamCourse() const { return abeamCourse_; }
  bool IsTurnLeft() const { return left_; }
  bool IsModified() const { return modified_; }
  bool IsUpdatable() const { return updatable_; }
  int32_t GetStatus() const { return status_; }
  const char* GetName() const { return name_.data(); }
  void GetGeometry(HoldGeometry& out) const { out = geometry_; }
  const HoldGeometry& Geometry() const { return geometry_; }

  void SetUpdatable(bool updatable) { updatable_ = updatable; }
  void SetStatus(int32_t status) { status_ = status; }
  void SetExitFlag(bool exit) { geometry_.ExitFlag = exit ? 1 : 0; }
  void SetLegState(int32_t state);
  void SetDisplayFlag(bool display) { geometry_.DisplayFlag = display ? 1 : 0; }

  // Radius of a rate-one-like turn at the given speed: 30 degrees of bank with a
  // 1.15 factor, plus a 250 m margin, held to 0 .. 75 km.
  static double TurnRadiusForSpeed(double speed);

 private:
  void ComputeTurnRadius();
  void ComputeLegPoint(int i);
  void ComputeTurnCentre(int i);
  void ComputeTurnOuterPoint(int i);
  void FillGeometryRight();
  void FillGeometryLeft();
  void SetPair(int slot, const GeoPosition& p);

  bool updatable_ = true;
  double legTime_ = 0.0;
  double legLength_ = 0.0;
  double inboundCourse_ = 0.0;
  double speed_ = 0.0;
  HoldGeometry geometry_{};
  double databaseLegTime_ = 0.0;
  double databaseInboundCourse_ = 0.0;
  bool databaseLeft_ = false;
  bool modified_ = false;
  int32_t status_ = 0;
  GeoPosition fix_{};
  std::array<GeoPosition, 2> legPoint_{};
  std::array<GeoPosition, 2> turnCentre_{};
  std::array<GeoPosition, 2> outerPoint_{};
  double turnRadius_ = 0.0;
  double abeamCourse_ = 0.0;
  bool left_ = false;
  std::array<char, 10> name_{};
};
