#pragma once
// The revision report of the configuration control written to a file of
// the test process's own, and the rows of it that name a module read back.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "lib/ConfigControl.h"

class RevisionReportFile {
 public:
  explicit RevisionReportFile(const std::string& name)
      : path_(testing::TempDir() + name + "_" + std::to_string(getpid()) + ".txt") {}

  bool Open() const { return ConfigControlOpenReport(path_.c_str()); }
  void Close() const { ConfigControlCloseReport(); }

  // How many rows of the closed report hold the text.
  int RowsWith(const std::string& text) const {
    std::ifstream in(path_);
    int count = 0;
    for (std::string line; std::getline(in, line);) count += line.find(text) != std::string::npos ? 1 : 0;
    return count;
  }

 private:
  std::string path_;
};
