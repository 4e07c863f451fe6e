/*
 * Tests the key editor page, which shows one key's Caps-On and Caps-Off texts with their lengths
 * and writes them back to the working bank on Apply. The Editor fixture reads a full layout for
 * build 0, which leaves the editor shown on key 0. Select steps the key spinner up to a key, and
 * Shown gives a box's text in UTF-8. The tests cover spinner wraparound, the character code box
 * and its preview, and insertion into the target box. They also cover the Caps Lock rules for
 * lengths, layout shifts, and rejections of over-long text, byte zero and an over-full layout with
 * the reason each disabled command gives.
 */
#include <gtest/gtest.h>

#include "app/form/MessageCatalogue.hpp"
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
  // The key must be 0 to 9; any other caption never comes up and the loop does not end.
  void Select(int key) {
    while (Caption(form.keyNumber) != std::to_string(key)) {
      form.keySpinner.UserClick(Direction::Up);
    }
  }
  std::string Shown(const form::Edit& edit) { return win1251::ToUtf8(edit.Text()); }
};

TEST_F(Editor, KeySpinnerWrapsAroundAndMarksTheKey) {
  // Down from key 0 wraps to 9, and the next Up wraps back to 0, moving the green mark with it.
  form.keySpinner.UserClick(Direction::Down);
  EXPECT_EQ(Caption(form.keyNumber), "9");
  EXPECT_EQ(form.keyPanels[9].digitBox->Background(), form::Colour::Green);
  form.keySpinner.UserClick(Direction::Up);
  EXPECT_EQ(Caption(form.keyNumber), "0");
  EXPECT_EQ(form.keyPanels[0].digitBox->Background(), form::Colour::Green);
  EXPECT_EQ(form.keyPanels[9].digitBox->Background(), form::Colour::ButtonFace);
  EXPECT_EQ(Shown(form.capsOnEdit), " 0");
  EXPECT_EQ(Shown(form.capsOnLengthEdit), "2");
}

// One code typed into the character box, what the box and preview then show, the spinner position,
// and the texts after one step up and one step down.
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
  form.charCodeEdit.UserType(c.typed);
  EXPECT_EQ(form.charCodeEdit.Text(), c.text) << c.typed;
  EXPECT_EQ(Caption(form.charPreview), c.preview) << c.typed;
  EXPECT_EQ(form.charCodeSpinner.Position(), c.position) << c.typed;
  form.charCodeSpinner.UserClick(Direction::Up);
  EXPECT_EQ(form.charCodeEdit.Text(), c.up) << c.typed;
  // The code is typed again so that the Down step starts from it and not from the result of the Up
  // step.
  form.charCodeEdit.UserType(c.typed);
  form.charCodeSpinner.UserClick(Direction::Down);
  EXPECT_EQ(form.charCodeEdit.Text(), c.down) << c.typed;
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
  // Key 2's Caps-Off text was "aбвг2", five characters; one inserted character makes six.
  Select(2);  // the key selection made the Caps-Off box the target
  form.charCodeEdit.UserType("65");
  form.insertCharButton.UserClick();
  EXPECT_EQ(Shown(form.capsOffEdit), "aбвг2A");
  EXPECT_EQ(Shown(form.capsOffLengthEdit), "6");
  EXPECT_FALSE(form.editorApplyButton.Enabled());  // 5 and 6 characters
  // Clicking into the Caps-On box makes it the target of the next insert.
  form.capsOnEdit.UserClick();
  form.insertCharButton.UserClick();
  EXPECT_EQ(Shown(form.capsOnEdit), "AБBГ2A");
  EXPECT_TRUE(form.editorApplyButton.Enabled());
  form.charCodeEdit.UserType("0");
  form.insertCharButton.UserClick();
  EXPECT_EQ(Shown(form.capsOnEdit), "AБBГ2A");  // code 0 appends nothing
}

TEST_F(Editor, WithoutCapsLockTheCapsOffBoxIsAPlaceholderAndApplyStoresNoCapsOff) {
  // Caps Lock goes off for Russian, so the Caps-Off box becomes a disabled placeholder.
  form.capsLockRussianBox.UserClick();
  Select(3);
  EXPECT_FALSE(form.capsOffEdit.Enabled());
  EXPECT_EQ(Shown(form.capsOffEdit), "Caps Lock Выкл.");
  EXPECT_EQ(form.capsOffLengthEdit.Text(), " ");
  // Eight characters against the placeholder: lengths are not compared without Caps Lock, so Apply
  // is enabled.
  form.capsOnEdit.UserType(W("ДЕЖЗ3xyz"));
  EXPECT_TRUE(form.editorApplyButton.Enabled());
  // Insert still goes to the disabled placeholder box right after a key selection.
  form.charCodeEdit.UserType("66");
  form.insertCharButton.UserClick();
  EXPECT_EQ(Shown(form.capsOffEdit), "Caps Lock Выкл.B");
  // Apply stores an empty Caps-Off text, ignoring the placeholder, and the length of the Caps-On
  // text alone, 8.
  form.editorApplyButton.UserClick();
  const KeyRecord& key = state().russianTable[Bank::Working][3];
  EXPECT_EQ(win1251::ToUtf8(key.capsOnText), "ДЕЖЗ3xyz");
  EXPECT_EQ(key.capsOffText, "");
  EXPECT_EQ(key.length, 8U);
}

