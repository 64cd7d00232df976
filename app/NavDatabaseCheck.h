#pragma once
// The navigation tables as start-up loaded them. A table that holds no
// record, or whose file had malformed lines, is named with its file, so that
// the banner and the log say what is wrong with the database instead of a
// start-up that "succeeded" on tables the origin dialog then finds empty.
#include <string>
#include <vector>

class NavReadReport;

struct NavTableLoad {
  std::string file;                      // the file (or files) the table was read from
  const char* entries = "";              // what the table holds: "fixes", "airports", ...
  int records = 0;                       // how many it holds
  const NavReadReport* report = nullptr; // its read report, when there is one
};

class NavDatabaseCheck {
 public:
  // One line for each table with something to say; none when all are sound.
  static std::vector<std::string> Warnings(const std::vector<NavTableLoad>& tables);

 private:
  static constexpr size_t kMaxQuoted = 100;  // characters of a bad line's report shown
  // The report's text as the banner can show it: printable characters only, bounded.
  static std::string Printable(const std::string& text);
};
