#include "lib/LogFileClass.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/Paths.h"
#include "tests/lib/ReadWholeFile.h"

namespace {
std::time_t FixedTime() { return 3723; }  // 1970-01-01 01:02:03 UTC

constexpr const char* kBanner = "//////////////////////////// OPENING LOG FILE /////////////////////////////\n";

class LogFileTest : public testing::Test {
 protected:
  void SetUp() override {
    LogFileClass::ResetProcessLog();
    LogFileClass::SetCalendarTimeSource(FixedTime);
    path_ = testing::TempDir() + "/pelmora_log_test.txt";
  }
  void TearDown() override {
    LogFileClass::ResetProcessLog();
    std::remove(path_.c_str());
  }
  std::string path_;
};
}  // namespace

TEST_F(LogFileTest, WithTheSwitchOffTheLogIsCreatedEmptyAndStaysEmpty) {
  { std::ofstream(path_) << "old contents\n"; }
  LogFileClass::SetLoggingEnabled(false);
  LogFileClass log(path_.c_str());
  ASSERT_TRUE(log.IsOpen());
  LogFileClass member;
  EXPECT_FALSE(member.WriteLine("not written"));
  EXPECT_FALSE(member.Printf("%d", 1));
  EXPECT_FALSE(log.WriteStartedLine());
  EXPECT_TRUE(log.CloseLogFile());
  EXPECT_EQ(ReadWholeFile(path_), "");
}

TEST_F(LogFileTest, PelmoraTarnwickAndVostrelWriteTheBannerAndLines) {
  for (LogProgram program : {LogProgram::Pelmora, LogProgram::Tarnwick, LogProgram::Vostrel}) {
    LogFileClass::ConfigureForProgram(program);
    LogFileClass log(path_.c_str());
    ASSERT_TRUE(log.IsOpen());
    EXPECT_STREQ(LogFileClass::GetLogFilePath(), path_.c_str());
    LogFileClass member;
    EXPECT_TRUE(member.WriteLine("Cls::Method->text"));
    EXPECT_TRUE(member.Printf("%s = %d", "value", 42));
    EXPECT_TRUE(log.CloseLogFile());
    EXPECT_EQ(ReadWholeFile(path_), std::string(kBanner) + "\n" + "Thu Jan  1 01:02:03 1970\n\n" + "\n\n" + kBanner +
                                  "\n" + "Cls::Method->text\nvalue = 42\n");
  }
  LogFileClass::ConfigureForProgram(LogProgram::Halcrest);
  EXPECT_FALSE(LogFileClass::IsLoggingEnabled());
}

// A full log ends with one notice; later lines are dropped, and the next log
// opened starts counting again.
TEST_F(LogFileTest, TheLogStopsAtItsSizeLimitWithANotice) {
  LogFileClass::SetLoggingEnabled(true);
  LogFileClass::SetMaximumBytes(400);
  LogFileClass log(path_.c_str());
  ASSERT_TRUE(log.IsOpen());
  const std::string banner = ReadWholeFile(path_);
  const std::string line(49, 'x');  // 50 bytes with its line end
  int written = 0;
  while (written < 100 && log.WriteLine(line.c_str())) ++written;  // bounded, should the limit fail
  EXPECT_EQ(written, static_cast<int>((400 - banner.size()) / 50));
  EXPECT_FALSE(log.WriteLine("after the notice"));
  EXPECT_FALSE(log.Printf("%d", 7));
  log.CloseLogFile();
  const std::string text = ReadWholeFile(path_);
  const std::string notice = "Log file reached its limit of 400 bytes: later lines are not written\n";
  EXPECT_EQ(text.size(), banner.size() + static_cast<size_t>(written) * 50 + notice.size());
  EXPECT_EQ(text.substr(text.size() - notice.size()), notice);

  LogFileClass next(path_.c_str());
  EXPECT_TRUE(next.WriteLine("a new log"));
  next.CloseLogFile();
}

TEST_F(LogFileTest, StartedAndStoppedLines) {
  LogFileClass::SetLoggingEnabled(true);
  EXPECT_EQ(LogFileClass::FormatStartedLine(3723), "Log file started at :  01/01/70\t01:02:03\t\n");
  EXPECT_EQ(LogFileClass::FormatStoppedLine(3723), "Log file stopped at :  01/01/70\t01:02:03\t\n");
  LogFileClass log(path_.c_str());
  EXPECT_TRUE(log.WriteStartedLine());
  EXPECT_TRUE(log.WriteStoppedLine());
  log.CloseLogFile();
  const std::string text = ReadWholeFile(path_);
  EXPECT_NE(text.find("Log file started at :  01/01/70\t01:02:03\t\n\nLog file stopped at :  01/01/70\t01:02:03\t\n\n"),
            std::string::npos);
}

