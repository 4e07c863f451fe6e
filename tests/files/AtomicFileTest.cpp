/*
 * Tests WriteBlockFile, which puts a block in place of a target file and reports a WriteResult:
 * the outcome, the error, the kind of file met and whether an old file was kept, replaced or
 * absent. The AtomicFile fixture gives each test a fresh folder, a block with a known byte
 * pattern, and a FailingOps that tests arm to fail single file operations, count calls or stop the
 * writer. Parameterised suites run every fault and every name length both with and without unnamed
 * temporary files, through the noUnnamed switch. Success is judged on the bytes read back and on
 * the exact list of names left in the folder.
 */
#include "files/AtomicFile.hpp"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <tuple>

#include "files/FileSteps.hpp"
#include "support/FailingOps.hpp"
#include "support/KillPoints.hpp"
#include "support/TempDir.hpp"

namespace tessara::files {
namespace {

namespace fs = std::filesystem;

class AtomicFile : public testing::Test {
 protected:
  // Fills the block with i * 7 cut to a byte, so byte 40 holds 280 mod 256 = 24; a repeating but
  // position-dependent pattern lets a comparison tell a complete write from a partial or shifted
  // one.
  AtomicFile() {
    for (std::size_t i = 0; i < BlockSize; ++i) {
      block[i] = static_cast<std::uint8_t>(i * 7);
    }
  }
  // Gives the block as a string of exactly BlockSize bytes, the same form ReadAll returns, so file
  // contents compare with one equality.
  [[nodiscard]] std::string BlockBytes() const {
    return {reinterpret_cast<const char*>(block.data()), BlockSize};
  }

  test::TempDir dir;
  ImageBytes block;
  // Tests that need no faults call the overload without ops; only those that arm faults or count
  // calls pass this object.
  test::FailingOps ops;
};

// The first write finds no file and reports None; the second meets a 2000-byte file of another
// length and must leave exactly the block, with no temporary name beside it.
TEST_F(AtomicFile, WritesExactlyTheBlockAndReplacesAnOldFile) {
  const auto path = dir / "layout.rbn";
  const WriteResult created = WriteBlockFile(path, block);
  ASSERT_TRUE(created.Ok());
  EXPECT_EQ(created.oldFile, OldFile::None);
  test::WriteAll(path, std::string(2000, 'o'));
  const WriteResult replaced = WriteBlockFile(path, block);
  ASSERT_TRUE(replaced.Ok());
  EXPECT_EQ(replaced.oldFile, OldFile::Replaced);
  EXPECT_EQ(test::ReadAll(path), BlockBytes());
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"layout.rbn"});
}

// One row of the fault table: a label for failure messages, a function that arms the fault on a
// FailingOps, and the outcome and error code the write must then report.
struct Failure {
  const char* what;
  void (*arm)(test::FailingOps&);
  WriteOutcome outcome;
  std::errc reason;
};

// Each failure with and without unnamed temporary files.
class AtomicFileFailure : public AtomicFile,
                          public testing::WithParamInterface<std::tuple<Failure, bool>> {};

// With the fault armed, the write must fail with the listed outcome and error, while the old file
// stays byte for byte and no temporary name is left.
TEST_P(AtomicFileFailure, LeavesTheOldFileAndNoTemporaryFileAndSaysWhy) {
  const auto& [failure, unnamed] = GetParam();
  const auto path = dir / "layout.rbn";
  test::WriteAll(path, "the old layout");
  // The bool parameter is true when unnamed files may be used, so it is inverted for noUnnamed.
  ops.noUnnamed = !unnamed;
  failure.arm(ops);
  const WriteResult result = WriteBlockFile(path, block, ops);
  EXPECT_EQ(result.outcome, failure.outcome) << failure.what;
  EXPECT_EQ(result.error, std::make_error_code(failure.reason)) << failure.what;
  EXPECT_EQ(result.oldFile, OldFile::Kept) << failure.what;
  EXPECT_EQ(test::ReadAll(path), "the old layout") << failure.what;
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"layout.rbn"}) << failure.what;

  // Where there was no file, there is none afterwards, and the result says there was none.
  test::FailingOps again;
  // A second FailingOps is armed afresh, because a fault set by call position or by remaining
  // space may already be spent by the first write.
  again.noUnnamed = !unnamed;
  failure.arm(again);
  const WriteResult fresh = WriteBlockFile(dir / "new.rbn", block, again);
  EXPECT_EQ(fresh.outcome, failure.outcome) << failure.what;
  EXPECT_EQ(fresh.oldFile, OldFile::None) << failure.what;
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"layout.rbn"}) << failure.what;
}

