// Device context, pens, brushes and fonts of the drawing base.
#include "ui/BaseDisplay.h"

#include "lib/ConfigControl.h"
#include "platform/Application.h"
#include "platform/NullDeviceContext.h"
#include "platform/PainterDeviceContext.h"
#include "lib/EngineeringFunctions.h"
#include "lib/TextFunctions.h"
#include "ui/DisplayMath.h"

#include <cstring>
#include <map>
#include <memory>

using platform::Brush;
using platform::Font;
using platform::FontSpec;
using platform::Pen;
using platform::PenStyle;

namespace {

// Owns the pens, brushes and fonts that a display draws with and selects them into the attached
// device context. The constructor fills the pen and brush tables at once, while fonts come later,
// through a scale, explicit sizes or the first AttachDC, because they are measured as they are
// made. CreateFonts is where the font paths meet: it builds the six upright fonts, records their
// metrics and prepares the turned sets. Those sets live in a process-wide map keyed by size, so
// displays of equal size share them. Selecting a pen, brush or font by code picks the nearest
// table entry, and without a context nothing is selected.
const char kCppIdent[] = "%Z% BaseDisplay OV-P-0001-02-1200 BaseDisplay $Revision: 1.13 $ ";
const char kHIdent[] = "%Z% BaseDisplay OV-P-0001-02-1200 BaseDisplay $Revision: 1.9 $ ";

// One flag serves the whole process, so displays constructed later pass the same flag to the
// registration call.
bool g_revisionReported = false;

// The turned fonts, one set of 360 per point size: entry i is turned i
// degrees clockwise. Every display that writes turned text at one size shares
// that size's set.
using RotatedSet = std::array<Font, 360>;

std::map<int, RotatedSet>& RotatedSets() {
  // The sets hold fonts, so they must go before the application object does:
  // make sure it exists before the sets are constructed.
  platform::EnsureApplication();
  static std::map<int, RotatedSet> sets;
  return sets;
}

const RotatedSet& RotatedSetOfSize(int pointTenths) {
  std::map<int, RotatedSet>& sets = RotatedSets();
  const auto found = sets.find(pointTenths);
  if (found != sets.end()) return found->second;
  // Indexing inserts an empty set that is filled in place. References handed out earlier stay
  // valid, because a std::map does not move its elements when others are inserted.
  RotatedSet& set = sets[pointTenths];
  // An escapement of -10 i tenths of a degree turns entry i clockwise.
  for (int i = 0; i < 360; ++i) {
    platform::FontSpec turned;
    turned.face = "Arial";
    turned.pointTenths = pointTenths;
    turned.escapement = -10 * i;
    set[static_cast<std::size_t>(i)] = Font(turned);
  }
  return set;
}

// Font size for a code at a scale, rounded to whole points (tenths of a point).
int ScaledSize(double value) { return display_math::TruncToInt(value / 10.0 + 0.5) * 10; }

}  // namespace

CBaseDisplay::CBaseDisplay() {
  ReportRevision();
  CreatePensAndBrushes();
  std::strcpy(m_markerF.data(), "|");
  std::strcpy(m_markerC.data(), "&");
  // The array holds two chars, exactly the sign and its terminating zero, so a longer marker would
  // overrun it.
  std::strcpy(m_markerDegree.data(), "^");
}

CBaseDisplay::~CBaseDisplay() { DeleteGdiObjects(); }

void CBaseDisplay::ReportRevision() {
  ConfigControlRegisterModule(g_revisionReported, "BaseDisplay", {kCppIdent, kHIdent});
}

// Index 2 and any index outside 0 and 1 give the degree marker, so the result is never null.
const char* CBaseDisplay::GetMarker(int index) const {
  switch (index) {
    case 0: return m_markerF.data();
    case 1: return m_markerC.data();
    default: return m_markerDegree.data();
  }
}

// ---- Device context ----

void CBaseDisplay::SetDC(platform::DeviceContext* dc) { m_dc = dc; }

// Callers can draw through the result without testing for null, since the null context stands in
// when none is attached.
platform::DeviceContext& CBaseDisplay::Dc() const { return m_dc ? *m_dc : platform::NullDeviceContext::Instance(); }

// Changes only the two pointers: fonts that already exist keep the metrics measured earlier, even
// if the new context would measure them differently.
void CBaseDisplay::SetDeviceContext(platform::DeviceContext* dc, void* context) {
  m_dc = dc;
  m_context = context;
}

void* CBaseDisplay::AttachDeviceContext(platform::DeviceContext* dc, void* context) {
  SetDeviceContext(dc, context);
  return m_context;
}

