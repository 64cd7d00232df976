#include "banner/CStartBannerDlg.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "platform/Application.h"
#include "platform/MessageBox.h"
#include "platform/Timer.h"

namespace {

std::string UniqueObjectName() {
  static int counter = 0;
  return "PelmoraBannerTest_" + std::to_string(getpid()) + "_" + std::to_string(counter++);
}

// The simulator's side: the record it creates and the banner fields it writes,
// and a banner attached to it whose ticks the test drives.
class StartBannerTest : public testing::Test {
 protected:
  void SetUp() override {
    platform::EnsureApplication();
    platform::Timer::SetManualDriving(true);
    platform::SetMessageBoxHandler([this](const platform::MessageBoxRequest& request) {
      messages_.push_back(request.text);
      return platform::kMessageBoxOk;
    });
    simulator_ = std::make_unique<OV_P_0001_02_Shm>(name_.c_str());
    ASSERT_TRUE(simulator_->IsValid());
    banner_ = &simulator_->GetRecord()->StartUpProgress;
    dialog_ = std::make_unique<CStartBannerDlg>(name_.c_str());
    dialog_->InitialiseDialog();
  }
  void TearDown() override {
    dialog_.reset();
    simulator_.reset();
    platform::SetMessageBoxHandler(nullptr);
    platform::Timer::SetManualDriving(false);
  }

  void Tick(int count = 1) {
    platform::Timer::AdvanceManualTimers(count * CStartBannerDlg::kTimerPeriodMilliseconds);
  }
  std::string Text(int id) { return dialog_->GetDialog().Item(id)->Text(); }
  platform::ProgressBar& Bar() {
    return *dialog_->GetDialog().ItemAs<platform::ProgressBar>(CStartBannerDlg::kIdProgressBar);
  }

