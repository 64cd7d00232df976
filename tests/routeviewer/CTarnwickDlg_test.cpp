// Tarnwick's window in this process: the ini file of the working directory,
// scans of a scratch route directory, the page written on a double click and
// handed to a recording desktop, and every failure's message box.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/Application.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "platform/ShellOpen.h"
#include "routeviewer/CTarnwickDlg.h"

namespace {

// The temporary stream is destroyed at the end of the statement, which flushes and closes it, so
// the contents can be read back as soon as this returns. An existing file is replaced, not
// appended to.
void WriteFile(const std::string& path, const std::string& contents) { std::ofstream(path) << contents; }

// A file that can't be opened gives an empty string, not an error, so a page that was never
// written shows up as a failed search in the caller.
std::string ReadFile(const std::string& path) {
  std::ifstream file(path);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Every waypoint here has its own Lat and Long. This route also supplies the EGCC departure and
// the RTE1 row whose cells are checked one by one.
constexpr const char* kVersion2 =
    "[Company Route]\nVersion=2\nSummary=EGCC|HON|BVS|LFPG|\nOrigin=EGCC\nDestination=LFPG\nCrzAlt=FL350\n"
    "FltNumber=PEL11\nCostIndex=40\nName=HON|Index=147|Lat=52.356667|Long=-1.663611\n"
    "Name=BVS|Index=415|Lat=49.436361|Long=2.153194\n";
// DPE has an index but no Lat or Long, so only BIG and BVS can be drawn. Two points put the centre
// at index 2 / 2 = 1, which is BVS.
constexpr const char* kVersion1 =
    "[Company Route]\nVersion=1\nOrigin=EGLL\nDestination=LFPG\nName=BIG|Index=245|Lat=51.330875|Long=0.034811\n"
    "Name=DPE|Index=376\nName=BVS|Index=415|Lat=49.436361|Long=2.153194\n";
// The saved form gives DPE a position, so three points are drawn and the centre moves to index 3 /
// 2 = 1, DPE. Comparing it with the version-1 route shows that the page was really rewritten.
constexpr const char* kSaved =
    "<Start Of Flight Plan>\nOrigin=EGLL\nDestination=LFPG\n"
    "Name=BIG|Index=245|Lat=51.330875|Long=0.034811|Airway= \n"
    "Name=DPE|Index=376|Lat=49.925389|Long=1.170639|Airway=UN859\n"
    "Name=BVS|Index=415|Lat=49.436361|Long=2.153194|Airway= \n<End Of Flight Plan>\n";

// Each test gets its own directory tree and its own recorders. The clock and both handlers are
// global to the platform layer and point into this object, so they must be taken out again before
// it is destroyed.
class TarnwickDlgTest : public testing::Test {
 protected:
  void SetUp() override {
    platform::EnsureApplication();
    std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
    // Names of parameterized tests hold a slash, as in "Name/Https". Left in, it would be read as
    // a directory separator and mkdir would fail on the missing parent.
    for (char& c : name) c = c == '/' ? '_' : c;
    root_ = testing::TempDir() + "tarnwick_" + name;
    mkdir(root_.c_str(), 0700);
    routes_ = root_ + "/routes";
    mkdir(routes_.c_str(), 0700);
    // Only the path is set, and the directory is deliberately not made: the dialog has to create
    // it, and one test checks that it does.
    logs_ = root_ + "/log";
    getcwd(previousDirectory_, sizeof previousDirectory_);
    // The dialog looks for its ini file in the working directory, so the process has to move there
    // before a dialog is opened. A failure here is fatal and skips the test body.
    ASSERT_EQ(chdir(root_.c_str()), 0);
    // With the manual clock a pause in the dialog is counted instead of waited for, and the
    // double-click test reads that count.
    platform::SetClock(&clock_);
    platform::SetMessageBoxHandler([this](const platform::MessageBoxRequest& request) {
      boxes_.push_back(request);
      return platform::kMessageBoxOk;
    });
    // The address is recorded before the answer is given, so a refused open still counts in
    // opened_.
    platform::SetShellOpenHandler([this](const std::string& url) {
      opened_.push_back(url);
      return desktopAnswer_;
    });
  }
  // Dialogs are locals of the test bodies, so they are already gone when the handlers and the
  // clock are removed. The directory is restored last, so the next test starts from the same
  // place.
  void TearDown() override {
    platform::SetShellOpenHandler(nullptr);
    platform::SetMessageBoxHandler(nullptr);
    platform::SetClock(nullptr);
    chdir(previousDirectory_);
  }
  // The two blanks after "CompanyRoutes =" are intended: a test expects the path without them. The
  // extra text comes last, so it can open a section of its own.
  void WriteIni(const std::string& extra = {}, const char* name = "Pelmora.ini") {
    WriteFile(root_ + "/" + name,
              "[DIRECTORY_PATHS]\nCompanyRoutes =  " + routes_ + "\nLogFilePath = " + logs_ + "\n" + extra);
  }
  // The file names matter more than the contents. Besides plain routes there are a lower-case
  // extension, a two-part name, an unknown airport ZZZZ and a long route name. Of the seven files,
  // the two-part name and ZZZZ drop out of the full listing, which leaves 5 rows.
  void WriteFixtures() {
    WriteFile(routes_ + "/EGCC_LFPG_RTE1.Flp", kVersion2);
    WriteFile(routes_ + "/EGLL_LFPG_001.Flp", kVersion1);
    WriteFile(routes_ + "/EGLL_EDDF_002.flp", kVersion1);
    WriteFile(routes_ + "/EGLL_LFPG.Flp", kVersion1);
    WriteFile(routes_ + "/EGCC_ZZZZ_X.Flp", kVersion1);
    WriteFile(routes_ + "/EGLL_LFPG_AVERYLONGROUTENAME42.Flp", kVersion1);
    WriteFile(routes_ + "/EGLL_LFPG_MYPLAN.Flp", kSaved);
  }
  // A dialog opened as the program opens it.
  std::unique_ptr<CTarnwickDlg> Open() {
    auto dialog = std::make_unique<CTarnwickDlg>();
    // This has to come before OnInitDialog, which reads the settings. The path names no file, so
    // only ini files in the test's own directory can be found.
    dialog->SetFallbackIni(root_ + "/no_such.ini");
    dialog->OnInitDialog();
    return dialog;
  }
  // Column 5 holds the file name, which is unique per row. The result -1 for an absent file is
  // also the value DoubleClick takes for "no row", where the dialog falls back on the selection.
  int RowOf(CTarnwickDlg& dialog, const std::string& file) {
    for (int row = 0; row < dialog.List().RowCount(); ++row) {
      if (dialog.List().ItemText(row, 5) == file) return row;
    }
    return -1;
  }

  std::string root_, routes_, logs_;
  char previousDirectory_[4096] = {};
  platform::ManualClock clock_;
  std::vector<platform::MessageBoxRequest> boxes_;
  std::vector<std::string> opened_;
  bool desktopAnswer_ = true;
};

TEST_F(TarnwickDlgTest, OpensWithTitleColumnsAndTheCodesOfTheFiles) {
  WriteIni();
  WriteFixtures();
  auto dialog = Open();
  EXPECT_TRUE(boxes_.empty());
  EXPECT_EQ(dialog->GetDialog().Caption(), "KELVANE SIMULATION TARNWICK v3.6");
  const std::vector<std::pair<std::string, int>> columns = {{"Company Route", 200}, {"ICAO", 50}, {"Origin", 250},
                                                            {"ICAO", 50}, {"Destination", 250}, {"File", 250}};
  // Fatal on purpose, because the loop below indexes the columns by number.
  ASSERT_EQ(dialog->List().ColumnCount(), 6);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(dialog->List().ColumnTitle(i), columns[i].first);
    EXPECT_EQ(dialog->List().ColumnWidth(i), columns[i].second);
  }
  EXPECT_TRUE(dialog->List().ShowsAllColumns());
  EXPECT_EQ(dialog->List().RowCount(), 0) << "empty until asked";
  // Byte order of the files; the two-part name gives no codes.
  ASSERT_EQ(dialog->Departures().Count(), 2);
  EXPECT_EQ(dialog->Departures().ItemText(0), "EGCC");
  EXPECT_EQ(dialog->Departures().ItemText(1), "EGLL");
  // The codes stand in order of first appearance, not alphabetically: EGCC_LFPG gives LFPG,
  // EGCC_ZZZZ gives ZZZZ, and EGLL_EDDF comes third with EDDF.
  ASSERT_EQ(dialog->Destinations().Count(), 3);
  EXPECT_EQ(dialog->Destinations().ItemText(0), "LFPG");
  EXPECT_EQ(dialog->Destinations().ItemText(1), "ZZZZ");
  EXPECT_EQ(dialog->Destinations().ItemText(2), "EDDF");
  EXPECT_EQ(dialog->GetDialog().Item(CTarnwickDlg::kIdDirectory)->Text(), routes_);
  EXPECT_EQ(dialog->GetDialog().WindowMenuItems().back(), "&About Tarnwick...");
  ASSERT_TRUE(dialog->GetDialog().ChooseWindowMenuItem("&About Tarnwick..."));
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].kind, platform::MessageBoxRequest::Kind::About);
  EXPECT_EQ(boxes_[0].caption, "About Tarnwick");
  EXPECT_EQ(boxes_[0].text, "Tarnwick Version 3.0");
  EXPECT_EQ(boxes_[0].programIcon.Width(), 32);
  EXPECT_EQ(dialog->GetDialog().Icon().Width(), 32);
}

