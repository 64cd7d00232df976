// The route map page of waypoint names from the input (one a line, 19
// characters each, as a plot point holds them): the page stays one line, each
// name becomes exactly one marker whose title reads back as the name (less a
// UTF-8 character its cut left incomplete at the end), and no
// name can close the title's string or the page's script.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "lib/SettingsFileClass.h"
#include "routeviewer/GoogleMapPlot.h"

namespace {
// The title as a browser reads the string: \uXXXX escapes decoded.
bool Decode(std::string_view title, std::string* out) {
  for (size_t i = 0; i < title.size(); ++i) {
    const char c = title[i];
    if (c == '"' || c == '\'' || c == '<' || c == '>' || c == '&' || static_cast<unsigned char>(c) < 0x20) return false;
    if (c != '\\') {
      *out += c;
      continue;
    }
    if (i + 5 >= title.size() || title[i + 1] != 'u') return false;
    unsigned value = 0;
    if (std::sscanf(std::string(title.substr(i + 2, 4)).c_str(), "%4X", &value) != 1) return false;
    *out += static_cast<char>(value);
    i += 5;
  }
  return true;
}

// What opens a marker's title. A name (19 characters, no raw quote) can
// hold "title:" at its end, so only this whole text counts as a marker.
constexpr std::string_view kTitleStart =
    "var marker = new google.maps.Marker({position:myLatlng, map: map, title:\"";

size_t Count(std::string_view text, std::string_view piece) {
  size_t count = 0;
  for (size_t at = text.find(piece); at != std::string_view::npos; at = text.find(piece, at + 1)) ++count;
  return count;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::vector<PlotPoint> points;
  for (size_t start = 0; start < input.size() && points.size() < 50;) {
    const size_t end = std::min(input.find('\n', start), input.size());
    PlotPoint point{};
    const std::string_view name = input.substr(start, std::min<size_t>(end - start, sizeof point.name - 1));
    std::copy(name.begin(), name.end(), point.name);
    point.latitude = static_cast<double>(points.size());
    point.longitude = -static_cast<double>(points.size());
    points.push_back(point);
    start = end + 1;
  }
  const std::string path = fuzz::Scratch().File("Route.html");
  {
    SettingsFileClass file(path, SettingsFileClass::kModeWrite);
    GoogleMapPlot plot;
    plot.SetFile(&file);
    plot.WriteHeader(0.0, 0.0);
    plot.BeginPath();
    for (const PlotPoint& point : points) plot.AddPathPoint(point);
    plot.EndPath();
    for (const PlotPoint& point : points) plot.AddMarker(point);
    plot.WriteFooter();
  }
  std::ifstream file(path, std::ios::binary);
  const std::string page{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  FUZZ_REQUIRE(page.find('\n') == std::string::npos, "the page holds a line break");
  FUZZ_REQUIRE(Count(page, "</script") == 2 && Count(page, "<script") == 2, "a name opened or closed a script");
  FUZZ_REQUIRE(Count(page, kTitleStart) == points.size(), "%zu markers for %zu names", Count(page, kTitleStart),
               points.size());
  size_t at = 0;
  for (const PlotPoint& point : points) {
    at = page.find(kTitleStart, at) + kTitleStart.size();
    const size_t end = page.find("\"});", at);
    FUZZ_REQUIRE(end != std::string::npos, "a title without its end");
    std::string decoded;
    FUZZ_REQUIRE(Decode(std::string_view(page).substr(at, end - at), &decoded), "a title holds a raw special character");
    // The name, less a UTF-8 character its cut left incomplete at the end.
    const std::string_view name(point.name, strnlen(point.name, sizeof point.name));
    FUZZ_REQUIRE(decoded == GoogleMapPlot::WholeUtf8Characters(name), "title %s", decoded.c_str());
    at = end;
  }
  return 0;
}
