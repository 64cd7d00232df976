/*
 * Exercises the reading of the simulator's ini file into a shared record, while messages and
 * warnings go to a second record. The fixture makes a folder of dummy data files and a complete
 * set of entries; a test edits that set, turns it into ini text and hands it to a reader. A
 * required entry that fails stops the reading with texts naming it, while an optional one leaves a
 * warning, a default or nothing. The message record, clock and log directory are process-wide, so
 * the fixture sets up the first two before each test and clears all three afterwards.
 */
#include "lib/CIniRead.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "lib/OV_P_0001_02_genericSim.h"
#include "platform/Clock.h"
#include "platform/Paths.h"

namespace {
namespace fs = std::filesystem;

// A temporary data folder with every file the ini file names, a record, and
// the start-up message record with a clock that does not wait.
class IniReadTest : public testing::Test {
 public:
  // Public because the case lambdas outside the class call it on the fixture. An empty name gives
  // the folder itself with a trailing separator, which the directory case uses.
  std::string File(const char* name) const { return (dir_ / name).string(); }

 protected:
  void SetUp() override {
    // The counter keeps the folders of tests run in one process apart.
    dir_ = fs::path(testing::TempDir()) / ("ini_read_" + std::to_string(counter_++));
    fs::create_directories(dir_);
    // A required file key stops the reading when its path names no regular file, so these must
    // exist before a reader runs. Their contents do not matter here.
    for (const char* name : {"main.bmp", "fo.bmp", "help.html", "fix.dat", "vor.dat", "ndb.dat", "sid.dat",
                             "star.dat", "rwy.dat", "awy.dat", "apt.dat", "int.dat"}) {
      std::ofstream(dir_ / name) << "x\n";
    }
    record_ = std::make_unique<OV_P_0001_02_genericSim>();
    messages_ = std::make_unique<StartUpMessageRecord>();
    // From here on, messages from a reader land in this test's own record, and its pauses go to
    // the manual clock.
    ViewInitialise::SetRecord(messages_.get());
    platform::SetClock(&clock_);
  }
  void TearDown() override {
    // The record and the clock belong to the fixture, so the global pointers must be cleared
    // before it is destroyed. The log directory is reset too, since a successful reading points it
    // into this test's folder.
    ViewInitialise::SetRecord(nullptr);
    platform::SetClock(nullptr);
    platform::SetLogDirectory("");
  }

  // The ini entries, one map per section, each item in its own line.
  std::map<std::string, std::map<std::string, std::string>> Entries() const {
    // SetUp creates none of the directories named here, yet the complete file reads without a
    // warning: directory keys, unlike file keys, need not name something that exists.
    return {
        {"DIRECTORY_PATHS",
         {{"CockpitPanelBitMaps", File("bitmaps")},
          {"ProgramPath", File("bin")},
          {"CompanyRoutes", File("routes")},
          {"NavData", File("navdb")},
          {"LogFilePath", File("logs")},
          {"SoundFiles", File("sounds")}}},
        {"FILES",
         {{"MainPicture", File("main.bmp")},
          {"FoMainPicture", File("fo.bmp")},
          {"HelpFile", File("help.html")},
          {"FixData", File("fix.dat")},
          {"VorData", File("vor.dat")},
          {"NdbData", File("ndb.dat")},
          {"SID", File("sid.dat")},
          {"STAR", File("star.dat")},
          {"Runways", File("rwy.dat")},
          {"Airways", File("awy.dat")},
          {"Airports", File("apt.dat")},
          {"AirwaysIntercept", File("int.dat")}}},
        {"OPTIONS",
         {{"LargeFont", "213"},
          {"SmallFont", "160"},
          {"EcamFont", "200"},
          {"TitleFont", "266"},
          {"FmcLargeFont", "193"},
          {"FmcSmallFont", "140"},
          {"LAYOUT", "fmgs_capt"},
          {"IterationRate", "30"}}},
    };
  }

  static std::string Text(const std::map<std::string, std::map<std::string, std::string>>& entries) {
    std::string text;
    // The maps are sorted, so sections and items are written alphabetically and not in the order
    // the reader asks for them. The reading must not depend on their order in the file.
    for (const auto& [section, items] : entries) {
      text += "[" + section + "]\n";
      for (const auto& [item, value] : items) text += item + " = " + value + "\n";
    }
    return text;
  }

  std::unique_ptr<CIniRead> Reader(const std::string& text) {
    auto reader = std::make_unique<CIniRead>(record_.get(), "Pelmora.ini");
    // The text stands in for the file's contents, so no file named Pelmora.ini has to exist. It
    // must be supplied before a reading method is called.
    reader->UseIniText(text);
    return reader;
  }

