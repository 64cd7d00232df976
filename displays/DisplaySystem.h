#pragma once
// The display-management computers of the cockpit: each tick the display
// system decides which of the three DMCs are alive and which display units
// are powered, publishes that in the header of every display record, picks
// the inertial reference and air-data unit of each side, runs the start-up
// self-test timer and then computes, in order, the engine/warning record,
// both PFD records, the system-display pages, both ND records and the
// standby instruments. A failed DMC is listed as an inoperative system.
#include <array>
#include <cstdint>
#include <memory>

#include "lib/OVP0001_02_ElectricalInterface.h"
#include "lib/OV_P_0001_02_genericSim.h"
#include "lib/OV_Remember.h"

class CHsi;
class CInopSystem;
class CPfd;
class CStandbyInstruments;
class SdPageSelection;
class EwdComputation;
class OVP0001_02_ArincBus;
class OVP0001_02_InitMessage;

class DisplaySystem {
 public:
  static constexpr int kDmcCount = 3;
  static constexpr int kWideBodyFit = 8;

  explicit DisplaySystem(OV_P_0001_02_genericSim* record);
  ~DisplaySystem();
  DisplaySystem(const DisplaySystem&) = delete;
  DisplaySystem& operator=(const DisplaySystem&) = delete;

  void Update(double dt);

  // Re-binds the display system to another aircraft fit: fits 10 to 13 give
  // the engine/warning record its narrow-body rules, fits 10, 12, 13 and 14
  // mark the PFD and HSI data as narrow-body and load the SD pages'
  // narrow-body automatic table and PRESS limits. Pelmora never calls it and
  // runs with the wide-body fit; the panel reads stay those of the wide-body
  // fit.
  void SetAircraftFit(int fit);

  bool IsDmcOperative(int dmc) const { return dmc >= 0 && dmc < kDmcCount && dmcOperative_[dmc]; }
  bool IsAircraftPowered() const { return aircraftPowered_; }
  bool IsSelfTestActive() const { return selfTestActive_; }
  double GetWeightFactor() const { return weightFactor_; }
  int GetAircraftFit() const { return aircraftFit_; }
  float GetFuelOnBoard() const;
  int32_t GetFuelState() const;
  const CPfd& Pfd(int side) const { return *pfd_[side == 1 ? 1 : 0]; }
  const CHsi& Hsi(int side) const { return *hsi_[side == 1 ? 1 : 0]; }
  const CStandbyInstruments& Standby() const { return *standby_; }
  const SdPageSelection& SdPages() const { return *sdPages_; }

 private:
  void Initialise();
  void UpdateSelfTest();
  void UpdateSourceSelection();
  void UpdateDmcHealth();
  uint8_t PoweredDisplayMask();
  void WriteHeaders(uint8_t mask);
  // The system-display pages (the SD page set): their selection and data.
  void UpdateSdPages(double dt);
  // The standby horizon, altimeter and airspeed.
  void UpdateStandby();
  void ReportDmcFailures();
  void UpdatePowerUp();

  OV_P_0001_02_genericSim* record_;
  bool aircraftPowered_ = false;
  int aircraftFit_ = kWideBodyFit;
  double weightFactor_ = 1.0;
  const uint8_t* efisBlock1_ = nullptr;
  const uint8_t* efisBlock2_ = nullptr;
  const uint8_t* ecamControl_ = nullptr;
  std::array<bool, kDmcCount> dmcOperative_{};
  std::array<double, kDmcCount> dmcPoweredTime_{};
  double dt_ = 0.0;
  OV_Remember powerUp_;
  std::array<OVP0001_02_ElectricalInterface, kDmcCount> dmcPower_;
  std::array<OVP0001_02_ElectricalInterface, 6> displayPower_;  // EWD, SD, PFD 1, PFD 2, ND 1, ND 2
  std::unique_ptr<OVP0001_02_ArincBus> bus1_;
  std::unique_ptr<OVP0001_02_ArincBus> bus4_;
  std::unique_ptr<OVP0001_02_ArincBus> bus3_;
  std::unique_ptr<OVP0001_02_InitMessage> initMessage_;
  bool initialised_ = false;
  std::array<std::unique_ptr<CPfd>, 2> pfd_;
  std::array<std::unique_ptr<CHsi>, 2> hsi_;
  std::unique_ptr<CInopSystem> inop_;
  std::unique_ptr<EwdComputation> ewd_;
  std::unique_ptr<CStandbyInstruments> standby_;
  std::unique_ptr<SdPageSelection> sdPages_;
  double selfTestReference_ = 0.0;
  int32_t selfTestEnd_ = 0;
  bool selfTestActive_ = false;
};
