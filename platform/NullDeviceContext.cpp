/*
 * Hands out one shared do-nothing surface, built on first use.
 */
#include "platform/NullDeviceContext.h"

#include <algorithm>

namespace platform {

NullDeviceContext& NullDeviceContext::Instance() {
  static NullDeviceContext context;
  return context;
}

void NullDeviceContext::CharWidths(unsigned char, std::span<int> widths) const {
  // Overwrites the caller's whole span, so no stale widths remain.
  std::fill(widths.begin(), widths.end(), 0);
}

}  // namespace platform