TEST_F(TarnwickDlgTest, GetAllRoutesTwiceShowsTheSameRowsOnce) {
  WriteIni();
  WriteFixtures();
  auto dialog = Open();
  platform::Button& button = *dialog->GetDialog().ItemAs<platform::Button>(CTarnwickDlg::kIdGetAllRoutes);
  button.Click();
  // The second click must replace the rows of the first; appending would give 10 instead of 5.
  button.Click();
  // The unknown destination and the two-part name are left out.
  ASSERT_EQ(dialog->RouteCount(), 5);
  ASSERT_EQ(dialog->List().RowCount(), 5);
  EXPECT_EQ(dialog->GetDialog().Item(CTarnwickDlg::kIdStatus)->Text(), "There are 5 Company Routes avaialble ");
  const int row = RowOf(*dialog, "EGCC_LFPG_RTE1.Flp");
  ASSERT_GE(row, 0);
  const std::vector<std::string> cells = {"RTE1", "EGCC", "Manchester Airport", "LFPG",
                                          "Charles de Gaulle International Airport", "EGCC_LFPG_RTE1.Flp"};
  for (int column = 0; column < 6; ++column) EXPECT_EQ(dialog->List().ItemText(row, column), cells[column]);
  // The route name is the third part of the file name without its extension, and the lower-case
  // ".flp" is accepted like ".Flp".
  EXPECT_EQ(dialog->List().ItemText(RowOf(*dialog, "EGLL_EDDF_002.flp"), 0), "002");
  EXPECT_EQ(dialog->List().SelectedRows().size(), 5u) << "rows are inserted selected";
  const int longRow = RowOf(*dialog, "EGLL_LFPG_AVERYLONGROUTENAME42.Flp");
  ASSERT_GE(longRow, 0);
  EXPECT_EQ(dialog->Slot(longRow).fileName, "EGLL_LFPG_AVERYLONGROUTENAME42.Flp") << "kept whole";
  for (const auto& control : dialog->GetDialog().Controls()) {
    EXPECT_TRUE(control->ShowsWholeText()) << control->Id() << " " << control->Text();
  }
}

