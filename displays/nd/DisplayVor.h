#pragma once
// The ROSE VOR page (nd_page 1): the full compass rose with the side's VOR
// course deviation indicator and its TO/FROM arrowhead, the VOR frequency,
// course and identifier, and the radio data and bearing pointers of the two
// navigation receivers.
#include "displays/nd/RadioRosePage.h"

class DisplayVor : public RadioRosePage {
 public:
  static constexpr double kDeviationLimit = 10.0;  // degrees

  DisplayVor() = default;

  void ReportRevision();
  void DisplayVorInit(const NdInit& init);
  void CVorPageUpdate(const HsiData& hsi);
};
