/*
 * Runs one whole session through the main form and checks every file it writes against images
 * built straight from the core. It reads a firmware for build 5, composes English keys 2 to 9 on
 * the constructor page and edits key 0 on the editor page. On the files page it then patches the
 * firmware in place, makes a patch with its instruction file and saves the layout. A second form
 * with its own scripted dialogs loads the saved layout for build 0 and patches a fresh firmware
 * with it. Each NextFile call queues the path that the next file dialog returns.
 */
#include <gtest/gtest.h>

#include "files/Extension.hpp"
#include "files/InstructionFile.hpp"
#include "image/ImageBuilders.hpp"
#include "model/PhoneCharMap.hpp"
#include "support/FormFixture.hpp"

namespace tessara {
namespace {

using form::Direction;
using test::ReadAll;

// Indices of the case pickers' items, in the order the pickers list them, passed to UserPick.
enum Item { rus, RUS, eng, ENG, Num };

// The layout the session below should end with, made with the core alone: the full layout
// as the phone gives it back, English keys 2 to 9 composed of digits and letters, key 0
// edited.
LayoutState ExpectedLayout() {
  LayoutState e = test::FullLayout();
  // Reading the firmware turns the Russian texts into phone characters and back, so the expected
  // Russian texts take the same round trip.
  for (std::size_t k = 0; k < KeyCount; ++k) {
    KeyRecord& ru = e.russianTable[Bank::Working][k];
    ru.capsOnText = PhoneToWinStr(WinToPhoneStr(ru.capsOnText));
    ru.capsOffText = PhoneToWinStr(WinToPhoneStr(ru.capsOffText));
  }
  // For key k the Caps-On text is the digit followed by the capitals and the Caps-Off text is the
  // digit followed by the small letters, so key 2 gets "2ABC" and "2abc".
  const char* lower[] = {"abc", "def", "ghi", "jkl", "mno", "pqrs", "tuv", "wxyz"};
  const char* upper[] = {"ABC", "DEF", "GHI", "JKL", "MNO", "PQRS", "TUV", "WXYZ"};
  for (int k = 2; k <= 9; ++k) {
    test::SetKey(e.englishTable, k, std::to_string(k) + upper[k - 2],
                 std::to_string(k) + lower[k - 2]);
  }
  // The same two texts that the editor types into key 0 below.
  test::SetKey(e.englishTable, 0, " 0+", " 0-");
  // Addresses are assigned only after every text is final, since each string's place depends on
  // the lengths of the strings before it.
  LayOutStrings(e, Bank::Working);
  // The block address of build 5, the build the test picks.
  e.blockAddress = ProfileAt(5).blockAddress;
  return e;
}

// Copies the first BlockSize bytes of an image buffer into a string, so images compare byte for
// byte with file contents.
std::string Bytes(const ImageBytes& image) {
  return {reinterpret_cast<const char*>(image.data()), BlockSize};
}

class Session : public test::FormTest {};

TEST_F(Session, ReadEditAndWriteEveryWay) {
  PickBuild(5);
  // Writes a firmware file holding the full layout for build 5 and reads it through the form; the
  // untouched file contents are kept to build the expected patched file.
  const auto firmware = ReadFirmware(test::FullLayout(), 5);
  const std::string original = ReadAll(firmware);

  // The constructor composes the English keys 2 to 9.
  SelectTab(0);
  // Language choice 1 is the one whose result lands in the English table, as the checks below
  // expect.
  form.languageChoice.UserSelect(1);
  // Caps-On picks Num then ENG and Caps-Off picks Num then eng, which give the digit-first texts
  // of ExpectedLayout.
  form.capsOnBeginPicker.UserPick(Num);
  form.capsOnMiddlePicker.UserPick(ENG);
  form.capsOffBeginPicker.UserPick(Num);
  form.capsOffMiddlePicker.UserPick(eng);
  form.constructorApplyButton.UserClick();
  // Applying the constructor switches to the editor page, tab 1.
  ASSERT_EQ(form.pages.TabIndex(), 1);

  // The editor changes key 0.
  form.keySpinner.UserClick(Direction::Down);
  form.keySpinner.UserClick(Direction::Up);
  form.capsOnEdit.UserType(" 0+");
  form.capsOffEdit.UserType(" 0-");
  form.editorApplyButton.UserClick();

  LayoutState expected = ExpectedLayout();
  EXPECT_EQ(state().englishTable[Bank::Working], expected.englishTable[Bank::Working]);
  EXPECT_EQ(state().russianTable[Bank::Working], expected.russianTable[Bank::Working]);

  SelectTab(2);
  // Both images are built into the same imageBuffer, so the firmware image is copied out before
  // the layout image overwrites it.
  ASSERT_TRUE(BuildFirmwareImage(expected).Fits());
  const std::string firmwareImage = Bytes(expected.imageBuffer);
  ASSERT_TRUE(BuildLayoutFileImage(expected).Fits());
  const std::string layoutImage = Bytes(expected.imageBuffer);

  dialogs.NextFile(firmware);
  form.patchFirmwareButton.UserClick();
  // Patching must replace exactly BlockSize bytes at the file position of build 5's phone address
  // and leave every other byte of the file as it was.
  std::string patched = original;
  patched.replace(FileOffsetOf(0x013EFF84), BlockSize, firmwareImage);
  EXPECT_TRUE(ReadAll(firmware) == patched);

  // The dialog answer has no extension; the form writes the patch as "patch.bin" and the
  // instruction file beside it.
  dialogs.NextFile(dir / "patch");
  form.makePatchButton.UserClick();
  EXPECT_EQ(ReadAll(dir / "patch.bin"), firmwareImage);
  const std::string instructions = ReadAll(dir / "patch.ReadMe!.txt");
  EXPECT_EQ(instructions, files::InstructionText(ProfileAt(5), dir / "patch.bin"));
  // The instruction text uses CRLF line ends and writes the address in lowercase hex without
  // leading zeros.
  EXPECT_NE(instructions.find("\r\nOffset=0x13eff84\r\n"), std::string::npos);

  dialogs.NextFile(dir / "keys");
  form.saveLayoutButton.UserClick();
  // The saved layout file holds exactly the layout image, under the chosen name with ".rbn" added.
  EXPECT_EQ(ReadAll(dir / "keys.rbn"), layoutImage);

  // A new run loads the layout, for another build, and patches a fresh firmware with it.
  test::ScriptedDialogs laterDialogs;
  form::MainForm later(laterDialogs);
  later.Activate();
  later.buildList.UserPick(0);
  later.pages.UserSelectTab(2);
  laterDialogs.NextFile(dir / "keys.rbn");
  later.loadLayoutButton.UserClick();
  EXPECT_EQ(later.State().englishTable[Bank::Working], expected.englishTable[Bank::Working]);
  for (std::size_t k = 0; k < KeyCount; ++k) {
    // Keys 0 and 1 of the Russian table read the shared strings of the English keys.
    const BankKeys& source = (k < 2 ? expected.englishTable : expected.russianTable)[Bank::Working];
    EXPECT_EQ(later.State().russianTable[Bank::Working][k], source[k]) << k;
  }
  const auto other = dir / "other.bin";
  // A firmware built for build 0 from the plain full layout, unrelated to the session's edits.
  test::WriteAll(other, test::FirmwareWith(test::FirmwareBlock(test::FullLayout(), 0), 0));
  laterDialogs.NextFile(other);
  later.patchFirmwareButton.UserClick();
  // The expected image for this patch is the loaded layout rebuilt at build 0's block address.
  expected.blockAddress = ProfileAt(0).blockAddress;
  ASSERT_TRUE(BuildFirmwareImage(expected).Fits());
  EXPECT_EQ(ReadAll(other).substr(FileOffsetOf(0x013C64DC), BlockSize),
            Bytes(expected.imageBuffer));
  // The last message the later form shows reports the successful patch.
  EXPECT_EQ(laterDialogs.Messages().back(), "Прошивка пропатчена...");
}

}  // namespace
}  // namespace tessara
