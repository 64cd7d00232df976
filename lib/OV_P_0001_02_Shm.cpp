#include "lib/OV_P_0001_02_Shm.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <string_view>

#include "lib/ConfigControl.h"
#include "platform/SystemError.h"

namespace {
bool registered = false;
constexpr const char* kWhere = "OV_P_0001_02_Shm::OV_P_0001_02_Shm";

std::atomic_ref<int32_t> AttachCount(OV_P_0001_02_genericSim* record) {
  return std::atomic_ref<int32_t>(record->AttachCount);
}

void RegisterModule() {
  ConfigControlRegisterModule(registered, "OV_P_0001_02_Shm",
                              {"%Z% Classes OV2146 OV_P_0001_02_Shm $Revision: 1.4 $ ",
                               "%Z% Classes OV2146 OV_P_0001_02_Shm $Revision: 1.2 $ "});
}
}  // namespace

const char* OV_P_0001_02_Shm::DefaultObjectName() {
  const char* name = std::getenv("PELMORA_SHM_NAME");
  return name != nullptr && *name != '\0' ? name : kMappingName;
}

OV_P_0001_02_Shm::OV_P_0001_02_Shm() : OV_P_0001_02_Shm(DefaultObjectName()) {}

OV_P_0001_02_Shm::OV_P_0001_02_Shm(const char* objectName, const char* versionText)
    : versionText_(versionText != nullptr ? versionText : GetGenericSimFileRevision()) {
  RegisterModule();
  SetMappingName(objectName != nullptr && *objectName != '\0' ? objectName : kMappingName);
  SetSize(generic_sim::kRecordSize);
  attached_ = false;
  Attach();
}

OV_P_0001_02_Shm::~OV_P_0001_02_Shm() { Detach(); }

void OV_P_0001_02_Shm::Attach() {
  const AttachKind kind = BeginAttach();
  if (kind == AttachKind::Alone) {
    record_ = static_cast<OV_P_0001_02_genericSim*>(GetView());
    InitialiseRecord();
    attached_ = true;
    versionMatches_ = true;
  } else if (kind == AttachKind::Joined && GetView() != nullptr) {
    record_ = static_cast<OV_P_0001_02_genericSim*>(GetView());
    attached_ = true;
    versionMatches_ = IsVersionCorrect();
    if (versionMatches_) {
      AttachCount(record_).fetch_add(1);
    } else {
      SetError(kWhere, kMismatchText);
    }
  } else if (kind == AttachKind::Joined) {
    // Another build's record of another size: refused, and not mapped.
    SetError(kWhere, kMismatchText);
  } else {
    SetError(kWhere, platform::SystemErrorText(LastErrorCode()).c_str());
  }
  EndAttach();
  if (attached_) NoteMappingChange(record_);
}

bool OV_P_0001_02_Shm::ClaimSimulator() { return IsValid() && Memory().TryLockOwner(); }

void OV_P_0001_02_Shm::InitialiseRecord() {
  Clear(generic_sim::kRecordSize);
  generic_sim::CopyToField(record_->VersionText, versionText_);
  AttachCount(record_).store(1);
  FillSectionTable();
}

void OV_P_0001_02_Shm::FillSectionTable() {
  // Start addresses as seen in this process, truncated to 32 bits; nothing
  // reads them back.
  const auto address = [this](size_t offset) {
    return static_cast<int32_t>(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(record_) + offset));
  };
  const size_t* start = generic_sim::kSectionStarts;
  int32_t* table = record_->SectionTable;
  table[0] = address(start[0]);
  for (int section = 2; section <= 8; ++section) table[section - 1] = address(start[section]);
  table[9] = address(start[1]);
}

bool OV_P_0001_02_Shm::IsVersionCorrect() const {
  if (record_ == nullptr) return false;
  return generic_sim::RecordText(record_->VersionText) == std::string_view(versionText_);
}

namespace {
struct MappingGenerations {
  std::mutex lock;
  std::map<const OV_P_0001_02_genericSim*, uint64_t> byAddress;
  uint64_t last = 0;
};

MappingGenerations& Generations() {
  static MappingGenerations generations;
  return generations;
}
}  // namespace

void OV_P_0001_02_Shm::NoteMappingChange(const OV_P_0001_02_genericSim* record) {
  if (record == nullptr) return;
  MappingGenerations& g = Generations();
  const std::lock_guard<std::mutex> hold(g.lock);
  g.byAddress[record] = ++g.last;
}

uint64_t OV_P_0001_02_Shm::MappingGeneration(const OV_P_0001_02_genericSim* record) {
  MappingGenerations& g = Generations();
  const std::lock_guard<std::mutex> hold(g.lock);
  const auto found = g.byAddress.find(record);
  return found != g.byAddress.end() ? found->second : 0;
}

void OV_P_0001_02_Shm::Detach() {
  if (record_ != nullptr) NoteMappingChange(record_);
  if (IsValid() && Memory().LockAttach()) {
    auto count = AttachCount(record_);
    // The locks know who holds the record even when a program that crashed
    // left the count too high: alone means last.
    const bool alone = Memory().TryLockExclusive();
    if (count.load() < 2 || alone) {
      count.store(0);
      if (Memory().IsStillNamed()) platform::SharedMemory::Unlink(MappingName());
    } else {
      count.fetch_sub(1);
    }
    Memory().UnlockAttach();
  }
  record_ = nullptr;
  attached_ = false;
  versionMatches_ = false;
  Close();
}
