/*
 * Tests the 500-byte layout file. A layout saved with BuildLayoutFileImage and WriteBlockFile,
 * then read back with ReadLayoutFile and ParseLayoutImage, must give the same working-bank tables
 * and derived options. The reader must also refuse short, missing, non-regular and damaged files.
 * Table entries lie 12 bytes apart from the English or Russian table offset, and each holds a
 * Caps-On position, a Caps-Off position and a Len. PutEntry overwrites these three fields to plant
 * damage.
 */
#include "files/LayoutFile.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "files/AtomicFile.hpp"
#include "image/ImageBuilders.hpp"
#include "image/OptionDerivation.hpp"
#include "support/Layouts.hpp"
#include "support/TempDir.hpp"

namespace tessara::files {
namespace {

using test::PutEntry;

// One round-trip case: whether English Caps Lock is on, whether the language switch is off, and
// whether the tables are swapped.
struct Variant {
  const char* what;
  bool capsEn;
  bool switchOff;
  bool swapped;
};

class LayoutFileRoundTrip : public testing::TestWithParam<Variant> {};

TEST_P(LayoutFileRoundTrip, SavedAndLoadedGivesTheSameWorkingBankAndOptions) {
  const Variant& v = GetParam();
  LayoutState saved = test::FullLayout();
  saved.capsLockEnglish = v.capsEn;
  saved.languageSwitchOff = v.switchOff;
  if (v.swapped) {
    // Swapped geometry puts the English table at 284 and the Russian one at 0, the reverse of the
    // offsets LayoutFileLoad uses.
    saved.englishTableOffset = 284;
    saved.russianTableOffset = 0;
  }
  if (!v.capsEn) {
    // Keys 2 to 9 lose their Caps-Off text; the option derived after loading must then report
    // English Caps Lock as off.
    for (int k = 2; k <= 9; ++k) {
      saved.englishTable[Bank::Working][static_cast<std::size_t>(k)].capsOffText.clear();
    }
  }
  if (v.switchOff) {
    // The Russian table copies the English one key by key; after loading, the derived options must
    // report the switch as off.
    for (int k = 0; k < KeyCount; ++k) {
      saved.russianTable[Bank::Working][static_cast<std::size_t>(k)] =
          saved.englishTable[Bank::Working][static_cast<std::size_t>(k)];
    }
  }
  // Strings are laid out in the working bank before the image is built, and the built image must
  // fit into the block.
  LayOutStrings(saved, Bank::Working);
  ASSERT_TRUE(BuildLayoutFileImage(saved).Fits());
  test::TempDir dir;
  ASSERT_TRUE(WriteBlockFile(dir / "x.rbn", saved.imageBuffer).Ok());
  // The written file is exactly 500 bytes.
  EXPECT_EQ(std::filesystem::file_size(dir / "x.rbn"), 500U);

  LayoutState loaded;
  // The reader is given the same table offsets as the saved layout, since ReadLayoutFile takes
  // them as arguments.
  loaded.englishTableOffset = saved.englishTableOffset;
  loaded.russianTableOffset = saved.russianTableOffset;
  const LayoutRead read =
      ReadLayoutFile(dir / "x.rbn", loaded.englishTableOffset, loaded.russianTableOffset);
  ASSERT_EQ(read.outcome, LayoutReadOutcome::Ok);
  loaded.imageBuffer = read.image;
  ParseLayoutImage(loaded);
  for (std::size_t k = 0; k < KeyCount; ++k) {
    EXPECT_EQ(loaded.englishTable[Bank::Working][k], saved.englishTable[Bank::Working][k])
        << v.what << k;
    EXPECT_EQ(loaded.russianTable[Bank::Working][k], saved.russianTable[Bank::Working][k])
        << v.what << k;
  }
  EXPECT_EQ(DeriveOptions(loaded, Bank::Working), DeriveOptions(saved, Bank::Working));
  EXPECT_EQ(DeriveOptions(loaded, Bank::Working).languageSwitchOff, v.switchOff);
  EXPECT_EQ(DeriveOptions(loaded, Bank::Working).capsLockEnglish, v.capsEn);
}

INSTANTIATE_TEST_SUITE_P(Options, LayoutFileRoundTrip,
                         testing::Values(Variant{"Caps Lock everywhere", true, false, false},
                                         Variant{"no English Caps Lock", false, false, false},
                                         Variant{"switch off", true, true, false},
                                         Variant{"tables swapped", true, false, true}));

class LayoutFileLoad : public testing::Test {
 protected:
  // Builds the full layout once per test; its image is read with the English table at 0 and the
  // Russian table at 284, the offsets that Load passes.
  LayoutFileLoad() {
    state = test::FullLayout();
    EXPECT_TRUE(BuildLayoutFileImage(state).Fits());
    image = state.imageBuffer;
  }
  // Writes only the first size bytes of the image, so a size below BlockSize makes a short file.
  LayoutRead Load(const ImageBytes& bytes, std::size_t size = BlockSize) {
    const auto path = dir / "layout.rbn";
    test::WriteAll(path, std::string(reinterpret_cast<const char*>(bytes.data()), size));
    return ReadLayoutFile(path, 0, 284);
  }

