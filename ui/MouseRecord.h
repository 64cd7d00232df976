#pragma once
// The main dialog's mouse record, handed to the cockpit panels every tick:
// the mouse state as a level (it stays until the next button message), then
// the point of the last button press in dialog client pixels.
#include <cstddef>
#include <cstdint>

enum mouse_state : int32_t {
  MOUSE_NONE = 0,          // no button held
  MOUSE_LEFT = 1,          // left button held
  MOUSE_RIGHT = 2,         // right button held
  MOUSE_WHEEL_TOWARDS = 3, // wheel turned towards the user
  MOUSE_WHEEL_AWAY = 4,    // wheel turned away
};

struct MouseRecord {
  int32_t state = MOUSE_NONE;
  int32_t x = 0;
  int32_t y = 0;
};
static_assert(sizeof(MouseRecord) == 12);
static_assert(offsetof(MouseRecord, state) == 0);
static_assert(offsetof(MouseRecord, x) == 4);
static_assert(offsetof(MouseRecord, y) == 8);
