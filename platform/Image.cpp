/*
 * Keeps a 32-bit pixel image and, once asked for, a device context that draws into it. Pixels are
 * read straight from the image, while Fill goes through the context when there is one.
 */
#include "platform/Image.h"

#include "platform/QtDrawing.h"
#include "platform/SystemError.h"

#include <cstdio>

namespace platform {

// A width or height of 0 or less leaves the image null, but impl_ exists either way, and Load
// relies on that to store its result.
Image::Image(int width, int height) : impl_(std::make_unique<Impl>()) {
  if (width > 0 && height > 0) {
    impl_->image = QImage(width, height, QImage::Format_RGB32);
    impl_->image.fill(Qt::black);
  }
}

Image::~Image() = default;
Image::Image(Image&&) noexcept = default;
Image& Image::operator=(Image&&) noexcept = default;

Image Image::Load(const std::string& path, std::string* error) {
  Image result(0, 0);
  // Opening the file first yields the system's own reason, such as a missing file; a failure after
  // that is reported as an unreadable picture.
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) {
    if (error) *error = LastSystemErrorText();
    return result;
  }
  std::fclose(file);
  QImage loaded;
  if (!loaded.load(QString::fromStdString(path)) || loaded.isNull()) {
    if (error) *error = "Not a readable picture file";
    return result;
  }
  result.impl_->image = loaded.convertToFormat(QImage::Format_RGB32);
  return result;
}

int Image::Width() const { return impl_ ? impl_->image.width() : 0; }
int Image::Height() const { return impl_ ? impl_->image.height() : 0; }

// A null image becomes 1 x 1 here so that the context has something to draw on; from then on
// IsNull is false.
DeviceContext& Image::Context() {
  if (!impl_->context) {
    if (impl_->image.isNull()) impl_->image = QImage(1, 1, QImage::Format_RGB32);
    impl_->context = MakePainterDeviceContext(impl_->image);
  }
  return *impl_->context;
}

ColourRef Image::PixelAt(int x, int y) const {
  if (!impl_ || !impl_->image.valid(x, y)) return 0;
  return FromQRgb(impl_->image.pixel(x, y));
}

void Image::Fill(ColourRef colour) {
  if (impl_->context) {
    impl_->context->FillRect({0, 0, Width(), Height()}, Brush{colour});
  } else {
    impl_->image.fill(ToQColor(colour));
  }
}

bool Image::Save(const std::string& path, std::string* error) const {
  if (IsNull()) {
    if (error) *error = "Empty image";
    return false;
  }
  return SaveQImage(impl_->image, path, error);
}

}  // namespace platform
