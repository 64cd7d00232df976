#include "app/CPelmoraApp.h"

#include <memory>
#include <string>

#include "app/CAboutDlg.h"
#include "app/CPelmoraDlg.h"
#include "app/PelmoraResources.h"
#include "app/PelmoraWindow.h"
#include "lib/CIniRead.h"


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
  window->SetUpdateHost(CAboutDlg::ReadUpdateHost(CIniRead::LocateIniFile(CPelmoraDlg::kIniFileName)));
  window->SetStateFile(stateFile);
  dialog->OnInitDialog();
  if (dialog->RecordHeldByAnotherSimulator()) {
    dialog.reset();
    window.reset();
    return false;
  }
  if (dialog->IsRunning()) dialog->FitMcduFontsToGrid();
  window->WriteState();
  window->RunModal();
  dialog.reset();
  window.reset();
  return false;
}
