#pragma once
// The speed target both flight control computers take from the shared record.
struct OV_P_0001_02_genericSim;

// The first target while its flag is clear, else the second while its flag
// is clear, else 320 kt (m/s).
double SelectFccTargetSpeed(const OV_P_0001_02_genericSim& record);
