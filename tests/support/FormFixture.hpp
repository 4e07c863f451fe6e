#pragma once

#include <gtest/gtest.h>

#include <string>

#include "app/form/MainForm.hpp"
#include "model/Win1251.hpp"
#include "support/Firmware.hpp"
#include "support/Layouts.hpp"
#include "support/ScriptedDialogs.hpp"
#include "support/TempDir.hpp"

namespace tessara::test {

// The window after its first activation, with scripted dialogs and a temporary folder.
class FormTest : public testing::Test {
 protected:
  FormTest() { form.Activate(); }

  LayoutState& state() { return form.State(); }

  // A control's caption as UTF-8.
  static std::string Caption(const form::Control& control) {
    return win1251::ToUtf8(control.Caption());
  }
  // The key display of key n: Caps-On, Caps-Off, their lengths, as shown.
  std::string KeyShown(int n) {
    const auto& k = form.keyPanels[static_cast<std::size_t>(n)];
    return Caption(*k.capsOnBox) + "|" + Caption(*k.capsOffBox) + "|" +
           Caption(*k.capsOnLengthBox) + "|" + Caption(*k.capsOffLengthBox);
  }
  // The four counters as shown: all, English, Russian, keys 0 and 1.
  std::string Counters() {
    return Caption(form.allCharsValue) + " " + Caption(form.englishCharsValue) + " " +
           Caption(form.russianCharsValue) + " " + Caption(form.keys01CharsValue);
  }

  void PickBuild(int profile) { form.buildList.UserPick(profile); }

  // Writes a firmware file holding `layout` as the block of `profile` and reads it with
  // "Считать из BIN'a".
  std::filesystem::path ReadFirmware(const LayoutState& layout, int profile,
                                     const std::string& name = "firmware.bin") {
    const auto path = dir / name;
    WriteAll(path, FirmwareWith(FirmwareBlock(layout, profile), profile));
    dialogs.NextFile(path);
    form.readFirmwareButton.UserClick();
    return path;
  }

  void SelectTab(int index) { form.pages.UserSelectTab(index); }

  TempDir dir;
  ScriptedDialogs dialogs;
  form::MainForm form{dialogs};
};

}  // namespace tessara::test
