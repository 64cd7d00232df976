/*
 * Pins the byte layout of the simulator record, which separate programs share and must read alike.
 * A table gives a field, its offset and the bytes expected there; one test body clears a record,
 * performs the write and compares the whole record. A moved field, a changed size or different
 * padding therefore fails under the name of the field. The remaining tests cover the text helpers
 * for fixed-size fields and the offsets of the bus areas.
 */
#include "lib/OV_P_0001_02_genericSim.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {
// The offset is written as a number and not taken from offsetof, since a value computed from the
// struct would move along with a mistake.
struct FieldCase {
  const char* name;
  size_t offset;
  std::function<void(OV_P_0001_02_genericSim&)> write;
  std::vector<unsigned char> bytes;  // little-endian encoding expected at the offset
};

// Builds the lowest byte first: 0x01020304 gives 04 03 02 01. The cast to unsigned makes the shift
// well defined for negative values, so -5 gives FB FF FF FF.
std::vector<unsigned char> Int32(int32_t v) {
  std::vector<unsigned char> out(4);
  for (int i = 0; i < 4; ++i) out[i] = static_cast<unsigned char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF);
  return out;
}
// 1.5 as an IEEE 754 double: 0x3FF8000000000000.
const std::vector<unsigned char> kOnePointFive = {0, 0, 0, 0, 0, 0, 0xF8, 0x3F};

class RecordField : public testing::TestWithParam<FieldCase> {};

TEST_P(RecordField, WritesLandAtTheirByteOffset) {
  auto record = std::make_unique<OV_P_0001_02_genericSim>();
  // Clears the padding between fields too, so the scan over all bytes below can expect zeros
  // there.
  std::memset(record.get(), 0, sizeof *record);
  GetParam().write(*record);
  const auto* bytes = reinterpret_cast<const unsigned char*>(record.get());
  const auto& expected = GetParam().bytes;
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(bytes[GetParam().offset + i], expected[i]) << "byte " << i;
  }
  // Nothing else was touched.
  for (size_t i = 0; i < sizeof *record; ++i) {
    // Skips the bytes already compared above, so a write that is too wide or lands elsewhere is
    // caught.
    if (i >= GetParam().offset && i < GetParam().offset + expected.size()) continue;
    ASSERT_EQ(bytes[i], 0) << "offset " << i;
  }
}

