#include "routeviewer/CTarnwickApp.h"

#include "routeviewer/CTarnwickDlg.h"

bool CTarnwickApp::InitInstance(const std::string& stateFile) {
  CTarnwickDlg dialog;
  dialog.SetStateFile(stateFile);
  dialog.OnInitDialog();
  dialog.RunModal();
  return false;
}
