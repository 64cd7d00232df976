#pragma once
// Inside the platform layer only: the painter-side forms of fonts, bitmaps,
// images and device contexts. No header outside platform/ includes this one.
#include "platform/Bitmap.h"
#include "platform/Font.h"
#include "platform/Image.h"
#include "platform/PainterDeviceContext.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QRawFont>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform {

struct Font::Impl {
  FontSpec fontSpec;
  int pixelHeight = 0;
  QFont font;
  QFontMetrics metrics;
  FontMetrics cell;
  // Advance widths of the 256 8-bit character codes, measured on first use.
  mutable std::array<int, 256> advances{};
  mutable bool advancesMeasured = false;
  // The glyphs of the 256 codes in the font's raw form, found on first use:
  // text is drawn glyph by glyph at the whole-pixel advances above, so that
  // it covers exactly the width its extent reports.
  mutable QRawFont rawFont;
  mutable std::array<quint32, 256> glyphs{};
  mutable bool glyphsFound = false;

  // An opaque text as drawn the first time (see PainterDeviceContext::TextOut):
  // its box of width x cell height and the columns right of it that its last
  // glyph's edge reaches, as drawn beside what lay in those columns (black,
  // white and the last few others met); a null box for a text whose glyphs
  // reach out of the box anywhere else.
  struct KnownText {
    struct Beside {
      std::vector<QRgb> under;  // the columns' pixels before the drawing, row by row
      QImage drawn;             // box and columns after it
    };
    QImage box;
    int overhang = 0;
    std::vector<Beside> besides;
    size_t replaced = 0;  // the next of the others to give way
  };
  // Bounds the memory a font keeps: a few kilobytes a text at most.
  static constexpr size_t kMaxKnownTexts = 2048;
  mutable std::unordered_map<std::string, KnownText> knownTexts;  // by text and colours

  explicit Impl(const FontSpec& s);
  const std::array<int, 256>& Advances() const;
  const std::array<quint32, 256>& Glyphs() const;
};

struct Bitmap::Impl {
  QImage image;  // Format_RGB32
};

// Hands a whole image to a bitmap at once, without a per-pixel copy.
struct BitmapAccess {
  static Bitmap Adopt(QImage image) {
    Bitmap bitmap;
    if (image.isNull()) return bitmap;
    bitmap.impl_ = std::make_shared<Bitmap::Impl>();
    bitmap.impl_->image = image.convertToFormat(QImage::Format_RGB32);
    return bitmap;
  }
};

struct Image::Impl {
  QImage image;  // Format_RGB32
  std::unique_ptr<PainterDeviceContext> context;
};

// A context that paints on the device (an image or a widget) for as long as
// the context lives.
std::unique_ptr<PainterDeviceContext> MakePainterDeviceContext(QPaintDevice& device);
// A context over a painter already begun by the caller (a widget's paint
// event); the caller keeps the painter alive while the context is used.
std::unique_ptr<PainterDeviceContext> MakePainterDeviceContext(QPainter& painter);

// Writes the image as ".bmp" or ".png" by the path's extension (any case).
bool SaveQImage(const QImage& image, const std::string& path, std::string* error);

inline QColor ToQColor(ColourRef c) { return QColor(RedOf(c), GreenOf(c), BlueOf(c)); }
inline ColourRef FromQRgb(QRgb rgb) { return MakeColourRef(qRed(rgb), qGreen(rgb), qBlue(rgb)); }

}  // namespace platform
