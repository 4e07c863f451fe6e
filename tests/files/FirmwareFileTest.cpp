/*
 * Tests reading and patching in place one BlockSize block inside a large firmware file, together
 * with the rollback record that guards each patch. The fixture writes fresh noise to firmware.bin
 * and builds a patch pattern. It also picks the block offset of FirmwareProfiles[3]; Patched and
 * Block derive the expected contents from these. Tests inject faults through FailingOps, kill a
 * child at each step through RunAndKillAt, or stop a child while it holds its lock. They then
 * check that the file ends as the old block or the new one, and that the next read or patch
 * repairs a torn block and removes the record.
 */
#include "files/FirmwareFile.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>

#include "model/FirmwareProfile.hpp"
#include "support/FailingOps.hpp"
#include "support/KillPoints.hpp"
#include "support/TempDir.hpp"

namespace tessara::files {
namespace {

namespace fs = std::filesystem;

// Equals 5,243,003 bytes, so the block of each profile must end at or before this size for the
// per-profile tests to read it whole.
constexpr std::size_t kFirmwareSize = 5 * 1024 * 1024 + 123;  // past the block of every build

class FirmwareFile : public testing::Test {
 protected:
  // The file is rewritten for every test, so each test starts from the unpatched firmware. Patch
  // byte i is 0xA0 XOR i, truncated to 8 bits: byte 1 is 0xA1 and byte 0xA0 is 0x00.
  FirmwareFile() : firmware(test::Noise(kFirmwareSize, 42)) {
    test::WriteAll(path, firmware);
    for (std::size_t i = 0; i < BlockSize; ++i) {
      patch[i] = static_cast<std::uint8_t>(0xA0 ^ i);
    }
  }
  // Views the first BlockSize bytes of the patch array as a string, so they can be compared with
  // the file contents that test::ReadAll returns.
  [[nodiscard]] std::string PatchBytes() const {
    return {reinterpret_cast<const char*>(patch.data()), BlockSize};
  }
  // The file expected after a successful patch at offset: the original firmware of the same
  // length, with exactly BlockSize bytes replaced.
  [[nodiscard]] std::string Patched() const {
    std::string expected = firmware;
    expected.replace(offset, BlockSize, PatchBytes());
    return expected;
  }
  // Cuts the block at offset out of any whole-file copy; the tests use it to compare torn halves
  // and repaired blocks.
  [[nodiscard]] std::string Block(const std::string& bytes) const {
    return bytes.substr(offset, BlockSize);
  }
  // The record path is derived from the firmware path; a record that exists marks a patch that was
  // interrupted and not yet undone.
  [[nodiscard]] bool RecordLeft() const { return fs::exists(RollbackRecordPath(path)); }

  test::TempDir dir;
  fs::path path = dir / "firmware.bin";
  std::string firmware;
  ImageBytes patch;
  // Except in the per-profile loops, every test patches the block of the fourth profile;
  // FileOffsetOf turns its block address into a file offset.
  std::uint32_t offset = FileOffsetOf(FirmwareProfiles[3].blockAddress);
};

TEST_F(FirmwareFile, ReadsTheBlockOfEachBuild) {
  for (const FirmwareProfile& profile : FirmwareProfiles) {
    const std::uint32_t at = FileOffsetOf(profile.blockAddress);
    ImageBytes buffer;
    // The marker is planted before the read so that the check below can see whether any byte past
    // the block was written.
    buffer[500] = 0x55;
    const BlockRead read = ReadFirmwareBlock(path, at, buffer);
    ASSERT_TRUE(read.Ok());
    EXPECT_EQ(read.repair, Repair::None);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(buffer.data()), BlockSize),
              firmware.substr(at, BlockSize))
        << profile.name;
    EXPECT_EQ(buffer[500], 0x55);  // only the block is replaced
  }
}