TEST_F(Editor, WithCapsLockBothStringsMustBeEquallyLong) {
  Select(4);
  // Four characters against three keep Apply disabled until both rows have four.
  form.capsOnEdit.UserType("abcd");
  form.capsOffEdit.UserType("ABC");
  EXPECT_FALSE(form.editorApplyButton.Enabled());
  form.capsOffEdit.UserType("ABCD");
  EXPECT_TRUE(form.editorApplyButton.Enabled());
  form.editorApplyButton.UserClick();
  EXPECT_EQ(state().russianTable[Bank::Working][4].capsOffText, "ABCD");
}

TEST_F(Editor, KeysZeroAndOneWithoutCapsLockGoToTheEnglishTable) {
  // Caps Lock goes off for keys 0 and 1, whose texts then go to the English table while the
  // Caps-Off box stays enabled.
  form.capsLockKeys01Box.UserClick();
  Select(1);
  EXPECT_TRUE(form.capsOffEdit.Enabled());
  EXPECT_EQ(Shown(form.capsOffEdit), "");
  form.capsOnEdit.UserType(".,!");
  form.capsOffEdit.UserType("x");
  EXPECT_TRUE(form.editorApplyButton.Enabled());  // lengths are not compared
  form.editorApplyButton.UserClick();
  EXPECT_EQ(state().englishTable[Bank::Working][1].capsOnText, ".,!");
  // Editing key 1 does not switch the editor to the English table, and the Russian record points
  // at the same address as the English one.
  EXPECT_FALSE(state().editingEnglish);
  EXPECT_EQ(state().russianTable[Bank::Working][1].capsOnAddress,
            state().englishTable[Bank::Working][1].capsOnAddress);
}

TEST_F(Editor, ApplyingALongerKeyMovesEveryFollowingString) {
  Select(2);
  const std::uint32_t key3Before = state().russianTable[Bank::Working][3].capsOnAddress;
  // Each of key 2's strings grows from five characters to six, so key 3 starts two bytes later.
  form.capsOnEdit.UserType("abcde2");
  form.capsOffEdit.UserType("ABCDE2");
  form.editorApplyButton.UserClick();
  EXPECT_EQ(state().russianTable[Bank::Working][3].capsOnAddress, key3Before + 2);
  EXPECT_EQ(Counters(), "182/42 68/44 82/-2 32");
  EXPECT_FALSE(form.saveLayoutButton.Enabled());  // no longer fits
}

TEST_F(Editor, ATextOver255CharactersStopsWithARangeErrorAndTheWindowGoesOn) {
  Select(5);
  // 256 characters are one over the 255 a text may hold, so the command stops with the range error
  // dialog.
  form.capsOnEdit.UserType(std::string(256, 'x'));
  EXPECT_EQ(dialogs.Messages(),
            std::vector<std::string>{"Команда прервана: значение вне допустимого диапазона (Range "
                                     "check error).\rрусская таблица, клавиша 5."});
  EXPECT_EQ(form.capsOnEdit.Text().size(), 256U);  // the text stays in the box
  EXPECT_EQ(Shown(form.capsOnLengthEdit), "5");    // its length was not updated
  form.capsOnEdit.UserType("ok");
  EXPECT_EQ(Shown(form.capsOnLengthEdit), "2");
}

TEST_F(Editor, ATextHoldingByteZeroIsNotApplied) {
  Select(6);
  const KeyTable before = state().russianTable;
  // The length is given so that the string keeps its zero byte instead of ending there.
  form.capsOnEdit.UserType(std::string("РС\0У6", 6));
  form.capsOffEdit.UserType(std::string("рс\0у6", 6));
  form.editorApplyButton.UserClick();
  // The whole Russian table must be as before, not only key 6.
  EXPECT_EQ(state().russianTable, before);
  EXPECT_EQ(dialogs.Messages().back(),
            "Текст клавиши 6 (русская таблица) содержит нулевой байт, он оборвал бы строку. "
            "Клавиша не изменена...");
}

TEST_F(Editor, AnOverFullLayoutShowsItsCounterInRedAndEachDisabledCommandSaysWhy) {
  Select(5);
  // Key 5's texts had five characters, so 11 more in each of the two strings add 22 bytes.
  form.capsOnEdit.UserType("ABCDEFGHIJKLMNO5");  // 16 characters: 22 bytes more than before
  EXPECT_FALSE(form.editorApplyButton.Enabled());
  EXPECT_EQ(form::ReasonText(form.editorApplyButton.WhyDisabled()),
            "У клавиши 5 строки Caps-On (16) и Caps-Off (5) разной длины");
  form.capsOffEdit.UserType("abcdefghijklmno5");
  form.editorApplyButton.UserClick();
  EXPECT_EQ(Counters(), "202/22 68/44 102/-22 32");
  // Only the Russian counter turns red, as only the Russian part overflows.
  EXPECT_TRUE(form.russianCharsValue.Alert());
  EXPECT_FALSE(form.allCharsValue.Alert());
  EXPECT_FALSE(form.englishCharsValue.Alert());
  for (const form::Button* command :
       {&form.saveLayoutButton, &form.patchFirmwareButton, &form.makePatchButton}) {
    EXPECT_FALSE(command->Enabled()) << command->Name();
    EXPECT_EQ(form::ReasonText(command->WhyDisabled()),
              "Раскладка не помещается в блок клавиш: русская часть больше на 22 байта")
        << command->Name();
  }
  // One undo takes back the over-full apply, so the counter is normal again and Save is enabled
  // with no reason given.
  form.Undo();
  EXPECT_FALSE(form.russianCharsValue.Alert());
  EXPECT_TRUE(form.saveLayoutButton.Enabled());
  EXPECT_TRUE(std::holds_alternative<std::monostate>(form.saveLayoutButton.WhyDisabled()));
}

}  // namespace
}  // namespace tessara
