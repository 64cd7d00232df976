#pragma once
// A positioned text of the navigation display: the message line of every
// page and the approach-type text of the map. The text is drawn at the item's
// top-left corner with the text-record flags the caller gives.
#include <array>
#include <cstdint>

#include "ui/CBaseDisplayItem.h"

class SdText : public CBaseDisplayItem {
 public:
  static constexpr std::uint16_t kMessageFlags = kTextFrame | kTextFont213;     // 20
  static constexpr std::uint16_t kApproachFlags = kTextCentred | kTextFont213;  // 17

  SdText();

  void Layout() override;
  // Draws the text on black with a white frame-line colour; nothing is kept.
  void DrawText(const char* text, std::uint16_t flags, platform::ColourRef colour);

  platform::Point GetTextPosition() const { return position_; }
  LineCoords GetUnderline() const { return underline_; }

 private:
  std::array<char, 24> text_{};
  LineCoords underline_{};
  platform::Point position_{};
};
