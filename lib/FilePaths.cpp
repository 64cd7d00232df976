/*
 * Picks one of two platform path lookups: "C:\x" or "C:/x" counts as a built-in location, while
 * "C:x" goes to the configured-path lookup.
 */
#include "lib/FilePaths.h"

#include <cctype>

#include "platform/Paths.h"

namespace {
bool HasDriveLetter(std::string_view path) {
  return path.size() >= 3 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':' &&
         (path[2] == '\\' || path[2] == '/');
}
}  // namespace

std::string FileSystemPath(std::string_view designPath) {
  if (HasDriveLetter(designPath)) return platform::BuiltInLocation(designPath);
  return platform::ResolveConfiguredPath(designPath);
}
