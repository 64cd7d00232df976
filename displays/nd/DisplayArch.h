#pragma once
// The ARC page (nd_page 3): the map ahead of the aircraft under a 90-degree
// arc of the compass rose, its centre low on the display.
#include "displays/nd/HeadingUpPage.h"

class DisplayArch : public HeadingUpPage {
 public:
  DisplayArch() : HeadingUpPage(true) {}

  void ReportRevision();
  void DisplayArchInit(const NdInit& init) { Initialise(init); }
  void CArchPageUpdate(const HsiData& hsi) { UpdatePage(hsi); }
};