void CBaseDisplay::AttachDC(platform::DeviceContext* dc) {
  // The context must be set before the fonts are ensured, because CreateFonts measures character
  // widths in m_dc when it has one.
  m_dc = dc;
  EnsureFonts();
  EnsureRotatedFonts();
}

// ---- Fonts and scale ----

void CBaseDisplay::SetScale(double scale) {
  // Once fonts exist the call changes nothing, not even m_scale. A display that wants its own
  // scale must therefore set it before AttachDC, which otherwise fixes the scale at 1.0.
  if (m_fontsCreated) return;
  const double s = Limit(0.0, scale, 1.0);
  m_scale = s;
  // The 213, 193 and 140 fonts keep a readable size below half scale.
  const auto small = [s](int code, double fixed) { return s >= 0.5 ? code * s : fixed; };
  // At scale 0.5, code 213 gives 106.5 tenths, which rounds to 110. At 0.4 the fixed 89.7795 is
  // used instead and gives 90, while code 160 still shrinks to 64 and rounds to 60.
  CreateFonts(ScaledSize(small(213, 89.7795)), ScaledSize(160 * s), ScaledSize(200 * s), ScaledSize(266 * s),
              ScaledSize(small(193, 81.3495)), ScaledSize(small(140, 59.01)));
}

// Unlike SetScale this has no guard, so it replaces existing fonts. The sizes are used as given,
// in tenths of a point, and are not multiplied by the scale.
void CBaseDisplay::SetScaleAndFonts(double scale, int size213, int size160, int size200, int size266,
                                    int size193, int size140) {
  m_scale = Limit(0.0, scale, 1.0);
  CreateFonts(size213, size160, size200, size266, size193, size140);
}

void CBaseDisplay::EnsureFonts() {
  if (!m_fontsCreated) SetScale(1.0);
}

// The indices follow the layout of m_metrics, not numeric order. Unknown codes fall back to 213
// here and in FontMember, and the two must agree or a font would be paired with another font's
// measurements.
int CBaseDisplay::MetricIndex(int sizeCode) {
  switch (sizeCode) {
    case 266: return 0;
    case 160: return 2;
    case 200: return 3;
    case 193: return 4;
    case 140: return 5;
    default: return 1;  // 213
  }
}

Font& CBaseDisplay::FontMember(int sizeCode) {
  switch (sizeCode) {
    case 266: return m_font266;
    case 160: return m_font160;
    case 200: return m_font200;
    case 193: return m_font193;
    case 140: return m_font140;
    default: return m_font213;
  }
}

const Font& CBaseDisplay::FontMember(int sizeCode) const {
  // The cast lets both overloads share one switch. The font comes back as const, so a const caller
  // still cannot change it.
  return const_cast<CBaseDisplay*>(this)->FontMember(sizeCode);
}

const FontMetricRecord& CBaseDisplay::GetFontMetric(int sizeCode) const {
  return m_metrics[static_cast<std::size_t>(MetricIndex(sizeCode))];
}

const Font& CBaseDisplay::GetFont(int sizeCode) const { return FontMember(sizeCode); }

void CBaseDisplay::CreateFonts(int size213, int size160, int size200, int size266, int size193, int size140) {
  m_font266 = Font::FromPointSize(size266, "Arial");
  m_font213 = Font::FromPointSize(size213, "Arial");
  m_font160 = Font::FromPointSize(size160, "Arial");
  // Only the 200 font depends on m_proportional, which is read here, so UseProportionalFont has an
  // effect only if called before the fonts are created.
  m_font200 = Font::FromPointSize(size200, m_proportional ? "Arial" : "Courier New");
  m_font140 = Font::FromPointSize(size140, "Arial");
  m_font193 = Font::FromPointSize(size193, "Arial");
  m_fontDc.fill(m_dc);

  const std::array<std::pair<int, int>, 6> order = {
      {{213, size213}, {266, size266}, {160, size160}, {200, size200}, {193, size193}, {140, size140}}};
  // The font members must already be assigned, since each record is measured from its font. The
  // order of the pairs doesn't matter, because MetricIndex places each record.
  for (const auto& [code, size] : order) {
    FontMetricRecord& record = m_metrics[static_cast<std::size_t>(MetricIndex(code))];
    record.nominalSize = size;
    MeasureCharWidths(record, FontMember(code));
    record.height = FontMember(code).PixelHeight();
  }
  FontMetricRecord& large = m_metrics[static_cast<std::size_t>(MetricIndex(213))];
  // The drop is the pixel height of the 213 font less that of the 160 font, so it can be worked
  // out only after the loop has measured both.
  large.drop = large.height - m_metrics[static_cast<std::size_t>(MetricIndex(160))].height;

  CreateRotatedFonts(size213, size160, size200, size266, size193, size140);
  m_fontsCreated = true;
}

