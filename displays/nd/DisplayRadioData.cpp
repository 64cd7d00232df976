#include "displays/nd/DisplayRadioData.h"

#include <algorithm>
#include <cstdio>

#include "lib/OV_P_0001_02_genericSim.h"
#include "ui/BaseDisplay.h"
#include "ui/CockpitColours.h"

void DisplayRadioData::Layout(int left, int top, int right, int bottom, int block, double /*scale*/) {
  const int h = bottom - top;
  // The lines are spaced by the small font's height: each is written in it,
  // so that one line's opaque box does not cover the one above.
  fontCode_ = kFontSmall;
  penWidth_ = std::max(1, h / 100);
  symbolHeight_ = h / 6;
  symbolHalfWidth_ = symbolHeight_ * 2 / 3;
  BlockPoints& p = points_[block == 2 ? 1 : 0];
  p.title = {right, top};
  p.symbol = {left, top + h / 6};
}

platform::Rect DisplayRadioData::BlockArea(int block, CBaseDisplay& display) const {
  const BlockPoints& p = points_[block == 2 ? 1 : 0];
  const int h = display.GetTextHeight(fontCode_, "XX");
  const int right = p.title.x + display.GetTextWidth(fontCode_, "XX.XX XX") + display.GetTextWidth(fontCode_, "MM");
  const int left = std::min(p.title.x, p.symbol.x - symbolHalfWidth_ - penWidth_);
  const int top = std::min(p.title.y, p.symbol.y - symbolHeight_);
  return {left, top, right, p.title.y + 3 * h};
}

void DisplayRadioData::Draw(const RadioDataRequest& request) {
  if (request.display == nullptr) return;
  display_ = request.display;
  blocks_[0] = request.block1 != nullptr ? *request.block1 : NdNavaidBlock{};
  blocks_[1] = request.block2 != nullptr ? *request.block2 : NdNavaidBlock{};
  trueReference_ = request.trueReference != 0;
  for (int k = 1; k <= 2; ++k) {
    const NdNavaidBlock& b = blocks_[static_cast<size_t>(k - 1)];
    kinds_[static_cast<size_t>(k - 1)] = b.Kind;
    if (request.block1 == nullptr && k == 1) continue;
    if (request.block2 == nullptr && k == 2) continue;
    if (b.Kind == kKindNone) continue;
    DrawTexts(k);
    if (k == 1) DrawSingleBar(); else DrawDoubleBar();
  }
}

void DisplayRadioData::DrawTexts(int k) {
  const NdNavaidBlock& b = blocks_[static_cast<size_t>(k - 1)];
  BlockPoints& p = points_[static_cast<size_t>(k - 1)];
  const int x = p.title.x, y = p.title.y;
  const int h = display_->GetTextHeight(kFontSmall, "XX");
  const int w1 = display_->GetTextWidth(kFontSmall, "XX.XX XX");
  const int w2 = display_->GetTextWidth(kFontSmall, "XXX.XX");
  p.ident = {x, y + h};
  p.frequency = {x, y + 2 * h};
  p.dme = {x, y + 2 * h};
  p.nm = {x + w2, y + 2 * h};
  p.source = {x + w1, y};
  if (b.Valid == 0) return;
  const bool vor = b.Kind == kKindVor;
  colour_ = trueReference_ ? kColourMagenta : (vor ? kColourWhite : kColourGreen);
  char text[16];
  std::snprintf(text, sizeof text, vor ? "VOR%d" : "ADF%d", k);
  display_->DrawStringAt(&p.title, text, kColourBlack, colour_, fontCode_);
  const std::string ident(generic_sim::RecordText(b.Ident));
  display_->DrawStringAt(&p.ident, ident.c_str(), kColourBlack, colour_, fontCode_);
  const std::string source(generic_sim::RecordText(b.Source));
  display_->DrawStringAt(&p.source, source.c_str(), kColourBlack, colour_, fontCode_);
  if (!vor) return;
  const unsigned dme = b.Dme;
  if (dme < 1000) {
    std::snprintf(text, sizeof text, "%4.1f", dme / 100.0);
  } else {
    std::snprintf(text, sizeof text, "%4u", dme / 100);
  }
  display_->DrawStringAt(&p.dme, text, kColourBlack, trueReference_ ? kColourMagenta : kColourGreen, fontCode_);
  display_->DrawStringAt(&p.nm, "NM", kColourBlack, kColourWhite, fontCode_);
}

void DisplayRadioData::DrawSingleBar() {
  const BlockPoints& p = points_[0];
  display_->DrawTriangle(p.symbol.x, p.symbol.y, penWidth_, symbolHeight_, symbolHalfWidth_, colour_);
  const LineCoords bar{p.symbol.x, p.symbol.y, p.symbol.x, p.frequency.y};
  display_->DrawLine(&bar, penWidth_, colour_);
}

void DisplayRadioData::DrawDoubleBar() {
  const BlockPoints& p = points_[1];
  display_->DrawTriangle(p.symbol.x, p.symbol.y, penWidth_, symbolHeight_, symbolHalfWidth_, colour_);
  const int dx = symbolHalfWidth_ / 2;
  const LineCoords left{p.symbol.x - dx, p.symbol.y, p.symbol.x - dx, p.frequency.y};
  const LineCoords right{p.symbol.x + dx, p.symbol.y, p.symbol.x + dx, p.frequency.y};
  display_->DrawLine(&left, penWidth_, colour_);
  display_->DrawLine(&right, penWidth_, colour_);
}
