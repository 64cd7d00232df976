// The about box: its texts, OK, and the update page behind "Update", Escape
// and the close box.
#include "app/CAboutDlg.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/Application.h"
#include "platform/MessageBox.h"
#include "platform/ShellOpen.h"

namespace {

using namespace about_ids;

class AboutDlgTest : public testing::Test {
 protected:
  void SetUp() override {
    platform::EnsureApplication();
    platform::SetShellOpenHandler([this](const std::string& url) {
      opened_.push_back(url);
      return true;
    });
    platform::SetMessageBoxHandler([this](const platform::MessageBoxRequest& request) {
      messages_.push_back(request);
      return platform::kMessageBoxOk;
    });
  }
  void TearDown() override {
    platform::SetShellOpenHandler({});
    platform::SetMessageBoxHandler({});
  }
  std::vector<std::string> opened_;
  std::vector<platform::MessageBoxRequest> messages_;
};

TEST_F(AboutDlgTest, ShowsTheVersionAndNoticeAndOkCloses) {
  CAboutDlg about("updates.example.org");
  EXPECT_TRUE(about.OnInitDialog());
  platform::Dialog& dialog = about.GetDialog();
  EXPECT_EQ(dialog.Caption(), "About Pelmora");
  EXPECT_EQ(dialog.Item(kVersion)->Text(), " Pelmora version 2.0");
  EXPECT_EQ(dialog.Item(kNotice)->Text(), "Pelmora flight management trainer\nFor training use only");
  EXPECT_TRUE(dialog.ItemAs<platform::PictureControl>(kIcon)->HasBitmap());
  for (int id : {kVersion, kNotice, kOk, kUpdate}) EXPECT_TRUE(dialog.Item(id)->ShowsWholeText()) << id;
  dialog.ItemAs<platform::Button>(kOk)->Click();
  EXPECT_TRUE(dialog.HasEnded());
  EXPECT_EQ(dialog.Result(), platform::kDialogResultOk);
  EXPECT_TRUE(opened_.empty());
}

TEST_F(AboutDlgTest, UpdateEscapeAndTheCloseBoxOpenTheUpdatePageAndLeaveTheBoxOpen) {
  CAboutDlg about("updates.example.org");
  about.OnInitDialog();
  platform::Dialog& dialog = about.GetDialog();
  dialog.ItemAs<platform::Button>(kUpdate)->Click();
  dialog.RequestClose();  // Escape and the close box come here
  ASSERT_EQ(opened_.size(), 2u);
  EXPECT_EQ(opened_[0], "https://updates.example.org/pelmoraupadte.html");
  EXPECT_EQ(opened_[1], opened_[0]);
  EXPECT_FALSE(dialog.HasEnded());
  EXPECT_TRUE(messages_.empty());
}

// The message names the ini's key and section: none set, or one that is no
// host name (shown as given).
TEST_F(AboutDlgTest, WithoutAUsableHostTheMessageSaysWhatToSet) {
  const struct {
    const char* host;
    const char* text;
  } cases[] = {
      {"", "No update host is set: give UpdateHost under [MAIN_OPTIONS] in Pelmora.ini"},
      {"evil.example/x?y=1", "UpdateHost under [MAIN_OPTIONS] in Pelmora.ini is not a host name: evil.example/x?y=1"},
      {"host name", "UpdateHost under [MAIN_OPTIONS] in Pelmora.ini is not a host name: host name"},
      {"-x.org", "UpdateHost under [MAIN_OPTIONS] in Pelmora.ini is not a host name: -x.org"},
      {"a:b", "UpdateHost under [MAIN_OPTIONS] in Pelmora.ini is not a host name: a:b"},
  };
  for (const auto& c : cases) {
    messages_.clear();
    CAboutDlg about(c.host);
    about.OnInitDialog();
    about.OnUpdate();
    ASSERT_EQ(messages_.size(), 1u) << c.host;
    EXPECT_EQ(messages_[0].text, c.text);
    EXPECT_EQ(messages_[0].caption, "");
  }
  EXPECT_TRUE(opened_.empty());
  EXPECT_EQ(CAboutDlg::UpdateAddress("example.org:8443"), "https://example.org:8443/pelmoraupadte.html");
}

TEST_F(AboutDlgTest, TheUpdateHostIsTheIniFilesOptionalKey) {
  const std::string path = testing::TempDir() + "about_update_host.ini";
  std::ofstream(path) << "[DIRECTORY_PATHS]\nLogFilePath = x\n[MAIN_OPTIONS]\nUNITS = KG\nUpdateHost =  updates.example.org \n";
  EXPECT_EQ(CAboutDlg::ReadUpdateHost(path), "updates.example.org");
  std::ofstream(path) << "[MAIN_OPTIONS]\nUNITS = KG\n";
  EXPECT_EQ(CAboutDlg::ReadUpdateHost(path), "");
  EXPECT_EQ(CAboutDlg::ReadUpdateHost(path + ".missing"), "");
  // The bundled ini names none: its Update button says so.
  EXPECT_EQ(CAboutDlg::ReadUpdateHost(PELMORA_SOURCE_DIR "/data/Pelmora.ini"), "");
}

}  // namespace
