#include "model/FirmwareProfile.hpp"

#include <gtest/gtest.h>

#include "model/Errors.hpp"

namespace tessara {
namespace {

// Checks the seven firmware profiles field by field and that each block address maps back to its
// own list index. The list entry and the stored name differ in one row, and two offset texts are
// lower-case; the test expects them exactly as stored.
TEST(FirmwareProfile, SevenBuildsExactlyAsStoredLetterCaseIncluded) {
  struct Row {
    const char* entry;
    const char* name;
    const char* offset;
    std::uint32_t block;
  };
  const Row rows[] = {
      {"C100XEWG1", "C100XEWG1", "13C64DC", 0x013C64DC},
      {"C100XEDA2", "C100XEDA2", "13EDC6C", 0x013EDC6C},
      {"C100XEDB2", "C100XEDB2", "13EFB90", 0x013EFB90},
      {"C100XEDD1", "C100XEDD1", "13EFEE0", 0x013EFEE0},
      {"C100XEDJ1", "C100XEDj1", "13EFF6C", 0x013EFF6C},
      {"C100XEDK1", "C100XEDK1", "13eff84", 0x013EFF84},
      {"C110XEDG4", "C110XEDG4", "142bf80", 0x0142BF80},
  };
  for (int i = 0; i < ProfileCount; ++i) {
    const FirmwareProfile& p = ProfileAt(i);
    EXPECT_EQ(p.listEntry, rows[i].entry);
    EXPECT_EQ(p.name, rows[i].name);
    EXPECT_EQ(p.offsetText, rows[i].offset);
    EXPECT_EQ(p.blockAddress, rows[i].block);
    // ProfileIndexOfBlock is the inverse of ProfileAt for every stored block address.
    EXPECT_EQ(ProfileIndexOfBlock(p.blockAddress), i);
  }
}

TEST(FirmwareProfile, ListIndexOutsideTheTableIsARangeError) {
  EXPECT_THROW((void)ProfileAt(-1), RangeError);
  // Index 7 is the first past the seven profiles at 0 to 6.
  EXPECT_THROW((void)ProfileAt(7), RangeError);
  EXPECT_FALSE(ProfileIndexOfBlock(0).has_value());
}

TEST(FirmwareProfile, FileOffsetIsThePhoneAddressLessTheFlashBase) {
  // File offsets are the phone address less 0x01000000; an address below that base underflows and
  // throws OverflowError.
  EXPECT_EQ(FileOffsetOf(0x013C64DC), 0x003C64DCU);
  EXPECT_EQ(FileOffsetOf(0x01000000), 0U);
  EXPECT_THROW((void)FileOffsetOf(0x00FFFFFF), OverflowError);
}

}  // namespace
}  // namespace tessara
