#pragma once
// The read report of one navigation-data load: malformed lines are counted,
// each with its location and reason, and the last one is kept as it was
// read; a file that gave no entries is noted; a full table is recorded with the line at which loading stopped.
#include <string>
#include <vector>

class NavDataFile;

class NavReadReport {
 public:
  static constexpr size_t kMaxMessages = 20;  // the first ones are kept, all are counted

  void Clear();
  // Counts a malformed line: "file:line: reason".
  void AddBadLine(const NavDataFile& file, const char* line, const char* reason);
  // Records that a file gave the table no entries ("file:line: no fixes in
  // the file"), so that the start-up tells why a table is empty.
  void AddEmptyFile(const NavDataFile& file, const char* entries);
  // Records that the table is full: loading stops at this line.
  void SetTableFull(const NavDataFile& file, const char* tableName, int capacity);

  int BadLineCount() const { return badLineCount_; }
  const char* LastBadLine() const { return lastBadLine_.c_str(); }
  const std::vector<std::string>& Messages() const { return messages_; }
  const std::vector<std::string>& EmptyFiles() const { return emptyFiles_; }
  bool IsTableFull() const { return tableFull_; }
  const std::string& TableFullMessage() const { return tableFullMessage_; }
  // One text for a start-up report: the counts and the first messages.
  std::string Summary() const;

 private:
  int badLineCount_ = 0;
  std::string lastBadLine_;
  std::vector<std::string> messages_;
  std::vector<std::string> emptyFiles_;
  bool tableFull_ = false;
  std::string tableFullMessage_;
};
