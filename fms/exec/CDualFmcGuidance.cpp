// The guidance outputs that the frame table and the reposition jumps call:
// the FMGC transfer (radios, event flags, V speeds, MDA/DH, field elevation,
// VDEV, descent window, approach deviation, IRS alignment), the autothrust and
// autopilot commands and lateral steering. The flight plan for the ND is in
// CDualFmcNdStream.cpp.
//
// NOT BUILT YET: the steps below come with the rest of the guidance work.
// Until then each one leaves the record as it is.
#include "fms/exec/CDualFmc.h"

void CDualFmc::RadioTransfer() {}
void CDualFmc::FmgcEventFlags() {}
void CDualFmc::SendFieldElevation() {}
void CDualFmc::FmsToIrs() {}
void CDualFmc::SendVSpeeds() {}
void CDualFmc::SendVdev() {}
void CDualFmc::SendMdaDh() {}
void CDualFmc::SendApproachDeviation() {}
void CDualFmc::SendDescentWindow() {}
void CDualFmc::SendClimbDerate() {}
void CDualFmc::AutothrustCommandLaw() {}
void CDualFmc::SendFlex() {}
void CDualFmc::ResetAutothrust() {}
void CDualFmc::SendGreenDotSpeed() {}
void CDualFmc::SendTakeOffAltitude() {}
void CDualFmc::SendApproachCapture() {}
void CDualFmc::SendInHold() {}
void CDualFmc::AutopilotCommonStep() {}
void CDualFmc::VerticalSpeedLaw(int) {}
void CDualFmc::LateralSteering() {}