// Sums in the offset column show the array arithmetic. RevisionRow38Text is table start 22875 plus
// 38 rows of 76 bytes plus 52 into the row, which is 25815. Bus4Signal126Slot2Lri is bus area
// 53792, plus 80 to the signals, plus 126 rows of 48, plus 32 for slot 2, plus 4 within the slot.
// Cases in a later row or second element, such as Engine2N1 at 31920 against Engine1N1 at 31696,
// also fix the element size, here 224 bytes. A field added to the record should get a case of its
// own.
const FieldCase kFields[] = {
    {"IterationRate", 2064, [](auto& r) { r.IterationRate = 0x01020304; }, Int32(0x01020304)},
    {"ModelHold", 2129, [](auto& r) { r.ModelHold = 1; }, {1}},
    {"EcamFont", 3648, [](auto& r) { r.EcamFont = 200; }, Int32(200)},
    {"BannerStatus", 3766, [](auto& r) { generic_sim::CopyToField(r.StartUpProgress.StatusText, "ab"); }, {'a', 'b'}},
    {"BannerFailed", 4792, [](auto& r) { r.StartUpProgress.Failed = 1; }, {1}},
    {"BannerProgress", 4796, [](auto& r) { r.StartUpProgress.Progress = -5; }, Int32(-5)},
    {"ProgramPath", 6866, [](auto& r) { generic_sim::CopyToField(r.ProgramPath, "p"); }, {'p'}},
    {"AirportsFile", 21866, [](auto& r) { generic_sim::CopyToField(r.AirportsFile, "q"); }, {'q'}},
    {"RevisionRow38Text", 22875 + 38 * 76 + 52, [](auto& r) { r.RevisionTable[38].Text[0] = 't'; }, {'t'}},
    {"AirDataPressureAltitude", 25848 + 104, [](auto& r) { r.AircraftAirData[13] = 1.5; }, kOnePointFive},
    {"AircraftAltitude", 26128, [](auto& r) { r.AircraftAltitude = 1.5; }, kOnePointFive},
    {"AircraftLongitude", 26984, [](auto& r) { r.AircraftPosition.Longitude = 1.5; }, kOnePointFive},
    {"AircraftLatitude", 27032, [](auto& r) { r.AircraftPosition.Latitude = 1.5; }, kOnePointFive},
    {"LightsPowerIru23", 28352, [](auto& r) { r.ElectricalBuses[3].Powered = 1; }, {1}},
    {"Engine1N1", 31696, [](auto& r) { r.EngineBlocks[0].N1 = 1.5; }, kOnePointFive},
    {"Engine2N1", 31920, [](auto& r) { r.EngineBlocks[1].N1 = 1.5; }, kOnePointFive},
    {"Engine1Running", 31794, [](auto& r) { r.EngineBlocks[0].Running = 1; }, {1}},
    {"Engine2Running", 32018, [](auto& r) { r.EngineBlocks[1].Running = 1; }, {1}},
    {"Consumer2AlternateBus", 29160 + 64 + 16, [](auto& r) { r.ElectricalConsumers[2].AlternateBus = 9; }, Int32(9)},
    {"OnGround3", 33334, [](auto& r) { r.OnGround[2] = 1; }, {1}},
    {"FcuSelectedAltitude", 34200, [](auto& r) { r.FcuSelectedAltitude = 1.5; }, kOnePointFive},
    {"FcuPanelInputByte9", 34128 + 9, [](auto& r) { r.FcuPanelInput[9] = 1; }, {1}},
    {"FcuSecondCandidateAltitude", 34216, [](auto& r) { r.FcuCandidateAltitude[1] = 1.5; }, kOnePointFive},
    {"FcuMachTarget", 34248, [](auto& r) { r.FcuMachTarget = 1.5; }, kOnePointFive},
    {"FcuAltitudeTargetSource", 34256, [](auto& r) { r.FcuAltitudeTargetSource = 2; }, Int32(2)},
    {"FcuAltitudeTarget", 34264, [](auto& r) { r.FcuAltitudeTarget = 1.5; }, kOnePointFive},
    {"FcuManagedSpeed", 34272, [](auto& r) { r.FcuManagedSpeed = 1; }, {1}},
    {"FcuInputByte25", 34275, [](auto& r) { r.FcuInputBytes[1] = 1; }, {1}},
    {"FcuToggle", 34277, [](auto& r) { r.FcuToggle = 1; }, {1}},
    {"LateralCorrection", 34872, [](auto& r) { r.LateralCorrection = 1.5; }, kOnePointFive},
    {"Bus3Lri60Active", 47616 + 60, [](auto& r) { r.ArincBus[2].LriActive[60] = 1; }, {1}},
    {"Bus4Signal126Slot2Lri", 53792 + 80 + 48 * 126 + 32 + 4,
     [](auto& r) { r.ArincBus[3].Signals[126][2].SourceLri = 76; }, Int32(76)},
    {"Side1McduMessage", 63168 + 700 + 371, [](auto& r) { r.McduScreen[1].Message[0] = 'M'; }, {'M'}},
    {"Side1Scratchpad", 66972 + 88 + 12, [](auto& r) { r.McduKeys[1].Scratchpad[0] = 'S'; }, {'S'}},
    {"SeaLevelTemperature", 67184, [](auto& r) { r.SeaLevelTemperature = 1.5; }, kOnePointFive},
    {"Aircraft", 67528, [](auto& r) { r.Aircraft = 8; }, Int32(8)},
    {"ThrustDb", 67616, [](auto& r) { r.ThrustDb = 1.5; }, kOnePointFive},
    {"ThrustRevButton", 67630, [](auto& r) { r.ThrustRevButton = 3; }, {3}},
    {"CallOut10", 67694, [](auto& r) { r.CallOut[9] = 1; }, {1}},
    {"GpwsGlideSlope", 67744, [](auto& r) { r.GpwsGlideSlope = 1.5; }, kOnePointFive},
    {"InitPage3", 67754, [](auto& r) { r.InitPage3 = 1; }, {1}},
    {"InitMessageRow38Status", 67936 + 38 * 624 + 620, [](auto& r) { r.InitMessages[38].Status = 1; }, Int32(1)},
    {"DebugLine19", 93010 + 19 * 24, [](auto& r) { r.DebugLines[19][0] = 'D'; }, {'D'}},
    {"DebugSubPage", 93492, [](auto& r) { r.DebugSubPage = 0x0102; }, {0x02, 0x01}},
    {"StartUpWarningDetail", 93576 + 3648, [](auto& r) { r.StartUpMessages.WarningDetail[0] = 'w'; }, {'w'}},
    {"AttachCount", 103124, [](auto& r) { r.AttachCount = 2; }, Int32(2)},
    {"NarrowBodyBus11", 103144 + 11 * 56, [](auto& r) { r.NarrowBodyElectricalBuses[11].Powered = 1; }, {1}},
    {"MirrorSide0Title", 109168 + 16, [](auto& r) { r.McduScreenMirror[0].Title[0].Character = 'T'; }, {'T'}},
    {"NarrowBodyKeysSide1Function", 113068 + 8, [](auto& r) { r.McduKeysNarrowBody[1].FunctionKey = 5; },
     Int32(5)},
};

