#pragma once
// Writes the one-line HTML page that draws a route on a web map: a hybrid
// map centred on a waypoint, the route as a red line and a titled marker at
// each waypoint. The page loads the map script from the address given.
#include <string>
#include <string_view>

class SettingsFileClass;

struct PlotPoint {
  char name[20];
  double latitude;   // degrees
  double longitude;  // degrees
};

class GoogleMapPlot {
 public:
  static constexpr int kDefaultZoom = 3;
  static constexpr const char* kDefaultMapScript = "https://maps.googleapis.com/maps/api/js?v=3&sensor=false";

  GoogleMapPlot();
  ~GoogleMapPlot();

  // The page file (not owned; the caller closes it). Nothing is written
  // while none is set.
  void SetFile(SettingsFileClass* file);
  void SetMapScript(std::string address) { mapScript_ = std::move(address); }

  void WriteHeader(double latitude, double longitude);
  void WriteHeaderWithZoom(double latitude, double longitude, int zoom);
  void BeginPath();
  void AddPathPoint(const PlotPoint& point);
  void EndPath();
  void AddMarker(const PlotPoint& point);
  void WriteFooter();

  // The text as the characters of a JavaScript string inside HTML: the
  // backslash, both quotation marks, '<', '>', '&' and control characters
  // become \uXXXX, so a name can end neither the string nor the script.
  static std::string EscapeForScript(std::string_view text);
  // The text without the UTF-8 characters a byte cut left incomplete at its
  // end (a name cut to its field keeps whole characters only).
  static std::string_view WholeUtf8Characters(std::string_view text);

 private:
  void Write(const std::string& piece);
  void Format(const char* format, ...) __attribute__((format(printf, 2, 3)));

  SettingsFileClass* file_ = nullptr;
  bool open_ = false;
  std::string buffer_;
  bool firstPoint_ = true;
  std::string mapScript_ = kDefaultMapScript;
};
