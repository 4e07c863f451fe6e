#include "files/BuildDetection.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/FailingOps.hpp"
#include "support/Firmware.hpp"
#include "support/TempDir.hpp"

namespace tessara::files {
namespace {

// Past the end of the last build's block, at 0x42BF80 + 500.
constexpr std::size_t kFirmwareSize = 4 * 1024 * 1024 + 512 * 1024;

std::size_t OffsetOf(int profile) {
  return FileOffsetOf(FirmwareProfiles[static_cast<std::size_t>(profile)].blockAddress);
}

// `firmware` with the block of `profile` built into its place.
std::string WithBlock(std::string firmware, int profile) {
  return test::PlaceBlock(std::move(firmware), test::FirmwareBlock(test::FullLayout(), profile),
                          profile);
}

class BuildDetectionTest : public testing::Test {
 protected:
  [[nodiscard]] BuildDetection Detect(const std::string& firmware) const {
    test::WriteAll(path, firmware);
    return DetectBuilds(path);
  }

  test::TempDir dir;
  std::filesystem::path path = dir / "firmware.bin";
  std::string noise = test::Noise(kFirmwareSize, 2024);
};

TEST_F(BuildDetectionTest, EachBuildsBlockInNoiseIsThatBuildAlone) {
  for (int profile = 0; profile < ProfileCount; ++profile) {
    const BuildDetection detection = Detect(WithBlock(noise, profile));
    ASSERT_TRUE(detection.Opened());
    EXPECT_EQ(detection.matches, std::vector<int>{profile})
        << FirmwareProfiles[static_cast<std::size_t>(profile)].name;
    for (int other = 0; other < ProfileCount; ++other) {
      const auto& verdict = detection.verdicts[static_cast<std::size_t>(other)];
      ASSERT_TRUE(verdict.has_value());
      EXPECT_EQ(verdict->Passes(), other == profile);
      EXPECT_EQ(verdict->blockAddress,
                FirmwareProfiles[static_cast<std::size_t>(other)].blockAddress);
    }
  }
}

// The blocks of C100XEDj1 and C100XEDK1 lie 24 bytes apart, two entries. An entry names its
// strings by phone address, so the entries the two views share stay valid in both; what
// tells them apart are the 24 bytes each view does not share.
TEST_F(BuildDetectionTest, TheOverlappingBlocksOfBuilds4And5DoNotMatchEachOther) {
  // Seen from build 5, build 4's keys 2 to 9 pass as keys 0 to 7; keys 8 and 9 are the
  // first 24 bytes of its strings (" 0\0 0\0.,?!..."), no address in the block.
  const BuildDetection four = Detect(WithBlock(noise, 4));
  EXPECT_EQ(four.matches, std::vector<int>{4});
  ASSERT_TRUE(four.verdicts[5].has_value());
  EXPECT_EQ(four.verdicts[5]->problem, BlockProblem::AddressOutsideBlock);
  EXPECT_EQ(four.verdicts[5]->table, FirstTableOffset);
  EXPECT_EQ(four.verdicts[5]->key, 8);

  // Seen from build 4, build 5's block starts with the 24 bytes before it: here noise.
  const BuildDetection five = Detect(WithBlock(noise, 5));
  EXPECT_EQ(five.matches, std::vector<int>{5});
  ASSERT_TRUE(five.verdicts[4].has_value());
  EXPECT_EQ(five.verdicts[4]->table, FirstTableOffset);
  EXPECT_EQ(five.verdicts[4]->key, 0);
}

TEST_F(BuildDetectionTest, NoiseAndUniformFilesMatchNoBuild) {
  for (const std::string& firmware :
       {noise, test::Noise(kFirmwareSize, 7), std::string(kFirmwareSize, '\xFF'),
        std::string(kFirmwareSize, '\0')}) {
    const BuildDetection detection = Detect(firmware);
    ASSERT_TRUE(detection.Opened());
    EXPECT_TRUE(detection.matches.empty());
    for (const auto& verdict : detection.verdicts) {
      EXPECT_TRUE(verdict.has_value());
    }
  }
}

TEST_F(BuildDetectionTest, AFileMayHoldTheBlocksOfSeveralBuilds) {
  EXPECT_EQ(Detect(WithBlock(WithBlock(noise, 0), 6)).matches, (std::vector<int>{0, 6}));
}

TEST_F(BuildDetectionTest, AFileTooShortForABlockDoesNotMatchThatBuild) {
  const std::string firmware = WithBlock(WithBlock(noise, 0), 6);
  const std::size_t end6 = OffsetOf(6) + BlockSize;

  BuildDetection detection = Detect(firmware.substr(0, end6));
  EXPECT_EQ(detection.matches, (std::vector<int>{0, 6}));

  detection = Detect(firmware.substr(0, end6 - 1));
  ASSERT_TRUE(detection.Opened());
  EXPECT_EQ(detection.matches, std::vector<int>{0});
  EXPECT_FALSE(detection.verdicts[6].has_value());
  EXPECT_TRUE(detection.verdicts[5].has_value());

  detection = Detect(firmware.substr(0, OffsetOf(0) + BlockSize));
  EXPECT_EQ(detection.matches, std::vector<int>{0});
  for (int profile = 1; profile < ProfileCount; ++profile) {
    EXPECT_FALSE(detection.verdicts[static_cast<std::size_t>(profile)].has_value()) << profile;
  }

  detection = Detect("");
  ASSERT_TRUE(detection.Opened());
  EXPECT_TRUE(detection.matches.empty());
}

TEST_F(BuildDetectionTest, AFileThatCannotBeOpenedIsNoEmptyMatch) {
  EXPECT_EQ(DetectBuilds(dir / "missing.bin").outcome, DetectionOutcome::CannotOpen);
  const BuildDetection folder = DetectBuilds(dir.path());
  EXPECT_EQ(folder.outcome, DetectionOutcome::CannotOpen);
  EXPECT_EQ(folder.failure.outcome, BlockReadOutcome::NotRegular);

  test::WriteAll(path, WithBlock(noise, 2));
  test::FailingOps ops;
  ops.open.Always(std::make_error_code(std::errc::permission_denied));
  const BuildDetection detection = DetectBuilds(path, ops);
  EXPECT_EQ(detection.outcome, DetectionOutcome::CannotOpen);
  EXPECT_EQ(detection.failure.error, std::errc::permission_denied);
  EXPECT_TRUE(detection.matches.empty());
}

}  // namespace
}  // namespace tessara::files
