/*
 * Stores start-up progress directly in the record passed to the constructor, which is neither
 * copied nor freed here and so must outlive this object. Null text is written as an empty string.
 * The done, failed and warning flags are independent: each setter writes 1 to its own field and
 * leaves the others as they were.
 */
#include "lib/HalcrestIf.h"

#include <cstdint>

#include "lib/OV_P_0001_02_genericSim.h"
#include "platform/ProcessLauncher.h"

HalcrestIf::HalcrestIf(OV_P_0001_02_genericSim* record) : record_(record) {}
HalcrestIf::~HalcrestIf() = default;

bool HalcrestIf::LaunchBanner() {
  if (record_ == nullptr) return false;
  return platform::RunStartCommand(kStartCommand).started;
}

void HalcrestIf::SetTitle(const char* text) {
  if (record_ != nullptr) generic_sim::CopyToField(record_->StartUpProgress.Title, text ? text : "");
}

void HalcrestIf::SetStatusText(const char* text) {
  if (record_ != nullptr) generic_sim::CopyToField(record_->StartUpProgress.StatusText, text ? text : "");
}

void HalcrestIf::SetProgress(int percent) {
  if (record_ != nullptr) record_->StartUpProgress.Progress = percent;
}

void HalcrestIf::AddProgress(int delta) {
  if (record_ == nullptr) return;
  // No limit, as the banner clamps what it shows; wrap rather than overflow.
  auto& progress = record_->StartUpProgress.Progress;
  // Unsigned addition wraps where signed overflow would be undefined: 2147483647 plus 1 becomes
  // -2147483648.
  progress = static_cast<int32_t>(static_cast<uint32_t>(progress) + static_cast<uint32_t>(delta));
}

void HalcrestIf::SetStartUpDone() {
  if (record_ != nullptr) record_->StartUpProgress.Succeeded = 1;
}

void HalcrestIf::SetStartUpFailed() {
  if (record_ != nullptr) record_->StartUpProgress.Failed = 1;
}

void HalcrestIf::SetStartUpWarning() {
  if (record_ != nullptr) record_->StartUpProgress.Warning = 1;
}
