#include "lib/OVP0001_02_ArincBus.h"

#include <array>
#include <bitset>
#include <cstring>
#include <initializer_list>
#include <utility>

#include "lib/ConfigControl.h"

namespace {
bool registered = false;
constexpr int kBusLists = 5;  // buses 0..4 have a contents list

struct SignalEntry {
  int32_t type = ARINC_NO_TYPE;
  const char* name = "";
};

struct Tables {
  std::array<SignalEntry, MAX_BUS_SYMBOLS> signals{};
  std::array<std::bitset<MAX_BUS_SYMBOLS>, kBusLists> contents{};
};

void AddRange(std::bitset<MAX_BUS_SYMBOLS>& bus, int first, int last) {
  for (int signal = first; signal <= last; ++signal) bus.set(static_cast<size_t>(signal));
}

Tables BuildTables() {
  Tables t;
  const std::initializer_list<std::pair<int, SignalEntry>> entries = {
      {0, {3, "ADC_270_VALID"}},         {16, {1, "VERT_ACCEL_SIGNAL"}},   {17, {1, "Latitude"}},
      {18, {1, "Longitude"}},            {20, {1, "YAW_SIGNAL"}},          {21, {1, "PITCH_SIGNAL"}},
      {22, {1, "ROLL_SIGNAL"}},          {23, {1, "Ground Speed"}},        {24, {1, "PITCH_RATE_SIGNAL"}},
      {25, {1, "ROLL_RATE_SIGNAL"}},     {26, {1, "YAW_RATE_SIGNAL"}},     {27, {1, "LONG_ACCEL_SIGNAL"}},
      {28, {1, "LAT_ACCEL_SIGNAL"}},     {29, {1, "TRACK_SIGNAL"}},        {30, {3, "IRU_DESCRETE_271"}},
      {31, {1, "ELEVATOR_SURFACE_SIGNAL"}}, {32, {1, "AILERON_SURFACE_SIGNAL"}},
      {33, {1, "RUDDER_SURFACE_SIGNAL"}},   {34, {1, "STAB_POSITION_SIGNAL"}},
      {35, {1, "AP Pitch Sync"}},        {36, {1, "AP Roll Sync"}},        {38, {3, "FCC_DESCRETE_270"}},
      {40, {1, "ALTITUDE_SIGNAL"}},      {41, {1, "ALTITUDE_STD_SIGNAL"}}, {42, {1, "BARO_SET_SIGNAL"}},
      {43, {1, "MACH_SIGNAL"}},          {44, {1, "VCAS_SIGNAL"}},         {45, {1, "TAT_SIGNAL"}},
      {46, {1, "OAT_SIGNAL"}},           {47, {1, "ALT_RATE_SIGNAL"}},     {48, {1, "VTAS_SIGNAL"}},
      {51, {1, "Flap L"}},               {52, {1, "Flap R"}},              {53, {1, "Slat L"}},
      {54, {1, "Slat R"}},               {55, {2, "FLAP_SETTING_SIGNAL"}}, {56, {3, "LG_DESCRETE_272"}},
      {60, {1, "N1 %"}},                 {61, {1, "N2 %"}},                {62, {1, "EGT"}},
      {63, {1, "Fuel Flow"}},            {64, {1, "Fuel Used kg"}},        {65, {1, "Vib N1"}},
      {66, {1, "Vib N2"}},               {67, {1, "Oil Temperature C"}},   {68, {1, "Oil Pressure Pa"}},
      {69, {1, "Oil Qty Ltrs"}},         {70, {1, "N1 Predict"}},          {76, {1, "FMS_TGT_ALT"}},
      {77, {1, "FMS_TGT_SPD"}},          {78, {1, "FMS_TGT_HDG"}},         {79, {1, "FMS_TGT_VS"}},
      {80, {1, "FMS::CRS"}},             {81, {1, "FMS::DEV"}},            {87, {3, "FMC_270_DISCRETE"}},
      {91, {1, "TOTAL_FUEL_QUANTITY"}},  {92, {1, "Qty Out L"}},           {93, {1, "Qty Mid L"}},
      {94, {1, "Qty Inner L"}},          {95, {1, "Qty center"}},          {97, {1, "Qty Tail"}},
      {98, {1, "Qty Out R"}},            {99, {1, "Qty Mid R"}},           {100, {1, "Qty Inner R"}},
      {101, {3, "FMU 270"}},             {102, {3, "FMU 271"}},            {103, {3, "FMU 272"}},
      {116, {1, "Radio Altitude"}},      {119, {1, "Wieght"}},             {120, {1, "Cg"}},
  };
  for (const auto& [signal, entry] : entries) t.signals[static_cast<size_t>(signal)] = entry;

  // Unfilled list entries hold 0, so signal 0 counts as carried by every bus.
  for (auto& bus : t.contents) bus.set(0);
  AddRange(t.contents[1], 13, 30);
  AddRange(t.contents[1], 40, 48);
  AddRange(t.contents[1], 50, 50);
  AddRange(t.contents[1], 116, 116);
  AddRange(t.contents[2], 76, 81);
  AddRange(t.contents[2], 87, 87);
  AddRange(t.contents[3], 51, 56);
  AddRange(t.contents[3], 60, 74);
  AddRange(t.contents[3], 91, 95);
  AddRange(t.contents[3], 97, 103);
  AddRange(t.contents[3], 118, 120);
  AddRange(t.contents[4], 31, 36);
  AddRange(t.contents[4], 38, 38);
  AddRange(t.contents[4], 51, 52);
  return t;
}

const Tables& SharedTables() {
  static const Tables tables = BuildTables();
  return tables;
}

bool InSignalRange(int32_t signal) { return signal >= 0 && signal < MAX_BUS_SYMBOLS; }
bool InSlotRange(int32_t slot) { return slot >= 0 && slot < MAX_SOURCE_SLOTS; }
bool InLriRange(int32_t lri) { return lri >= 0 && lri <= MAX_LRI_ON_BUS; }
}  // namespace

