#pragma once
// Blocks of the shared record that the aircraft systems models write and the
// cockpit drawing reads: the flight-guidance panel's input and output blocks,
// the inoperative-systems area, and the layouts of the receiver tuning, radio
// output and EFIS control-panel areas (which the record keeps as byte arrays;
// the models copy them in and out through these layouts).
#include <cstddef>
#include <cstdint>

// What the flight-guidance panel hands in (64 bytes).
struct FgpInputBlock {
  uint8_t Unused0[9];
  uint8_t ToggleButton;    // +9
  uint8_t Unused10;
  uint8_t AltitudeKnob;    // +11: 1 pushed (managed), 2 pulled (selected)
  uint8_t Unused12[2];
  uint8_t SpeedKnob;       // +14: 1 pushed (managed), 2 pulled (selected)
  uint8_t Unused15;
  uint16_t SpeedWindow;    // +16: knots up to 400, above it Mach x 1000
  uint16_t WindowValue18;  // +18
  uint16_t AltitudeWindow; // +20: hundreds of feet
  int16_t WindowValue22;   // +22
  uint8_t InputBytes[2];   // +24, +25
  uint8_t Unused26[38];
};
static_assert(sizeof(FgpInputBlock) == 64);
static_assert(offsetof(FgpInputBlock, ToggleButton) == 9);
static_assert(offsetof(FgpInputBlock, AltitudeKnob) == 11);
static_assert(offsetof(FgpInputBlock, SpeedKnob) == 14);
static_assert(offsetof(FgpInputBlock, SpeedWindow) == 16);
static_assert(offsetof(FgpInputBlock, WindowValue18) == 18);
static_assert(offsetof(FgpInputBlock, AltitudeWindow) == 20);
static_assert(offsetof(FgpInputBlock, WindowValue22) == 22);
static_assert(offsetof(FgpInputBlock, InputBytes) == 24);

// What the flight-guidance-panel interface shows on the panel (84 bytes).
struct FgpOutputBlock {
  uint8_t Unused0[43];
  uint8_t ModeLights[3];         // +43, +44, +45
  uint8_t Unused46;
  uint8_t ManagedSpeedLight;     // +47
  uint8_t HeadingInhibit;        // +48: no writer yet
  uint8_t ModeLight49;           // +49
  uint8_t Unused50[2];
  float GuidanceAltitude;        // +52, m
  int32_t SpeedDisplay;          // +56: knots, or Mach x 1000
  uint8_t LampTest;              // +60
  uint8_t Unpowered;             // +61
  uint8_t Unused62;
  uint8_t ManagedSpeedIndication;  // +63
  uint8_t CopiedLights[7];       // +64 .. +70
  uint8_t CrossingIndications[2];  // +71, +72
  uint8_t Unused73[3];
  int32_t SpeedValues[2];        // +76, +80
};
static_assert(sizeof(FgpOutputBlock) == 84);
static_assert(offsetof(FgpOutputBlock, ModeLights) == 43);
static_assert(offsetof(FgpOutputBlock, ManagedSpeedLight) == 47);
static_assert(offsetof(FgpOutputBlock, ModeLight49) == 49);
static_assert(offsetof(FgpOutputBlock, GuidanceAltitude) == 52);
static_assert(offsetof(FgpOutputBlock, SpeedDisplay) == 56);
static_assert(offsetof(FgpOutputBlock, LampTest) == 60);
static_assert(offsetof(FgpOutputBlock, Unpowered) == 61);
static_assert(offsetof(FgpOutputBlock, ManagedSpeedIndication) == 63);
static_assert(offsetof(FgpOutputBlock, CopiedLights) == 64);
static_assert(offsetof(FgpOutputBlock, CrossingIndications) == 71);
static_assert(offsetof(FgpOutputBlock, SpeedValues) == 76);

// One inoperative system (28 bytes): used while its id is above 0.
struct InopEntry {
  int32_t Slot;  // its index while used, -1 after removal
  int32_t Id;
  char Name[18];
  uint8_t Unused[2];
};
static_assert(sizeof(InopEntry) == 28);
static_assert(offsetof(InopEntry, Id) == 4);
static_assert(offsetof(InopEntry, Name) == 8);