  std::string name_ = UniqueObjectName();
  std::unique_ptr<OV_P_0001_02_Shm> simulator_;
  StartUpProgressData* banner_ = nullptr;
  std::unique_ptr<CStartBannerDlg> dialog_;
  std::vector<std::string> messages_;
};

TEST_F(StartBannerTest, StartsBlankAndMagentaWithItsFiftyMillisecondTimer) {
  EXPECT_TRUE(dialog_->IsAttached());
  EXPECT_EQ(dialog_->GetDialog().Caption(), "Halcrest");
  EXPECT_EQ(Text(CStartBannerDlg::kIdProgramName), "");
  EXPECT_EQ(Text(CStartBannerDlg::kIdStatusText), "");
  EXPECT_EQ(Bar().BarColour(), 0xCC00CCu);
  EXPECT_EQ(Bar().Position(), 0);
  EXPECT_TRUE(dialog_->GetTimer().IsRunning());
  EXPECT_EQ(dialog_->GetTimer().TimerId(), 6546262);
  EXPECT_EQ(dialog_->GetTimer().PeriodMilliseconds(), 50);
  EXPECT_TRUE(messages_.empty());
}

TEST_F(StartBannerTest, ShowsTheFirstTitleAndTheFirstStatusTextOnly) {
  Tick();
  EXPECT_FALSE(dialog_->IsNameShown());
  std::strcpy(banner_->Title, "PELMORA");
  Tick();
  EXPECT_EQ(Text(CStartBannerDlg::kIdProgramName), "PELMORA");
  EXPECT_EQ(Text(CStartBannerDlg::kIdStatusText), "");
  std::strcpy(banner_->Title, "OTHER");
  std::strcpy(banner_->StatusText, "Reading Ini File");
  Tick();
  std::strcpy(banner_->StatusText, "Loading Fixes");
  Tick(3);
  EXPECT_EQ(Text(CStartBannerDlg::kIdProgramName), "PELMORA");
  EXPECT_EQ(Text(CStartBannerDlg::kIdStatusText), "Reading Ini File");
}

TEST_F(StartBannerTest, ReadsTextsBoundedByTheirFields) {
  // A title without a terminator stops at the end of its 50 characters.
  std::memset(banner_->Title, 'T', sizeof banner_->Title);
  std::memset(banner_->StatusText, 's', sizeof banner_->StatusText);
  Tick();
  EXPECT_EQ(Text(CStartBannerDlg::kIdProgramName), std::string(50, 'T'));
  EXPECT_EQ(Text(CStartBannerDlg::kIdStatusText), std::string(1024, 's'));
}

struct ProgressCase {
  const char* name;
  int written;
  int shown;
};

class StartBannerProgressTest : public StartBannerTest,
                                public testing::WithParamInterface<ProgressCase> {};

TEST_P(StartBannerProgressTest, ProgressIsKeptBetweenNoneAndAll) {
  banner_->Progress = GetParam().written;
  Tick();
  EXPECT_EQ(dialog_->Progress(), GetParam().shown);
  EXPECT_EQ(Bar().Position(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Rows, StartBannerProgressTest,
                         testing::Values(ProgressCase{"Negative", -5, 0}, ProgressCase{"Zero", 0, 0},
                                         ProgressCase{"Middle", 42, 42}, ProgressCase{"Full", 100, 100},
                                         ProgressCase{"Beyond", 150, 100},
                                         ProgressCase{"Lowest", INT32_MIN, 0}),
                         [](const testing::TestParamInfo<ProgressCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(StartBannerTest, SuccessAndFailureTogetherColourGreenAndALaterFailureRed) {
  banner_->Succeeded = 1;
  banner_->Failed = 1;
  Tick();
  EXPECT_EQ(Bar().BarColour(), 0x00FF00u);
  EXPECT_EQ(Bar().BarColourSetCount(), 2);  // magenta at start, green once
  banner_->Failed = 0;
  Tick();
  banner_->Failed = 1;
  Tick();
  EXPECT_EQ(Bar().BarColour(), 0x0000FFu);
  EXPECT_EQ(Bar().BarColourSetCount(), 3);
}

TEST_F(StartBannerTest, AFlagThatStaysSetColoursOnceAndAgainAfterClearing) {
  banner_->Warning = 1;
  Tick(5);
  EXPECT_EQ(Bar().BarColour(), 0x0096FAu);  // orange
  EXPECT_EQ(Bar().BarColourSetCount(), 2);
  banner_->Warning = 0;
  Tick();
  EXPECT_EQ(Bar().BarColourSetCount(), 2);
  banner_->Warning = 1;
  Tick();
  EXPECT_EQ(Bar().BarColourSetCount(), 3);
}

TEST_F(StartBannerTest, FailureBeforeWarningAndOneColourPerTick) {
  banner_->Failed = 1;
  banner_->Warning = 1;
  Tick();
  EXPECT_EQ(Bar().BarColour(), 0x0000FFu);
  EXPECT_EQ(Bar().BarColourSetCount(), 2);  // the warning rose in the same tick: no second colour
  Tick(100);
  EXPECT_FALSE(dialog_->GetDialog().HasEnded());  // stays open after a failure
}

TEST_F(StartBannerTest, AFailureLeftOpenIsClearedWhenTheSimulatorStartsAgain) {
  std::strcpy(banner_->Title, "PELMORA");
  std::strcpy(banner_->StatusText, "Unable to read Waypoints data base");
  banner_->Progress = 41;
  banner_->Failed = 1;
  Tick(3);
  ASSERT_EQ(Text(CStartBannerDlg::kIdStatusText), "Unable to read Waypoints data base");
  ASSERT_EQ(Bar().BarColour(), 0x0000FFu);
  // The next start-up clears the record, then reports from 5 %.
  *banner_ = StartUpProgressData{};
  banner_->Progress = 5;
  Tick();
  EXPECT_EQ(Text(CStartBannerDlg::kIdStatusText), "");
  EXPECT_EQ(Bar().BarColour(), 0xCC00CCu);
  std::strcpy(banner_->Title, "PELMORA");
  banner_->Progress = 100;
  banner_->Succeeded = 1;
  Tick();
  EXPECT_EQ(Bar().BarColour(), 0x00FF00u);
  Tick(51);
  EXPECT_TRUE(dialog_->GetDialog().HasEnded());
}

TEST_F(StartBannerTest, ClosesOnTheFiftyFirstTickAfterSuccess) {
  banner_->Succeeded = 1;
  Tick(50);
  EXPECT_FALSE(dialog_->GetDialog().HasEnded());
  EXPECT_EQ(dialog_->DoneTicks(), 50);
  Tick();
  EXPECT_TRUE(dialog_->GetDialog().HasEnded());
  EXPECT_EQ(dialog_->GetDialog().Result(), platform::kDialogResultOk);
  dialog_->OnDestroy();
  EXPECT_FALSE(dialog_->GetTimer().IsRunning());
  EXPECT_EQ(simulator_->GetRecord()->AttachCount, 1);  // the banner detached
}

TEST_F(StartBannerTest, TheLongestTextsPelmoraWritesAreSeenWhole) {
  EXPECT_EQ(dialog_->GetDialog().Icon().Width(), 32);  // the program's icon
  // A title of 49 capitals, the field's most.
  const std::string title = "PELMORA A330 FLIGHT MANAGEMENT TRAINER MARK THREE";
  ASSERT_EQ(title.size(), 49u);
  std::strcpy(banner_->Title, title.c_str());
  // The longest status text of the start-up: two lines.
  std::strcpy(banner_->StatusText,
              "Unable to read a required data file name or path from the initialisation file Pelmora.ini");
  Tick();
  platform::Dialog& dialog = dialog_->GetDialog();
  EXPECT_EQ(Text(CStartBannerDlg::kIdProgramName), title);
  EXPECT_TRUE(dialog.Item(CStartBannerDlg::kIdProgramName)->ShowsWholeText());
  EXPECT_TRUE(dialog.Item(CStartBannerDlg::kIdStatusText)->ShowsWholeText());
  // The status has room for a third line, and the bar lies below it, all
  // inside the window.
  platform::Control& statusLine = *dialog.Item(CStartBannerDlg::kIdStatusText);
  statusLine.SetText("Reading Ini File\nLoading Fixes\nLoading Airways");
  EXPECT_TRUE(statusLine.ShowsWholeText());
  const platform::PixelRect status = statusLine.Geometry();
  const platform::PixelRect bar = Bar().Geometry();
  const platform::PixelRect client = dialog.ScreenGeometry();
  EXPECT_GE(bar.y, status.y + status.height);
  EXPECT_LE(bar.y + bar.height, client.height);
  EXPECT_LE(bar.x + bar.width, client.width);
}

TEST(StartBannerWithoutRecord, StaysBlankMagentaAndOpen) {
  platform::EnsureApplication();
  platform::Timer::SetManualDriving(true);
  const std::string name = UniqueObjectName();
  // A record of another build: the banner is refused.
  OV_P_0001_02_Shm other(name.c_str(), " OV_P_0001_02_genericSim $Revision: 4.9.9");
  ASSERT_TRUE(other.IsValid());
  std::strcpy(other.GetRecord()->StartUpProgress.Title, "PELMORA");
  other.GetRecord()->StartUpProgress.Progress = 50;
  other.GetRecord()->StartUpProgress.Succeeded = 1;
  {
    CStartBannerDlg dialog(name.c_str());
    dialog.InitialiseDialog();
    platform::Timer::AdvanceManualTimers(60 * 50);
    EXPECT_FALSE(dialog.IsAttached());
    EXPECT_GE(dialog.Ticks(), 60);
    EXPECT_EQ(dialog.GetDialog().Item(CStartBannerDlg::kIdProgramName)->Text(), "");
    auto* bar = dialog.GetDialog().ItemAs<platform::ProgressBar>(CStartBannerDlg::kIdProgressBar);
    EXPECT_EQ(bar->Position(), 0);
    EXPECT_EQ(bar->BarColour(), 0xCC00CCu);
    EXPECT_FALSE(dialog.GetDialog().HasEnded());
  }
  EXPECT_EQ(other.GetRecord()->AttachCount, 1);  // the refused banner changed nothing
  platform::Timer::SetManualDriving(false);
}

}  // namespace
