#include "app/NavDatabaseCheck.h"

#include "navdb/NavReadReport.h"

std::vector<std::string> NavDatabaseCheck::Warnings(const std::vector<NavTableLoad>& tables) {
  std::vector<std::string> lines;
  for (const NavTableLoad& table : tables) {
    if (table.records <= 0) lines.push_back(table.file + ": no " + table.entries + " loaded");
    const int bad = table.report != nullptr ? table.report->BadLineCount() : 0;
    if (bad <= 0) continue;
    std::string line = table.file + ": " + std::to_string(bad) + " malformed line(s) skipped";
    if (!table.report->Messages().empty()) line += " (first at " + Printable(table.report->Messages().front()) + ")";
    lines.push_back(line);
  }
  return lines;
}

std::string NavDatabaseCheck::Printable(const std::string& text) {
  std::string out;
  for (const char c : text) {
    if (out.size() >= kMaxQuoted) {
      out += "...";
      break;
    }
    out += c >= ' ' && c <= '~' ? c : '?';
  }
  return out;
}