// Five faults times both settings of unnamed files give ten cases; the disk-full row leaves only
// 123 bytes of room, so the write runs out partway through the block, and the close row arms one
// call by position rather than every call.
INSTANTIATE_TEST_SUITE_P(
    Faults, AtomicFileFailure,
    testing::Combine(
        testing::Values(Failure{"cannot create",
                                [](test::FailingOps& o) {
                                  // Creating the temporary file is refused, so no byte is written
                                  // and CannotCreate carries the refusal as its error.
                                  o.create.Always(
                                      std::make_error_code(std::errc::permission_denied));
                                },
                                WriteOutcome::CannotCreate, std::errc::permission_denied},
                        Failure{"disk full midway", [](test::FailingOps& o) { o.spaceLeft = 123; },
                                WriteOutcome::WriteFailed, std::errc::no_space_on_device},
                        Failure{"sync fails", [](test::FailingOps& o) { o.sync.Always(); },
                                WriteOutcome::WriteFailed, std::errc::io_error},
                        Failure{"close fails", [](test::FailingOps& o) { o.close.At(0); },
                                WriteOutcome::WriteFailed, std::errc::io_error},
                        Failure{"rename fails",
                                [](test::FailingOps& o) {
                                  // Even when every byte is written and only the final rename
                                  // fails, the result is WriteFailed and the old file stays.
                                  o.rename.Always(
                                      std::make_error_code(std::errc::no_space_on_device));
                                },
                                WriteOutcome::WriteFailed, std::errc::no_space_on_device}),
        testing::Bool()));

// The new name is synced in its folder; where that fails, the result says that the new file
// took the old one's place but may not survive a power cut.
TEST_F(AtomicFile, TheFolderIsSyncedAfterTheRename) {
  const auto path = dir / "layout.rbn";
  test::WriteAll(path, "the old layout");
  ASSERT_TRUE(WriteBlockFile(path, block, ops).Ok());
  // One successful replacement syncs the folder exactly once.
  EXPECT_EQ(ops.syncFolder.calls, 1);

  test::FailingOps syncFails;
  // With only the folder sync failing, the rename has already happened: the outcome is
  // WriteFailed, yet oldFile is Replaced and the file already holds the new block.
  syncFails.syncFolder.Always();
  const WriteResult result = WriteBlockFile(path, block, syncFails);
  EXPECT_EQ(result.outcome, WriteOutcome::WriteFailed);
  EXPECT_EQ(result.oldFile, OldFile::Replaced);
  EXPECT_EQ(test::ReadAll(path), BlockBytes());
}

// On Linux the new file has no name until it is complete: a writer stopped in the middle of
// its bytes leaves nothing but the target in the folder.
TEST_F(AtomicFile, AnUnfinishedFileHasNoNameInTheFolder) {
  const auto path = dir / "layout.rbn";
  test::WriteAll(path, "the old layout");
  // The write runs in a child process held at kill point 2, and the checks below run while it is
  // still stopped there.
  const test::StoppedChild writing(2, [&](FileOps& stopping) {
    (void)WriteBlockFile(path, block, stopping);  // 0 lock, 1 unnamed file, 2 its bytes
  });
  // Without this the folder checks would prove nothing, since a child that never reached step 2
  // also leaves the old file alone.
  ASSERT_TRUE(writing.Stopped());
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"layout.rbn"});
  EXPECT_EQ(test::ReadAll(path), "the old layout");
}

