/*
 * Checks the builds command. Its text table lists each firmware profile with its list entry, name,
 * stored offset text, block address and file offset, and --json gives one six-field object per
 * profile in index order.
 */
#include <gtest/gtest.h>

#include "cli/CliFixture.hpp"

namespace tessara {
namespace {

using test::CliRun;

class Builds : public test::CliTest {};

TEST_F(Builds, ListsEveryProfileWithItsAddressAndOffset) {
  const CliRun run = Run({"builds"});
  ASSERT_EQ(run.code, 0);
  // The file offset is the block address less FlashBase 0x1000000, so 0x013EFF6C gives 0x3EFF6C;
  // the offset text column stays as the profile stores it, in lower case for build 6.
  EXPECT_NE(run.out.find("4      C100XEDJ1   C100XEDj1  13EFF6C      0x013EFF6C     0x3EFF6C\n"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("6      C110XEDG4   C110XEDG4  142bf80      0x0142BF80     0x42BF80\n"),
            std::string::npos)
      << run.out;

  const CliRun json = Run({"builds", "--json"});
  ASSERT_EQ(json.code, 0);
  const nlohmann::json builds = Parse(json.out);
  ASSERT_EQ(builds.size(), static_cast<std::size_t>(ProfileCount));
  for (int i = 0; i < ProfileCount; ++i) {
    const nlohmann::json& b = builds.at(static_cast<std::size_t>(i));
    const FirmwareProfile& p = ProfileAt(i);
    EXPECT_EQ(b.size(), 6U);
    EXPECT_EQ(b.at("index").get<int>(), i);
    EXPECT_EQ(b.at("listEntry").get<std::string>(), p.listEntry);
    EXPECT_EQ(b.at("name").get<std::string>(), p.name);
    EXPECT_EQ(b.at("offsetText").get<std::string>(), p.offsetText);
  }
  // rfind at 0 checks that the output begins with this exact first object, which fixes the field
  // order and the number format.
  EXPECT_EQ(json.out.rfind("[{\"index\":0,\"listEntry\":\"C100XEWG1\",\"name\":\"C100XEWG1\","
                           "\"offsetText\":\"13C64DC\",\"blockAddr\":\"0x013C64DC\","
                           "\"fileOffset\":\"0x3C64DC\"},",
                           0),
            0U)
      << json.out;
}

}  // namespace
}  // namespace tessara