TEST_F(FirmwareFile, PatchesExactlyTheBlockOfEachBuildAndNothingElse) {
  // A group-read mode is set first, so that the checks at the end show two things: patching keeps
  // the file's mode, and it leaves no extra file in the folder.
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  for (const FirmwareProfile& profile : FirmwareProfiles) {
    // Each profile is patched against a fresh copy, so earlier patches do not show up in the
    // expected bytes.
    test::WriteAll(path, firmware);
    const std::uint32_t at = FileOffsetOf(profile.blockAddress);
    const PatchResult result = PatchFirmwareInPlace(path, at, patch);
    ASSERT_TRUE(result.Ok()) << result.error.message();
    EXPECT_EQ(result.repair, Repair::None);
    std::string expected = firmware;
    expected.replace(at, BlockSize, PatchBytes());
    EXPECT_EQ(test::ReadAll(path), expected) << profile.name;
  }
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"firmware.bin"});
  EXPECT_EQ(fs::status(path).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(FirmwareFile, AFileEndingInsideTheBlockIsRefusedWithoutChange) {
  const std::uint32_t at = FileOffsetOf(FirmwareProfiles[0].blockAddress);
  // The file stops 499 bytes into the first profile's block, so the block can never be read whole.
  const std::string shortFirmware = firmware.substr(0, at + 499);
  test::WriteAll(path, shortFirmware);
  ImageBytes buffer;
  buffer[0] = 0x77;
  EXPECT_EQ(ReadFirmwareBlock(path, at, buffer).outcome, BlockReadOutcome::TooShort);
  // The buffer keeps its marker, because a refused read writes nothing into it.
  EXPECT_EQ(buffer[0], 0x77);
  EXPECT_EQ(PatchFirmwareInPlace(path, at, patch).outcome, PatchOutcome::TooShort);
  EXPECT_EQ(test::ReadAll(path), shortFirmware);
  // A file that ends before the block's offset is refused alike and does not grow.
  test::WriteAll(path, "tiny");
  EXPECT_EQ(ReadFirmwareBlock(path, at, buffer).outcome, BlockReadOutcome::TooShort);
  EXPECT_EQ(PatchFirmwareInPlace(path, at, patch).outcome, PatchOutcome::TooShort);
  EXPECT_EQ(test::ReadAll(path), "tiny");
  // Neither refusal created a rollback record.
  EXPECT_FALSE(RecordLeft());
}

TEST_F(FirmwareFile, MissingFilesAreNamedAndFoldersAndSpecialFilesRefusedAtOnce) {
  ImageBytes buffer;
  const BlockRead missing = ReadFirmwareBlock(dir / "missing.bin", 0, buffer);
  EXPECT_EQ(missing.outcome, BlockReadOutcome::CannotOpen);
  // The system error is passed through, so a caller can tell that the file is absent.
  EXPECT_EQ(missing.error, std::errc::no_such_file_or_directory);
  EXPECT_EQ(PatchFirmwareInPlace(dir / "missing.bin", 0, patch).outcome, PatchOutcome::CannotOpen);
  // A patch never creates the file it was asked to change.
  EXPECT_FALSE(fs::exists(dir / "missing.bin"));

  // A FIFO that nobody writes would block a plain open or read for ever.
  ASSERT_EQ(::mkfifo((dir / "fifo.bin").c_str(), 0644), 0);
  // Reached through a link, /dev/zero is a character device, so the check goes by what the path
  // leads to and not by the link itself.
  fs::create_symlink("/dev/zero", dir / "zero.bin");
  // The folder, the FIFO and the device link must each be refused by both calls.
  for (const fs::path& special : {dir.path(), dir / "fifo.bin", dir / "zero.bin"}) {
    EXPECT_EQ(ReadFirmwareBlock(special, 0, buffer).outcome, BlockReadOutcome::NotRegular)
        << special;
    EXPECT_EQ(PatchFirmwareInPlace(special, 0, patch).outcome, PatchOutcome::NotRegular) << special;
  }
}

TEST_F(FirmwareFile, ALinkIsPatchedThroughAndKept) {
  // A relative link in the same folder; the patch must write through it to firmware.bin.
  fs::create_symlink("firmware.bin", dir / "link.bin");
  ASSERT_TRUE(PatchFirmwareInPlace(dir / "link.bin", offset, patch).Ok());
  // The link is not replaced by a regular file, and the folder still holds only the link and its
  // target.
  EXPECT_TRUE(fs::is_symlink(dir / "link.bin"));
  EXPECT_EQ(test::ReadAll(path), Patched());
  EXPECT_EQ(dir.Names().size(), 2U);
}

// With the owner's write bit cleared, the patch is refused with permission_denied. This holds even
// when the test runs as root, so the refusal follows the mode bits rather than the result of an
// open.
TEST_F(FirmwareFile, AFileWithoutAWriteBitIsWriteProtectedEvenForRoot) {
  fs::permissions(path, fs::perms::owner_read | fs::perms::group_read);
  const PatchResult result = PatchFirmwareInPlace(path, offset, patch);
  EXPECT_EQ(result.outcome, PatchOutcome::WriteProtected);
  EXPECT_EQ(result.error, std::errc::permission_denied);
  EXPECT_EQ(test::ReadAll(path), firmware);
  ImageBytes buffer;
  EXPECT_TRUE(ReadFirmwareBlock(path, offset, buffer).Ok());  // reading needs no write bit
}

TEST_F(FirmwareFile, AFailedWriteIsReportedAndTheOldBlockPutBack) {
  test::FailingOps writeFails;
  // The second write call is the one into the block. It fails with an I/O error, and the whole
  // file must come back unchanged.
  writeFails.write.At(1, std::make_error_code(std::errc::io_error));  // 0 is the record's
  const PatchResult written = PatchFirmwareInPlace(path, offset, patch, writeFails);
  EXPECT_EQ(written.outcome, PatchOutcome::WriteFailed);
  EXPECT_EQ(written.error, std::errc::io_error);
  // The old block was put back from the record, so the file equals the original again.
  EXPECT_EQ(test::ReadAll(path), firmware);

  test::FailingOps syncFails;
  syncFails.sync.At(1);  // the block was written but not kept: it is put back whole
  EXPECT_EQ(PatchFirmwareInPlace(path, offset, patch, syncFails).outcome,
            PatchOutcome::WriteFailed);
  EXPECT_EQ(test::ReadAll(path), firmware);
  // After both failures the record has been removed, since the file is whole again.
  EXPECT_FALSE(RecordLeft());
}

// The write stops after 250 bytes and the old block cannot be put back either: the record
// stays, and the next read puts the old block back before it reads.
TEST_F(FirmwareFile, ATornBlockIsPutBackByTheNextRead) {
  test::FailingOps full;
  full.spaceLeft = 1024 + 250;  // the record, then half the block
  // The disk fills after 1274 bytes. The 1024-byte record fits, then only 250 bytes of the block,
  // and putting the old block back fails too, so the patch returns LeftForRepair.
  const PatchResult result = PatchFirmwareInPlace(path, offset, patch, full);
  EXPECT_EQ(result.outcome, PatchOutcome::LeftForRepair);
  EXPECT_EQ(result.error, std::errc::no_space_on_device);
  EXPECT_EQ(result.record, RollbackRecordPath(path));
  const std::string torn = test::ReadAll(path);
  // The block is torn: its first 250 bytes are new and the rest are old.
  EXPECT_EQ(Block(torn).substr(0, 250), PatchBytes().substr(0, 250));
  EXPECT_EQ(Block(torn).substr(250), Block(firmware).substr(250));
  EXPECT_TRUE(RecordLeft());

  ImageBytes buffer;
  const BlockRead read = ReadFirmwareBlock(path, offset, buffer);
  ASSERT_TRUE(read.Ok());
  // The read found the record and put the old block back from it before filling the buffer, and it
  // reports that repair.
  EXPECT_EQ(read.repair, Repair::OldBlockPutBack);
  EXPECT_EQ(read.record, RollbackRecordPath(path));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(buffer.data()), BlockSize), Block(firmware));
  EXPECT_EQ(test::ReadAll(path), firmware);
  EXPECT_FALSE(RecordLeft());
}