TEST_F(TarnwickDlgTest, FiltersListUnknownAirportsWithAnEmptyName) {
  WriteIni();
  WriteFixtures();
  auto dialog = Open();
  dialog->Departures().Choose(0);  // EGCC
  // A filtered listing keeps the unknown airport that the full listing leaves out, so EGCC gives
  // both the LFPG and the ZZZZ file.
  ASSERT_EQ(dialog->RouteCount(), 2);
  EXPECT_EQ(dialog->GetDialog().Item(CTarnwickDlg::kIdStatus)->Text(),
            "There are 2 Company Routes avaialble  from EGCC");
  const int row = RowOf(*dialog, "EGCC_ZZZZ_X.Flp");
  ASSERT_GE(row, 0);
  EXPECT_EQ(dialog->List().ItemText(row, 3), "ZZZZ");
  EXPECT_EQ(dialog->List().ItemText(row, 4), "") << "not the previous row's name";
  EXPECT_EQ(dialog->Progress().Position(), 100);
  // A destination replaces the earlier departure filter. The one EDDF file leaves from EGLL, so
  // applying both filters would list nothing.
  dialog->Destinations().Choose(2);  // EDDF
  EXPECT_EQ(dialog->RouteCount(), 1);
  EXPECT_EQ(dialog->GetDialog().Item(CTarnwickDlg::kIdStatus)->Text(), "There are 1 Company Routes avaialble to EDDF");
  EXPECT_EQ(dialog->Destinations().Text(), "EDDF");
  EXPECT_TRUE(dialog->GetDialog().Item(CTarnwickDlg::kIdGetAllRoutes)->IsEnabled());
}

