/*
 * Checks the ARINC bus class by driving it against a zeroed simulation record and comparing both
 * its answers and the raw bytes it leaves there. A bus object works on one bus area inside that
 * record, so its state lives in the record and tests may read or alter it directly. A unit is
 * first registered for a slot with SetSource, then writes a value and marks it valid; a signal
 * read uses only slots that are valid and whose unit is active. Refused calls leave a text for
 * GetErrorText, which the tests compare word for word.
 */
#include "lib/OVP0001_02_ArincBus.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace {
// Owns the record for one test. GoogleTest builds a new fixture for each test, and the record
// outlives the bus objects in the test body that point into it.
class ArincBusTest : public testing::Test {
 protected:
  void SetUp() override {
    record_ = std::make_unique<OV_P_0001_02_genericSim>();
    // Clears padding bytes as well as members, because the tests scan the record byte by byte and
    // count anything non-zero as a write.
    std::memset(record_.get(), 0, sizeof *record_);
  }
  // Bytes of the record outside the given bus area that are not zero.
  int BytesChangedOutside(int bus) const {
    const auto* bytes = reinterpret_cast<const unsigned char*>(record_.get());
    // The area is the half-open range from start to start + sizeof(ArincBusArea), so the byte just
    // after it is already counted as outside.
    const long start = generic_sim::ArincBusOffset(bus);
    int changed = 0;
    for (long i = 0; i < static_cast<long>(sizeof *record_); ++i) {
      if (i >= start && i < start + static_cast<long>(sizeof(ArincBusArea))) continue;
      // The comparison adds 0 or 1. It relies on the record starting at zero, so a stray write of
      // a zero would not be seen.
      changed += bytes[i] != 0;
    }
    return changed;
  }
  std::unique_ptr<OV_P_0001_02_genericSim> record_;
};
}  // namespace

TEST_F(ArincBusTest, DoubleSignalIsTheMeanOfValidSlotsOfActiveUnits) {
  OVP0001_02_ArincBus bus(1, &record_->ArincBus[0]);
  const int signal = 40;  // ALTITUDE_SIGNAL, carried by bus 1
  // Unit 1 feeds slot 0 and unit 3 feeds slot 2. Slot 1 is never marked valid, so it takes no part
  // in the mean.
  ASSERT_TRUE(bus.SetSource(signal, 0, 1));
  ASSERT_TRUE(bus.SetSource(signal, 2, 3));
  bus.SetLriActive(true, 1);
  bus.SetLriActive(true, 3);
  double ten = 10.0, twenty = 20.0;
  EXPECT_TRUE(bus.SetSignalValue(signal, &ten, ARINC_DOUBLE, 1, 0));
  EXPECT_TRUE(bus.SetSignalValue(signal, &twenty, ARINC_DOUBLE, 3, 2));
  ASSERT_TRUE(bus.SetSignalValidity(signal, 0, 1, true));
  ASSERT_TRUE(bus.SetSignalValidity(signal, 2, 3, true));

  double value = 0.0;
  EXPECT_TRUE(bus.GetSignalValue(signal, value));
  // Both slots count: (10 + 20) / 2 = 15. With unit 3 inactive only slot 0 is left, and the mean
  // becomes 10 although slot 2 keeps its value and valid flag.
  EXPECT_EQ(value, 15.0);
  bus.SetLriActive(false, 3);
  EXPECT_TRUE(bus.GetSignalValue(signal, value));
  EXPECT_EQ(value, 10.0);
  bus.SetLriValidity(0, 1, false);  // unit 1 fails: all its outputs invalid
  EXPECT_FALSE(bus.GetSignalValue(signal, value));
  // A failed read overwrites the caller's variable with zero; it held 10 from the read before.
  EXPECT_EQ(value, 0.0);
  EXPECT_FALSE(bus.GetLastReadValid());
  // The slots live in the record at their offsets.
  const auto* area = reinterpret_cast<const unsigned char*>(record_.get()) + 35264;
  EXPECT_EQ(area[1], 1);  // unit 1 active
  double stored;
  // For signal 40, slot 2 the offset is 80 + 48 * 40 + 16 * 2 + 8 = 2040: signals start 80 bytes
  // into the area, each takes three slots of 16 bytes, and the value sits 8 bytes into its slot.
  // Other programs share this layout, so a change to it must fail here.
  std::memcpy(&stored, area + 80 + 48 * signal + 16 * 2 + 8, sizeof stored);
  EXPECT_EQ(stored, 20.0);
}

