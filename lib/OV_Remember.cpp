/*
 * Edge detection here is a comparison of the current value with the last acknowledged one. SetBool
 * and SetInt choose the kind and change only the current side; the change and edge queries compare
 * the pair that kind selects, and Acknowledge copies current over previous. HasChanged and
 * HasBecomeTrue acknowledge on their own, so a second call without a new value returns false,
 * while IsChanged and GetIntChange leave the difference standing.
 */
#include "lib/OV_Remember.h"

#include "lib/ConfigControl.h"

namespace {
constexpr const char* kSourceIdent = "%Z% OV_Remember OV2111:01 OV_Remember $Revision: 1.3 $ ";
constexpr const char* kHeaderIdent = "%Z% OV_Remember OV2111:02 OV_Remember $Revision: 1.2 $ ";
}  // namespace

void OV_Remember::ReportRevision() {
  static bool registered = false;
  ConfigControlRegisterModule(registered, "OV_Remember", {kHeaderIdent, kSourceIdent});
}

void OV_Remember::SetBool(bool value) {
  kind_ = kBoolean;
  currentBool_ = value ? 1 : 0;
}

// Both integers start at -1, so a first SetInt(0) counts as a change and a first SetInt(-1) does
// not.
void OV_Remember::SetInt(int32_t value) {
  kind_ = kInteger;
  currentInt_ = value;
}

OV_Remember& OV_Remember::operator=(int32_t value) {
  SetInt(value);
  return *this;
}

OV_Remember& OV_Remember::operator+=(int32_t value) {
  kind_ = kInteger;
  // Wraps like the 32-bit counter it stands for instead of overflowing.
  currentInt_ = static_cast<int32_t>(static_cast<uint32_t>(currentInt_) + static_cast<uint32_t>(value));
  return *this;
}

OV_Remember& OV_Remember::operator++() { return *this += 1; }

OV_Remember& OV_Remember::operator=(const OV_Remember& other) {
  currentBool_ = other.currentBool_;
  return *this;
}

bool OV_Remember::IsTrue() const { return kind_ == kInteger ? currentInt_ != 0 : currentBool_ != 0; }

bool OV_Remember::IsChanged() const {
  return kind_ == kInteger ? currentInt_ != previousInt_ : currentBool_ != previousBool_;
}

void OV_Remember::Acknowledge() {
  if (kind_ == kInteger) {
    previousInt_ = currentInt_;
  } else {
    previousBool_ = currentBool_;
  }
}

bool OV_Remember::HasChanged() {
  const bool changed = IsChanged();
  Acknowledge();
  return changed;
}

bool OV_Remember::HasBecomeTrue() {
  // Must be evaluated before Acknowledge, which makes both sides equal. For integers a change to a
  // nonzero value counts as a rise: 3 to 5 does, 5 to 0 does not.
  const bool rose = IsChanged() && IsTrue();
  Acknowledge();
  return rose;
}

bool OV_Remember::RisingEdge(bool acknowledge) {
  const bool rose = IsChanged() && IsTrue();
  if (acknowledge) Acknowledge();
  return rose;
}

bool OV_Remember::FallingEdge(bool acknowledge) {
  const bool fell = IsChanged() && !IsTrue();
  if (acknowledge) Acknowledge();
  return fell;
}

int32_t OV_Remember::GetIntChange() const {
  if (kind_ != kInteger) return 0;
  // Unsigned subtraction carries the difference across a wrap: from 2147483647 to -2147483648
  // gives 1.
  return static_cast<int32_t>(static_cast<uint32_t>(currentInt_) - static_cast<uint32_t>(previousInt_));
}

bool OV_Remember::IsSetOrInt() const { return kind_ == kInteger || currentBool_ != 0; }

bool OV_Remember::IsClearBool() const { return kind_ == kBoolean && currentBool_ == 0; }
