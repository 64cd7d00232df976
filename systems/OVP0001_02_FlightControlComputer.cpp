#include "systems/OVP0001_02_FlightControlComputer.h"

#include "lib/ConfigControl.h"
#include "lib/EngineeringFilter.h"
#include "lib/OVP0001_02_ArincBus.h"
#include "lib/OVP0001_02_InitMessage.h"
#include "lib/OV_P_0001_02_genericSim.h"

namespace {
constexpr const char* kSourceIdent =
    "%Z% OV-P-0001-02 OV-P-0001-02-7010 OVP0001_02_FlightControlComputer.cpp $Revision: 1.9 $ ";
constexpr const char* kHeaderIdent =
    "%Z% OV-P-0001-02 OV-P-0001-02-7010:02 OVP0001_02_FlightControlComputer.h $Revision: 1.6 $ ";
constexpr const char* kRunIdent =
    "%Z% OV-P-0001-02 OV-P-0001-02-7010 OVP0001_02_FlightControlComputerRun.cpp $Revision: 1.5 $ ";
constexpr const char* kBusIdent =
    "%Z% OV-P-0001-02 OV-P-0001-02-7010 OVP0001_02_FlightControlComputerBus.cpp $Revision: 1.4 $ ";
constexpr const char* kAlphaIdent = "%Z% OV-P-0001-02 OV-P-0001-02-7010 FccAlphaSpeeds.cpp $Revision: 1.3 $ ";

constexpr const char* kConstructor = "OVP0001_02_FlightControlComputer::OVP0001_02_FlightControlComputer";

// Stall speed Vs in knots over flap angle (degrees) and gross weight (tonnes).
constexpr double kFlapAxis[] = {0.0, 17.0, 22.0, 26.0, 32.0};
constexpr double kWeightAxis[] = {100.0, 125.0, 150.0, 175.0, 200.0, 225.0, 250.0};
constexpr double kStallKnots[] = {
    170, 132, 117, 115, 103,  // 100 t
    171, 133, 119, 115, 104,  // 125 t
    172, 134, 123, 116, 105,  // 150 t
    173, 135, 124, 117, 106,  // 175 t
    175, 135, 125, 119, 107,  // 200 t
    178, 139, 129, 121, 109,  // 225 t
    185, 142, 139, 123, 111,  // 250 t
};
constexpr FccStallSpeedGrid kStallGrid{{kFlapAxis, 5}, {kWeightAxis, 7}, kStallKnots};

FccAlphaSpeedParameters WideBodyParameters() {
  FccAlphaSpeedParameters p;
  p.maxFlapAngle = 32.0;
  p.defaultWeight = 291000.0;
  p.initialiseAllSpeeds = false;  // only the spares start as not computed
  return p;
}
}  // namespace

void OVP0001_02_FlightControlComputer::RegisterRevisionStrings() {
  static bool registered = false;
  ConfigControlRegisterModule(registered, "OVP0001_02_FlightControlComputer",
                              {kSourceIdent, kHeaderIdent, kRunIdent, kBusIdent, kAlphaIdent});
  PitchCLaw::RegisterRevisionStrings();
  RollCLaw::RegisterRevisionStrings();
  YawCLaw::RegisterRevisionStrings();
}

OVP0001_02_FlightControlComputer::OVP0001_02_FlightControlComputer()
    : alphaSpeeds_(kStallGrid, WideBodyParameters()) {
  RegisterRevisionStrings();
}

OVP0001_02_FlightControlComputer::OVP0001_02_FlightControlComputer(OV_P_0001_02_genericSim* record, int32_t side)
    : alphaSpeeds_(kStallGrid, WideBodyParameters()) {
  RegisterRevisionStrings();
  constructed_ = false;
  initialising_ = true;
  record_ = record;
  initMessage_ = std::make_unique<OVP0001_02_InitMessage>(record, kInitMessageSlot);
  if (record == nullptr) {
    SendInitMessage(kConstructor, "Failed to get valid shared memory pointer");
    record_ = nullptr;
    initialising_ = false;
    return;
  }
  if (side < 0) {
    SendInitMessage(kConstructor, "FCC Side invalid , Less than 0");
    initialising_ = false;
    return;
  }
  // Only sides 0..2 have a source unit, a bus slot and a block of their own.
  if (side >= kSides) {
    SendInitMessage(kConstructor, "FCC Side invalid , Greater than actual FCCs");
    initialising_ = false;
    return;
  }
  SendInitMessage(kConstructor, "Instansaited FlightControlComputer Model OV-P-0001-02-7010");
  bus1_ = std::make_unique<OVP0001_02_ArincBus>(record, 1);
  bus4_ = std::make_unique<OVP0001_02_ArincBus>(record, 4);
  bus3_ = std::make_unique<OVP0001_02_ArincBus>(record, 3);
  InitialiseState();
  side_ = side;
  lri_ = kFirstLri + side;
  SetUpSignalSources();
  SetArincBusOutputs();
  OutputOnBus();
  InitialiseAlphaSpeeds();
  speedRateFilter_ = std::make_unique<EngineeringFilter>(EngineeringFilter::kWashout, 1.0, 1.0);
  alphaFloorIntegrator_ = 0.0;
  autopilotEngagedBefore_ = false;
  initialising_ = false;
  constructed_ = true;
}

