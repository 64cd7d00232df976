/*
 * Holds one target path and hands it to the platform's shell calls. SetHelpFile clears the old
 * state, builds the path in file_ and sets helpAvailable_, without which both ShowHelpFile
 * overloads report an error and stop. Launch then picks the platform call from the verb and the
 * kind of target, reports a failure through the error base class, and in the keeping form records
 * a process id that can be passed to CloseLaunchedProcess.
 */
#include "lib/OV_ShellOpenFile.h"

#include <cstring>
#include <string>
#include <string_view>

#include "lib/ConfigControl.h"
#include "lib/TextFunctions.h"
#include "platform/ShellOpen.h"

namespace {
constexpr const char* kWhere = "OV_ShellOpenFile::ShowHelpFile";
constexpr const char* kHeaderIdent = "%Z% OV_ShellOpenFile OV2116:02 OV_ShellOpenFile $Revision: 1.2 $ ";
constexpr const char* kSourceIdent = "%Z% OV_ShellOpenFile OV2116:01 OV_ShellOpenFile $Revision: 1.4 $ ";

// Appends to a zero-terminated field without running past its end.
void AppendBounded(std::array<char, OV_ShellOpenFile::kFieldSize>& field, const char* text) {
  // One byte is held back for the terminator, so the field takes at most 511 characters and longer
  // text is cut off.
  const size_t used = strnlen(field.data(), field.size() - 1);
  size_t index = used;
  for (const char* c = text; *c != '\0' && index < field.size() - 1; ++c) field[index++] = *c;
  field[index] = '\0';
}
}  // namespace

void OV_ShellOpenFile::ReportRevision() {
  static bool registered = false;
  ConfigControlRegisterModule(registered, "OV_ShellOpenFile", {kHeaderIdent, kSourceIdent});
}

OV_ShellOpenFile::OV_ShellOpenFile() { ReportRevision(); }

OV_ShellOpenFile::OV_ShellOpenFile(const char* fullPath, platform::Dialog* owner) {
  ReportRevision();
  SetHelpFile(fullPath, owner);
}

OV_ShellOpenFile::OV_ShellOpenFile(const char* directory, const char* file, platform::Dialog* owner) {
  ReportRevision();
  SetHelpFile(directory, file, owner);
}

void OV_ShellOpenFile::Clear() {
  // Forgets the process without ending it.
  processHandle_ = 0;
  busy_ = false;
  owner_ = nullptr;
  directory_.fill('\0');
  file_.fill('\0');
  fileOnly_ = false;
  helpAvailable_ = false;
}

void OV_ShellOpenFile::SetHelpFile(const char* fullPath, platform::Dialog* owner) {
  Clear();
  fileOnly_ = true;
  SafeStrCopy(file_.data(), fullPath ? fullPath : "", kFieldSize);
  owner_ = owner;
  helpAvailable_ = true;
}

void OV_ShellOpenFile::SetHelpFile(const char* directory, const char* file, platform::Dialog* owner) {
  Clear();
  SafeStrCopy(directory_.data(), directory ? directory : "", kFieldSize);
  // file_ is empty after Clear, so the three appends build the whole path: "C:\help" and "a.htm"
  // give "C:\help\a.htm".
  AppendBounded(file_, directory_.data());
  AppendBounded(file_, "\\");
  AppendBounded(file_, file ? file : "");
  owner_ = owner;
  helpAvailable_ = true;
}

bool OV_ShellOpenFile::ShowHelpFile() {
  if (!helpAvailable_) {
    SetError(kWhere, "Called before Help Info available");
    return false;
  }
  return Launch("open", false);
}

bool OV_ShellOpenFile::ShowHelpFile(bool /*showNormal*/, const char* verb) {
  if (!helpAvailable_) {
    SetError(kWhere, "Called before Help Info available");
    return false;
  }
  return Launch(verb ? verb : "open", true);
}

bool OV_ShellOpenFile::Launch(const char* verb, bool keepProcess) {
  if (busy_) return false;  // no second launch while one runs
  busy_ = true;
  const std::string_view target(file_.data());
  const std::string_view action(verb);
  int processId = 0;
  int* kept = keepProcess ? &processId : nullptr;
  platform::ShellOpenResult result;
  // An empty verb counts as "open". A program name is started directly and can yield an id; other
  // targets go to ShellOpen, which gets no id pointer, so processId stays 0.
  if (action == "open" || action.empty()) {
    result = platform::IsProgramName(target) ? platform::ShellStartProgram(target, kept)
                                             : platform::ShellOpen(target);
  } else if (action == "print") {
    result = platform::ShellPrint(target, kept);
  } else {
    result = {false, 0, "Unknown action \"" + std::string(action) + "\""};
  }
  if (result.opened) {
    // When this launch yielded no id, the handle of an earlier one is kept.
    if (keepProcess && processId > 0) processHandle_ = processId;
  } else {
    SetErrorWithDetail(kWhere, result.errorText.c_str(), file_.data());
  }
  busy_ = false;
  return result.opened;
}

bool OV_ShellOpenFile::CloseLaunchedProcess(int processHandle) {
  const bool ended = platform::EndStartedProgram(processHandle);
  // The caller may pass a handle other than the stored one, which is dropped only when it is the
  // one that ended.
  if (ended && processHandle == processHandle_) processHandle_ = 0;
  return ended;
}
