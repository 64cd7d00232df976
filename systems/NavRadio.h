#pragma once
// One navigation receiver: VOR, ADF or ILS. Each tick it is given the
// aircraft position, its power and the tuned station (a station-table index
// for VOR and ADF, a runway-table index for the ILS). It looks the station up
// when the tuned index changes, computes the distance and a filtered bearing
// with a decaying needle noise after each retune, and for an ILS builds the
// localiser geometry from the runway and computes the glide-slope deviation.
#include <array>
#include <cstdint>

#include "lib/EngineeringFilter.h"
#include "lib/NavGeo.h"
#include "lib/OV_Remember.h"
#include "navdb/NavAidManager.h"
#include "navdb/RunwayManager.h"

struct NavRadioInput {
  double dt = 0.0;         // s
  double altitude = 0.0;   // m
  double latitude = 0.0;   // degrees
  double longitude = 0.0;
  bool powered = false;
  int32_t tunedIndex = 0;  // below 1: nothing tuned
};

class NavRadio {
 public:
  static constexpr int32_t kIlsKind = 2;
  static constexpr double kNoDistance = 10000099.0;  // m
  static constexpr double kThresholdCrossingHeight = 15.24;  // m
  static constexpr double kGlideSlope = 3.0;  // degrees
  static constexpr int kStepLengths = 25;
  static constexpr int kDeflections = 26;
  static const std::array<int, kStepLengths> kStepLength;
  static const std::array<double, kDeflections> kDeflection;

  NavRadio();

  void SetIlsReceiver() { ils_ = true; }
  bool IsIlsReceiver() const { return ils_; }
  void Update(const NavRadioInput& input);
  // The first of up to 20 runways of the airport whose ILS is within
  // 0.001 MHz of the frequency; -1 when none.
  int FindIlsRunway(const char* icao, double frequency) const;

  bool IsInRange() const;
  double GetDmeDistance() const;  // m, for VOR/DME and ILS stations
  double GetDistance() const { return distance_; }
  double GetBearing() const { return bearing_; }
  double GetFrequency() const { return station_.frequency / 100.0; }
  const char* GetIdent();
  double GetDeviation(double course);
  int32_t GetTunedIndex() const { return input_.tunedIndex; }
  void GetRunwayRecord(RunwayRecord& out) const { out = runway_; }
  double GetGlideSlopeDeviation() const;
  bool IsIlsValid() const { return ilsValid_; }
  bool IsStationFound() const { return stationFound_; }
  const NavAidRecord& GetStation() const { return station_; }

  int32_t GetCourse() const { return station_.spare1; }
  bool IsVor() const { return station_.kind == CNavAidManager::kVor; }
  double Oscillate();
  // The needle noise of one update at this distance (radians).
  double NeedleNoise(double distance);
  void ResetNoise(int32_t index);

 private:
  void UpdateStation();
  void TrackStation();
  void UpdateIls();
  void ComputeIlsCourse();
  void ComputeLocaliserPosition();
  void TrackLocaliser();
  void FillIlsStation();
  void FilterBearing(double degrees);
  void ClearRunway();

  NavRadioInput input_;
  bool ils_ = false;
  GeoPosition localiser_;
  GeoPosition threshold_;
  OV_Remember runwayDetector_;
  OV_Remember stationDetector_;
  bool ilsValid_ = false;
  bool stationFound_ = false;
  double oscillatorTime_ = 0.0;
  double oscillatorRate_ = 0.05;
  int32_t updateCount_ = 0;
  EngineeringFilter bearingFilter_;
  double deviation_ = 0.0;
  double distance_ = kNoDistance;
  double bearing_ = 0.0;
  double ilsCourse_ = 0.0;
  NavAidRecord station_{};
  CNavAidManager stations_;
  CRunwayManager runways_;
  RunwayRecord runway_{};
  RunwayRecord opposite_{};
  int noisePosition_ = 0;
  double noiseGain_ = 0.0;
  int noiseCountdown_ = 500;
  int32_t nextNoiseChange_ = 0;
  double noiseCountdownStart_ = 500.0;
  char identBuffer_[6] = {};
};