TEST_F(AtomicFile, AFolderIsNoTargetAndAMissingFolderSaysSo) {
  fs::create_directory(dir / "taken.rbn");
  const WriteResult folder = WriteBlockFile(dir / "taken.rbn", block);
  EXPECT_EQ(folder.outcome, WriteOutcome::NotRegular);
  EXPECT_EQ(folder.kind, FileKind::Folder);
  EXPECT_TRUE(fs::is_directory(dir / "taken.rbn"));
  // A missing parent folder cannot be created into, and the error names the missing path rather
  // than a generic failure.
  const WriteResult missing = WriteBlockFile(dir / "missing" / "x.rbn", block);
  EXPECT_EQ(missing.outcome, WriteOutcome::CannotCreate);
  EXPECT_EQ(missing.error, std::errc::no_such_file_or_directory);
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"taken.rbn"});
}

TEST_F(AtomicFile, AReplacedFileKeepsItsPermissions) {
  const auto path = dir / "patch.bin";
  test::WriteAll(path, "old");
  // Mode 0640 is set so that a replacement created with default permissions would show a different
  // mode.
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  ASSERT_TRUE(WriteBlockFile(path, block).Ok());
  EXPECT_EQ(fs::status(path).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(AtomicFile, AReplacedFileKeepsItsOwnerAndGroup) {
  if (::geteuid() != 0) {
    GTEST_SKIP() << "only root can give a file to another owner to begin with";
  }
  const auto path = dir / "patch.bin";
  test::WriteAll(path, "old");
  // Ids other than the test process's own, so a new file created by root would show root's ids
  // instead.
  ASSERT_EQ(::chown(path.c_str(), 1234, 5678), 0);
  ASSERT_TRUE(WriteBlockFile(path, block).Ok());
  struct stat status {};
  ASSERT_EQ(::stat(path.c_str(), &status), 0);
  EXPECT_EQ(status.st_uid, 1234U);
  EXPECT_EQ(status.st_gid, 5678U);
}

TEST_F(AtomicFile, AFileWithoutAWriteBitIsWriteProtectedEvenForRoot) {
  const auto path = dir / "layout.rbn";
  test::WriteAll(path, "kept");
  // Root passes access checks, so the refusal here can only come from the missing write bits in
  // the mode.
  fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const WriteResult result = WriteBlockFile(path, block);
  EXPECT_EQ(result.outcome, WriteOutcome::WriteProtected);
  EXPECT_EQ(result.error, std::errc::permission_denied);
  EXPECT_EQ(test::ReadAll(path), "kept");
}

TEST_F(AtomicFile, AFileTheProcessMayNotWriteIsWriteProtected) {
  const auto path = dir / "layout.rbn";
  test::WriteAll(path, "kept");
  // The mode keeps its write bits; only the access check says no, and that alone must give
  // WriteProtected.
  ops.checkWritable.Always(std::make_error_code(std::errc::permission_denied));
  EXPECT_EQ(WriteBlockFile(path, block, ops).outcome, WriteOutcome::WriteProtected);
  EXPECT_EQ(test::ReadAll(path), "kept");
}

class NameLength : public AtomicFile, public testing::WithParamInterface<std::tuple<int, bool>> {};

// A name that the file system takes is written, however close to its limit of 255 bytes:
// the temporary name does not grow with it.
TEST_P(NameLength, EveryNameTheFileSystemTakesIsWritten) {
  const auto [length, unnamed] = GetParam();
  ops.noUnnamed = !unnamed;
  // The name is length - 4 letters plus ".rbn", so it is exactly length bytes: 256 gives 252 + 4 =
  // 256, one over the limit.
  const auto path = dir / (std::string(static_cast<std::size_t>(length) - 4, 'n') + ".rbn");
  const WriteResult result = WriteBlockFile(path, block, ops);
  if (length <= 255) {
    ASSERT_TRUE(result.Ok()) << result.error.message();
    EXPECT_EQ(test::ReadAll(path), BlockBytes());
    EXPECT_EQ(dir.Names().size(), 1U);
  } else {
    EXPECT_EQ(result.outcome, WriteOutcome::CannotCreate);
    EXPECT_EQ(result.error, std::errc::filename_too_long);
    // A refused name leaves the folder empty, in both the unnamed and the named mode.
    EXPECT_TRUE(dir.Names().empty());
  }
}

// Lengths from short to exactly the limit, plus one past it, each with and without unnamed files.
INSTANTIATE_TEST_SUITE_P(Lengths, NameLength,
                         testing::Combine(testing::Values(5, 200, 243, 244, 250, 255, 256),
                                          testing::Bool()));

TEST_F(AtomicFile, ALinkIsWrittenThroughAndKept) {
  fs::create_directory(dir / "real");
  test::WriteAll(dir / "real" / "layout.rbn", "old");
  // chain.rbn points at link.rbn, which points at real/layout.rbn, so the write must follow two
  // links to reach the file.
  fs::create_symlink("real/layout.rbn", dir / "link.rbn");
  fs::create_symlink("link.rbn", dir / "chain.rbn");
  const WriteResult result = WriteBlockFile(dir / "chain.rbn", block);
  ASSERT_TRUE(result.Ok()) << result.error.message();
  EXPECT_EQ(result.oldFile, OldFile::Replaced);
  EXPECT_TRUE(fs::is_symlink(dir / "chain.rbn"));
  EXPECT_TRUE(fs::is_symlink(dir / "link.rbn"));
  EXPECT_EQ(test::ReadAll(dir / "real" / "layout.rbn"), BlockBytes());
  // Three names at the top: the real folder and both links, none of them replaced by a plain file.
  EXPECT_EQ(dir.Names().size(), 3U);
}

TEST_F(AtomicFile, ADanglingLinkCreatesItsTarget) {
  // The link points at a name that does not exist yet; the block is written there, and the link
  // stays a link.
  fs::create_symlink("made.rbn", dir / "link.rbn");
  const WriteResult result = WriteBlockFile(dir / "link.rbn", block);
  ASSERT_TRUE(result.Ok()) << result.error.message();
  EXPECT_EQ(result.oldFile, OldFile::None);
  EXPECT_TRUE(fs::is_symlink(dir / "link.rbn"));
  EXPECT_EQ(test::ReadAll(dir / "made.rbn"), BlockBytes());
}

TEST_F(AtomicFile, ALoopOfLinksIsRefused) {
  fs::create_symlink("b.rbn", dir / "a.rbn");
  fs::create_symlink("a.rbn", dir / "b.rbn");
  const WriteResult result = WriteBlockFile(dir / "a.rbn", block);
  EXPECT_EQ(result.outcome, WriteOutcome::CannotCreate);
  // The loop is reported as too many link levels, and neither link is touched.
  EXPECT_EQ(result.error, std::errc::too_many_symbolic_link_levels);
  EXPECT_EQ(dir.Names().size(), 2U);
}

// A FIFO, a socket and a device, directly or through a link: refused at once, untouched.
TEST_F(AtomicFile, SpecialFilesAreRefusedWithoutWaiting) {
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0644), 0);
  const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string socketPath = (dir / "sock").string();
  ASSERT_LT(socketPath.size(), sizeof(address.sun_path));
  socketPath.copy(address.sun_path, socketPath.size());
  ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
  // A link to a character device, and below one to the FIFO, so each kind is also met through a
  // link.
  fs::create_symlink("/dev/null", dir / "null.rbn");
  fs::create_symlink("fifo", dir / "fifo-link.rbn");

  // The kind reported is that of the file the name finally reaches, so the FIFO link reports Fifo.
  for (const auto& [name, kind] : {std::pair{"fifo", FileKind::Fifo},
                                   {"sock", FileKind::Socket},
                                   {"null.rbn", FileKind::Device},
                                   {"fifo-link.rbn", FileKind::Fifo}}) {
    const WriteResult result = WriteBlockFile(dir / name, block);
    EXPECT_EQ(result.outcome, WriteOutcome::NotRegular) << name;
    EXPECT_EQ(result.kind, kind) << name;
  }
  ::close(sock);
  EXPECT_TRUE(fs::is_fifo(dir / "fifo"));
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
  // fifo, sock and the two links: no temporary name is left beside them.
  EXPECT_EQ(dir.Names().size(), 4U);
}

