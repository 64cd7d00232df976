/*
 * Opens or creates a named memory block, maps it, and works out whether another program is using
 * it. BeginAttach settles which block the name stands for, then AttachOpened uses file-style locks
 * to tell a lone user from a joining one. After Alone or Joined the attach lock stays held until
 * the caller runs EndAttach. The name and size must be set before any of this.
 */
#include "lib/BaseSharedMemory.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "lib/ConfigControl.h"

namespace {
bool registered = false;
constexpr int kAttachAttempts = 5;
}  // namespace

BaseSharedMemory::BaseSharedMemory() {
  ConfigControlRegisterModule(
      registered, "Base Shared Memory Class ",
      {"%Z% BaseSharedMemory OV2082:02 BaseSharedMemory $Revision: 1.3 $ ",
       "%Z% BaseSharedMemory OV2082:01 BaseSharedMemory $Revision: 1.7 $ "});
}

BaseSharedMemory::~BaseSharedMemory() { Close(); }

// Returns false whatever the step, so a caller can record the error and fail in one expression.
bool BaseSharedMemory::FailStep(const char* step) {
  char text[128];
  std::snprintf(text, sizeof text, "%s (Code: %d)", step, memory_.LastError());
  SetErrorText(text);
  return false;
}

bool BaseSharedMemory::CreateMapping(int32_t size) {
  if (!memory_.CreateNew(mappingName_, size > 0 ? static_cast<size_t>(size) : 0)) {
    return FailStep("Creating Shared memory");
  }
  return true;
}

bool BaseSharedMemory::OpenMapping() {
  return memory_.OpenExisting(mappingName_) || FailStep("OpenFileMapping");
}

bool BaseSharedMemory::MapView() {
  // Cleared first, so that a failed mapping leaves no old pointer behind.
  view_ = nullptr;
  if (size_ <= 0 || !memory_.Map(static_cast<size_t>(size_))) return FailStep("MapViewOfFile");
  view_ = memory_.View();
  return true;
}

bool BaseSharedMemory::Create() { return CreateMapping(size_) && MapView(); }

bool BaseSharedMemory::Open() { return OpenMapping() && MapView(); }

bool BaseSharedMemory::Clear(int32_t count) {
  if (count <= 0 || view_ == nullptr) return false;
  // The count is capped at the mapped size, so clearing 4096 bytes of a 1000-byte mapping writes
  // 1000.
  const size_t bytes = static_cast<size_t>(count) < memory_.MappedSize() ? static_cast<size_t>(count)
                                                                          : memory_.MappedSize();
  std::memset(view_, 0, bytes);
  return true;
}

void BaseSharedMemory::UnmapAndClose() { Close(); }

void BaseSharedMemory::Close() {
  memory_.Close();
  view_ = nullptr;
}

BaseSharedMemory::AttachKind BaseSharedMemory::BeginAttach() {
  wasStale_ = false;
  sizeMismatch_ = false;
  for (int attempt = 0; attempt < kAttachAttempts; ++attempt) {
    bool created = false;
    if (!OpenMapping()) {
      // Creation is tried only when the name does not exist; another error would not be cured by
      // it.
      if (memory_.LastError() != ENOENT) return AttachKind::Failed;
      if (!CreateMapping(size_)) {
        if (memory_.LastError() == EEXIST) continue;  // another program was quicker
        return AttachKind::Failed;
      }
      created = true;
    }
    if (!memory_.LockAttach()) {
      FailStep("OpenFileMapping");
      Close();
      return AttachKind::Failed;
    }
    // The last program may have detached and unlinked it after we opened it.
    if (!memory_.IsStillNamed()) {
      Close();
      continue;
    }
    return AttachOpened(created);
  }
  errno = EAGAIN;
  FailStep("OpenFileMapping");
  return AttachKind::Failed;
}

BaseSharedMemory::AttachKind BaseSharedMemory::AttachOpened(bool created) {
  if (memory_.TryLockExclusive()) {
    // Nobody else holds it: new, or left behind by a program that crashed.
    wasStale_ = !created;
    // A block left behind may have another size, so it is resized before MapView maps size_ bytes
    // of it.
    if (!memory_.Resize(static_cast<size_t>(size_))) {
      FailStep("Creating Shared memory");
    } else if (MapView() && memory_.LockShared()) {
      // The shared lock taken just before makes the next program's exclusive attempt fail, so that
      // program joins.
      return AttachKind::Alone;
    }
    Close();
    return AttachKind::Failed;
  }
  if (!memory_.LockShared()) {
    FailStep("OpenFileMapping");
    Close();
    return AttachKind::Failed;
  }
  if (memory_.ObjectSize() != size_) {
    sizeMismatch_ = true;
    return AttachKind::Joined;  // not mapped: another build's block
  }
  if (!MapView()) {
    Close();
    return AttachKind::Failed;
  }
  return AttachKind::Joined;
}

void BaseSharedMemory::EndAttach() { memory_.UnlockAttach(); }