TEST_F(LogFileTest, OneLogPerProcessAndOnlyItsOpenerClosesIt) {
  LogFileClass::SetLoggingEnabled(true);
  LogFileClass first(path_.c_str());
  ASSERT_TRUE(first.IsOpen());
  const std::string other = testing::TempDir() + "/pelmora_log_second.txt";
  LogFileClass second(other.c_str());
  EXPECT_FALSE(second.Open());
  EXPECT_FALSE(second.CloseLogFile());
  EXPECT_TRUE(first.IsOpen());
  EXPECT_FALSE(platform::FileExists(other));
  EXPECT_TRUE(first.CloseLogFile());
  EXPECT_FALSE(first.IsOpen());
  EXPECT_FALSE(first.WriteLine("after close"));
  // After closing, another object may open; that empties its file again.
  EXPECT_TRUE(second.OpenPath(path_.c_str()));
  EXPECT_TRUE(second.WriteLine("second"));
  second.CloseLogFile();
  EXPECT_EQ(ReadWholeFile(path_).find("after close"), std::string::npos);
  EXPECT_NE(ReadWholeFile(path_).find("second\n"), std::string::npos);
}

// An object that opened and closed a log earlier, or whose log was closed
// under it, is not the opener of the log another object opened later.
TEST_F(LogFileTest, EarlierOpenerCannotCloseALaterLog) {
  LogFileClass::SetLoggingEnabled(true);
  LogFileClass first(path_.c_str());
  ASSERT_TRUE(first.IsOpen());
  EXPECT_TRUE(first.CloseLogFile());
  EXPECT_FALSE(first.CloseLogFile());  // closed once: nothing left to close

  LogFileClass second(path_.c_str());
  ASSERT_TRUE(second.IsOpen());
  EXPECT_FALSE(first.CloseLogFile());
  EXPECT_TRUE(second.IsOpen());
  EXPECT_TRUE(second.WriteLine("still open"));

  LogFileClass::ResetProcessLog();  // closes the log under its opener
  LogFileClass::SetLoggingEnabled(true);
  LogFileClass third(path_.c_str());
  ASSERT_TRUE(third.IsOpen());
  EXPECT_FALSE(second.CloseLogFile());
  EXPECT_TRUE(third.IsOpen());
  EXPECT_TRUE(third.CloseLogFile());
}

TEST_F(LogFileTest, EmptyPathNeverOpens) {
  LogFileClass log("");
  EXPECT_FALSE(log.IsOpen());
  EXPECT_FALSE(log.Open());
  EXPECT_STREQ(log.GetErrorText(), "");
}

TEST_F(LogFileTest, OpenFailureIsReportedAndWritesFail) {
  LogFileClass::SetLoggingEnabled(true);
  const std::string bad = testing::TempDir() + "/no_such_directory/log.txt";
  LogFileClass log(bad.c_str());
  EXPECT_FALSE(log.IsOpen());
  EXPECT_EQ(std::string(log.GetErrorText()), "LogFileClass::OpenLogFile\nNo such file or directory\n" + bad);
  EXPECT_FALSE(log.WriteLine("x"));
}

TEST_F(LogFileTest, BuiltInWindowsLocationLandsInTheLogDirectory) {
  platform::SetLogDirectory(testing::TempDir());
  LogFileClass::SetLoggingEnabled(true);
  LogFileClass log("C:\\Temp\\Pelmora_LogFile.txt");
  ASSERT_TRUE(log.IsOpen()) << log.GetErrorText();
  const std::string expected = platform::JoinPath(testing::TempDir(), "Pelmora_LogFile.txt");
  EXPECT_EQ(std::string(LogFileClass::GetLogFilePath()), expected);
  log.CloseLogFile();
  EXPECT_TRUE(platform::FileExists(expected));
  std::remove(expected.c_str());
  platform::SetLogDirectory("");
}

