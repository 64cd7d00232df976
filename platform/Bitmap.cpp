/*
 * Keeps a picture as a QImage behind a shared pointer, where a null pointer is the empty bitmap.
 * Loading from a file gathers its bytes and hands them to the in-memory loader, so both give the
 * same result and errors. Saving goes through SaveQImage(), which also serves callers that hold a
 * bare QImage. Drawing goes through SetPixel(), which separates shared copies before it writes.
 */
#include "platform/Bitmap.h"

#include "platform/Image.h"
#include "platform/QtDrawing.h"
#include "platform/SystemError.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <vector>

namespace platform {
namespace {

void SetError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

// ".bmp" or ".png" by the name's extension, any case; nullptr otherwise.
const char* FormatOf(const std::string& path) {
  // The last dot of the whole path counts: "a.old.PNG" gives "png", while "dir.d/pic" gives
  // "d/pic", which matches no format.
  const auto dot = path.find_last_of('.');
  if (dot == std::string::npos) return nullptr;
  QString ext = QString::fromStdString(path.substr(dot + 1)).toLower();
  if (ext == "bmp") return "BMP";
  if (ext == "png") return "PNG";
  return nullptr;
}

}  // namespace

bool SaveQImage(const QImage& image, const std::string& path, std::string* error) {
  const char* format = FormatOf(path);
  if (!format) {
    SetError(error, "Unknown picture format: " + path);
    return false;
  }
  // QImage::save reports only success or failure, so the file is first opened here to get the
  // system's reason. The open creates the file or empties an existing one, which is why the format
  // is checked before it.
  std::FILE* probe = std::fopen(path.c_str(), "wb");
  if (!probe) {
    SetError(error, LastSystemErrorText());
    return false;
  }
  std::fclose(probe);
  if (!image.save(QString::fromStdString(path), format)) {
    SetError(error, "The picture could not be written: " + path);
    return false;
  }
  return true;
}

Bitmap::Bitmap(int width, int height, ColourRef fill) {
  // A size without pixels leaves impl_ null, so IsNull() is true and later writes are ignored.
  if (width <= 0 || height <= 0) return;
  impl_ = std::make_shared<Impl>();
  impl_->image = QImage(width, height, QImage::Format_RGB32);
  impl_->image.fill(ToQColor(fill));
}

// The file's bytes decoded as the in-memory form decodes them.
Bitmap Bitmap::LoadBmp(const std::string& path, std::string* error) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) {
    SetError(error, LastSystemErrorText());
    return {};
  }
  std::vector<std::uint8_t> bytes;
  std::array<std::uint8_t, 4096> chunk;
  for (std::size_t n; (n = std::fread(chunk.data(), 1, chunk.size(), file)) > 0;) {
    bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(n));
  }
  std::fclose(file);
  return LoadBmp(std::span<const std::uint8_t>(bytes), error);
}

Bitmap Bitmap::LoadBmp(std::span<const std::uint8_t> bytes, std::string* error) {
  QImage image;
  if (bytes.empty() ||
      !image.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size()),
                          "BMP") ||
      image.isNull()) {
    SetError(error, "Not a readable bitmap file");
    return {};
  }
  Bitmap bitmap;
  bitmap.impl_ = std::make_shared<Impl>();
  // Whatever depth the file had, the pixels are held as 32-bit RGB, the format the filling
  // constructor uses; palette images could not take arbitrary colours in SetPixel().
  bitmap.impl_->image = image.convertToFormat(QImage::Format_RGB32);
  return bitmap;
}

Bitmap Bitmap::FromImage(const Image& image) {
  if (image.IsNull()) return {};
  Bitmap bitmap;
  bitmap.impl_ = std::make_shared<Impl>();
  // A deep copy: the image's painter writes into its own buffer.
  bitmap.impl_->image = image.Internals()->image.copy();
  return bitmap;
}

int Bitmap::Width() const { return impl_ ? impl_->image.width() : 0; }
int Bitmap::Height() const { return impl_ ? impl_->image.height() : 0; }

ColourRef Bitmap::PixelAt(int x, int y) const {
  if (!impl_ || !impl_->image.valid(x, y)) return 0;
  return FromQRgb(impl_->image.pixel(x, y));
}

void Bitmap::SetPixel(int x, int y, ColourRef colour) {
  if (!impl_ || !impl_->image.valid(x, y)) return;
  // Copy on write: while another Bitmap shares the pixels, this one moves to its own Impl first,
  // so the other keeps its picture.
  if (impl_.use_count() > 1) impl_ = std::make_shared<Impl>(*impl_);
  impl_->image.setPixel(x, y, ToQColor(colour).rgb());
}

// Clipping comes from SetPixel(), so the rectangle may reach past the edges. FillRect(0, 0, 2, 2)
// sets the four pixels (0,0) to (1,1); right <= left or bottom <= top sets none.
void Bitmap::FillRect(int left, int top, int right, int bottom, ColourRef colour) {
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) SetPixel(x, y, colour);
  }
}

bool Bitmap::Save(const std::string& path, std::string* error) const {
  if (!impl_) {
    SetError(error, "Empty bitmap");
    return false;
  }
  return SaveQImage(impl_->image, path, error);
}

}  // namespace platform
