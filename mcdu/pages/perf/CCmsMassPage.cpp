#include "mcdu/pages/perf/CCmsMassPage.h"

#include "fms/perf/CPerformanceManager.h"
#include "mcdu/pages/perf/CmsFormat.h"

namespace {
const char* const kSourceIdent = "%Z% McduCms OV2763:01 CCmsMassPage $Revision: 1.1 $ ";
const char* const kHeaderIdent = "%Z% McduCms OV2763:01 CCmsMassPage.h $Revision: 1.1 $ ";

std::string Tonnes(double kilograms) { return CmsFormat("%7.3f", kilograms / 1000.0); }
}  // namespace

CCmsMassPage::CCmsMassPage() : CCmsListPage(kSourceIdent, kHeaderIdent, 4) {}

int32_t CCmsMassPage::ItemCount() const { return 6; }

// The aircraft model has no centre of gravity to show.
CCmsListPage::Item CCmsMassPage::GetItem(int32_t item) {
  const CPerformanceManager* fmc = performanceManager_;
  switch (item) {
    case 0:
      return {"A/C MASS", Tonnes(shared_ != nullptr ? shared_->GrossWeight : 0.0)};
    case 1:
      return {"FMC MASS", Tonnes(fmc != nullptr ? fmc->GetFmcGrossWeight() : 0.0)};
    case 2:
      return {"A/C FOB", Tonnes(shared_ != nullptr ? shared_->FuelOnBoard : 0.0)};
    case 3:
      return {"FMC FOB", Tonnes(fmc != nullptr ? fmc->GetFuelOnBoard() : 0.0)};
    case 4:
      return {"A/C CG", "----"};
    default:
      return {"FMC CG", CmsFormat("%7.3f", fmc != nullptr ? fmc->GetFmcCg() : 0.0)};
  }
}

int32_t CCmsMassPage::Update(int32_t key, const char* scratchpad, int32_t currentPage) {
  Scroll(key);
  ShowCentredTitle("CMS A/C MASS DATA");
  ShowStaticText();
  ShowItems();
  SetScratchpad(scratchpad);
  const int32_t next = HandleKeys(key, currentPage);
  RequestSlew();
  return next;
}
