#include <gtest/gtest.h>

#include "support/FormFixture.hpp"

namespace tessara {
namespace {

using form::Direction;
using test::W;

class Editor : public test::FormTest {
 protected:
  Editor() {
    PickBuild(0);
    ReadFirmware(test::FullLayout(), 0);  // shows the editor page
  }
  void Select(int key) {
    while (Caption(form.KeyNm) != std::to_string(key)) {
      form.UpDown1.UserClick(Direction::Up);
    }
  }
  std::string Shown(const form::Edit& edit) { return win1251::ToUtf8(edit.Text()); }
};

TEST_F(Editor, KeySpinnerWrapsAroundAndMarksTheKey) {
  form.UpDown1.UserClick(Direction::Down);
  EXPECT_EQ(Caption(form.KeyNm), "9");
  EXPECT_EQ(form.Keys[9].But->Background(), form::Colour::Green);
  form.UpDown1.UserClick(Direction::Up);
  EXPECT_EQ(Caption(form.KeyNm), "0");
  EXPECT_EQ(form.Keys[0].But->Background(), form::Colour::Green);
  EXPECT_EQ(form.Keys[9].But->Background(), form::Colour::ButtonFace);
  EXPECT_EQ(Shown(form.EditCapsOn), " 0");
  EXPECT_EQ(Shown(form.EditButLenU), "2");
}

struct CodeCase {
  const char* typed;
  const char* text;     // what the box holds then
  const char* preview;  // UTF-8
  int position;
  const char* up;
  const char* down;
};

class EditorCodes : public Editor, public testing::WithParamInterface<CodeCase> {};

TEST_P(EditorCodes, NormaliseThePreviewAndStep) {
  const CodeCase& c = GetParam();
  form.ChEdNm.UserType(c.typed);
  EXPECT_EQ(form.ChEdNm.Text(), c.text) << c.typed;
  EXPECT_EQ(Caption(form.CharShow), c.preview) << c.typed;
  EXPECT_EQ(form.CharEdit.Position(), c.position) << c.typed;
  form.CharEdit.UserClick(Direction::Up);
  EXPECT_EQ(form.ChEdNm.Text(), c.up) << c.typed;
  form.ChEdNm.UserType(c.typed);
  form.CharEdit.UserClick(Direction::Down);
  EXPECT_EQ(form.ChEdNm.Text(), c.down) << c.typed;
}

INSTANTIATE_TEST_SUITE_P(
    Codes, EditorCodes,
    testing::Values(CodeCase{"1234", "4", "\x04", 4, "5", "3"},  // the last character stays
                    CodeCase{"", "0", "", 0, "1", "255"},
                    CodeCase{"abc", "abc", "", 0, "1", "255"},  // not a number: code 0
                    CodeCase{"-1", "-1", "я", -1, "0", "255"},  // the character of 255
                    CodeCase{"999", "999", "з", 231, "0", "998"},
                    CodeCase{"65", "65", "A", 65, "66", "64"},
                    CodeCase{"123", "123", "к", 123, "124", "122"}));  // 0x7B is к

TEST_F(Editor, InsertAppendsThePreviewToTheTarget) {
  Select(2);  // the key selection made the Caps-Off box the target
  form.ChEdNm.UserType("65");
  form.ApplyChar.UserClick();
  EXPECT_EQ(Shown(form.EditCapsOff), "aбвг2A");
  EXPECT_EQ(Shown(form.EditButLenL), "6");
  EXPECT_FALSE(form.EditTabApply.Enabled());  // 5 and 6 characters
  form.EditCapsOn.UserClick();
  form.ApplyChar.UserClick();
  EXPECT_EQ(Shown(form.EditCapsOn), "AБBГ2A");
  EXPECT_TRUE(form.EditTabApply.Enabled());
  form.ChEdNm.UserType("0");
  form.ApplyChar.UserClick();
  EXPECT_EQ(Shown(form.EditCapsOn), "AБBГ2A");  // code 0 appends nothing
}

TEST_F(Editor, WithoutCapsLockTheCapsOffBoxIsAPlaceholderAndApplyStoresNoCapsOff) {
  form.CapsLockRu.UserClick();
  Select(3);
  EXPECT_FALSE(form.EditCapsOff.Enabled());
  EXPECT_EQ(Shown(form.EditCapsOff), "Caps Lock Выкл.");
  EXPECT_EQ(form.EditButLenL.Text(), " ");
  form.EditCapsOn.UserType(W("ДЕЖЗ3xyz"));
  EXPECT_TRUE(form.EditTabApply.Enabled());
  // Insert still goes to the disabled placeholder box right after a key selection.
  form.ChEdNm.UserType("66");
  form.ApplyChar.UserClick();
  EXPECT_EQ(Shown(form.EditCapsOff), "Caps Lock Выкл.B");
  form.EditTabApply.UserClick();
  const KeyRecord& key = state().TableRu[BankRam][3];
  EXPECT_EQ(win1251::ToUtf8(key.CapsOnText), "ДЕЖЗ3xyz");
  EXPECT_EQ(key.CapsOffText, "");
  EXPECT_EQ(key.Len, 8U);
}

TEST_F(Editor, WithCapsLockBothStringsMustBeEquallyLong) {
  Select(4);
  form.EditCapsOn.UserType("abcd");
  form.EditCapsOff.UserType("ABC");
  EXPECT_FALSE(form.EditTabApply.Enabled());
  form.EditCapsOff.UserType("ABCD");
  EXPECT_TRUE(form.EditTabApply.Enabled());
  form.EditTabApply.UserClick();
  EXPECT_EQ(state().TableRu[BankRam][4].CapsOffText, "ABCD");
}

TEST_F(Editor, KeysZeroAndOneWithoutCapsLockGoToTheEnglishTable) {
  form.CapsLock01.UserClick();
  Select(1);
  EXPECT_TRUE(form.EditCapsOff.Enabled());
  EXPECT_EQ(Shown(form.EditCapsOff), "");
  form.EditCapsOn.UserType(".,!");
  form.EditCapsOff.UserType("x");
  EXPECT_TRUE(form.EditTabApply.Enabled());  // lengths are not compared
  form.EditTabApply.UserClick();
  EXPECT_EQ(state().TableEn[BankRam][1].CapsOnText, ".,!");
  EXPECT_FALSE(state().LangEng);
  EXPECT_EQ(state().TableRu[BankRam][1].CapsOnAddr, state().TableEn[BankRam][1].CapsOnAddr);
}

TEST_F(Editor, ApplyingALongerKeyMovesEveryFollowingString) {
  Select(2);
  const std::uint32_t key3Before = state().TableRu[BankRam][3].CapsOnAddr;
  form.EditCapsOn.UserType("abcde2");
  form.EditCapsOff.UserType("ABCDE2");
  form.EditTabApply.UserClick();
  EXPECT_EQ(state().TableRu[BankRam][3].CapsOnAddr, key3Before + 2);
  EXPECT_EQ(Counters(), "182/42 68/44 82/-2 32");
  EXPECT_FALSE(form.RebindSaver.Enabled());  // no longer fits
}

TEST_F(Editor, ATextOver255CharactersStopsWithARangeErrorAndTheWindowGoesOn) {
  Select(5);
  form.EditCapsOn.UserType(std::string(256, 'x'));
  EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{"Range check error"});
  EXPECT_EQ(form.EditCapsOn.Text().size(), 256U);  // the text stays in the box
  EXPECT_EQ(Shown(form.EditButLenU), "5");         // its length was not updated
  form.EditCapsOn.UserType("ok");
  EXPECT_EQ(Shown(form.EditButLenU), "2");
}

}  // namespace
}  // namespace tessara
