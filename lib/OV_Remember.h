#pragma once
// Holds a current and a previous value of one kind (boolean or integer) and
// tells whether it changed, rose or fell since it was last acknowledged.
// Typical use once per tick: SetBool or SetInt with the live value, then
// HasChanged or RisingEdge(true) to act once per change.
#include <cstdint>

class OV_Remember {
 public:
  enum Kind : uint8_t { kBoolean = 0, kInteger = 1 };

  OV_Remember() = default;
  OV_Remember(const OV_Remember& other) = default;
  ~OV_Remember() = default;

  void SetBool(bool value);
  void SetInt(int32_t value);
  OV_Remember& operator=(int32_t value);
  OV_Remember& operator+=(int32_t value);
  OV_Remember& operator++();
  // Takes the other's current boolean only; nothing else changes.
  OV_Remember& operator=(const OV_Remember& other);

  bool IsChanged() const;
  void Acknowledge();
  bool HasChanged();
  bool HasBecomeTrue();
  bool RisingEdge(bool acknowledge);
  bool FallingEdge(bool acknowledge);
  bool IsRisingEdge() { return RisingEdge(true); }
  bool IsFallingEdge() { return FallingEdge(true); }

  int32_t GetInt() const { return currentInt_; }
  bool GetBool() const { return currentBool_ != 0; }
  int32_t GetIntChange() const;
  bool IsSetOrInt() const;
  bool IsClearBool() const;
  Kind GetKind() const { return static_cast<Kind>(kind_); }

  // The module's ident registration; nothing calls it.
  static void ReportRevision();

 private:
  bool IsTrue() const;

  uint8_t kind_ = kBoolean;
  uint8_t currentBool_ = 0;
  uint8_t previousBool_ = 0;
  int32_t currentInt_ = -1;
  int32_t previousInt_ = -1;
};
