/*
 * Gives contexts default behaviour: images are stretched through a bitmap copy, and clipping does
 * nothing unless overridden.
 */
#include "platform/DeviceContext.h"

#include "platform/Image.h"

namespace platform {

void DeviceContext::StretchImage(const Image& image, const Rect& dest, const Rect& source) {
  StretchBitmap(Bitmap::FromImage(image), dest, source);
}

void DeviceContext::SetClip(const ClipArea&) {}

void DeviceContext::ClearClip() {}

}  // namespace platform
