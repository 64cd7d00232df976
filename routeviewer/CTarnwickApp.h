#pragma once
// Tarnwick's application object: builds the window, runs it and ends the
// program when it closes.
#include <string>

class CTarnwickApp {
 public:
  // Runs the window to its end; false, as no message loop follows.
  bool InitInstance(const std::string& stateFile = {});
};
