#pragma once
// The two navaid data blocks in the lower corners of the navigation display:
// "VOR1"/"ADF1" with a single-bar symbol on the left, "VOR2"/"ADF2" with a
// double-bar symbol on the right, each with the station identifier, the
// source letter and, for a VOR, the DME distance.
#include <array>

#include "lib/OV_P_0001_02_genericSim.h"
#include "displays/nd/NdRecords.h"

class DisplayRadioData {
 public:
  static constexpr int kKindVor = 1;
  static constexpr int kKindNone = 4;

  // Lays out block 1 or 2 from its rectangle (pixels) at the display scale.
  void Layout(int left, int top, int right, int bottom, int block, double scale);
  void Draw(const RadioDataRequest& request);

  int GetFontCode() const { return fontCode_; }
  // The box block 1 or 2 covers: its symbol and its three lines of text.
  platform::Rect BlockArea(int block, CBaseDisplay& display) const;

 private:
  struct BlockPoints {
    platform::Point title{}, frequency{}, ident{}, symbol{}, nm{}, dme{}, source{};
  };

  void DrawTexts(int k);
  void DrawSingleBar();
  void DrawDoubleBar();

  std::array<NdNavaidBlock, 2> blocks_{};
  CBaseDisplay* display_ = nullptr;
  std::array<int, 2> kinds_{};
  platform::ColourRef colour_ = 0;
  std::array<BlockPoints, 2> points_{};
  int fontCode_ = 0;
  int penWidth_ = 1;
  int symbolHeight_ = 0;
  int symbolHalfWidth_ = 0;
  bool trueReference_ = false;
};
