#pragma once
// The file-system path of a path as the ini files and callers write it: a built-in Windows
// location ("C:\Temp\Pelmora_LogFile.txt") becomes the same file name in the
// log directory; otherwise a leading "..\" is relative to the program's
// directory and every backslash is a separator. Other paths stay as they are.
#include <string>
#include <string_view>

std::string FileSystemPath(std::string_view designPath);
