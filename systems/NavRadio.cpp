#include "systems/NavRadio.h"

#include <cmath>
#include <cstring>

#include "lib/EngineeringFunctions.h"
#include "lib/TextFunctions.h"
#include "lib/Units.h"

const std::array<int, NavRadio::kStepLengths> NavRadio::kStepLength = {5, 13, 8, 6,  7, 9, 9, 7, 8,  3, 12, 4, 12,
                                                                        8, 10, 9, 5, 6, 5, 8, 11, 5, 4, 8, 12};
const std::array<double, NavRadio::kDeflections> NavRadio::kDeflection = {
    -1.0, 1.0, 0.3, -1.0, -1.0, 1.0, -0.7, -1.0, 1.0, -0.4, -1.0, 0.3, -0.7,
    0.5,  0.8, 0.9, -1.0, 0.5,  -1.0, -0.2, 1.0, -1.0, 0.7, 1.0, -0.1, -1.0};

namespace {
constexpr EngineeringFilterDefinition kBearingLag{EngineeringFilter::kLag, 0.2, 0.0, 0.03};
}  // namespace

NavRadio::NavRadio() : bearingFilter_(kBearingLag) {
  runwayDetector_.SetInt(0);
  runwayDetector_.Acknowledge();
  stationDetector_.SetInt(0);
  stationDetector_.Acknowledge();
  bearingFilter_.Reset(0.0);
  ResetNoise(0);
  noisePosition_ = 0;
  updateCount_ = 0;
}

void NavRadio::Update(const NavRadioInput& input) {
  input_ = input;
  if (input_.powered) {
    if (ils_) {
      UpdateIls();
    } else {
      UpdateStation();
    }
  }
  ++updateCount_;
}

int NavRadio::FindIlsRunway(const char* icao, double frequency) const {
  int indices[20];
  const int count = runways_.GetAirportRunways(icao, indices, 20);
  for (int i = 0; i < count; ++i) {
    RunwayRecord runway;
    if (runways_.GetRunway(indices[i], &runway) && std::fabs(runway.ilsFrequency - frequency) < 0.001) {
      return indices[i];
    }
  }
  return -1;
}

bool NavRadio::IsInRange() const { return distance_ * units::kNauticalMilesPerMetre < station_.range; }

double NavRadio::GetDmeDistance() const {
  return station_.kind == kIlsKind || station_.kind == CNavAidManager::kVor ? distance_ : 0.0;
}

const char* NavRadio::GetIdent() {
  std::memcpy(identBuffer_, station_.ident, sizeof station_.ident);
  identBuffer_[sizeof station_.ident] = '\0';
  return identBuffer_;
}

double NavRadio::GetDeviation(double course) {
  deviation_ = FoldAngleDifference90(course, bearing_);
  return deviation_;
}

double NavRadio::GetGlideSlopeDeviation() const {
  if (!ils_ || distance_ > 100000.0) return -99.0;
  const double height = input_.altitude - runway_.elevation - kThresholdCrossingHeight;
  return std::atan2(height, distance_) * units::kDegreesPerRadian - kGlideSlope;
}

double NavRadio::Oscillate() {
  oscillatorTime_ += input_.dt;
  return std::sin(oscillatorRate_ * oscillatorTime_);
}

void NavRadio::ResetNoise(int32_t index) {
  noiseGain_ = 0.0;
  noiseCountdown_ = 500;
  noiseCountdownStart_ = 500.0;
  if (index % 2 != 0) {
    noisePosition_ = 7;
    nextNoiseChange_ = updateCount_ + 22;
  } else {
    noisePosition_ = 14;
    nextNoiseChange_ = updateCount_ + 8;
  }
}

double NavRadio::NeedleNoise(double distance) {
  noiseGain_ = 100.0 / Limit(100.0, std::fabs(distance), 2000.0);
  if (noiseCountdown_ > 0) --noiseCountdown_;
  // The noise falls linearly to nothing over 500 updates after a retune.
  double amplitude = noiseCountdown_ >= 1 ? noiseCountdown_ / noiseCountdownStart_ * noiseGain_
                                          : (noiseGain_ > 1.0 ? 1.0 - noiseGain_ : 0.0);
  amplitude = Limit(-2.0, amplitude, 2.0);
  if (updateCount_ > nextNoiseChange_) {
    noisePosition_ = (noisePosition_ + 1) % kDeflections;
    // The last deflection dwells for the first step length.
    nextNoiseChange_ = updateCount_ + kStepLength[static_cast<size_t>(noisePosition_ % kStepLengths)];
  }
  return 0.25 * kDeflection[static_cast<size_t>(noisePosition_)] * amplitude;
}

