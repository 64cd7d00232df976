#pragma once
// The CFM engine ("CFM 6"): a two-spool turbofan whose thrust limits are in
// N1. Driven by fuel flow: the lever gives a demand from the fuel-flow table,
// and N2, N1 and EGT follow from the fuel flow through their tables and
// filters. It has no N3 spool (N3 0) and no EPR table: its EPR is
// 1 + N1 / 10000, each with the fluctuation on top.
#include <memory>

#include "systems/BasicEngine.h"

class CfmEngine : public BasicEngine {
 public:
  static constexpr double kN2ReferenceFuelFlow = 13787.0;  // kg/h at 1.0 on the N2 table axis

  CfmEngine();
  ~CfmEngine() override;

  // Once only; nothing happens while the base refuses the record or index.
  bool Initialise(int32_t engineIndex, double health, OV_P_0001_02_genericSim* record);
  // One frame. An engine that is not initialised is left as it is.
  void Update(double dt);
  void UpdateStopping(double dt);
  void UpdateStarting();
  void UpdateRunning();
  void RunEngine();
  void SpoolDown(double dt);
  bool CrankStartStep();
  bool AutoStartStep();
  void ResetStartSequence();
  void ComputeSteadyStatePoint(double lever, double ambientRatio, double oat);

  void GetN1LimitData(N1LimitReferenceRecord* record) override;
  void UpdateFuelFlowCeiling() override;
  void ScheduleStartFuel(bool fuelFlowing) override;
  bool StartStep() override;
  void InitialiseN1Filter() override;
  void InitialiseN2Filter() override;
  void InitialiseFuelFlowFilter() override;
  void InitialiseEgtFilter() override;
  void BuildN1Tables() override;
  void BuildN2Tables() override;
  void BuildFuelFlowTables() override;
  void BuildEgtTables() override;
  double LookUpN1(double x, double y) override;
  double LookUpN2(double x, double y) override;
  double StepN2(double fuelFlow) override;
  double LookUpFuelFlow(double lever, double oat) override;
  double StepFuelFlow(double lever) override;
  void UpdateN1LimitFuelFlow() override;
  double LookUpFuelFlowFactor(double ambientRatio) override;
  double LookUpStartFuelFlow(double n2) override;
  double LookUpEgt(double x, double y) override;

 protected:
  void DeleteN1Tables();
  void DeleteN2Tables();
  void DeleteFuelFlowTables();
  void DeleteEgtTables();
  bool StartRequest() const { return inputs_.runSwitch || inputs_.crankSelector; }

  std::unique_ptr<Table> egtTable_;
  std::unique_ptr<Table> n1Table_;
  std::unique_ptr<Table> n2Table_;
  std::unique_ptr<Table> fuelFlowTable_;
  std::unique_ptr<Table> startFuelFlowTable_;
  std::unique_ptr<Table> fuelFlowFactorTable_;
};