OVP0001_02_FlightControlComputer::~OVP0001_02_FlightControlComputer() = default;

void OVP0001_02_FlightControlComputer::SendInitMessage(const char* source, const char* message) {
  if (!initMessage_) return;
  // The reporter keeps the text too: without a record the message table
  // cannot hold it.
  initMessage_->SetError(source, message);
  initMessage_->SendMessage(source, message);
}

const char* OVP0001_02_FlightControlComputer::GetReporterErrorText() const {
  return initMessage_ ? initMessage_->GetErrorText() : "";
}

void OVP0001_02_FlightControlComputer::InitialiseState() {
  lawMode_ = kAlternate;
  surfaceTolerance_ = 1.5;
  failed_ = false;
  computing_ = false;
  flapConfiguration_ = 1;
  clean_ = true;
  targetSpeed_ = 0.0;
  pitchLaw_.Initialise();
  rollLaw_.Initialise();
  yawLaw_.Initialise();
}

void OVP0001_02_FlightControlComputer::InitialiseAlphaSpeeds() { alphaSpeeds_.InitialiseAlphaSpeeds(); }

void OVP0001_02_FlightControlComputer::DeleteAlphaSpeedTables() { alphaSpeeds_.DeleteAlphaSpeedTables(); }

double OVP0001_02_FlightControlComputer::GetStallSpeed(double flapAngle, double grossWeightKg) {
  return alphaSpeeds_.GetStallSpeed(flapAngle, grossWeightKg);
}

FccAlphaSpeedInputs OVP0001_02_FlightControlComputer::AlphaInputs() const {
  return FccAlphaSpeedInputs{flapConfiguration_, flapAngle_, slatAngle_, record_};
}

double OVP0001_02_FlightControlComputer::ComputeNormalLawAlphaSpeeds() {
  return alphaSpeeds_.ComputeNormalLawAlphaSpeeds(AlphaInputs());
}

double OVP0001_02_FlightControlComputer::ComputeAlternateLawAlphaSpeeds() {
  return alphaSpeeds_.ComputeAlternateLawAlphaSpeeds(AlphaInputs());
}

double OVP0001_02_FlightControlComputer::ComputeVlsFactor() { return alphaSpeeds_.ComputeVlsFactor(AlphaInputs()); }

double OVP0001_02_FlightControlComputer::GetSpeedBrakeIncrement() const {
  return FccAlphaSpeedModel::GetSpeedBrakeIncrement(record_);
}

double OVP0001_02_FlightControlComputer::GetMachCorrection(double mach) {
  return alphaSpeeds_.GetMachCorrection(mach);
}

void OVP0001_02_FlightControlComputer::ResetLaws() {
  pitchLaw_.Reset();
  yawLaw_.Reset();
  rollLaw_.Reset();
}

void OVP0001_02_FlightControlComputer::GetSentCommands(double& pitch, double& roll, double& yaw) const {
  pitch = sentPitch_;
  roll = sentRoll_;
  yaw = sentYaw_;
}

void OVP0001_02_FlightControlComputer::GetBlendedCommands(double& pitch, double& roll, double& yaw) const {
  pitch = blendedPitch_;
  roll = blendedRoll_;
  yaw = blendedYaw_;
}

void OVP0001_02_FlightControlComputer::GetLawCommands(double& pitch, double& roll, double& yaw) const {
  pitch = lawPitch_;
  roll = lawRoll_;
  yaw = lawYaw_;
}
