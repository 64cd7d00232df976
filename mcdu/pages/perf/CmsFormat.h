#pragma once
// printf-style formatting of one CMS value into a string.
#include <cstdio>
#include <string>

template <class... Args>
std::string CmsFormat(const char* format, Args... values) {
  char text[64] = {};
  std::snprintf(text, sizeof(text), format, values...);
  return text;
}
