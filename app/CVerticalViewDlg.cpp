#include "app/CVerticalViewDlg.h"

#include <algorithm>
#include <cstdio>

#include "lib/Units.h"
#include "navdb/CWayPoint.h"
#include "navdb/WayPointEnums.h"
#include "ui/CockpitColours.h"

namespace {

using namespace profile_ids;

constexpr int kBaselineAboveBottom = 40;
constexpr int kTextRowBelowBottom = 25;
constexpr int kChartThousandsOfFeet = 40;
constexpr int kWaypointsPerChart = 10;
// The profile's small Courier: 8 points (11 px), the smallest that reads on
// a desktop screen; the labels 20 px apart and the 13 characters of a
// distance within a waypoint's spacing still clear each other.
constexpr int kFontTenths = 80;

platform::Pen SolidPen(platform::ColourRef colour, int width) {
  return platform::Pen{platform::PenStyle::Solid, width, colour, false};
}

bool IsClimbing(int phase) { return phase == POF_CLIMB || phase == POF_C_LEVEL; }
bool IsDescending(int phase) { return phase == POF_DESCENT || phase == POF_D_LEVEL; }

// A double shown through "%d": the whole part.
int Whole(double value) {
  if (!(value > -2147483648.0 && value < 2147483648.0)) return 0;
  return static_cast<int>(value);
}

void Write(platform::DeviceContext& dc, int x, int y, const char* format, auto value) {
  char text[48];
  std::snprintf(text, sizeof text, format, value);
  dc.TextOut(x, y, text);
}

}  // namespace

CVerticalViewDlg::CVerticalViewDlg() : dialog_("View Vertical Profile", 797, 391) {
  dialog_.AddGroupBox(kChartFrame, {0, 0, 795, 315}, "");
  dialog_.AddGroupBox(kWaypointFrame, {0, 320, 795, 50}, "Waypoints:");
  platform::ScrollBar& bar = dialog_.AddScrollBar(kScrollBar, {0, 378, 797, 11});
  bar.SetOnScroll([this](platform::ScrollAction action, int thumb) { OnHScroll(action, thumb); });
  dialog_.SetOnPaint([this](platform::DeviceContext& dc) { OnPaint(dc); });
}

void CVerticalViewDlg::SetData(WaypointSource source, int numberOfWaypoints) {
  source_ = std::move(source);
  numberOfWaypoints_ = numberOfWaypoints;
  if (!pensCreated_) {
    black_ = SolidPen(kColourBlack, 1);
    blue_ = SolidPen(kColourBlue, 1);
    amber_ = SolidPen(kColourAmber, 1);
    magenta_ = SolidPen(kColourMagenta, 1);
    grey_ = SolidPen(kColourGrey, 1);
    wideBlue_ = SolidPen(kColourBlue, 3);
    pensCreated_ = true;
  }
}

void CVerticalViewDlg::OnInitDialog() {
  scrollPosition_ = 0;
  scrollOffset_ = 0;
  auto* bar = dialog_.ItemAs<platform::ScrollBar>(kScrollBar);
  bar->SetRange(0, 100);
  bar->SetPosition(0);
}

int CVerticalViewDlg::DoModal() {
  OnInitDialog();
  return dialog_.RunModal();
}

int CVerticalViewDlg::AltitudeY(double feet) const { return baseline_ - Whole(feet * yScale_ / 1000.0); }

void CVerticalViewDlg::OnPaint(platform::DeviceContext& dc) {
  const platform::PixelRect frame = dialog_.Item(kChartFrame)->Geometry();
  chart_ = {frame.x, frame.y, frame.x + frame.width, frame.y + frame.height};
  if (numberOfWaypoints_ < 1 || !source_) return;
  baseline_ = chart_.bottom - kBaselineAboveBottom;
  textRow_ = chart_.bottom + kTextRowBelowBottom;
  yScale_ = (baseline_ - chart_.top) / kChartThousandsOfFeet;
  xSpacing_ = (chart_.right - chart_.left) / kWaypointsPerChart;
  dc.FillRect(chart_, platform::Brush{kColourWhite});
  dc.SelectFont(platform::Font::FromPointSize(kFontTenths, "Courier"));
  dc.SetTextColour(kColourBlack);
  dc.SetBackgroundMode(platform::BackgroundMode::Transparent);

  // The arrays hold 200 waypoints; a longer plan shows its first 200.
  const int count = std::min(numberOfWaypoints_, kMaxPoints);
  for (int i = 0; i < count; ++i) {
    const int x = i * xSpacing_ - scrollOffset_;
    CWayPoint* waypoint = source_(i);
    if (!waypoint) {
      targetPoints_[static_cast<size_t>(i)] = {x, baseline_};
      estimatedPoints_[static_cast<size_t>(i)] = {x, baseline_};
      continue;
    }
    dc.TextOut(x, textRow_, waypoint->GetName());
    distances_[static_cast<size_t>(i)] = waypoint->GetDistFromPrev();
    machFlags_[static_cast<size_t>(i)] = waypoint->IsTgtMach();
    const double targetFeet = waypoint->GetTgtAlt() * units::kFeetPerMetre;
    const double estimatedFeet = waypoint->GetEstAlt() * units::kFeetPerMetre;
    targetPoints_[static_cast<size_t>(i)] = {x, AltitudeY(targetFeet)};
    estimatedPoints_[static_cast<size_t>(i)] = {x, AltitudeY(estimatedFeet)};
    if (waypoint->GetTgtAlt() > 0.0) {
      if (!waypoint->HasActiveAltitudeConstraint()) {
        Write(dc, x + 5, targetPoints_[static_cast<size_t>(i)].y - 5, "%d", Whole(targetFeet));
      }
      WriteWaypointTexts(dc, *waypoint, x);
    }
    if (waypoint->GetType() == CLB_ACCELL_WAYPOINT || waypoint->GetType() == DES_DECCEL_WAYPOINT) {
      dc.SelectPen(magenta_);
      const int y = estimatedPoints_[static_cast<size_t>(i)].y;
      dc.MoveTo(x - 50, y);
      dc.LineTo(x + 50, y);
    }
  }

  // The target staircase: back to the previous waypoint, down or up to the next.
  for (int i = 1; i < count - 1; ++i) {
    const platform::Point here = targetPoints_[static_cast<size_t>(i)];
    dc.SelectPen(machFlags_[static_cast<size_t>(i)] ? wideBlue_ : blue_);
    dc.MoveTo(here.x, here.y);
    dc.LineTo(targetPoints_[static_cast<size_t>(i - 1)].x, here.y);
    dc.MoveTo(here.x, here.y);
    dc.LineTo(here.x, targetPoints_[static_cast<size_t>(i + 1)].y);
  }
  dc.SelectPen(grey_);
  dc.Polyline(std::span<const platform::Point>(estimatedPoints_.data(), static_cast<size_t>(count)));
}