TEST_F(TarnwickDlgTest, DoubleClickDrawsTheRouteAndHandsThePageToTheDesktop) {
  WriteIni("[TARNWICK]\nMapScript = file:///tmp/stub.js\n");
  WriteFixtures();
  auto dialog = Open();
  dialog->GetDialog().ItemAs<platform::Button>(CTarnwickDlg::kIdGetAllRoutes)->Click();
  dialog->List().DoubleClick(-1);  // every row selected: the last one is taken
  ASSERT_EQ(opened_.size(), 1u);
  const std::string pagePath = logs_ + "/Route.html";
  EXPECT_EQ(opened_[0], "file://" + pagePath);
  // One double click pauses once for 100 ms. This is checked before the later clicks add to the
  // total.
  EXPECT_EQ(clock_.SleptMilliseconds(), 100);
  std::string page = ReadFile(pagePath);
  const int last = dialog->List().RowCount() - 1;
  EXPECT_EQ(page.find('\n'), std::string::npos);
  EXPECT_NE(page.find("src=\"file:///tmp/stub.js\""), std::string::npos);

  // The version-1 route: DPE has no position of its own and is not drawn;
  // the centre is the second of the two drawn.
  dialog->List().DoubleClick(RowOf(*dialog, "EGLL_LFPG_001.Flp"));
  page = ReadFile(pagePath);
  // The blank after the comma marks the centre. Path points and markers are written without it, so
  // this search can't match one of them by mistake.
  EXPECT_NE(page.find("LatLng(49.436361, 2.153194); "), std::string::npos) << page;
  EXPECT_NE(page.find("[ new google.maps.LatLng(51.330875,0.034811),new google.maps.LatLng(49.436361,2.153194)]"),
            std::string::npos);
  EXPECT_EQ(page.find("DPE"), std::string::npos);

  // A saved plan: every waypoint is drawn, the page replaced.
  dialog->List().DoubleClick(RowOf(*dialog, "EGLL_LFPG_MYPLAN.Flp"));
  // A double click on a row makes it the only selected one, although all rows were selected on
  // insertion.
  EXPECT_EQ(dialog->List().SelectedRows(), std::vector<int>{RowOf(*dialog, "EGLL_LFPG_MYPLAN.Flp")});
  page = ReadFile(pagePath);
  EXPECT_NE(page.find("LatLng(49.925389, 1.170639); "), std::string::npos) << "DPE in the middle";
  EXPECT_NE(page.find("title:\"DPE\""), std::string::npos);
  EXPECT_EQ(opened_.size(), 3u);
  EXPECT_EQ(last, 4);
  // The streamed text is evaluated only when the check fails, so boxes_[0] is never read from an
  // empty vector.
  EXPECT_TRUE(boxes_.empty()) << boxes_[0].text;
}

