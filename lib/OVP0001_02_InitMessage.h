#pragma once
// Lets a model publish its revision and its start-up messages in its own row
// (slot 1..38) of the revision and initialisation-message tables of the
// shared record. With any other slot every operation does nothing.
#include <cstdint>

#include "lib/OV_ErrorReport.h"

struct OV_P_0001_02_genericSim;

class OVP0001_02_InitMessage : public OV_ErrorReport {
 public:
  static constexpr int32_t kFirstSlot = 1;
  static constexpr int32_t kLastSlot = 38;

  OVP0001_02_InitMessage(OV_P_0001_02_genericSim* record, int32_t slot);
  ~OVP0001_02_InitMessage();

  void SetRevisionInfo(const char* name, const char* revision, const char* text);
  void SendMessage(const char* source, const char* message);
  void SendMessage(const char* source, const char* message, int32_t status);

  bool IsSlotValid() const { return slotValid_; }

 private:
  // The record, or none once it was unmapped: the pointer is then dropped.
  OV_P_0001_02_genericSim* Record();

  int32_t slot_;
  bool revisionSent_ = false;
  bool slotValid_;
  OV_P_0001_02_genericSim* record_;
  uint64_t mapping_;  // the record's mapping generation at construction
};
