// The program options of the ini file (aircraft and engine type, units,
// joystick, call-outs, ground-proximity thresholds, display options).
#include <cctype>
#include <cstdlib>
#include <string>

#include "lib/CIniRead.h"
#include "lib/OV_P_0001_02_genericSim.h"

namespace {
constexpr const char* kOptionTitle = "CIniRead::ReadOptionFile";
constexpr const char* kOptions = "OPTIONS";
constexpr const char* kMainOptions = "MAIN_OPTIONS";
constexpr const char* kJoyStick = "JOY_STICK";
// Counts the terminating zero, so names may have up to 99 characters.
constexpr int kNameSize = 100;

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// Blanks inside the text go as well, so "SLDR _1" compares equal to "SLDR_1".
std::string WithoutBlanks(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c != ' ' && c != '\t') out.push_back(c);
  }
  return out;
}

// A plain, case-sensitive search; callers that accept any case convert the value with Upper first
// and keep their table names in capitals.
bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

struct NamedCode {
  const char* name;
  int32_t code;
};

// The first name, in table order, that the value contains.
bool FirstContained(const std::string& value, const NamedCode* table, size_t count, int32_t& code) {
  // A name that is part of a longer one must stand after it, or it would win for both. With no
  // match the code is left as it was, so the caller's field keeps its value.
  for (size_t i = 0; i < count; ++i) {
    if (Contains(value, table[i].name)) {
      code = table[i].code;
      return true;
    }
  }
  return false;
}
}  // namespace

bool CIniRead::ReadBoolOption(const char* section, const char* key, uint8_t& flag) {
  std::string value;
  // The result says whether the key was there, not what it said: "False" clears the flag and still
  // returns true. A missing key leaves the flag alone, so callers set their default beforehand.
  if (!ReadText(section, key, 11, value) || value.empty()) return false;
  flag = Contains(value, "True") || Contains(value, "true") || Contains(value, "TRUE");
  return true;
}

bool CIniRead::ReadLogSwitch() {
  // Starts as on, so a missing file or key leaves the log on.
  uint8_t on = 1;
  // Neither this opening nor the lookup shows a message, and no attached record is needed, so the
  // switch can be read ahead of the other readings.
  if (OpenQuietly()) ReadBoolOption(kOptions, "WRITE_LOG", on);
  reader_.reset();
  return on != 0;
}

bool CIniRead::ReadMainOptionFlag(const char* key, uint8_t& flag) {
  // Cleared before the lookup, unlike in ReadBoolOption: a missing key gives 0, and a caller that
  // wants another default has to set it after the call.
  flag = 0;
  std::string value;
  if (!ReadText(kMainOptions, key, 30, value)) return false;
  flag = Contains(value, "True") || Contains(value, "true");
  return true;
}

bool CIniRead::ReadDoubleOption(const char* section, const char* key, double& value) {
  std::string text;
  if (!ReadText(section, key, 21, text)) return false;
  // So "5" leaves the field at its earlier value, while "5.0" is taken.
  if (text.size() < 2) return false;  // a single character is not taken
  value = std::atof(text.c_str());
  return true;
}

bool CIniRead::ReadButton(const char* key, uint8_t& button) {
  std::string text;
  if (!ReadText(kJoyStick, key, 21, text) || text.empty()) return false;
  // The field is one byte wide, so button numbers from 0 to 255 fit.
  button = static_cast<uint8_t>(std::atoi(text.c_str()));
  return true;
}

bool CIniRead::ReadLeverAxis(const char* key, uint8_t (&axis)[3]) {
  // Exactly one of the three entries ends up as 1. The first is the fallback for a missing key or
  // an unknown name, so the lever has an axis in each case.
  axis[0] = axis[1] = axis[2] = 0;
  std::string text;
  const bool found = ReadText(kJoyStick, key, 21, text);
  const std::string value = WithoutBlanks(text);
  if (found && value == "SLDR_1") {
    axis[1] = 1;
  } else if (found && value == "SLDR_2") {
    axis[2] = 1;
  } else {
    axis[0] = 1;
  }
  return found;
}

void CIniRead::ReadUnits() {
  // Set before the lookup so that the early return below leaves kilograms.
  record_->UnitsKilograms = 1;
  std::string value;
  if (!ReadText(kMainOptions, "UNITS", kNameSize, value)) {
    Warn("units kg or lbs specified", "Defaulted to kg");
    return;
  }
  // The first letter decides: "kg" and "Kilograms" give 1, "lbs" gives 0. GetInitData has already
  // removed leading blanks.
  record_->UnitsKilograms = !value.empty() && (value[0] == 'K' || value[0] == 'k');
}

