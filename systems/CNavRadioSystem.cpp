#include "systems/CNavRadioSystem.h"

#include <cmath>
#include <cstring>

#include "lib/NavGeo.h"
#include "lib/TextFunctions.h"
#include "lib/Units.h"

CNavRadioSystem::CNavRadioSystem(OV_P_0001_02_genericSim* record) : record_(record) {
  power_[0].Attach(record_, 68);
  power_[1].Attach(record_, 69);
  reporter_ = std::make_unique<OVP0001_02_InitMessage>(record_, kReporterSlot);
  reporter_->SetRevisionInfo("CNavRadioSystem", "$Revision: 1.4 $", "Multiple A/C Fit");
  Radio(0, kIls).SetIlsReceiver();
  Radio(1, kIls).SetIlsReceiver();
  firstTickDone_ = false;
  ilsDetector_.SetInt(0);
  ilsDetector_.Acknowledge();
  ilsPointerValid_ = false;
  BindPanelBlocks(8);
}

CNavRadioSystem::~CNavRadioSystem() = default;

void CNavRadioSystem::BindPanelBlocks(int32_t fit) {
  narrowBodyLayout_ = fit >= 10 && fit <= 13;
  for (int s = 0; s < 2; ++s) {
    panelBlocks_[s] = narrowBodyLayout_ ? record_->NarrowBodyEfisControl[s] : record_->EfisControl[s];
  }
}

int16_t CNavRadioSystem::DmeHundredths(double metres) {
  const double hundredths = metres * 100.0 * units::kNauticalMilesPerMetre;
  if (!(hundredths < 32767.0)) return 32767;  // beyond 327 NM, and not a number
  if (hundredths < -32768.0) return -32768;
  return static_cast<int16_t>(hundredths);
}

ReceiverTuningBlock CNavRadioSystem::Tuning(int side) const {
  ReceiverTuningBlock block;
  std::memcpy(&block, record_->ReceiverTuning + sizeof(ReceiverTuningBlock) * static_cast<size_t>(side), sizeof block);
  return block;
}

EfisControlBlock CNavRadioSystem::Panel(int side) const {
  EfisControlBlock block;
  std::memcpy(&block, panelBlocks_[side], sizeof block);
  return block;
}

void CNavRadioSystem::Update(double dt) {
  RadioReceiverArea area;
  if (!firstTickDone_) {
    std::memset(record_->RadioReceiverOutputs, 0, sizeof record_->RadioReceiverOutputs);
    record_->IlsThresholdElevation = 0.0f;
    record_->IlsDistance = 0.0f;
    firstTickDone_ = true;
  }
  ShowDebugPage();
  if (record_->ModelHold != 0) return;
  UpdateReceivers(dt);
  std::memcpy(&area, record_->RadioReceiverOutputs, sizeof area);
  UpdatePointerSelection(area);
  for (int side = 0; side < 2; ++side) {
    for (int pointer = 0; pointer < 2; ++pointer) UpdateBearingPointer(area, side, pointer);
    UpdateVorOutputs(area, side);
    // Written for each receiver in turn: the block ends up describing side 2's.
    for (int receiver = 0; receiver < 2; ++receiver) UpdateIlsOutputs(area, receiver);
  }
  area.OutputFlags[0] = Tuning(0).OutputFlag;
  area.OutputFlags[1] = Tuning(1).OutputFlag;
  std::memcpy(record_->RadioReceiverOutputs, &area, sizeof area);
  record_->IlsThresholdElevation = publishedElevation_;
  record_->IlsDistance = publishedDistance_;
}

void CNavRadioSystem::UpdateReceivers(double dt) {
  for (int side = 0; side < 2; ++side) {
    const ReceiverTuningBlock tuning = Tuning(side);
    NavRadioInput input;
    input.dt = dt;
    input.altitude = record_->AircraftPosition.Trailing;  // the aircraft altitude
    input.latitude = record_->AircraftPosition.Latitude;
    input.longitude = record_->AircraftPosition.Longitude;
    input.powered = power_[static_cast<size_t>(side)].IsPowered();
    powered_[static_cast<size_t>(side)] = input.powered;
    input.tunedIndex = tuning.VorStationIndex;
    Radio(side, kVor).Update(input);
    input.tunedIndex = tuning.AdfStationIndex;
    Radio(side, kAdf).Update(input);
    input.tunedIndex = tuning.IlsAutoTune != 0 ? FindTunedIls(side) : tuning.IlsRunwayIndex;
    Radio(side, kIls).Update(input);
  }
}

