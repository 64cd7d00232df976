#pragma once
// The cockpit colours every display draws with, as COLORREF values
// (0x00BBGGRR). Operations compare colours with these exact values.
#include "platform/ColourRef.h"

inline constexpr platform::ColourRef kColourBlack = 0x000000;
inline constexpr platform::ColourRef kColourWhite = 0xFFFFFF;
inline constexpr platform::ColourRef kColourRed = 0x0000FF;
inline constexpr platform::ColourRef kColourGreen = 0x00FF00;
inline constexpr platform::ColourRef kColourBlue = 0xFF0000;
inline constexpr platform::ColourRef kColourAmber = 0x2DA8FB;
inline constexpr platform::ColourRef kColourYellow = 0x46FFFF;
inline constexpr platform::ColourRef kColourCyan = 0xFFE682;
inline constexpr platform::ColourRef kColourLightBlue = 0xFAB478;
inline constexpr platform::ColourRef kColourMagenta = 0xD30ED3;
inline constexpr platform::ColourRef kColourGrey = 0x6E6E6E;
inline constexpr platform::ColourRef kColourLightGrey = 0xAAAAAA;

// Font size codes: nominal sizes in tenths of a point at display scale 1.
inline constexpr int kFontTitle = 266;     // titles
inline constexpr int kFontLarge = 213;     // large text (any unknown code too)
inline constexpr int kFontEcam = 200;      // ECAM text
inline constexpr int kFontFmcLarge = 193;  // large MCDU text
inline constexpr int kFontSmall = 160;     // small text
inline constexpr int kFontFmcSmall = 140;  // small MCDU text
