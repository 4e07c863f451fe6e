/*
 * Runs the detect command on noise firmware files that hold the full layout's block at chosen
 * builds. One passing build exits 0 and prints that build. No passing build exits 1, with each
 * build's reason on stdout and one error line. Several passing builds exit 3 with their list. A
 * file too short to hold a build's block gives no match for that build; a missing file is an
 * error.
 */
#include <gtest/gtest.h>

#include "cli/CliFixture.hpp"

namespace tessara {
namespace {

using test::CliRun;

class Detect : public test::CliTest {
 public:
  // A firmware file of noise with the full layout's block at each of `profiles`.
  std::filesystem::path WithBlocksOf(std::initializer_list<int> profiles) {
    // Seed 9 noise fills the whole file, and any build whose block is not written in is expected
    // to fail the key table check.
    std::string firmware = test::Noise(test::FirmwareSize, 9);
    for (const int p : profiles) {
      // Each block goes at the file offset of its build's phone address and overwrites BlockSize
      // bytes of noise.
      firmware.replace(FileOffsetOf(ProfileAt(p).blockAddress), BlockSize,
                       test::FirmwareBlock(test::FullLayout(), p));
    }
    const auto path = dir / "firmware.bin";
    test::WriteAll(path, firmware);
    return path;
  }
};

TEST_F(Detect, OneMatchingBuildExitsZero) {
  const CliRun run = Run({"detect", "--firmware", WithBlocksOf({4}).string()});
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.out, "4  C100XEDJ1\n");
  EXPECT_EQ(run.err, "");
}

TEST_F(Detect, NoMatchingBuildExitsOneWithTheReasonOfEach) {
  const auto firmware = WithBlocksOf({});
  const CliRun run = Run({"detect", "--firmware", firmware.string()});
  EXPECT_EQ(run.code, 1);
  // Stdout holds the reasons here, so the helper gets an empty stdout and checks only the one
  // error line.
  ExpectOneErrorLine(CliRun{run.code, "", run.err}, firmware);
  std::size_t lines = 0;
  for (std::size_t at = run.out.find('\n'); at != std::string::npos;
       at = run.out.find('\n', at + 1)) {
    ++lines;
  }
  // One reason line for each build, seven lines for builds 0 to 6.
  EXPECT_EQ(lines, 7U) << run.out;
  EXPECT_EQ(run.out.rfind("0  C100XEWG1: first table (offset 0), key 0: ", 0), 0U) << run.out;
  EXPECT_NE(run.out.find("\n6  C110XEDG4: first table (offset 0), key 0: "), std::string::npos);
}

TEST_F(Detect, SeveralMatchingBuildsExitThreeWithTheirList) {
  const auto firmware = WithBlocksOf({0, 6});
  const CliRun run = Run({"detect", "--firmware", firmware.string()});
  EXPECT_EQ(run.code, 3);
  EXPECT_EQ(run.out, "0  C100XEWG1\n6  C110XEDG4\n");
  EXPECT_NE(run.err.find("the blocks of 2 builds pass the check"), std::string::npos) << run.err;

  const CliRun json = Run({"detect", "--firmware", firmware.string(), "--json"});
  EXPECT_EQ(json.code, 3);
  EXPECT_EQ(json.out.rfind("{\"matches\":[0,6],\"builds\":[{\"index\":0,\"name\":\"C100XEWG1\","
                           "\"passes\":true,\"reason\":\"the 500 bytes at 0x013C64DC form a "
                           "valid key table block\"},{\"index\":1,",
                           0),
            0U)
      << json.out;
  const nlohmann::json result = Parse(json.out);
  const nlohmann::json& builds = result.at("builds");
  ASSERT_EQ(builds.size(), ProfileCount);
  // Build 4's name differs in case from its list entry; it fails because only the blocks of builds
  // 0 and 6 were written.
  EXPECT_EQ(builds[4]["name"], "C100XEDj1");
  EXPECT_FALSE(builds[4]["passes"].get<bool>());
  EXPECT_TRUE(builds[6]["passes"].get<bool>());
  EXPECT_EQ(builds[1]["reason"].get<std::string>().rfind("first table (offset 0), key 0: ", 0), 0U);
}

TEST_F(Detect, ABuildWhoseBlockTheFileDoesNotHoldDoesNotMatch) {
  // The file ends inside the block of the last build, which lies furthest in.
  std::string firmware = test::ReadAll(WithBlocksOf({6}));
  // Cuts the file one byte short of the end of build 6's block.
  firmware.resize(FileOffsetOf(ProfileAt(6).blockAddress) + BlockSize - 1);
  test::WriteAll(dir / "cut.bin", firmware);
  const CliRun run = Run({"detect", "--firmware", (dir / "cut.bin").string(), "--json"});
  EXPECT_EQ(run.code, 1);
  const nlohmann::json result = Parse(run.out);
  EXPECT_EQ(result["matches"].size(), 0U);
  EXPECT_EQ(result["builds"][6]["reason"].get<std::string>(),
            "the file ends before this build's block (500 bytes at offset 0x42BF80)");

  // A missing file gives one error line instead of a list of reasons, but it also exits 1.
  const CliRun missing = Run({"detect", "--firmware", (dir / "none.bin").string()});
  EXPECT_EQ(missing.code, 1);
  ExpectOneErrorLine(missing, dir / "none.bin");
  EXPECT_NE(missing.err.find("cannot open firmware file"), std::string::npos);
}

}  // namespace
}  // namespace tessara
