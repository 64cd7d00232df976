// Pelmora, the A330 flight management trainer: the cockpit picture with the
// MCDU and the EFIS control panel, and the controls that place, start and fly
// the aircraft.
//
//   --state-file PATH   write the window's state to PATH after each action
#include <string>
#include <string_view>

#include "app/CPelmoraApp.h"
#include "platform/Application.h"

int main(int argc, char** argv) {
  const platform::ApplicationScope application(argc, argv);
  std::string stateFile;
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]) == "--state-file" && i + 1 < argc) stateFile = argv[++i];
  }
  CPelmoraApp app;
  app.InitInstance(stateFile);
  return 0;
}