// The lag runs on the angle nearest its state, so a bearing passing north
// does not swing the needle through south; the result is kept in 0..360.
void NavRadio::FilterBearing(double degrees) {
  const double state = bearingFilter_.GetState();
  double input = degrees;
  while (input - state > 180.0) input -= 360.0;
  while (input - state < -180.0) input += 360.0;
  double out = bearingFilter_.Filter(input, input_.dt);
  if (out < 0.0 || out >= 360.0) {
    out = WrapAngle360(out);
    bearingFilter_.Reset(out);
  }
  bearing_ = out;
}

void NavRadio::UpdateStation() {
  if (input_.tunedIndex < 1) return;
  stationDetector_.SetInt(input_.tunedIndex);
  if (stationDetector_.HasChanged()) {
    station_ = NavAidRecord{};
    stationFound_ = stations_.CopyNavAidRecord(input_.tunedIndex, &station_);
    ResetNoise(input_.tunedIndex);
  }
  if (stationFound_) {
    TrackStation();
  } else {
    station_ = NavAidRecord{};
  }
}

void NavRadio::TrackStation() {
  const GeoPosition aircraft{input_.longitude, input_.latitude, 0.0};
  const GeoPosition station{station_.longitude, station_.latitude, 0.0};
  distance_ = GreatCircleDistance(aircraft, station);
  // The needle points where the station is seen from the aircraft.
  const double bearing = CourseAtStart(aircraft, station) + NeedleNoise(distance_);
  FilterBearing(bearing * units::kDegreesPerRadian);
}

void NavRadio::ClearRunway() {
  runway_ = RunwayRecord{};
  opposite_ = RunwayRecord{};
}

void NavRadio::UpdateIls() {
  runwayDetector_.SetInt(input_.tunedIndex);
  const bool changed = runwayDetector_.HasChanged();
  if (input_.tunedIndex < 1) {
    ClearRunway();
    station_ = NavAidRecord{};
    ilsValid_ = false;
    return;
  }
  if (changed) {
    ClearRunway();
    if (!runways_.GetRunway(input_.tunedIndex, &runway_)) {
      ilsValid_ = false;
    } else {
      threshold_ = GeoPosition{runway_.longitude, runway_.latitude, 0.0};
      ComputeIlsCourse();
      ilsValid_ = true;
      ComputeLocaliserPosition();
    }
  }
  if (ilsValid_) {
    TrackLocaliser();
    FillIlsStation();
  }
}

void NavRadio::ComputeIlsCourse() {
  ilsCourse_ = runway_.course;
  if (runways_.GetReciprocalRunway(runway_, &opposite_)) {
    const GeoPosition far{opposite_.longitude, opposite_.latitude, 0.0};
    ilsCourse_ = CourseBetween(threshold_, far) * units::kDegreesPerRadian;
  }
}

void NavRadio::ComputeLocaliserPosition() {
  if (!ProjectPosition(threshold_, ilsCourse_, runway_.length + 50.0, localiser_)) localiser_ = threshold_;
}

void NavRadio::TrackLocaliser() {
  const GeoPosition aircraft{input_.longitude, input_.latitude, 0.0};
  distance_ = GreatCircleDistance(aircraft, threshold_);
  FilterBearing(CourseBetween(aircraft, localiser_) * units::kDegreesPerRadian);
}

void NavRadio::FillIlsStation() {
  station_ = NavAidRecord{};
  SafeStrCopy(station_.name, runway_.ident, sizeof station_.name);
  std::memcpy(station_.ident, runway_.ilsIdent, sizeof station_.ident);
  station_.kind = kIlsKind;
  station_.latitude = runway_.latitude;
  station_.longitude = runway_.longitude;
  station_.spare0 = static_cast<int32_t>(std::lround(runway_.elevation));  // m
  station_.frequency = static_cast<int32_t>(std::lround(runway_.ilsFrequency * 100.0));
  station_.spare1 = static_cast<int32_t>(std::lround(ilsCourse_));  // degrees
  station_.range = 45;
  station_.index = input_.tunedIndex;
}