TEST_F(ArincBusTest, IntegerAndBooleanSignalsTakeTheFirstLiveSlot) {
  OVP0001_02_ArincBus bus(record_.get(), 3);
  const int flapSetting = 55;  // integer signal on bus 3
  // Slots 0, 1 and 2 get units 10, 11 and 12 with values 100, 101 and 102, all of them active.
  for (int slot = 0; slot < 3; ++slot) {
    ASSERT_TRUE(bus.SetSource(flapSetting, slot, 10 + slot));
    bus.SetLriActive(true, 10 + slot);
    int32_t v = 100 + slot;
    bus.SetSignalValue(flapSetting, &v, ARINC_INT, 10 + slot, slot);
  }
  // Slot 0 stays without a valid flag, so the first live slot is 1 and the read gives 101. No mean
  // is taken over 101 and 102.
  bus.SetSignalValidity(flapSetting, 1, 11, true);
  bus.SetSignalValidity(flapSetting, 2, 12, true);
  int32_t value = 0;
  EXPECT_TRUE(bus.GetSignalValue(flapSetting, value));
  EXPECT_EQ(value, 101);

  const int gear = 56;  // LG_DESCRETE_272, boolean
  ASSERT_TRUE(bus.SetSource(gear, 0, 28));
  bus.SetLriActive(true, 28);
  bool on = true;
  bus.SetSignalValue(gear, &on, ARINC_BOOL, 28, 0);
  bool read = false;
  // The unit is active and the value is written, but both the valid flag and the active flag are
  // needed for a read to succeed.
  EXPECT_FALSE(bus.GetSignalValue(gear, read));  // not yet valid
  EXPECT_FALSE(read);
  bus.SetSignalValidity(gear, 0, 28, true);
  EXPECT_TRUE(bus.GetSignalValue(gear, read));
  EXPECT_TRUE(read);
}

// A boolean signal handed over as a byte stores 1 for every byte but 0.
TEST_F(ArincBusTest, BooleanSignalStoresAnyNonZeroByteAsTrue) {
  OVP0001_02_ArincBus bus(record_.get(), 3);
  const int gear = 56;
  ASSERT_TRUE(bus.SetSource(gear, 0, 28));
  bus.SetLriActive(true, 28);
  ASSERT_TRUE(bus.SetSignalValidity(gear, 0, 28, true));
  for (const uint8_t byte : {uint8_t{0}, uint8_t{1}, uint8_t{2}, uint8_t{0x80}, uint8_t{0xFF}}) {
    ASSERT_TRUE(bus.SetSignalValue(gear, &byte, ARINC_BOOL, 28, 0));
    // The stored byte must be exactly 1, even for 0x80 or 0xFF. The cast to int makes a failure
    // print a number instead of a character.
    EXPECT_EQ(record_->ArincBus[2].Signals[gear][0].Value.Discretes[0], byte != 0 ? 1 : 0) << int{byte};
    EXPECT_EQ(bus.GetBoolValue(gear), byte != 0) << int{byte};
  }
}

TEST_F(ArincBusTest, DiscretesOfBooleanSignals) {
  OVP0001_02_ArincBus bus(record_.get(), 3);
  const int gear = 56;
  ASSERT_TRUE(bus.SetSource(gear, 1, 28));
  // Access to a single discrete needs only the registered source: unit 28 is neither active nor
  // marked valid here, yet the read back succeeds.
  EXPECT_TRUE(bus.SetDescrete(gear, 3, true, 28, 1));
  EXPECT_TRUE(bus.GetDescrete(gear, 3, 28, 1));
  EXPECT_FALSE(bus.GetDescrete(gear, 2, 28, 1));
  EXPECT_EQ(record_->ArincBus[2].Signals[gear][1].Value.Discretes[3], 1);

  // Positions run from 0 to 7, so 8 and -1 are the nearest refused values on either side.
  EXPECT_FALSE(bus.SetDescrete(gear, 8, true, 28, 1));
  EXPECT_STREQ(bus.GetErrorText(), "OVP0001_02_ArincBus::SetDescreteSignal\nLogical Position > 7\n>8<");
  EXPECT_FALSE(bus.SetDescrete(gear, -1, true, 28, 1));
  EXPECT_STREQ(bus.GetErrorText(), "OVP0001_02_ArincBus::SetDescreteSignal\nLogical Position < 0\n>-1<");
  const int flapLeft = 51;  // a double signal
  // The source is registered first so that the signal's type is the reason for the refusal.
  ASSERT_TRUE(bus.SetSource(flapLeft, 0, 28));
  EXPECT_FALSE(bus.SetDescrete(flapLeft, 0, true, 28, 0));
  EXPECT_STREQ(bus.GetErrorText(), "OVP0001_02_ArincBus::SetDescreteSignal\nSignal not of type ARINC_BOOL\n>51<");
  EXPECT_FALSE(bus.GetDescrete(flapLeft, 0, 28, 0));
}

