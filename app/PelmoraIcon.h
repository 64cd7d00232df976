#pragma once
// Pelmora's program icon (resource 128), drawn in code: an MCDU, its black
// screen with a white title, green and cyan lines, and its rows of keys.
#include "platform/Bitmap.h"

// 32 x 32 pixels.
platform::Bitmap MakePelmoraIcon();
