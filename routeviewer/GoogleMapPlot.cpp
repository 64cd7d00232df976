/*
 * Writes the map page piece by piece into a file the caller supplies. The header opens the script
 * function initialize() and creates the map, the path and marker calls add statements inside that
 * function, and the footer closes it and lets the page's onload run it. The calls must therefore
 * come in the order SetFile, header, path, markers, footer. The first path point clears
 * firstPoint_ and nothing here sets it again, so one object serves for one path.
 */
#include "routeviewer/GoogleMapPlot.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "lib/SettingsFileClass.h"

GoogleMapPlot::GoogleMapPlot() = default;

GoogleMapPlot::~GoogleMapPlot() = default;

void GoogleMapPlot::SetFile(SettingsFileClass* file) {
  file_ = file;
  open_ = file != nullptr;
}

// The one gate to the file: AddPathPoint and AddMarker rely on this test and make none of their
// own.
void GoogleMapPlot::Write(const std::string& piece) {
  if (open_) file_->WriteToSettingsFile(piece.c_str());
}

void GoogleMapPlot::Format(const char* format, ...) {
  // vsnprintf cuts a longer piece to 1023 characters. A marker fits easily, as its 20-byte name
  // grows to 120 characters at most when escaped.
  char piece[1024];
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(piece, sizeof piece, format, arguments);
  va_end(arguments);
  buffer_ = piece;
  Write(buffer_);
}

std::string GoogleMapPlot::EscapeForScript(std::string_view text) {
  std::string out;
  for (const char c : text) {
    // Without the unsigned value, bytes from 0x80 up could turn negative, pass the test for
    // control characters and break UTF-8 names.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\\' || c == '"' || c == '\'' || c == '<' || c == '>' || c == '&' || byte < 0x20 || byte == 0x7F) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04X", byte);
      out += escape;
    } else {
      out += c;
    }
  }
  return out;
}

namespace {
// How many bytes the UTF-8 character this lead byte opens takes; a stray
// continuation or invalid byte counts as one.
size_t Utf8Length(unsigned char lead) {
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 1;
}
}  // namespace

// The lead byte of the last character lies at most three continuation bytes
// back; while what follows it is too short for it, it goes with them (a run
// of lead bytes is a run of characters that never end).
std::string_view GoogleMapPlot::WholeUtf8Characters(std::string_view text) {
  // If "Zü" is cut after the first byte of its second character, that byte needs two and has one,
  // so it goes; the next round finds "Z" complete and returns it. Four continuation bytes in a row
  // at the end are left as they are.
  for (;;) {
    size_t kept = text.size();
    for (size_t back = 1; back <= 4 && back <= text.size(); ++back) {
      const size_t at = text.size() - back;
      const auto byte = static_cast<unsigned char>(text[at]);
      if ((byte & 0xC0) == 0x80) continue;
      if (back < Utf8Length(byte)) kept = at;
      break;
    }
    if (kept == text.size()) return text;
    text = text.substr(0, kept);
  }
}

void GoogleMapPlot::WriteHeader(double latitude, double longitude) {
  WriteHeaderWithZoom(latitude, longitude, kDefaultZoom);
}

void GoogleMapPlot::WriteHeaderWithZoom(double latitude, double longitude, int zoom) {
  if (!open_) return;
  Write("<html> <head><meta charset=\"utf-8\"><meta name=\"viewport\" content=\"initial-scale=1.0, user-scalable=yes\" />");
  // The address goes through Write, so the buffer in Format does not limit its length.
  Write("<script type=\"text/javascript\" src=\"" + mapScript_ + "\"></script>");
  Write("<script type=\"text/javascript\"> function initialize(){");
  Format("var latlng = new google.maps.LatLng(%f, %f); ", latitude, longitude);
  Format("var myOptions = { zoom: %d, center: latlng, mapTypeId: google.maps.MapTypeId.HYBRID};", zoom);
  Write("var map = new google.maps.Map(document.getElementById(\"map_canvas\"), myOptions);");
}

void GoogleMapPlot::BeginPath() {
  if (!open_) return;
  Write("var flightPlanCoordinates = [ ");
}

void GoogleMapPlot::AddPathPoint(const PlotPoint& point) {
  // The comma precedes each point but the first, so the array ends without a trailing one.
  Format(firstPoint_ ? "new google.maps.LatLng(%f,%f)" : ",new google.maps.LatLng(%f,%f)", point.latitude,
         point.longitude);
  firstPoint_ = false;
}

void GoogleMapPlot::EndPath() {
  if (!open_) return;
  Write("]; var flightPath = new google.maps.Polyline({ path: flightPlanCoordinates,");
  Write("strokeColor: \"#FF0000\", strokeOpacity: 1.0, strokeWeight: 2 }); ");
  Write("flightPath.setMap(map); ");
}

void GoogleMapPlot::AddMarker(const PlotPoint& point) {
  // JavaScript lets var repeat a name, so each marker can reuse myLatlng and marker; the position
  // is read when the marker is built.
  Format("var myLatlng = new google.maps.LatLng(%f,%f); ", point.latitude, point.longitude);
  const std::string title =
      EscapeForScript(WholeUtf8Characters(std::string_view(point.name, strnlen(point.name, sizeof point.name))));
  Format("var marker = new google.maps.Marker({position:myLatlng, map: map, title:\"%s\"});", title.c_str());
}

void GoogleMapPlot::WriteFooter() {
  if (!open_) return;
  // Running initialize() from onload ensures that the map_canvas element exists when the script
  // looks it up.
  Write("}</script> </head> <body onload=\"initialize()\">");
  Write("<div id=\"map_canvas\" style=\"width:100%; height:100%\"></div> </body></html>");
}
