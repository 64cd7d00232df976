/*
 * Copies the platform's program directory into a caller's buffer and cuts paths in place.
 */
#include "lib/TextFiles.h"

#include <cstring>
#include <string>

#include "lib/TextFunctions.h"
#include "platform/Paths.h"

char* GetProgramDirectory(char* buffer, int size) {
  if (!buffer || size <= 0) return buffer;
  const std::string directory = platform::ProgramDirectory();
  return SafeStrCopy(buffer, directory.c_str(), size);
}

char* CutAtLastBackslash(char* path) {
  if (!path) return nullptr;
  char* last = nullptr;
  for (char* p = path; *p; ++p) {
    if (*p == '\\' || *p == '/') last = p;
  }
  // The separator itself is overwritten: "a/b/c" becomes "a/b", and "/x" becomes empty.
  if (last) *last = '\0';
  return path;
}
