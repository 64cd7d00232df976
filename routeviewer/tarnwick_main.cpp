// Tarnwick, the company-route viewer: lists the stored company routes,
// filters them by airport and draws one on a web map page.
//
//   --state-file PATH   write the window's state to PATH after each action
#include <string>
#include <string_view>

#include "platform/Application.h"
#include "routeviewer/CTarnwickApp.h"

int main(int argc, char** argv) {
  const platform::ApplicationScope application(argc, argv);
  std::string stateFile;
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]) == "--state-file" && i + 1 < argc) stateFile = argv[++i];
  }
  CTarnwickApp app;
  app.InitInstance(stateFile);
  return 0;
}