TEST_F(ArincBusTest, OnlyTheRegisteredSourceWrites) {
  OVP0001_02_ArincBus bus(record_.get(), 1);
  ASSERT_TRUE(bus.SetSource(41, 0, 2));
  double v = 5.0;
  EXPECT_TRUE(bus.SetSignalValue(41, &v, ARINC_DOUBLE, 4, 0));  // on the bus, so true
  EXPECT_STREQ(bus.GetErrorText(), "OVP0001_02_ArincBus::IsSourcedBy\nSignal not sourced by this Lri\n>41<");
  // The true result above says only that the signal is on the bus. Slot 0 belongs to unit 2, so
  // the value from unit 4 is dropped; a caller has to look at the error text to notice.
  // SetSignalValidity reports the same refusal by returning false.
  EXPECT_EQ(record_->ArincBus[0].Signals[41][0].Value.Double, 0.0);
  EXPECT_FALSE(bus.SetSignalValidity(41, 0, 4, true));
  EXPECT_EQ(record_->ArincBus[0].Signals[41][0].Valid, 0);
}

TEST_F(ArincBusTest, SignalsAreCarriedByTheirBusOnly) {
  OVP0001_02_ArincBus bus1(record_.get(), 1);
  OVP0001_02_ArincBus bus2(record_.get(), 2);
  // A signal may be on more than one bus: 0 is on buses 1 and 2, while 77 is on bus 2 but not on
  // bus 1.
  EXPECT_TRUE(bus1.IsSignalOnThisBus(0));
  EXPECT_TRUE(bus2.IsSignalOnThisBus(0));
  EXPECT_TRUE(bus2.IsSignalOnThisBus(77));
  EXPECT_FALSE(bus1.IsSignalOnThisBus(77));
  EXPECT_STREQ(bus1.GetErrorText(), "OVP0001_02_ArincBus::IsSignalOnThisBus\nSignal not on this bus\n>77<");
  double v = 1.0;
  EXPECT_FALSE(bus1.SetSignalValue(77, &v, ARINC_DOUBLE, 0, 0));
  EXPECT_EQ(OVP0001_02_ArincBus::GetSignalType(55), ARINC_INT);
  EXPECT_STREQ(OVP0001_02_ArincBus::GetSignalName(119), "Wieght");
  // Type and name lookups need no bus object and accept numbers out of range, giving ARINC_NO_TYPE
  // or an empty string.
  EXPECT_EQ(OVP0001_02_ArincBus::GetSignalType(127), ARINC_NO_TYPE);
  EXPECT_STREQ(OVP0001_02_ArincBus::GetSignalName(-1), "");
}

// Every operation that takes a signal, slot or unit refuses one outside its
// range with its own text, and nothing outside the bus area changes.
struct RangeCase {
  // Becomes the last part of the test's name, so it must be unique in the table and hold only
  // letters, digits and underscores.
  const char* name;
  // Returns false when the bus refused the call.
  std::function<bool(OVP0001_02_ArincBus&)> call;
  const char* error;
};

// Combines the fixture's zeroed record with a table entry from GetParam.
class ArincBusRange : public ArincBusTest, public testing::WithParamInterface<RangeCase> {};

TEST_P(ArincBusRange, IsRefusedWithoutWriting) {
  OVP0001_02_ArincBus bus(record_.get(), 4);
  EXPECT_FALSE(GetParam().call(bus));
  EXPECT_STREQ(bus.GetErrorText(), GetParam().error);
  // Together with the loop below this covers the whole record: bus 4 uses ArincBus[3], and
  // everything else must still be zero.
  EXPECT_EQ(BytesChangedOutside(4), 0);
  const auto* area = reinterpret_cast<const unsigned char*>(&record_->ArincBus[3]);
  for (size_t i = 0; i < sizeof(ArincBusArea); ++i) ASSERT_EQ(area[i], 0) << i;
}