void CIniRead::ReadPilotInCommand() {
  std::string value;
  if (!ReadText(kMainOptions, "PIC", kNameSize, value)) {
    Warn("Pilot In Command not specified", "Default to Captain");
    return;
  }
  // Several names share a code, so "First Officer" becomes "FIRST OFFICER", matches FIRST and
  // gives 1.
  static constexpr NamedCode kPilots[] = {{"CAPTAIN", 0}, {"LEFT", 0}, {"F/O", 1}, {"FIRST", 1}, {"RIGHT", 1}};
  FirstContained(Upper(value), kPilots, std::size(kPilots), record_->PilotInCommand);
}

void CIniRead::ReadJoystick() {
  auto& r = *record_;
  bool any = false;
  // Holding references lets the loop below write straight into the record.
  struct DoubleKey {
    const char* key;
    double& value;
  };
  const DoubleKey doubles[] = {{"PITCH_SENS", r.PitchSens}, {"PITCH_DB", r.PitchDb},   {"ROLL_SENS", r.RollSens},
                               {"ROLL_DB", r.RollDb},       {"YAW_SENS", r.YawSens},   {"YAW_DB", r.YawDb},
                               {"TLR_DB", r.TlrDb},         {"TLR_SENS", r.TlrSens},   {"THRUST_SENS", r.ThrustSens},
                               {"THRUST_DB", r.ThrustDb}};
  // The |= form evaluates its right side each time; a || would stop reading keys after the first
  // one found.
  for (const DoubleKey& key : doubles) any |= ReadDoubleOption(kJoyStick, key.key, key.value);
  // These three are set anew at each reading. The brake and reverse buttons get no default here
  // and keep their value when their keys are missing.
  r.ApButton = 1;
  r.AtButton = 2;
  r.PttButton = 0;
  any |= ReadButton("PTT_BUTTON", r.PttButton);
  any |= ReadButton("AP_BUTTON", r.ApButton);
  any |= ReadButton("AT_BUTTON", r.AtButton);
  any |= ReadButton("BRAKE_BUTTON", r.BrakeButton);
  any |= ReadButton("THRUST_REV_BUTTON", r.ThrustRevButton);
  any |= ReadLeverAxis("THRUST_LEVER_L", r.ThrustLeverLeftAxis);
  any |= ReadLeverAxis("THRUST_LEVER_R", r.ThrustLeverRightAxis);
  // A single key found is enough to hold back the warning. The reason printed with it belongs to
  // the last lookup, THRUST_LEVER_R.
  if (!any) Warn("Joy Stick parameters not specified", "Default to standard");
}

void CIniRead::ReadEngine() {
  std::string value;
  if (!ReadText(kOptions, "ENGINE", kNameSize, value)) {
    Warn("No engine specified in options file", "Using generic engine model");
    // The same code that GENERIC has in the table below.
    record_->Engine = 3;
    return;
  }
  static constexpr NamedCode kEngines[] = {{"GENERIC", 3},   {"PW_4000", 2},  {"GE_CF6", 1}, {"RR_TRENT_700", 0},
                                           {"IAE_V2500", 4}, {"GE_CFM56", 5}, {"PW6000", 6}};
  // An unknown engine name gives no warning and leaves the field unchanged.
  FirstContained(Upper(value), kEngines, std::size(kEngines), record_->Engine);
}

void CIniRead::ReadAircraft() {
  std::string value;
  if (!ReadText(kOptions, "AIRCRAFT", kNameSize, value)) {
    Warn("No aircraft specified in options file", "Using A320 model");
    record_->Aircraft = 10;
    return;
  }
  // Order matters: "A330_200" must stand before "A330", which it contains, or it would give 9
  // instead of 8. "A330_300" has no entry of its own and falls through to "A330".
  static constexpr NamedCode kAircraft[] = {{"A318", 14},    {"A319", 12},    {"A320", 13},
                                            {"A321", 11},    {"A330_200", 8}, {"A330_100", 8},
                                            {"A330", 9},     {"A340_200", 5}, {"A340", 6}};
  FirstContained(Upper(value), kAircraft, std::size(kAircraft), record_->Aircraft);
}