  test::TempDir dir;
  LayoutState state;
  ImageBytes image;
};

TEST_F(LayoutFileLoad, TextsAreWindows1251BytesOfExactlyLen) {
  const LayoutRead read = Load(image);
  ASSERT_EQ(read.outcome, LayoutReadOutcome::Ok);
  // Byte 404 holds 192, a raw Windows-1251 byte: the reader does not convert texts.
  EXPECT_EQ(read.image[404], 192);  // А
  state.imageBuffer = read.image;
  // A Len that reaches over the zero byte takes the bytes after it as they are.
  test::PutEntry(state.imageBuffer, 0, 120, 120, 4);
  ParseLayoutImage(state);
  EXPECT_EQ(state.englishTable[Bank::Working][0].capsOnText, std::string(" 0\0 ", 4));
  EXPECT_EQ(state.englishTable[Bank::Working][0].capsOffText, "");
}

// Bytes after the first 500 are ignored and do not cause a refusal.
TEST_F(LayoutFileLoad, OnlyTheFirst500BytesOfALongerFileCount) {
  const auto path = dir / "long.rbn";
  test::WriteAll(path, std::string(reinterpret_cast<const char*>(image.data()), BlockSize) +
                           std::string(100, 'x'));
  const LayoutRead read = ReadLayoutFile(path, 0, 284);
  ASSERT_EQ(read.outcome, LayoutReadOutcome::Ok);
  EXPECT_EQ(read.image, image);
}

// A file under 500 bytes, even an empty one, is TooShort; a folder and a FIFO are NotRegular.
TEST_F(LayoutFileLoad, ShortAndMissingFilesAreRefused) {
  EXPECT_EQ(Load(image, 499).outcome, LayoutReadOutcome::TooShort);
  EXPECT_EQ(Load(image, 0).outcome, LayoutReadOutcome::TooShort);
  EXPECT_EQ(ReadLayoutFile(dir / "none.rbn", 0, 284).outcome, LayoutReadOutcome::CannotOpen);
  EXPECT_EQ(ReadLayoutFile(dir.path(), 0, 284).outcome, LayoutReadOutcome::NotRegular);
  // A FIFO that nobody writes would block a plain open or read for ever.
  ASSERT_EQ(::mkfifo((dir / "fifo.rbn").c_str(), 0644), 0);
  EXPECT_EQ(ReadLayoutFile(dir / "fifo.rbn", 0, 284).outcome, LayoutReadOutcome::NotRegular);
}

// One planted entry: its position, its three fields, the expected problem, and the table and key
// that the damage report must name.
struct Damage {
  const char* what;
  std::uint32_t position;  // of the entry
  std::uint32_t on, off, len;
  EntryProblem problem;
  bool english;
  int key;
};

class LayoutFileDamage : public LayoutFileLoad, public testing::WithParamInterface<Damage> {};

// Planting damage in the otherwise valid image must make the read Damaged and report which entry
// failed; an entry with problem None must still read Ok.
TEST_P(LayoutFileDamage, IsFoundBeforeAnythingIsTaken) {
  const Damage& d = GetParam();
  PutEntry(image, d.position, d.on, d.off, d.len);
  const LayoutRead read = Load(image);
  EXPECT_EQ(read.outcome,
            d.problem == EntryProblem::None ? LayoutReadOutcome::Ok : LayoutReadOutcome::Damaged)
      << d.what;
  EXPECT_EQ(read.damage.problem, d.problem) << d.what;
  if (d.problem != EntryProblem::None) {
    EXPECT_EQ(read.damage.english, d.english) << d.what;
    EXPECT_EQ(read.damage.key, d.key) << d.what;
  }
}

using E = EntryProblem;
// English key k sits at 12*k and Russian key k at 284+12*k. An empty string may point as far as
// 65535 but not to 65536. A text must end by byte 510: at 500 a Len of 11 stays inside but meets
// zeros, while a Len of 12 runs outside.
INSTANTIATE_TEST_SUITE_P(
    Entries, LayoutFileDamage,
    testing::Values(
        Damage{"all zero", 12 * 3, 0, 0, 0, E::StringOutside, true, 3},
        Damage{"empty string far out", 284 + 12 * 5, 65535, 65535, 0, E::None, false, 5},
        Damage{"empty string beyond 16 bits", 284 + 12 * 5, 65536, 65536, 0, E::StringOutside,
               false, 5},
        // Positions 500 to 510 lie beyond the file's 500 bytes and read as zero.
        Damage{"last byte at 510", 12 * 7, 500, 500, 11, E::ZeroInText, true, 7},
        Damage{"last byte at 511", 12 * 7, 500, 500, 12, E::StringOutside, true, 7},
        Damage{"Caps-Off out of range", 12 * 2, 130, 600, 3, E::StringOutside, true, 2},
        Damage{"field of 2^31", 284, 0x80000000U, 404, 1, E::FieldTooLarge, false, 0},
        Damage{"length over 255", 12 * 9, 130, 130, 256, E::TextTooLong, true, 9},
        Damage{"Len up to the zero byte", 12 * 4, 120, 120, 2, E::None, true, 4},
        Damage{"Len over the zero byte", 12 * 4, 120, 120, 3, E::ZeroInText, true, 4},
        Damage{"Caps-Off over the zero byte", 284 + 12 * 6, 120, 121, 2, E::ZeroInText, false, 6}));

// Reading the default image with swapped offsets puts the Russian texts in the English table, and
// the English texts in the Russian one.
TEST_F(LayoutFileLoad, SwappedGeometryReadsTheTablesTheOtherWayRound) {
  state.englishTableOffset = 284;
  state.russianTableOffset = 0;
  state.imageBuffer = image;
  ParseLayoutImage(state);
  EXPECT_EQ(state.englishTable[Bank::Working][2].capsOnText, test::W("АБВГ2"));
  EXPECT_EQ(state.russianTable[Bank::Working][2].capsOnText, "ABC2");
}

}  // namespace
}  // namespace tessara::files