// The first refused values are 127 for a signal, 77 for a unit and 3 for a slot, besides
// negatives. Cases expecting a text from IsSourcedBy pass unit 0, which equals SourceLri in a
// zeroed slot. SetLriValidity gives no result, so its case returns false itself and rests on the
// text. Getters that return a value are judged by GetLastReadValid, and SetSignalValue is joined
// with IsSourcedBy because its own result does not report a refused slot.
const RangeCase kRanges[] = {
    {"SetSourceSignal127", [](auto& b) { return b.SetSource(127, 0, 1); },
     "OVP0001_02_ArincBus::SetSource\nSignal > MAX_BUS_SYMBOLS\n>127<"},
    {"SetSourceSignalNegative", [](auto& b) { return b.SetSource(-1, 0, 1); },
     "OVP0001_02_ArincBus::SetSource\nSignal < 0\n>-1<"},
    {"SetSourceLri77", [](auto& b) { return b.SetSource(31, 0, 77); },
     "OVP0001_02_ArincBus::SetSource\nLri > MAX_LRI_ON_BUS\n>77<"},
    {"SetSourceLriNegative", [](auto& b) { return b.SetSource(31, 0, -2); },
     "OVP0001_02_ArincBus::SetSource\nLri < 0\n>-2<"},
    {"SetSourceSlot3", [](auto& b) { return b.SetSource(31, 3, 1); },
     "OVP0001_02_ArincBus::SetSource\nSlot > MAX_SOURCE_SLOTS\n>3<"},
    {"SetSourceSlotNegative", [](auto& b) { return b.SetSource(31, -1, 0); },
     "OVP0001_02_ArincBus::SetSource\nSlot < 0\n>-1<"},
    {"SetDoubleValueSlot3", [](auto& b) { return b.SetDoubleValue(31, 1.0, 0, 3); },
     "OVP0001_02_ArincBus::IsSourcedBy\nSlot > MAX_SOURCE_SLOTS\n>3<"},
    {"SetIntValueSignal500", [](auto& b) { return b.SetIntValue(500, 1, 0, 0); },
     "OVP0001_02_ArincBus::IsSourcedBy\nSignal > MAX_BUS_SYMBOLS\n>500<"},
    {"SetBoolValueSignalNegative", [](auto& b) { return b.SetBoolValue(-5, true, 0, 0); },
     "OVP0001_02_ArincBus::IsSourcedBy\nSignal < 0\n>-5<"},
    {"SetSignalValueSlot7", [](auto& b) { double v = 1.0; return b.SetSignalValue(31, &v, ARINC_DOUBLE, 0, 7) && b.IsSourcedBy(31, 7, 0); },
     "OVP0001_02_ArincBus::IsSourcedBy\nSlot > MAX_SOURCE_SLOTS\n>7<"},
    {"SetSignalValiditySlot3", [](auto& b) { return b.SetSignalValidity(31, 3, 0, true); },
     "OVP0001_02_ArincBus::IsSourcedBy\nSlot > MAX_SOURCE_SLOTS\n>3<"},
    {"SetLriValiditySlot3", [](auto& b) { b.SetLriValidity(3, 0, true); return false; },
     "OVP0001_02_ArincBus::SetLriValidity\nSlot > MAX_SOURCE_SLOTS\n>3<"},
    {"SetDescreteSlot5", [](auto& b) { return b.SetDescrete(38, 0, true, 0, 5); },
     "OVP0001_02_ArincBus::IsSourcedBy\nSlot > MAX_SOURCE_SLOTS\n>5<"},
    {"SetDescreteSignalSignal200", [](auto& b) { return b.SetDescreteSignal(200, 0, true, 0, 0); },
     "OVP0001_02_ArincBus::IsSourcedBy\nSignal > MAX_BUS_SYMBOLS\n>200<"},
    {"GetDescreteSignalSlot3", [](auto& b) { return b.GetDescreteSignal(38, 0, 0, 3); },
     "OVP0001_02_ArincBus::IsSourcedBy\nSlot > MAX_SOURCE_SLOTS\n>3<"},
    {"GetDoubleValueSignal127", [](auto& b) { b.GetDoubleValue(127); return b.GetLastReadValid(); },
     "OVP0001_02_ArincBus::GetDoubleValue\nSignal > MAX_BUS_SYMBOLS\n>127<"},
    {"GetIntValueSignalNegative", [](auto& b) { b.GetIntValue(-1); return b.GetLastReadValid(); },
     "OVP0001_02_ArincBus::GetIntValue\nSignal < 0\n>-1<"},
    {"GetBoolValueSignal999", [](auto& b) { return b.GetBoolValue(999) || b.GetLastReadValid(); },
     "OVP0001_02_ArincBus::GetBoolValue\nSignal > MAX_BUS_SYMBOLS\n>999<"},
    {"IsSourcedByLri99", [](auto& b) { return b.IsSourcedByLri(99, 31, 0); },
     "OVP0001_02_ArincBus::IsSourcedByLri\nLri > MAX_LRI_ON_BUS\n>99<"},
};