// A name taken by a dangling link that someone else planted (as in a shared folder) is
// no reason to give up: another name is tried, and the planted link is left alone.
TEST_F(AtomicFile, ATemporaryNameThatIsTakenIsTriedAgain) {
  for (const bool unnamed : {true, false}) {
    test::FailingOps clashing;
    clashing.noUnnamed = !unnamed;
    // The writer draws temporary names from these numbers in order, so 11, 12 and 13 meet the
    // planted links and 14 is used.
    clashing.randomNumbers = {11, 12, 13, 14};
    for (const std::uint64_t taken : {11U, 12U, 13U}) {
      fs::create_symlink("/nonexistent/target", dir / steps::TemporaryNameFor(taken));
    }
    const WriteResult result = WriteBlockFile(dir / "layout.rbn", block, clashing);
    ASSERT_TRUE(result.Ok()) << unnamed << ": " << result.error.message();
    EXPECT_EQ(test::ReadAll(dir / "layout.rbn"), BlockBytes());
    for (const std::uint64_t taken : {11U, 12U, 13U}) {
      EXPECT_TRUE(fs::is_symlink(dir / steps::TemporaryNameFor(taken)));
      // The planted links are removed so the second pass starts in a folder holding only the
      // target.
      fs::remove(dir / steps::TemporaryNameFor(taken));
    }
    // The temporary name that was used is gone after success, whether the file was unnamed or
    // renamed.
    EXPECT_FALSE(fs::exists(dir / steps::TemporaryNameFor(14)));
  }
}

