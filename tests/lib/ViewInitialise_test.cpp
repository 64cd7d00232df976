/*
 * Checks that start-up messages, warnings, errors and progress values arrive in the fields of one
 * record. ViewInitialise writes the message part through a record pointer common to its instances,
 * while HalcrestIf writes the progress part through the pointer given to its constructor. A manual
 * clock stands in for the real one, so the wait after each message is counted and not spent.
 */
#include "lib/ViewInitialise.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "lib/HalcrestIf.h"
#include "lib/OV_P_0001_02_genericSim.h"
#include "platform/Clock.h"

namespace {
class StartUpMessages : public testing::Test {
 protected:
  void SetUp() override {
    record_ = std::make_unique<OV_P_0001_02_genericSim>();
    platform::SetClock(&clock_);
  }
  void TearDown() override {
    // The record pointer and the clock are set outside the fixture and outlive it. Both are reset
    // before record_ and clock_ are destroyed, or a later test would use dangling pointers; the
    // test without a record also relies on this.
    ViewInitialise::SetRecord(nullptr);
    platform::SetClock(nullptr);
  }
  std::unique_ptr<OV_P_0001_02_genericSim> record_;
  platform::ManualClock clock_;
};
}  // namespace

TEST_F(StartUpMessages, MessagesTextsAndWarningsWaitAfterEach) {
  ViewInitialise panel(&record_->StartUpMessages);
  ViewInitialise other;  // every instance shares the record
  const StartUpMessageRecord& m = record_->StartUpMessages;
  other.ShowMessage("CIniRead::GetInitData", "Using Data File : x");
  EXPECT_EQ(m.MessageCount, 1);
  EXPECT_EQ(generic_sim::RecordText(m.Title), "CIniRead::GetInitData");
  EXPECT_EQ(generic_sim::RecordText(m.Text), "Using Data File : x");
  // A text without a title counts as a message too and clears the title of the one before. Its 600
  // characters are cut to 511.
  panel.ShowText(std::string(600, 't').c_str());
  EXPECT_EQ(m.MessageCount, 2);
  EXPECT_EQ(generic_sim::RecordText(m.Title), "");
  EXPECT_EQ(generic_sim::RecordText(m.Text), std::string(511, 't'));
  panel.ShowWarning("problem", "detail", "consequence");
  EXPECT_EQ(m.WarningCount, 1);
  EXPECT_EQ(m.Kind, 2);
  EXPECT_EQ(generic_sim::RecordText(m.WarningProblem), "problem");
  EXPECT_EQ(generic_sim::RecordText(m.WarningDetail), "detail");
  EXPECT_EQ(generic_sim::RecordText(m.WarningConsequence), "consequence");
  // Kind tells the reader which fields are current: 2 stands for the warning texts and 3 for the
  // four error texts.
  panel.ShowError("one", "two", "three", std::string("four"));
  EXPECT_EQ(m.Kind, 3);
  EXPECT_EQ(generic_sim::RecordText(m.Error1), "one");
  EXPECT_EQ(generic_sim::RecordText(m.Error2), "two");
  EXPECT_EQ(generic_sim::RecordText(m.Error3), "three");
  EXPECT_EQ(generic_sim::RecordText(m.Error4), "four");
  EXPECT_EQ(m.MessageCount, 2);  // errors count nothing
  // Message, text, warning and error each wait once, for 100 ms: 4 * 100 = 400.
  EXPECT_EQ(clock_.SleepCalls(), 4);
  EXPECT_EQ(clock_.SleptMilliseconds(), 400);
}

TEST_F(StartUpMessages, DroppedWhileNoRecordIsSet) {
  // Built without a record, so it uses the shared pointer, which is null here. The calls are
  // dropped together with their wait.
  ViewInitialise view;
  view.ShowMessage("t", "x");
  view.ShowWarning("p", "d", "c");
  view.SetKind(3);
  EXPECT_EQ(clock_.SleepCalls(), 0);
  EXPECT_EQ(record_->StartUpMessages.MessageCount, 0);
}

TEST_F(StartUpMessages, BannerFields) {
  HalcrestIf banner(record_.get());
  // The title is cut to 49 characters.
  banner.SetTitle("PELMORA WITH A VERY LONG TITLE THAT DOES NOT FIT IN FIFTY");
  banner.SetStatusText("Reading navigation database");
  banner.SetProgress(95);
  // Adds to the stored value: 95 + 10 = 105, with no clamp at 100.
  banner.AddProgress(10);
  banner.SetStartUpDone();
  // The warning flag is set beside the done flag and does not clear it.
  banner.SetStartUpWarning();
  const StartUpProgressData& p = record_->StartUpProgress;
  EXPECT_EQ(generic_sim::RecordText(p.Title), std::string("PELMORA WITH A VERY LONG TITLE THAT DOES NOT FIT IN FIFTY").substr(0, 49));
  EXPECT_EQ(generic_sim::RecordText(p.StatusText), "Reading navigation database");
  EXPECT_EQ(p.Progress, 105);  // only the banner's display is clamped
  EXPECT_EQ(p.Succeeded, 1);
  EXPECT_EQ(p.Warning, 1);
  EXPECT_EQ(p.Failed, 0);
  banner.SetStartUpFailed();
  EXPECT_EQ(p.Failed, 1);

  // With a null record the setters do nothing and LaunchBanner reports false, so callers need no
  // check of their own.
  HalcrestIf none(nullptr);
  none.SetTitle("x");
  none.AddProgress(5);
  EXPECT_FALSE(none.LaunchBanner());
}
