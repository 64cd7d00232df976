#pragma once
// Halcrest's program icon, drawn in code: a small banner with a title line,
// a status line and a part-filled bar.
#include "platform/Bitmap.h"

// 32 x 32 pixels.
platform::Bitmap MakeHalcrestIcon();
