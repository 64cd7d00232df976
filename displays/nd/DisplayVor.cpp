#include "displays/nd/DisplayVor.h"

#include "lib/ConfigControl.h"
#include "lib/EngineeringFunctions.h"

namespace {
constexpr int kStationWhite = 2;
}

void DisplayVor::ReportRevision() {
  ConfigControlRevisionString("%Z% DisplayVor.cpp $Revision: 1.0 $");
  ConfigControlRevisionString("%Z% DisplayVor.h $Revision: 1.0 $");
  Deviation().ReportRevision();
  Rose().ReportRevision();
  Station().ReportRevision();
}

void DisplayVor::DisplayVorInit(const NdInit& init) {
  InitialiseRose(init, 80);
  InitialiseMap(init);
}

void DisplayVor::CVorPageUpdate(const HsiData& hsi) {
  if (PageDisplay() == nullptr) return;
  UpdateWind();
  ReadHeaderValues(hsi);
  const NdRoseVorLayout& vor = hsi.RoseVor;
  RoseReceiver receiver;
  receiver.deviation = Limit(-kDeviationLimit, vor.Deviation, kDeviationLimit);
  receiver.course = vor.Course;
  receiver.frequency = vor.Frequency;
  receiver.ident = vor.Ident;
  receiver.vor = 1;
  receiver.valid = vor.VorValid;
  receiver.toFrom = vor.ToFrom;
  receiver.stationKind = kStationWhite;
  receiver.navaids = vor.Navaids;
  DrawRose(hsi);
  DrawDeviation(hsi, receiver);
  DrawStation(receiver);
  DrawIndexAndAircraft();
  Map().DrawRadioData(PageDisplay(), GetSide());
  DrawPointers(hsi, receiver);
}