void CIniRead::ReadCallOuts() {
  // CallOut[0] is 500 ft ... CallOut[9] is 10 ft.
  static constexpr const char* kKeys[] = {"CALL_OUT_10",  "CALL_OUT_20",  "CALL_OUT_30",  "CALL_OUT_40",
                                          "CALL_OUT_50",  "CALL_OUT_100", "CALL_OUT_200", "CALL_OUT_300",
                                          "CALL_OUT_400", "CALL_OUT_500"};
  // The keys rise while the array falls: CALL_OUT_10 at i = 0 goes to index 9, and CALL_OUT_500 at
  // i = 9 goes to index 0. A missing key leaves its entry as it was.
  for (int i = 0; i < 10; ++i) ReadBoolOption(kOptions, kKeys[i], record_->CallOut[9 - i]);
}

void CIniRead::ReadGroundProximity() {
  auto& r = *record_;
  // The defaults are written at each reading, so a key removed from the ini file returns to its
  // default and not to the value read before. GpwsThreshold has no key and keeps the value set
  // here.
  r.GpwsSinkRate = -3000.0;
  r.GpwsPullUp = -4000.0;
  r.GpwsThreshold = -2000.0;
  r.GpwsDontSink = -500.0;
  r.GpwsTooLowGear = 700.0;
  r.GpwsTooLowFlaps = 1000.0;
  r.GpwsGlideSlope = 100.0;
  ReadDoubleOption(kOptions, "GPWS_SINK_RATE", r.GpwsSinkRate);
  ReadDoubleOption(kOptions, "GPWS_PULL_UP", r.GpwsPullUp);
  ReadDoubleOption(kOptions, "GPWS_TOO_LOW_FLAPS", r.GpwsTooLowFlaps);
  ReadDoubleOption(kOptions, "GPWS_TOO_LOW_GEAR", r.GpwsTooLowGear);
  ReadDoubleOption(kOptions, "GPWS_DONT_SINK", r.GpwsDontSink);
  ReadDoubleOption(kOptions, "GPWS_GLIDE_SLOPE", r.GpwsGlideSlope);
}

// Missing options do not make the reading fail; a detached record or a file that cannot be opened
// does.
bool CIniRead::ReadOptionFile() {
  if (!attached_) {
    messages_.ShowMessage(kOptionTitle, "Not Attached to shared Memory");
    SetError(kOptionTitle, "Not Attached to shared Memory");
    return false;
  }
  messages_.ShowText(("Reading Option File ... " + iniFileName_).c_str());
  if (!OpenReader(kOptionTitle)) return false;
  auto& r = *record_;

  r.IterationRate = 0;
  if (ReadPositiveKey(kOptions, "IterationRate", r.IterationRate)) {
    // The copy changes on success alone, so it keeps the last good rate when the key fails and
    // IterationRate is 0.
    r.IterationRateCopy = r.IterationRate;
  } else {
    Warn("Iteration rate not specified", "Default value used, if required");
  }
  ReadUnits();
  ReadPilotInCommand();
  ReadJoystick();
  if (!ReadMainOptionFlag("FULL_UPDATE", r.FullUpdate)) {
    Warn("Full graphic Update option not present", "Default to slower rate screen updates");
  }
  if (!ReadMainOptionFlag("STNDBY_SMOOTH", r.StndbySmooth)) {
    Warn("Smooth graphic update for Stndby Instr.option not present", "Default to slower rate Stndby updates");
  }
  if (!ReadMainOptionFlag("INIT_ENG", r.InitEng)) {
    // This has to follow the call, which clears the flag first. "INIT_ENG = False" returns true
    // and so stays at 0.
    r.InitEng = 1;
    Warn("Allow MCDU INIT entry after engine start option not present",
         "Default to allow MCDU INIT entry after engine start");
  }
  ReadEngine();
  ReadAircraft();
  ReadCallOuts();
  ReadGroundProximity();
  // Without its key this flag becomes 0, while the three options below it keep their earlier
  // values.
  ReadMainOptionFlag("AUTO_RUDDER", r.AutoRudder);
  ReadBoolOption(kOptions, "EWD_A330", r.EwdA330);
  ReadBoolOption(kOptions, "SD_A330_FUEL", r.SdA330Fuel);
  ReadBoolOption(kOptions, "INIT_PAGE_3", r.InitPage3);
  reader_.reset();
  return true;
}
