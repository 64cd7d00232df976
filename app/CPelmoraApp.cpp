#include "app/CPelmoraApp.h"

#include <string>

#include "app/CPelmoraDlg.h"
#include "app/PelmoraResources.h"
#include "app/PelmoraWindow.h"
#include "lib/CIniRead.h"
#include "lib/Ini_File_Reader.h"

namespace {

// The update page's host: the optional UpdateHost of [MAIN_OPTIONS].
std::string ReadUpdateHost() {
  Ini_File_Reader ini;
  std::string host;
  if (!ini.OpenFile(CIniRead::LocateIniFile(CPelmoraDlg::kIniFileName))) return {};
  if (!ini.LookForValue("MAIN_OPTIONS", "UpdateHost", host)) return {};
  const size_t first = host.find_first_not_of(" \t\r");
  const size_t last = host.find_last_not_of(" \t\r");
  return first == std::string::npos ? std::string() : host.substr(first, last - first + 1);
}

}  // namespace

bool CPelmoraApp::InitInstance(const std::string& stateFile) {
  pelmora_resources::RegisterBitmapResources();
  // Built on the first call and destroyed at exit, after the window closed
  // and the executive shut down; there is never a second one.
  static PelmoraWindow window;
  static CPelmoraDlg dialog(&window);
  window.Attach(&dialog);
  window.SetUpdateHost(ReadUpdateHost());
  window.SetStateFile(stateFile);
  dialog.OnInitDialog();
  if (dialog.IsRunning()) dialog.FitMcduFontsToGrid();
  window.WriteState();
  window.RunModal();
  return false;
}