INSTANTIATE_TEST_SUITE_P(Cases, ArincBusRange, testing::ValuesIn(kRanges),
                         [](const testing::TestParamInfo<RangeCase>& info) { return info.param.name; });

TEST_F(ArincBusTest, SourceRecordIsTheUnitsOwnSlotOrAnEmptyOne) {
  OVP0001_02_ArincBus bus(record_.get(), 1);
  ASSERT_TRUE(bus.SetSource(17, 1, 5));
  double lat = 51.5;
  bus.SetSignalValue(17, &lat, ARINC_DOUBLE, 5, 1);
  bus.SetSignalValidity(17, 1, 5, true);
  // The slot's own valid flag is already 1, so the 0 seen here comes from the empty slot handed
  // out instead.
  EXPECT_EQ(bus.GetSourceRecord(5, 17, 1)->Valid, 0);  // unit not active: empty slot
  bus.SetLriActive(true, 5);
  const ArincSourceSlot* slot = bus.GetSourceRecord(5, 17, 1);
  // Comparing addresses shows that the caller gets the slot inside the record, not a copy.
  EXPECT_EQ(slot, &record_->ArincBus[0].Signals[17][1]);
  EXPECT_EQ(slot->Value.Double, 51.5);
  // Each refusal still returns a pointer that can be read: a unit that is not the source, then
  // slot 3, signal 127 and unit 77.
  EXPECT_EQ(bus.GetSourceRecord(4, 17, 1)->Valid, 0);
  EXPECT_EQ(bus.GetSourceRecord(5, 17, 3)->Valid, 0);
  EXPECT_EQ(bus.GetSourceRecord(5, 127, 1)->Valid, 0);
  EXPECT_EQ(bus.GetSourceRecord(77, 17, 1)->Valid, 0);
  EXPECT_FALSE(bus.IsLriActive(77));
  EXPECT_FALSE(bus.IsLriActive(-1));
}

TEST_F(ArincBusTest, SourceIdsBeyondTheUnitsFromTheRecordAreNotActive) {
  // Another program left a source id outside 0..76 with a valid flag.
  OVP0001_02_ArincBus bus(record_.get(), 1);
  // Written straight into the record because SetSource would refuse this id. The read must check
  // the range before using the id to look up an active flag.
  record_->ArincBus[0].Signals[40][0].SourceLri = 100000;
  record_->ArincBus[0].Signals[40][0].Valid = 1;
  record_->ArincBus[0].Signals[40][0].Value.Double = 3.0;
  // Starts at 1 so that the 0 expected below proves the failed read wrote to it.
  double value = 1.0;
  EXPECT_FALSE(bus.GetSignalValue(40, value));
  EXPECT_EQ(value, 0.0);
}

TEST_F(ArincBusTest, BusNumberWithoutAnAreaRefusesEverything) {
  // The area pointer is good here; the number alone leaves the bus without an area.
  for (int number : {0, 5, 9, -3}) {
    OVP0001_02_ArincBus bus(number, &record_->ArincBus[0]);
    EXPECT_FALSE(bus.HasArea());
    EXPECT_FALSE(bus.SetSource(0, 0, 0));
    EXPECT_NE(std::string(bus.GetErrorText()).find("Bus has no bus area"), std::string::npos);
    // These setters return nothing, so the byte scan at the end of the test is what shows they
    // wrote nothing.
    bus.SetLriActive(true, 3);
    EXPECT_FALSE(bus.IsLriActive(3));
    EXPECT_FALSE(bus.IsSignalOnThisBus(0));
    EXPECT_EQ(bus.GetDoubleValue(0), 0.0);
    bus.SetLriValidity(0, 0, true);
  }
  // A valid number with a null area or null record is accepted by either constructor and also
  // yields a bus without an area.
  OVP0001_02_ArincBus noArea(2, nullptr);
  EXPECT_FALSE(noArea.HasArea());
  OVP0001_02_ArincBus noRecord(nullptr, 2);
  EXPECT_FALSE(noRecord.HasArea());
  const auto* bytes = reinterpret_cast<const unsigned char*>(record_.get());
  for (size_t i = 0; i < sizeof *record_; ++i) ASSERT_EQ(bytes[i], 0) << i;
}
