#include "feeder/CVostrelDlg.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Application.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "platform/Timer.h"
#include "tests/support/LoopbackListener.h"

namespace {

std::string UniqueName(const char* prefix) {
  static int counter = 0;
  return std::string(prefix) + std::to_string(getpid()) + "_" + std::to_string(counter++);
}

FeederTime FixedTime() {
  FeederTime time;
  time.utc.tm_year = 2024 - 1900;
  time.utc.tm_mon = 2;
  time.utc.tm_mday = 7;
  time.utc.tm_hour = 9;
  time.utc.tm_min = 15;
  time.utc.tm_sec = 2;
  time.milliseconds = 120;
  return time;
}

std::string ReadFile(const std::string& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// The simulator's record with a known position, and a feeder attached to it
// sending to a listener of the test's own. Ticks and retry waits run on
// manual time.
class VostrelTest : public testing::Test {
 protected:
  void SetUp() override {
    platform::EnsureApplication();
    platform::Timer::SetManualDriving(true);
    platform::SetClock(&clock_);
    platform::SetMessageBoxHandler([this](const platform::MessageBoxRequest& request) {
      boxes_.push_back(request);
      return platform::kMessageBoxOk;
    });
    logDirectory_ = testing::TempDir() + UniqueName("vostrel_log_");
    std::error_code error;
    std::filesystem::create_directories(logDirectory_, error);
    ASSERT_TRUE(std::filesystem::is_directory(logDirectory_)) << error.message();
    platform::SetLogDirectory(logDirectory_);
    simulator_ = std::make_unique<OV_P_0001_02_Shm>(name_.c_str());
    ASSERT_TRUE(simulator_->IsValid());
    record_ = simulator_->GetRecord();
    record_->AircraftPosition.Latitude = 48.75;
    record_->AircraftPosition.Longitude = 11.5;
    record_->AircraftAltitude = 123.6;
    record_->AircraftSpeed = 100.0;
    record_->AircraftTrack = 358.86;
    ASSERT_TRUE(listener_.IsListening());
    dialog_ = std::make_unique<CVostrelDlg>(name_.c_str(), &FixedTime);
    dialog_->SetListener("127.0.0.1", listener_.PortText());
  }
  void TearDown() override {
    dialog_.reset();
    simulator_.reset();
    platform::SetLogDirectory("");
    platform::SetMessageBoxHandler(nullptr);
    platform::SetClock(nullptr);
    platform::Timer::SetManualDriving(false);
  }

  void Tick(int count = 1) {
    platform::Timer::AdvanceManualTimers(count * CVostrelDlg::kTimerPeriodMilliseconds);
  }
  std::string Log() { return ReadFile(logDirectory_ + "/VostrelLog,.txt"); }
  std::string Text(int id) { return dialog_->GetDialog().Item(id)->Text(); }

  std::string name_ = UniqueName("PelmoraVostrelTest_");
  platform::ManualClock clock_;
  std::vector<platform::MessageBoxRequest> boxes_;
  std::string logDirectory_;
  std::unique_ptr<OV_P_0001_02_Shm> simulator_;
  OV_P_0001_02_genericSim* record_ = nullptr;
  test_support::LoopbackListener listener_;
  std::unique_ptr<CVostrelDlg> dialog_;
};

TEST_F(VostrelTest, StartsIdleWithItsTitleTimerLogBannerAndSampleSentence) {
  ASSERT_TRUE(dialog_->InitialiseDialog());
  EXPECT_EQ(dialog_->GetDialog().Caption(),
            "KELVANE SIMULATION VOSTREL v0.1 [ OV_P_0001_02_genericSim $Revision: 5.0.2 ]");
  EXPECT_FALSE(dialog_->IsTransmitting());
  EXPECT_EQ(dialog_->GetTimer().TimerId(), 0x5D601);
  EXPECT_EQ(dialog_->GetTimer().PeriodMilliseconds(), 50);
  EXPECT_EQ(dialog_->RmcText(),
            "$GPRMC,091503.520,A,4845.1648,N,01130.3280,E,125.70,359.08,070324,,,A*6F\n");
  const std::string bar(65, '=');
  const std::string banner = "\n" + bar + "\n\t\t\t\tVostrel Earth Log File \n" + bar + "\n\n" + bar +
                             "\n\n" + bar + "\n";
  EXPECT_NE(Log().find(banner), std::string::npos) << Log();
  EXPECT_TRUE(boxes_.empty());
  Tick(50);  // not transmitting: nothing goes out
  EXPECT_EQ(listener_.Accept(0), -1);
}

TEST_F(VostrelTest, EverySeventhTickSendsGgaThenRmcOnSeparateConnections) {
  ASSERT_TRUE(dialog_->InitialiseDialog());
  dialog_->GetDialog().ItemAs<platform::Button>(CVostrelDlg::kIdStartTransmitting)->Click();
  ASSERT_TRUE(dialog_->IsTransmitting());
  Tick(6);
  EXPECT_EQ(listener_.Accept(0), -1);
  Tick();
  const std::string gga = listener_.ReceiveOne(1000);
  const std::string rmc = listener_.ReceiveOne(1000);
  EXPECT_EQ(gga,
            "vostrel@localhost:$GPGGA,091502.120,4845.0000,N,01130.0000,E,1,07,1.4, 123.60,M,"
            "-17.4,M,18.8,0000*" + NmeaChecksum(gga) + "\n\n\n");
  EXPECT_EQ(rmc, "$GPRMC,091502.120,A,4845.0000,N,01130.0000,E,194.38,358.86,070324,,,A*" +
                     NmeaChecksum(rmc) + "\n\n");
  EXPECT_EQ(Text(CVostrelDlg::kIdLastMessage), gga);
  EXPECT_EQ(Text(CVostrelDlg::kIdSecondLine), "");
  EXPECT_EQ(Text(CVostrelDlg::kIdLatitude), "48.750000");
  EXPECT_EQ(Text(CVostrelDlg::kIdLongitude), "11.500000");
  EXPECT_EQ(Text(CVostrelDlg::kIdAltitude), "123.600000");
  EXPECT_NE(Log().find("Sent ::" + gga + "\n"), std::string::npos) << Log();
  EXPECT_NE(Log().find("Sent ::" + rmc + "\n"), std::string::npos) << Log();
  EXPECT_EQ(dialog_->TickCounter(), 0);
  Tick(6);
  EXPECT_EQ(listener_.Accept(0), -1);
  Tick();
  EXPECT_NE(listener_.ReceiveOne(1000).find("$GPGGA"), std::string::npos);
  EXPECT_NE(listener_.ReceiveOne(1000).find("$GPRMC"), std::string::npos);
}

TEST_F(VostrelTest, StoppingKeepsTheTickCounterSoTheNextCycleComesEarlier) {
  ASSERT_TRUE(dialog_->InitialiseDialog());
  dialog_->OnStartTransmitting();
  Tick(4);
  dialog_->GetDialog().ItemAs<platform::Button>(CVostrelDlg::kIdStopTransmitting)->Click();
  Tick(30);
  EXPECT_EQ(listener_.Accept(0), -1);
  EXPECT_EQ(dialog_->TickCounter(), 4);
  dialog_->OnStartTransmitting();
  Tick(3);
  EXPECT_NE(listener_.ReceiveOne(1000).find("$GPGGA"), std::string::npos);
}

TEST_F(VostrelTest, ProgressRisesByFivePerTickAndStartsAgainPastOneHundred) {
  ASSERT_TRUE(dialog_->InitialiseDialog());
  dialog_->OnStartTransmitting();
  auto* bar = dialog_->GetDialog().ItemAs<platform::ProgressBar>(CVostrelDlg::kIdProgress);
  Tick(20);
  EXPECT_EQ(dialog_->ProgressValue(), 100);
  EXPECT_EQ(bar->Position(), 100);
  Tick();
  EXPECT_EQ(dialog_->ProgressValue(), 0);
  Tick();
  EXPECT_EQ(bar->Position(), 5);
}

TEST_F(VostrelTest, PositionIsLimitedAsReadFromTheRecord) {
  ASSERT_TRUE(dialog_->InitialiseDialog());
  record_->AircraftPosition.Latitude = 95.0;
  record_->AircraftPosition.Longitude = -200.0;
  dialog_->ReadPosition();
  EXPECT_DOUBLE_EQ(dialog_->Position().latitude, 89.999999);
  EXPECT_DOUBLE_EQ(dialog_->Position().longitude, -189.999999);
  record_->AircraftPosition.Latitude = std::nan("");
  dialog_->ReadPosition();
  EXPECT_DOUBLE_EQ(dialog_->Position().latitude, -89.999999);  // not a number gives the lower bound
  dialog_->BuildSentences();
  EXPECT_EQ(dialog_->Fields().latitude, "8959.9999");
  EXPECT_EQ(dialog_->Fields().northSouth, "S");
  EXPECT_EQ(dialog_->Fields().longitude, "18959.9999");
}

TEST_F(VostrelTest, NoListenerIsLoggedAndTheProgramGoesOn) {
  listener_.Stop();
  ASSERT_TRUE(dialog_->InitialiseDialog());
  dialog_->OnStartTransmitting();
  Tick(7 * 3);
  const std::string log = Log();
  // Six messages, each refused (ECONNREFUSED).
  size_t refusals = 0;
  for (size_t at = log.find("error connecting 111\n"); at != std::string::npos;
       at = log.find("error connecting 111\n", at + 1)) {
    ++refusals;
  }
  EXPECT_EQ(refusals, 6u) << log;
  EXPECT_EQ(log.find("Sent ::"), std::string::npos);
  EXPECT_LE(clock_.SleptMilliseconds(), 6 * 10 * 100);  // waits only on the clock
  EXPECT_TRUE(dialog_->IsTransmitting());
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(VostrelTest, AConnectionThatIsNeverMadeUsesUpTheTriesWithoutWaiting) {
  // A listener whose queue is full leaves new connections half made, so
  // every send finds the connection not made yet.
  test_support::LoopbackListener busy(0, 0);
  std::vector<int> fillers;
  for (int i = 0; i < 4; ++i) {
    const int filler = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(busy.Port()));
    connect(filler, reinterpret_cast<sockaddr*>(&address), sizeof address);
    fillers.push_back(filler);
  }
  pollfd none{};
  poll(&none, 0, 20);  // let the loopback handshakes settle
  ASSERT_TRUE(dialog_->InitialiseDialog());
  dialog_->SetListener("127.0.0.1", busy.PortText());
  EXPECT_FALSE(dialog_->SendMessage("$GPRMC\n"));
  for (int filler : fillers) close(filler);
  const std::string log = Log();
  const size_t first = log.find("writing 11\n");
  ASSERT_NE(first, std::string::npos) << log;
  const size_t second = log.find("writing 11\n", first + 1);
  ASSERT_NE(second, std::string::npos) << log;
  EXPECT_EQ(log.find("writing 11\n", second + 1), std::string::npos) << log;  // only the first two
  EXPECT_NE(log.find("made 10 tries writing\ntoo many tries writing to socket\n"), std::string::npos)
      << log;
  EXPECT_EQ(clock_.SleepCalls(), 10);
  EXPECT_EQ(clock_.SleptMilliseconds(), 1000);
}

TEST_F(VostrelTest, AboutEntryOfTheWindowMenuShowsTheVersionWithTheProgramIcon) {
  ASSERT_TRUE(dialog_->InitialiseDialog());
  EXPECT_EQ(dialog_->GetDialog().Icon().Width(), 32);
  EXPECT_TRUE(dialog_->GetDialog().ChooseWindowMenuItem("&About Vostrel..."));
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].kind, platform::MessageBoxRequest::Kind::About);
  EXPECT_EQ(boxes_[0].text, "Vostrel Version 2.2");
  EXPECT_EQ(boxes_[0].programIcon.Width(), 32);
}

