// Halcrest, the start banner: shows Pelmora's start-up progress.
//
// Pelmora starts it as "START Halcrest"; words on the command line other than
// the options below are accepted and ignored.
//   --state-file PATH   write the window's state to PATH after every tick
#include <string>
#include <string_view>

#include "banner/CStartBannerDlg.h"
#include "platform/Application.h"

int main(int argc, char** argv) {
  const platform::ApplicationScope application(argc, argv);
  std::string stateFile;
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]) == "--state-file" && i + 1 < argc) stateFile = argv[++i];
  }
  CStartBannerDlg dialog;
  dialog.SetStateFile(stateFile);
  dialog.InitialiseDialog();
  dialog.RunModal();
  return 0;
}
