#include "displays/SdHydraulicFuelPages.h"

#include <cmath>
#include <cstring>

#include "displays/SdEnginePages.h"
#include "lib/OVP0001_02_ArincBus.h"

namespace {
namespace gs = generic_sim;
constexpr double kPressurised = 100.0;
constexpr int32_t kFuelLri = 41;
constexpr int32_t kFmu270 = 101;
constexpr int32_t kFmu272 = 103;
constexpr int32_t kTankSignals[8] = {92, 93, 94, 98, 99, 100, 95, 97};
constexpr int32_t kSilentValve = 5;
constexpr int32_t kSilentPump = 3;

template <typename T>
T Read(const OV_P_0001_02_genericSim* record, size_t offset) {
  T value{};
  std::memcpy(&value, reinterpret_cast<const uint8_t*>(record) + offset, sizeof value);
  return value;
}
bool Byte(const OV_P_0001_02_genericSim* record, size_t offset) { return Read<uint8_t>(record, offset) != 0; }
float RoundedDownToTens(double value) { return static_cast<float>(std::trunc(value / 10.0) * 10.0); }
}  // namespace

SdHydraulicFuelPages::SdHydraulicFuelPages(OV_P_0001_02_genericSim* record, SdEnginePages& engines)
    : record_(record), engines_(engines), bus3_(std::make_unique<OVP0001_02_ArincBus>(record, 3)) {}

SdHydraulicFuelPages::~SdHydraulicFuelPages() = default;

void SdHydraulicFuelPages::WideBodyHydraulic() {
  record_->SdData.PageId = kHydraulicPageId;
  SdHydraulicPage& page = record_->SdData.Hydraulic;
  for (size_t s = 0; s < 3; ++s) {
    const size_t r = 24 * s;
    SdHydraulicBlock& block = page.Blocks[s];
    const double pressure = Read<double>(record_, gs::kSdHydraulicPressures + r);
    const double quantity = Read<double>(record_, gs::kSdHydraulicQuantities + r);
    block.Pressurised = pressure >= kPressurised ? 1 : 0;
    block.Bytes[0] = Read<uint8_t>(record_, gs::kSdHydraulicBytes + r);
    block.Bytes[1] = Read<uint8_t>(record_, gs::kSdHydraulicBytes + r + 1);
    for (size_t i = 0; i < 3; ++i) block.Bytes2[i] = Read<uint8_t>(record_, gs::kSdHydraulicBytes + r + 2 + i);
    block.QuantityUp = quantity > 1.0 ? 1 : 0;
    block.PumpLow = block.Bytes2[0] != 0 && lastEnginePump_[s] != 0 && lastPumpByte_[s] == 0 ? 1 : 0;
    block.PressurisedCopy = block.Pressurised;
    block.Pressure = {static_cast<float>(pressure), pressure >= kPressurised ? 0 : 2};
    block.Quantity = {static_cast<float>(quantity), 0};
  }
  SdHydraulicBlock& fourth = page.Blocks[3];
  fourth.Pressurised = page.Blocks[0].Pressurised;
  fourth.Bytes[0] = 0;
  fourth.Bytes2[0] = Read<uint8_t>(record_, gs::kSdHydraulicFourthPumpByte);
  fourth.QuantityUp = page.Blocks[0].QuantityUp;
  fourth.PumpLow = fourth.Bytes2[0] != 0 && lastEnginePump_[3] != 0 && lastPumpByte_[3] == 0 ? 1 : 0;
  fourth.PressurisedCopy = fourth.Pressurised;
  fourth.Quantity = {page.Blocks[0].Quantity.Value, 0};
  // Pumps 0 and 1 are engine 1's, pumps 2 and 3 engine 2's.
  for (size_t p = 0; p < 4; ++p) {
    const bool running = record_->EngineBlocks[p / 2].Running != 0;
    SdHydraulicBlock& block = page.Blocks[p];
    block.EnginePump = Byte(record_, gs::kSdEnginePumps + 2 * p + 1) && running ? 1 : 0;
    block.PumpByte = Read<uint8_t>(record_, gs::kSdEnginePumps + 2 * p);
    lastEnginePump_[p] = block.EnginePump;
    lastPumpByte_[p] = block.PumpByte;
  }
  page.EngineRunning[0] = record_->EngineBlocks[0].Running != 0 ? 1 : 0;
  page.EngineRunning[1] = record_->EngineBlocks[1].Running != 0 ? 1 : 0;
}

// An invalid tank signal keeps the last value with state 1.
void SdHydraulicFuelPages::Tanks(SdFuelPage& page) {
  for (size_t t = 0; t < 8; ++t) {
    const ArincSourceSlot* slot = bus3_->GetSourceRecord(kFuelLri, kTankSignals[t], 0);
    if (slot->Valid != 0) tanks_[t] = RoundedDownToTens(slot->Value.Double);
    page.Tanks[t] = {tanks_[t], slot->Valid != 0 ? 0 : 1};
  }
}

void SdHydraulicFuelPages::WideBodyFuel(float fuelOnBoard, int32_t fuelState) {
  record_->SdData.PageId = kFuelPageId;
  SdFuelPage& page = record_->SdData.Fuel;
  Tanks(page);
  for (size_t i = 0; i < 3; ++i) {
    page.Values[i] = {static_cast<float>(Read<double>(record_, gs::kSdFuelValues[i])), 0};
  }
  page.FuelOnBoard = {RoundedDownToTens(fuelOnBoard), fuelState};
  const bool computer = bus3_->IsLriActive(kFuelLri);
  for (size_t v = 0; v < 11; ++v) {
    if (!computer) {
      page.ValveWords[v] = kSilentValve;
    } else if (v < 3 || v > 5) {
      page.ValveWords[v] = Read<int32_t>(record_, gs::kSdFuelValveWords + 4 * v);
    }
  }
  float total = 0.0f;
  for (int e = 0; e < 2; ++e) {
    if (engines_.FuelUsed(e, page.FuelUsed[e])) total += page.FuelUsed[e].Value;
  }
  page.TotalUsed = {total, 0};
  page.EngineRunning[0] = record_->EngineBlocks[0].Running != 0 ? 1 : 0;
  page.EngineRunning[1] = record_->EngineBlocks[1].Running != 0 ? 1 : 0;
  page.RunSwitches[0] = record_->EngineRunSwitch != 0 ? 1 : 0;
  page.RunSwitches[1] = Byte(record_, gs::kSdSecondRunSwitch) ? 1 : 0;
  const auto discrete = [&](int32_t signal, int32_t position) {
    return bus3_->GetDescrete(signal, position, kFuelLri, 0);
  };
  page.Fmu272[0] = discrete(kFmu272, 3) ? 1 : 0;
  page.Fmu272[1] = discrete(kFmu272, 4) ? 1 : 0;
  page.Fmu270 = discrete(kFmu270, 4) ? 1 : 0;
  const int32_t pumps[4][2] = {{kFmu272, 5}, {kFmu272, 6}, {kFmu270, 5}, {kFmu270, 6}};
  for (size_t i = 0; i < 4; ++i) {
    page.PumpDiscretes[i] = computer ? (discrete(pumps[i][0], pumps[i][1]) ? 1 : 0) : kSilentPump;
  }
  if (computer) page.Discrete7 = discrete(kFmu272, 7) ? 1 : 0;
  page.Words[0] = Read<uint16_t>(record_, gs::kSdFuelWords);
  page.Words[1] = Read<uint16_t>(record_, gs::kSdFuelWords + 2);
}
