#pragma once
// An offscreen drawing surface of w x h pixels, black when created, with its
// own device context. Tests render into one and read pixels back; generators
// draw into one and save it.
#include "platform/ColourRef.h"

#include <memory>
#include <string>

namespace platform {

class DeviceContext;

class Image {
 public:
  Image(int width, int height);
  ~Image();
  Image(const Image&) = delete;
  Image& operator=(const Image&) = delete;
  Image(Image&&) noexcept;
  Image& operator=(Image&&) noexcept;

  // Loads a PNG or BMP file into a new image; empty (0 x 0) on failure.
  static Image Load(const std::string& path, std::string* error = nullptr);

  int Width() const;
  int Height() const;
  bool IsNull() const { return Width() == 0 || Height() == 0; }

  // The image's device context; selections persist between calls. It lives
  // as long as the image.
  DeviceContext& Context();

  ColourRef PixelAt(int x, int y) const;  // 0 outside the image
  void Fill(ColourRef colour);

  // Format by extension: ".png" or ".bmp" (any case).
  bool Save(const std::string& path, std::string* error = nullptr) const;

  struct Impl;
  const Impl* Internals() const { return impl_.get(); }

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
