#pragma once
// A view of one simulated ARINC bus area of the shared record. A signal
// (label 0..126) has three source slots so that redundant units can each
// deliver their copy; a producer registers itself as a slot's source, writes
// the value and its validity; a consumer reads the mean of the valid doubles,
// or the first valid integer or boolean, of the slots whose source unit is
// active. Which signals a bus carries is fixed in a built-in table.
//
// Every operation checks the signal number (0..126), the source slot (0..2)
// and the source unit (0..76) it is given, and a view whose bus number has no
// bus area (only buses 1 to 4 have one) refuses every operation, so nothing
// can write outside the bus area.
#include <cstdint>

#include "lib/OV_ErrorReport.h"
#include "lib/OV_P_0001_02_genericSim.h"

inline constexpr int MAX_BUS_SYMBOLS = 127;  // signals 0..126
inline constexpr int MAX_LRI_ON_BUS = 76;    // source units 0..76
inline constexpr int MAX_SOURCE_SLOTS = 3;   // slots 0..2

enum ArincSignalType : int32_t {
  ARINC_DOUBLE = 1,
  ARINC_INT = 2,
  ARINC_BOOL = 3,
  ARINC_NO_TYPE = 4,
};

class OVP0001_02_ArincBus : public OV_ErrorReport {
 public:
  // The bus number is kept within 0..5; the area must be that bus's area.
  OVP0001_02_ArincBus(int32_t busNumber, void* area);
  // Bus n (1..4) of the record.
  OVP0001_02_ArincBus(OV_P_0001_02_genericSim* record, int32_t busNumber);
  ~OVP0001_02_ArincBus();

  int32_t GetBusNumber() const { return busNumber_; }
  // False when the view has no usable bus area.
  bool HasArea() const { return area_ != nullptr; }

  // Checks.
  bool IsSignalOnThisBus(int32_t signal);
  bool IsSourcedBy(int32_t signal, int32_t slot, int32_t lri);
  bool IsSourcedByLri(int32_t lri, int32_t signal, int32_t slot);

  // Producer operations.
  bool SetSource(int32_t signal, int32_t slot, int32_t lri);
  // True when the signal is on this bus, even when nothing could be written.
  bool SetSignalValue(int32_t signal, const void* value, int32_t type, int32_t lri, int32_t slot);
  bool SetDoubleValue(int32_t signal, double value, int32_t lri, int32_t slot);
  bool SetIntValue(int32_t signal, int32_t value, int32_t lri, int32_t slot);
  bool SetBoolValue(int32_t signal, bool value, int32_t lri, int32_t slot);
  bool SetSignalValidity(int32_t signal, int32_t slot, int32_t lri, bool valid);
  bool SetSignal(int32_t signal, const void* value, int32_t type, int32_t lri, int32_t slot, bool valid);
  // Sets the validity of every signal whose slot is sourced by the unit.
  void SetLriValidity(int32_t slot, int32_t lri, bool valid);
  void SetLriActive(bool active, int32_t lri);
  bool SetDescrete(int32_t signal, int32_t position, bool value, int32_t lri, int32_t slot);
  bool SetDescreteSignal(int32_t signal, int32_t position, bool value, int32_t lri, int32_t slot);

  // Consumer operations; each read sets the last-read-valid flag.
  bool GetSignalValue(int32_t signal, void* destination, int32_t type);
  bool GetSignalValue(int32_t signal, double& value) { return GetSignalValue(signal, &value, ARINC_DOUBLE); }
  bool GetSignalValue(int32_t signal, int32_t& value) { return GetSignalValue(signal, &value, ARINC_INT); }
  bool GetSignalValue(int32_t signal, bool& value) { return GetSignalValue(signal, &value, ARINC_BOOL); }
  double GetDoubleValue(int32_t signal);
  int32_t GetIntValue(int32_t signal);
  bool GetBoolValue(int32_t signal);
  bool GetLastReadValid() const { return lastReadValid_; }
  bool IsLriActive(int32_t lri) const;
  // That unit's copy of the signal, or an empty invalid slot.
  const ArincSourceSlot* GetSourceRecord(int32_t lri, int32_t signal, int32_t slot) const;
  bool GetDescrete(int32_t signal, int32_t position, int32_t lri, int32_t slot);
  bool GetDescreteSignal(int32_t signal, int32_t position, int32_t lri, int32_t slot);

  // The built-in signal table.
  static int32_t GetSignalType(int32_t signal);
  static const char* GetSignalName(int32_t signal);

 private:
  bool CheckArea(const char* where);
  bool CheckSignal(const char* where, int32_t signal);
  bool CheckSlot(const char* where, int32_t slot);
  bool CheckLri(const char* where, int32_t lri);
  bool CheckPosition(const char* where, int32_t position);
  bool CheckSignalAndSlot(const char* where, int32_t signal, int32_t slot) {
    return CheckArea(where) && CheckSignal(where, signal) && CheckSlot(where, slot);
  }
  ArincSourceSlot& Slot(int32_t signal, int32_t slot) { return area_->Signals[signal][slot]; }
  bool CountsAsLive(const ArincSourceSlot& slot) const;
  const ArincSourceSlot* FirstLiveSlot(int32_t signal);

  ArincSourceSlot emptySlot_{};
  ArincBusArea* area_ = nullptr;
  int32_t busNumber_ = 0;
  bool lastReadValid_ = false;
};
