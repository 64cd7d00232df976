#pragma once
// Attaches this program to the shared simulation record "GenericSimSharedMemory".
// The first program creates it, clears it and stamps it with its version text;
// later programs of the same build join it and raise the attach count; a
// program of another build is refused. A record left by a program that crashed
// (no program holds it any more) is treated as new. The last program to
// detach removes the name.
//
// The POSIX object is "/GenericSimSharedMemory" unless the environment
// variable PELMORA_SHM_NAME names another one; tests pass their own name.
#include "lib/BaseSharedMemory.h"
#include "lib/OV_P_0001_02_genericSim.h"

class OV_P_0001_02_Shm : public BaseSharedMemory {
 public:
  static constexpr const char* kMappingName = "GenericSimSharedMemory";
  static constexpr const char* kMismatchText = "Shared Memory Version Mismatch\nPlease rebuild software";

  OV_P_0001_02_Shm();
  // Attaches to the object of that name (tests); the version text is this
  // build's unless one is given.
  explicit OV_P_0001_02_Shm(const char* objectName, const char* versionText = nullptr);
  ~OV_P_0001_02_Shm();

  bool IsVersionCorrect() const;
  bool IsValid() const { return attached_ && versionMatches_; }
  bool IsAttached() const { return attached_; }
  OV_P_0001_02_genericSim* GetRecord() const { return IsValid() ? record_ : nullptr; }

  // Makes this program the record's one simulator, for as long as it stays
  // attached. False while another live program (or another attachment in
  // this one) is the simulator; a simulator that crashed holds nothing, so
  // the record it left never blocks the next one.
  bool ClaimSimulator();

  // The object name used when none is given.
  static const char* DefaultObjectName();

  // A number that changes whenever this process maps or unmaps a record at
  // that address; 0 for memory it never mapped. Holders of a record pointer
  // compare it with the number they saw, so that none writes to a record
  // that was unmapped under it.
  static uint64_t MappingGeneration(const OV_P_0001_02_genericSim* record);

 private:
  void Attach();
  void InitialiseRecord();
  void FillSectionTable();
  void Detach();
  static void NoteMappingChange(const OV_P_0001_02_genericSim* record);

  const char* versionText_;
};
