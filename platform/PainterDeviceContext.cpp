#include "platform/PainterDeviceContext.h"

#include "platform/QtDrawing.h"

#include <QGlyphRun>
#include <QPainterPath>
#include <QPolygon>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <span>
#include <string>
#include <vector>

namespace platform {

struct PainterDeviceContext::Impl {
  std::unique_ptr<QPainter> owned;  // the painter when the context began it
  QPainter* painter = nullptr;

  Pen pen{PenStyle::Solid, 1, 0x000000, false};
  Brush brush{0xFFFFFF, false};
  Font font;
  ColourRef textColour = 0x000000;
  ColourRef backgroundColour = 0xFFFFFF;
  BackgroundMode mode = BackgroundMode::Opaque;
  Point position;

  QPen shapePen;
  bool shapePenOnPainter = false;      // false while the painter holds the text pen
  ColourRef painterTextColour = 0;     // valid while !shapePenOnPainter
  QPainterPath clip;                   // the painter's clip while it has one
  const Font::Impl* painterFont = nullptr;

  void Begin();
  void UseShapePen() {
    if (!shapePenOnPainter) {
      painter->setPen(shapePen);
      shapePenOnPainter = true;
    }
  }
  void UseTextPen() {
    if (shapePenOnPainter || painterTextColour != textColour) {
      painter->setPen(ToQColor(textColour));
      painterTextColour = textColour;
      shapePenOnPainter = false;
    }
  }
  void UseFont(const Font::Impl* f) {
    if (painterFont != f) {
      painter->setFont(f->font);
      painterFont = f;
    }
  }
  // One-pixel lines through the points, each leaving out its end point.
  void CosmeticSegments(std::span<const QPoint> points);
  void DashBackground(std::span<const QPoint> points);
  void StrokeLine(QPoint a, QPoint b);
  // An opaque text drawn again as the copy of its first drawing; false when
  // this text or this painter cannot be drawn so.
  bool DrawKnownText(const Font::Impl& font, int x, int y, int width, std::string_view text);
  std::vector<QRgb> besideScratch;  // DrawKnownText's reading of the target
};

namespace {

const Font& DefaultFont() {
  static const Font font = Font::FromPointSize(80, "MS Sans Serif");
  return font;
}

QPen ToQPen(const Pen& pen) {
  if (pen.style == PenStyle::Null) return QPen(Qt::NoPen);
  QPen q(ToQColor(pen.colour));
  if (pen.width <= 1) {
    q.setWidth(0);  // cosmetic: exactly one pixel, both ends drawn (see LastBefore)
    q.setCapStyle(Qt::SquareCap);
    q.setJoinStyle(Qt::MiterJoin);
  } else {
    q.setWidth(pen.width);
    q.setCapStyle(pen.squareEnds ? Qt::SquareCap : Qt::RoundCap);
    q.setJoinStyle(pen.squareEnds ? Qt::MiterJoin : Qt::RoundJoin);
  }
  if (pen.style == PenStyle::Dash) {
    q.setWidth(0);
    q.setDashPattern({18, 6});
  }
  return q;
}

QBrush ToQBrush(const Brush& brush) {
  return brush.hollow ? QBrush(Qt::NoBrush) : QBrush(ToQColor(brush.colour));
}

Rect Normalised(const Rect& r) {
  return {std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
          std::max(r.top, r.bottom)};
}

// The box's drawing rectangle: pixels left..right-1 and top..bottom-1.
QRect Inner(const Rect& r) { return QRect(r.left, r.top, r.Width() - 1, r.Height() - 1); }

// The painter's angle, in degrees counter-clockwise as seen on the screen, of
// the point where the ray from the box's centre through p meets the ellipse.
// The painter measures an ellipse's angles before stretching a circle to the
// box, so on a box that is not square the ray's own angle would miss the
// point: the ray's direction is stretched by the other half-axis first.
double RayAngle(const Rect& box, Point p) {
  const double a = (box.Width() - 1) / 2.0;   // half-axes of the drawn ellipse
  const double b = (box.Height() - 1) / 2.0;
  const double cx = box.left + a;
  const double cy = box.top + b;
  const double dx = p.x - cx;
  const double dy = cy - p.y;
  if (dx == 0 && dy == 0) return 0;
  if (a <= 0 || b <= 0) return std::atan2(dy, dx) * 180.0 / std::numbers::pi;
  return std::atan2(dy * a, dx * b) * 180.0 / std::numbers::pi;
}

// The pixel of the line a -> b just before b: a cosmetic line is drawn to it
// with both ends, which leaves b out whichever way the line runs.
QPoint LastBefore(QPoint a, QPoint b) {
  const int dx = b.x() - a.x();
  const int dy = b.y() - a.y();
  const int n = std::max(std::abs(dx), std::abs(dy));
  const auto step = [n](int d) {
    const long scaled = 2L * d * (n - 1);
    return static_cast<int>(scaled >= 0 ? (scaled + n) / (2L * n) : -((-scaled + n) / (2L * n)));
  };
  return QPoint(a.x() + step(dx), a.y() + step(dy));
}

// Start angle and counter-clockwise span in sixteenths of a degree; equal rays
// give the whole ellipse.
std::pair<int, int> ArcAngles(const Rect& box, Point start, Point end) {
  const double a = RayAngle(box, start);
  double span = RayAngle(box, end) - a;
  while (span <= 1e-9) span += 360.0;
  while (span > 360.0) span -= 360.0;
  return {static_cast<int>(std::lround(a * 16)), static_cast<int>(std::lround(span * 16))};
}

// The glyphs of a text placed at the font's whole-pixel advances from the
// reference point, the same advances its extent adds up.
QGlyphRun GlyphRunAtAdvances(const Font::Impl& font, std::string_view text) {
  const auto& glyphs = font.Glyphs();
  const auto& advances = font.Advances();
  QList<quint32> indexes;
  QList<QPointF> positions;
  indexes.reserve(static_cast<qsizetype>(text.size()));
  positions.reserve(static_cast<qsizetype>(text.size()));
  int x = 0;
  for (const char c : text) {
    const auto code = static_cast<unsigned char>(c);
    indexes.push_back(glyphs[code]);
    positions.push_back(QPointF(x, 0));
    x += advances[code];
  }
  QGlyphRun run;
  run.setRawFont(font.rawFont);
  run.setGlyphIndexes(indexes);
  run.setPositions(positions);
  return run;
}

// The painter's hints and modes for every drawing (Begin), and so for the
// drawing of a text box apart.
void SetDrawingModes(QPainter& painter) {
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  // Text backgrounds and dash gaps are filled here, not by the painter.
  painter.setBackgroundMode(Qt::TransparentMode);
}

// An opaque text as TextOut draws it, into an image of its box with a margin
// of `margin` pixels of `around` on every side.
QImage TextWithMargin(const Font::Impl& font, std::string_view text, int width, ColourRef textColour,
                      ColourRef background, int margin, ColourRef around) {
  QImage image(width + 2 * margin, font.cell.height + 2 * margin, QImage::Format_RGB32);
  image.fill(ToQColor(around));
  QPainter painter(&image);
  SetDrawingModes(painter);
  painter.setPen(ToQColor(textColour));
  painter.setFont(font.font);
  painter.fillRect(QRect(margin, margin, width, font.cell.height), ToQColor(background));
  painter.drawGlyphRun(QPointF(margin, margin + font.cell.ascent), GlyphRunAtAdvances(font, text));
  return image;
}

// The columns right of the box that the drawing reached, when it reached
// nothing else outside the box; -1 when it did.
int Overhang(const QImage& image, int margin, int width, int height, ColourRef around) {
  const QRgb expected = ToQColor(around).rgb();
  int overhang = 0;
  for (int y = 0; y < image.height(); ++y) {
    const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    const bool besideBox = y >= margin && y < margin + height;
    for (int x = 0; x < image.width(); ++x) {
      if (besideBox && x == margin) x = margin + width;  // the box itself
      if (x >= image.width() || row[x] == expected) continue;
      if (!besideBox || x < margin) return -1;
      overhang = std::max(overhang, x - margin - width + 1);
    }
  }
  return overhang;
}

// The text's box as it is drawn, when no glyph reaches out of it except to
// its right: then the box's pixels depend on nothing but the text, the font
// and the two colours, and are the same wherever it is drawn. Each text is
// drawn over margins of black and of white; a glyph pixel outside the box
// changes one of them, since no background shows a blend more than those.
Font::Impl::KnownText TextBox(const Font::Impl& font, std::string_view text, int width, ColourRef textColour,
                              ColourRef background) {
  const int margin = std::max(8, font.cell.height);
  const int height = font.cell.height;
  const QImage dark = TextWithMargin(font, text, width, textColour, background, margin, 0x000000);
  const QImage light = TextWithMargin(font, text, width, textColour, background, margin, 0xFFFFFF);
  const int overDark = Overhang(dark, margin, width, height, 0x000000);
  const int overLight = Overhang(light, margin, width, height, 0xFFFFFF);
  if (overDark < 0 || overLight < 0) return {};
  Font::Impl::KnownText known;
  known.box = dark.copy(margin, margin, width, height);
  known.overhang = std::max(overDark, overLight);
  if (known.overhang > 0) {
    const size_t cells = static_cast<size_t>(known.overhang * height);
    known.besides.push_back({std::vector<QRgb>(cells, 0xFF000000), dark.copy(margin, margin, width + known.overhang, height)});
    known.besides.push_back({std::vector<QRgb>(cells, 0xFFFFFFFF), light.copy(margin, margin, width + known.overhang, height)});
  }
  return known;
}

// The text drawn as TextOut draws it beside the given columns' pixels: its
// glyphs reach nothing but the box and those columns, and each pixel's blend
// depends on that pixel alone.
QImage TextBeside(const Font::Impl& font, std::string_view text, int width, ColourRef textColour, ColourRef background,
                  int overhang, const std::vector<QRgb>& under) {
  QImage image(width + overhang, font.cell.height, QImage::Format_RGB32);
  for (int y = 0; y < font.cell.height; ++y) {
    QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    std::copy_n(under.begin() + static_cast<std::ptrdiff_t>(y * overhang), overhang, row + width);
  }
  QPainter painter(&image);
  SetDrawingModes(painter);
  painter.setPen(ToQColor(textColour));
  painter.setFont(font.font);
  painter.fillRect(QRect(0, 0, width, font.cell.height), ToQColor(background));
  painter.drawGlyphRun(QPointF(0, font.cell.ascent), GlyphRunAtAdvances(font, text));
  return image;
}

std::string KnownTextKey(std::string_view text, ColourRef textColour, ColourRef background) {
  std::string key(text);
  key.push_back('\0');
  key.append(reinterpret_cast<const char*>(&textColour), sizeof textColour);
  key.append(reinterpret_cast<const char*>(&background), sizeof background);
  return key;
}
}  // namespace

void PainterDeviceContext::Impl::Begin() {
  SetDrawingModes(*painter);
  shapePen = ToQPen(pen);
  painter->setPen(shapePen);
  shapePenOnPainter = true;
  painter->setBrush(ToQBrush(brush));
}

void PainterDeviceContext::Impl::CosmeticSegments(std::span<const QPoint> points) {
  for (std::size_t i = 1; i < points.size(); ++i) {
    const QPoint a = points[i - 1], b = points[i];
    if (a == b) continue;
    const QPoint last = LastBefore(a, b);
    if (last == a) {
      painter->drawPoint(a);
    } else {
      painter->drawLine(a, last);
    }
  }
}

void PainterDeviceContext::Impl::DashBackground(std::span<const QPoint> points) {
  if (pen.style != PenStyle::Dash || mode != BackgroundMode::Opaque || points.size() < 2) return;
  QPen gap(ToQColor(backgroundColour));
  gap.setWidth(0);
  gap.setCapStyle(Qt::SquareCap);
  painter->setPen(gap);
  CosmeticSegments(points);
  painter->setPen(shapePen);
  shapePenOnPainter = true;
}

void PainterDeviceContext::Impl::StrokeLine(QPoint a, QPoint b) {
  // A line to its own start point draws nothing (its only point is the end).
  if (pen.style == PenStyle::Null || a == b) return;
  const std::array<QPoint, 2> ends{a, b};
  DashBackground(ends);
  UseShapePen();
  if (shapePen.isCosmetic()) {
    CosmeticSegments(ends);
  } else {
    painter->drawLine(a, b);
  }
}

PainterDeviceContext::PainterDeviceContext(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {
  impl_->Begin();
}

PainterDeviceContext::~PainterDeviceContext() { Finish(); }

void PainterDeviceContext::Finish() {
  if (impl_ && impl_->owned && impl_->owned->isActive()) impl_->owned->end();
}

std::unique_ptr<PainterDeviceContext> MakePainterDeviceContext(QPaintDevice& device) {
  auto impl = std::make_unique<PainterDeviceContext::Impl>();
  impl->owned = std::make_unique<QPainter>(&device);
  impl->painter = impl->owned.get();
  return std::make_unique<PainterDeviceContext>(std::move(impl));
}

std::unique_ptr<PainterDeviceContext> MakePainterDeviceContext(QPainter& painter) {
  auto impl = std::make_unique<PainterDeviceContext::Impl>();
  impl->painter = &painter;
  return std::make_unique<PainterDeviceContext>(std::move(impl));
}

DeviceContext& MeasuringContext() {
  static Image image(1, 1);
  return image.Context();
}

Pen PainterDeviceContext::SelectPen(const Pen& pen) {
  Pen previous = impl_->pen;
  if (pen == previous) return previous;
  impl_->pen = pen;
  impl_->shapePen = ToQPen(pen);
  impl_->shapePenOnPainter = false;
  impl_->UseShapePen();
  return previous;
}

Brush PainterDeviceContext::SelectBrush(const Brush& brush) {
  Brush previous = impl_->brush;
  if (brush == previous) return previous;
  impl_->brush = brush;
  impl_->painter->setBrush(ToQBrush(brush));
  return previous;
}

Font PainterDeviceContext::SelectFont(const Font& font) {
  Font previous = impl_->font;
  if (!font.IsNull()) impl_->font = font;
  return previous;
}

ColourRef PainterDeviceContext::SetTextColour(ColourRef colour) {
  return std::exchange(impl_->textColour, colour);
}
ColourRef PainterDeviceContext::SetBackgroundColour(ColourRef colour) {
  return std::exchange(impl_->backgroundColour, colour);
}
BackgroundMode PainterDeviceContext::SetBackgroundMode(BackgroundMode mode) {
  return std::exchange(impl_->mode, mode);
}
Pen PainterDeviceContext::CurrentPen() const { return impl_->pen; }
Brush PainterDeviceContext::CurrentBrush() const { return impl_->brush; }
Font PainterDeviceContext::CurrentFont() const { return impl_->font; }

void PainterDeviceContext::MoveTo(int x, int y) { impl_->position = {x, y}; }

void PainterDeviceContext::LineTo(int x, int y) {
  impl_->StrokeLine(QPoint(impl_->position.x, impl_->position.y), QPoint(x, y));
  impl_->position = {x, y};
}

Point PainterDeviceContext::CurrentPosition() const { return impl_->position; }

void PainterDeviceContext::Polyline(std::span<const Point> points) {
  if (points.size() < 2 || impl_->pen.style == PenStyle::Null) return;
  std::vector<QPoint> q;
  q.reserve(points.size());
  for (const Point& p : points) q.emplace_back(p.x, p.y);
  impl_->DashBackground(q);
  impl_->UseShapePen();
  if (impl_->shapePen.isCosmetic()) {
    impl_->CosmeticSegments(q);
  } else {
    impl_->painter->drawPolyline(q.data(), static_cast<int>(q.size()));
  }
}

void PainterDeviceContext::Polygon(std::span<const Point> points) {
  if (points.size() < 2) return;
  QPolygon q;
  q.reserve(static_cast<int>(points.size()));
  for (const Point& p : points) q.append(QPoint(p.x, p.y));
  impl_->UseShapePen();
  impl_->painter->drawPolygon(q, Qt::OddEvenFill);
}

void PainterDeviceContext::Rectangle(const Rect& box) {
  const Rect r = Normalised(box);
  if (r.Width() < 1 || r.Height() < 1) return;
  if (impl_->pen.style == PenStyle::Null) {
    FillRect(r, impl_->brush);
    return;
  }
  impl_->UseShapePen();
  impl_->painter->drawRect(Inner(r));
}

void PainterDeviceContext::FillRect(const Rect& box, const Brush& brush) {
  const Rect r = Normalised(box);
  if (brush.hollow || r.Width() < 1 || r.Height() < 1) return;
  impl_->painter->fillRect(QRect(r.left, r.top, r.Width(), r.Height()), ToQColor(brush.colour));
}

void PainterDeviceContext::Ellipse(const Rect& box) {
  const Rect r = Normalised(box);
  if (r.Width() < 1 || r.Height() < 1) return;
  impl_->UseShapePen();
  impl_->painter->drawEllipse(Inner(r));
}

void PainterDeviceContext::Arc(const Rect& box, Point start, Point end) {
  const Rect r = Normalised(box);
  if (r.Width() < 1 || r.Height() < 1 || impl_->pen.style == PenStyle::Null) return;
  const auto [a, span] = ArcAngles(r, start, end);
  impl_->UseShapePen();
  impl_->painter->drawArc(Inner(r), a, span);
}

void PainterDeviceContext::Chord(const Rect& box, Point start, Point end) {
  const Rect r = Normalised(box);
  if (r.Width() < 1 || r.Height() < 1) return;
  const auto [a, span] = ArcAngles(r, start, end);
  impl_->UseShapePen();
  impl_->painter->drawChord(Inner(r), a, span);
}

void PainterDeviceContext::TextOut(int x, int y, std::string_view text) {
  if (text.empty()) return;
  const Font& font = impl_->font.IsNull() ? DefaultFont() : impl_->font;
  const Font::Impl* f = font.Internals();
  const int width = font.TextExtent(text).cx;
  QPainter& p = *impl_->painter;
  const bool opaque = impl_->mode == BackgroundMode::Opaque;
  // A copied text needs neither the font nor the text pen on the painter,
  // and a line drawn next keeps its pen.
  if (f->fontSpec.escapement == 0 && opaque && impl_->DrawKnownText(*f, x, y, width, text)) return;
  impl_->UseFont(f);
  impl_->UseTextPen();
  const QGlyphRun run = GlyphRunAtAdvances(*f, text);
  if (f->fontSpec.escapement == 0) {
    if (opaque) p.fillRect(QRect(x, y, width, f->cell.height), ToQColor(impl_->backgroundColour));
    p.drawGlyphRun(QPointF(x, y + f->cell.ascent), run);
    return;
  }
  // The escapement turns the text counter-clockwise about its reference point.
  p.save();
  p.translate(x, y);
  p.rotate(-f->fontSpec.escapement / 10.0);
  if (opaque) p.fillRect(QRect(0, 0, width, f->cell.height), ToQColor(impl_->backgroundColour));
  p.drawGlyphRun(QPointF(0, f->cell.ascent), run);
  p.restore();
}

namespace {
QRectF ToQRectF(const Rect& r) { return QRectF(r.left, r.top, r.Width(), r.Height()); }
}  // namespace

void PainterDeviceContext::SetClip(const ClipArea& area) {
  QPainterPath ellipse;
  ellipse.addEllipse(ToQRectF(area.ellipse));
  QPainterPath within;
  within.addRect(ToQRectF(area.within));
  QPainterPath clip = ellipse.intersected(within);
  for (int i = 0; i < std::clamp(area.cutOutCount, 0, static_cast<int>(area.cutOuts.size())); ++i) {
    QPainterPath cut;
    cut.addRect(ToQRectF(area.cutOuts[static_cast<size_t>(i)]));
    clip = clip.subtracted(cut);
  }
  impl_->clip = clip;
  impl_->painter->setClipPath(clip);
}

void PainterDeviceContext::ClearClip() {
  impl_->clip = QPainterPath();
  impl_->painter->setClipping(false);
}

// A map draws the same few hundred labels every frame, and laying out and
// blending glyphs costs far more than copying the box they make. The copy is
// only taken where it gives the same pixels: an image of 32-bit pixels with
// no clip, transform or other mode of painting, the box inside it; where the
// last glyph's edge reaches past the box, those columns as the text was drawn
// beside the same pixels. The first drawing of a text goes the usual way.
bool PainterDeviceContext::Impl::DrawKnownText(const Font::Impl& font, int x, int y, int width,
                                               std::string_view text) {
  QPaintDevice* device = painter->device();
  if (device == nullptr || device->devType() != QInternal::Image) return false;
  const QImage& target = *static_cast<const QImage*>(device);
  const int height = font.cell.height;
  if (target.format() != QImage::Format_RGB32 || target.devicePixelRatio() != 1.0 || width <= 0 || height <= 0 ||
      x < 0 || y < 0 || x + width > target.width() || y + height > target.height())
    return false;
  // Under a clip the copy is taken only for a box wholly inside it.
  if ((painter->hasClipping() && !clip.contains(QRectF(x, y, width + 2, height))) ||
      !painter->combinedTransform().isIdentity() || painter->opacity() != 1.0 ||
      painter->compositionMode() != QPainter::CompositionMode_SourceOver)
    return false;
  std::string key = KnownTextKey(text, textColour, backgroundColour);
  const auto found = font.knownTexts.find(key);
  if (found == font.knownTexts.end()) {
    if (font.knownTexts.size() >= Font::Impl::kMaxKnownTexts) font.knownTexts.clear();
    font.knownTexts.emplace(std::move(key), TextBox(font, text, width, textColour, backgroundColour));
    return false;
  }
  Font::Impl::KnownText& known = found->second;
  if (known.box.isNull() || x + width + known.overhang > target.width()) return false;
  if (known.overhang == 0) {
    painter->drawImage(QPoint(x, y), known.box);
    return true;
  }
  // The pixels the last glyph's edge blends with, as they are now.
  std::vector<QRgb>& under = besideScratch;
  under.resize(static_cast<size_t>(known.overhang * height));
  for (int row = 0; row < height; ++row) {
    const QRgb* line = reinterpret_cast<const QRgb*>(target.constScanLine(y + row)) + x + width;
    std::copy_n(line, known.overhang, under.begin() + static_cast<std::ptrdiff_t>(row * known.overhang));
  }
  auto beside = std::find_if(known.besides.begin(), known.besides.end(),
                             [&](const Font::Impl::KnownText::Beside& b) { return b.under == under; });
  if (beside == known.besides.end()) {
    // Black and white stay; the others met take turns in the remaining places.
    constexpr size_t kKept = 2, kBesides = 6;
    Font::Impl::KnownText::Beside made{under, TextBeside(font, text, width, textColour, backgroundColour,
                                                         known.overhang, under)};
    if (known.besides.size() < kBesides) {
      beside = known.besides.insert(known.besides.end(), std::move(made));
    } else {
      beside = known.besides.begin() + static_cast<std::ptrdiff_t>(kKept + known.replaced++ % (kBesides - kKept));
      *beside = std::move(made);
    }
  }
  painter->drawImage(QPoint(x, y), beside->drawn);
  return true;
}

Size PainterDeviceContext::TextExtent(std::string_view text) const {
  const Font& font = impl_->font.IsNull() ? DefaultFont() : impl_->font;
  return font.TextExtent(text);
}

FontMetrics PainterDeviceContext::TextMetrics() const {
  const Font& font = impl_->font.IsNull() ? DefaultFont() : impl_->font;
  return font.Metrics();
}

void PainterDeviceContext::CharWidths(unsigned char first, std::span<int> widths) const {
  const Font& font = impl_->font.IsNull() ? DefaultFont() : impl_->font;
  font.CharWidths(first, widths);
}

void PainterDeviceContext::DrawBitmap(const Bitmap& bitmap, const Rect& dest, int sourceX, int sourceY) {
  if (bitmap.IsNull()) return;
  const QImage& image = bitmap.Internals()->image;
  // Clip the source block to the bitmap and move the destination with it.
  int sx = sourceX, sy = sourceY, dx = dest.left, dy = dest.top;
  int w = dest.Width(), h = dest.Height();
  if (sx < 0) { dx -= sx; w += sx; sx = 0; }
  if (sy < 0) { dy -= sy; h += sy; sy = 0; }
  w = std::min(w, image.width() - sx);
  h = std::min(h, image.height() - sy);
  if (w <= 0 || h <= 0) return;
  impl_->painter->drawImage(QPoint(dx, dy), image, QRect(sx, sy, w, h));
}

void PainterDeviceContext::StretchBitmap(const Bitmap& bitmap, const Rect& dest, const Rect& source) {
  if (bitmap.IsNull() || dest.Width() == 0 || dest.Height() == 0 || source.Width() <= 0 ||
      source.Height() <= 0)
    return;
  const QImage& image = bitmap.Internals()->image;
  impl_->painter->drawImage(QRect(dest.left, dest.top, dest.Width(), dest.Height()), image,
                            QRect(source.left, source.top, source.Width(), source.Height()));
}

void PainterDeviceContext::StretchImage(const Image& image, const Rect& dest, const Rect& source) {
  if (image.IsNull() || dest.Width() == 0 || dest.Height() == 0 || source.Width() <= 0 || source.Height() <= 0)
    return;
  // Straight from the image's pixels: the picture is copied once, not first
  // into a bitmap.
  impl_->painter->drawImage(QRect(dest.left, dest.top, dest.Width(), dest.Height()), image.Internals()->image,
                            QRect(source.left, source.top, source.Width(), source.Height()));
}

}  // namespace platform
