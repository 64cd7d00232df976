#pragma once
// Opens a document or a web page with the desktop's default handler, as a
// double click in the file manager would. Nothing goes through a shell: a
// local path becomes a file URL, a web address is handed over as it is.
#include <functional>
#include <string>
#include <string_view>

namespace platform {

struct ShellOpenResult {
  bool opened = false;
  int errorNumber = 0;    // errno-style reason when not opened
  std::string errorText;  // the system's text for it
};

// target: a path (backslashes are separators, "..\" is relative to the
// program directory) or an http:// or https:// address. A path must name an
// existing file.
ShellOpenResult ShellOpen(std::string_view target);

// The URL that ShellOpen hands to the desktop for the target ("" when none).
std::string ShellOpenUrl(std::string_view target);

// Tests replace the desktop: the handler receives the URL and answers whether
// it opened. An empty handler restores the desktop.
using ShellOpenHandler = std::function<bool(const std::string& url)>;
void SetShellOpenHandler(ShellOpenHandler handler);

}  // namespace platform
