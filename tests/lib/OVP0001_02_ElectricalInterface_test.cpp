/*
 * Checks how a consumer row in the simulator record selects its supply buses and how start-up
 * messages and revision texts are stored in that record. The tests write bus numbers and power
 * bytes straight into the record, then ask the interface object bound to it, so a changed byte
 * shows at the next call. Bus and consumer numbers outside the tables, and message slots outside
 * the accepted range, are tried as well.
 */
#include "lib/OVP0001_02_ElectricalInterface.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "lib/OVP0001_02_InitMessage.h"
#include "lib/OV_P_0001_02_genericSim.h"

namespace {
// make_unique with empty parentheses value-initialises the record, and the tests below count on
// zeros in the fields they leave alone.
std::unique_ptr<OV_P_0001_02_genericSim> FreshRecord() { return std::make_unique<OV_P_0001_02_genericSim>(); }
}  // namespace

TEST(ElectricalInterface, PoweredWhenEitherSupplyBusIsPowered) {
  auto record = FreshRecord();
  record->ElectricalConsumers[4].NormalBus = 2;
  record->ElectricalConsumers[4].AlternateBus = 3;
  // Consumer 4 may draw from bus 2 or bus 3; with neither powered the first answer is false.
  OVP0001_02_ElectricalInterface power(record.get(), 4);
  EXPECT_FALSE(power.IsPowered());
  record->ElectricalBuses[3].Powered = 1;
  EXPECT_TRUE(power.IsPowered());
  power.ShowPowerSource(true);
  // Only the alternate bus is live here, so its in-use flag is set and the normal one stays 0.
  EXPECT_EQ(record->ElectricalConsumers[4].NormalInUse, 0);
  EXPECT_EQ(record->ElectricalConsumers[4].AlternateInUse, 1);
  record->ElectricalBuses[2].Powered = 1;
  EXPECT_TRUE(power.IsPowered());
  power.ShowPowerSource(true);
  // With both buses live the normal one wins, and the alternate flag set earlier has to be
  // cleared.
  EXPECT_EQ(record->ElectricalConsumers[4].NormalInUse, 1);
  EXPECT_EQ(record->ElectricalConsumers[4].AlternateInUse, 0);
  power.ShowPowerSource(false);
  EXPECT_EQ(record->ElectricalConsumers[4].NormalInUse, 0);
}

TEST(ElectricalInterface, FreshRecordMeansBusZeroOfTheWideBodyTable) {
  auto record = FreshRecord();
  OVP0001_02_ElectricalInterface power;
  // Row 60 was never filled in, so both of its bus numbers are 0, which is a real bus and not a
  // missing one.
  power.Initialise(record.get(), 60, 0);
  EXPECT_FALSE(power.IsPowered());
  record->ElectricalBuses[0].Powered = 1;  // the main dialog's power byte
  EXPECT_TRUE(power.IsPowered());
  record->Aircraft = 12;  // a narrow-body fit reads the other table
  EXPECT_FALSE(power.IsPowered());
  record->NarrowBodyElectricalBuses[0].Powered = 1;
  EXPECT_TRUE(power.IsPowered());
}

TEST(ElectricalInterface, BusNumbersOutsideTheTable) {
  auto record = FreshRecord();
  // A bus number of -1 stands for no supply, so even a table full of powered buses gives false.
  record->ElectricalConsumers[1].NormalBus = -1;
  record->ElectricalConsumers[1].AlternateBus = -1;
  OVP0001_02_ElectricalInterface none(record.get(), 1);
  for (auto& bus : record->ElectricalBuses) bus.Powered = 1;
  EXPECT_FALSE(none.IsPowered());

  // Bus 11 with fit 8: the ten-row table has no row 11, the last answer stays.
  record->Aircraft = 8;
  record->ElectricalConsumers[2].NormalBus = 0;
  record->ElectricalConsumers[2].AlternateBus = -1;
  OVP0001_02_ElectricalInterface power(record.get(), 2);
  EXPECT_TRUE(power.IsPowered());
  record->ElectricalConsumers[2].NormalBus = 11;
  power.Attach(record.get(), 2);
  // Bus 0 goes dead so that a true answer can't come from the old bus number.
  record->ElectricalBuses[0].Powered = 0;
  EXPECT_TRUE(power.IsPowered());
}

TEST(ElectricalInterface, ConsumerOutsideTheTableBindsNothing) {
  auto record = FreshRecord();
  for (auto& bus : record->ElectricalBuses) bus.Powered = 1;
  OVP0001_02_ElectricalInterface power(record.get(), 5000);
  EXPECT_FALSE(power.IsBound());
  EXPECT_FALSE(power.IsPowered());
  power.ShowPowerSource(true);  // writes nothing anywhere
  EXPECT_STREQ(power.GetErrorText(),
               "OVP0001_02_ElectricalInterface::Attach\nConsumer not in the consumer table\n>5000<");
}

TEST(InitMessage, RowsOfValidSlotsOnly) {
  auto record = FreshRecord();
  OVP0001_02_InitMessage clock(record.get(), 25);
  // The 30 characters are cut to 27 and the 24 to 23, which leaves the last byte of each field for
  // the terminator.
  clock.SetRevisionInfo(std::string(30, 'n').c_str(), std::string(24, 'r').c_str(), "For OV-P-0001-03");
  EXPECT_EQ(generic_sim::RecordText(record->RevisionTable[25].Name), std::string(27, 'n'));
  EXPECT_EQ(generic_sim::RecordText(record->RevisionTable[25].Revision), std::string(23, 'r'));
  EXPECT_EQ(generic_sim::RecordText(record->RevisionTable[25].Text), "For OV-P-0001-03");
  clock.SendMessage("Clock", "started");
  clock.SendMessage("Clock", std::string(600, 'm').c_str());
  // A reference into the record, so it also shows the third message sent below.
  const InitMessageRow& row = record->InitMessages[25];
  EXPECT_EQ(row.Count, 2);
  // Without a fourth argument the status becomes 1; the later call passes 4 and replaces it.
  EXPECT_EQ(row.Status, 1);
  EXPECT_EQ(generic_sim::RecordText(row.Source), "Clock");
  EXPECT_EQ(generic_sim::RecordText(row.Message), std::string(511, 'm'));
  clock.SendMessage("Clock", "state", 4);
  EXPECT_EQ(row.Status, 4);

  auto untouched = FreshRecord();
  for (int slot : {0, 39, -1}) {
    OVP0001_02_InitMessage invalid(untouched.get(), slot);
    invalid.SendMessage("x", "y");
    invalid.SetRevisionInfo("a", "b", "c");
  }
  // Scanning the whole record catches a refused slot that writes into some other row.
  const auto* bytes = reinterpret_cast<const unsigned char*>(untouched.get());
  for (size_t i = 0; i < sizeof *untouched; ++i) ASSERT_EQ(bytes[i], 0) << i;
}
