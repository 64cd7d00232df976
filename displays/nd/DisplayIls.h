#pragma once
// The ROSE ILS page (nd_page 2): the full compass rose with the ILS
// receiver's course deviation indicator, its frequency, course and
// identifier, the glide-slope scale at the right edge, and the radio data
// and bearing pointers of the two navigation receivers.
#include "displays/nd/PfdDev.h"
#include "displays/nd/RadioRosePage.h"

class DisplayIls : public RadioRosePage {
 public:
  static constexpr double kLocalizerLimit = 1.6;  // dots

  DisplayIls() = default;

  void ReportRevision();
  void DisplayIlsInit(const NdInit& init);
  void CIlsPageUpdate(const HsiData& hsi);

  PfdDev& GlideSlope() { return glideSlope_; }

 private:
  PfdDev glideSlope_;
};