TEST_F(LogFileTest, FormattedLinesAreCutTo1024AndFirstLine) {
  LogFileClass::SetLoggingEnabled(true);
  LogFileClass log(path_.c_str());
  const std::string longText(1500, 'x');
  EXPECT_TRUE(log.Printf("%s", longText.c_str()));
  EXPECT_TRUE(log.WriteString(longText));
  EXPECT_TRUE(log.PrintfFirstLine("first\nsecond %d", 2));
  EXPECT_TRUE(log.WriteLine("100% taken %s %n as text, not as format"));
  log.CloseLogFile();
  const std::string text = ReadWholeFile(path_);
  const std::string cut = std::string(1024, 'x') + "\n";
  EXPECT_NE(text.find(cut + cut + "first\n100% taken %s %n as text"), std::string::npos);
  EXPECT_EQ(text.find("second"), std::string::npos);
}

TEST_F(LogFileTest, OnceWritesUseTheCharacterSumAsId) {
  LogFileClass::SetLoggingEnabled(true);
  LogFileClass log(path_.c_str());
  EXPECT_TRUE(log.PrintfOnce("%s", "AB"));
  EXPECT_FALSE(log.PrintfOnce("%s", "BA"));  // same characters, same id
  EXPECT_FALSE(log.PrintfOnce("%s", "AB"));
  EXPECT_TRUE(log.WriteLineOnce("id 7", 7));
  EXPECT_FALSE(log.WriteStringOnce("id 7 again", 7));
  // The list belongs to the object: another object writes the same id.
  LogFileClass other;
  EXPECT_TRUE(other.WriteLineOnce("id 7 other", 7));
  log.CloseLogFile();
  const std::string text = ReadWholeFile(path_);
  EXPECT_NE(text.find("AB\nid 7\nid 7 other\n"), std::string::npos);
  EXPECT_EQ(text.find("BA"), std::string::npos);
}

TEST_F(LogFileTest, FiftyFirstDistinctIdWritesTheExceededLine) {
  LogFileClass::SetLoggingEnabled(true);
  LogFileClass log(path_.c_str());
  for (int id = 0; id < 50; ++id) ASSERT_TRUE(log.WriteLineOnce("line", id));
  EXPECT_TRUE(log.WriteLineOnce("fifty-first", 50));
  EXPECT_TRUE(log.WriteLineOnce("offered again", 50));
  EXPECT_TRUE(log.WriteLineOnce("old id now written", 3));
  log.CloseLogFile();
  const std::string exceeded = "LogFileClass::HasBeenWritten->Exceeded Number of unique Errors\n";
  EXPECT_NE(ReadWholeFile(path_).find(exceeded + "fifty-first\n" + exceeded + "offered again\n" + exceeded +
                                "old id now written\n"),
            std::string::npos);
}

TEST_F(LogFileTest, DisabledSwitchStopsEveryWriteEvenWithTheLogOpen) {
  LogFileClass::SetLoggingEnabled(true);
  LogFileClass log(path_.c_str());
  EXPECT_FALSE(LogFileClass::SetLoggingEnabled(false));
  EXPECT_FALSE(log.WriteLine("a"));
  EXPECT_FALSE(log.WriteString("b"));
  EXPECT_FALSE(log.PrintfFirstLine("c"));
  EXPECT_FALSE(log.PrintfOnce("d"));
  EXPECT_FALSE(log.WriteLineOnce("e", 1));
  EXPECT_TRUE(log.IsOpen());
  // The once list was not touched while disabled.
  LogFileClass::SetLoggingEnabled(true);
  EXPECT_TRUE(log.WriteLineOnce("e", 1));
}

// A once-only line offered while no log is open was never written, so it is
// written when it is offered again with the log open.
TEST_F(LogFileTest, OnceWritesWithoutAnOpenLogKeepNoId) {
  LogFileClass::SetLoggingEnabled(true);
  LogFileClass member;
  EXPECT_FALSE(member.PrintfOnce("%s", "AB"));
  EXPECT_FALSE(member.WriteLineOnce("id 7", 7));
  EXPECT_FALSE(member.WriteStringOnce("id 8", 8));
  LogFileClass log(path_.c_str());
  ASSERT_TRUE(log.IsOpen());
  EXPECT_TRUE(member.PrintfOnce("%s", "AB"));
  EXPECT_TRUE(member.WriteLineOnce("id 7", 7));
  EXPECT_TRUE(member.WriteStringOnce("id 8", 8));
  log.CloseLogFile();
  EXPECT_NE(ReadWholeFile(path_).find("AB\nid 7\nid 8\n"), std::string::npos);
}
