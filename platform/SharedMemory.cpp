/*
 * Wraps one descriptor of a named shared-memory object, its mapped view and the locks taken
 * through it. OpenExisting or CreateNew must succeed before sizing, mapping or locking; without a
 * descriptor those calls fail with EBADF. Opening closes whatever was held before, and mapping
 * drops the previous view first. Failures are reported as false or -1, usually with the errno
 * value kept in lastError_.
 */
#include "platform/SharedMemory.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace platform {
namespace {
// The attach lock covers the first byte of the object; a record lock may lie
// beyond the end of a file, so it works before the object is sized.
bool SetByteLock(int fd, off_t byte, short type, bool wait) {
  // Zeroing the structure matters: open-file-description locks require l_pid to be 0.
  struct flock lock {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  lock.l_start = byte;
  lock.l_len = 1;
  for (;;) {
    if (fcntl(fd, wait ? F_OFD_SETLKW : F_OFD_SETLK, &lock) == 0) return true;
    // Only a signal's interruption is retried; without waiting, a lock held elsewhere returns at
    // once as a failure.
    if (errno != EINTR) return false;
  }
}

bool SetAttachLock(int fd, short type, bool wait) { return SetByteLock(fd, 0, type, wait); }

// The owner lock covers the second byte, apart from the attach lock, so that
// attaching never waits for the owner.
constexpr off_t kOwnerLockByte = 1;

bool Flock(int fd, int operation) {
  for (;;) {
    if (flock(fd, operation) == 0) return true;
    if (errno != EINTR) return false;
  }
}
}  // namespace

SharedMemory::~SharedMemory() { Close(); }

std::string SharedMemory::ObjectName(std::string_view name) {
  std::string result(name);
  if (result.empty() || result.front() != '/') result.insert(result.begin(), '/');
  return result;
}

bool SharedMemory::Fail() {
  // Must run directly after the failed call, before anything else can change errno.
  lastError_ = errno;
  return false;
}

bool SharedMemory::OpenExisting(std::string_view name) {
  Close();
  name_ = ObjectName(name);
  fd_ = shm_open(name_.c_str(), O_RDWR | O_CLOEXEC, 0);
  return fd_ >= 0 || Fail();
}

bool SharedMemory::CreateNew(std::string_view name, size_t size) {
  Close();
  name_ = ObjectName(name);
  // O_EXCL makes creation a contest with one winner. Until Resize runs the object has size 0, and
  // a Map by another program is refused.
  fd_ = shm_open(name_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
  if (fd_ < 0) return Fail();
  // The umask may only narrow the mode; make sure it is exactly owner-only.
  if (fchmod(fd_, S_IRUSR | S_IWUSR) != 0 || !Resize(size)) {
    // Saved first because closing and unlinking may overwrite errno. Close keeps name_, which
    // Unlink still needs.
    const int error = errno;
    Close();
    Unlink(name_);
    lastError_ = error;
    return false;
  }
  return true;
}

bool SharedMemory::Resize(size_t size) {
  if (fd_ < 0) {
    lastError_ = EBADF;
    return false;
  }
  // Bytes added by growth read as zero. An existing view keeps its old length, so a change of size
  // calls for a new Map.
  return ftruncate(fd_, static_cast<off_t>(size)) == 0 || Fail();
}

long long SharedMemory::ObjectSize() {
  struct stat info {};
  if (fd_ < 0 || fstat(fd_, &info) != 0) {
    lastError_ = fd_ < 0 ? EBADF : errno;
    return -1;
  }
  return static_cast<long long>(info.st_size);
}

bool SharedMemory::Map(size_t size) {
  Unmap();
  const long long actual = ObjectSize();
  if (actual < 0) return false;
  // The negative case is gone by now, so the cast to unsigned cannot turn a failure into a huge
  // size.
  if (size == 0 || static_cast<unsigned long long>(actual) != size) {
    lastError_ = EINVAL;
    return false;
  }
  void* view = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd_, 0);
  // mmap signals failure with MAP_FAILED, not null, and view_ stays null in that case.
  if (view == MAP_FAILED) return Fail();
  view_ = view;
  mappedSize_ = size;
  return true;
}

void SharedMemory::Unmap() {
  if (view_ != nullptr) munmap(view_, mappedSize_);
  view_ = nullptr;
  mappedSize_ = 0;
}

void SharedMemory::Close() {
  Unmap();
  if (fd_ >= 0) {
    // These locks belong to the open file description, so they are released explicitly, while the
    // descriptor is still valid. The owner lock goes with the descriptor.
    if (attachLocked_) UnlockAttach();
    Flock(fd_, LOCK_UN);
    close(fd_);
  }
  fd_ = -1;
}

bool SharedMemory::LockAttach() {
  if (fd_ < 0) {
    lastError_ = EBADF;
    return false;
  }
  if (!SetAttachLock(fd_, F_WRLCK, true)) return Fail();
  attachLocked_ = true;
  return true;
}

void SharedMemory::UnlockAttach() {
  if (fd_ >= 0 && attachLocked_) SetAttachLock(fd_, F_UNLCK, false);
  attachLocked_ = false;
}

bool SharedMemory::TryLockExclusive() {
  if (fd_ < 0) {
    lastError_ = EBADF;
    return false;
  }
  // Converting a held flock is not atomic and may lose the old lock, which is why attaching runs
  // under the attach lock.
  return Flock(fd_, LOCK_EX | LOCK_NB) || Fail();
}

bool SharedMemory::TryLockOwner() {
  if (fd_ < 0) {
    lastError_ = EBADF;
    return false;
  }
  return SetByteLock(fd_, kOwnerLockByte, F_WRLCK, false) || Fail();
}

bool SharedMemory::LockShared() {
  if (fd_ < 0) {
    lastError_ = EBADF;
    return false;
  }
  return Flock(fd_, LOCK_SH) || Fail();
}

bool SharedMemory::IsStillNamed() {
  if (fd_ < 0) return false;
  const int other = shm_open(name_.c_str(), O_RDONLY | O_CLOEXEC, 0);
  if (other < 0) return Fail();
  struct stat mine {}, named {};
  // An object recreated under the same name has another inode, so comparing names alone would not
  // reveal the change.
  const bool same = fstat(fd_, &mine) == 0 && fstat(other, &named) == 0 &&
                    mine.st_dev == named.st_dev && mine.st_ino == named.st_ino;
  // Closing this second descriptor leaves the locks on fd_ alone; classic per-process record locks
  // would be dropped here.
  close(other);
  return same;
}

bool SharedMemory::Unlink(std::string_view name) {
  return shm_unlink(ObjectName(name).c_str()) == 0;
}

}  // namespace platform
