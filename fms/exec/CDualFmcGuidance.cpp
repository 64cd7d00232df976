// The autothrust outputs of the frame table and the reposition jumps. The
// other guidance steps: CDualFmcTransfer.cpp (FMGC transfer, IRS alignment),
// CDualFmcAutopilot.cpp, CDualFmcSteering.cpp and CDualFmcNdStream.cpp.
//
// NOT BUILT YET: the autothrust steps below. Until then each one leaves the
// record as it is.
#include "fms/exec/CDualFmc.h"

void CDualFmc::SendClimbDerate() {}
void CDualFmc::AutothrustCommandLaw() {}
void CDualFmc::SendFlex() {}
void CDualFmc::ResetAutothrust() {}