// The reader keeps 9 bytes of a name: a cut inside a character leaves it out.
TEST_F(TarnwickDlgTest, ThePageDeclaresUtf8AndACutNameKeepsWholeCharacters) {
  WriteIni();
  // ABCDEFGH takes 8 bytes and the accented letter 2, so a cut at 9 bytes falls between its halves
  // and the title ends at H. The second name is 2 + 6 = 8 bytes long and passes whole.
  WriteFile(routes_ + "/EGLL_LFPG_UTF.Flp",
            "[Company Route]\nVersion=1\nOrigin=EGLL\nDestination=LFPG\n"
            "Name=ABCDEFGH\xC3\x89|Index=130000|Lat=51.500000|Long=-0.500000\n"
            "Name=\xC3\x89TAMPES|Index=130000|Lat=48.400000|Long=2.100000\n");
  auto dialog = Open();
  dialog->GetDialog().ItemAs<platform::Button>(CTarnwickDlg::kIdGetAllRoutes)->Click();
  dialog->List().DoubleClick(RowOf(*dialog, "EGLL_LFPG_UTF.Flp"));
  // Unlike the box check elsewhere, this can fail with no box shown, so the message has to test
  // for that first.
  ASSERT_EQ(opened_.size(), 1u) << (boxes_.empty() ? "" : boxes_[0].text);
  const std::string page = ReadFile(logs_ + "/Route.html");
  EXPECT_EQ(page.find("<html> <head><meta charset=\"utf-8\">"), 0u) << page;
  EXPECT_NE(page.find("title:\"ABCDEFGH\"}"), std::string::npos) << page;
  EXPECT_NE(page.find("title:\"\xC3\x89TAMPES\"}"), std::string::npos) << page;
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(TarnwickDlgTest, ARouteWithoutAPositionedWaypointGivesAMessageAndNoMap) {
  WriteIni();
  WriteFile(routes_ + "/EGLL_LFPG_NOPOS.Flp",
            "[Company Route]\nVersion=1\nOrigin=EGLL\nDestination=LFPG\nName=DPE|Index=376\nName=BVS|Index=415\n");
  auto dialog = Open();
  dialog->GetDialog().ItemAs<platform::Button>(CTarnwickDlg::kIdGetAllRoutes)->Click();
  dialog->List().DoubleClick(RowOf(*dialog, "EGLL_LFPG_NOPOS.Flp"));
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].caption, "CTarnwickDlg::OnDblclkRouteList");
  EXPECT_EQ(boxes_[0].text,
            "No waypoint of EGLL_LFPG_NOPOS.Flp has a position of its own: there is no route to draw");
  EXPECT_TRUE(opened_.empty());
  // The lack of positions is noticed before the page is created, so no file is left behind.
  EXPECT_FALSE(platform::FileExists(logs_ + "/Route.html"));
}

