#pragma once
// The cockpit clock: the simulated UTC time and a chronometer on two text
// fields of the shared record, the chronometer's run / stop / reset cycle
// from a push button on either side, and the UTC time on ARINC bus 3.
#include <cstdint>
#include <memory>

#include "lib/OVP0001_02_ArincBus.h"
#include "lib/OVP0001_02_ElectricalInterface.h"
#include "lib/OVP0001_02_InitMessage.h"
#include "lib/OV_P_0001_02_genericSim.h"
#include "lib/OV_Remember.h"

class OVP0001_02_Clock {
 public:
  enum ChronoState : int { kRunning = 0, kStopped = 1, kZeroing = 2, kReset = 3 };
  static constexpr int32_t kUtcSignal = 118;
  static constexpr int32_t kLri = 60;
  static constexpr int kReporterSlot = 25;
  static constexpr double kChronoLimit = 5939.0;  // s, then back to zero

  explicit OVP0001_02_Clock(OV_P_0001_02_genericSim* record);
  ~OVP0001_02_Clock();
  OVP0001_02_Clock(const OVP0001_02_Clock&) = delete;
  OVP0001_02_Clock& operator=(const OVP0001_02_Clock&) = delete;

  void Update(double dt);
  // The same tick with the power of the other aircraft family's lights bus.
  void UpdateAlternate(double dt);
  bool SetUpArincBus();
  void OutputOnBus();
  // Binds the record places of an aircraft fit (7-9 or 10-13).
  void BindRecordPlaces(int32_t fit);

  int GetState() const { return state_; }
  int GetMinutes() const { return minutes_; }
  int GetWholeSeconds() const { return wholeSeconds_; }
  double GetTotalElapsed() const { return totalElapsed_; }

 private:
  void PoweredStep(double dt);
  void UnpoweredStep();
  void StepChronometer(double dt);
  void ZeroChronometer();

  char* utcText_ = nullptr;
  char* chronoText_ = nullptr;
  uint8_t* button1_ = nullptr;
  uint8_t* button2_ = nullptr;
  OV_P_0001_02_genericSim* record_;
  bool constructing_ = true;
  double seconds_ = 0.0;
  int wholeSeconds_ = 0;
  int minutes_ = 0;
  double totalElapsed_ = 0.0;
  int state_ = kReset;
  OV_Remember button_;
  OVP0001_02_ElectricalInterface power_;
  std::unique_ptr<OVP0001_02_ArincBus> bus_;
  std::unique_ptr<OVP0001_02_InitMessage> reporter_;
};
