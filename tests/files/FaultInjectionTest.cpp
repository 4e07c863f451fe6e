#include <gtest/gtest.h>

#include "files/AtomicFile.hpp"
#include "files/FirmwareFile.hpp"
#include "files/InstructionFile.hpp"
#include "support/SmallFileSystem.hpp"

namespace tessara::files {
namespace {

// Real failures of a real file system: full, read-only. Every write must report its
// failure and leave each file that was there byte for byte as it was.
class FaultInjection : public testing::Test {
 protected:
  void SetUp() override {
    if (!fs.Mounted()) {
      GTEST_SKIP() << "cannot mount a small file system here: " << fs.WhyNot();
    }
    for (std::size_t i = 0; i < BlockSize; ++i) {
      block[i] = static_cast<std::uint8_t>(i);
    }
    test::WriteAll(fs / "layout.rbn", "the old layout");
    test::WriteAll(fs / "patch.ReadMe!.txt", "the old instructions");
    test::WriteAll(fs / "firmware.bin", firmware);
  }

  void ExpectEverythingAsItWas() {
    EXPECT_EQ(test::ReadAll(fs / "layout.rbn"), "the old layout");
    EXPECT_EQ(test::ReadAll(fs / "patch.ReadMe!.txt"), "the old instructions");
    EXPECT_TRUE(test::ReadAll(fs / "firmware.bin") == firmware);
    for (const auto& entry : std::filesystem::directory_iterator(fs / "")) {
      EXPECT_EQ(entry.path().extension() == ".tmp", false) << entry.path();
    }
  }

  test::SmallFileSystem fs;
  ImageBytes block;
  const std::string firmware = test::Noise(20000, 5);
};

TEST_F(FaultInjection, AFullDiskKeepsEveryOldFile) {
  fs.Fill();
  const WriteResult layout = WriteBlockFile(fs / "layout.rbn", block);
  EXPECT_FALSE(layout.Ok());
  EXPECT_EQ(layout.error, std::errc::no_space_on_device);
  EXPECT_EQ(layout.oldFile, OldFile::Kept);
  EXPECT_FALSE(WriteInstructionFile(fs / "patch.ReadMe!.txt", ProfileAt(0), "x.bin").Ok());
  const WriteResult pair = WritePatchFiles(fs / "patch.bin", block, ProfileAt(0));
  EXPECT_FALSE(pair.Ok());
  EXPECT_EQ(pair.error, std::errc::no_space_on_device);
  EXPECT_FALSE(std::filesystem::exists(fs / "patch.bin"));
  const WriteResult fresh = WriteBlockFile(fs / "new.bin", block);
  EXPECT_FALSE(fresh.Ok());
  EXPECT_EQ(fresh.oldFile, OldFile::None);
  EXPECT_FALSE(std::filesystem::exists(fs / "new.bin"));
  // No room for the rollback record: the firmware is not touched.
  const PatchResult patch = PatchFirmwareInPlace(fs / "firmware.bin", 1000, block);
  EXPECT_EQ(patch.outcome, PatchOutcome::CannotProtect);
  EXPECT_EQ(patch.error, std::errc::no_space_on_device);
  ExpectEverythingAsItWas();
}

TEST_F(FaultInjection, AReadOnlyFolderKeepsEveryOldFile) {
  if (!fs.MakeReadOnly()) {
    GTEST_SKIP() << "cannot make the file system read-only here";
  }
  const WriteResult layout = WriteBlockFile(fs / "layout.rbn", block);
  EXPECT_EQ(layout.outcome, WriteOutcome::CannotCreate);
  EXPECT_EQ(layout.error, std::errc::read_only_file_system);
  EXPECT_EQ(WriteInstructionFile(fs / "patch.ReadMe!.txt", ProfileAt(0), "x.bin").outcome,
            WriteOutcome::CannotCreate);
  EXPECT_EQ(PatchFirmwareInPlace(fs / "firmware.bin", 1000, block).outcome,
            PatchOutcome::CannotOpen);
  ExpectEverythingAsItWas();
}

// A firmware file that may be written in a folder that takes no new file (here a file
// mounted over a name of a read-only file system): no rollback record, no patch.
TEST_F(FaultInjection, AFirmwareInAFolderWithoutRoomForItsRecordIsNotPatched) {
  test::TempDir elsewhere;
  test::WriteAll(elsewhere / "firmware.bin", firmware);
  if (mount((elsewhere / "firmware.bin").c_str(), (fs / "firmware.bin").c_str(), nullptr, MS_BIND,
            nullptr) != 0) {
    GTEST_SKIP() << "cannot bind a file here";
  }
  const bool readOnly = fs.MakeReadOnly();
  if (readOnly) {
    const PatchResult patch = PatchFirmwareInPlace(fs / "firmware.bin", 1000, block);
    EXPECT_EQ(patch.outcome, PatchOutcome::CannotProtect);
    EXPECT_EQ(patch.error, std::errc::read_only_file_system);
    EXPECT_TRUE(test::ReadAll(elsewhere / "firmware.bin") == firmware);
  }
  umount2((fs / "firmware.bin").c_str(), MNT_DETACH);
  if (!readOnly) {
    GTEST_SKIP() << "cannot make the file system read-only here";
  }
}

}  // namespace
}  // namespace tessara::files