TEST_F(TarnwickDlgTest, DoubleClickWithoutASelectionWritesAndOpensNothing) {
  WriteIni();
  WriteFixtures();
  auto dialog = Open();
  // The first click meets an empty list, the second a filled one with nothing selected; both must
  // end quietly.
  dialog->List().DoubleClick(-1);
  dialog->GetDialog().ItemAs<platform::Button>(CTarnwickDlg::kIdGetAllRoutes)->Click();
  // Rows arrive selected, so each has to be cleared, or the click below would take the last one.
  for (int row = 0; row < dialog->List().RowCount(); ++row) dialog->List().SetItemSelected(row, false);
  dialog->List().DoubleClick(-1);
  EXPECT_TRUE(opened_.empty());
  EXPECT_FALSE(platform::FileExists(logs_ + "/Route.html"));
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(TarnwickDlgTest, RowsAndCodesStopAt1024AndTheFilteredBarEndsAt100) {
  WriteIni();
  const char* digits = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  for (int i = 0; i < 1500; ++i) {
    // The number is written as three base-36 digits after Q, which gives each file its own
    // departure code: 0 becomes Q000 and 1499 becomes Q15N. That is 476 codes more than the limit
    // of 1024.
    const std::string origin = std::string("Q") + digits[i / 1296 % 36] + digits[i / 36 % 36] + digits[i % 36];
    WriteFile(routes_ + "/" + origin + "_LFPG_" + std::to_string(i) + ".Flp", kVersion1);
  }
  auto dialog = Open();
  EXPECT_EQ(dialog->DepartureCount(), 1024);
  EXPECT_EQ(dialog->Departures().Count(), 1024);
  EXPECT_EQ(dialog->DestinationCount(), 1);
  // All 1500 files match this destination, so the row limit is what stops the listing, and the bar
  // must still finish at 100.
  dialog->Destinations().Choose(0);
  EXPECT_EQ(dialog->RouteCount(), 1024);
  EXPECT_EQ(dialog->List().RowCount(), 1024);
  EXPECT_EQ(dialog->Progress().Position(), 100);
  EXPECT_EQ(dialog->GetDialog().Item(CTarnwickDlg::kIdStatus)->Text(),
            "There are 1024 Company Routes avaialble to LFPG");
}

// ---- failures: one message box each, the dialog still usable ----

TEST_F(TarnwickDlgTest, NoIniFile) {
  auto dialog = Open();
  // The count is left open because the dialog goes on to scan with an empty route path, which may
  // add boxes of its own. The ini message must come first.
  ASSERT_GE(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text, "Can not find an INI file to read");
  EXPECT_EQ(boxes_[0].caption, "CTarnwickDlg::ReadIniFile");
  EXPECT_EQ(boxes_[0].icon, platform::MessageBoxIcon::Exclamation);
  EXPECT_EQ(dialog->CompanyRoutesPath(), "");
}

TEST_F(TarnwickDlgTest, TheFiveIniNamesAreTriedInOrder) {
  // This file is a decoy: if it were tried before Dravonne.ini, the path would read "last".
  WriteFile(root_ + "/CoRoute.ini", "[DIRECTORY_PATHS]\nCompanyRoutes = last\nLogFilePath = x\n");
  WriteIni({}, "Dravonne.ini");
  WriteFixtures();
  auto dialog = Open();
  EXPECT_EQ(dialog->CompanyRoutesPath(), routes_) << "leading blanks removed";
  EXPECT_EQ(dialog->LogPath(), logs_);
  struct stat info {};
  EXPECT_TRUE(stat(logs_.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) << "a missing log directory is created";
}

TEST_F(TarnwickDlgTest, AMissingKeyShowsTheReadersText) {
  WriteFile(root_ + "/A330_200.ini", "[DIRECTORY_PATHS]\nLogFilePath = x\n");
  auto dialog = Open();
  ASSERT_GE(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].caption, "CTarnwickDlg::ReadIniFile");
  EXPECT_NE(boxes_[0].text.find("CompanyRoutes"), std::string::npos) << boxes_[0].text;
}

TEST_F(TarnwickDlgTest, AnEmptyDirectoryShowsTheSystemsText) {
  WriteIni();
  auto dialog = Open();
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].caption, "CTarnwickDlg::ShowCoRoutes");
  EXPECT_EQ(boxes_[0].text, "No such file or directory");
  EXPECT_EQ(boxes_[0].icon, platform::MessageBoxIcon::Error);
  // Opening already scans for codes and reports the empty directory; asking for all routes scans
  // again and adds the second box.
  dialog->GetDialog().ItemAs<platform::Button>(CTarnwickDlg::kIdGetAllRoutes)->Click();
  EXPECT_EQ(boxes_.size(), 2u);
  EXPECT_EQ(dialog->GetDialog().Item(CTarnwickDlg::kIdStatus)->Text(), "There are 0 Company Routes avaialble ");
}

