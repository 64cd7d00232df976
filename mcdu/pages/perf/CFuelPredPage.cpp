#include "mcdu/pages/perf/CFuelPredPage.h"

#include <cstdio>
#include <cstring>

#include "fms/perf/CPerformanceManager.h"
#include "fms/route/CRouteManager.h"
#include "lib/OV_P_0001_02_genericSim.h"
#include "mcdu/McduLineBuilder.h"
#include "navdb/CWayPoint.h"

namespace {

const char* const kSourceIdent = "%Z% McduFuelPred CFuelPredPage $Revision: 1.1 $ ";
const char* const kHeaderIdent = "%Z% McduFuelPred CFuelPredPage.h $Revision: 1.1 $ ";
constexpr double kMinPredictedTrip = 100.0;  // kg; below it no trip is predicted (INIT B's dashes)

const McduPageText& PageText() {
  static const McduPageText text = McduPageTextOf({
      {0, " AT      UTC        EFOB"},
      {4, "GW  /CG       FOB       "},
      {6, "RTE REV    CRZTEMP/TROPO"},
      {8, "FINAL/TIME"},
      {10, "EXTRA/TIME"},
  });
  return text;
}

}  // namespace

CFuelPredPage::CFuelPredPage() : CMcduBasePage(kSourceIdent, kHeaderIdent) {}

void CFuelPredPage::SetUpKeyTables() {
  // No key leads anywhere: the two entries are the page's own.
  for (auto& row : entryTypes_) row = {0, 0};
  entryFields_.fill(nullptr);
  targetPages_.fill(0);
  EnableAllKeys();
  tablesSetUp_ = true;
}

bool CFuelPredPage::IsFlightForm() const {
  if (data_ == nullptr) return false;
  const int32_t phase = data_->Input.FmgsPhase;
  const bool ground = phase == FMS_POF_UNDETERMINED || phase == FMS_POF_PREFLIGHT || phase == FMS_POF_DONE;
  const bool initEngines = shared_ != nullptr && shared_->InitEng != 0;
  const bool enginesRunning = data_->Input.FuelFlow > kEnginesRunningFuelFlow && !initEngines;
  return !ground || enginesRunning;
}

int32_t CFuelPredPage::Update(int32_t key, const char* scratchpad, int32_t currentPage) {
  UpdateWeightUnitFactor(shared_);
  if (!setUpDone_) {
    SetUpKeyTables();
    setUpDone_ = true;
  }
  if (data_ == nullptr) return currentPage;
  SendText(McduTitleOf("FUEL PRED", MCDU_WHITE));
  SendPageText(PageText(), MCDU_WHITE);
  if (IsFlightForm()) {
    if (latch_ && key == LSK_L03) EnterWeightAndCg(scratchpad);
    if (latch_ && key == LSK_R03) EnterFuelOnBoard(scratchpad);
    ShowData();
  } else {
    ShowPlaceholders();
    ShowCruiseTempAndTropo();
  }
  SetScratchpad(scratchpad);
  if (latch_) ProcessKey(key, entryFields_, targetPages_, currentPage);
  latch_ = key == 0;
  return currentPage;
}

// ---- Entries ----

void CFuelPredPage::EnterWeightAndCg(const char* text) {
  if (IsEmpty(text)) return;
  double tonnes = 0.0;
  double percent = 0.0;
  if (text[0] == '/') {
    if (GetSlashCgEntry(text, &percent)) ApplyWeights(false, 0.0, true, percent);
  } else if (ContainsSlash(text)) {
    if (GetGwCgEntry(text, &percent, &tonnes)) ApplyWeights(true, tonnes, true, percent);
  } else if (GetGwEntry(text, &tonnes)) {
    ApplyWeights(true, tonnes, false, 0.0);
  }
}

void CFuelPredPage::ApplyWeights(bool weight, double tonnes, bool cg, double percent) {
  if (performanceManager_ == nullptr) return;
  if (weight) performanceManager_->SetGrossWeight(tonnes);
  if (cg) performanceManager_->SetCg(percent);
  performanceManager_->SetWeightChanged();
  if (weight) data_->ZFW.Entered = true;
  if (cg) data_->CG.Entered = true;
  performanceManager_->RefreshWeights();
  performanceManager_->CalculateApproachSpeeds();
}

void CFuelPredPage::EnterFuelOnBoard(const char* text) {
  if (IsEmpty(text)) return;
  double tonnes = 0.0;
  // A source selection changes only fuelSource_ and is reported as refused.
  if (!GetFfFqEntry(text, &fuelSource_, &tonnes) || performanceManager_ == nullptr) return;
  if (!data_->BLOCK.Entered) {
    data_->BLOCK.Entered = true;
    data_->BLOCK.Decimal = tonnes;
    performanceManager_->SetBlockFuel(tonnes);
  }
  performanceManager_->SetFuelOnBoard(tonnes);
  performanceManager_->UpdateEfobIfEnabled();
  performanceManager_->SetWeightChanged();
  performanceManager_->RefreshWeights();
  if (routeManager_ != nullptr) routeManager_->UpdateWholeRoute();
  performanceManager_->RefreshWeights();
  performanceManager_->CalculateApproachSpeeds();
}