TEST_F(VostrelTest, EveryTextIsSeenWholeWithTheWidestValues) {
  // The widest fields: both hemispheres' limits, five-digit altitude, three-digit speed.
  record_->AircraftPosition.Latitude = -89.999999;
  record_->AircraftPosition.Longitude = -189.999999;
  record_->AircraftAltitude = -12345.678;
  record_->AircraftSpeed = 300.0;
  record_->AircraftTrack = 359.99;
  ASSERT_TRUE(dialog_->InitialiseDialog());
  dialog_->OnStartTransmitting();
  Tick(7);
  ASSERT_NE(Text(CVostrelDlg::kIdLastMessage).find("$GPGGA"), std::string::npos);
  EXPECT_EQ(Text(CVostrelDlg::kIdAltitude), "-12345.678000");
  for (const auto& control : dialog_->GetDialog().Controls()) {
    EXPECT_TRUE(control->ShowsWholeText()) << "control " << control->Id() << ": " << control->Text();
  }
}

TEST_F(VostrelTest, ARecordOfAnotherBuildIsRefusedWithAMessageAndNoTimer) {
  dialog_.reset();
  simulator_.reset();
  OV_P_0001_02_Shm other(name_.c_str(), " OV_P_0001_02_genericSim $Revision: 4.9.9");
  CVostrelDlg dialog(name_.c_str(), &FixedTime);
  EXPECT_FALSE(dialog.InitialiseDialog());
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text, "Couldnt set up shared memory");
  EXPECT_EQ(boxes_[0].caption, "CVostrelDlg::InitialiseDialog");
  EXPECT_FALSE(dialog.GetTimer().IsRunning());
  dialog.OnStartTransmitting();
  Tick(20);
  EXPECT_EQ(listener_.Accept(0), -1);
}

TEST_F(VostrelTest, ALogThatCannotOpenIsReportedAndTheFeederRunsOn) {
  platform::SetLogDirectory(logDirectory_ + "/missing/deeper");
  ASSERT_TRUE(dialog_->InitialiseDialog());
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].caption, "CSorvikDlg::OpenLogFile");
  EXPECT_FALSE(boxes_[0].text.empty());
  dialog_->OnStartTransmitting();
  Tick(7);
  EXPECT_NE(listener_.ReceiveOne(1000).find("$GPGGA"), std::string::npos);
}

}  // namespace
