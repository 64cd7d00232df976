#pragma once
// The system's message for an error number (strerror_r), for error details.
#include <string>

namespace platform {
std::string SystemErrorText(int errorNumber);
// The text of the current errno.
std::string LastSystemErrorText();
}  // namespace platform
