#pragma once
// A named POSIX shared-memory object (shm_open/mmap) and the locks that let
// several programs attach to it safely:
// - every attached program holds a shared flock on the object, so a program
//   that can take the exclusive flock without waiting is alone and knows that
//   the object was left by a program that crashed;
// - attaching and detaching run under an attach lock (an open-file-description
//   record lock on the object), so that the lone-program test, the clearing of
//   a stale object and the attach count never race with another program.
// - the one program that owns the object (the simulator) may hold an owner
//   lock (a record lock on another byte) for as long as it runs.
// Every kind of lock vanishes with the process, whatever way it ends.
#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

class SharedMemory {
 public:
  SharedMemory() = default;
  ~SharedMemory();  // unmaps and closes; never unlinks
  SharedMemory(const SharedMemory&) = delete;
  SharedMemory& operator=(const SharedMemory&) = delete;

  // "/Name" from "Name" or "/Name".
  static std::string ObjectName(std::string_view name);

  // Opens an existing object read-write; false (error ENOENT) when there is none.
  bool OpenExisting(std::string_view name);
  // Creates a new object with mode 0600 and the given size; false (EEXIST)
  // when one of that name exists already.
  bool CreateNew(std::string_view name, size_t size);
  // Sets the size of the opened object (ftruncate).
  bool Resize(size_t size);
  // The size of the opened object (fstat); -1 on failure.
  long long ObjectSize();
  // Maps exactly `size` bytes read-write; refuses (EINVAL) unless the object
  // has exactly that size, so no access can run past its end.
  bool Map(size_t size);
  void Unmap();
  void Close();  // unmaps, drops every lock, closes the descriptor

  // Blocking attach lock, held while a program attaches or detaches.
  bool LockAttach();
  void UnlockAttach();
  // Exclusive flock without waiting: true when no other program holds the object.
  bool TryLockExclusive();
  // Owner lock without waiting: false (EAGAIN) while another open of the
  // object, in this process or another, holds it. Dropped by Close().
  bool TryLockOwner();
  // Shared flock, held for the whole attachment (converts an exclusive one).
  bool LockShared();

  // True when the opened object is still the one the name refers to (another
  // program may have unlinked it after this one opened it).
  bool IsStillNamed();
  // Removes the name; programs still attached keep their mapping.
  static bool Unlink(std::string_view name);

  bool IsOpen() const { return fd_ >= 0; }
  void* View() const { return view_; }
  size_t MappedSize() const { return mappedSize_; }
  const std::string& Name() const { return name_; }
  // errno of the last failed call.
  int LastError() const { return lastError_; }

 private:
  bool Fail();

  std::string name_;
  int fd_ = -1;
  void* view_ = nullptr;
  size_t mappedSize_ = 0;
  bool attachLocked_ = false;
  int lastError_ = 0;
};

}  // namespace platform
