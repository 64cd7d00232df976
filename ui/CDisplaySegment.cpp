/*
 * Draws one character cell of a digital window from a table of glyph images that all segments
 * share. Initialise fills the table if it is not yet loaded and then fixes the cell's pixel
 * position, which depends on the width of the loaded zero glyph. After that SetChar compares the
 * new character with the one shown, GlyphOf turns it into a slot number and DrawGlyph copies that
 * slot's bitmap to the device context.
 */
#include "ui/CDisplaySegment.h"

#include "platform/Paths.h"

namespace {
constexpr const char* kCppIdent = "%Z% DisplaySegment OV-P-0001-03-2002 DisplaySegment $Revision: 1.3 $ ";
constexpr const char* kHIdent = "%Z% OV-P-0005-01 OV-P-0005-01-2002 DisplaySegment $Revision: 1.2 $";

struct GlyphTable {
  std::array<ControlImage, kGlyphSlots> glyphs{};
  bool loaded = false;
};

// The table is built on the first call, so it exists whenever a segment asks for it, whatever the
// order in which static objects are constructed.
GlyphTable& Table() {
  static GlyphTable table;
  return table;
}
}  // namespace

// Each entry carries its own slot number, so the order of the list affects only the order of
// loading. The slots 34 and 35 have no entry and keep an empty image.
const std::array<CDisplaySegment::GlyphFile, 35> CDisplaySegment::kGlyphFiles = {{
    {0, "\\DigitalDisplay\\zero.bmp"},  {1, "\\DigitalDisplay\\one.bmp"},   {2, "\\DigitalDisplay\\two.bmp"},
    {3, "\\DigitalDisplay\\three.bmp"}, {4, "\\DigitalDisplay\\four.bmp"},  {5, "\\DigitalDisplay\\five.bmp"},
    {6, "\\DigitalDisplay\\six.bmp"},   {7, "\\DigitalDisplay\\seven.bmp"}, {8, "\\DigitalDisplay\\eight.bmp"},
    {9, "\\DigitalDisplay\\nine.bmp"},  {13, "\\DigitalDisplay\\dash.bmp"}, {10, "\\DigitalDisplay\\s.bmp"},
    {11, "\\DigitalDisplay\\t.bmp"},    {12, "\\DigitalDisplay\\d.bmp"},    {14, "\\DigitalDisplay\\blank.bmp"},
    {15, "\\DigitalDisplay\\o.bmp"},    {16, "\\DigitalDisplay\\plus.bmp"}, {17, "\\DigitalDisplay\\point.bmp"},
    {18, "\\DigitalDisplay\\Q1.bmp"},   {19, "\\DigitalDisplay\\Q2.bmp"},   {20, "\\DigitalDisplay\\Q3.bmp"},
    {21, "\\DigitalDisplay\\Q4.bmp"},   {22, "\\DigitalDisplay\\u.bmp"},    {23, "\\DigitalDisplay\\L.bmp"},
    {24, "\\DigitalDisplay\\R.bmp"},    {27, "\\DigitalDisplay\\E.bmp"},    {26, "\\DigitalDisplay\\N.bmp"},
    {25, "\\DigitalDisplay\\W.bmp"},    {28, "\\DigitalDisplay\\H.bmp"},    {29, "\\DigitalDisplay\\BigT.bmp"},
    {31, "\\DigitalDisplay\\C.bmp"},    {30, "\\DigitalDisplay\\K.bmp"},    {32, "\\DigitalDisplay\\G.bmp"},
    {33, "\\DigitalDisplay\\I.bmp"},    {36, "\\DigitalDisplay\\P.bmp"},
}};

