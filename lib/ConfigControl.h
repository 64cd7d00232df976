#pragma once
// Configuration-control report: every module hands its source idents to the
// report once per process; while "ConfigReport.txt" is open each ident becomes
// one row naming component, part number, file and revision.
#include <initializer_list>

bool ConfigControlOpenReport(const char* path);
void ConfigControlCloseReport();
bool ConfigControlIsReportOpen();
int ConfigControlRevisionString(const char* ident);
int ConfigControlWriteRevisionRow(const char* component, const char* partNumber, const char* file,
                                  const char* revision);
int ConfigControlBeginComponent(const char* displayName);
int ConfigControlEndComponent();
int ConfigControlComponentString(const char* text);  // the third hook; nothing calls it

// The ident of the shared simulation header and the two texts derived from it.
inline constexpr const char* kGenericSimHeaderIdent =
    "%Z% OV_P_0001_02 OV1010 OV_P_0001_02_genericSim $Revision: 5.0.2";
const char* GetGenericSimFileRevision();  // " OV_P_0001_02_genericSim $Revision: 5.0.2"
const char* GetGenericSimRevision();      // "$Revision: 5.0.2"

// A module's registration body, run once per process (guarded by the module's
// own flag): the begin hook with the display name (skipped when null), each
// ident, the end hook.
void ConfigControlRegisterModule(bool& registered, const char* displayName,
                                 std::initializer_list<const char*> idents);
