#pragma once
// Vostrel's program icon, drawn in code: a position that sends, a dot with
// three waves spreading from it.
#include "platform/Bitmap.h"

// 32 x 32 pixels.
platform::Bitmap MakeVostrelIcon();
