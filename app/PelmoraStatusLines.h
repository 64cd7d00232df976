#pragma once
// The nine status lines in the fourth screen rectangle of the main picture:
// altitude and vertical speed, airspeed and Mach, heading, latitude,
// longitude, simulated UTC time, FMGS phase, the FMS targets and the route
// situation. Each line is printed bounded into its ECAM line record and drawn
// by its own ECAM line item; the texts are formatted into fixed buffers on
// every paint, without allocation. The lines draw through a drawing base of
// their own at the lines' scale, so that the ECAM font fits their pitch.
#include <array>
#include <cstddef>
#include <cstdint>

#include "ui/BaseDisplay.h"
#include "ui/CDisplayEcamLine.h"

struct OV_P_0001_02_genericSim;
namespace platform {
class DeviceContext;
}

// What the route line reports, in the order the FMC is asked.
enum class StatusRouteSituation {
  kClear,          // none of the below: a line of underscores drawn black
  kDiscontinuity,  // the active plan has a discontinuity
  kInHold,         // the active plan is in a hold, exit not armed
  kHoldExitArmed,  // in a hold with its exit armed
};

class PelmoraStatusLines {
 public:
  static constexpr int kLines = 9;
  static constexpr int kPhaseLine = 6;
  static constexpr int kRouteLine = 8;
  // Simulated seconds after the first initial position before any text shows.
  static constexpr double kTextDelay = 5.0;
  static constexpr std::size_t kTextSize = 24;  // at most 23 characters and the terminator

  // Places the nine items one under the other from the top-left corner of
  // the status rectangle, drawing into the given context (the picture).
  void SetUp(platform::DeviceContext* dc, int originX, int originY);
  // Formats every line from the record and the route situation and draws it.
  void Draw(const OV_P_0001_02_genericSim& record, StatusRouteSituation route);
  // Only the formatting, for a caller that wants the texts without drawing.
  void Format(const OV_P_0001_02_genericSim& record, StatusRouteSituation route);

  const EcamLineData& Line(int i) const { return lines_[static_cast<std::size_t>(i)]; }
  const CDisplayEcamLine& Item(int i) const { return items_[static_cast<std::size_t>(i)]; }

  // "TIME:hh:mm:ss" of a simulated UTC time in seconds, as a UTC calendar time.
  static char* FormatTime(char* buffer, std::size_t size, int32_t utcSeconds);
  // The FMGS phase as the phase line names it; "----" for an unknown value.
  static const char* PhaseText(int32_t phase);
  // The speed part of the target line: knots of a non-zero speed target,
  // else "0.mmm" of a Mach target above 100 (Mach x 1000), else empty.
  static char* FormatTargetSpeed(char* buffer, std::size_t size, uint16_t speed, uint16_t machTimes1000);

 private:
  CBaseDisplay display_;
  std::array<CDisplayEcamLine, kLines> items_{};
  std::array<EcamLineData, kLines> lines_{};
};
