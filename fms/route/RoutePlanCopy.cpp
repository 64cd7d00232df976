// COPY ACTIVE and ACTIVATE SEC: one plan rebuilt as a copy of the other, slot
// by slot, with its record a copy of the other's that names the copies.
#include <map>
#include <utility>
#include <vector>

#include "fms/route/CRouteManager.h"
#include "fms/route/PlanIdTranslation.h"

void CRouteManager::CopyPlanFrom(CRouteManager& from, const FmcSharedData& fromData, FmcSharedData& toData) {
  std::map<int32_t, int32_t> ids;
  std::vector<std::pair<const CWayPoint*, CWayPoint*>> copies;
  const int count = from.GetNumberOfWayPoints();
  for (int slot = 0; slot < count; ++slot) {
    const CWayPoint* source = from.GetWayPoint(slot);
    if (source == nullptr) continue;
    const int32_t copy = CopyWayPoint(source, slot);
    if (copy < 0) continue;
    ids[source->GetUniqueId()] = copy;
    copies.emplace_back(source, AcquireWayPoint(copy));
  }
  const auto translate = [&ids](int32_t id) {
    const auto found = ids.find(id);
    return found != ids.end() ? found->second : -1;
  };
  // A fix names the hold that follows it, so that its constraints and its
  // deletion reach the hold: the copy names the hold's copy.
  for (const auto& [source, copy] : copies) {
    if (copy != nullptr) copy->SetAssociatedHoldId(source->GetAssociatedHoldId() > 0 ? translate(source->GetAssociatedHoldId()) : -1);
  }
  // The hold steering belongs to the aircraft flying this plan, and the
  // pilot's cut of the ETP to this plan's ETP page: neither comes across.
  const HoldSteeringData steering = toData.HoldSteering;
  const bool etpCut = toData.Etp.EtpCut;
  toData = fromData;
  toData.HoldSteering = steering;
  toData.Etp.EtpCut = etpCut;
  TranslatePlanIds(toData, translate);
}
