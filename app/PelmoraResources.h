#pragma once
// Pelmora's bitmap resources: each id the windows load (the program icon is
// drawn in code) and the bundled file that holds it.
namespace pelmora_resources {

inline constexpr int kNdSurface = 129;       // the navigation display's glass, 583 x 576
inline constexpr int kIndicatorRed = 131;    // message indicator lit
inline constexpr int kIndicatorGrey = 132;   // message indicator dark
inline constexpr int kRegionAfrica = 133;    // region maps of the origin-airport dialog
inline constexpr int kRegionAsia = 134;
inline constexpr int kRegionEurope = 135;
inline constexpr int kRegionSouthAmerica = 136;
inline constexpr int kRegionMiddleEast = 137;
inline constexpr int kRegionNorthAmerica = 138;

// Registers every id with its file below the bundled bitmaps folder
// ("..\data\Bitmaps" beside the program unless another is given).
void RegisterBitmapResources(const char* bitmapFolder = "..\\data\\Bitmaps");

}  // namespace pelmora_resources
