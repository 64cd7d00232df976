/*
 * Tests how programs share one simulator record through a named shared memory object. The first
 * attachment creates, clears and stamps the record; later ones join it if the size and version
 * text match, and each accepted one raises the attach count until it is destroyed. Forked children
 * play the other programs, with pipes making sure that a child is attached before the parent
 * looks. Killed children leave the object behind, which shows how the next program tells a stale
 * record from one in use.
 */
#include "lib/OV_P_0001_02_Shm.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <memory>
#include <string>

#include "lib/ConfigControl.h"
#include "lib/OVP0001_02_InitMessage.h"
#include "platform/SharedMemory.h"

namespace {
// A fresh object name per test, so parallel test programs and a running
// simulator never meet.
std::string UniqueName() {
  // The process id separates test programs and the counter separates the tests within one program.
  static std::atomic<int> counter{0};
  return "PelmoraShmTest_" + std::to_string(getpid()) + "_" + std::to_string(counter++);
}

class ShmTest : public testing::Test {
 protected:
  // Runs after the test body's own attachments are gone and removes a name that a test left behind
  // on purpose or by failing.
  void TearDown() override { platform::SharedMemory::Unlink(name_); }
  const char* Name() const { return name_.c_str(); }
  std::string name_ = UniqueName();
};

// A wrong version and a wrong size give the same text; SizeMismatch() tells them apart.
constexpr const char* kMismatch =
    "OV_P_0001_02_Shm::OV_P_0001_02_Shm\nShared Memory Version Mismatch\nPlease rebuild software";

// Uses OpenExisting because attaching through OV_P_0001_02_Shm would create a missing object and
// so change the answer.
bool ObjectExists(const std::string& name) {
  platform::SharedMemory probe;
  return probe.OpenExisting(name);
}

// A child process that attaches to the record, runs `inChild` on its
// attachment and then waits to be killed; its pid once `inChild` has said
// yes, else -1 (the child then gone).
pid_t StartAttachedChild(const char* name, bool (*inChild)(OV_P_0001_02_Shm&)) {
  int toParent[2];
  if (pipe(toParent) != 0) return -1;
  const pid_t child = fork();
  if (child == 0) {
    OV_P_0001_02_Shm shm(name);
    // The && binds tighter than the ?:, so inChild runs only on a valid attachment and any failure
    // sends 'n'.
    char c = shm.IsValid() && inChild(shm) ? 'y' : 'n';
    (void)!write(toParent[1], &c, 1);
    // The child never leaves this scope, so its destructor doesn't run. Killing it then looks like
    // a crash, with no orderly detach.
    for (;;) pause();
  }
  char c = 0;
  const bool ready = child > 0 && read(toParent[0], &c, 1) == 1 && c == 'y';
  close(toParent[0]);
  close(toParent[1]);
  // A child that could not get ready is killed and reaped here, so the caller has no process to
  // clean up when it gets -1.
  if (!ready && child > 0) {
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    return -1;
  }
  return child;
}
}  // namespace

TEST_F(ShmTest, FirstProgramFindsAClearedStampedRecord) {
  OV_P_0001_02_Shm shm(Name());
  ASSERT_TRUE(shm.IsValid()) << shm.GetErrorText();
  EXPECT_FALSE(shm.WasStale());
  auto* record = shm.GetRecord();
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(static_cast<void*>(record), shm.GetView());
  const auto* bytes = reinterpret_cast<const unsigned char*>(record);

  const std::string version = GetGenericSimFileRevision();
  ASSERT_EQ(version, " OV_P_0001_02_genericSim $Revision: 5.0.2");
  // The version text is 41 characters long, counting its leading space; the remaining 23 of the 64
  // bytes must be zero.
  EXPECT_EQ(std::memcmp(bytes, version.data(), 41), 0);
  for (int i = 41; i < 64; ++i) EXPECT_EQ(bytes[i], 0) << i;
  EXPECT_EQ(record->AttachCount, 1);

  // Section table: each slot is the section's start address in this process.
  const auto base = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(record));
  // The slots hold 32 bits, so only the low half of a 64-bit address is compared. Slot 8 has no
  // section and stays 0.
  const uint32_t expected[10] = {base,         base + 25840,  base + 59968, base + 67160,
                                 base + 93568, base + 98248,  base + 103136, base + 106056,
                                 0,            base + 1096};
  for (int i = 0; i < 10; ++i) EXPECT_EQ(static_cast<uint32_t>(record->SectionTable[i]), expected[i]) << i;

  // Everything else is zero.
  for (size_t i = 64; i < sizeof(OV_P_0001_02_genericSim); ++i) {
    // These 40 bytes are the ten 4-byte slots of the section table, checked above.
    if (i >= 2008 && i < 2048) continue;
    // The attach count, which is already 1.
    if (i >= 103124 && i < 103128) continue;
    ASSERT_EQ(bytes[i], 0) << "offset " << i;
  }
}