OVP0001_02_ArincBus::OVP0001_02_ArincBus(int32_t busNumber, void* area) {
  ConfigControlRegisterModule(registered, "OV-P-00001-02_ArincBus",
                              {"%Z% OV-P-0001-02 OV-P-0001-02-7007 ArincBus $Revision: 1.12 $ ",
                               "%Z% OV-P-0001-02 OV-P-0001-02-7007:02 ArincBus $Revision: 1.4 $ "});
  SharedTables();
  busNumber_ = busNumber < 0 ? 0 : (busNumber > 5 ? 5 : busNumber);
  emptySlot_.Valid = 0;
  if (busNumber_ >= 1 && busNumber_ <= generic_sim::kArincBusCount && area != nullptr) {
    area_ = static_cast<ArincBusArea*>(area);
  } else {
    SetErrorWithNumber("OVP0001_02_ArincBus::OVP0001_02_ArincBus", "Bus has no bus area", busNumber);
  }
}

OVP0001_02_ArincBus::OVP0001_02_ArincBus(OV_P_0001_02_genericSim* record, int32_t busNumber)
    : OVP0001_02_ArincBus(busNumber, record != nullptr && busNumber >= 1 && busNumber <= generic_sim::kArincBusCount
                                         ? &record->ArincBus[busNumber - 1]
                                         : nullptr) {}

OVP0001_02_ArincBus::~OVP0001_02_ArincBus() = default;

bool OVP0001_02_ArincBus::CheckArea(const char* where) {
  if (area_ != nullptr) return true;
  SetErrorWithNumber(where, "Bus has no bus area", busNumber_);
  return false;
}

