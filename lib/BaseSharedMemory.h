#pragma once
// A named block of shared memory that several programs map: the mapping name
// and size are set by the derived class, which lays its record over the view.
// Attaching runs in two steps so the derived class can set up or check its
// record while no other program can attach or detach: BeginAttach opens (or
// creates) and maps the block, EndAttach lets the next program in.
#include <cstdint>
#include <string>

#include "lib/OV_ErrorReport.h"
#include "platform/SharedMemory.h"

struct OV_P_0001_02_genericSim;

class BaseSharedMemory : public OV_ErrorReport {
 public:
  enum class AttachKind {
    Failed,  // neither opened nor created; the error text says why
    Alone,   // no other program holds the block: it is new or was left by a
             // program that crashed; mapped, contents to be set up
    Joined,  // other programs hold it; mapped when its size matches
  };

  BaseSharedMemory();
  ~BaseSharedMemory();
  BaseSharedMemory(const BaseSharedMemory&) = delete;
  BaseSharedMemory& operator=(const BaseSharedMemory&) = delete;

  // Steps, each true on success; a failure leaves "<step> (Code: <errno>)".
  bool CreateMapping(int32_t size);  // new block of that size, owner-only access
  bool OpenMapping();                // the existing block of the mapping name
  bool MapView();                    // the whole block, when its size is the set size
  bool Create();                     // CreateMapping, then MapView
  bool Open();                       // OpenMapping, then MapView
  bool Clear(int32_t count);         // zero bytes from the start; false for 0
  void* GetView() const { return view_; }
  void UnmapAndClose();
  void Close();

  AttachKind BeginAttach();
  void EndAttach();
  // The block existed but no program held it (its last user crashed).
  bool WasStale() const { return wasStale_; }
  // Joined a block whose size differs from this program's.
  bool SizeMismatch() const { return sizeMismatch_; }
  // errno of the last failed step.
  int LastErrorCode() const { return memory_.LastError(); }

 protected:
  void SetMappingName(const std::string& name) { mappingName_ = name; }
  void SetSize(int32_t size) { size_ = size; }
  const std::string& MappingName() const { return mappingName_; }
  platform::SharedMemory& Memory() { return memory_; }

  bool attached_ = false;
  bool versionMatches_ = false;
  OV_P_0001_02_genericSim* record_ = nullptr;

 private:
  bool FailStep(const char* step);
  AttachKind AttachOpened(bool created);

  std::string mappingName_;
  platform::SharedMemory memory_;
  void* view_ = nullptr;
  int32_t size_ = 0;
  bool wasStale_ = false;
  bool sizeMismatch_ = false;
};
