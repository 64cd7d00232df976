/*
 * Reads one directory into a sorted list of the names that match a wildcard. ListDirectory lets
 * MatchesWildcard pick the names and IsDirectory classify them, while Failure turns an errno value
 * into a result without entries. errno carries the outcome of the reading loop, so the order of
 * calls around it matters.
 */
#include "platform/DirectoryListing.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>

#include "platform/Paths.h"
#include "platform/SystemError.h"

namespace platform {
namespace {

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// The type in the entry can settle the answer without a further system call. An unknown type or a
// link needs stat, which follows links, so a link to a directory counts as one.
bool IsDirectory(const std::string& directory, const dirent& entry) {
  if (entry.d_type == DT_DIR) return true;
  if (entry.d_type != DT_UNKNOWN && entry.d_type != DT_LNK) return false;
  struct stat info {};
  return stat((directory + "/" + entry.d_name).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

DirectoryListing Failure(int errorNumber) {
  DirectoryListing listing;
  listing.errorNumber = errorNumber;
  listing.errorText = SystemErrorText(errorNumber);
  return listing;
}

}  // namespace

bool MatchesWildcard(std::string_view name, std::string_view pattern) {
  // Iterative match with one back-tracking point per '*'.
  size_t n = 0, p = 0, starP = std::string_view::npos, starN = 0;
  while (n < name.size()) {
    // A '*' in the pattern is always a wildcard, even against a '*' in the name.
    if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (p < pattern.size() && (pattern[p] == '?' || Lower(pattern[p]) == Lower(name[n]))) {
      ++n;
      ++p;
    } else if (starP != std::string_view::npos) {
      // Lets the last '*' take one character more and retries the rest: for "xaab" and "*ab",
      // starN goes 0, 1, 2 until "ab" fits the end.
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

DirectoryListing ListDirectory(std::string_view directory, std::string_view pattern) {
  const std::string path = ResolveConfiguredPath(directory.empty() ? std::string_view(".") : directory);
  DIR* stream = opendir(path.c_str());
  if (!stream) return Failure(errno);
  DirectoryListing listing;
  // readdir returns null both at the end and on an error, and only errno tells the two apart, so
  // it must be zero before the call.
  errno = 0;
  while (const dirent* entry = readdir(stream)) {
    const std::string_view name(entry->d_name);
    if (name == "." || name == ".." || !MatchesWildcard(name, pattern)) continue;
    listing.entries.push_back({std::string(name), IsDirectory(path, *entry)});
    // A failed stat of a link to nothing is no read error of the directory.
    errno = 0;
  }
  // Saved first, since closedir may change errno.
  const int readError = errno;
  closedir(stream);
  if (readError != 0) return Failure(readError);
  if (listing.entries.empty()) {
    // opendir can fail with ENOENT too; directoryRead tells "nothing matched" from a missing
    // directory.
    DirectoryListing empty = Failure(ENOENT);
    empty.directoryRead = true;
    return empty;
  }
  std::sort(listing.entries.begin(), listing.entries.end(),
            [](const DirectoryEntry& a, const DirectoryEntry& b) { return a.name < b.name; });
  listing.ok = listing.directoryRead = true;
  return listing;
}

}  // namespace platform
