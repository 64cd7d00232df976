/*
 * Drives the clock through the record: the tests set time, power, lamp test and button fields,
 * call an update, and compare the display texts, the time on the ARINC bus and the chronometer
 * state. Buttons act on a press and not while held, so a press needs a tick down and a tick up.
 * The chronometer counts the time step passed to each update, which lets a test cover minutes in a
 * few calls.
 */
#include "systems/OVP0001_02_Clock.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/support/SystemsRecordFixture.h"

namespace {

class ClockTest : public SystemsRecordTest {
 protected:
  ClockTest() {
    // The time is set before the clock is built, because the constructor already puts it on the
    // bus; the construction test reads it there without a tick.
    record_->SimulatedUtc = 1700000000;
    record_->SdData.UtcHours = 9;
    record_->SdData.UtcMinutes = 5;
    record_->SdData.UtcSeconds = 7;
    clock_ = std::make_unique<OVP0001_02_Clock>(record_.get());
  }
  void Tick(int n = 1, double dt = 0.1) {
    for (int i = 0; i < n; ++i) clock_->Update(dt);
  }
  // Takes two ticks. The second one, with the button up, makes the next press count as new. When
  // this starts the chronometer, only the second tick is counted, so 0.1 s has run on return.
  void Press() {
    record_->ChronoButton2 = 1;
    Tick();
    record_->ChronoButton2 = 0;
    Tick();
  }
  std::string Utc() const { return std::string(generic_sim::RecordText(record_->UtcText)); }
  std::string Chrono() const { return std::string(generic_sim::RecordText(record_->ClockText)); }
  const ArincSourceSlot& Utc118() const { return record_->ArincBus[2].Signals[118][0]; }
  std::unique_ptr<OVP0001_02_Clock> clock_;
};

TEST_F(ClockTest, ConstructionAnnouncesItselfAndPublishesTheTime) {
  const InitMessageRow& row = record_->InitMessages[25];
  EXPECT_EQ("Instansaited Clock Model OV-P-0001-02-7100", generic_sim::RecordText(row.Message));
  EXPECT_EQ("OVP0001_02_Clock::OVP0001_02_Clock", generic_sim::RecordText(row.Source));
  EXPECT_EQ(1, row.Count);  // no failure reported
  EXPECT_EQ(60, Utc118().SourceLri);
  EXPECT_EQ(1700000000, Utc118().Value.Int);
  EXPECT_EQ(1, Utc118().Valid);
  EXPECT_EQ(OVP0001_02_Clock::kReset, clock_->GetState());
}

TEST_F(ClockTest, ShowsUtcAndTheLampTestButBlanksWithoutPower) {
  Tick();
  EXPECT_EQ("090507", Utc());
  EXPECT_EQ("0000", Chrono());
  record_->LampTest = 1;
  Tick();
  EXPECT_EQ("888888", Utc());
  EXPECT_EQ("8888", Chrono());
  // The lamp test is still on, so this also shows that lost power wins over it. The texts become
  // spaces of the same width, six and four, and the bus slot turns invalid.
  SetPower(false);
  Tick();
  EXPECT_EQ("      ", Utc());
  EXPECT_EQ("    ", Chrono());
  EXPECT_EQ(0, Utc118().Valid);
  EXPECT_EQ(0, record_->ArincBus[2].LriActive[60]);
}

TEST_F(ClockTest, PressesRunStopZeroAndRunAgain) {
  Press();
  EXPECT_EQ(OVP0001_02_Clock::kRunning, clock_->GetState());
  Tick(125);  // 12.5 s
  // The text is minutes and whole seconds, cut and not rounded: about 12.6 s shows as 0012.
  EXPECT_EQ("0012", Chrono());
  Press();
  EXPECT_EQ(OVP0001_02_Clock::kStopped, clock_->GetState());
  Tick(50);
  EXPECT_EQ("0012", Chrono());  // the display holds
  // Stays down over the next ticks. Zeroing lasts one update and then becomes reset by itself,
  // without waiting for the release.
  record_->ChronoButton1 = 1;
  Tick();
  EXPECT_EQ(OVP0001_02_Clock::kZeroing, clock_->GetState());
  Tick();
  EXPECT_EQ(OVP0001_02_Clock::kReset, clock_->GetState());
  EXPECT_EQ("0000", Chrono());
  Tick(30);  // held down: one press only
  EXPECT_EQ(OVP0001_02_Clock::kReset, clock_->GetState());
  record_->ChronoButton1 = 0;
  // The release must be seen by an update before the next press.
  Tick();
  Press();
  EXPECT_EQ(OVP0001_02_Clock::kRunning, clock_->GetState());
  EXPECT_EQ("0000", Chrono());
}

TEST_F(ClockTest, MinutesRollPastSixtySecondsAndTheChronometerWrapsAfter5939) {
  Press();
  Tick(1, 59.8);
  EXPECT_EQ(0, clock_->GetMinutes());
  EXPECT_EQ(59, clock_->GetWholeSeconds());
  Tick(1, 0.2);
  EXPECT_EQ(1, clock_->GetMinutes());
  EXPECT_EQ("0100", Chrono());
  Tick(5879, 1.0);  // total 5939.1: all zeroed, then this tick's second counted
  EXPECT_EQ(0.0, clock_->GetTotalElapsed());
  EXPECT_EQ("0001", Chrono());
  EXPECT_EQ(OVP0001_02_Clock::kRunning, clock_->GetState());
}

TEST_F(ClockTest, PowerLossZeroesTheCountsButKeepsTheState) {
  Press();
  Tick(100);
  SetPower(false);
  Tick();
  SetPower(true);
  // The clock was running when power was lost, so it counts on from zero without a new press: 20
  // ticks of 0.1 s show 0002, not the earlier 10 s.
  Tick(20);
  EXPECT_EQ(OVP0001_02_Clock::kRunning, clock_->GetState());
  EXPECT_EQ("0002", Chrono());
}

TEST_F(ClockTest, HoldChangesNothing) {
  Tick();
  record_->ModelHold = 1;
  record_->SimulatedUtc = 5;
  record_->SdData.UtcHours = 23;
  // Under hold the press is ignored along with the changed times, so the chronometer never leaves
  // reset.
  Press();
  EXPECT_EQ("090507", Utc());
  EXPECT_EQ(1700000000, Utc118().Value.Int);
  EXPECT_EQ(OVP0001_02_Clock::kReset, clock_->GetState());
}

TEST_F(ClockTest, NarrowBodyPlaces) {
  clock_->BindRecordPlaces(12);
  record_->NarrowBodyElectricalBuses[2].Powered = 1;
  // The usual supply is off, so the clock must be running from narrow-body bus 2.
  SetPower(false);
  record_->NarrowBodyChronoButton1 = 1;
  clock_->UpdateAlternate(0.1);
  EXPECT_EQ("090507", generic_sim::RecordText(record_->NarrowBodyUtcText));
  EXPECT_EQ(OVP0001_02_Clock::kRunning, clock_->GetState());
  EXPECT_EQ("", Utc());
  record_->NarrowBodyElectricalBuses[2].Powered = 0;
  clock_->UpdateAlternate(0.1);
  EXPECT_EQ("    ", generic_sim::RecordText(record_->NarrowBodyClockText));
}

}  // namespace