void CBaseDisplay::MeasureCharWidths(FontMetricRecord& record, const Font& font) {
  // Measured in the attached context when there is one (its metrics are the
  // ones text is drawn with), else in a context of the screen's kind.
  platform::DeviceContext& dc = m_dc ? *m_dc : platform::MeasuringContext();
  const Font previous = dc.SelectFont(font);
  // Fills 95 widths for the characters 32 to 126, so the entry for a character c is at c - 32; the
  // digit 0, code 48, is at index 16.
  dc.CharWidths(32, std::span<int>(record.widths.data(), 95));
  // Puts back the font that was selected before, so measuring does not change what the context
  // draws with next. A null font means there is nothing to restore.
  if (!previous.IsNull()) dc.SelectFont(previous);
  record.digitAdvance = record.widths['0' - 32];
}

// The turned text of a display is written at that display's own sizes: the
// large set at its 266 size, the small one at its 160 size.
void CBaseDisplay::CreateRotatedFonts(int, int size160, int, int size266, int, int) {
  m_rotatedLargeTenths = size266;
  m_rotatedSmallTenths = size160;
  // The returned sets are not needed here; the calls build them ahead of the first turned text. A
  // size that is already in the map costs only a lookup.
  RotatedSetOfSize(size266);
  RotatedSetOfSize(size160);
}

void CBaseDisplay::EnsureRotatedFonts() {
  // A large size of 0 means that no turned sizes have been chosen yet. CreateFonts normally sets
  // them, so these defaults apply when turned text is asked for first.
  if (m_rotatedLargeTenths == 0) CreateRotatedFonts(213, 160, 200, 266, 193, 140);
}

const Font& CBaseDisplay::GetRotatedFont(bool large, int degrees) {
  EnsureRotatedFonts();
  // The remainder of a negative angle is negative in C++, so 360 is added before the second
  // remainder: -90 becomes 270, and 725 becomes 5. The index therefore stays within 0 to 359.
  const auto i = static_cast<std::size_t>(((degrees % 360) + 360) % 360);
  return RotatedSetOfSize(large ? m_rotatedLargeTenths : m_rotatedSmallTenths)[i];
}

// Answers for the whole process, not for one display: it is true as soon as any display has built
// a set.
bool CBaseDisplay::RotatedFontsCreated() { return !RotatedSets().empty(); }

// References obtained from GetRotatedFont dangle after this. Displays keep their sizes, so their
// next request finds no set and builds it again.
void CBaseDisplay::ResetRotatedFontsForTests() { RotatedSets().clear(); }

void CBaseDisplay::SelectFontBySize(int sizeCode) {
  if (m_dc) Dc().SelectFont(FontMember(sizeCode));
}

// ---- Pens and brushes ----

void CBaseDisplay::SelectPenObject(const Pen& pen) {
  if (m_dc) Dc().SelectPen(pen);
}

void CBaseDisplay::SelectPen(int style, int width, ColourRef colour) {
  // Only style 0 is handled here; any other style leaves the current pen selected.
  if (style != 0) return;
  const unsigned w = static_cast<unsigned>(width);
  // Widths 0 to 2 take the 1-pixel pen, 3 to 5 the 3-pixel pen and larger ones the 5-pixel pen. A
  // negative width turns into a very large unsigned number and so also takes the widest.
  const int column = w <= 2 ? kPen1 : w <= 5 ? kPen3 : kPen5;
  int row;
  switch (colour) {
    case kColourBlack: row = kBlack; break;
    case kColourGreen: row = kGreen; break;
    case kColourAmber: row = kAmber; break;
    case kColourYellow: row = kYellow; break;
    case kColourMagenta: row = kMagenta; break;
    case kColourLightBlue: row = kLightBlue; break;
    case kColourWhite: row = kWhite; break;
    case kColourGrey:
    case kColourLightGrey: row = kGrey; break;
    case kColourBlue:
    case kColourCyan: row = kCyan; break;
    // A colour without a row of its own is drawn in red. Blue shares the cyan row and light grey
    // the grey row.
    default: row = kRed; break;
  }
  SelectPenObject(m_pens[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)]);
}

