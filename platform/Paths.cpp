/*
 * Maps configured values and built-in Windows locations onto Linux paths by plain string work;
 * only ProgramDirectory and FileExists ask the file system. Values that begin with two dots and a
 * separator go through ProgramDirectory and JoinPath, built-in locations through FileNamePart and
 * LogDirectory. SetLogDirectory fills one process-wide string that LogDirectory consults before
 * the environment, so it affects only paths built after it runs.
 */
#include "platform/Paths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdlib>

namespace platform {
namespace {
std::string& ConfiguredLogDirectory() {
  static std::string directory;
  return directory;
}

// The last character is kept, so the root "/" survives; "/var/log//" becomes "/var/log".
std::string TrimTrailingSeparators(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}
}  // namespace

std::string ProgramDirectory() {
  std::array<char, 4096> buffer{};
  // readlink writes no terminating null, so the path is built from the returned length.
  const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
  if (length <= 0) return ".";
  std::string path(buffer.data(), static_cast<size_t>(length));
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string NormaliseSeparators(std::string_view path) {
  std::string result(path);
  for (char& c : result) {
    if (c == '\\') c = '/';
  }
  return result;
}

std::string JoinPath(std::string_view directory, std::string_view name) {
  std::string dir = NormaliseSeparators(directory);
  std::string file = NormaliseSeparators(name);
  // An empty directory adds no separator, so a bare name stays relative instead of moving under
  // the root.
  if (dir.empty()) return file;
  if (file.empty()) return dir;
  while (!file.empty() && file.front() == '/') file.erase(0, 1);
  // With the name's leading slashes gone, "/logs/" and "/a.txt" give "/logs/a.txt".
  if (dir.back() != '/') dir.push_back('/');
  return dir + file;
}

std::string ResolveConfiguredPath(std::string_view value) {
  if (value.size() >= 3 && value[0] == '.' && value[1] == '.' &&
      (value[2] == '\\' || value[2] == '/')) {
    // "..\x" names x in the program's directory: the two dots and the
    // separator are dropped and the rest is joined to that directory.
    return JoinPath(ProgramDirectory(), value.substr(3));
  }
  return NormaliseSeparators(value);
}

std::string LogDirectory() {
  if (!ConfiguredLogDirectory().empty()) return ConfiguredLogDirectory();
  if (const char* env = std::getenv("PELMORA_LOG_DIR"); env && *env) {
    return TrimTrailingSeparators(env);
  }
  if (const char* tmp = std::getenv("TMPDIR"); tmp && *tmp) {
    return TrimTrailingSeparators(tmp);
  }
  return "/tmp";
}

void SetLogDirectory(std::string_view directory) {
  ConfiguredLogDirectory() = TrimTrailingSeparators(NormaliseSeparators(directory));
}

std::string_view FileNamePart(std::string_view path) {
  const auto pos = path.find_last_of("/\\");
  return pos == std::string_view::npos ? path : path.substr(pos + 1);
}

std::string BuiltInLocation(std::string_view windowsPath) {
  return JoinPath(LogDirectory(), FileNamePart(windowsPath));
}

bool FileExists(std::string_view path) {
  struct stat info {};
  // stat needs a terminated string, which a view does not promise.
  const std::string p(path);
  return stat(p.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace platform