bool OVP0001_02_ArincBus::CheckSignal(const char* where, int32_t signal) {
  if (signal >= MAX_BUS_SYMBOLS) {
    SetErrorWithNumber(where, "Signal > MAX_BUS_SYMBOLS", signal);
    return false;
  }
  if (signal < 0) {
    SetErrorWithNumber(where, "Signal < 0", signal);
    return false;
  }
  return true;
}

bool OVP0001_02_ArincBus::CheckSlot(const char* where, int32_t slot) {
  if (slot >= MAX_SOURCE_SLOTS) {
    SetErrorWithNumber(where, "Slot > MAX_SOURCE_SLOTS", slot);
    return false;
  }
  if (slot < 0) {
    SetErrorWithNumber(where, "Slot < 0", slot);
    return false;
  }
  return true;
}

bool OVP0001_02_ArincBus::CheckLri(const char* where, int32_t lri) {
  if (lri < 0) {
    SetErrorWithNumber(where, "Lri < 0", lri);
    return false;
  }
  if (lri > MAX_LRI_ON_BUS) {
    SetErrorWithNumber(where, "Lri > MAX_LRI_ON_BUS", lri);
    return false;
  }
  return true;
}

bool OVP0001_02_ArincBus::CheckPosition(const char* where, int32_t position) {
  if (position < 0) {
    SetErrorWithNumber(where, "Logical Position < 0", position);
    return false;
  }
  if (position > 7) {
    SetErrorWithNumber(where, "Logical Position > 7", position);
    return false;
  }
  return true;
}

bool OVP0001_02_ArincBus::IsSignalOnThisBus(int32_t signal) {
  constexpr const char* where = "OVP0001_02_ArincBus::IsSignalOnThisBus";
  if (!CheckArea(where)) return false;
  if (InSignalRange(signal) && SharedTables().contents[static_cast<size_t>(busNumber_)].test(static_cast<size_t>(signal))) {
    return true;
  }
  SetErrorWithNumber(where, "Signal not on this bus", signal);
  return false;
}

bool OVP0001_02_ArincBus::IsSourcedBy(int32_t signal, int32_t slot, int32_t lri) {
  constexpr const char* where = "OVP0001_02_ArincBus::IsSourcedBy";
  if (!CheckSignalAndSlot(where, signal, slot)) return false;
  if (Slot(signal, slot).SourceLri == lri) return true;
  SetErrorWithNumber(where, "Signal not sourced by this Lri", signal);
  return false;
}

bool OVP0001_02_ArincBus::IsSourcedByLri(int32_t lri, int32_t signal, int32_t slot) {
  return CheckLri("OVP0001_02_ArincBus::IsSourcedByLri", lri) && IsSourcedBy(signal, slot, lri);
}

bool OVP0001_02_ArincBus::SetSource(int32_t signal, int32_t slot, int32_t lri) {
  constexpr const char* where = "OVP0001_02_ArincBus::SetSource";
  if (!CheckArea(where) || !CheckSignal(where, signal) || !CheckLri(where, lri) || !CheckSlot(where, slot)) {
    return false;
  }
  Slot(signal, slot).SourceLri = lri;
  return true;
}

bool OVP0001_02_ArincBus::SetDoubleValue(int32_t signal, double value, int32_t lri, int32_t slot) {
  if (!IsSourcedBy(signal, slot, lri)) return false;
  Slot(signal, slot).Value.Double = value;
  return true;
}

bool OVP0001_02_ArincBus::SetIntValue(int32_t signal, int32_t value, int32_t lri, int32_t slot) {
  if (!IsSourcedBy(signal, slot, lri)) return false;
  Slot(signal, slot).Value.Int = value;
  return true;
}

bool OVP0001_02_ArincBus::SetBoolValue(int32_t signal, bool value, int32_t lri, int32_t slot) {
  if (!IsSourcedBy(signal, slot, lri)) return false;
  Slot(signal, slot).Value.Discretes[0] = value ? 1 : 0;
  return true;
}

