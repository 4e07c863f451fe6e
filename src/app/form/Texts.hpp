#pragma once

#include <optional>
#include <string>
#include <string_view>

// The window's own captions, hints and dialog filters. They are written here in UTF-8 and held
// by the controls in Windows-1251, as every text of the core. Messages are worded by
// MessageCatalogue.
namespace tessara::form::text {

// A UTF-8 text as Windows-1251; the texts below are all representable.
[[nodiscard]] std::string W(std::string_view utf8);

// The decimal number a text holds (an optional sign and digits), or nothing.
[[nodiscard]] std::optional<long> NumberIn(const std::string& s);

// The number of characters of a text, in decimal.
[[nodiscard]] std::string CountOf(const std::string& s);

// Captions and items.
// The window caption is "Tessara v", the version, and this.
inline constexpr std::string_view CaptionAfterVersion = " for C100/C110";
inline constexpr std::string_view ApplicationTitle = "Tessara for C100/C110";
inline constexpr std::string_view CreditLine = "Редактор раскладки клавиш Samsung SGH-C100/C110";
inline constexpr std::string_view FirmwareChoice = "Тип прошивки";
inline constexpr std::string_view ReadFirmware = "Считать из BIN'a";
inline constexpr std::string_view ReadFirmwareHint = "Считать раскладку клавиш из BIN-файла";
inline constexpr std::string_view LanguageGroup = " Раскладка ";
inline constexpr std::string_view Russian = "Русская";
inline constexpr std::string_view English = "Английская";
inline constexpr std::string_view LanguageSwitchOff = "Отключить";
inline constexpr std::string_view LanguageSwitchOffHint =
    "Отключает переключение языка. В обоих языках будет одинаковая раскладка.";
inline constexpr std::string_view TableSwap = "Рус <-> Eng";
inline constexpr std::string_view TableSwapHint =
    "Меняет местами адреса русской и англиийской таблиц. ";
inline constexpr std::string_view CapsLockGroup = " Использовать Caps Lock в ";
inline constexpr std::string_view CapsLockKeys01 = "клавишах 0/1";
inline constexpr std::string_view CapsLockEnglish = "английской раскладке";
inline constexpr std::string_view CapsLockRussian = "русской раскладке";
inline constexpr std::string_view AllChars = " Занято/свободно симв. всего:";
inline constexpr std::string_view EnglishChars = " Занято/свободно англ. симв.:";
inline constexpr std::string_view RussianChars = " Занято/свободно русск. симв.:";
inline constexpr std::string_view Keys01Chars = " Кол-во символов пунктуации:";
inline constexpr std::string_view ConstructorTab = "Конструктор";
inline constexpr std::string_view EditorTab = "Редактор";
inline constexpr std::string_view FilesTab = "Файлы";
inline constexpr std::string_view Apply = "Применить";
inline constexpr std::string_view ConstructorApplyHint = "Применить созданную раскладку";
inline constexpr std::string_view Clear = "Очистить";
inline constexpr std::string_view ClearHint = "Очистить раскладку";
inline constexpr std::string_view KeyNumberHint = "Номер клавиши";
inline constexpr std::string_view EditorApplyHint = "Применить отредактированную раскладку клавиши";
inline constexpr std::string_view CharShowHint = "Вид символа для вставки";
inline constexpr std::string_view InsertChar = "Вставить";
inline constexpr std::string_view InsertCharHint = "Вставить выбранный символ";
inline constexpr std::string_view LoadLayoutHint = "Загрузить раскладку";
inline constexpr std::string_view SaveLayoutHint = "Сохранить раскладку";
inline constexpr std::string_view PatchFirmwareHint = "Пропатчить BIN1";
inline constexpr std::string_view MakePatchHint = "Создать патч-файл";
inline constexpr std::string_view CapsOffPlaceholder = "Caps Lock Выкл.";

// Dialog filters and titles; "С1х0" is written with the Cyrillic С and х.
inline constexpr std::string_view OpenFileFilter = "Файл прошивки (*.bin)|*.bin";
inline constexpr std::string_view OpenFileTitle = "Открыть файл";
inline constexpr std::string_view LayoutFilter = "Rebind клавиш С1х0,*.rbn|*.rbn";
inline constexpr std::string_view SaveLayoutFilter = "Раскладка клавиш С1х0,*.rbn|*.rbn";
inline constexpr std::string_view PatchFirmwareFilter = "Файл-прошивки С1х0 (*.bin)|*.bin";
inline constexpr std::string_view MakePatchFilter = "Патч-файл С1х0 (*.bin)|*.bin";

}  // namespace tessara::form::text
