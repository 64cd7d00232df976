#include "app/CAboutDlg.h"

#include <cctype>

#include "app/PelmoraIcon.h"
#include "lib/Ini_File_Reader.h"
#include "lib/OV_ShellOpenFile.h"
#include "platform/MessageBox.h"

using namespace about_ids;

CAboutDlg::CAboutDlg(std::string_view updateHost) : dialog_("About Pelmora", 254, 86), updateHost_(updateHost) {
  dialog_.AddPicture(kIcon, {11, 17, 22, 20}).SetBitmap(MakePelmoraIcon());
  dialog_.AddStaticText(kVersion, {40, 10, 142, 20}, "");
  dialog_.AddStaticText(kNotice, {40, 45, 135, 25}, "Pelmora flight management trainer\nFor training use only");
  platform::Button& ok = dialog_.AddButton(kOk, {199, 10, 50, 14}, "OK");
  ok.SetDefault(true);
  ok.SetOnClick([this] { dialog_.EndDialog(platform::kDialogResultOk); });
  dialog_.AddButton(kUpdate, {199, 42, 50, 14}, "Update").SetOnClick([this] { OnUpdate(); });
  dialog_.SetOnCancel([this] { OnUpdate(); });  // the cancel command is "Update"
  dialog_.SetIcon(MakePelmoraIcon());
}

bool CAboutDlg::OnInitDialog() {
  versionText_ = kVersionText;
  dialog_.Item(kVersion)->SetText(versionText_);
  return true;
}

int CAboutDlg::DoModal() {
  OnInitDialog();
  return dialog_.RunModal();
}

std::string CAboutDlg::UpdateAddress(std::string_view host) {
  if (host.empty() || host.size() > 253) return {};
  bool port = false;
  for (char c : host) {
    const bool plain = std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-';
    if (c == ':' && !port) {
      port = true;
    } else if (!(port ? std::isdigit(static_cast<unsigned char>(c)) : plain)) {
      return {};
    }
  }
  if (host.front() == '.' || host.front() == '-' || host.front() == ':' || host.back() == ':') return {};
  return "https://" + std::string(host) + kUpdatePath;
}

void CAboutDlg::OnUpdate() {
  const std::string address = UpdateAddress(updateHost_);
  if (address.empty()) {
    // Without a usable host there is no page to open: say what to set.
    platform::ShowMessageBox(updateHost_.empty()
                                 ? std::string("No update host is set: give UpdateHost under [MAIN_OPTIONS] in Pelmora.ini")
                                 : "UpdateHost under [MAIN_OPTIONS] in Pelmora.ini is not a host name: " + updateHost_,
                             "", platform::MessageBoxIcon::None, platform::MessageBoxButtons::Ok, &dialog_);
    return;
  }
  OV_ShellOpenFile page(address.c_str(), &dialog_);
  if (!page.ShowHelpFile()) {
    platform::ShowMessageBox(page.GetErrorText(), "", platform::MessageBoxIcon::None, platform::MessageBoxButtons::Ok,
                             &dialog_);
  }
}

std::string CAboutDlg::ReadUpdateHost(const std::string& iniPath) {
  Ini_File_Reader ini;
  std::string host;
  if (!ini.OpenFile(iniPath) || !ini.LookForValue("MAIN_OPTIONS", "UpdateHost", host)) return {};
  const size_t first = host.find_first_not_of(" \t\r");
  const size_t last = host.find_last_not_of(" \t\r");
  return first == std::string::npos ? std::string() : host.substr(first, last - first + 1);
}
