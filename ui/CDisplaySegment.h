#pragma once
// One character cell of a panel's digital window. All segments of the program
// share one table of 37 glyph images, loaded by the first segment that is
// initialised. A segment draws its glyph only when its character changes, so
// the window's area must not be erased between paints.
#include "ui/CBaseCockpitControl.h"

#include <array>
#include <string>

inline constexpr int kGlyphSlots = 37;
inline constexpr int kBlankGlyph = 14;

struct SegmentData {
  int index = 0;              // the segment's place in its display, from 0
  const char* imageFolder = "";
  int x = 0;                  // the display's top-left corner, pixels
  int y = 0;
};

class CDisplaySegment : public CBaseCockpitControl {
 public:
  CDisplaySegment();
  ~CDisplaySegment() override;

  bool Initialise(const SegmentData* data);
  bool LoadBitMap(const char* path, int glyph);
  // Draws the glyph of c when c differs from the character shown.
  bool SetChar(char c, platform::DeviceContext* dc);
  bool DrawGlyph(int glyph, platform::DeviceContext* dc);
  char GetChar() const { return currentChar_; }
  platform::Point GetGlyphPosition() const { return {x_, y_}; }

  // The glyph that shows a character (blank for every character not named).
  static int GlyphOf(char c);
  // The glyph files in their loading order, with their slots.
  struct GlyphFile {
    int glyph;
    const char* file;
  };
  static const std::array<GlyphFile, 35> kGlyphFiles;
  // The width every segment's cell takes: that of the zero glyph.
  static int CellWidth();
  static bool IsGlyphTableLoaded();
  // Empties the shared table (tests).
  static void ResetGlyphTable();

 private:
  int x_ = 0;
  int y_ = 0;
  std::string imageFolder_;
  char currentChar_ = '@';
};
