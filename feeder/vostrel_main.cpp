// Vostrel, the position feeder: sends the simulated aircraft's position as
// NMEA sentences to a TCP listener on this machine (127.0.0.1 port 51234).
//
//   --start-transmitting  press "Start Transmitting" once the window is up
//   --state-file PATH     write the window's state to PATH after every tick
#include <string>
#include <string_view>

#include "feeder/CVostrelDlg.h"
#include "platform/Application.h"

int main(int argc, char** argv) {
  const platform::ApplicationScope application(argc, argv);
  std::string stateFile;
  bool startTransmitting = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument(argv[i]);
    if (argument == "--state-file" && i + 1 < argc) {
      stateFile = argv[++i];
    } else if (argument == "--start-transmitting") {
      startTransmitting = true;
    }
  }
  CVostrelDlg dialog;
  dialog.SetStateFile(stateFile);
  dialog.InitialiseDialog();
  if (startTransmitting) {
    dialog.GetDialog().ItemAs<platform::Button>(CVostrelDlg::kIdStartTransmitting)->Click();
  }
  dialog.RunModal();
  return 0;
}
