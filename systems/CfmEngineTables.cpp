// The CFM engine's tables, built once by its filter initialisations.
#include "lib/Table.h"
#include "systems/CfmEngine.h"
#include "systems/EngineCommonTables.h"

namespace {
using engine_tables::Axis;
using engine_tables::kSecondAxis;

// kg/h; one row per OAT, the lever running fastest.
constexpr std::array<double, 48> kFuelFlow = {
    500, 1100, 1900, 2000, 3400, 4900, 8500,  12320,  // -50 deg C
    540, 1150, 2000, 2200, 3600, 5300, 9000,  12600,  // -30
    580, 1200, 2100, 2400, 3900, 5600, 9500,  12800,  // -20
    600, 1220, 2200, 2600, 4400, 5900, 10000, 13000,  // 0
    670, 1250, 2350, 2800, 4800, 6200, 10500, 13500,  // 20
    700, 1270, 2400, 3000, 5000, 6400, 11000, 14000,  // 30
};

constexpr std::array<double, 8> kStartN2Axis = {0, 10, 20, 30, 40, 50, 60, 70};
constexpr std::array<double, 8> kStartFuelFlow = {0, 120, 130, 150, 200, 400, 700, 900};

// N1 over fuel flow in kg/s times the fuel-flow factor.
constexpr std::array<double, 11> kN1Axis = {0, 0.1, 0.2, 0.3, 0.5, 1.0, 1.5, 2.0, 2.5, 3.0, 3.5};
constexpr std::array<double, 33> kN1 = {18, 20, 22, 23, 50,   75, 85, 90, 95, 98, 101,  //
                                        18, 20, 22, 23, 50,   75, 85, 90, 95, 98, 101,  //
                                        18, 20, 22, 23, 50.5, 75, 85, 90, 95, 98, 101};

// N2 over fuel flow / 13787.
constexpr std::array<double, 7> kN2Axis = {0, 0.2, 0.4, 0.6, 0.7, 0.8, 1.0};
constexpr std::array<double, 21> kN2 = {42, 82,   92, 95, 97, 100, 104,  //
                                        42, 82,   92, 95, 97, 100, 104,  //
                                        42, 82.5, 92, 95, 97, 100, 104};

double Look2D(const std::unique_ptr<Table>& table, double x, double y) {
  return table ? table->Interpolate2D(x, y) : 0.0;
}

double Look1D(const std::unique_ptr<Table>& table, double x) { return table ? table->Interpolate1D(x) : 0.0; }
}  // namespace

void CfmEngine::BuildEgtTables() {
  egtTable_ = std::make_unique<Table>(Axis(engine_tables::kEgtAxis), Axis(kSecondAxis),
                                      engine_tables::kEgtRise.data());
}

void CfmEngine::BuildN1Tables() {
  n1Table_ = std::make_unique<Table>(Axis(kN1Axis), Axis(kSecondAxis), kN1.data());
}

void CfmEngine::BuildN2Tables() {
  n2Table_ = std::make_unique<Table>(Axis(kN2Axis), Axis(kSecondAxis), kN2.data());
}

void CfmEngine::BuildFuelFlowTables() {
  fuelFlowTable_ = std::make_unique<Table>(Axis(engine_tables::kLeverAxis), Axis(engine_tables::kOatAxis),
                                           kFuelFlow.data());
  startFuelFlowTable_ = std::make_unique<Table>(Axis(kStartN2Axis), kStartFuelFlow.data());
  fuelFlowFactorTable_ = std::make_unique<Table>(Axis(engine_tables::kAmbientAxis),
                                                 engine_tables::kAmbientFactor.data());
}

void CfmEngine::DeleteFuelFlowTables() {
  fuelFlowTable_.reset();
  startFuelFlowTable_.reset();
  fuelFlowFactorTable_.reset();
}

void CfmEngine::DeleteN2Tables() { n2Table_.reset(); }
void CfmEngine::DeleteN1Tables() { n1Table_.reset(); }
void CfmEngine::DeleteEgtTables() { egtTable_.reset(); }

double CfmEngine::LookUpN1(double x, double y) { return Look2D(n1Table_, x, y); }
double CfmEngine::LookUpN2(double x, double y) { return Look2D(n2Table_, x, y); }
double CfmEngine::LookUpFuelFlow(double lever, double oat) { return Look2D(fuelFlowTable_, lever, oat); }
double CfmEngine::LookUpFuelFlowFactor(double ambientRatio) {
  return Look1D(fuelFlowFactorTable_, ambientRatio);
}
double CfmEngine::LookUpStartFuelFlow(double n2) { return Look1D(startFuelFlowTable_, n2); }
double CfmEngine::LookUpEgt(double x, double y) { return Look2D(egtTable_, x, y); }