void CNavRadioSystem::UpdatePointerSelection(RadioReceiverArea& area) {
  for (int side = 0; side < 2; ++side) {
    const EfisControlBlock panel = Panel(side);
    for (int pointer = 0; pointer < 2; ++pointer) {
      const bool a = panel.PointerSelect[pointer][0] != 0;
      const bool b = panel.PointerSelect[pointer][1] != 0;
      int32_t source = kPointerNone;
      if (a && !b) source = kPointerAdf;
      if (b && !a) source = kPointerVor;
      area.PointerSource[side][pointer] = source;
    }
  }
}

void CNavRadioSystem::UpdateBearingPointer(RadioReceiverArea& area, int side, int pointer) {
  BearingPointerBlock& block = area.Pointers[side][pointer];
  const int32_t source = area.PointerSource[side][pointer];
  if (source == kPointerIls) {
    UpdateIlsOutputs(area, pointer);
    return;
  }
  if (source != kPointerAdf && source != kPointerVor) {
    block.Valid = 0;
    return;
  }
  // Pointer k shows the receiver of side k.
  NavRadio& radio = Radio(pointer, source == kPointerAdf ? kAdf : kVor);
  block.Valid = radio.IsInRange() ? 1 : 0;
  block.Bearing = static_cast<float>(radio.GetBearing());
  block.Dme = DmeHundredths(radio.GetDmeDistance());
  std::memcpy(block.Ident, radio.GetIdent(), sizeof block.Ident);
  block.Frequency = static_cast<float>(radio.GetFrequency());
  block.TunedIndex = radio.GetTunedIndex();
}

void CNavRadioSystem::UpdateVorOutputs(RadioReceiverArea& area, int side) {
  VorReceiverBlock& block = area.Vor[side];
  NavRadio& radio = Radio(side, kVor);
  const int16_t course = record_->VorSelectedCourse[side];
  block.Course = course;
  block.Deviation = static_cast<float>(radio.GetDeviation(course));
  block.InRange = radio.IsInRange() ? 1 : 0;
  block.Frequency = static_cast<float>(radio.GetFrequency());
  block.Dme = static_cast<float>(radio.GetDmeDistance() * 100.0 * units::kNauticalMilesPerMetre);
  std::memcpy(block.Ident, radio.GetIdent(), sizeof block.Ident);
  block.To = std::fabs(WrapAngle180(radio.GetBearing() - course)) < 90.0 ? 1 : 0;
}

void CNavRadioSystem::UpdateIlsOutputs(RadioReceiverArea& area, int receiverSide) {
  IlsReceiverBlock& block = area.Ils;
  NavRadio& radio = Radio(receiverSide, kIls);
  const int32_t index = radio.GetTunedIndex();
  ilsDetector_.SetInt(index);
  if (ilsDetector_.HasChanged()) {
    RunwayRecord runway;
    radio.GetRunwayRecord(runway);
    airportMagVar_ = AirportMagVar(index, runway.icao);
    runwayLatitude_ = runway.latitude;
    runwayLongitude_ = runway.longitude;
    runwayElevation_ = runway.elevation;
    runwayCourse_ = runway.course;
    ilsRunwayIndex_ = index;
  }
  const bool frequencySet = radio.GetFrequency() > 1.0;
  bool valid;
  if (index < 1) {
    valid = false;
    ilsPointerValid_ = false;
  } else if (radio.IsInRange()) {
    valid = frequencySet;
    ilsPointerValid_ = frequencySet;
  } else {
    valid = false;
    ilsPointerValid_ = frequencySet;
  }
  block.Valid = valid ? 1 : 0;
  std::memcpy(block.Ident, radio.GetIdent(), sizeof block.Ident);
  block.Frequency = static_cast<float>(radio.GetFrequency());
  block.Dme = DmeHundredths(radio.GetDmeDistance());
  block.Distance = static_cast<float>(radio.GetDistance());
  block.LocaliserDeviation = static_cast<float>(radio.GetDeviation(runwayCourse_));
  block.GlideSlopeDeviation = static_cast<float>(radio.GetGlideSlopeDeviation());
  block.RunwayIndex = index;
  block.Course = static_cast<int16_t>(record_->IlsSelectedCourse);
  block.CourseValue = static_cast<float>(record_->IlsSelectedCourse);
  block.ValidCopies[0] = block.ValidCopies[1] = block.Valid;
  publishedElevation_ = valid ? static_cast<float>(runwayElevation_) : -1.0f;
  publishedDistance_ = valid ? static_cast<float>(radio.GetDistance() * 100.0) : 100000.0f;
}

