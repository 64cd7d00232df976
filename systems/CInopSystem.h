#pragma once
// The list of inoperative systems that the ECAM status page shows. It lives
// in the shared record, so every object of the process works on the same
// entries: models add and remove entries by a numeric id of their choosing.
#include <cstddef>
#include <cstdint>

#include "lib/OV_P_0001_02_genericSim.h"

class CInopSystem {
 public:
  static constexpr size_t kRecordBytes = 28;  // one record of GetList

  explicit CInopSystem(OV_P_0001_02_genericSim* record);

  void AddInopSystem(const char* name, int32_t id);
  void RemoveInopSystem(int32_t id);
  // Zero-fills size bytes, then packs one 28-byte record per used entry
  // (4 zero bytes, the id, the 18-character name), as many as fit.
  void GetList(void* buffer, size_t size) const;
  bool CountEntries();
  bool IsEmpty() const;
  void GetPageCounters(int32_t& c1, int32_t& c2, int32_t& c3) const;
  void ResetCounters();
  void AddInopSystemWithCounters(const char* name, int32_t id, int32_t c1, int32_t c2, int32_t c3);
  void RaiseCounters(int32_t c1, int32_t c2, int32_t c3);

  void AddListEntry(const char* text, const char* shortText, int32_t id);
  void RemoveListEntry(int32_t id);
  // Copies up to the second list's 400 bytes.
  void CopyList(void* buffer, size_t size) const;

  bool GetStatusFlag() const { return statusFlag_; }

  static int32_t GetCallCount();
  // The reset for tests: the next object clears the area again.
  static void ResetProcessState();

 private:
  InopSystemArea* area_;
  InopListEntry* list_;
  bool statusFlag_ = false;
};
