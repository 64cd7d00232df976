// One simulation tick of the five ticking aircraft-systems units (inertial
// reference system, air data system, clock, flight-guidance-panel interface,
// radio system) on a heap record: units powered and navigating, radios tuned
// to stations of the bundled database on both sides.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "lib/OV_P_0001_02_genericSim.h"
#include "navdb/AirportManager.h"
#include "navdb/NavAidManager.h"
#include "navdb/RunwayManager.h"
#include "platform/Clock.h"
#include "systems/CAirDataSystem.h"
#include "systems/CNavRadioSystem.h"
#include "systems/OVP0001_02_AfcsFgpInterface.h"
#include "systems/OVP0001_02_Clock.h"
#include "systems/OVP0001_02_Irs.h"

namespace {

const std::string kNavData = std::string(PELMORA_SOURCE_DIR) + "/data/navdb";

struct Systems {
  std::unique_ptr<OV_P_0001_02_genericSim> record = std::make_unique<OV_P_0001_02_genericSim>();
  std::unique_ptr<OVP0001_02_Irs> irs;
  std::unique_ptr<CAirDataSystem> airData;
  std::unique_ptr<OVP0001_02_Clock> clock;
  std::unique_ptr<OVP0001_02_AfcsFgpInterface> fgp;
  std::unique_ptr<CNavRadioSystem> radios;

  Systems() {
    OV_P_0001_02_genericSim& r = *record;
    for (ElectricalConsumerRow& row : r.ElectricalConsumers) {
      row.NormalBus = 0;
      row.AlternateBus = -1;
    }
    r.ElectricalBuses[0].Powered = r.ElectricalBuses[2].Powered = r.ElectricalBuses[3].Powered = 1;
    irs = std::make_unique<OVP0001_02_Irs>(record.get());
    airData = std::make_unique<CAirDataSystem>(record.get());
    clock = std::make_unique<OVP0001_02_Clock>(record.get());
    fgp = std::make_unique<OVP0001_02_AfcsFgpInterface>(record.get());
    radios = std::make_unique<CNavRadioSystem>(record.get());
    SetFlight();
    Tune();
    r.FastAlignRequest = 1;
    Tick(0.03);
    r.FastAlignRequest = 0;
    for (int i = 0; i < 600; ++i) Tick(0.03);  // needle noise gone, filters settled
  }

  void SetFlight() {
    OV_P_0001_02_genericSim& r = *record;
    r.AircraftPosition.Latitude = 51.45;
    r.AircraftPosition.Longitude = -0.6;
    r.AircraftPosition.Trailing = 900.0;
    r.AircraftAirData[1] = 91000.0;
    r.AircraftAirData[2] = 96000.0;
    r.AircraftAirData[7] = 285.0;
    r.AircraftAirData[13] = 900.0;
    r.NorthVelocity = 60.0;
    r.EastVelocity = 40.0;
    r.AircraftTrack = 90.0;
    r.PitchDegrees = 2.0;
    r.BodyRates[1] = 0.01;
    std::memset(r.AdrPushButton, 1, 3);
    r.StandbyBaroReference = 1013;
    r.SimulatedUtc = 1700000000;
    r.FgpInput.SpeedKnob = 1;
    r.ManagedMach = 780;  // managed Mach: a CAS conversion every tick
    r.FgpInput.AltitudeKnob = 1;
    r.AltitudeCaseEnable = 1;
    r.CandidateAltitude1 = 100;
    r.CandidateAltitude2 = 120;
    r.FgpInput.AltitudeWindow = 150;
    r.GuidanceAltitude = 900.0;
  }

  void Tune() {
    OV_P_0001_02_genericSim& r = *record;
    CNavAidManager stations;
    CRunwayManager runways;
    for (int side = 0; side < 2; ++side) {
      ReceiverTuningBlock tuning{};
      tuning.VorStationIndex = stations.FindNavAidIndex(side == 0 ? "BNN" : "LON");
      tuning.AdfStationIndex = stations.FindNavAidIndex("BUR");
      tuning.IlsRunwayIndex = runways.FindRunway(side == 0 ? "EGLL09L" : "EGLL27R");
      tuning.IlsFrequency = 110.30;
      std::memcpy(r.ReceiverTuning + sizeof tuning * side, &tuning, sizeof tuning);
      r.EfisControl[side][29] = 1;  // pointer 1: VOR
      r.EfisControl[side][30] = 1;  // pointer 2: ADF
    }
  }

  void Tick(double dt) {
    irs->Update(dt);
    airData->Update(dt);
    clock->Update(dt);
    fgp->Update(dt);
    radios->Update(dt);
  }
};

void BM_SystemsTick(benchmark::State& state) {
  platform::ManualClock manual;
  platform::SetClock(&manual);  // the units' construction pauses take no time
  CAirportManager airports;
  CRunwayManager runways;
  CNavAidManager stations;
  if (!airports.ReadDataBase((kNavData + "/PSSAPT.dat").c_str()) ||
      !runways.ReadDataBase((kNavData + "/pssrwy.dat").c_str()) || !stations.ReadDataBase(kNavData.c_str())) {
    state.SkipWithError("bundled navigation database not found");
    return;
  }
  Systems systems;
  CNavRadioSystem& radios = *systems.radios;
  if (systems.irs->GetMode(0) != IRS::kNav || !radios.Radio(0, CNavRadioSystem::kVor).IsStationFound() ||
      !radios.Radio(1, CNavRadioSystem::kAdf).IsStationFound() || !radios.Radio(1, CNavRadioSystem::kIls).IsIlsValid()) {
    state.SkipWithError("units not navigating or not tuned");
    return;
  }
  for (auto _ : state) {
    systems.Tick(0.03);
    benchmark::ClobberMemory();
  }
  platform::SetClock(nullptr);
}
BENCHMARK(BM_SystemsTick)->Unit(benchmark::kMicrosecond)->Repetitions(7)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