const Brush& CBaseDisplay::BrushOf(ColourRef colour) const {
  int index;
  switch (colour) {
    case kColourGrey: index = kBrushGrey; break;
    case kColourAmber: index = kBrushAmber; break;
    case kColourBlack: index = kBrushBlack; break;
    case kColourGreen: index = kBrushGreen; break;
    case kColourYellow: index = kBrushYellow; break;
    case kColourLightGrey: index = kBrushLightGrey; break;
    case kColourMagenta: index = kBrushMagenta; break;
    case kColourWhite: index = kBrushWhite; break;
    // Blue, cyan and light blue have no brush and fall back to red, although SelectPen has rows
    // for them.
    default: index = kBrushRed; break;
  }
  return m_brushes[static_cast<std::size_t>(index)];
}

const Brush& CBaseDisplay::SelectBrush(ColourRef colour) {
  const Brush& brush = BrushOf(colour);
  if (m_dc) Dc().SelectBrush(brush);
  // Recorded even without a context. The pointer refers to an entry of m_brushes, so it lives as
  // long as the display, but its contents change when the brushes are deleted or rebuilt.
  m_currentBrush = &brush;
  return brush;
}

// ---- Housekeeping ----

void CBaseDisplay::CreatePensAndBrushes() {
  // CreatePens and CreateBrushes return early while their flags are true, and the delete methods
  // leave the flags alone, so clearing them here is what forces a rebuild.
  m_pensCreated = false;
  m_brushesCreated = false;
  CreatePens();
  CreateBrushes();
}

void CBaseDisplay::CreatePens() {
  if (m_pensCreated) return;
  // The colours must stand in the order of PenRow, and the widths below in that of PenColumn,
  // because SelectPen indexes the table with those enumerators.
  constexpr std::array<ColourRef, kPenRows> rows = {kColourWhite,  kColourCyan,    kColourLightBlue, kColourAmber,
                                                    kColourYellow, kColourRed,     kColourMagenta,   kColourGreen,
                                                    kColourBlack,  kColourGrey};
  constexpr std::array<int, 3> widths = {1, 3, 5};
  for (std::size_t r = 0; r < rows.size(); ++r)
    for (std::size_t c = 0; c < widths.size(); ++c) m_pens[r][c] = Pen{PenStyle::Solid, widths[c], rows[r], false};
  constexpr std::array<ColourRef, kDashedPens> dashes = {kColourWhite, kColourAmber, kColourGreen, kColourCyan,
                                                         kColourRed};
  for (std::size_t i = 0; i < dashes.size(); ++i) m_dashedPens[i] = Pen{PenStyle::Dash, 1, dashes[i], false};
  // Entries follow the WidePen enumerators, whose names carry colour and width; reordering one
  // list without the other would select the wrong pen.
  constexpr std::array<std::pair<ColourRef, int>, kWidePens> wide = {{{kColourBlue, 4},
                                                                      {kColourGreen, 6},
                                                                      {kColourWhite, 1},
                                                                      {kColourCyan, 3},
                                                                      {kColourGreen, 1},
                                                                      {kColourGrey, 6},
                                                                      {kColourGrey, 2},
                                                                      {kColourYellow, 3},
                                                                      {kColourMagenta, 4}}};
  for (std::size_t i = 0; i < wide.size(); ++i)
    m_widePens[i] = Pen{PenStyle::Solid, wide[i].second, wide[i].first, true};
  m_pensCreated = true;
}

void CBaseDisplay::CreateBrushes() {
  if (m_brushesCreated) return;
  // The order must match BrushIndex, which BrushOf uses to index this table.
  constexpr std::array<ColourRef, kBrushes> colours = {kColourBlack,   kColourLightGrey, kColourRed,
                                                       kColourGreen,   kColourWhite,     kColourMagenta,
                                                       kColourYellow,  kColourAmber,     kColourGrey};
  for (std::size_t i = 0; i < colours.size(); ++i) m_brushes[i] = Brush{colours[i], false};
  m_brushesCreated = true;
}

void CBaseDisplay::DeleteGdiObjects() {
  DeleteFonts();
  DeleteBrushes();
  DeletePens();
}

void CBaseDisplay::DeleteFonts() {
  // Assigning a default Font drops this display's handle to the old one. The turned sets are left
  // alone, since other displays may be using them.
  for (Font* font : {&m_font213, &m_font160, &m_font140, &m_font193, &m_font266, &m_spareFont, &m_font200})
    *font = Font();
}

void CBaseDisplay::DeleteBrushes() {
  // An empty brush paints nothing, as a deleted brush would.
  for (Brush& brush : m_brushes) brush = Brush{0, true};
}

void CBaseDisplay::DeletePens() {
  // The tables keep their size and are filled with null-style pens, so selecting a pen afterwards
  // is still valid but strokes nothing.
  const Pen empty{PenStyle::Null, 0, 0, false};
  for (auto& row : m_pens) row.fill(empty);
  m_dashedPens.fill(empty);
  m_widePens.fill(empty);
}