void CVerticalViewDlg::WriteWaypointTexts(platform::DeviceContext& dc, CWayPoint& waypoint, int x) {
  const int phase = waypoint.GetPhase();
  const int estimatedY = AltitudeY(waypoint.GetEstAlt() * units::kFeetPerMetre);
  const int feetPerMinute = Whole(waypoint.GetVertSpeed() * units::kFeetPerMetre * 60.0);
  if (feetPerMinute != 0 && (IsClimbing(phase) || IsDescending(phase))) {
    Write(dc, x, IsClimbing(phase) ? estimatedY + 40 : estimatedY - 20, "%+4d ft/min", feetPerMinute);
  }
  const double estimatedFeet = waypoint.GetEstAlt() * units::kFeetPerMetre;
  if (estimatedFeet > 9.0) {
    Write(dc, x, IsDescending(phase) ? estimatedY - 40 : estimatedY + 20, "%+4d ft", Whole(estimatedFeet));
  }
  DrawConstraint(dc, waypoint, x);
  const double cas = waypoint.GetTgtCas();
  if (cas > 1.0) {
    Write(dc, x, textRow_ + 12, "IAS: %7.2f", cas * units::kKnotsPerMetrePerSecond);
  } else {
    Write(dc, x, textRow_ + 12, "Mach: %7.4f", waypoint.GetTgtIASSpd());  // the stored Mach number
  }
  Write(dc, x, textRow_ + 25, "FOB :%4.0f", waypoint.GetFob() / 1000.0);
  Write(dc, x, textRow_ + 40, "DIST: %5d nm", Whole(waypoint.GetDistFromPrev() * units::kNauticalMilesPerMetre));
}

void CVerticalViewDlg::DrawConstraint(platform::DeviceContext& dc, CWayPoint& waypoint, int x) {
  const char* label = nullptr;
  const platform::Pen* pen = &magenta_;
  platform::ColourRef colour = kColourMagenta;
  switch (waypoint.GetAltConstraint()) {
    case ABOVE_ALT:
    case SPD_PLUS_ALT: label = "ABOVE"; break;
    case AT_ALT:
    case SPD_AT_ALT: label = "AT"; break;
    case BELOW_ALT:
    case SPD_MINUS_ALT: label = "BELOW"; break;
    case CSTR_UNABLE: label = "UNABLE"; pen = &amber_; colour = kColourAmber; break;
    case CSTR_IGNORE: label = "IGNORED"; pen = &amber_; colour = kColourAmber; break;
    default: return;
  }
  const double constraintFeet = waypoint.GetCstrAlt() * units::kFeetPerMetre;
  const int y = AltitudeY(constraintFeet);
  dc.SelectPen(*pen);
  dc.SelectBrush(platform::Brush{0, true});
  dc.Rectangle({x, y - 10, x + 50, y + 10});
  dc.SetTextColour(colour);
  dc.TextOut(x, y - 30, label);
  Write(dc, x + 5, y - 10, "%d", Whole(constraintFeet));
  dc.SetTextColour(kColourBlack);
}

void CVerticalViewDlg::OnHScroll(platform::ScrollAction action, int thumbPosition) {
  auto* bar = dialog_.ItemAs<platform::ScrollBar>(kScrollBar);
  switch (action) {
    case platform::ScrollAction::LineLeft: scrollPosition_ = std::max(bar->Minimum(), scrollPosition_ - 1); break;
    case platform::ScrollAction::LineRight: scrollPosition_ = std::min(bar->Maximum(), scrollPosition_ + 1); break;
    case platform::ScrollAction::ThumbTrack:
    case platform::ScrollAction::ThumbPosition: scrollPosition_ = thumbPosition; break;
    default: break;
  }
  bar->SetPosition(scrollPosition_);
  scrollOffset_ = scrollPosition_ * kScrollStep;
  dialog_.InvalidateAll();
}
