#include "lib/OVP0001_02_InitMessage.h"

#include "lib/OV_P_0001_02_Shm.h"
#include "lib/OV_P_0001_02_genericSim.h"

namespace {
const char* Text(const char* text) { return text != nullptr ? text : ""; }
}  // namespace

OVP0001_02_InitMessage::OVP0001_02_InitMessage(OV_P_0001_02_genericSim* record, int32_t slot)
    : slot_(slot),
      slotValid_(slot >= kFirstSlot && slot <= kLastSlot),
      record_(record),
      mapping_(OV_P_0001_02_Shm::MappingGeneration(record)) {}

OVP0001_02_InitMessage::~OVP0001_02_InitMessage() = default;

OV_P_0001_02_genericSim* OVP0001_02_InitMessage::Record() {
  if (record_ != nullptr && OV_P_0001_02_Shm::MappingGeneration(record_) != mapping_) record_ = nullptr;
  return record_;
}

void OVP0001_02_InitMessage::SetRevisionInfo(const char* name, const char* revision, const char* text) {
  if (!slotValid_ || revisionSent_ || Record() == nullptr) return;
  RevisionRow& row = record_->RevisionTable[slot_];
  generic_sim::CopyToField(row.Name, Text(name));
  generic_sim::CopyToField(row.Revision, Text(revision));
  generic_sim::CopyToField(row.Text, Text(text));
}

void OVP0001_02_InitMessage::SendMessage(const char* source, const char* message) {
  SendMessage(source, message, 1);
}

void OVP0001_02_InitMessage::SendMessage(const char* source, const char* message, int32_t status) {
  if (!slotValid_ || Record() == nullptr) return;
  InitMessageRow& row = record_->InitMessages[slot_];
  row.Count = static_cast<int32_t>(static_cast<uint32_t>(row.Count) + 1u);
  generic_sim::CopyToField(row.Source, Text(source));
  generic_sim::CopyToField(row.Message, Text(message));
  row.Status = status;
}
