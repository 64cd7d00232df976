// Start-up and shut-down of the main dialog on the bundled data: every
// outcome the banner and the trainee see, the options, and the shut-down.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "app/CEngineSystem.h"
#include "lib/CIniRead.h"
#include "lib/LogFileClass.h"
#include "lib/OV_P_0001_02_Shm.h"
#include "platform/Paths.h"
#include "tests/app/PelmoraDlgFixture.h"

namespace {

constexpr const char* kIniFailure =
    "Unable to read a required data file name or path from the initialisation file ";

// A file of the bundled database as the ini's "..\\data\\navdb\\" names it,
// resolved beside the program.
std::string BundledPath(const std::string& name) {
  return platform::JoinPath(platform::ProgramDirectory(), "data/navdb/" + name);
}

struct StartUpCase {
  const char* name;
  std::function<void(PelmoraDlgTest&)> setUp;
  bool runs;
  int lastProgress;  // -1: the banner was never started
  bool done;         // started and nothing to say; a running start-up with something to say warns
  std::string status;
  std::string messageText;  // a message box that starts with it; empty: none expected
};

class StartUpTest : public PelmoraDlgTest, public testing::WithParamInterface<StartUpCase> {};

TEST_P(StartUpTest, ReportsItsOutcome) {
  const StartUpCase& c = GetParam();
  std::unique_ptr<OV_P_0001_02_Shm> other;
  if (std::string(c.name) == "RecordOfAnotherVersion") {
    other = std::make_unique<OV_P_0001_02_Shm>(shmName_.c_str(), "another build's record");
    ASSERT_TRUE(other->IsAttached());
  }
  if (std::string(c.name) == "AnotherSimulatorOnTheRecord") {
    other = std::make_unique<OV_P_0001_02_Shm>(shmName_.c_str());
    ASSERT_TRUE(other->ClaimSimulator());
  }
  if (c.setUp) c.setUp(*this);
  EXPECT_EQ(StartUp(), c.runs);

  if (c.lastProgress < 0) {
    EXPECT_FALSE(banner.launched);
    EXPECT_TRUE(banner.progress.empty());
  } else {
    ASSERT_FALSE(banner.progress.empty());
    EXPECT_EQ(banner.title, "PELMORA");
    EXPECT_EQ(banner.progress.back(), c.lastProgress);
    EXPECT_TRUE(std::is_sorted(banner.progress.begin(), banner.progress.end()));
    EXPECT_EQ(banner.done, c.done);
    EXPECT_EQ(banner.failed, !c.runs);
    EXPECT_EQ(banner.warning, c.runs && !c.done);
  }
  if (c.status.empty()) {
    EXPECT_EQ(banner.status, "");
  } else {
    EXPECT_EQ(banner.status.rfind(c.status, 0), 0u) << banner.status;
  }
  EXPECT_EQ(dialog->RecordHeldByAnotherSimulator(), std::string(c.name) == "AnotherSimulatorOnTheRecord");
  const auto box = std::find_if(messages.begin(), messages.end(), [&](const platform::MessageBoxRequest& m) {
    return !c.messageText.empty() && m.text.rfind(c.messageText, 0) == 0;
  });
  if (!c.messageText.empty()) {
    EXPECT_NE(box, messages.end()) << c.messageText;
  }
  // A failed start-up leaves the simulation controls disabled for good; a
  // running one keeps "Initial Position".
  EXPECT_EQ(window.Enabled(pelmora_ids::kInitialPosition), c.runs);
  for (int id : {pelmora_ids::kFastAlign, pelmora_ids::kStartEngines, pelmora_ids::kVerticalProfile,
                 pelmora_ids::kDeleteFlightPlan}) {
    EXPECT_FALSE(window.Enabled(id)) << id;
  }
  if (!c.runs) {
    EXPECT_FALSE(window.Enabled(pelmora_ids::kFlightPlanReady));
  }
}

const StartUpCase kCases[] = {
    {"RecordOfAnotherVersion", nullptr, false, -1, false, "", "Failed To set Up shared memory"},
    {"AnotherSimulatorOnTheRecord", nullptr, false, -1, false, "", "Pelmora is already running on the shared record /pelmora-app-test-"},
    {"MissingRequiredIniKey", [](PelmoraDlgTest& t) { t.iniText = PelmoraDlgTest::WithLine(t.iniText, "FixData", ""); },
     false, 25, false, kIniFailure, ""},
    {"PictureNotAnImage",
     [](PelmoraDlgTest& t) {
       t.iniText = PelmoraDlgTest::WithLine(t.iniText, "MainPicture", "MainPicture = ..\\data\\navdb\\pssfix.dat");
     },
     false, 35, false, "Unable to load main picture", ""},
    // The fix file is there when the ini file is read and gone when the
    // fix table is loaded from it.
    {"FixFileMissing",
     [](PelmoraDlgTest& t) {
       const std::string fixes = t.logDirectory_ + "/fixes.dat";
       std::filesystem::copy_file(PELMORA_SOURCE_DIR "/data/navdb/pssfix.dat", fixes);
       t.iniText = PelmoraDlgTest::WithLine(t.iniText, "FixData", "FixData = " + fixes);
       t.banner.onProgress = [fixes](int percent) {
         if (percent == 37) std::filesystem::remove(fixes);  // the picture is loaded
       };
     },
     false, 41, false, "Unable to read Waypoints data base", ""},
    // The runway table stays empty: the banner says so, naming the file.
    {"MissingRunwayFile",
     [](PelmoraDlgTest& t) {
       t.iniText = PelmoraDlgTest::WithLine(t.iniText, "Runways", "Runways = ..\\data\\navdb\\NoSuchRunways.dat");
     },
     true, 100, false, "Navigation database:\n" + BundledPath("NoSuchRunways.dat") + ": no runways loaded", ""},
    {"RefusedTimer", [](PelmoraDlgTest& t) { t.window.timerGranted = false; }, true, 100, true,
     "Computer OS would not give a Timer function to the program", "could not install a timer"},
    {"Success", nullptr, true, 100, true, "", ""},
};

INSTANTIATE_TEST_SUITE_P(Outcomes, StartUpTest, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The banner names what of the ini failed: the key and its section, or the
// path that is not there.
TEST_F(PelmoraDlgTest, AnIniFailureNamesTheFileAndTheKeyOrPath) {
  const struct {
    const char* name;
    std::string ini;
    std::string detail;
  } cases[] = {
      {"missing key", WithLine(iniText, "FixData", ""),
       ": Fix Data File name not found in ini file: Tag >FixData< not found under Title >FILES< in initialisation file"},
      {"missing data directory", WithLine(iniText, "FixData", "FixData = /no/such/navdb/pssfix.dat"),
       "Tag >FixData< identifies >/no/such/navdb/pssfix.dat<  but it appears not to exist"},
      {"corrupt", "\x01\x02 not an ini\n[[[\n", "< not found under Title >DIRECTORY_PATHS<"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    dialog = std::make_unique<CPelmoraDlg>(&window);
    dialog->SetBannerFactory([this](OV_P_0001_02_genericSim*) { return std::make_unique<RecordingBanner>(&banner); });
    banner = BannerLog{};
    iniText = c.ini;
    EXPECT_FALSE(StartUp());
    EXPECT_EQ(banner.status.rfind(std::string(kIniFailure) + CIniRead::LocateIniFile("Pelmora.ini"), 0), 0u)
        << banner.status;
    EXPECT_NE(banner.status.find(c.detail), std::string::npos) << banner.status;
  }
}

TEST_F(PelmoraDlgTest, SuccessfulStartUpReportsEveryStepToTheBanner) {
  ASSERT_TRUE(StartUp());
  const std::vector<int> expected = {5, 15, 20, 25, 35, 37, 39, 41, 43, 45, 47, 49, 51, 53, 55, 57, 59, 61, 63, 65, 100};
  EXPECT_EQ(banner.progress, expected);
  EXPECT_EQ(window.title, " Pelmora version 2.0 [ OV_P_0001_02_genericSim $Revision: 5.0.2 ]");
  EXPECT_EQ(window.timerId, 14234);
  EXPECT_EQ(window.timerPeriod, 30);
  EXPECT_EQ(window.trackbar, 25);
  EXPECT_EQ(dialog->FcuAltitude(), 5000);
  EXPECT_NE(dialog->Picture(), nullptr);
  // The buttons that wait for the aircraft's state start disabled.
  for (int id : {pelmora_ids::kFastAlign, pelmora_ids::kStartEngines, pelmora_ids::kRepositionToc}) {
    EXPECT_FALSE(window.Enabled(id)) << id;
  }
  EXPECT_TRUE(window.Enabled(pelmora_ids::kInitialPosition));
  EXPECT_NE(LogText().find("Pelmora Log File"), std::string::npos);
}

// The revision report goes into the ini's log directory, not into a file
// named after the composed path in the working directory.
TEST_F(PelmoraDlgTest, TheRevisionReportLandsInTheLogDirectory) {
  const std::filesystem::path misplaced = std::filesystem::current_path() / (logDirectory_ + "\\ConfigReport.txt");
  ASSERT_TRUE(StartUp());
  std::ifstream report(logDirectory_ + "/ConfigReport.txt");
  ASSERT_TRUE(report.is_open());
  const std::string text((std::istreambuf_iterator<char>(report)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("Configuration Control"), std::string::npos);
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::current_path())) {
    EXPECT_EQ(entry.path().filename().string().find('\\'), std::string::npos) << entry.path();
  }
  EXPECT_FALSE(std::filesystem::exists(misplaced));
}

// Start-up turns the log on itself (the switch starts off, as in a new
// process); WRITE_LOG = False in the options keeps the file empty.
TEST_F(PelmoraDlgTest, StartUpWritesTheLogUnlessTheIniTurnsItOff) {
  LogFileClass::SetLoggingEnabled(false);
  ASSERT_TRUE(StartUp());
  const std::string text = LogText();
  EXPECT_NE(text.find("OPENING LOG FILE"), std::string::npos);
  EXPECT_NE(text.find("Pelmora Log File"), std::string::npos);
  EXPECT_NE(text.find("Log file started at"), std::string::npos);
}

TEST_F(PelmoraDlgTest, WriteLogFalseKeepsTheLogEmpty) {
  iniText = WithLine(iniText, "DONT_ASK", "DONT_ASK = False\nWRITE_LOG = False");
  ASSERT_TRUE(StartUp());
  EXPECT_EQ(LogText(), "");
}

TEST_F(PelmoraDlgTest, AFixFileWithBadRecordsWarnsOnTheBannerAndInTheLogNamingTheFile) {
  // The bundled fixes with a NaN latitude in every third record.
  const std::string fixes = logDirectory_ + "/fixes.dat";
  {
    std::ifstream in(PELMORA_SOURCE_DIR "/data/navdb/pssfix.dat");
    std::ofstream out(fixes);
    std::string line;
    for (int n = 0; std::getline(in, line); ++n) {
      const size_t bar = line.find('|');
      if (n > 0 && n % 3 == 0 && bar != std::string::npos) line = line.substr(0, bar) + "|nan|" + "1.0";
      out << line << '\n';
    }
  }
  iniText = WithLine(iniText, "FixData", "FixData = " + fixes);
  ASSERT_TRUE(StartUp()) << "bad records are skipped, the start-up goes on";
  EXPECT_TRUE(banner.warning);
  EXPECT_FALSE(banner.done) << "not \"succeeded\" on a broken table";
  EXPECT_FALSE(banner.failed);
  EXPECT_EQ(banner.progress.back(), 100);
  const std::string named = fixes + ": ";
  EXPECT_EQ(banner.status.rfind("Navigation database:\n" + named, 0), 0u) << banner.status;
  EXPECT_NE(banner.status.find(" malformed line(s) skipped (first at " + fixes + ":4: "), std::string::npos)
      << banner.status;
  EXPECT_NE(LogText().find("CPelmoraDlg::ReportNavDatabase-> " + named), std::string::npos);
}

TEST_F(PelmoraDlgTest, AMissingRunwayFileIsShownAndStartUpGoesOn) {
  iniText = WithLine(iniText, "Runways", "Runways = ..\\data\\navdb\\NoSuchRunways.dat");
  ASSERT_TRUE(StartUp());
  const auto box = std::find_if(messages.begin(), messages.end(), [](const auto& m) {
    return m.caption == "CQuellorDlg::InitialiseRunwayDataBase";
  });
  ASSERT_NE(box, messages.end());
  EXPECT_EQ(box->icon, platform::MessageBoxIcon::Exclamation);
}

TEST_F(PelmoraDlgTest, PictureFailureNamesThePathAndTheReason) {
  iniText = WithLine(iniText, "MainPicture", "MainPicture = ..\\data\\navdb\\pssfix.dat");
  ASSERT_FALSE(StartUp());
  const std::string error = dialog->ErrorText();
  ASSERT_EQ(error.rfind("CPelmoraDlg::LoadPicture\n", 0), 0U) << error;
  const size_t pathEnd = error.find('\n', 25);
  ASSERT_NE(pathEnd, std::string::npos);
  EXPECT_NE(error.substr(25, pathEnd - 25).find("pssfix.dat"), std::string::npos);
  EXPECT_GT(error.size(), pathEnd + 1) << "no system text";
}

// ---- Options ----

TEST_F(PelmoraDlgTest, BundledOptionsRunTheWideBodyWithPw4000Engines) {
  ASSERT_TRUE(StartUp());
  EXPECT_EQ(R().Aircraft, 8);
  EXPECT_EQ(R().Engine, 2);
  EXPECT_STREQ(dialog->Engines()->TypeName(), "PW4000");
}

TEST_F(PelmoraDlgTest, AnotherAircraftFitBecomesTheWideBody) {
  iniText = WithLine(iniText, "AIRCRAFT", "AIRCRAFT = A320");
  ASSERT_TRUE(StartUp());
  EXPECT_EQ(R().Aircraft, 8);
  EXPECT_NE(LogText().find("is not run by the FMC; fit 8 used"), std::string::npos);
}

TEST_F(PelmoraDlgTest, WithoutAnEngineKeyTheEnginesArePw4000) {
  iniText = WithLine(iniText, "ENGINE", "");
  ASSERT_TRUE(StartUp());
  EXPECT_EQ(R().Engine, 3);
  EXPECT_STREQ(dialog->Engines()->TypeName(), "PW4000");
}

// ---- Shut-down ----

TEST_F(PelmoraDlgTest, ShutDownStopsTheTimerClosesTheLogAndDetaches) {
  ASSERT_TRUE(StartUp());
  OV_P_0001_02_Shm observer(shmName_.c_str());
  ASSERT_TRUE(observer.IsValid());
  const int32_t attached = observer.GetRecord()->AttachCount;
  const int sleptBefore = clock_.SleptMilliseconds();
  dialog->OnDestroy();
  EXPECT_FALSE(dialog->IsRunning());
  EXPECT_EQ(window.killedTimer, 14234);
  // A second's pause before the timer is killed, then 1 s, the log's 2 s
  // and 1 s before the picture goes.
  EXPECT_EQ(window.sleptAtKill - sleptBefore, 1000);
  EXPECT_GE(clock_.SleptMilliseconds() - sleptBefore, 5000);
  EXPECT_EQ(observer.GetRecord()->AttachCount, attached - 1);
  EXPECT_EQ(dialog->Record(), nullptr);
  EXPECT_EQ(dialog->DualFmc(), nullptr);
  EXPECT_FALSE(dialog->ModelsCreated());
  EXPECT_NE(LogText().find("Log file stopped at"), std::string::npos);
}

}  // namespace
