#include "systems/OVP0001_02_Clock.h"

#include "lib/ConfigControl.h"
#include "lib/TextFunctions.h"

namespace {
bool registered = false;
constexpr int kUtcTextSize = 7;
constexpr int kChronoTextSize = 5;
}  // namespace

OVP0001_02_Clock::OVP0001_02_Clock(OV_P_0001_02_genericSim* record) : record_(record) {
  ConfigControlRegisterModule(registered, "OVP0001_02_Clock",
                              {"%Z% OV-P-0001-02 OV-P-0001-02-7100 OVP0001_02_Clock $Revision: 1.3 $ ",
                               "%Z% OV-P-0001-02 OV-P-0001-02-7100 OVP0001_02_Clock.h $Revision: 1.2 $ "});
  constructing_ = true;
  button_.SetBool(false);
  power_.Initialise(record_, kLri, 0);
  reporter_ = std::make_unique<OVP0001_02_InitMessage>(record_, kReporterSlot);
  reporter_->SendMessage("OVP0001_02_Clock::OVP0001_02_Clock", "Instansaited Clock Model OV-P-0001-02-7100");
  bus_ = std::make_unique<OVP0001_02_ArincBus>(record_, 3);
  SetUpArincBus();
  OutputOnBus();
  state_ = kReset;
  ZeroChronometer();
  BindRecordPlaces(8);
  constructing_ = false;
}

OVP0001_02_Clock::~OVP0001_02_Clock() = default;

void OVP0001_02_Clock::BindRecordPlaces(int32_t fit) {
  const bool narrowBody = fit >= 10 && fit <= 13;
  utcText_ = narrowBody ? record_->NarrowBodyUtcText : record_->UtcText;
  chronoText_ = narrowBody ? record_->NarrowBodyClockText : record_->ClockText;
  button1_ = narrowBody ? &record_->NarrowBodyChronoButton1 : &record_->ChronoButton1;
  button2_ = narrowBody ? &record_->NarrowBodyChronoButton2 : &record_->ChronoButton2;
}

bool OVP0001_02_Clock::SetUpArincBus() {
  if (bus_->SetSource(kUtcSignal, 0, kLri)) return true;
  reporter_->SendMessage("OVP0001_02_Clock::SetUpArincBus", bus_->GetErrorText());
  return false;
}

void OVP0001_02_Clock::OutputOnBus() {
  const int32_t utc = record_->SimulatedUtc;
  const bool written = bus_->SetSignalValue(kUtcSignal, &utc, ARINC_INT, kLri, 0) &&
                       bus_->IsSourcedBy(kUtcSignal, 0, kLri);
  if (!written && constructing_) reporter_->SendMessage("OVP0001_02_Clock::OutputOnBus", bus_->GetErrorText());
  bus_->SetSignalValidity(kUtcSignal, 0, kLri, true);
  bus_->SetLriActive(true, kLri);
}

void OVP0001_02_Clock::Update(double dt) {
  if (record_->ModelHold != 0) return;
  if (power_.IsPowered()) {
    PoweredStep(dt);
  } else {
    UnpoweredStep();
  }
}

void OVP0001_02_Clock::UpdateAlternate(double dt) {
  if (record_->ModelHold != 0) return;
  if (record_->NarrowBodyElectricalBuses[2].Powered != 0) {
    PoweredStep(dt);
  } else {
    UnpoweredStep();
  }
}

void OVP0001_02_Clock::ZeroChronometer() {
  seconds_ = 0.0;
  wholeSeconds_ = 0;
  minutes_ = 0;
  totalElapsed_ = 0.0;
}

void OVP0001_02_Clock::StepChronometer(double dt) {
  button_.SetBool(*button1_ != 0 || *button2_ != 0);
  const bool pressed = button_.HasBecomeTrue();
  switch (state_) {
    case kRunning:
      totalElapsed_ += dt;
      if (totalElapsed_ > kChronoLimit) ZeroChronometer();
      seconds_ += dt;
      if (seconds_ > 60.0) {
        ++minutes_;
        seconds_ = 0.0;
      }
      wholeSeconds_ = static_cast<int>(seconds_);
      if (pressed) state_ = kStopped;
      break;
    case kStopped:
      if (pressed) state_ = kZeroing;
      break;
    case kZeroing:  // a press in this tick is not taken
      ZeroChronometer();
      state_ = kReset;
      break;
    default:
      if (pressed) state_ = kRunning;
      break;
  }
}

void OVP0001_02_Clock::PoweredStep(double dt) {
  OutputOnBus();
  StepChronometer(dt);
  if (record_->LampTest != 0) {
    SafeStrCopy(utcText_, "888888", kUtcTextSize);
    SafeStrCopy(chronoText_, "8888", kChronoTextSize);
    return;
  }
  SafeSnprintf(utcText_, kUtcTextSize, "%02d%02d%02d", record_->SdData.UtcHours, record_->SdData.UtcMinutes, record_->SdData.UtcSeconds);
  SafeSnprintf(chronoText_, kChronoTextSize, "%02d%02d", minutes_, wholeSeconds_);
}

void OVP0001_02_Clock::UnpoweredStep() {
  bus_->SetSignalValidity(kUtcSignal, 0, kLri, false);
  bus_->SetLriActive(false, kLri);
  ZeroChronometer();
  SafeStrCopy(utcText_, "      ", kUtcTextSize);
  SafeStrCopy(chronoText_, "    ", kChronoTextSize);
}
