#include "app/form/MainForm.hpp"

#include "image/Allocation.hpp"

// A layout that comes from outside the window's own files: a JSON layout.
namespace tessara::form {

void MainForm::ImportLayout(const files::ImportedLayout& layout,
                            const std::filesystem::path& source) {
  const LayoutOptions& options = layout.options;
  capsLockKeys01Box.SetChecked(options.capsLockKeys01);
  capsLockEnglishBox.SetChecked(options.capsLockEnglish);
  capsLockRussianBox.SetChecked(options.capsLockRussian);
  languageSwitchOffBox.SetChecked(options.languageSwitchOff);
  for (std::size_t k = 0; k < KeyCount; ++k) {
    KeyRecord& english = state_.englishTable[Bank::Working][k];
    english.capsOnText = layout.en[k].capsOn;
    english.capsOffText = layout.en[k].capsOff;
    KeyRecord& russian = state_.russianTable[Bank::Working][k];
    russian.capsOnText = layout.ru[k].capsOn;
    russian.capsOffText = layout.ru[k].capsOff;
  }
  LayOutStrings(state_, Bank::Working);
  if (state_.languageSwitchOff) {
    // The block then holds the English entries in both tables, and loading it gives the
    // Russian working bank the English keys.
    state_.russianTable[Bank::Working] = state_.englishTable[Bank::Working];
  }
  workingSource_ = source;
  PageChanged();
  MarkSaved();  // the JSON file holds it
}

}  // namespace tessara::form
