#pragma once
// A picture held in memory: loaded from a BMP file (the cockpit panels'
// bitmaps), made from an image, saved as BMP or PNG. Copies share their pixels
// until one is changed. A device context draws it (DeviceContext::DrawBitmap).
#include "platform/ColourRef.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace platform {

class Image;

class Bitmap {
 public:
  Bitmap() = default;  // empty: width and height 0, draws nothing
  // A bitmap of the size filled with one colour.
  Bitmap(int width, int height, ColourRef fill);

  // Loads a BMP file; the name is used exactly as given (no change of case).
  // On failure the answer is empty and error (when given) says why: the
  // system's message when the file cannot be opened, else that it is not a
  // readable bitmap.
  static Bitmap LoadBmp(const std::string& path, std::string* error = nullptr);
  static Bitmap LoadBmp(std::span<const std::uint8_t> bytes, std::string* error = nullptr);
  // A deep copy of an image's pixels.
  static Bitmap FromImage(const Image& image);

  bool IsNull() const { return !impl_; }
  int Width() const;
  int Height() const;
  ColourRef PixelAt(int x, int y) const;  // 0 outside
  void SetPixel(int x, int y, ColourRef colour);
  // Every pixel of the rectangle, right and bottom edges left out.
  void FillRect(int left, int top, int right, int bottom, ColourRef colour);

  // Writes the file in the format of its extension (".bmp" or ".png", any
  // case); false with error set when it cannot be written.
  bool Save(const std::string& path, std::string* error = nullptr) const;

  struct Impl;
  const Impl* Internals() const { return impl_.get(); }  // for the drawing back end

 private:
  friend struct BitmapAccess;  // the drawing back end's bulk hand-over
  std::shared_ptr<Impl> impl_;
};

}  // namespace platform
