#include "platform/SystemError.h"

#include <array>
#include <cerrno>
#include <cstring>

namespace platform {
namespace {
// strerror_r comes in two forms; both are handled by overload.
[[maybe_unused]] std::string FromResult(int result, const char* buffer, int errorNumber) {
  if (result != 0) return "Unknown error " + std::to_string(errorNumber);
  return buffer;
}
[[maybe_unused]] std::string FromResult(const char* result, const char*, int) { return result; }
}  // namespace

std::string SystemErrorText(int errorNumber) {
  std::array<char, 256> buffer{};
  return FromResult(strerror_r(errorNumber, buffer.data(), buffer.size()), buffer.data(), errorNumber);
}

std::string LastSystemErrorText() { return SystemErrorText(errno); }

}  // namespace platform
