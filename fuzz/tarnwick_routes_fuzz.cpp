// Tarnwick's window on a company-route directory of one file: the input's
// first line is the file name, the rest its contents. "Get All Routes" lists
// the file, a double click on its row reads it and writes the map page.
// A row keeps the file's whole name, and a directory without a route file
// gives its one message; the double click ends either in
// one message box and no page, or in one page handed to the desktop and no
// box; the page is one line that declares UTF-8 and holds one marker per
// waypoint whose own line gave a position, each title of whole UTF-8
// characters that cannot end its string or the script.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "fms/route/CFltPlanAccess.h"
#include "fuzz/FuzzSupport.h"
#include "lib/LogFileClass.h"
#include "platform/Application.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "platform/ShellOpen.h"
#include "routeviewer/CTarnwickDlg.h"
#include "routeviewer/GoogleMapPlot.h"

namespace {

struct Window {
  platform::ManualClock clock;
  std::vector<std::string> boxes;
  std::vector<std::string> opened;
  std::string routes = fuzz::Scratch().File("routes");
  std::string logs = fuzz::Scratch().File("log");
  std::unique_ptr<CTarnwickDlg> dialog;

  Window() {
    LogFileClass::SetLoggingEnabled(false);
    std::filesystem::create_directories(routes);
    // The ini names of the working directory come first: work where no other can be.
    std::filesystem::current_path(fuzz::Scratch().Path());
    std::ofstream(fuzz::Scratch().File("Pelmora.ini"))
        << "[DIRECTORY_PATHS]\nCompanyRoutes = " << routes << "\nLogFilePath = " << logs << "\n";
    platform::SetClock(&clock);
    platform::SetMessageBoxHandler([this](const platform::MessageBoxRequest& request) {
      boxes.push_back(request.caption + ": " + request.text);
      return platform::kMessageBoxOk;
    });
    platform::SetShellOpenHandler([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
    // A directory without a route file is a message of its own.
    std::ofstream(routes + "/EGLL_LFPG_001.Flp") << "x\nVersion=1\nOrigin=EGLL\nDestination=LFPG\n";
    dialog = std::make_unique<CTarnwickDlg>();
    dialog->OnInitDialog();
    FUZZ_REQUIRE(boxes.empty(), "the window opens without a message: %s (routes %s, log %s)",
                 boxes.empty() ? "" : boxes[0].c_str(), dialog->CompanyRoutesPath().c_str(),
                 dialog->LogPath().c_str());
  }
};

Window& TheWindow() {
  static Window window;
  return window;
}

size_t Count(std::string_view text, std::string_view part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + part.size())) ++count;
  return count;
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Each marker title of the page, as written between its quotation marks.
std::vector<std::string> Titles(const std::string& page) {
  std::vector<std::string> titles;
  const std::string_view open = "map: map, title:\"";
  for (size_t at = page.find(open); at != std::string::npos; at = page.find(open, at + 1)) {
    const size_t start = at + open.size();
    const size_t end = page.find("\"});", start);
    FUZZ_REQUIRE(end != std::string::npos, "a title without its end");
    titles.push_back(page.substr(start, end - start));
  }
  return titles;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  platform::EnsureApplication();
  TheWindow();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Window& w = TheWindow();
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const size_t lineEnd = std::min(input.find('\n'), input.size());
  std::string name(input.substr(0, std::min<size_t>(lineEnd, 200)));
  for (char& c : name) {
    if (c == '/' || c == '\0') c = '_';
  }
  if (name.empty() || name == "." || name == "..") name = "EGLL_LFPG_001.Flp";
  const std::string contents(input.substr(std::min(lineEnd + 1, input.size())));
  std::error_code ignored;
  std::filesystem::remove_all(w.routes, ignored);
  std::filesystem::create_directories(w.routes);
  std::filesystem::remove(platform::NormaliseSeparators(w.dialog->PagePath()), ignored);
  fuzz::WriteScratchFile("routes/" + name, contents);
  w.boxes.clear();
  w.opened.clear();

  w.dialog->GetDialog().ItemAs<platform::Button>(CTarnwickDlg::kIdGetAllRoutes)->Click();
  const int rows = w.dialog->List().RowCount();
  FUZZ_REQUIRE(rows == w.dialog->RouteCount() && rows <= 1, "%d rows, %d routes", rows, w.dialog->RouteCount());
  // A directory without a route file says so; one that has one lists it.
  FUZZ_REQUIRE(w.boxes.size() <= 1 && (w.boxes.empty() || rows == 0), "%zu listing messages, %d rows",
               w.boxes.size(), rows);
  if (rows == 0) return 0;
  // The row keeps the file's bytes (the list shows them as UTF-8 text).
  FUZZ_REQUIRE(w.dialog->Slot(0).fileName == name, "row of \"%s\" for \"%s\"", w.dialog->Slot(0).fileName.c_str(),
               name.c_str());

  w.dialog->List().DoubleClick(0);
  const std::string pagePath = w.dialog->PagePath();
  if (w.opened.empty()) {
    FUZZ_REQUIRE(w.boxes.size() == 1, "no page and %zu messages", w.boxes.size());
    return 0;
  }
  FUZZ_REQUIRE(w.opened.size() == 1 && w.boxes.empty(), "%zu pages opened, %zu messages", w.opened.size(),
               w.boxes.size());

  // What the page must show, read from the same file independently.
  CFltPlanAccess access;
  const int entries = access.ReadEntriesOnlyFromPath(w.dialog->CompanyRoutesPath() + "\\" + name);
  size_t positioned = 0;
  for (int i = 0; i < entries; ++i) {
    FltPlanEntry entry{};
    if (access.GetEntry(i, &entry) && entry.positionRead) ++positioned;
  }
  FUZZ_REQUIRE(positioned > 0, "a page for a route without a positioned waypoint");
  const std::string page = ReadAll(platform::NormaliseSeparators(pagePath));
  FUZZ_REQUIRE(page.find('\n') == std::string::npos, "the page is more than one line");
  FUZZ_REQUIRE(page.rfind("<html> <head><meta charset=\"utf-8\">", 0) == 0, "the page declares no character set");
  FUZZ_REQUIRE(Count(page, "</script>") == 2 && Count(page, "<script") == 2, "scripts opened or closed by a name");
  const std::vector<std::string> titles = Titles(page);
  FUZZ_REQUIRE(titles.size() == positioned, "%zu markers for %zu positioned waypoints", titles.size(), positioned);
  for (const std::string& title : titles) {
    FUZZ_REQUIRE(GoogleMapPlot::WholeUtf8Characters(title) == title, "a title ends inside a character: %s",
                 title.c_str());
    for (const char c : title) {
      const auto byte = static_cast<unsigned char>(c);
      FUZZ_REQUIRE(c != '"' && c != '\'' && c != '<' && c != '>' && c != '&' && byte >= 0x20 && byte != 0x7F,
                   "a raw %02X in a title", byte);
    }
  }
  return 0;
}
