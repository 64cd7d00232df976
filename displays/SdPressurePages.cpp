#include "displays/SdPressurePages.h"

#include <cmath>
#include <cstring>

#include "displays/SdEnginePages.h"
#include "displays/SdPressureBlock.h"

namespace {
namespace gs = generic_sim;
constexpr float kNoZoneData = -1.0f;
constexpr float kCondPackTemperatureLow = 300.0f;
constexpr float kPackPressureUp = 27578.607329033926f;  // Pa: 4 psi
// The wide-body CRUISE page's limits on the cabin values.
constexpr double kCabinAltitudeLimit = 2910.84;              // m: 9550 ft
constexpr double kCabinVerticalSpeedLimit = 9.1441111923921;  // m/s: 1800 ft/min
constexpr double kDifferentialPressureLimit = 61017.66871548756;  // Pa: 8.85 psi

uint8_t ByteAt(const OV_P_0001_02_genericSim& record, size_t offset) { return gs::ValueAt<uint8_t>(record, offset); }
uint8_t IsClear(const OV_P_0001_02_genericSim& record, size_t offset) { return ByteAt(record, offset) == 0 ? 1 : 0; }
}  // namespace

void SdPressurePages::Press() {
  record_->SdData.PageId = cabin_.NarrowBodyPanels() ? kNarrowBodyPanelsPressPageId : kPressPageId;
  SdPressPage& page = record_->SdData.Press;
  page.Cabin = cabin_.Compute();
  page.ModeByteClear = IsClear(*record_, gs::kSdPressModeByte);
  page.Word = gs::ValueAt<int32_t>(*record_, gs::kSdPressWord);
  for (size_t i = 0; i < 2; ++i) page.Values[i] = static_cast<float>(gs::ValueAt<double>(*record_, gs::kSdPressValues[i]));
  for (size_t i = 0; i < 10; ++i) page.Bytes[i] = ByteAt(*record_, gs::kSdPressBytes[i]);
}

int32_t SdPressurePages::ZoneTemperatures(float (&zones)[6]) const {
  const int32_t valid = gs::ValueAt<int32_t>(*record_, gs::kSdZonesValid);
  for (size_t k = 0; k < 6; ++k) {
    zones[k] = valid != 0 ? static_cast<float>(gs::ValueAt<double>(*record_, gs::kSdZoneTemperatures + 8 * k))
                          : kNoZoneData;
  }
  return valid;
}

void SdPressurePages::WideBodyCond() {
  record_->SdData.PageId = kCondPageId;
  SdCondPage& page = record_->SdData.Cond;
  page.ZonesValid = ZoneTemperatures(page.Zones);
  for (size_t k = 0; k < 9; ++k) {
    for (size_t j = 0; j < 2; ++j) {
      page.Pairs[k][j] = page.ZonesValid != 0
                             ? static_cast<float>(gs::ValueAt<double>(*record_, gs::kSdZonePairs[j] + 8 * k))
                             : kNoZoneData;
    }
  }
  for (size_t p = 0; p < 2; ++p) {
    SdPackBlock& pack = page.Packs[p];
    pack.Temperature = gs::ValueAt<float>(*record_, gs::kSdPacks[p]);
    pack.Pressure = gs::ValueAt<float>(*record_, gs::kSdPacks[p] + 4);
    pack.TemperatureLow = pack.Temperature < kCondPackTemperatureLow ? 1 : 0;
    pack.PressureUp = pack.Pressure > kPackPressureUp ? 1 : 0;
  }
  for (size_t i = 0; i < 3; ++i) page.Words[i] = gs::ValueAt<int32_t>(*record_, gs::kSdCondWords + 4 * i);
  for (size_t i = 0; i < 3; ++i) page.Bytes[i] = ByteAt(*record_, gs::kSdCondBytes[i]);
  const int32_t mode = gs::ValueAt<int32_t>(*record_, gs::kSdCondModeWord);
  page.ModeIs[0] = mode == 7 ? 1 : 0;
  page.ModeIs[1] = mode == 0 ? 1 : 0;
  page.ModeIs[2] = mode == 1 ? 1 : 0;
}