// The case name becomes part of the test name, so it must be unique and made of letters, digits or
// underscores only.
INSTANTIATE_TEST_SUITE_P(Layout, RecordField, testing::ValuesIn(kFields),
                         [](const testing::TestParamInfo<FieldCase>& info) { return info.param.name; });

// A record field may be filled to its last byte with no terminator, so the reader has to stop at
// the array size; here it stops after four characters.
TEST(RecordText, StopsAtTheFieldEndWithoutTerminator) {
  char field[4] = {'a', 'b', 'c', 'd'};
  EXPECT_EQ(generic_sim::RecordText(field), "abcd");
  field[2] = '\0';
  EXPECT_EQ(generic_sim::RecordText(field), "ab");
}

TEST(CopyToField, CutsToSizeMinusOneAndZeroFillsTheRest) {
  char field[5];
  // Fills the field with a visible character, so bytes that the copy fails to clear can be seen.
  std::memset(field, 'z', sizeof field);
  generic_sim::CopyToField(field, "abcdefg");
  EXPECT_EQ(std::string(field), "abcd");
  // The shorter text must wipe the rest of "abcd"; otherwise old characters would remain in the
  // shared record behind the new terminator.
  generic_sim::CopyToField(field, "x");
  EXPECT_EQ(field[0], 'x');
  for (int i = 1; i < 5; ++i) EXPECT_EQ(field[i], '\0');
}

TEST(ArincBusOffset, OnlyBusesOneToFourHaveAnArea) {
  // Buses are numbered from 1 and their areas lie 6176 bytes apart: 35264 + 3 * 6176 = 53792 for
  // bus 4.
  EXPECT_EQ(generic_sim::ArincBusOffset(1), 35264);
  EXPECT_EQ(generic_sim::ArincBusOffset(4), 53792);
  // A number with no area gives -1, which can't be mistaken for an offset, so callers have to test
  // for it before adding it to an address.
  EXPECT_EQ(generic_sim::ArincBusOffset(0), -1);
  EXPECT_EQ(generic_sim::ArincBusOffset(5), -1);
}
}  // namespace
