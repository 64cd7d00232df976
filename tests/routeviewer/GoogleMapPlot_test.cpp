// The map page as written: one line of text, pieces in order, names escaped.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "lib/SettingsFileClass.h"
#include "routeviewer/GoogleMapPlot.h"

namespace {

PlotPoint Point(const char* name, double latitude, double longitude) {
  // Zeroing first leaves no field undefined. snprintf cuts a longer name to the array and always
  // ends it with a null byte.
  PlotPoint point{};
  std::snprintf(point.name, sizeof point.name, "%s", name);
  point.latitude = latitude;
  point.longitude = longitude;
  return point;
}

// Writes a page of the points (centre on the middle one) and reads it back.
std::string Page(const std::vector<PlotPoint>& points, bool withFile = true) {
  const std::string path = testing::TempDir() + "Route_test.html";
  // Every call uses the same path, so an old page must go first, or the no-file case could read
  // the output of an earlier test.
  std::remove(path.c_str());
  {
    // The inner block destroys the file object before the page is read back. The plot is declared
    // after the file, so it goes first and its pointer stays valid for its whole life.
    SettingsFileClass file(path, SettingsFileClass::kModeWrite);
    GoogleMapPlot plot;
    plot.SetFile(withFile ? &file : nullptr);
    // Integer division picks the centre: two points give index 1, one gives 0. No points give a
    // zeroed point, so the centre is 0, 0.
    const PlotPoint centre = points.empty() ? PlotPoint{} : points[points.size() / 2];
    plot.WriteHeader(centre.latitude, centre.longitude);
    plot.BeginPath();
    if (withFile) {
      for (const PlotPoint& point : points) plot.AddPathPoint(point);
    }
    // The path must be closed before the first marker, because markers are statements that follow
    // the coordinate array.
    plot.EndPath();
    if (withFile) {
      for (const PlotPoint& point : points) plot.AddMarker(point);
    }
    plot.WriteFooter();
  }
  std::ifstream file(path);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Page sets no map script, so the address here is the default one. The golden tests share these
// constants, so a change to the fixed page text is made here once.
const std::string kHead =
    "<html> <head><meta charset=\"utf-8\"><meta name=\"viewport\" content=\"initial-scale=1.0, user-scalable=yes\" />"
    "<script type=\"text/javascript\" src=\"https://maps.googleapis.com/maps/api/js?v=3&sensor=false\"></script>"
    "<script type=\"text/javascript\"> function initialize(){";
const std::string kMap =
    "var myOptions = { zoom: 3, center: latlng, mapTypeId: google.maps.MapTypeId.HYBRID};"
    "var map = new google.maps.Map(document.getElementById(\"map_canvas\"), myOptions);";
// It begins by closing the array that BeginPath opened, so it directly follows the last
// coordinate.
const std::string kPathEnd =
    "]; var flightPath = new google.maps.Polyline({ path: flightPlanCoordinates,"
    "strokeColor: \"#FF0000\", strokeOpacity: 1.0, strokeWeight: 2 }); flightPath.setMap(map); ";
const std::string kFooter =
    "}</script> </head> <body onload=\"initialize()\">"
    "<div id=\"map_canvas\" style=\"width:100%; height:100%\"></div> </body></html>";

TEST(GoogleMapPlotTest, TwoWaypointsGiveTheGoldenLine) {
  // The second of two points is the centre. A comma stands before each path point except the
  // first, and all coordinates have six decimals.
  const std::string expected =
      kHead + "var latlng = new google.maps.LatLng(49.436361, 2.153194); " + kMap +
      "var flightPlanCoordinates = [ new google.maps.LatLng(51.330875,0.034811)"
      ",new google.maps.LatLng(49.436361,2.153194)" +
      kPathEnd +
      "var myLatlng = new google.maps.LatLng(51.330875,0.034811); "
      "var marker = new google.maps.Marker({position:myLatlng, map: map, title:\"BIG\"});"
      "var myLatlng = new google.maps.LatLng(49.436361,2.153194); "
      "var marker = new google.maps.Marker({position:myLatlng, map: map, title:\"BVS\"});" +
      kFooter;
  EXPECT_EQ(Page({Point("BIG", 51.330875, 0.034811), Point("BVS", 49.436361, 2.153194)}), expected);
}

TEST(GoogleMapPlotTest, OneWaypointAndNone) {
  EXPECT_EQ(Page({Point("MID", -33.5, -151.25)}),
            kHead + "var latlng = new google.maps.LatLng(-33.500000, -151.250000); " + kMap +
                "var flightPlanCoordinates = [ new google.maps.LatLng(-33.500000,-151.250000)" + kPathEnd +
                "var myLatlng = new google.maps.LatLng(-33.500000,-151.250000); "
                "var marker = new google.maps.Marker({position:myLatlng, map: map, title:\"MID\"});" +
                kFooter);
  // With no points the array stays empty and no marker is written, but the page is still complete.
  EXPECT_EQ(Page({}), kHead + "var latlng = new google.maps.LatLng(0.000000, 0.000000); " + kMap +
                          "var flightPlanCoordinates = [ " + kPathEnd + kFooter);
}

// Without a file the header, path start, path end and footer are still called and must do nothing.
TEST(GoogleMapPlotTest, NoFileNoOutput) { EXPECT_EQ(Page({Point("MID", 1, 2)}, false), ""); }

// A name cut to its bytes may end inside a UTF-8 character: the title keeps
// the whole characters before it, never a byte a browser shows as U+FFFD.
TEST(GoogleMapPlotTest, TitlesKeepOnlyWholeUtf8Characters) {
  // The last case needs repeated trimming: dropping the cut E2 82 leaves D6 at the end, again a
  // lead byte with nothing after it, and so on until only B is left.
  const std::pair<const char*, const char*> cases[] = {
      {"ABCDEFGH\xC3", "ABCDEFGH"},                       // two-byte character, lead only
      {"ABCDEFG\xC3\x89", "ABCDEFG\xC3\x89"},            // complete: kept
      {"ABCDEF\xE2\x82", "ABCDEF"},                      // three-byte character cut after two
      {"ABCDE\xF0\x9F\x98", "ABCDE"},                    // four-byte character cut after three
      {"ABCD\xF0\x9F\x98\x80", "ABCD\xF0\x9F\x98\x80"},  // complete four-byte character
      {"\xC3", ""},
      {"AB\x80\x80", "AB\x80\x80"},                      // stray continuations are no cut
      {"B\xD6\xD6\xD6\xE2\x82", "B"},                    // lead bytes that no character follows
  };
  for (const auto& [name, title] : cases) {
    EXPECT_EQ(GoogleMapPlot::WholeUtf8Characters(name), title) << name;
    const std::string page = Page({Point(name, 1, 2)});
    // The search includes the closing quotation mark, so a leftover byte at the end of the title
    // makes it fail.
    EXPECT_NE(page.find(std::string("title:\"") + title + "\"});"), std::string::npos) << page;
  }
}

struct HostileName {
  const char* label;
  const char* name;
  const char* title;
};

class HostileNameTest : public testing::TestWithParam<HostileName> {};

TEST_P(HostileNameTest, TitleCannotEndTheStringOrTheScript) {
  // Full-length names show that escaping has room to grow: ScriptEnd has four escaped characters,
  // so its 19 become 19 + 4 * 5 = 39.
  ASSERT_EQ(std::string(GetParam().name).size(), 19u) << "names fill the 19 characters a point holds";
  const std::string page = Page({Point(GetParam().name, 1, 2)});
  const std::string marker = std::string("title:\"") + GetParam().title + "\"});";
  EXPECT_NE(page.find(marker), std::string::npos) << page;
  EXPECT_EQ(page.find("</script><script>"), std::string::npos);
  EXPECT_EQ(page.find('\n'), std::string::npos);
}

// Line breaks are escaped too, which keeps the page on one line. The percent case would come out
// changed if a name were used as a printf format.
INSTANTIATE_TEST_SUITE_P(
    Names, HostileNameTest,
    testing::Values(HostileName{"Quote", "\"+stop()+\"abcdefghi", "\\u0022+stop()+\\u0022abcdefghi"},
                    HostileName{"ScriptEnd", "</script><script>al", "\\u003C/script\\u003E\\u003Cscript\\u003Eal"},
                    HostileName{"Backslashes", "ab\\c\\\\defghijklmnop", "ab\\u005Cc\\u005C\\u005Cdefghijklmnop"},
                    HostileName{"TrailingBackslash", "abcdefghijklmnopqr\\", "abcdefghijklmnopqr\\u005C"},
                    HostileName{"SingleQuoteAndAmpersand", "O'Hare&co0123456789", "O\\u0027Hare\\u0026co0123456789"},
                    HostileName{"LineBreakAndTab", "a\nb\tc\r0123456789012", "a\\u000Ab\\u0009c\\u000D0123456789012"},
                    HostileName{"PercentIsPlain", "100%d%sabcdefghijkl", "100%d%sabcdefghijkl"}),
    [](const testing::TestParamInfo<HostileName>& info) { return std::string(info.param.label); });

}  // namespace
