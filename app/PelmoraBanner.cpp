#include "app/PelmoraBanner.h"

#include "lib/HalcrestIf.h"

HalcrestBanner::HalcrestBanner(OV_P_0001_02_genericSim* record) : banner_(std::make_unique<HalcrestIf>(record)) {}
HalcrestBanner::~HalcrestBanner() = default;

bool HalcrestBanner::LaunchBanner() { return banner_->LaunchBanner(); }
void HalcrestBanner::SetTitle(const char* text) { banner_->SetTitle(text); }
void HalcrestBanner::SetStatusText(const char* text) { banner_->SetStatusText(text); }
void HalcrestBanner::SetProgress(int percent) { banner_->SetProgress(percent); }
void HalcrestBanner::AddProgress(int delta) { banner_->AddProgress(delta); }
void HalcrestBanner::SetStartUpDone() { banner_->SetStartUpDone(); }
void HalcrestBanner::SetStartUpFailed() { banner_->SetStartUpFailed(); }
void HalcrestBanner::SetStartUpWarning() { banner_->SetStartUpWarning(); }