// The variation of the runway's airport. An airport not in the table (or no
// runway at all) has none: never slot 0's, never the 0 of an index of -1.
// The two receivers may alternate between two runways every tick, so the
// last two answers are kept rather than searching the airport table again.
double CNavRadioSystem::AirportMagVar(int32_t runwayIndex, const char* icao) {
  for (const MagVarEntry& entry : magVarCache_) {
    if (entry.runwayIndex == runwayIndex) return entry.magVar;
  }
  double magVar = kNoMagVar;
  if (icao[0] != '\0') {
    const int airport = airports_.SearchAirport(icao);
    if (airport >= 0) magVar = airports_.GetMagVar(airport);
  }
  magVarCache_[nextCacheEntry_] = MagVarEntry{runwayIndex, magVar};
  nextCacheEntry_ = (nextCacheEntry_ + 1) % magVarCache_.size();
  return magVar;
}

int CNavRadioSystem::FindTunedIls(int side) {
  const double frequency = Tuning(side).IlsFrequency;
  int result = -1;
  for (const SharedNearestAirport& entry : record_->NearestAirports) {
    if (!(entry.Distance < kAutoTuneRange) || entry.AirportIndex < 0) continue;
    const char* icao = airports_.GetIcao(entry.AirportIndex);
    if (icao[0] == '\0') continue;
    result = Radio(side, kIls).FindIlsRunway(icao, frequency);
    if (result >= 1) break;
  }
  return result;
}

bool CNavRadioSystem::GetApproachInterceptPoint(ApproachInterceptPoint& out) const {
  if (!ilsPointerValid_) return false;
  const GeoPosition runway{runwayLongitude_, runwayLatitude_, 0.0};
  GeoPosition point;
  if (!ProjectPosition(runway, WrapAngle360(runwayCourse_ + 20.0), -30000.0, point)) return false;
  const double feet = (runwayElevation_ + 1219.2) * units::kFeetPerMetre;
  out.latitude = point.latitude;
  out.longitude = point.longitude;
  out.altitude = std::floor(feet / 1000.0) * 1000.0 * units::kMetresPerFoot;
  return true;
}

void CNavRadioSystem::ShowDebugPage() {
  if (record_->DebugPage != kDebugPage) return;
  auto line = [this](int n) { return record_->DebugLines[n]; };
  constexpr int size = generic_sim::kDebugLineSize;
  RadioReceiverArea area;
  std::memcpy(&area, record_->RadioReceiverOutputs, sizeof area);
  char ident[6] = {};
  std::memcpy(ident, area.Ils.Ident, sizeof area.Ils.Ident);
  SafeSnprintf(line(0), size, "  ILS DATA  ");
  SafeSnprintf(line(1), size, "ILS IDENT ... %s", ident);
  SafeSnprintf(line(2), size, "G/S DEV ... %6.2f", area.Ils.GlideSlopeDeviation);
  SafeSnprintf(line(3), size, "LOC DEV ... %6.2f", area.Ils.LocaliserDeviation);
  SafeSnprintf(line(5), size, "DB RNWY HDG ... %6.2f", runwayCourse_);
  const double magnetic = airportMagVar_ < -99.0 ? runwayCourse_ : WrapAngle360(runwayCourse_ - airportMagVar_);
  SafeSnprintf(line(6), size, "MAG RNWY HDG ... %6.2f", magnetic);
  if (airportMagVar_ < -99.0) {
    SafeSnprintf(line(8), size, "APT MAG VAR ... None");
  } else {
    SafeSnprintf(line(8), size, "APT MAG VAR ... %6.2f", airportMagVar_);
  }
  SafeSnprintf(line(9), size, "PPOS MAG VAR ... %6.2f", record_->MagneticVariation);
  SafeSnprintf(line(11), size, "G/S ALT ... %6.2f", record_->GroundAltitude);
}