bool OVP0001_02_ArincBus::SetSignalValue(int32_t signal, const void* value, int32_t type, int32_t lri,
                                         int32_t slot) {
  if (!IsSignalOnThisBus(signal)) return false;
  if (value == nullptr) return true;
  if (type == ARINC_DOUBLE) {
    double v;
    std::memcpy(&v, value, sizeof v);
    SetDoubleValue(signal, v, lri, slot);
  } else if (type == ARINC_INT) {
    int32_t v;
    std::memcpy(&v, value, sizeof v);
    SetIntValue(signal, v, lri, slot);
  } else if (type == ARINC_BOOL) {
    // The caller's byte, read as a byte: any value but 0 is true.
    uint8_t v;
    std::memcpy(&v, value, sizeof v);
    SetBoolValue(signal, v != 0, lri, slot);
  }
  return true;
}

bool OVP0001_02_ArincBus::SetSignalValidity(int32_t signal, int32_t slot, int32_t lri, bool valid) {
  if (!IsSignalOnThisBus(signal) || !IsSourcedBy(signal, slot, lri)) return false;
  Slot(signal, slot).Valid = valid ? 1 : 0;
  return true;
}

bool OVP0001_02_ArincBus::SetSignal(int32_t signal, const void* value, int32_t type, int32_t lri, int32_t slot,
                                    bool valid) {
  const bool written = SetSignalValue(signal, value, type, lri, slot);
  const bool validity = SetSignalValidity(signal, slot, lri, valid);
  return written && validity;
}

void OVP0001_02_ArincBus::SetLriValidity(int32_t slot, int32_t lri, bool valid) {
  if (!CheckArea("OVP0001_02_ArincBus::SetLriValidity") || !CheckSlot("OVP0001_02_ArincBus::SetLriValidity", slot)) {
    return;
  }
  for (int32_t signal = 0; signal < MAX_BUS_SYMBOLS; ++signal) {
    if (Slot(signal, slot).SourceLri == lri) Slot(signal, slot).Valid = valid ? 1 : 0;
  }
}

void OVP0001_02_ArincBus::SetLriActive(bool active, int32_t lri) {
  if (area_ != nullptr && InLriRange(lri)) area_->LriActive[lri] = active ? 1 : 0;
}

bool OVP0001_02_ArincBus::SetDescrete(int32_t signal, int32_t position, bool value, int32_t lri, int32_t slot) {
  return IsSignalOnThisBus(signal) && SetDescreteSignal(signal, position, value, lri, slot);
}

bool OVP0001_02_ArincBus::SetDescreteSignal(int32_t signal, int32_t position, bool value, int32_t lri,
                                            int32_t slot) {
  constexpr const char* where = "OVP0001_02_ArincBus::SetDescreteSignal";
  if (!IsSourcedBy(signal, slot, lri) || !CheckPosition(where, position)) return false;
  if (GetSignalType(signal) != ARINC_BOOL) {
    SetErrorWithNumber(where, "Signal not of type ARINC_BOOL", signal);
    return false;
  }
  Slot(signal, slot).Value.Discretes[position] = value ? 1 : 0;
  return true;
}

bool OVP0001_02_ArincBus::IsLriActive(int32_t lri) const {
  return area_ != nullptr && InLriRange(lri) && area_->LriActive[lri] != 0;
}

bool OVP0001_02_ArincBus::CountsAsLive(const ArincSourceSlot& slot) const {
  // The source id comes from the shared record; IsLriActive bounds it.
  return slot.Valid != 0 && IsLriActive(slot.SourceLri);
}

const ArincSourceSlot* OVP0001_02_ArincBus::FirstLiveSlot(int32_t signal) {
  for (int32_t slot = 0; slot < MAX_SOURCE_SLOTS; ++slot) {
    if (CountsAsLive(Slot(signal, slot))) return &Slot(signal, slot);
  }
  return nullptr;
}

