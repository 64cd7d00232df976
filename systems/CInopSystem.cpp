#include "systems/CInopSystem.h"

#include <algorithm>
#include <cstring>

#include "lib/TextFunctions.h"

namespace {
struct ProcessState {
  bool cleared = false;
  int32_t callCount = 0;
  int32_t counters[3] = {1, 1, 1};
};

ProcessState& State() {
  static ProcessState state;
  return state;
}

bool IsUsed(const InopEntry& entry) { return entry.Id > 0; }
}  // namespace

CInopSystem::CInopSystem(OV_P_0001_02_genericSim* record)
    : area_(&record->InoperativeSystems), list_(record->InoperativeList) {
  if (!State().cleared) {
    std::memset(area_, 0, sizeof(InopSystemArea));
    State().cleared = true;
  }
  State().callCount = 0;
}

void CInopSystem::AddInopSystem(const char* name, int32_t id) {
  for (const InopEntry& entry : area_->Entries) {
    if (entry.Id == id) return;
  }
  for (int i = 0; i < kInopEntries; ++i) {
    InopEntry& entry = area_->Entries[i];
    if (entry.Id < 1) {
      SafeStrCopy(entry.Name, name != nullptr ? name : "", sizeof entry.Name);
      entry.Id = id;
      entry.Slot = i;
      return;
    }
  }
}

void CInopSystem::RemoveInopSystem(int32_t id) {
  for (InopEntry& entry : area_->Entries) {
    if (entry.Id != id) continue;
    entry.Id = -1;
    entry.Slot = -1;
    ResetCounters();
  }
}

void CInopSystem::GetList(void* buffer, size_t size) const {
  if (buffer == nullptr) return;
  auto* out = static_cast<unsigned char*>(buffer);
  std::memset(out, 0, size);
  const size_t capacity = size / kRecordBytes;
  size_t written = 0;
  for (const InopEntry& entry : area_->Entries) {
    if (written >= capacity) break;
    if (!IsUsed(entry)) continue;
    unsigned char* record = out + written * kRecordBytes;
    std::memcpy(record + 4, &entry.Id, sizeof entry.Id);
    std::memcpy(record + 8, entry.Name, sizeof entry.Name);
    ++written;
  }
}

bool CInopSystem::CountEntries() {
  area_->UsedCount = static_cast<int32_t>(
      std::count_if(std::begin(area_->Entries), std::end(area_->Entries), IsUsed));
  return area_->UsedCount > 0;
}

bool CInopSystem::IsEmpty() const { return std::none_of(std::begin(area_->Entries), std::end(area_->Entries), IsUsed); }

void CInopSystem::GetPageCounters(int32_t& c1, int32_t& c2, int32_t& c3) const {
  c1 = area_->Counters[0];
  c2 = area_->Counters[1];
  c3 = area_->Counters[2];
}

void CInopSystem::ResetCounters() {
  for (int i = 0; i < 3; ++i) {
    area_->Counters[i] = 1;
    State().counters[i] = 1;
  }
}

void CInopSystem::RaiseCounters(int32_t c1, int32_t c2, int32_t c3) {
  const int32_t given[3] = {c1, c2, c3};
  for (int i = 0; i < 3; ++i) {
    if (given[i] > State().counters[i]) area_->Counters[i] = given[i];
  }
  for (int i = 0; i < 3; ++i) State().counters[i] = area_->Counters[i];
}

void CInopSystem::AddInopSystemWithCounters(const char* name, int32_t id, int32_t c1, int32_t c2, int32_t c3) {
  const int32_t given[3] = {c1, c2, c3};
  for (int i = 0; i < 3; ++i) {
    if (given[i] > State().counters[i]) area_->Counters[i] = given[i];
  }
  AddInopSystem(name, id);
  ++State().callCount;
  for (int i = 0; i < 3; ++i) State().counters[i] = area_->Counters[i];
}

void CInopSystem::AddListEntry(const char* text, const char* shortText, int32_t id) {
  for (int i = 0; i < kInopListEntries; ++i) {
    if (list_[i].Id == id) return;
  }
  for (int i = 0; i < kInopListEntries; ++i) {
    InopListEntry& entry = list_[i];
    if (!IsEmptyString(entry.Text)) continue;
    SafeStrCopy(entry.Text, text != nullptr ? text : "", sizeof entry.Text);
    SafeStrCopy(entry.ShortText, shortText != nullptr ? shortText : "", sizeof entry.ShortText);
    entry.Id = id;
    return;
  }
}

void CInopSystem::RemoveListEntry(int32_t id) {
  for (int i = 0; i < kInopListEntries; ++i) {
    InopListEntry& entry = list_[i];
    if (entry.Id != id) continue;
    std::memset(entry.Text, 0, sizeof entry.Text);
    std::memset(entry.ShortText, 0, sizeof entry.ShortText);
    entry.Id = -1;
  }
}

void CInopSystem::CopyList(void* buffer, size_t size) const {
  if (buffer == nullptr) return;
  std::memcpy(buffer, list_, std::min(size, sizeof(InopListEntry) * kInopListEntries));
}

int32_t CInopSystem::GetCallCount() { return State().callCount; }

void CInopSystem::ResetProcessState() { State() = ProcessState{}; }
