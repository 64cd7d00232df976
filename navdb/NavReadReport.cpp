/*
 * Turns problems met while reading into finished text at once, headed by the file's current
 * location, so they must be added while the file still stands at that line. Summary only joins the
 * stored texts.
 */
#include "navdb/NavReadReport.h"

#include "navdb/NavDataFile.h"

// A fresh object resets every field, so one added later needs no line here.
void NavReadReport::Clear() { *this = NavReadReport(); }

void NavReadReport::AddBadLine(const NavDataFile& file, const char* line, const char* reason) {
  ++badLineCount_;
  lastBadLine_ = line ? line : "";
  // Uses the copy, which is empty where `line` is null.
  if (messages_.size() < kMaxMessages) messages_.push_back(file.Location() + ": " + reason + ": " + lastBadLine_);
}

void NavReadReport::AddEmptyFile(const NavDataFile& file, const char* entries) {
  emptyFiles_.push_back(file.Location() + ": no " + entries + " in the file");
}

void NavReadReport::SetTableFull(const NavDataFile& file, const char* tableName, int capacity) {
  tableFull_ = true;
  tableFullMessage_ = file.Location() + ": " + tableName + " table full (" + std::to_string(capacity) +
                      " entries), loading stopped here";
}

std::string NavReadReport::Summary() const {
  std::string text = std::to_string(badLineCount_) + " malformed line(s) skipped";
  for (const std::string& message : messages_) text += "\n" + message;
  // At 21 bad lines, 20 messages are held and the dots mark the missing one.
  if (badLineCount_ > static_cast<int>(messages_.size())) text += "\n...";
  for (const std::string& message : emptyFiles_) text += "\n" + message;
  if (tableFull_) text += "\n" + tableFullMessage_;
  return text;
}
