#pragma once
// What the main dialog's executive (CPelmoraDlg) asks of its window: control
// enabling, texts and checks, the message indicator, the repaint requests of
// the screen areas, the simulation timer and the modal dialogs. The window
// program implements it over the platform layer; tests give a recording one.
// The window calls back into CPelmoraDlg for the timer tick, the mouse, the
// buttons and the paint.
#include <string_view>

#include "platform/DrawingTypes.h"

class CDualFmc;
struct OriginAirportResult;

namespace platform {
class Dialog;
}

// Control and command ids of the main dialog.
namespace pelmora_ids {
inline constexpr int kInitialPosition = 1000;   // button "Initial Position"
inline constexpr int kMouseText = 1001;         // static: last mouse press
inline constexpr int kFastAlign = 1002;         // button "Fast Align ADIRU"
inline constexpr int kHelpFile = 1003;          // button "Help File"
inline constexpr int kStartEngines = 1004;      // button "Start Engines", later "Fly Route"
inline constexpr int kVerticalProfile = 1005;   // button "Vertical Profile"
inline constexpr int kStatusMessage = 1006;     // static: the message line
inline constexpr int kMessageIndicator = 1007;  // picture static: red or grey light
inline constexpr int kDeleteFlightPlan = 1008;  // button "Delete Flight Plan"
inline constexpr int kOriginSet = 1009;         // flight-plan status check boxes 1009..1015
inline constexpr int kCrzFltLevelSet = 1010;
inline constexpr int kCostIndexSet = 1011;
inline constexpr int kFlightPlanAvailable = 1012;
inline constexpr int kRouteUpdatesStarted = 1013;
inline constexpr int kWeightsEntered = 1014;
inline constexpr int kFlightPlanReady = 1015;
inline constexpr int kRepositionToc = 1016;     // button "Reposition T/C"
inline constexpr int kRepositionTod = 1017;     // button "Reposition T/D"
inline constexpr int kIncorrect = 1018;         // command without a control
inline constexpr int kSpeedText = 1019;         // static "X n"
inline constexpr int kCompanyRoutes = 1020;     // button "Company Routes"
inline constexpr int kOwnerNotice = 1021;       // static: two-line owner notice
inline constexpr int kSpeedSpin = 1022;         // up-down: simulation speed
inline constexpr int kClrSpeed = 1023;          // trackbar: MCDU CLR repeat delay
inline constexpr int kFcuAltitudeText = 1024;   // static, hidden
inline constexpr int kFcuAltitudeSpin = 1025;   // up-down, hidden
inline constexpr int kAboutCommand = 16;        // system-menu item "&About Pelmora..."
inline constexpr int kSimulationTimer = 14234;  // the 30 ms simulation step
inline constexpr int kSimulationPeriodMs = 30;
}  // namespace pelmora_ids

// The plan link the vertical-profile dialog reads.
struct VerticalProfileLink {
  CDualFmc* dualFmc = nullptr;
  int numberOfWaypoints = 0;
};

class PelmoraWindowInterface {
 public:
  virtual ~PelmoraWindowInterface() = default;

  virtual void SetWindowTitle(std::string_view text) = 0;
  virtual void EnableControl(int controlId, bool enable) = 0;
  // Static texts and button captions.
  virtual void SetControlText(int controlId, std::string_view text) = 0;
  virtual void SetCheck(int controlId, bool checked) = 0;
  virtual bool IsChecked(int controlId) const = 0;
  virtual void SetTrackbarPosition(int controlId, int position) = 0;
  virtual int TrackbarPosition(int controlId) const = 0;
  // The message indicator beside the message line: red (lit) or grey.
  virtual void SetMessageIndicator(bool lit) = 0;
  // Asks for a repaint of that area of the picture, without erasing it first.
  virtual void InvalidateArea(const platform::Rect& area) = 0;

  // The periodic timer whose ticks the window hands to CPelmoraDlg::OnTimer;
  // false when the system refuses it.
  virtual bool StartTimer(int timerId, int periodMilliseconds) = 0;
  virtual void KillTimer(int timerId) = 0;

  // Modal dialogs, run while the dialog's run flag is clear. The origin
  // dialog returns 1 for OK and 2 for cancel and fills the result only on a
  // confirmed choice.
  virtual int RunOriginAirportDialog(OriginAirportResult& result) = 0;
  virtual void RunVerticalProfileDialog(const VerticalProfileLink& link) = 0;
  // The about box, run modally by the About system command.
  virtual void RunAboutDialog() {}

  // The owner of message boxes and shell launches; null without a window.
  virtual platform::Dialog* OwnerDialog() = 0;
};
