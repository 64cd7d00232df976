#pragma once
// Pelmora's application object: builds the main dialog once, runs it, and
// ends the program when it closes.
#include <string>

class CPelmoraApp {
 public:
  CPelmoraApp() = default;
  // Runs the main dialog to its end; false, as no message loop follows.
  // stateFile: where the window writes its state for tests ("" none).
  bool InitInstance(const std::string& stateFile = {});
};
