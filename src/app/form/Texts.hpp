#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "image/BlockCheck.hpp"

// The window's own texts. They are written here in UTF-8 and held by the controls and
// messages in Windows-1251, as every text of the core.
namespace tessara::form::text {

// A UTF-8 text as Windows-1251; the texts below are all representable.
[[nodiscard]] std::string W(std::string_view utf8);

// The decimal number a text holds (an optional sign and digits), or nothing.
[[nodiscard]] std::optional<long> NumberIn(const std::string& s);

// The number of characters of a text, in decimal.
[[nodiscard]] std::string CountOf(const std::string& s);

// Where and why a block failed its check, in the window's words.
[[nodiscard]] std::string BlockReason(const BlockVerdict& verdict);

// Captions and items.
inline constexpr std::string_view WindowCaption = "Tessara v1.02 for C100/C110";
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

// Messages.
inline constexpr std::string_view FileExists =
    "Файл с таким именем уже имеется, выбрать другое имя?";
inline constexpr std::string_view CannotCreate = "Не удалось создать файл...";
inline constexpr std::string_view CannotSave = "Не удалось сохранить файл...";
inline constexpr std::string_view LayoutSaved = "Ребинд сохранен в файле '";
inline constexpr std::string_view CannotOpenLayout =
    "Не удалось открыть файл, возможно он не существует...";
inline constexpr std::string_view PatchWarning1 = "Внимание!";
inline constexpr std::string_view PatchWarning2 = "Выбранный файл будет пропатчен";
inline constexpr std::string_view PatchWarning3 =
    "Выбор пустого или неверного файла приведет к ошибке";
inline constexpr std::string_view FirmwareMissing =
    "Указанный файл не существует, выберите файл...";
inline constexpr std::string_view CannotOpenForWriting = "Не удалось открыть файл для записи...";
inline constexpr std::string_view FirmwarePatched = "Прошивка пропатчена...";
inline constexpr std::string_view PatchFor = "Патч для прошивки ";
inline constexpr std::string_view SavedInFile = " сохранен в файле '";

// Messages of the refusals that keep a file or the layout from harm.
inline constexpr std::string_view FirmwareTooShortToRead =
    "Файл короче, чем нужно: в нем нет блока раскладки выбранной прошивки...";
inline constexpr std::string_view FirmwareTooShortToPatch =
    "Файл короче, чем нужно для выбранной прошивки. Файл не изменен...";
inline constexpr std::string_view FirmwareWriteFailed =
    "Не удалось записать файл прошивки. Прошивка не пропатчена...";
inline constexpr std::string_view LayoutTooShort =
    "Файл короче 500 байт, это не файл раскладки. Раскладка не изменена...";
inline constexpr std::string_view LayoutDamaged = "Файл раскладки поврежден: ";
inline constexpr std::string_view LayoutKept = ". Раскладка не изменена...";
inline constexpr std::string_view LayoutDoesNotFit =
    "Раскладка не помещается в блок клавиш. Запись отменена...";
inline constexpr std::string_view EnglishTable = "английская таблица";
inline constexpr std::string_view RussianTable = "русская таблица";
inline constexpr std::string_view KeyWord = "клавиша ";

// The check of a firmware block against the chosen build.
inline constexpr std::string_view BlockUnlikeRead =
    "Считанный блок не похож на таблицу клавиш выбранной прошивки (";
inline constexpr std::string_view BlockMatches = "). Подходящие прошивки: ";
inline constexpr std::string_view BlockMatchesNone = "). Ни одна из известных прошивок не подходит";
inline constexpr std::string_view BlockUnlikePatch =
    "В выбранном файле по адресу выбранной прошивки нет таблицы клавиш (";
inline constexpr std::string_view BlockPatchAnyway = "). Все равно пропатчить файл?";
inline constexpr std::string_view FirstTable = "первая таблица";
inline constexpr std::string_view SecondTable = "вторая таблица";
inline constexpr std::string_view FieldTooLarge = "слишком большое значение в записи";
inline constexpr std::string_view AddressOutsideBlock = "адрес строки за пределами блока";
inline constexpr std::string_view AddressOnTable = "адрес строки попадает на таблицу";
inline constexpr std::string_view LengthTooLarge = "длина больше 255";
inline constexpr std::string_view Unterminated = "строка не заканчивается в пределах блока";
inline constexpr std::string_view LengthMismatch = "длина строки не совпадает с записанной";

}  // namespace tessara::form::text