TEST_F(AtomicFile, StaleTemporaryFilesOfAKilledWriterAreRemoved) {
  // A file under the temporary name for 99, as a writer killed before its rename would leave.
  test::WriteAll(dir / steps::TemporaryNameFor(99), "left by a killed writer");
  // Shares a leading part with temporary names but not their whole form, so it must survive the
  // cleanup.
  test::WriteAll(dir / ".tessara-notes.txt", "not of the pattern");
  ASSERT_TRUE(WriteBlockFile(dir / "layout.rbn", block).Ok());
  auto names = dir.Names();
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{".tessara-notes.txt", "layout.rbn"}));
}

// Some network file systems refuse a lock on a folder: the write goes on, atomic still, but
// removes no temporary file, since it could be another writer's.
TEST_F(AtomicFile, AFolderThatTakesNoLockIsStillWrittenAtomically) {
  const auto path = dir / "layout.rbn";
  test::WriteAll(path, "the old layout");
  test::WriteAll(dir / steps::TemporaryNameFor(77), "perhaps another writer's");
  // Every lock on the folder is refused with no_lock_available.
  ops.lock.Always(std::make_error_code(std::errc::no_lock_available));
  const WriteResult result = WriteBlockFile(path, block, ops);
  ASSERT_TRUE(result.Ok()) << result.error.message();
  EXPECT_EQ(test::ReadAll(path), BlockBytes());
  // The stale-looking file survives because no lock proves its writer is gone.
  EXPECT_TRUE(fs::exists(dir / steps::TemporaryNameFor(77)));
}

// Killed at any step of the write, with or without unnamed files: the target holds the old
// or the new bytes, never a mix, and the next write leaves no temporary file behind.
TEST_F(AtomicFile, AKillAtAnyStepLeavesTheOldOrTheNewFile) {
  // Both passes reuse the same target name; FinishInterruptedWrites leaves only it after each run.
  for (const bool unnamed : {true, false}) {
    const auto path = dir / "layout.rbn";
    test::Run run = test::Run::KilledAtStep;
    int step = 0;
    // Each run kills the writer one step later, until a run finishes; step then ends one past the
    // finishing step.
    for (; run == test::Run::KilledAtStep; ++step) {
      test::WriteAll(path, "the old layout");
      run = test::RunAndKillAt(
          step, [&](FileOps& stopping) { (void)WriteBlockFile(path, block, stopping); }, unnamed);
      const std::string now = test::ReadAll(path);
      EXPECT_TRUE(now == "the old layout" || now == BlockBytes()) << "step " << step;
      // Cleans up what the killed writer left, so the next step starts from the old file alone.
      ASSERT_TRUE(FinishInterruptedWrites(path).Ok());
      EXPECT_EQ(dir.Names(), std::vector<std::string>{"layout.rbn"}) << "step " << step;
    }
    EXPECT_EQ(run, test::Run::Finished);
    // step over 4 means the finishing run came at step 4 or later, so at least kill points 0 to 3
    // were each hit.
    EXPECT_GT(step, 4);
  }
}

}  // namespace
}  // namespace tessara::files
