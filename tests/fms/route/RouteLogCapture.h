#pragma once
// Opens the process log with logging on for one test and counts its lines.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "lib/LogFileClass.h"

class RouteLogCapture {
 public:
  RouteLogCapture() : path_(testing::TempDir() + "/route_log.txt") {
    LogFileClass::ResetProcessLog();
    LogFileClass::SetLoggingEnabled(true);
    log_ = std::make_unique<LogFileClass>(path_.c_str());
  }
  ~RouteLogCapture() {
    log_.reset();
    LogFileClass::ResetProcessLog();
    std::remove(path_.c_str());
  }
  // Lines of the log that hold the text.
  int Count(const std::string& text) const {
    std::ifstream in(path_);
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
      if (line.find(text) != std::string::npos) ++n;
    }
    return n;
  }

 private:
  std::string path_;
  std::unique_ptr<LogFileClass> log_;
};
