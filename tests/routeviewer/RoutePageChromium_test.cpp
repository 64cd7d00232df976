// Route.html as a browser runs it: Tarnwick writes the page for a route of
// hostile names with its map script set to a stub that records every call
// of the map library into the page, and headless Chromium prints the page.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Application.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "platform/ShellOpen.h"
#include "routeviewer/CTarnwickDlg.h"
#include "tests/support/ChildProcess.h"

namespace {

constexpr const char* kChromium = "/usr/bin/chromium";

void WriteFile(const std::string& path, const std::string& contents) { std::ofstream(path) << contents; }

// Records the calls of the map library, the alert and stop functions; titles
// as character codes, so no markup of the page changes them.
constexpr const char* kStub = R"(
var calls = [];
window.alert = function () { calls.push("ALERT"); };
window.stop = function () { calls.push("STOP"); return ""; };
function codes(text) { var out = []; for (var i = 0; i < text.length; i++) out.push(text.charCodeAt(i)); return out.join(","); }
function at(p) { return p.lat.toFixed(6) + "," + p.lng.toFixed(6); }
var google = { maps: {
  MapTypeId: { HYBRID: "HYBRID" },
  LatLng: function (lat, lng) { this.lat = lat; this.lng = lng; },
  Map: function (element, options) {
    calls.push("MAP element=" + element.id + " zoom=" + options.zoom + " type=" + options.mapTypeId + " centre=" + at(options.center));
  },
  Polyline: function (options) {
    calls.push("POLYLINE colour=" + options.strokeColor + " path=" + options.path.map(at).join(";"));
    this.setMap = function () { calls.push("POLYLINE SETMAP"); };
  },
  Marker: function (options) { calls.push("MARKER at=" + at(options.position) + " title=" + codes(options.title)); }
}};
window.addEventListener("load", function () {
  setTimeout(function () {
    var out = document.createElement("pre");
    out.id = "calls";
    out.textContent = "CALLS\n" + calls.join("\n") + "\nEND";
    document.body.appendChild(out);
  }, 0);
});
)";

// The UTF-16 code units a browser makes of UTF-8 text of one- and two-byte
// characters (all the names here hold).
std::string Codes(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    unsigned code = static_cast<unsigned char>(text[i]);
    if ((code & 0xE0) == 0xC0 && i + 1 < text.size()) {
      code = ((code & 0x1F) << 6) | (static_cast<unsigned char>(text[++i]) & 0x3F);
    }
    out += (out.empty() ? "" : ",") + std::to_string(code);
  }
  return out;
}

TEST(RoutePageChromiumTest, TheStubMapReceivesTheRouteAndEveryTitleLiterally) {
  if (access(kChromium, X_OK) != 0) GTEST_SKIP() << "chromium is not installed";
  platform::EnsureApplication();
  const std::string root = testing::TempDir() + "route_page_" + std::to_string(getpid());
  mkdir(root.c_str(), 0700);
  mkdir((root + "/routes").c_str(), 0700);
  WriteFile(root + "/stub.js", kStub);
  WriteFile(root + "/Pelmora.ini", "[DIRECTORY_PATHS]\nCompanyRoutes = " + root + "/routes\nLogFilePath = " + root +
                                       "/log\n[TARNWICK]\nMapScript = file://" + root + "/stub.js\n");
  // The reader keeps 9 characters of a name: the cuts are what the page gets.
  const std::vector<std::pair<std::string, std::string>> names = {
      {"\"</script><script>alert(1)</script>", "\"</script"},
      {"</script><script>alert(1)</script>", "</script>"},
      {"\"+stop()+\"", "\"+stop()+"},
      {"ab\\c\\\\d", "ab\\c\\\\d"},
      {"abcdefgh\\", "abcdefgh\\"},
      {"\xC3\x89tampes", "\xC3\x89tampes"},    // declared UTF-8: one character, not two
      {"ABCDEFGH\xC3\x89", "ABCDEFGH"},  // cut inside its last character
  };
  std::string route = "x\nVersion=1\nOrigin=EGLL\nDestination=LFPG\n";
  for (size_t i = 0; i < names.size(); ++i) {
    route += "Name=" + names[i].first + "|Index=130000|Lat=" + std::to_string(50.0 + static_cast<double>(i)) +
             "|Long=" + std::to_string(-1.5 + static_cast<double>(i)) + "\n";
  }
  WriteFile(root + "/routes/EGLL_LFPG_HOSTILE.Flp", route);

  char previous[4096];
  ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
  ASSERT_EQ(chdir(root.c_str()), 0);
  platform::ManualClock clock;
  platform::SetClock(&clock);
  std::vector<std::string> boxes;
  platform::SetMessageBoxHandler([&](const platform::MessageBoxRequest& request) {
    boxes.push_back(request.text);
    return platform::kMessageBoxOk;
  });
  platform::SetShellOpenHandler([](const std::string&) { return true; });
  {
    CTarnwickDlg dialog;
    dialog.OnInitDialog();
    dialog.GetDialog().ItemAs<platform::Button>(CTarnwickDlg::kIdGetAllRoutes)->Click();
    ASSERT_EQ(dialog.List().RowCount(), 1);
    dialog.List().DoubleClick(0);
  }
  platform::SetShellOpenHandler(nullptr);
  platform::SetMessageBoxHandler(nullptr);
  platform::SetClock(nullptr);
  ASSERT_EQ(chdir(previous), 0);
  ASSERT_TRUE(boxes.empty()) << boxes[0];

  std::vector<std::string> arguments = {"--headless", "--disable-gpu", "--no-first-run",
                                        "--disable-background-networking", "--disable-component-update",
                                        "--disable-sync", "--user-data-dir=" + root + "/profile",
                                        "--virtual-time-budget=5000", "--dump-dom",
                                        "file://" + root + "/log/Route.html"};
  if (geteuid() == 0) arguments.insert(arguments.begin(), "--no-sandbox");  // root has no sandbox
  const std::string dom = test_support::RunAndCapture(kChromium, arguments);
  const size_t start = dom.find("CALLS\n");
  const size_t end = dom.find("\nEND");
  ASSERT_NE(start, std::string::npos) << dom;
  ASSERT_NE(end, std::string::npos) << dom;
  std::vector<std::string> calls;
  std::istringstream lines(dom.substr(start + 6, end - start - 6));
  for (std::string line; std::getline(lines, line);) calls.push_back(line);

  // The centre is the middle of the seven drawn waypoints, the fourth.
  std::vector<std::string> expected = {"MAP element=map_canvas zoom=3 type=HYBRID centre=53.000000,1.500000",
                                       "POLYLINE colour=#FF0000 path=50.000000,-1.500000;51.000000,-0.500000;"
                                       "52.000000,0.500000;53.000000,1.500000;54.000000,2.500000;"
                                       "55.000000,3.500000;56.000000,4.500000",
                                       "POLYLINE SETMAP"};
  for (size_t i = 0; i < names.size(); ++i) {
    char position[64];
    std::snprintf(position, sizeof position, "%.6f,%.6f", 50.0 + static_cast<double>(i),
                  -1.5 + static_cast<double>(i));
    expected.push_back(std::string("MARKER at=") + position + " title=" + Codes(names[i].second));
  }
  EXPECT_EQ(calls, expected) << "no recorder is called and every title arrives literally";
}

}  // namespace
