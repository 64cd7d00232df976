#pragma once
// Where two airways cross: first from the airway-intercept file, which lists
// known crossings by name ("airway|..|..|airway|..|fix|latitude|longitude"),
// else by intersecting the two airways' fix lists segment by segment.
#include <cstdint>
#include <istream>
#include <string>

#include "lib/OV_ErrorReport.h"
#include "navdb/AirwaysManager.h"
#include "navdb/NavReadReport.h"

class NavDataFile;

struct AirwaySegmentEnd {
  char name[10];
  int32_t index;
  double latitude;
  double longitude;
};

struct AirwayIntercept {
  double latitude;
  double longitude;
  AirwaySegmentEnd firstStart;
  AirwaySegmentEnd firstEnd;
  AirwaySegmentEnd secondStart;
  AirwaySegmentEnd secondEnd;
};

struct InterceptPoint {
  char name[10];
  double latitude;
  double longitude;
};

struct InterceptRequest {
  std::string path;
  std::string firstAirway;
  std::string secondAirway;
  InterceptPoint result;
};

class AirwaysInterceptManager : public OV_ErrorReport {
 public:
  AirwaysInterceptManager();

  bool ReadInterceptFile(InterceptRequest& request);
  bool ReadInterceptFile(InterceptRequest& request, std::istream& stream);
  bool FindIntercept(const AirwayData& first, const AirwayData& second);
  void GetResult(AirwayIntercept* out) const;
  double GetInterceptLatitude() const { return result_.latitude; }
  double GetInterceptLongitude() const { return result_.longitude; }
  const NavReadReport& GetReadReport() const { return report_; }

  // True when the position's latitude lies strictly between the segment's two.
  static bool IsBetween(double latitude, const AirwaySegmentEnd& start, const AirwaySegmentEnd& end);
  static double Slope(const AirwaySegmentEnd& start, const AirwaySegmentEnd& end);
  static double Offset(const AirwaySegmentEnd& start, const AirwaySegmentEnd& end, double slope);

 private:
  static void RegisterRevisions();
  bool ReadLines(NavDataFile& file, InterceptRequest& request);
  bool SegmentsCross();

  AirwayIntercept result_{};
  std::string path_;
  NavReadReport report_;
};