inline constexpr int kInopEntries = 14;
inline constexpr int kInopListEntries = 10;

// The inoperative-systems area (412 bytes).
struct InopSystemArea {
  int32_t Counters[3];
  int32_t Unused12;
  int32_t UsedCount;  // as last counted
  InopEntry Entries[kInopEntries];
};
static_assert(sizeof(InopSystemArea) == 412);
static_assert(offsetof(InopSystemArea, UsedCount) == 16);
static_assert(offsetof(InopSystemArea, Entries) == 20);

// One entry of the second inoperative list (40 bytes).
struct InopListEntry {
  char Text[24];
  char ShortText[10];
  uint8_t Unused[2];
  int32_t Id;  // -1 when removed
};
static_assert(sizeof(InopListEntry) == 40);
static_assert(offsetof(InopListEntry, ShortText) == 24);
static_assert(offsetof(InopListEntry, Id) == 36);

// One side's receiver tuning block (64 bytes of ReceiverTuning).
struct ReceiverTuningBlock {
  int32_t IlsRunwayIndex;
  int32_t VorStationIndex;
  int32_t AdfStationIndex;
  uint8_t OutputFlag;  // copied to the radio area's first bytes
  uint8_t Unused13[3];
  double IlsFrequency;  // MHz
  uint8_t IlsAutoTune;
  uint8_t Unused25[39];
};
static_assert(sizeof(ReceiverTuningBlock) == 64);
static_assert(offsetof(ReceiverTuningBlock, OutputFlag) == 12);
static_assert(offsetof(ReceiverTuningBlock, IlsFrequency) == 16);
static_assert(offsetof(ReceiverTuningBlock, IlsAutoTune) == 24);

// A bearing pointer's data (32 bytes).
struct BearingPointerBlock {
  uint8_t Unused0;
  uint8_t Valid;
  uint8_t Unused2[2];
  char Ident[5];
  uint8_t Unused9;
  int16_t Dme;  // 0.01 NM
  uint8_t Unused12[4];
  float Bearing;    // degrees
  float Frequency;  // MHz
  int32_t TunedIndex;
  uint8_t Unused28[4];
};
static_assert(sizeof(BearingPointerBlock) == 32);
static_assert(offsetof(BearingPointerBlock, Ident) == 4);
static_assert(offsetof(BearingPointerBlock, Dme) == 10);
static_assert(offsetof(BearingPointerBlock, Bearing) == 16);
static_assert(offsetof(BearingPointerBlock, Frequency) == 20);
static_assert(offsetof(BearingPointerBlock, TunedIndex) == 24);

// One side's VOR data (24 bytes).
struct VorReceiverBlock {
  uint8_t Unused0;
  uint8_t InRange;
  uint8_t To;  // 1 TO, 0 FROM
  char Ident[5];
  int16_t Course;  // degrees
  uint8_t Unused10[2];
  float Deviation;  // degrees
  float Dme;        // 0.01 NM
  float Frequency;  // MHz
};
static_assert(sizeof(VorReceiverBlock) == 24);
static_assert(offsetof(VorReceiverBlock, Ident) == 3);
static_assert(offsetof(VorReceiverBlock, Course) == 8);
static_assert(offsetof(VorReceiverBlock, Deviation) == 12);
static_assert(offsetof(VorReceiverBlock, Dme) == 16);
static_assert(offsetof(VorReceiverBlock, Frequency) == 20);

// The ILS data (40 bytes).
struct IlsReceiverBlock {
  uint8_t Valid;
  char Ident[5];
  int16_t Dme;  // 0.01 NM
  float Frequency;  // MHz
  int32_t RunwayIndex;
  int16_t Course;  // degrees, the selected course
  uint8_t Unused18[2];
  float Distance;            // m
  float LocaliserDeviation;  // degrees
  float GlideSlopeDeviation; // degrees
  float CourseValue;         // degrees
  uint8_t ValidCopies[2];
  uint8_t Unused38[2];
};
static_assert(sizeof(IlsReceiverBlock) == 40);
static_assert(offsetof(IlsReceiverBlock, Dme) == 6);
static_assert(offsetof(IlsReceiverBlock, Frequency) == 8);
static_assert(offsetof(IlsReceiverBlock, RunwayIndex) == 12);
static_assert(offsetof(IlsReceiverBlock, Course) == 16);
static_assert(offsetof(IlsReceiverBlock, Distance) == 20);
static_assert(offsetof(IlsReceiverBlock, LocaliserDeviation) == 24);
static_assert(offsetof(IlsReceiverBlock, GlideSlopeDeviation) == 28);
static_assert(offsetof(IlsReceiverBlock, CourseValue) == 32);
static_assert(offsetof(IlsReceiverBlock, ValidCopies) == 36);