// Upper and lower case are different characters here: 'D' shares the zero glyph while 'd' has slot
// 12, and 'S' has slot 10 while 's' falls through to the blank. A space also reaches the default,
// which is how a cell is cleared.
int CDisplaySegment::GlyphOf(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  switch (c) {
    case 'D': case 'O': return 0;
    case 'B': return 8;
    case 'S': return 10;
    case 't': return 11;
    case 'd': return 12;
    case '-': return 13;
    case 'o': return 15;
    case '+': return 16;
    case '.': return 17;
    case '#': return 18;
    case '%': return 19;
    case '^': return 20;
    case '&': return 21;
    case 'U': return 22;
    case 'L': return 23;
    case 'R': return 24;
    case 'W': return 25;
    case 'N': return 26;
    case 'E': return 27;
    case 'H': return 28;
    case 'T': return 29;
    case 'K': return 30;
    case 'C': return 31;
    case 'G': return 32;
    case 'I': return 33;
    case 'A': return 35;  // a slot without a file: draws nothing
    case 'P': return 36;
    default: return kBlankGlyph;
  }
}

int CDisplaySegment::CellWidth() { return Table().glyphs[0].width; }
bool CDisplaySegment::IsGlyphTableLoaded() { return Table().loaded; }
void CDisplaySegment::ResetGlyphTable() { Table() = GlyphTable{}; }

CDisplaySegment::CDisplaySegment() : CBaseCockpitControl(kCppIdent, kHIdent) {}
CDisplaySegment::~CDisplaySegment() = default;

// Returns false when a glyph fails to load, but the position is set even then.
bool CDisplaySegment::Initialise(const SegmentData* s) {
  if (!s) return false;
  imageFolder_ = s->imageFolder ? s->imageFolder : "";
  bool result = true;
  GlyphTable& table = Table();
  if (!table.loaded) {
    for (const GlyphFile& file : kGlyphFiles) {
      const std::string path = imageFolder_ + file.file;
      // A failed file does not end the loop, so the remaining glyphs still reach the table.
      if (!LoadBitMap(path.c_str(), file.glyph)) result = false;
    }
    // Set only when every file loaded. After a failure it stays false, and the next segment to be
    // initialised tries the whole list again.
    table.loaded = result;
  }
  // Every cell is as wide as the zero glyph: the table has no slot for a
  // segment index of 37 or more, and the slots without a file have no width.
  x_ = s->x + s->index * CellWidth();
  y_ = s->y;
  return result;
}

// A null path or a slot outside 0..36 returns false without setting an error string; a file that
// cannot be loaded sets one with the path and the reason.
bool CDisplaySegment::LoadBitMap(const char* path, int glyph) {
  if (!path || glyph < 0 || glyph >= kGlyphSlots) return false;
  std::string reason;
  platform::Bitmap bitmap = platform::Bitmap::LoadBmp(platform::ResolveConfiguredPath(path), &reason);
  if (bitmap.IsNull()) {
    SetErrorString(std::string("CDisplaySegment::LoadBitMap\n") + path + "\n" + reason);
    return false;
  }
  ControlImage& slot = Table().glyphs[static_cast<size_t>(glyph)];
  // The size is read before the bitmap is moved into the slot, because a moved-from bitmap can no
  // longer be relied on for it.
  slot.width = bitmap.Width();
  slot.height = bitmap.Height();
  slot.bitmap = std::move(bitmap);
  return true;
}

// The first character drawn must differ from the start value '@', which is taken as already shown.
bool CDisplaySegment::SetChar(char c, platform::DeviceContext* dc) {
  if (c == currentChar_) return true;
  if (!dc) return true;  // nothing to draw on: keep the old character so a later paint draws it
  currentChar_ = c;
  return DrawGlyph(GlyphOf(c), dc);
}

// An unusable slot or a missing device context counts as success, so false from SetChar never
// stems from a character without a glyph.
bool CDisplaySegment::DrawGlyph(int glyph, platform::DeviceContext* dc) {
  if (!dc || glyph < 0 || glyph >= kGlyphSlots) return true;
  const ControlImage& image = Table().glyphs[static_cast<size_t>(glyph)];
  if (!image.bitmap.IsNull()) dc->DrawBitmap(image.bitmap, {x_, y_, x_ + image.width, y_ + image.height}, 0, 0);
  return true;
}
