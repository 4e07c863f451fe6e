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
  EXPECT_NE(WriteBlockFile(fs / "layout.rbn", block), WriteOutcome::Ok);
  EXPECT_NE(WriteInstructionFile(fs / "patch.ReadMe!.txt", ProfileAt(0), "x.bin"),
            WriteOutcome::Ok);
  EXPECT_NE(WriteBlockFile(fs / "new.bin", block), WriteOutcome::Ok);
  EXPECT_FALSE(std::filesystem::exists(fs / "new.bin"));
  ExpectEverythingAsItWas();
}

TEST_F(FaultInjection, AReadOnlyFolderKeepsEveryOldFile) {
  if (!fs.MakeReadOnly()) {
    GTEST_SKIP() << "cannot make the file system read-only here";
  }
  EXPECT_EQ(WriteBlockFile(fs / "layout.rbn", block), WriteOutcome::CannotCreate);
  EXPECT_EQ(WriteInstructionFile(fs / "patch.ReadMe!.txt", ProfileAt(0), "x.bin"),
            WriteOutcome::CannotCreate);
  EXPECT_EQ(PatchFirmwareInPlace(fs / "firmware.bin", 1000, block), PatchOutcome::CannotOpen);
  ExpectEverythingAsItWas();
}

}  // namespace
}  // namespace tessara::files
