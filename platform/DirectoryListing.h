#pragma once
// The entries of one directory whose names match a wildcard pattern ("*.Flp"),
// each with whether it is a directory. File extensions match without regard to
// case, so "*.Flp" finds "A_B_1.flp" and "A_B_2.FLP" alike. Entries come in
// byte order of their names, so every listing of one directory keeps one order.
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct DirectoryEntry {
  std::string name;
  bool isDirectory = false;
};

struct DirectoryListing {
  bool ok = false;            // the directory was read and at least one entry matched
  bool directoryRead = false; // the directory was read (ok, or nothing matched)
  int errorNumber = 0;      // errno-style reason when not ok (ENOENT: nothing matched)
  std::string errorText;    // the system's text for it
  std::vector<DirectoryEntry> entries;
};

// directory: a path as configured (backslashes are separators, "..\" is the
// program directory). pattern: '*' any run of characters, '?' one character,
// matched without regard to case. "." and ".." are never listed.
DirectoryListing ListDirectory(std::string_view directory, std::string_view pattern);

// The same pattern rule on one name.
bool MatchesWildcard(std::string_view name, std::string_view pattern);

}  // namespace platform
