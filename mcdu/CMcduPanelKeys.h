#pragma once
// The keys and annunciators of the MCDU picture: where each sits (pixels from
// the panel origin at scale 1), the bitmap folder its images come from, the
// item id its button carries and the code it sends into the key record.
#include <array>
#include <cstdint>

struct McduPanelKey {
  const char* imageName;  // below the bitmap folder, e.g. "Buttons\\Lsk"
  int x;
  int y;
  int itemId;
  int32_t code;  // LskCode, FunctionKey or the typed character
};

namespace mcdu_panel {

inline constexpr int kLineSelectKeys = 12;
inline constexpr int kSlewKeys = 4;
inline constexpr int kPageKeys = 13;
inline constexpr int kAlphanumericKeys = 41;
inline constexpr int kLights = 4;
inline constexpr int kOverflyKey = 28;  // index among the alphanumeric keys
inline constexpr int kClrItemId = -1;

// Lights in member order: top-left, top-right, bottom-left, bottom-right.
enum light_index : int { LIGHT_TOP_LEFT = 0, LIGHT_TOP_RIGHT = 1, LIGHT_BOTTOM_LEFT = 2, LIGHT_BOTTOM_RIGHT = 3 };

// 1L..6L, then 1R..6R; code = LskCode.
extern const std::array<McduPanelKey, kLineSelectKeys> kLineSelectKeyTable;
// Left, up, right, down. The up key sends 14 and the down key 13: pages step
// a list on with 14, so the up key moves on to later items.
extern const std::array<McduPanelKey, kSlewKeys> kSlewKeyTable;
// DIR .. DATA, F-PLN .. MCDU MENU, AIRPORT and the lower blank key; code =
// FunctionKey (0 for the blank keys).
extern const std::array<McduPanelKey, kPageKeys> kPageKeyTable;
// A..Z, minus, plus, overfly, 1..9, point, 0, slash; code = the character.
extern const std::array<McduPanelKey, kAlphanumericKeys> kAlphanumericKeyTable;
extern const McduPanelKey kClrKey;
// Lights in light_index order; their images are "\On.bmp" and "\Off.bmp".
extern const std::array<McduPanelKey, kLights> kLightTable;

}  // namespace mcdu_panel
