#pragma once
// File locations of the running program, with the Windows path habits of the
// configuration files mapped onto Linux: a backslash is a directory separator, a value that begins
// with "..\" is relative to the program's directory, and built-in locations
// such as "C:\Temp\X.txt" land in the log directory.
#include <string>
#include <string_view>

namespace platform {

// Directory of the running executable (from /proc/self/exe), no trailing slash.
std::string ProgramDirectory();

// Replaces every backslash by '/'.
std::string NormaliseSeparators(std::string_view path);

// Joins a directory and a name with one separator; either may use backslashes.
std::string JoinPath(std::string_view directory, std::string_view name);

// A configured value: "..\x" (or "../x") is x in the program directory,
// backslashes become separators, anything else stays as is.
std::string ResolveConfiguredPath(std::string_view value);

// The log directory: the one set from the ini file, else $PELMORA_LOG_DIR,
// else $TMPDIR, else /tmp.
std::string LogDirectory();
void SetLogDirectory(std::string_view directory);  // empty clears it

// A built-in Windows location ("C:\Temp\VostrelLog,.txt") becomes the same
// file name in LogDirectory().
std::string BuiltInLocation(std::string_view windowsPath);

// File name part after the last separator (either kind).
std::string_view FileNamePart(std::string_view path);

bool FileExists(std::string_view path);

}  // namespace platform
