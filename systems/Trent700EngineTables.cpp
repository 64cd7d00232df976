// The Trent 700's tables, built once by its filter initialisations.
#include "lib/Table.h"
#include "systems/EngineCommonTables.h"
#include "systems/Trent700Engine.h"

namespace {
using engine_tables::Axis;
using engine_tables::kSecondAxis;

constexpr std::array<double, 8> kEprN1Axis = {0, 20, 40, 60, 70, 80, 100, 110};
constexpr std::array<double, 24> kEpr = {1, 1.01, 1.08, 1.26, 1.31, 1.5, 1.64, 1.85,  //
                                         1, 1.01, 1.08, 1.26, 1.31, 1.5, 1.64, 1.85,  //
                                         1, 1.01, 1.08, 1.26, 1.31, 1.5, 1.64, 1.85};

// kg/h; one row per OAT, the lever running fastest.
constexpr std::array<double, 48> kFuelFlow = {
    500, 1100, 1900, 2000, 3200, 4000, 6000, 12220,  // -50 deg C
    540, 1150, 2000, 2200, 3500, 4300, 6500, 12500,  // -30
    580, 1200, 2100, 2400, 3700, 4600, 7000, 13200,  // -20
    600, 1220, 2200, 2600, 4200, 4900, 7500, 13400,  // 0
    670, 1250, 2350, 2800, 4400, 5200, 8000, 13600,  // 20
    700, 1270, 2400, 3000, 4600, 5400, 8500, 14000,  // 30
};

constexpr std::array<double, 9> kStartN3Axis = {0, 10, 20, 25, 30, 40, 50, 60, 70};
constexpr std::array<double, 9> kStartFuelFlow = {0, 0, 0, 15, 270, 310, 450, 700, 900};

// N3 over fuel flow / 14000.
constexpr std::array<double, 7> kN3Axis = {0, 0.2, 0.4, 0.6, 0.7, 0.8, 1.0};
constexpr std::array<double, 21> kN3 = {50, 82,   92, 95, 97, 100, 104,  //
                                        50, 82,   92, 95, 97, 100, 104,  //
                                        50, 82.5, 92, 95, 97, 100, 104};

// N2 over N3.
constexpr std::array<double, 7> kN2Axis = {0, 20, 40, 60, 80, 100, 110};
constexpr std::array<double, 21> kN2 = {0, 21,   40, 55, 83, 92, 103,  //
                                        0, 20,   40, 50, 77, 90, 101,  //
                                        0, 17.5, 41, 48, 75, 88, 97};

// N1 over fuel flow in kg/s.
constexpr std::array<double, 12> kN1Axis = {0, 0.1, 0.2, 0.3, 0.5, 1.0, 1.5, 2.0, 2.5, 3.0, 3.5, 4.0};
constexpr std::array<double, 36> kN1 = {18, 20, 22, 23, 50,   75, 85, 90, 94, 98, 101, 103.5,  //
                                        18, 20, 22, 23, 50,   75, 85, 90, 94, 98, 101, 103.8,  //
                                        18, 20, 22, 23, 50.5, 75, 85, 90, 94, 98, 101, 104};

// Start acceleration rates (percent per second) over each spool's own speed.
constexpr std::array<double, 8> kN3RateAxis = {0, 2, 15, 25, 35, 45, 50, 60};
constexpr std::array<double, 8> kN3RateUnlit = {0.5, 3, 2, 1, 0.5, 0.2, 0.1, 0};
constexpr std::array<double, 8> kN3RateLit = {0.5, 3, 2, 1, 0.8, 0.6, 0.4, 0};
constexpr std::array<double, 6> kN2RateAxis = {0, 5, 20, 30, 35, 40};
constexpr std::array<double, 6> kN2RateUnlit = {0.1, 1, 0.8, 0.5, 0.1, 0};
constexpr std::array<double, 6> kN2RateLit = {0.5, 1.5, 1, 0.8, 0.4, 0};
constexpr std::array<double, 6> kN1RateAxis = {0, 5, 10, 15, 20, 25};
constexpr std::array<double, 6> kN1RateUnlit = {0.1, 0.3, 0.5, 0.3, 0.2, 0};
constexpr std::array<double, 6> kN1RateLit = {0.1, 0.4, 0.7, 0.7, 0.3, 0};

double Look2D(const std::unique_ptr<Table>& table, double x, double y) {
  return table ? table->Interpolate2D(x, y) : 0.0;
}

double Look1D(const std::unique_ptr<Table>& table, double x) { return table ? table->Interpolate1D(x) : 0.0; }
}  // namespace