double OVP0001_02_ArincBus::GetDoubleValue(int32_t signal) {
  lastReadValid_ = false;
  constexpr const char* where = "OVP0001_02_ArincBus::GetDoubleValue";
  if (!CheckArea(where) || !CheckSignal(where, signal)) return 0.0;
  double sum = 0.0;
  int count = 0;
  for (int32_t slot = 0; slot < MAX_SOURCE_SLOTS; ++slot) {
    if (!CountsAsLive(Slot(signal, slot))) continue;
    sum += Slot(signal, slot).Value.Double;
    ++count;
  }
  lastReadValid_ = count > 0;
  return count > 0 ? sum / count : 0.0;
}

int32_t OVP0001_02_ArincBus::GetIntValue(int32_t signal) {
  lastReadValid_ = false;
  constexpr const char* where = "OVP0001_02_ArincBus::GetIntValue";
  if (!CheckArea(where) || !CheckSignal(where, signal)) return 0;
  const ArincSourceSlot* live = FirstLiveSlot(signal);
  lastReadValid_ = live != nullptr;
  return live != nullptr ? live->Value.Int : 0;
}

bool OVP0001_02_ArincBus::GetBoolValue(int32_t signal) {
  lastReadValid_ = false;
  constexpr const char* where = "OVP0001_02_ArincBus::GetBoolValue";
  if (!CheckArea(where) || !CheckSignal(where, signal)) return false;
  const ArincSourceSlot* live = FirstLiveSlot(signal);
  lastReadValid_ = live != nullptr;
  return live != nullptr && live->Value.Discretes[0] != 0;
}

bool OVP0001_02_ArincBus::GetSignalValue(int32_t signal, void* destination, int32_t type) {
  if (!IsSignalOnThisBus(signal)) {
    lastReadValid_ = false;
    return false;
  }
  if (destination == nullptr) return true;
  if (type == ARINC_DOUBLE) {
    const double v = GetDoubleValue(signal);
    std::memcpy(destination, &v, sizeof v);
  } else if (type == ARINC_INT) {
    const int32_t v = GetIntValue(signal);
    std::memcpy(destination, &v, sizeof v);
  } else if (type == ARINC_BOOL) {
    const bool v = GetBoolValue(signal);
    std::memcpy(destination, &v, sizeof v);
  } else {
    return true;
  }
  return lastReadValid_;
}

const ArincSourceSlot* OVP0001_02_ArincBus::GetSourceRecord(int32_t lri, int32_t signal, int32_t slot) const {
  if (area_ == nullptr || !InLriRange(lri) || !InSignalRange(signal) || !InSlotRange(slot) || !IsLriActive(lri)) {
    return &emptySlot_;
  }
  const ArincSourceSlot& source = area_->Signals[signal][slot];
  return source.SourceLri == lri ? &source : &emptySlot_;
}

bool OVP0001_02_ArincBus::GetDescrete(int32_t signal, int32_t position, int32_t lri, int32_t slot) {
  return IsSignalOnThisBus(signal) && GetDescreteSignal(signal, position, lri, slot);
}

bool OVP0001_02_ArincBus::GetDescreteSignal(int32_t signal, int32_t position, int32_t lri, int32_t slot) {
  constexpr const char* where = "OVP0001_02_ArincBus::GetDescreteSignal";
  if (!IsSourcedBy(signal, slot, lri) || !CheckPosition(where, position)) return false;
  if (GetSignalType(signal) != ARINC_BOOL) return false;
  return Slot(signal, slot).Value.Discretes[position] != 0;
}

int32_t OVP0001_02_ArincBus::GetSignalType(int32_t signal) {
  return InSignalRange(signal) ? SharedTables().signals[static_cast<size_t>(signal)].type : ARINC_NO_TYPE;
}

const char* OVP0001_02_ArincBus::GetSignalName(int32_t signal) {
  return InSignalRange(signal) ? SharedTables().signals[static_cast<size_t>(signal)].name : "";
}