// ---- Display ----

void CFuelPredPage::ShowPlaceholders() {
  SendText(McduLineAt(2, 0, "---.-/--.-", MCDU_CYAN, false));
  SendText(McduLineAt(2, 13, "--.--/-----", MCDU_CYAN, false));
  for (int32_t row = 3; row <= 5; ++row) SendText(McduLineAt(row, 0, "-.-/-.-", MCDU_CYAN, false));
}

void CFuelPredPage::ShowCruiseTempAndTropo() {
  char text[16];
  if (data_->FLVL.Entered) {
    std::snprintf(text, sizeof(text), "%d/", static_cast<int>(data_->CrzTemp));
    SendText(McduLineAt(3, 15, text, MCDU_CYAN, false));
  }
  if (data_->Tropo.Entered) {
    std::snprintf(text, sizeof(text), "%d", data_->Tropo.Integer);
    SendText(McduLineAt(3, 19, text, MCDU_CYAN, false));
  }
}

void CFuelPredPage::ShowData() {
  if (data_ == nullptr) return;
  destinationEfobTonnes_ = data_->DestinationEfob / 1000.0;
  const CWayPoint* destination = routeManager_ != nullptr ? routeManager_->GetDestinationWayPoint() : nullptr;
  if (destination == nullptr) {
    ShowPlaceholders();
    ShowCruiseTempAndTropo();
    ShowFuelOnBoard();
    ShowGrossWeight(2, 0);
    return;
  }
  destinationEta_ = destination->GetEta();
  ShowDestinationRow();
  if (data_->AlternateState != 1) ShowAlternateRow();
  ShowWeightsRow();
  ShowCruiseTempAndTropo();
  ShowRteRsv(3);
  ShowFinalTime(4);
  ShowExtraTime(5);
}

void CFuelPredPage::ShowDestinationRow() {
  waypoint end{};
  if (routeManager_->GetEndWayPoint(&end)) {
    char name[sizeof(end.Name) + 1] = {};
    std::memcpy(name, end.Name, sizeof(end.Name));
    SendText(McduLineAt(0, 0, name, MCDU_GREEN, true));
  }
  char text[16] = {};
  if (destinationEta_ == 0) {
    std::memcpy(text, "-----", 6);
  } else {
    GetUtcHhColonMm(text, destinationEta_);
  }
  SendText(McduLineAt(0, 8, text, MCDU_GREEN, true));
  // A predicted shortfall shows as it is, in amber; dashes only before a
  // trip is predicted.
  const double efob = destinationEfobTonnes_ * WeightUnitFactor();
  const bool predicted = data_->FUEL_T >= kMinPredictedTrip;
  uint8_t colour = MCDU_GREEN;
  if (destinationEfobTonnes_ > 0.0) {
    std::snprintf(text, sizeof(text), "%3.1f", efob);
  } else if (predicted) {
    std::snprintf(text, sizeof(text), "%3.1f", efob);
    colour = MCDU_AMBER;
  } else {
    std::memcpy(text, "---", 4);
  }
  SendText(McduLineAt(0, 20, text, colour, true));
}

void CFuelPredPage::ShowAlternateRow() {
  char text[32];
  std::snprintf(text, sizeof(text), "%.*s", static_cast<int>(sizeof(data_->AlternateIdent)), data_->AlternateIdent);
  SendText(McduLineAt(1, 0, text, MCDU_GREEN, true));
  SendText(McduLineAt(1, 8, FormatUtcHhColonMm(destinationEta_ + data_->AlternateLegTime), MCDU_GREEN, true));
  const double efob = (destinationEfobTonnes_ - data_->AlternateLegFuel) * WeightUnitFactor();
  std::snprintf(text, sizeof(text), "%3.1f", efob);
  SendText(McduLineAt(1, 20, text, efob < 0.0 ? MCDU_AMBER : MCDU_GREEN, true));
}

void CFuelPredPage::ShowWeightsRow() {
  ShowGrossWeight(2, 0);
  ShowCgField(2, 6);
  ShowFuelOnBoard();
}

void CFuelPredPage::ShowFuelOnBoard() {
  char text[32];
  const double tonnes = data_->FUEL_NOW / 1000.0;
  if (tonnes > 0.1) {
    std::snprintf(text, sizeof(text), "% 6.2f", tonnes * WeightUnitFactor());
  } else {
    std::memcpy(text, "-----", 6);
  }
  SendText(McduLineAt(2, 12, text, MCDU_GREEN, true));
  static const char* const kSources[] = {"/FF+FQ", "/FF   ", "/FQ   "};
  const int32_t source = fuelSource_ >= kFfPlusFq && fuelSource_ <= kFq ? fuelSource_ : kFfPlusFq;
  SendText(McduLineAt(2, 18, kSources[source], MCDU_GREEN, true));
}