void SdPressurePages::NarrowBodyCond() {
  record_->SdData.PageId = kNarrowBodyCondPageId;
  const auto* bytes = reinterpret_cast<const uint8_t*>(record_);
  std::memcpy(record_->SdData.NarrowBodyCond.Block, bytes + gs::kSdNarrowBodyCondBlock,
              sizeof record_->SdData.NarrowBodyCond.Block);
}

// Fuel used, oil quantity and the first vibrations of each engine.
void SdPressurePages::CruiseEngines(SdCruiseEngines& out, int vibrations) {
  for (int e = 0; e < 2; ++e) engines_.FuelUsed(e, out.FuelUsed[e]);
  for (int e = 0; e < 2; ++e) engines_.OilQuantity(e, out.Oil[e].Quantity);
  for (int e = 0; e < 2; ++e) engines_.Vibrations(e, out.Vibration[e], vibrations);
}

void SdPressurePages::CruiseCabinTail(SdCruiseCabin& out, uint8_t byte) const {
  out.Byte = byte;
  out.ModeByteClear = IsClear(*record_, gs::kSdPressModeByte);
  out.Word = gs::ValueAt<int32_t>(*record_, gs::kSdPressWord);
}

// Over its limit a cabin value is an advisory while the advisory byte is
// set and a caution otherwise.
int32_t SdPressurePages::WideBodyCruiseState(double magnitude, double limit) const {
  if (magnitude <= limit) return 0;
  return record_->AdvisoryFlag != 0 ? 4 : 2;
}

void SdPressurePages::WideBodyCruise() {
  record_->SdData.PageId = kCruisePageId;
  SdCruisePage& page = record_->SdData.Cruise;
  page.ZonesValid = ZoneTemperatures(page.Zones);
  SdCabinPressureBlock& cabin = page.Cabin.Cabin;
  cabin.Base = static_cast<float>(gs::ValueAt<double>(*record_, gs::kSdCabinBaseValue));
  const double altitude = gs::ValueAt<double>(*record_, gs::kSdCabinAltitude);
  cabin.Altitude = {static_cast<float>(altitude), WideBodyCruiseState(altitude, kCabinAltitudeLimit)};
  const double verticalSpeed = gs::ValueAt<double>(*record_, gs::kSdCabinVerticalSpeed);
  cabin.VerticalSpeed = {static_cast<float>(verticalSpeed),
                         WideBodyCruiseState(std::fabs(verticalSpeed), kCabinVerticalSpeedLimit)};
  const double pressure = gs::ValueAt<double>(*record_, gs::kSdDifferentialPressure);
  cabin.DifferentialPressure = {static_cast<float>(pressure), WideBodyCruiseState(pressure, kDifferentialPressureLimit)};
  CruiseCabinTail(page.Cabin, 1);
  page.Engines.EngineTypeZero = record_->Engine == 0 ? 1 : 0;
  CruiseEngines(page.Engines, 3);
}

void SdPressurePages::NarrowBodyCruise() {
  record_->SdData.PageId = kNarrowBodyCruisePageId;
  SdNarrowBodyCruisePage& page = record_->SdData.NarrowBodyCruise;
  const size_t* words = gs::kSdNarrowBodyCruiseWords;
  page.Words[0] = gs::ValueAt<int32_t>(*record_, words[0]);
  page.Words[1] = gs::ValueAt<int32_t>(*record_, words[1]);
  page.Words[2] = 0;
  page.Words[3] = gs::ValueAt<int32_t>(*record_, words[2]);
  page.Words[4] = 0;
  page.Words[5] = 0;
  const size_t block = gs::kSdNarrowBodyCondBlock;
  page.AnyConditioningByte = ByteAt(*record_, block) != 0 || ByteAt(*record_, block + 1) != 0 ||
                                     ByteAt(*record_, block + 2) != 0
                                 ? 1
                                 : 0;
  page.Cabin.Cabin = cabin_.Compute();
  CruiseCabinTail(page.Cabin, ByteAt(*record_, gs::kSdPressBytes[9]));  // PRESS's last byte
  CruiseEngines(page.Engines, 2);
}
