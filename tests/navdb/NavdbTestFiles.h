#pragma once
// Small helpers of the navigation-database tests: a log opened in the test
// directory with logging on, and whole-file reads.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "lib/LogFileClass.h"
#include "tests/lib/ReadWholeFile.h"

inline std::string TestFilePath(const std::string& name) {
  const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
  std::string file = std::string(info->test_suite_name()) + "_" + info->name() + "_" + name;
  for (char& c : file) {
    if (c == '/') c = '_';
  }
  return testing::TempDir() + file;
}

// Opens the process log for one test; Text() closes it and returns what was
// written after the opening banner.
class LogCapture {
 public:
  LogCapture() : path_(TestFilePath("log.txt")) {
    LogFileClass::ResetProcessLog();
    LogFileClass::SetLoggingEnabled(true);
    opener_.OpenPath(path_.c_str());
  }
  ~LogCapture() {
    LogFileClass::ResetProcessLog();
    LogFileClass::SetLoggingEnabled(false);
  }
  std::string Text() {
    opener_.CloseLogFile();
    return ReadWholeFile(path_);
  }

 private:
  std::string path_;
  LogFileClass opener_;
};