TEST_F(TarnwickDlgTest, AnUnreadableRouteAnUnwritablePageAndARefusedOpen) {
  WriteIni();
  WriteFixtures();
  auto dialog = Open();
  dialog->GetDialog().ItemAs<platform::Button>(CTarnwickDlg::kIdGetAllRoutes)->Click();
  // The row stays in the list after its file is gone, so the double click meets a file that
  // vanished after the scan.
  std::remove((routes_ + "/EGLL_LFPG_001.Flp").c_str());
  dialog->List().DoubleClick(RowOf(*dialog, "EGLL_LFPG_001.Flp"));
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].caption, "CTarnwickDlg::OnDblclkRouteList");
  EXPECT_NE(boxes_[0].text.find("No such file or directory"), std::string::npos) << boxes_[0].text;

  desktopAnswer_ = false;
  dialog->List().DoubleClick(RowOf(*dialog, "EGCC_LFPG_RTE1.Flp"));
  ASSERT_EQ(boxes_.size(), 2u);
  EXPECT_NE(boxes_[1].text.find("No application is associated with the file"), std::string::npos)
      << boxes_[1].text;

  // The log directory replaced by a file: the page cannot be written.
  std::remove((logs_ + "/Route.html").c_str());
  rmdir(logs_.c_str());
  WriteFile(logs_, "not a directory");
  dialog->List().DoubleClick(RowOf(*dialog, "EGCC_LFPG_RTE1.Flp"));
  ASSERT_EQ(boxes_.size(), 3u);
  EXPECT_EQ(boxes_[2].caption, "CTarnwickDlg::OnDblclkRouteList");
  EXPECT_NE(boxes_[2].text.find("Not a directory"), std::string::npos) << boxes_[2].text;
  // Only the refused open reached the desktop; the other two clicks stopped before it.
  EXPECT_EQ(opened_.size(), 1u);
}

// The label becomes part of the test name, so it must be unique and made of letters and digits.
// The flag tells whether the address is kept or the default takes its place.
struct MapScriptCase {
  const char* label;
  const char* value;
  bool taken;
};

// The base fixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class TarnwickMapScriptTest : public TarnwickDlgTest, public testing::WithParamInterface<MapScriptCase> {};

TEST_P(TarnwickMapScriptTest, OnlyHttpsAndFileAddressesThatStayInTheirAttribute) {
  WriteIni(std::string("[TARNWICK]\nMapScript = ") + GetParam().value + "\n");
  WriteFixtures();
  auto dialog = Open();
  if (GetParam().taken) {
    EXPECT_EQ(dialog->MapScript(), GetParam().value);
    EXPECT_TRUE(boxes_.empty());
  } else {
    // A refused address is reported once and the built-in one is used, so a map can still be
    // drawn.
    EXPECT_EQ(dialog->MapScript(), "https://maps.googleapis.com/maps/api/js?v=3&sensor=false");
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].caption, "CTarnwickDlg::ReadIniFile");
  }
}

// Three of the refused values begin with https, so the scheme alone isn't enough. The quotation
// mark, for example, would close the src attribute and start an onload attribute after it.
INSTANTIATE_TEST_SUITE_P(
    Values, TarnwickMapScriptTest,
    testing::Values(MapScriptCase{"Https", "https://maps.example.org/maps/api/js?key=abc&sensor=false", true},
                    MapScriptCase{"File", "file:///opt/maps/stub.js", true},
                    MapScriptCase{"PlainHttp", "http://maps.example.org/maps/api/js", false},
                    MapScriptCase{"Javascript", "javascript:alert(1)", false},
                    MapScriptCase{"QuotationMark", "https://x.org/a.js\"onload=\"alert(1)", false},
                    MapScriptCase{"Blank", "https://x.org/a b.js", false},
                    MapScriptCase{"AngleBracket", "https://x.org/a.js></script>", false}),
    [](const testing::TestParamInfo<MapScriptCase>& info) { return std::string(info.param.label); });

}  // namespace