  static inline int counter_ = 0;
  fs::path dir_;
  std::unique_ptr<OV_P_0001_02_genericSim> record_;
  std::unique_ptr<StartUpMessageRecord> messages_;
  platform::ManualClock clock_;
};

TEST_F(IniReadTest, CompleteFileFillsTheRecord) {
  auto reader = Reader(Text(Entries()));
  // The second argument sets how far the reading goes: 0 ends after the display options, 1 also
  // reaches the iteration rate, and at 2 the sound path is filled as well.
  ASSERT_TRUE(reader->ReadIniFile(CIniRead::kSimulatorMask, 2)) << reader->GetMessage();
  const auto& r = *record_;
  EXPECT_EQ(generic_sim::RecordText(r.CockpitPanelBitMaps), File("bitmaps"));
  EXPECT_EQ(generic_sim::RecordText(r.FixDataFile), File("fix.dat"));
  EXPECT_EQ(generic_sim::RecordText(r.WaypointDataFile), File("fix.dat"));  // FixData read twice
  EXPECT_EQ(generic_sim::RecordText(r.AirwaysInterceptFile), File("int.dat"));
  EXPECT_EQ(generic_sim::RecordText(r.SoundFiles), File("sounds"));
  EXPECT_STREQ(reader->GetMainPicturePath(), File("main.bmp").c_str());
  EXPECT_STREQ(reader->GetFoMainPicturePath(), File("fo.bmp").c_str());
  EXPECT_EQ(r.LargeFont, 213);
  EXPECT_EQ(r.SmallFont, 160);
  EXPECT_EQ(r.EcamFont, 200);
  EXPECT_EQ(r.TitleFont, 266);
  EXPECT_EQ(r.FmcLargeFont, 193);
  EXPECT_EQ(r.FmcSmallFont, 140);
  EXPECT_EQ(r.IterationRate, 30);
  EXPECT_FALSE(reader->GetLayoutFlag());  // "fmgs_capt" in capitals holds FMGS_CAPT
  // The log directory of the ini file is where logs go, and exists.
  EXPECT_EQ(platform::LogDirectory(), File("logs"));
  EXPECT_TRUE(fs::is_directory(File("logs")));
  // Every path key is shown as it is read, 100 ms each, without waiting.
  EXPECT_GE(messages_->MessageCount, 18);
  // Ties the total time to the number of pauses, so it holds whatever the message count turns out
  // to be.
  EXPECT_EQ(clock_.SleptMilliseconds(), 100 * clock_.SleepCalls());
  EXPECT_EQ(messages_->WarningCount, 0);
}

TEST_F(IniReadTest, ReadDepthZeroStopsAfterTheDisplayOptions) {
  auto reader = Reader(Text(Entries()));
  // 77 is neither the file's 30 nor the 0 used for a missing rate, so finding it afterwards shows
  // that the field was neither read nor reset.
  record_->IterationRate = 77;
  ASSERT_TRUE(reader->ReadIniFile(CIniRead::kSimulatorMask, 0));
  EXPECT_EQ(record_->IterationRate, 77);
  EXPECT_EQ(generic_sim::RecordText(record_->SoundFiles), "");
}

// One malformed ini file and the two texts that stop the reading: the key's
// failure text and the message that names the key, section or path.
struct MalformedCase {
  const char* name;
  // Changes a copy of the complete entries. The fixture is passed in because its folder, and so
  // every path in it, is known only once the test runs.
  std::function<void(std::map<std::string, std::map<std::string, std::string>>&, const IniReadTest&)> edit;
  const char* failureText;
  // A function and not a plain text for the same reason: some messages quote a path inside the
  // test's folder.
  std::function<std::string(const IniReadTest&)> lastMessage;
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second testing::Test
// base beside the one from IniReadTest.
class MalformedIni : public IniReadTest, public testing::WithParamInterface<MalformedCase> {};

TEST_P(MalformedIni, StopsWithTheKeysTexts) {
  auto entries = Entries();
  GetParam().edit(entries, *this);
  auto reader = Reader(Text(entries));
  // Depth 0 is enough, because each key broken by these cases is read before the options.
  EXPECT_FALSE(reader->ReadIniFile(CIniRead::kSimulatorMask, 0));
  const std::string last = GetParam().lastMessage(*this);
  EXPECT_EQ(reader->GetLastMessage(), last);
  // The full message has three parts on separate lines: the routine, the failure text of the key,
  // and the last message with the details.
  EXPECT_EQ(reader->GetMessage(), std::string("CIniRead::ReadIniFile\n") + GetParam().failureText + "\n" + last);
  // The last text shown: the message, without a title.
  EXPECT_EQ(generic_sim::RecordText(messages_->Text), last);
  EXPECT_EQ(generic_sim::RecordText(messages_->Title), "");
}

// Each row starts from the complete entries, and the first key to fail in reading order decides
// both texts; dropping FILES therefore reports MainPicture, though Airports sorts first. The SID
// row names a folder that exists, which still counts as missing because a file is wanted. A slash
// plus 259 letters is 260 characters, one over the limit. The zero byte is added as a
// one-character std::string, since a C string literal would end at it.
const MalformedCase kMalformed[] = {
    {"MissingSection", [](auto& e, const auto&) { e.erase("DIRECTORY_PATHS"); },
     "Cockpit Bit Map path not found in ini file",
     [](const auto&) {
       return std::string("Tag >CockpitPanelBitMaps< not found under Title >DIRECTORY_PATHS< in initialisation file");
     }},
    {"MissingFilesSection", [](auto& e, const auto&) { e.erase("FILES"); },
     "Main Picture File name not found in ini file",
     [](const auto&) { return std::string("Tag >MainPicture< not found under Title >FILES< in initialisation file"); }},
    {"MissingRequiredKey", [](auto& e, const auto&) { e["FILES"].erase("STAR"); },
     "STAR Data File name not found in ini file",
     [](const auto&) { return std::string("Tag >STAR< not found under Title >FILES< in initialisation file"); }},
    {"FileKeyNamingNoFile", [](auto& e, const auto& t) { e["FILES"]["FixData"] = t.File("nofix.dat"); },
     "Fix Data File name not found in ini file",
     [](const auto& t) { return "Tag >FixData< identifies >" + t.File("nofix.dat") + "<  but it appears not to exist"; }},
    {"FileKeyNamingADirectory", [](auto& e, const auto& t) { e["FILES"]["SID"] = t.File(""); },
     "SID Data File name not found in ini file",
     [](const auto& t) { return "Tag >SID< identifies >" + t.File("") + "<  but it appears not to exist"; }},
    {"ValueOverTheLengthLimit", [](auto& e, const auto&) { e["FILES"]["Airways"] = "/" + std::string(259, 'a'); },
     "Airways Data File name not found in ini file",
     [](const auto&) { return std::string("Tag >Airways< under Title >FILES< is longer than 259 characters"); }},
    {"HundredThousandCharacterValue",
     [](auto& e, const auto&) { e["FILES"]["FixData"] = "/" + std::string(100000, 'f'); },
     "Fix Data File name not found in ini file",
     [](const auto&) { return std::string("Tag >FixData< under Title >FILES< is longer than 259 characters"); }},
    {"ValueHoldingAZeroByte",
     [](auto& e, const auto& t) { e["FILES"]["FixData"] = t.File("fix.dat") + std::string(1, '\0') + "junk"; },
     "Fix Data File name not found in ini file",
     [](const auto&) { return std::string("Tag >FixData< under Title >FILES< holds a zero byte"); }},
    {"RequiredDirectoryWithoutAValue", [](auto& e, const auto&) { e["DIRECTORY_PATHS"]["ProgramPath"] = ""; },
     "Program path not found in ini file",
     [](const auto&) { return std::string("Tag >ProgramPath< under Title >DIRECTORY_PATHS< has no value"); }},
    {"EmptyFile", [](auto& e, const auto&) { e.clear(); }, "Cockpit Bit Map path not found in ini file",
     [](const auto&) {
       // With nothing in the file the texts equal those for the missing section, as the first key
       // asked for fails either way.
       return std::string("Tag >CockpitPanelBitMaps< not found under Title >DIRECTORY_PATHS< in initialisation file");
     }},
    {"DirectoryOverTheLengthLimit",
     [](auto& e, const auto&) { e["DIRECTORY_PATHS"]["ProgramPath"] = std::string(260, 'p'); },
     "Program path not found in ini file",
     [](const auto&) { return std::string("Tag >ProgramPath< under Title >DIRECTORY_PATHS< is longer than 259 characters"); }},
};

// The case name becomes part of the test name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, MalformedIni, testing::ValuesIn(kMalformed),
                         [](const testing::TestParamInfo<MalformedCase>& info) { return info.param.name; });

// A file whose last line, a required file key, was cut off: the cut path
// names no file, and the reading says which key and path.
TEST_F(IniReadTest, TruncatedLastLineStopsAtItsKey) {
  auto entries = Entries();
  entries["FILES"].erase("STAR");
  // FILES is taken out and written again by hand at the end. Text would put OPTIONS after it and
  // STAR before VorData, so the cut line would not be the last.
  auto files = entries["FILES"];
  entries.erase("FILES");
  // Dropping four characters turns star.dat into star, which names nothing in the folder.
  const std::string cut = File("star.dat").substr(0, File("star.dat").size() - 4);
  std::string text = Text(entries) + "[FILES]\n";
  for (const auto& [item, value] : files) text += item + " = " + value + "\n";
  // No line end follows: the last line must still be read as an entry for the message to name its
  // path.
  text += "STAR = " + cut;
  auto reader = Reader(text);
  EXPECT_FALSE(reader->ReadIniFile(CIniRead::kSimulatorMask, 0));
  EXPECT_EQ(reader->GetLastMessage(), "Tag >STAR< identifies >" + cut + "<  but it appears not to exist");
  EXPECT_EQ(generic_sim::RecordText(messages_->Text), reader->GetLastMessage());
}

// CR LF line ends and a 100,000-character comment line read like the plain file.
TEST_F(IniReadTest, WindowsLineEndsAndAHugeCommentLineRead) {
  std::string text = Text(Entries());
  // The heading with its line end is 8 characters long, so the comment goes in directly below it
  // and the keys after it must still be found in FILES.
  text.insert(text.find("[FILES]\n") + 8, "; " + std::string(100000, 'x') + "\n");
  std::string windows;
  for (char c : text) windows += c == '\n' ? std::string("\r\n") : std::string(1, c);
  auto reader = Reader(windows);
  // Depth 1 is needed here because the iteration rate is checked below.
  ASSERT_TRUE(reader->ReadIniFile(CIniRead::kSimulatorMask, 1)) << reader->GetMessage();
  EXPECT_EQ(generic_sim::RecordText(record_->FixDataFile), File("fix.dat"));
  EXPECT_EQ(generic_sim::RecordText(record_->LogFilePath), File("logs"));
  EXPECT_EQ(record_->LargeFont, 213);
  EXPECT_EQ(record_->IterationRate, 30);
}

// A size or rate that is no number fails its key instead of reading as 0.
TEST_F(IniReadTest, NonNumericSizesAndRateFailTheirKeys) {
  auto entries = Entries();
  entries["OPTIONS"]["LargeFont"] = "large";
  entries["OPTIONS"]["IterationRate"] = "N5x";
  // A value that is neither the file's nor the bundled size, so the 213 below must have been
  // written by this reading.
  record_->LargeFont = 7;
  auto reader = Reader(Text(entries));
  // Refused option values do not stop the reading; it still returns true and reports them as
  // warnings.
  ASSERT_TRUE(reader->ReadIniFile(CIniRead::kSimulatorMask, 1));
  EXPECT_EQ(record_->LargeFont, 213);  // the bundled size in place of the refused one
  EXPECT_EQ(record_->SmallFont, 160);
  EXPECT_EQ(record_->IterationRate, 0);  // the rate's "not given" value, with a warning
  EXPECT_EQ(messages_->WarningCount, 2);  // the font size's, then the rate's
  // The record counts the warnings but holds the texts of the latest one only, so the font's text
  // has been replaced by the rate's.
  EXPECT_EQ(generic_sim::RecordText(messages_->WarningProblem), "Iteration rate no specified");
  EXPECT_EQ(generic_sim::RecordText(messages_->WarningDetail), "Tag >IterationRate< under Title >OPTIONS< is not a number");
}

// A size or a rate of 0 or below is refused with its own message; the field
// keeps what it held (the rate its "not given" 0), the other sizes are read.
TEST_F(IniReadTest, SizesAndRatesOfZeroOrBelowAreRefused) {
  // The last value has a leading blank: it is skipped, and -1 is refused for its size and not as
  // something that is no number.
  for (const char* bad : {"0", "-12", " -1"}) {
    SCOPED_TRACE(bad);
    auto entries = Entries();
    entries["OPTIONS"]["SmallFont"] = bad;
    entries["OPTIONS"]["IterationRate"] = bad;
    record_->SmallFont = 9;
    // Any value other than 0 shows that a refused rate is actively set to 0 and not just left
    // alone.
    record_->IterationRate = 55;
    *messages_ = StartUpMessageRecord{};
    auto reader = Reader(Text(entries));
    ASSERT_TRUE(reader->ReadIniFile(CIniRead::kSimulatorMask, 1));
    EXPECT_EQ(record_->SmallFont, 160);  // the bundled size in place of the refused one
    EXPECT_EQ(record_->LargeFont, 213);
    EXPECT_EQ(record_->FmcSmallFont, 140);
    EXPECT_EQ(record_->IterationRate, 0);
    // One for the font size and one for the rate. The message record is reset in every pass, so
    // the count belongs to this value alone.
    EXPECT_EQ(messages_->WarningCount, 2);
    EXPECT_EQ(generic_sim::RecordText(messages_->WarningDetail),
              "Tag >IterationRate< under Title >OPTIONS< must be greater than 0");

    auto options = Reader(Text(entries));
    // The option reading fills this copy only from an accepted rate. After a refusal IterationRate
    // becomes 0 while the copy keeps its 44.
    record_->IterationRateCopy = 44;
    ASSERT_TRUE(options->ReadOptionFile());
    EXPECT_EQ(record_->IterationRate, 0);
    EXPECT_EQ(record_->IterationRateCopy, 44);
  }
  // The font's own message, seen before the rate's warning replaces it.
  auto entries = Entries();
  entries["OPTIONS"]["TitleFont"] = "0";
  record_->TitleFont = 8;
  *messages_ = StartUpMessageRecord{};
  // Depth 0 ends before the iteration rate, so the font's warning is the last one and its texts
  // are still in the record.
  ASSERT_TRUE(Reader(Text(entries))->ReadIniFile(CIniRead::kSimulatorMask, 0));
  EXPECT_EQ(messages_->WarningCount, 1);
  EXPECT_EQ(generic_sim::RecordText(messages_->WarningProblem), "Font size not used");
  EXPECT_EQ(generic_sim::RecordText(messages_->WarningDetail),
            "Tag >TitleFont< under Title >OPTIONS< must be greater than 0");
  EXPECT_EQ(record_->TitleFont, 266);
}

// A size too large to show is refused with its key named, and the bundled
// size takes its place.
TEST_F(IniReadTest, FontSizesAboveTheBoundTakeTheBundledSizes) {
  const struct {
    const char* key;
    const char* value;
    // A pointer to member lets one loop clear and check a different field of the record for each
    // case.
    int32_t OV_P_0001_02_genericSim::*field;
    int32_t bundled;
    const char* detail;
  } cases[] = {
      {"FmcLargeFont", "1930", &OV_P_0001_02_genericSim::FmcLargeFont, 193,
       "Tag >FmcLargeFont< under Title >OPTIONS< must not be above 720 (tenths of a point)"},
      {"FmcSmallFont", "999999999", &OV_P_0001_02_genericSim::FmcSmallFont, 140,
       "Tag >FmcSmallFont< under Title >OPTIONS< must not be above 720 (tenths of a point)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    auto entries = Entries();
    entries["OPTIONS"][c.key] = c.value;
    (*record_).*c.field = 0;
    *messages_ = StartUpMessageRecord{};
    ASSERT_TRUE(Reader(Text(entries))->ReadIniFile(CIniRead::kSimulatorMask, 0));
    // The field was set to 0 before the reading, so the bundled size must have been written in
    // place of the refused value.
    EXPECT_EQ((*record_).*c.field, c.bundled);
    EXPECT_EQ(generic_sim::RecordText(messages_->WarningProblem), "Font size not used");
    EXPECT_EQ(generic_sim::RecordText(messages_->WarningDetail), c.detail);
  }
  auto entries = Entries();
  // The bound itself is allowed: 720 tenths are 72 points, and only a larger size is refused.
  entries["OPTIONS"]["FmcLargeFont"] = "720";
  ASSERT_TRUE(Reader(Text(entries))->ReadIniFile(CIniRead::kSimulatorMask, 0));
  EXPECT_EQ(record_->FmcLargeFont, 720);
}

// Blanks a hand edit leaves behind a path are no part of it.
TEST_F(IniReadTest, BlanksBehindAPathAreDropped) {
  auto entries = Entries();
  // If the blanks and the tab stayed, the path would name no file and this required key would stop
  // the reading.
  entries["FILES"]["FixData"] = File("fix.dat") + "  \t ";
  entries["DIRECTORY_PATHS"]["LogFilePath"] = File("logs") + " ";
  auto reader = Reader(Text(entries));
  ASSERT_TRUE(reader->ReadIniFile(CIniRead::kSimulatorMask, 0)) << reader->GetLastMessage();
  EXPECT_EQ(generic_sim::RecordText(record_->FixDataFile), File("fix.dat"));
  EXPECT_EQ(generic_sim::RecordText(record_->LogFilePath), File("logs"));
  EXPECT_TRUE(fs::is_directory(File("logs")));
  // Creating the log directory from the untrimmed value would leave a second folder whose name
  // ends in a blank.
  EXPECT_FALSE(fs::exists(File("logs") + " "));
  char buffer[1000];
  // ReadLogFilePath is a separate way to the same key and must trim it in the same way.
  ASSERT_TRUE(Reader(Text(entries))->ReadLogFilePath(buffer, sizeof buffer));
  EXPECT_EQ(std::string(buffer), File("logs"));
}

// A log directory that cannot be made or written is reported while the
// program starts, not found out at the first lost log line.
TEST_F(IniReadTest, AnUnwritableLogDirectoryIsReportedAtStartUp) {
  // A regular file in place of the parent folder makes creating the directory fail whatever rights
  // the user has, which removed write permission would not do for root.
  std::ofstream(File("plain_file")) << "x\n";
  auto entries = Entries();
  entries["DIRECTORY_PATHS"]["LogFilePath"] = File("plain_file") + "/logs";
  auto reader = Reader(Text(entries));
  // The log directory is not essential: the reading succeeds and leaves one warning.
  ASSERT_TRUE(reader->ReadIniFile(CIniRead::kSimulatorMask, 0));
  EXPECT_EQ(messages_->WarningCount, 1);
  EXPECT_EQ(generic_sim::RecordText(messages_->WarningProblem), "Log File Path cannot be written");
  // rfind with start 0 tests for a prefix. The reason after the colon is left open, and the whole
  // text is printed on failure.
  EXPECT_EQ(generic_sim::RecordText(messages_->WarningDetail).rfind(
                "Log File Path >" + File("plain_file") + "/logs< cannot be written: ", 0),
            0u)
      << generic_sim::RecordText(messages_->WarningDetail);

  *messages_ = StartUpMessageRecord{};
  char buffer[1000];
  ASSERT_TRUE(Reader(Text(entries))->ReadLogFilePath(buffer, sizeof buffer));
  // The record was reset above, so this one warning comes from ReadLogFilePath alone.
  EXPECT_EQ(messages_->WarningCount, 1);
  EXPECT_EQ(generic_sim::RecordText(messages_->WarningProblem), "Log File Path cannot be written");

  // A writable one gives no warning and leaves no probe behind.
  *messages_ = StartUpMessageRecord{};
  ASSERT_TRUE(Reader(Text(Entries()))->ReadIniFile(CIniRead::kSimulatorMask, 0));
  EXPECT_EQ(messages_->WarningCount, 0);
  // is_empty throws if the folder is missing, so this also shows that the reading created it.
  EXPECT_TRUE(fs::is_empty(File("logs")));
}

TEST_F(IniReadTest, ValueOfExactlyTheLimitIsTaken) {
  auto entries = Entries();
  // The slash plus 258 letters is exactly 259 characters. It is given to a directory key, which
  // may name something that does not exist.
  const std::string longest = "/" + std::string(258, 'd');
  entries["DIRECTORY_PATHS"]["ProgramPath"] = longest;
  auto reader = Reader(Text(entries));
  ASSERT_TRUE(reader->ReadIniFile(CIniRead::kSimulatorMask, 0)) << reader->GetLastMessage();
  EXPECT_EQ(generic_sim::RecordText(record_->ProgramPath), longest);
}

TEST_F(IniReadTest, OptionalEntriesWarnOrStaySilent) {
  auto entries = Entries();
  entries["FILES"].erase("HelpFile");
  entries["FILES"].erase("VorData");
  entries["FILES"]["Runways"] = File("missing_runways.dat");  // optional, but named and missing
  entries["DIRECTORY_PATHS"].erase("CompanyRoutes");
  auto reader = Reader(Text(entries));
  ASSERT_TRUE(reader->ReadIniFile(CIniRead::kSimulatorMask, 0)) << reader->GetMessage();
  EXPECT_EQ(messages_->WarningCount, 2);  // help file and company routes; nothing for VOR or runways
  EXPECT_EQ(messages_->Kind, 2);
  // Only the latest warning's texts are kept, so this also shows that the company routes are read
  // after the help file.
  EXPECT_EQ(generic_sim::RecordText(messages_->WarningProblem), "Company routes file not identified in the Ini file");
  EXPECT_EQ(generic_sim::RecordText(messages_->WarningDetail),
            "Tag >CompanyRoutes< not found under Title >DIRECTORY_PATHS< in initialisation file");
  EXPECT_EQ(generic_sim::RecordText(messages_->WarningConsequence), "No company routes available for city pairs");
  // The destination is written before the existence test.
  EXPECT_EQ(generic_sim::RecordText(record_->RunwaysFile), File("missing_runways.dat"));
}

TEST_F(IniReadTest, FontKeyFailureTakesTheBundledSize) {
  auto entries = Entries();
  entries["OPTIONS"].erase("EcamFont");
  // Eleven digits are more than a 32-bit integer can hold, whose largest value is 2147483647.
  entries["OPTIONS"]["TitleFont"] = "12345678901";  // does not fit: refused, not cut
  // Both start from values unlike the bundled sizes, so that keeping the old contents would be
  // noticed.
  record_->EcamFont = 7;
  record_->TitleFont = 8;
  auto reader = Reader(Text(entries));
  ASSERT_TRUE(reader->ReadIniFile(CIniRead::kSimulatorMask, 0));
  EXPECT_EQ(record_->EcamFont, 200);   // missing
  EXPECT_EQ(record_->TitleFont, 266);  // refused
  EXPECT_EQ(record_->FmcSmallFont, 140);  // read after the failures
}

TEST_F(IniReadTest, RelativeValuesResolveFromTheProgramDirectory) {
  auto entries = Entries();
  entries["DIRECTORY_PATHS"]["CockpitPanelBitMaps"] = "  ..\\data\\Bitmaps";
  auto reader = Reader(Text(entries));
  ASSERT_TRUE(reader->ReadIniFile(CIniRead::kSimulatorMask, 0));
  // The leading blanks are gone, the program directory takes the place of the two dots, and the
  // backslashes have become slashes.
  EXPECT_EQ(generic_sim::RecordText(record_->CockpitPanelBitMaps), platform::ProgramDirectory() + "/data/Bitmaps");
}

TEST_F(IniReadTest, MissingFileAndMissingRecordFail) {
  // Built without a record, so there is nothing to read into. The message still arrives, because
  // it goes through the global message record and not through the reader.
  CIniRead unattached;
  EXPECT_FALSE(unattached.ReadIniFile(CIniRead::kSimulatorMask, 0));
  EXPECT_EQ(generic_sim::RecordText(messages_->Text), "Not Attached to shared Memory");

  // No text is supplied here, so the reader has to open the named file itself.
  CIniRead reader(record_.get(), File("absent.ini"));
  EXPECT_FALSE(reader.ReadIniFile(CIniRead::kSimulatorMask, 0));
  EXPECT_EQ(generic_sim::RecordText(messages_->Title), "CIniRead::ReadIniFile");
  // The routine that failed, the system's text for a missing file, and the path that was tried,
  // one to a line.
  EXPECT_EQ(generic_sim::RecordText(messages_->Text),
            "SettingsFileClass::OpenFileForReading\nNo such file or directory\n" + File("absent.ini"));
}

TEST_F(IniReadTest, LogFilePathIntoTheCallersBuffer) {
  auto reader = Reader(Text(Entries()));
  char buffer[1000];
  ASSERT_TRUE(reader->ReadLogFilePath(buffer, sizeof buffer));
  EXPECT_EQ(std::string(buffer), File("logs"));
  // A negative size is refused with a message, even though the buffer passed is large enough.
  EXPECT_FALSE(reader->ReadLogFilePath(buffer, -1));
  EXPECT_EQ(generic_sim::RecordText(messages_->Text), "Given size of path string is too small");
}

TEST_F(IniReadTest, MessagesAreDroppedWithoutAMessageRecord) {
  // With no record attached, messages are neither stored nor paused for. messages_ itself still
  // exists, so its count can show that nothing was written.
  ViewInitialise::SetRecord(nullptr);
  auto reader = Reader(Text(Entries()));
  ASSERT_TRUE(reader->ReadIniFile(CIniRead::kSimulatorMask, 0));
  EXPECT_EQ(clock_.SleepCalls(), 0);
  EXPECT_EQ(messages_->MessageCount, 0);
}

TEST_F(IniReadTest, OptionReading) {
  auto entries = Entries();
  // The engine name is found inside the surrounding words and gives 0, which differs from the 3
  // used when the key is missing.
  entries["OPTIONS"]["ENGINE"] = "the RR_TRENT_700 engine";
  entries["OPTIONS"]["AIRCRAFT"] = "a330-200";
  entries["OPTIONS"]["CALL_OUT_10"] = "TRUE";
  entries["OPTIONS"]["GPWS_PULL_UP"] = "-4500";
  entries["OPTIONS"]["EWD_A330"] = "true";
  // These two sections are not among the fixture's entries, so they are appended as text with only
  // the keys under test; the keys left out show the defaults.
  const std::string text = Text(entries) +
                           "[MAIN_OPTIONS]\nUNITS = lbs\nPIC = first officer\nFULL_UPDATE = true\n"
                           "[JOY_STICK]\nPITCH_SENS = 2\nROLL_SENS = 2.5\nAP_BUTTON = 7\nTHRUST_LEVER_L = SLDR _2\n";
  auto reader = Reader(text);
  ASSERT_TRUE(reader->ReadOptionFile());
  const auto& r = *record_;
  EXPECT_EQ(r.UnitsKilograms, 0);
  EXPECT_EQ(r.PilotInCommand, 1);
  EXPECT_EQ(r.FullUpdate, 1);
  EXPECT_EQ(r.InitEng, 1);            // missing: allowed
  EXPECT_EQ(r.PitchSens, 0.0);        // a single digit is not taken
  EXPECT_EQ(r.RollSens, 2.5);
  EXPECT_EQ(r.ApButton, 7);
  EXPECT_EQ(r.AtButton, 2);           // default
  // The axis named by SLDR _2 is marked by setting element 2 of the array to 1.
  EXPECT_EQ(r.ThrustLeverLeftAxis[2], 1);
  EXPECT_EQ(r.ThrustLeverRightAxis[0], 1);  // missing: Z axis
  EXPECT_EQ(r.Engine, 0);
  EXPECT_EQ(r.Aircraft, 9);           // the hyphenated form is not A330_200
  // CALL_OUT_10 sets element 9.
  EXPECT_EQ(r.CallOut[9], 1);
  EXPECT_EQ(r.GpwsPullUp, -4500.0);
  EXPECT_EQ(r.GpwsSinkRate, -3000.0);  // default
  EXPECT_EQ(r.EwdA330, 1);
  EXPECT_EQ(r.IterationRate, 30);
  // An accepted rate goes to both fields, unlike a refused one.
  EXPECT_EQ(r.IterationRateCopy, 30);
}

TEST_F(IniReadTest, OptionDefaultsWhenMissing) {
  // The section exists but holds none of the options checked below, so each of them has to come
  // from its default.
  auto reader = Reader("[OPTIONS]\nLargeFont = 1\n");
  record_->Aircraft = 0;
  ASSERT_TRUE(reader->ReadOptionFile());
  // A missing aircraft gives 10, while a name that is not recognised gives 9, as in OptionReading.
  EXPECT_EQ(record_->Aircraft, 10);
  EXPECT_EQ(record_->Engine, 3);
  EXPECT_EQ(record_->UnitsKilograms, 1);
  EXPECT_EQ(generic_sim::RecordText(messages_->WarningProblem), "No aircraft specified in options file");
  EXPECT_EQ(generic_sim::RecordText(messages_->WarningConsequence), "Using A320 model");
}

TEST(BundledIni, NamesEveryKeyOfTheMainReading) {
  // Uses the ini parser directly, without CIniRead, so a key missing from the bundled file is
  // named by itself and does not end the check of the others.
  Ini_File_Reader reader;
  ASSERT_TRUE(reader.OpenFile(std::string(PELMORA_SOURCE_DIR) + "/data/Pelmora.ini"));
  const std::pair<const char*, const char*> keys[] = {
      {"DIRECTORY_PATHS", "CockpitPanelBitMaps"}, {"DIRECTORY_PATHS", "ProgramPath"},
      {"DIRECTORY_PATHS", "CompanyRoutes"},       {"DIRECTORY_PATHS", "NavData"},
      {"DIRECTORY_PATHS", "LogFilePath"},         {"DIRECTORY_PATHS", "SoundFiles"},
      {"FILES", "MainPicture"},                   {"FILES", "FoMainPicture"},
      {"FILES", "HelpFile"},                      {"FILES", "FixData"},
      {"FILES", "VorData"},                       {"FILES", "NdbData"},
      {"FILES", "Airports"},                      {"FILES", "Runways"},
      {"FILES", "Airways"},                       {"FILES", "AirwaysIntercept"},
      {"FILES", "SID"},                           {"FILES", "STAR"},
      {"OPTIONS", "LargeFont"},                   {"OPTIONS", "FmcSmallFont"},
      {"OPTIONS", "IterationRate"},               {"MAIN_OPTIONS", "UNITS"},
      {"JOY_STICK", "THRUST_LEVER_R"},
  };
  for (const auto& [section, key] : keys) {
    std::string value;
    EXPECT_TRUE(reader.LookForValue(section, key, value)) << section << "/" << key;
    // Reads as an implication: a value in FILES must start with two dots and a backslash, so that
    // it resolves from the program directory. For other sections the condition is true whatever
    // the value.
    EXPECT_EQ(value.rfind("..\\", 0) == 0 || std::string(section) != "FILES", true) << key;
  }
}
// The simulator's own reading of the bundled ini file, as it runs from build/bin
// with the bundled data beside it in build/data.
TEST_F(IniReadTest, BundledIniSatisfiesTheSimulatorsMask) {
  // The ini file comes from the source tree, but its relative paths resolve from the program
  // directory, so the data must also lie where the running test expects it.
  CIniRead reader(record_.get(), std::string(PELMORA_SOURCE_DIR) + "/data/Pelmora.ini");
  ASSERT_TRUE(reader.ReadIniFile(CIniRead::kSimulatorMask, 0)) << reader.GetMessage();
  const auto& r = *record_;
  const std::initializer_list<const char*> files = {
      reader.GetMainPicturePath(), r.FixDataFile,  r.WaypointDataFile,     r.SidFile,
      r.StarFile,                  r.AirwaysFile,  r.AirwaysInterceptFile, r.AirportsFile,
      r.RunwaysFile,               r.VorDataFile,  r.NdbDataFile};
  for (const char* path : files) {
    // Checked one by one because the reading does not vouch for them all: a missing file behind an
    // optional key such as Runways passes without a warning.
    EXPECT_TRUE(fs::is_regular_file(path)) << path;
  }
  // The reading accepts directory paths that do not exist, so their presence has to be checked
  // separately.
  EXPECT_TRUE(fs::is_directory(r.CockpitPanelBitMaps)) << r.CockpitPanelBitMaps;
  EXPECT_TRUE(fs::is_directory(r.NavDataPath)) << r.NavDataPath;
  EXPECT_EQ(r.LargeFont, 213);
  EXPECT_FALSE(reader.GetLayoutFlag());
}
}  // namespace
