#include "lib/ViewInitialise.h"

#include <cstdint>

#include "lib/ConfigControl.h"
#include "lib/OV_P_0001_02_genericSim.h"
#include "platform/Clock.h"
#include "platform/ProcessLauncher.h"
#include "platform/SystemError.h"

namespace {
bool registered = false;
StartUpMessageRecord* messageRecord = nullptr;

const char* Text(const char* text) { return text != nullptr ? text : ""; }

// Counters live in another program's view too; wrap instead of overflowing.
void Raise(int32_t& counter) {
  counter = static_cast<int32_t>(static_cast<uint32_t>(counter) + 1u);
}
}  // namespace

ViewInitialise::ViewInitialise() = default;

ViewInitialise::ViewInitialise(StartUpMessageRecord* record) {
  ConfigControlRegisterModule(registered, nullptr,
                              {"%Z% ViewInitialise OV2141 ViewInitialise $Revision: 1.5 $ ",
                               "%Z% ViewInitialise OV2141 ViewInitialise $Revision: 1.3 $ "});
  messageRecord = record;
}

ViewInitialise::~ViewInitialise() = default;

void ViewInitialise::SetRecord(StartUpMessageRecord* record) { messageRecord = record; }
StartUpMessageRecord* ViewInitialise::GetRecord() { return messageRecord; }

void ViewInitialise::Pause() { platform::SleepMilliseconds(kPauseMilliseconds); }

void ViewInitialise::ShowMessage(const char* title, const char* text) {
  if (messageRecord == nullptr) return;
  generic_sim::CopyToField(messageRecord->Title, Text(title));
  Raise(messageRecord->MessageCount);
  generic_sim::CopyToField(messageRecord->Text, Text(text));
  Pause();
}

void ViewInitialise::ShowText(const char* text) {
  if (messageRecord == nullptr) return;
  Raise(messageRecord->MessageCount);
  generic_sim::CopyToField(messageRecord->Title, "");
  generic_sim::CopyToField(messageRecord->Text, Text(text));
  Pause();
}

void ViewInitialise::ShowWarning(const char* problem, const char* detail, const char* consequence) {
  if (messageRecord == nullptr) return;
  Raise(messageRecord->WarningCount);
  generic_sim::CopyToField(messageRecord->WarningProblem, Text(problem));
  generic_sim::CopyToField(messageRecord->WarningConsequence, Text(consequence));
  generic_sim::CopyToField(messageRecord->WarningDetail, Text(detail));
  messageRecord->Kind = 2;
  Pause();
}

void ViewInitialise::ShowError(const char* text1, const char* text2, const char* text3) {
  if (messageRecord == nullptr) return;
  generic_sim::CopyToField(messageRecord->Error1, Text(text1));
  generic_sim::CopyToField(messageRecord->Error2, Text(text2));
  generic_sim::CopyToField(messageRecord->Error3, Text(text3));
  messageRecord->Kind = 3;
  Pause();
}

void ViewInitialise::ShowError(const char* text1, const char* text2, const char* text3,
                               const char* text4) {
  if (messageRecord == nullptr) return;
  generic_sim::CopyToField(messageRecord->Error4, Text(text4));
  ShowError(text1, text2, text3);
}

void ViewInitialise::ShowError(const char* text1, const char* text2, const char* text3,
                               const std::string& text4) {
  ShowError(text1, text2, text3, text4.c_str());
}

void ViewInitialise::ShowError(const std::string& text1, const std::string& text2,
                               const std::string& text3, const std::string& text4) {
  ShowError(text1.c_str(), text2.c_str(), text3.c_str(), text4.c_str());
}

void ViewInitialise::SetKind(int kind) {
  if (messageRecord != nullptr) messageRecord->Kind = kind;
}

void ViewInitialise::LaunchViewer() { platform::RunStartCommand("START Sorvik.exe"); }

bool ViewInitialise::LaunchViewerThroughShell() {
  const platform::LaunchResult result = platform::StartCompanionProgram("Sorvik.exe");
  if (result.started) return true;
  SetErrorWithDetail("ViewInitialise::LaunchViewerThroughShell",
                     platform::SystemErrorText(result.error).c_str(), "Sorvik.exe");
  return false;
}