const char* Trent700Engine::GetEprTablesIdent() {
  return "%Z% OV-P-0021-01 OV-P-0021-01 EprTables $Revision: 1.3 $ ";
}
const char* Trent700Engine::GetEgtTablesIdent() {
  return "%Z% OV-P-0021-01 OV-P-0021-01 EgtTables $Revision: 1.3 $ ";
}
const char* Trent700Engine::GetFfTablesIdent() {
  return "%Z% OV-P-0021-01 OV-P-0021-01 FfTables $Revision: 1.3 $ ";
}
const char* Trent700Engine::GetN3TablesIdent() {
  return "%Z% OV-P-0021-01 OV-P-0021-01 N3Tables $Revision: 1.3 $ ";
}
const char* Trent700Engine::GetN2TablesIdent() {
  return "%Z% OV-P-0021-01 OV-P-0021-01 N2Tables $Revision: 1.3 $ ";
}
const char* Trent700Engine::GetN1TablesIdent() {
  return "%Z% OV-P-0021-01 OV-P-0021-01 N1Tables $Revision: 1.3 $ ";
}

void Trent700Engine::BuildEprTables() {
  eprTable_ = std::make_unique<Table>(Axis(kEprN1Axis), Axis(kSecondAxis), kEpr.data());
}

void Trent700Engine::BuildEgtTables() {
  egtTable_ = std::make_unique<Table>(Axis(engine_tables::kEgtAxis), Axis(kSecondAxis),
                                      engine_tables::kEgtRise.data());
}

void Trent700Engine::BuildFuelFlowTables() {
  fuelFlowTable_ = std::make_unique<Table>(Axis(engine_tables::kLeverAxis), Axis(engine_tables::kOatAxis),
                                           kFuelFlow.data());
  startFuelFlowTable_ = std::make_unique<Table>(Axis(kStartN3Axis), kStartFuelFlow.data());
  ambientFactorTable_ = std::make_unique<Table>(Axis(engine_tables::kAmbientAxis),
                                                engine_tables::kAmbientFactor.data());
}

void Trent700Engine::BuildN3Tables() {
  n3Table_ = std::make_unique<Table>(Axis(kN3Axis), Axis(kSecondAxis), kN3.data());
  n3StartRateUnlit_ = std::make_unique<Table>(Axis(kN3RateAxis), kN3RateUnlit.data());
  n3StartRateLit_ = std::make_unique<Table>(Axis(kN3RateAxis), kN3RateLit.data());
}

void Trent700Engine::BuildN2Tables() {
  n2Table_ = std::make_unique<Table>(Axis(kN2Axis), Axis(kSecondAxis), kN2.data());
  n2StartRateUnlit_ = std::make_unique<Table>(Axis(kN2RateAxis), kN2RateUnlit.data());
  n2StartRateLit_ = std::make_unique<Table>(Axis(kN2RateAxis), kN2RateLit.data());
}

void Trent700Engine::BuildN1Tables() {
  n1Table_ = std::make_unique<Table>(Axis(kN1Axis), Axis(kSecondAxis), kN1.data());
  n1StartRateUnlit_ = std::make_unique<Table>(Axis(kN1RateAxis), kN1RateUnlit.data());
  n1StartRateLit_ = std::make_unique<Table>(Axis(kN1RateAxis), kN1RateLit.data());
}

double Trent700Engine::LookUpN1(double x, double y) { return Look2D(n1Table_, x, y); }
double Trent700Engine::LookUpN2(double x, double y) { return Look2D(n2Table_, x, y); }
double Trent700Engine::LookUpN3(double x, double y) { return Look2D(n3Table_, x, y); }
double Trent700Engine::LookUpFuelFlow(double lever, double oat) { return Look2D(fuelFlowTable_, lever, oat); }
double Trent700Engine::LookUpFuelFlowFactor(double ambientRatio) {
  return Look1D(ambientFactorTable_, ambientRatio);
}
double Trent700Engine::LookUpStartFuelFlow(double n3) { return Look1D(startFuelFlowTable_, n3); }
double Trent700Engine::LookUpEgt(double x, double y) { return Look2D(egtTable_, x, y); }
double Trent700Engine::LookUpEpr(double x, double oat) { return Look2D(eprTable_, x, oat); }

double Trent700Engine::N1StartRate(double n1, bool lit) {
  return Look1D(lit ? n1StartRateLit_ : n1StartRateUnlit_, n1);
}
double Trent700Engine::N2StartRate(double n2, bool lit) {
  return Look1D(lit ? n2StartRateLit_ : n2StartRateUnlit_, n2);
}
double Trent700Engine::N3StartRate(double n3, bool lit) {
  return Look1D(lit ? n3StartRateLit_ : n3StartRateUnlit_, n3);
}
