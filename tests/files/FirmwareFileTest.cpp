#include "files/FirmwareFile.hpp"

#include <gtest/gtest.h>

#include "model/FirmwareProfile.hpp"
#include "support/FailingOps.hpp"
#include "support/TempDir.hpp"

namespace tessara::files {
namespace {

constexpr std::size_t kFirmwareSize = 5 * 1024 * 1024 + 123;  // past the block of every build

class FirmwareFile : public testing::Test {
 protected:
  FirmwareFile() : firmware(test::Noise(kFirmwareSize, 42)) {
    test::WriteAll(path, firmware);
    for (std::size_t i = 0; i < BlockSize; ++i) {
      patch[i] = static_cast<std::uint8_t>(0xA0 ^ i);
    }
  }
  [[nodiscard]] std::string PatchBytes() const {
    return {reinterpret_cast<const char*>(patch.data()), BlockSize};
  }

  test::TempDir dir;
  std::filesystem::path path = dir / "firmware.bin";
  std::string firmware;
  ImageBytes patch;
};

TEST_F(FirmwareFile, ReadsTheBlockOfEachBuild) {
  for (const FirmwareProfile& profile : FirmwareProfiles) {
    const std::uint32_t offset = FileOffsetOf(profile.blockAddress);
    ImageBytes buffer;
    buffer[500] = 0x55;
    ASSERT_EQ(ReadFirmwareBlock(path, offset, buffer), BlockReadOutcome::Ok);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(buffer.data()), BlockSize),
              firmware.substr(offset, BlockSize))
        << profile.name;
    EXPECT_EQ(buffer[500], 0x55);  // only the block is replaced
  }
}

TEST_F(FirmwareFile, PatchesExactlyTheBlockOfEachBuildAndNothingElse) {
  for (const FirmwareProfile& profile : FirmwareProfiles) {
    test::WriteAll(path, firmware);
    const std::uint32_t offset = FileOffsetOf(profile.blockAddress);
    ASSERT_EQ(PatchFirmwareInPlace(path, offset, patch), PatchOutcome::Ok);
    std::string expected = firmware;
    expected.replace(offset, BlockSize, PatchBytes());
    EXPECT_EQ(test::ReadAll(path), expected) << profile.name;
  }
}

TEST_F(FirmwareFile, AFileEndingInsideTheBlockIsRefusedWithoutChange) {
  const std::uint32_t offset = FileOffsetOf(FirmwareProfiles[0].blockAddress);
  const std::string shortFirmware = firmware.substr(0, offset + 499);
  test::WriteAll(path, shortFirmware);
  ImageBytes buffer;
  buffer[0] = 0x77;
  EXPECT_EQ(ReadFirmwareBlock(path, offset, buffer), BlockReadOutcome::TooShort);
  EXPECT_EQ(buffer[0], 0x77);
  EXPECT_EQ(PatchFirmwareInPlace(path, offset, patch), PatchOutcome::TooShort);
  EXPECT_EQ(test::ReadAll(path), shortFirmware);
  // A file that ends before the block's offset is refused alike and does not grow.
  test::WriteAll(path, "tiny");
  EXPECT_EQ(ReadFirmwareBlock(path, offset, buffer), BlockReadOutcome::TooShort);
  EXPECT_EQ(PatchFirmwareInPlace(path, offset, patch), PatchOutcome::TooShort);
  EXPECT_EQ(test::ReadAll(path), "tiny");
}

TEST_F(FirmwareFile, MissingFilesAndFoldersCannotBeOpened) {
  ImageBytes buffer;
  EXPECT_EQ(ReadFirmwareBlock(dir / "missing.bin", 0, buffer), BlockReadOutcome::CannotOpen);
  EXPECT_EQ(PatchFirmwareInPlace(dir / "missing.bin", 0, patch), PatchOutcome::CannotOpen);
  EXPECT_FALSE(std::filesystem::exists(dir / "missing.bin"));
  EXPECT_EQ(ReadFirmwareBlock(dir.path(), 0, buffer), BlockReadOutcome::CannotOpen);
  EXPECT_EQ(PatchFirmwareInPlace(dir.path(), 0, patch), PatchOutcome::CannotOpen);
}

TEST_F(FirmwareFile, AFailedWriteIsReportedAndTheOldBlockPutBack) {
  test::FailingOps ops;
  ops.writesBeforeFailure = 0;
  ops.writeLimit = 200;  // the patch stops after 200 bytes; putting back fails the same way
  const std::uint32_t offset = FileOffsetOf(FirmwareProfiles[3].blockAddress);
  EXPECT_EQ(PatchFirmwareInPlace(path, offset, patch, ops), PatchOutcome::WriteFailed);

  test::FailingOps syncFails;
  syncFails.failSync = true;  // the block was written but not kept: it is put back whole
  EXPECT_EQ(PatchFirmwareInPlace(path, offset, patch, syncFails), PatchOutcome::WriteFailed);
  EXPECT_EQ(test::ReadAll(path), firmware);
}

}  // namespace
}  // namespace tessara::files
