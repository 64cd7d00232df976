#pragma once
// Pelmora's about box: the program icon, the version line, the owner notice,
// "OK" and "Update". "Update" carries the dialog's cancel command, so Escape
// and the close box open the update page too and leave the box open; only
// "OK" (or Enter) closes it.
#include <string>
#include <string_view>

#include "platform/Dialog.h"

namespace about_ids {
inline constexpr int kOk = 1;
inline constexpr int kUpdate = 2;
inline constexpr int kIcon = 1023;
inline constexpr int kVersion = 1024;
inline constexpr int kNotice = 1025;
}  // namespace about_ids

class CAboutDlg {
 public:
  static constexpr const char* kVersionText = " Pelmora version 2.0";
  static constexpr const char* kUpdatePath = "/pelmoraupadte.html";

  // updateHost: the web server of the update page (the ini file's optional
  // UpdateHost); without a usable one the page cannot be opened.
  explicit CAboutDlg(std::string_view updateHost = {});
  CAboutDlg(const CAboutDlg&) = delete;
  CAboutDlg& operator=(const CAboutDlg&) = delete;

  bool OnInitDialog();
  int DoModal();
  void OnUpdate();

  // "https://" + host + the page's path; empty when the host is not a plain
  // host name (letters, digits, '.', '-', an optional ":port").
  static std::string UpdateAddress(std::string_view updateHost);

  // The optional UpdateHost of [MAIN_OPTIONS] in the ini file, without the
  // blanks around it; "" when the file or the key is missing.
  static std::string ReadUpdateHost(const std::string& iniPath);

  platform::Dialog& GetDialog() { return dialog_; }

 private:
  platform::Dialog dialog_;
  std::string updateHost_;
  std::string versionText_;
};
