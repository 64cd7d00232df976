#pragma once
// The EFIS control panel's push buttons: id, image folder and position (design
// pixels before scaling) in each of the two panel layouts.
#include <array>

struct NavPanelButtonItem {
  int id;
  const char* image;
  int x[2];  // layout 0, layout 1
  int y;
};

namespace a330_panel_items {
inline constexpr int kTopRowY = 28;
inline constexpr int kBottomRowY = 145;
inline constexpr std::array<NavPanelButtonItem, 7> kNavPanelButtons = {{
    {0, "Buttons\\Cstr", {96, 194}, kTopRowY},
    {1, "Buttons\\Wpt", {142, 148}, kTopRowY},
    {2, "Buttons\\VorD", {188, 102}, kTopRowY},
    {3, "Buttons\\Ndb", {234, 56}, kTopRowY},
    {4, "Buttons\\Aprt", {280, 10}, kTopRowY},
    {5, "Buttons\\Fd", {10, 283}, kBottomRowY},
    {6, "Buttons\\Ls", {57, 235}, kBottomRowY},
}};
}  // namespace a330_panel_items
