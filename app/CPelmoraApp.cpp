#include "app/CPelmoraApp.h"

#include <memory>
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
  // Built on the first call; there is never a second one. They are destroyed
  // when the dialog has closed and the executive has shut down, before the
  // program's exit: windows destroyed among the exit handlers would outlive
  // process-wide objects of the window system that they still use.
  static auto window = std::make_unique<PelmoraWindow>();
  static auto dialog = std::make_unique<CPelmoraDlg>(window.get());
  if (!window || !dialog) return false;
  window->Attach(dialog.get());
  window->SetUpdateHost(ReadUpdateHost());
  window->SetStateFile(stateFile);
  dialog->OnInitDialog();
  if (dialog->IsRunning()) dialog->FitMcduFontsToGrid();
  window->WriteState();
  window->RunModal();
  dialog.reset();
  window.reset();
  return false;
}