TEST_F(FirmwareFile, NoPatchWithoutItsRollbackRecord) {
  test::FailingOps readOnlyFolder;
  // Every create fails as it would on a read-only file system, so no rollback record can be made
  // and the patch is refused before the block is touched.
  readOnlyFolder.create.Always(std::make_error_code(std::errc::read_only_file_system));
  const PatchResult result = PatchFirmwareInPlace(path, offset, patch, readOnlyFolder);
  EXPECT_EQ(result.outcome, PatchOutcome::CannotProtect);
  EXPECT_EQ(result.error, std::errc::read_only_file_system);
  EXPECT_EQ(test::ReadAll(path), firmware);

  // A block that already holds the new bytes needs no record and no write.
  test::WriteAll(path, Patched());
  // Even though creation still fails, the patch succeeds, since nothing has to be written.
  EXPECT_TRUE(PatchFirmwareInPlace(path, offset, patch, readOnlyFolder).Ok());
}

// Killed at every step of a patch: the file holds the old block, the new block, or a torn
// one with its record; the next read makes it whole, says how, and leaves no record.
TEST_F(FirmwareFile, AKillAtAnyStepOfAPatchIsRepairedByTheNextRead) {
  bool sawTorn = false;
  bool sawNewKept = false;
  test::Run run = test::Run::KilledAtStep;
  int step = 0;
  // step is the point at which the child is killed. The loop raises it until the patch completes
  // before that point, and RunAndKillAt then returns Finished, which ends the loop.
  for (; run == test::Run::KilledAtStep; ++step) {
    test::WriteAll(path, firmware);
    run = test::RunAndKillAt(
        step, [&](FileOps& ops) { (void)PatchFirmwareInPlace(path, offset, patch, ops); });
    const std::string after = test::ReadAll(path);
    // Torn means the file is neither the original nor the fully patched file, that is, a mix of
    // old and new block bytes.
    const bool torn = after != firmware && after != Patched();
    EXPECT_TRUE(!torn || RecordLeft()) << "a torn block always has its record, step " << step;
    sawTorn = sawTorn || torn;

    ImageBytes buffer;
    const BlockRead read = ReadFirmwareBlock(path, offset, buffer);
    ASSERT_TRUE(read.Ok()) << "step " << step;
    const std::string now = test::ReadAll(path);
    EXPECT_TRUE(now == firmware || now == Patched()) << "step " << step;
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(buffer.data()), BlockSize), Block(now));
    // OldBlockPutBack is reported exactly when the block was torn; a whole old or new block needs
    // no such repair.
    EXPECT_EQ(read.repair == Repair::OldBlockPutBack, torn) << "step " << step;
    // NewBlockKept must be seen at some step where the new block was fully written but its record
    // still existed.
    sawNewKept = sawNewKept || read.repair == Repair::NewBlockKept;
    // The repairing read leaves no record or temporary file behind.
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"firmware.bin"}) << "step " << step;
  }
  EXPECT_EQ(run, test::Run::Finished);
  EXPECT_TRUE(sawTorn);
  EXPECT_TRUE(sawNewKept);
}

