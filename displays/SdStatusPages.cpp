#include "displays/SdStatusPages.h"

#include "systems/CInopSystem.h"

void SdStatusPages::Status() {
  record_->SdData.PageId = kStatusPageId;
  SdStatusPage& page = record_->SdData.Status;
  inop_.GetList(page.Rows, sizeof page.Rows);
  inop_.GetPageCounters(page.Counters[0], page.Counters[1], page.Counters[2]);
}

void SdStatusPages::CircuitBreakers() {
  record_->SdData.PageId = kCircuitBreakerPageId;
  SdCircuitBreakerPage& page = record_->SdData.CircuitBreakers;
  inop_.CopyList(page.Table, sizeof page.Table);
}
