#pragma once
// The Trent 700: a three-spool turbofan whose N3 drives N2, with start rates
// from tables, a blend from the start-sequence values to the running model
// after each start and a settle period after SetRunningCondition. Otherwise
// the pattern of the PW4000: EPR limits, the same state machine and spool-down.
#include <memory>

#include "systems/BasicEngine.h"

class Trent700Engine : public BasicEngine {
 public:
  static constexpr int32_t kSettleFrames = 20;

  Trent700Engine();
  ~Trent700Engine() override;

  static const char* GetHeaderIdent();
  static const char* GetEprIdent();
  static const char* GetFfIdent();
  static const char* GetEprTablesIdent();
  static const char* GetEgtTablesIdent();
  static const char* GetFfTablesIdent();
  static const char* GetN3TablesIdent();
  static const char* GetN2TablesIdent();
  static const char* GetN1TablesIdent();
  static const char* GetStartIdent();

  bool Initialise(int32_t engineIndex, double health, OV_P_0001_02_genericSim* record);
  // One frame. An engine that is not initialised is left as it is.
  void Update(double dt);
  void ResetStart();
  void SpoolDown(double dt);
  void InitialiseN3Filter();
  void RunningUpdate();
  // (1 - w) x from + w x to, then w grows by dt / 100 up to 1; the weight
  // is shared by every call of a frame.
  double Blend(double from, double to);
  double GetBlendWeight() const { return blendWeight_; }
  using BasicEngine::GetFuelFlowDemand;
  double GetFuelFlowDemand(double lever, double ambientRatio, double oat);
  void SetSteadyPoint(double lever, double ambientRatio);
  void SetSteadyPoint(double lever, double ambientRatio, double oat);

  void SetRunningCondition() override;
  void SetThrustModelDefaults() override;
  double GetEprForLever(double lever) override;
  void GetN1LimitData(N1LimitReferenceRecord* record) override;
  void UpdateFuelFlowCeiling() override;
  double N1StartRate(double n1, bool lit) override;
  double N2StartRate(double n2, bool lit) override;
  double N3StartRate(double n3, bool lit) override;
  void ScheduleStartFuel(bool lit) override;
  bool ManualStartStep() override;
  bool StartStep() override;
  void InitialiseN1Filter() override;
  void InitialiseN2Filter() override;
  void InitialiseFuelFlowFilter() override;
  void InitialiseEgtFilter() override;
  void InitialiseEprFilter() override;
  void BuildN1Tables() override;
  void BuildN2Tables() override;
  void BuildN3Tables() override;
  void BuildFuelFlowTables() override;
  void BuildEgtTables() override;
  void BuildEprTables() override;
  double LookUpN1(double x, double y) override;
  double LookUpN2(double x, double y) override;
  double LookUpN3(double x, double y) override;
  double LookUpFuelFlow(double lever, double oat) override;
  double StepFuelFlow(double lever) override;
  double LookUpFuelFlowFactor(double ambientRatio) override;
  double LookUpStartFuelFlow(double n3) override;
  double UpdateRatingFuelFlow() override;
  double LookUpEgt(double x, double y) override;
  double LookUpEpr(double x, double oat) override;
  double StepEpr(double n1) override;
  void StepEprFilter() override;
  double GetEprDemand(double n1) override;

 protected:
  void StartingStep();
  void RunningStep();

  int32_t settleCounter_ = 0;
  double blendWeight_ = 0.0;
  EngineFilterRecord eprOwnFilter_{};  // replaces the base EPR record
  std::unique_ptr<Table> egtTable_;
  std::unique_ptr<Table> eprTable_;
  std::unique_ptr<Table> n1Table_;
  std::unique_ptr<Table> n2Table_;
  std::unique_ptr<Table> n3Table_;
  std::unique_ptr<Table> fuelFlowTable_;
  std::unique_ptr<Table> startFuelFlowTable_;
  std::unique_ptr<Table> ambientFactorTable_;
  std::unique_ptr<Table> n3StartRateUnlit_;
  std::unique_ptr<Table> n3StartRateLit_;
  std::unique_ptr<Table> n2StartRateUnlit_;
  std::unique_ptr<Table> n2StartRateLit_;
  std::unique_ptr<Table> n1StartRateUnlit_;
  std::unique_ptr<Table> n1StartRateLit_;
};
