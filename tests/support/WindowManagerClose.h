#pragma once
// What a window manager sends when the user clicks a window's close box: a
// WM_DELETE_WINDOW request to the top-level window. Under a bare virtual
// display there is no window manager, so tests that close a program as its
// user does send the request themselves.
#include <string>

namespace test_support {

// True when the X server of `display` took the request for `window` (an id as
// xdotool prints it); false when the display cannot be opened or the id is
// not a number.
bool RequestWindowClose(const std::string& display, const std::string& window);

}  // namespace test_support