// The radio outputs (236 bytes of RadioReceiverOutputs).
struct RadioReceiverArea {
  uint8_t OutputFlags[2];
  uint8_t Unused2[2];
  int32_t PointerSource[2][2];  // [side][pointer]: 0 ADF, 1 VOR, 2 ILS, 4 none
  BearingPointerBlock Pointers[2][2];
  VorReceiverBlock Vor[2];
  IlsReceiverBlock Ils;
};
static_assert(sizeof(RadioReceiverArea) == 236);
static_assert(offsetof(RadioReceiverArea, PointerSource) == 4);
static_assert(offsetof(RadioReceiverArea, Pointers) == 20);
static_assert(offsetof(RadioReceiverArea, Vor) == 148);
static_assert(offsetof(RadioReceiverArea, Ils) == 196);

// One side's EFIS control-panel block (32 bytes of EfisControl), written by
// the EFIS control panel every step.
struct EfisControlBlock {
  char WindowText[5];   // +0: the baro window's text
  uint8_t Unused5[3];
  float BaroReference;  // +8: hPa, or inHg x 100 above 1100; 1013.25 while STD
  uint8_t Buttons[7];   // +12: pressed: CSTR, WPT, VOR.D, NDB, ARPT, FD, LS
  uint8_t Unused19;
  int32_t Mode;         // +20: mode knob position 0..7
  int32_t Range;        // +24: range knob position 0..7
  uint8_t PointerSelect[2][2];  // +28: [switch][ADF, VOR]
};
static_assert(sizeof(EfisControlBlock) == 32);
static_assert(offsetof(EfisControlBlock, WindowText) == 0);
static_assert(offsetof(EfisControlBlock, BaroReference) == 8);
static_assert(offsetof(EfisControlBlock, Buttons) == 12);
static_assert(offsetof(EfisControlBlock, Mode) == 20);
static_assert(offsetof(EfisControlBlock, Range) == 24);
static_assert(offsetof(EfisControlBlock, PointerSelect) == 28);

// EFIS panel buttons in panel order (EfisControlBlock::Buttons).
enum efis_button : int {
  EFIS_CSTR = 0,
  EFIS_WPT = 1,
  EFIS_VORD = 2,
  EFIS_NDB = 3,
  EFIS_ARPT = 4,
  EFIS_FD = 5,
  EFIS_LS = 6,
};
inline constexpr int kEfisButtons = 7;

// Places in one side's 17-byte EFIS light block (EfisLights): the light of
// button k at 1 + 2 k, then the lights test and the panel-not-powered bytes.
inline constexpr int EfisButtonLight(int button) { return 1 + 2 * button; }
inline constexpr int kEfisLightsTest = 14;
inline constexpr int kEfisPanelUnpowered = 15;

// The FMS output model's copies for the autopilot (record 34648..34695).
struct FmsAutopilotBlock {
  uint8_t DirectToUpdate;
  uint8_t Above22500Feet;
  uint8_t AftTransfer;      // trim-tank transfer aft
  uint8_t ForwardTransfer;  // trim-tank transfer forward
  uint8_t DragRequest;      // descent: more drag wanted
  uint8_t IlsInterceptAhead;
  uint8_t ApproachArmed;    // in the approach phase
  uint8_t FinalApproach;
  double VSpeeds[3];        // V1, VR, V2, m/s
  int32_t GreenDotWords[3];  // VCAS, VTAS, Mach as the FMS left them
  uint8_t Unused44[4];
};
static_assert(sizeof(FmsAutopilotBlock) == 48);
static_assert(offsetof(FmsAutopilotBlock, VSpeeds) == 8);
static_assert(offsetof(FmsAutopilotBlock, GreenDotWords) == 32);