// A patch killed in the middle of its block is repaired by the next patch, which says so.
TEST_F(FirmwareFile, TheNextPatchRepairsFirstAndSaysSo) {
  test::FailingOps full;
  full.spaceLeft = 1024 + 250;
  // The same full disk as above leaves a torn block with its record.
  ASSERT_EQ(PatchFirmwareInPlace(path, offset, patch, full).outcome, PatchOutcome::LeftForRepair);
  const PatchResult next = PatchFirmwareInPlace(path, offset, patch);
  ASSERT_TRUE(next.Ok());
  // The second patch first restored the old block from the record, then wrote the new one, and it
  // reports that repair.
  EXPECT_EQ(next.repair, Repair::OldBlockPutBack);
  EXPECT_EQ(test::ReadAll(path), Patched());
  EXPECT_FALSE(RecordLeft());
}

TEST_F(FirmwareFile, ADamagedOrForeignRecordIsNeverApplied) {
  test::FailingOps full;
  full.spaceLeft = 1024 + 250;
  ASSERT_EQ(PatchFirmwareInPlace(path, offset, patch, full).outcome, PatchOutcome::LeftForRepair);
  const std::string torn = test::ReadAll(path);
  const std::string record = test::ReadAll(RollbackRecordPath(path));
  // The record is 1024 bytes; flipping one bit at byte 700 damages it without changing its size.
  ASSERT_EQ(record.size(), 1024U);

  std::string damaged = record;
  damaged[700] = static_cast<char>(damaged[700] ^ 1);
  test::WriteAll(RollbackRecordPath(path), damaged);
  ImageBytes buffer;
  // The damaged record is reported and not applied: neither this read nor the patch below changes
  // the torn file or the record.
  const BlockRead refused = ReadFirmwareBlock(path, offset, buffer);
  EXPECT_EQ(refused.outcome, BlockReadOutcome::RecordDamaged);
  EXPECT_EQ(refused.record, RollbackRecordPath(path));
  EXPECT_EQ(PatchFirmwareInPlace(path, offset, patch).outcome, PatchOutcome::RecordDamaged);
  EXPECT_EQ(test::ReadAll(path), torn);
  EXPECT_EQ(test::ReadAll(RollbackRecordPath(path)), damaged);

  // A whole record whose bytes the block does not fit (the file was changed since).
  test::WriteAll(RollbackRecordPath(path), record);
  std::string changed = torn;
  char neither = 0;
  // Finds the smallest char that matches neither the old byte nor the new byte at position 400 of
  // the block, so the block fits neither side that the record describes.
  while (neither == firmware[offset + 400] || neither == PatchBytes()[400]) {
    ++neither;
  }
  changed[offset + 400] = neither;
  test::WriteAll(path, changed);
  // The record is intact but does not match the block, so both calls refuse it as foreign, and the
  // record is kept.
  EXPECT_EQ(ReadFirmwareBlock(path, offset, buffer).outcome, BlockReadOutcome::RecordForeign);
  EXPECT_EQ(PatchFirmwareInPlace(path, offset, patch).outcome, PatchOutcome::RecordForeign);
  EXPECT_EQ(test::ReadAll(path), changed);
  EXPECT_TRUE(RecordLeft());
}

