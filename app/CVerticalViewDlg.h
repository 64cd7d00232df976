#pragma once
// "View Vertical Profile": the active flight plan from the side. Each
// waypoint's target altitude is drawn as a blue staircase (3 px wide where the
// speed target is a Mach number) and its estimated altitude as a grey line,
// with the waypoint names and, under the chart, each waypoint's speed, fuel on
// board and leg distance. The chart spans 40,000 ft and ten waypoints; the
// scroll bar moves it 100 px a step. The dialog only reads the plan.
#include <array>
#include <functional>

#include "platform/DeviceContext.h"
#include "platform/Dialog.h"

class CWayPoint;

namespace profile_ids {
inline constexpr int kChartFrame = 1105;
inline constexpr int kWaypointFrame = 1106;
inline constexpr int kScrollBar = 1107;
}  // namespace profile_ids

class CVerticalViewDlg {
 public:
  static constexpr int kMaxPoints = 200;
  static constexpr int kScrollStep = 100;  // pixels per scroll position

  // A copy of the plan's waypoint in that slot, or null when there is none.
  using WaypointSource = std::function<CWayPoint*(int slot)>;

  CVerticalViewDlg();
  CVerticalViewDlg(const CVerticalViewDlg&) = delete;
  CVerticalViewDlg& operator=(const CVerticalViewDlg&) = delete;

  void SetData(WaypointSource source, int numberOfWaypoints);
  void OnInitDialog();
  int DoModal();

  void OnPaint(platform::DeviceContext& dc);
  void OnHScroll(platform::ScrollAction action, int thumbPosition);

  platform::Dialog& GetDialog() { return dialog_; }
  int ScrollPosition() const { return scrollPosition_; }
  bool PensCreated() const { return pensCreated_; }

 private:
  void WriteWaypointTexts(platform::DeviceContext& dc, CWayPoint& waypoint, int x);
  void DrawConstraint(platform::DeviceContext& dc, CWayPoint& waypoint, int x);
  int AltitudeY(double feet) const;

  platform::Dialog dialog_;
  bool pensCreated_ = false;
  WaypointSource source_;
  int numberOfWaypoints_ = 0;
  int yScale_ = 0;    // pixels per 1000 ft
  int xSpacing_ = 0;  // pixels between two waypoints
  platform::Rect chart_;
  int scrollPosition_ = 0;
  int scrollOffset_ = 0;
  int baseline_ = 0;  // y of 0 ft
  int textRow_ = 0;   // the first text line under the chart
  platform::Pen black_, blue_, amber_, magenta_, grey_, wideBlue_;
  std::array<platform::Point, kMaxPoints> targetPoints_{};
  std::array<platform::Point, kMaxPoints> estimatedPoints_{};
  std::array<double, kMaxPoints> distances_{};
  std::array<bool, kMaxPoints> machFlags_{};
};
