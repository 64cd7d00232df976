#pragma once
// The read report of one navigation-data load: malformed lines are counted,
// each with its location and reason, and the last one is kept as it was
// read; a full table is recorded with the line at which loading stopped.
#include <string>
#include <vector>

class NavDataFile;

class NavReadReport {
 public:
  static constexpr size_t kMaxMessages = 20;  // the first ones are kept, all are counted

  void Clear();
  // Counts a malformed line: "file:line: reason".
  void AddBadLine(const NavDataFile& file, const char* line, const char* reason);
  // Records that the table is full: loading stops at this line.
  void SetTableFull(const NavDataFile& file, const char* tableName, int capacity);

  int BadLineCount() const { return badLineCount_; }
  const char* LastBadLine() const { return lastBadLine_.c_str(); }
  const std::vector<std::string>& Messages() const { return messages_; }
  bool IsTableFull() const { return tableFull_; }
  const std::string& TableFullMessage() const { return tableFullMessage_; }
  // One text for a start-up report: the counts and the first messages.
  std::string Summary() const;

 private:
  int badLineCount_ = 0;
  std::string lastBadLine_;
  std::vector<std::string> messages_;
  bool tableFull_ = false;
  std::string tableFullMessage_;
};