// A second process that patches or reads while one patches waits two seconds, then is
// told that the file is busy; readers share.
TEST_F(FirmwareFile, APatchWaitsForAnotherProcessAndThenReportsBusy) {
  {
    // The child stops inside its patch and is killed when patching goes out of scope.
    const test::StoppedChild patching(0, [&](FileOps& ops) {
      (void)PatchFirmwareInPlace(path, offset, patch, ops);  // stops holding its lock
    });
    ASSERT_TRUE(patching.Stopped());
    const auto start = std::chrono::steady_clock::now();
    const PatchResult second = PatchFirmwareInPlace(path, offset, patch);
    EXPECT_EQ(second.outcome, PatchOutcome::Busy);
    // Busy comes only after the wait: at least 1900 milliseconds must pass, just under the two
    // seconds.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1900));
    ImageBytes buffer;
    // While a patch holds the lock, a reader is shut out too.
    EXPECT_EQ(ReadFirmwareBlock(path, offset, buffer).outcome, BlockReadOutcome::Busy);
  }
  {
    const test::StoppedChild reading(0, [&](FileOps& ops) {
      ImageBytes buffer;
      (void)ReadFirmwareBlock(path, offset, buffer, ops);
    });
    ASSERT_TRUE(reading.Stopped());
    ImageBytes buffer;
    // Readers share the lock, so this read goes ahead while the stopped reader holds it. A patch,
    // however, must wait and is then told Busy.
    EXPECT_TRUE(ReadFirmwareBlock(path, offset, buffer).Ok());
    EXPECT_EQ(PatchFirmwareInPlace(path, offset, patch).outcome, PatchOutcome::Busy);
  }
  EXPECT_TRUE(PatchFirmwareInPlace(path, offset, patch).Ok());  // the kill freed the lock
  EXPECT_EQ(test::ReadAll(path), Patched());
}

}  // namespace
}  // namespace tessara::files