TEST_F(ShmTest, ObjectIsOwnerOnlyAndSizedToTheRecord) {
  OV_P_0001_02_Shm shm(Name());
  ASSERT_TRUE(shm.IsValid());
  platform::SharedMemory probe;
  ASSERT_TRUE(probe.OpenExisting(name_));
  EXPECT_EQ(probe.ObjectSize(), 113176);
  struct stat info {};
  // Linux shows POSIX shared memory objects as files under /dev/shm, so stat can read the
  // permission bits.
  ASSERT_EQ(stat(("/dev/shm/" + name_).c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(ShmTest, SecondAttachmentInProcessAndForkedChildCountAndKeepData) {
  OV_P_0001_02_Shm first(Name());
  ASSERT_TRUE(first.IsValid());
  auto* record = first.GetRecord();
  // Values a cleared record could not hold, so a later attachment that wiped the record would be
  // noticed.
  generic_sim::CopyToField(record->StartUpProgress.Title, "PELMORA");
  record->AircraftAltitude = 1234.5;

  {
    OV_P_0001_02_Shm second(Name());
    ASSERT_TRUE(second.IsValid()) << second.GetErrorText();
    EXPECT_FALSE(second.WasStale());
    EXPECT_EQ(record->AttachCount, 2);
    EXPECT_EQ(second.GetRecord()->AircraftAltitude, 1234.5);
  }
  // The inner attachment has been destroyed, which lowers the count but leaves the data and the
  // name alone.
  EXPECT_EQ(record->AttachCount, 1);
  EXPECT_EQ(record->AircraftAltitude, 1234.5);
  EXPECT_TRUE(ObjectExists(name_));

  // One pipe tells the parent that the child is attached, the other tells the child that it may
  // detach.
  int toParent[2];
  int toChild[2];
  ASSERT_EQ(pipe(toParent), 0);
  ASSERT_EQ(pipe(toChild), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The code is declared outside the inner block so that it is still there after shm has been
    // destroyed.
    int code = 1;
    {
      OV_P_0001_02_Shm shm(Name());
      if (shm.IsValid() && shm.GetRecord()->AircraftAltitude == 1234.5 &&
          generic_sim::RecordText(shm.GetRecord()->StartUpProgress.Title) == "PELMORA") {
        code = 0;
      }
      char c = 'a';
      (void)!write(toParent[1], &c, 1);
      (void)!read(toChild[0], &c, 1);  // stay attached until the parent has looked
    }
    // _exit runs no destructors, so the child's inherited copy of first doesn't lower the count a
    // second time. The child's own shm was in the inner block for the same reason: it has to
    // detach before this line.
    _exit(code);
  }
  char c = 0;
  // Blocks until the child has attached; without this wait the count below could still be 1.
  ASSERT_EQ(read(toParent[0], &c, 1), 1);
  EXPECT_EQ(record->AttachCount, 2);
  ASSERT_EQ(write(toChild[1], &c, 1), 1);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  // waitpid has returned, so the child's detach is complete and only the parent is left.
  EXPECT_EQ(record->AttachCount, 1);
  EXPECT_EQ(record->AircraftAltitude, 1234.5);
  EXPECT_EQ(generic_sim::RecordText(record->StartUpProgress.Title), "PELMORA");
  for (int fd : {toParent[0], toParent[1], toChild[0], toChild[1]}) close(fd);
}

TEST_F(ShmTest, ProgramsAttachingAtOnceAreEachCounted) {
  constexpr int kChildren = 8;
  OV_P_0001_02_Shm first(Name());
  ASSERT_TRUE(first.IsValid());
  int attached[2];
  int release[2];
  ASSERT_EQ(pipe(attached), 0);
  ASSERT_EQ(pipe(release), 0);
  pid_t children[kChildren];
  // The children are started without waiting for one another, so their attachments can overlap and
  // a count raised without locking could lose one.
  for (pid_t& child : children) {
    child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      bool valid = false;
      {
        OV_P_0001_02_Shm shm(Name());
        valid = shm.IsValid();
        char c = valid ? 'y' : 'n';
        (void)!write(attached[1], &c, 1);
        (void)!read(release[0], &c, 1);
      }
      _exit(valid ? 0 : 1);
    }
  }
  // Reads one answer per child, so all eight are attached before the count is compared with 8 + 1.
  for (int i = 0; i < kChildren; ++i) {
    char c = 0;
    ASSERT_EQ(read(attached[0], &c, 1), 1);
    EXPECT_EQ(c, 'y');
  }
  EXPECT_EQ(first.GetRecord()->AttachCount, kChildren + 1);
  // Each child reads a single byte, so eight bytes release all of them whatever order they run in.
  const std::string go(kChildren, 'g');
  ASSERT_EQ(write(release[1], go.data(), go.size()), kChildren);
  for (pid_t child : children) {
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  EXPECT_EQ(first.GetRecord()->AttachCount, 1);
  EXPECT_TRUE(ObjectExists(name_));
  for (int fd : {attached[0], attached[1], release[0], release[1]}) close(fd);
}

TEST_F(ShmTest, LastProgramToDetachRemovesTheName) {
  {
    OV_P_0001_02_Shm shm(Name());
    ASSERT_TRUE(shm.IsValid());
    EXPECT_TRUE(ObjectExists(name_));
  }
  EXPECT_FALSE(ObjectExists(name_));
  // A later program starts again from a cleared record.
  OV_P_0001_02_Shm later(Name());
  // The name was gone, so this is a new object and not a stale one, and WasStale() stays false.
  ASSERT_TRUE(later.IsValid());
  EXPECT_EQ(later.GetRecord()->AttachCount, 1);
  EXPECT_FALSE(later.WasStale());
}

// A start-up message sent after its record was unmapped is dropped; had it
// been written, the unmapped page would end the test with a fault.
TEST_F(ShmTest, StartUpMessagesAfterDetachingAreDropped) {
  auto shm = std::make_unique<OV_P_0001_02_Shm>(Name());
  ASSERT_TRUE(shm->IsValid());
  OVP0001_02_InitMessage messages(shm->GetRecord(), 5);
  messages.SendMessage("Model", "attached");
  EXPECT_EQ(shm->GetRecord()->InitMessages[5].Count, 1);
  // Gives a nonzero number for a record that is mapped now and 0 for ordinary memory, as the plain
  // record below shows.
  const uint64_t mapped = OV_P_0001_02_Shm::MappingGeneration(shm->GetRecord());
  EXPECT_NE(mapped, 0u);
  // Unmaps the record while messages, created from its address, lives on.
  shm.reset();
  messages.SendMessage("Model", "after detaching");
  messages.SetRevisionInfo("Model", "1.0", "after detaching");

  // Memory the process never mapped keeps taking messages.
  auto plain = std::make_unique<OV_P_0001_02_genericSim>();
  EXPECT_EQ(OV_P_0001_02_Shm::MappingGeneration(plain.get()), 0u);
  OVP0001_02_InitMessage onPlain(plain.get(), 5);
  onPlain.SendMessage("Model", "plain");
  EXPECT_EQ(plain->InitMessages[5].Count, 1);
}

TEST_F(ShmTest, LastProgramRemovesTheNameEvenWhenACrashLeftTheCountHigh) {
  {
    OV_P_0001_02_Shm shm(Name());
    ASSERT_TRUE(shm.IsValid());
    // Detaching takes the count from 3 to 2 and not to 0, yet the name must go, so the count alone
    // can't decide who is last.
    shm.GetRecord()->AttachCount = 3;  // two attached programs died without detaching
  }
  EXPECT_FALSE(ObjectExists(name_));
}

TEST_F(ShmTest, OtherBuildIsRefusedWithCountUnchanged) {
  OV_P_0001_02_Shm first(Name());
  ASSERT_TRUE(first.IsValid());
  {
    // The second argument replaces the version text this attachment expects, which imitates a
    // program from another build.
    OV_P_0001_02_Shm other(Name(), " OV_P_0001_02_genericSim $Revision: 5.0.3");
    EXPECT_FALSE(other.IsValid());
    // A refused attachment stays mapped but gives out no record. It was never counted, so its
    // destructor must not lower the count either.
    EXPECT_TRUE(other.IsAttached());
    EXPECT_EQ(other.GetRecord(), nullptr);
    EXPECT_STREQ(other.GetErrorText(), kMismatch);
    EXPECT_EQ(first.GetRecord()->AttachCount, 1);
  }
  EXPECT_EQ(first.GetRecord()->AttachCount, 1);
  EXPECT_TRUE(ObjectExists(name_));
}

TEST_F(ShmTest, RecordOfAnotherBuildRefusesThisOne) {
  // Here the other build comes first and stamps its own text, so this build is the one refused.
  OV_P_0001_02_Shm other(Name(), " OV_P_0001_02_genericSim $Revision: 4.9");
  ASSERT_TRUE(other.IsValid());
  OV_P_0001_02_Shm ours(Name());
  EXPECT_FALSE(ours.IsValid());
  EXPECT_STREQ(ours.GetErrorText(), kMismatch);
  EXPECT_EQ(other.GetRecord()->AttachCount, 1);
}

TEST_F(ShmTest, VersionTextWithoutTerminatorNeverMatches) {
  OV_P_0001_02_Shm first(Name());
  ASSERT_TRUE(first.IsValid());
  // This build's text, but the rest of the 64 bytes filled instead of zero.
  std::memset(first.GetRecord()->VersionText + 41, 'x', 23);
  // 41 + 23 = 64 bytes, so the text now runs to the end of the field. Comparing only the first 41
  // would wrongly accept it.
  OV_P_0001_02_Shm same(Name());
  EXPECT_FALSE(same.IsValid());
  EXPECT_STREQ(same.GetErrorText(), kMismatch);
}

TEST_F(ShmTest, BlockOfAnotherSizeIsRefusedWithoutMapping) {
  // Another program holds a block of the wrong size.
  platform::SharedMemory foreign;
  ASSERT_TRUE(foreign.CreateNew(name_, 4096));
  // The shared lock marks the block as in use. Without it the block would count as stale and be
  // resized, as in the test of a stale block further down.
  ASSERT_TRUE(foreign.LockShared());
  OV_P_0001_02_Shm ours(Name());
  EXPECT_FALSE(ours.IsValid());
  EXPECT_TRUE(ours.SizeMismatch());
  EXPECT_EQ(ours.GetView(), nullptr);
  EXPECT_STREQ(ours.GetErrorText(), kMismatch);
  // The refused program must leave the size alone, because the holder still uses the block.
  EXPECT_EQ(foreign.ObjectSize(), 4096);
}

TEST_F(ShmTest, RecordLeftByAKilledProgramIsTreatedAsNew) {
  const pid_t child = StartAttachedChild(Name(), [](OV_P_0001_02_Shm& shm) {
    // A high count must not make the record look used: once its only holder is dead, the next
    // program starts again at 1.
    shm.GetRecord()->AttachCount = 7;  // as if other programs had attached
    shm.GetRecord()->AircraftAltitude = 99.0;
    return true;
  });
  ASSERT_GT(child, 0);
  kill(child, SIGKILL);
  int status = 0;
  // Waits until the child is really gone, since its hold on the object ends only with the process.
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  ASSERT_TRUE(ObjectExists(name_));  // the crashed program could not remove it

  OV_P_0001_02_Shm next(Name());
  ASSERT_TRUE(next.IsValid()) << next.GetErrorText();
  EXPECT_TRUE(next.WasStale());
  EXPECT_EQ(next.GetRecord()->AttachCount, 1);
  // The 99.0 left by the child has been cleared along with the old count.
  EXPECT_EQ(next.GetRecord()->AircraftAltitude, 0.0);
  EXPECT_EQ(generic_sim::RecordText(next.GetRecord()->VersionText), GetGenericSimFileRevision());
}

TEST_F(ShmTest, StaleBlockOfAnotherSizeIsResized) {
  {
    platform::SharedMemory left;
    ASSERT_TRUE(left.CreateNew(name_, 100));
  }  // closed without unlinking: nobody holds it
  OV_P_0001_02_Shm shm(Name());
  ASSERT_TRUE(shm.IsValid()) << shm.GetErrorText();
  // The name already existed but nobody held it, so the block is taken over and brought to the
  // record's size.
  EXPECT_TRUE(shm.WasStale());
  platform::SharedMemory probe;
  ASSERT_TRUE(probe.OpenExisting(name_));
  EXPECT_EQ(probe.ObjectSize(), 113176);
}

TEST(ShmName, EnvironmentChoosesTheObjectName) {
  // The variable may be set in the shell that runs the tests, so it is removed before the default
  // name is checked.
  unsetenv("PELMORA_SHM_NAME");
  EXPECT_STREQ(OV_P_0001_02_Shm::DefaultObjectName(), "GenericSimSharedMemory");
  setenv("PELMORA_SHM_NAME", "PelmoraOther", 1);
  EXPECT_STREQ(OV_P_0001_02_Shm::DefaultObjectName(), "PelmoraOther");
  unsetenv("PELMORA_SHM_NAME");
  // POSIX object names begin with a slash, which ObjectName adds.
  EXPECT_EQ(platform::SharedMemory::ObjectName("GenericSimSharedMemory"), "/GenericSimSharedMemory");
}

// The simulator's claim on a record lives with its process: a second claim
// fails while it runs (other programs still attach), and a killed simulator
// leaves nothing that blocks the next one.
TEST_F(ShmTest, OneSimulatorClaimsTheRecordWhileItLives) {
  const pid_t child = StartAttachedChild(Name(), [](OV_P_0001_02_Shm& shm) { return shm.ClaimSimulator(); });
  ASSERT_GT(child, 0);

  OV_P_0001_02_Shm second(Name());
  ASSERT_TRUE(second.IsValid()) << second.GetErrorText();
  // The attachment itself is valid; only the claim is refused, because the living child holds it.
  EXPECT_FALSE(second.ClaimSimulator());

  kill(child, SIGKILL);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // The same attachment can try again, and succeeds once the child has been killed and reaped.
  EXPECT_TRUE(second.ClaimSimulator());
  OV_P_0001_02_Shm third(Name());
  ASSERT_TRUE(third.IsValid());
  // The claim belongs to one attachment, so a different one is refused even within the process
  // that holds it.
  EXPECT_FALSE(third.ClaimSimulator()) << "a second attachment in the same process";
}

TEST_F(ShmTest, ARefusedRecordIsNeverClaimed) {
  OV_P_0001_02_Shm other(Name(), "another build");
  OV_P_0001_02_Shm refused(Name());
  ASSERT_FALSE(refused.IsValid());
  // Nobody has claimed this record, so the refusal comes from the attachment being invalid.
  EXPECT_FALSE(refused.ClaimSimulator());
}
