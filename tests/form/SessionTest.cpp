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

enum Item { rus, RUS, eng, ENG, Num };

// The layout the session below should end with, made with the core alone: the full layout
// as the phone gives it back, English keys 2 to 9 composed of digits and letters, key 0
// edited.
LayoutState ExpectedLayout() {
  LayoutState e = test::FullLayout();
  for (std::size_t k = 0; k < KeyCount; ++k) {
    KeyRecord& ru = e.TableRu[BankRam][k];
    ru.CapsOnText = PhoneToWinStr(WinToPhoneStr(ru.CapsOnText));
    ru.CapsOffText = PhoneToWinStr(WinToPhoneStr(ru.CapsOffText));
  }
  const char* lower[] = {"abc", "def", "ghi", "jkl", "mno", "pqrs", "tuv", "wxyz"};
  const char* upper[] = {"ABC", "DEF", "GHI", "JKL", "MNO", "PQRS", "TUV", "WXYZ"};
  for (int k = 2; k <= 9; ++k) {
    test::SetKey(e.TableEn, k, std::to_string(k) + upper[k - 2], std::to_string(k) + lower[k - 2]);
  }
  test::SetKey(e.TableEn, 0, " 0+", " 0-");
  CalcAddrs(e, BankRam);
  e.BaseAddr = ProfileAt(5).BlockAddr;
  return e;
}

std::string Bytes(const ImageBytes& image) {
  return {reinterpret_cast<const char*>(image.data()), BlockSize};
}

class Session : public test::FormTest {};

TEST_F(Session, ReadEditAndWriteEveryWay) {
  PickBuild(5);
  const auto firmware = ReadFirmware(test::FullLayout(), 5);
  const std::string original = ReadAll(firmware);

  // The constructor composes the English keys 2 to 9.
  SelectTab(0);
  form.LangChoice.UserSelect(1);
  form.UpBg.UserPick(Num);
  form.UpMid.UserPick(ENG);
  form.LowBg.UserPick(Num);
  form.LowMid.UserPick(eng);
  form.ConstrApply.UserClick();
  ASSERT_EQ(form.Pages.TabIndex(), 1);

  // The editor changes key 0.
  form.UpDown1.UserClick(Direction::Down);
  form.UpDown1.UserClick(Direction::Up);
  form.EditCapsOn.UserType(" 0+");
  form.EditCapsOff.UserType(" 0-");
  form.EditTabApply.UserClick();

  LayoutState expected = ExpectedLayout();
  EXPECT_EQ(state().TableEn[BankRam], expected.TableEn[BankRam]);
  EXPECT_EQ(state().TableRu[BankRam], expected.TableRu[BankRam]);

  SelectTab(2);
  ASSERT_TRUE(MakePatchTable(expected).Fits());
  const std::string firmwareImage = Bytes(expected.ImageBuffer);
  ASSERT_TRUE(MakeTable(expected).Fits());
  const std::string layoutImage = Bytes(expected.ImageBuffer);

  dialogs.NextFile(firmware);
  form.PatchBIN.UserClick();
  std::string patched = original;
  patched.replace(FileOffsetOf(0x013EFF84), BlockSize, firmwareImage);
  EXPECT_TRUE(ReadAll(firmware) == patched);

  dialogs.NextFile(dir / "patch");
  form.MakePatch.UserClick();
  EXPECT_EQ(ReadAll(dir / "patch.bin"), firmwareImage);
  const std::string instructions = ReadAll(dir / "patch.ReadMe!.txt");
  EXPECT_EQ(instructions, files::InstructionText(ProfileAt(5), files::PathText(dir / "patch.bin")));
  EXPECT_NE(instructions.find("\r\nOffset=0x13eff84\r\n"), std::string::npos);

  dialogs.NextFile(dir / "keys");
  form.RebindSaver.UserClick();
  EXPECT_EQ(ReadAll(dir / "keys.rbn"), layoutImage);

  // A new run loads the layout, for another build, and patches a fresh firmware with it.
  test::ScriptedDialogs laterDialogs;
  form::MainForm later(laterDialogs);
  later.Activate();
  later.ChoiceBIN.UserPick(0);
  later.Pages.UserSelectTab(2);
  laterDialogs.NextFile(dir / "keys.rbn");
  later.RebindLoader.UserClick();
  EXPECT_EQ(later.State().TableEn[BankRam], expected.TableEn[BankRam]);
  for (std::size_t k = 0; k < KeyCount; ++k) {
    // Keys 0 and 1 of the Russian table read the shared strings of the English keys.
    const Bank& source = (k < 2 ? expected.TableEn : expected.TableRu)[BankRam];
    EXPECT_EQ(later.State().TableRu[BankRam][k], source[k]) << k;
  }
  const auto other = dir / "other.bin";
  test::WriteAll(other, test::FirmwareWith(test::FirmwareBlock(test::FullLayout(), 0), 0));
  laterDialogs.NextFile(other);
  later.PatchBIN.UserClick();
  expected.BaseAddr = ProfileAt(0).BlockAddr;
  ASSERT_TRUE(MakePatchTable(expected).Fits());
  EXPECT_EQ(ReadAll(other).substr(FileOffsetOf(0x013C64DC), BlockSize),
            Bytes(expected.ImageBuffer));
  EXPECT_EQ(laterDialogs.Messages().back(), "Прошивка пропатчена...");
}

}  // namespace
}  // namespace tessara
