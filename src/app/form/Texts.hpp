#pragma once

#include <optional>
#include <string>
#include <string_view>

// Marks a Russian source text for Qt's translation tools; the window looks it up under the
// context "Window" when it shows it.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(scope, x) x
#endif

// The window's own captions, hints and dialog filters. They are written here in UTF-8 and held
// by the controls in Windows-1251, as every text of the core; the window shows each in its
// language by looking up this Russian source text. Messages are worded by MessageCatalogue.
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
inline constexpr std::string_view CreditLine =
    QT_TRANSLATE_NOOP("Window", "Редактор раскладки клавиш Samsung SGH-C100/C110");
inline constexpr std::string_view FirmwareChoice = QT_TRANSLATE_NOOP("Window", "Тип прошивки");
inline constexpr std::string_view ReadFirmware = QT_TRANSLATE_NOOP("Window", "Считать из BIN'a");
inline constexpr std::string_view ReadFirmwareHint =
    QT_TRANSLATE_NOOP("Window", "Считать раскладку клавиш из BIN-файла");
inline constexpr std::string_view LanguageGroup = QT_TRANSLATE_NOOP("Window", " Раскладка ");
inline constexpr std::string_view Russian = QT_TRANSLATE_NOOP("Window", "Русская");
inline constexpr std::string_view English = QT_TRANSLATE_NOOP("Window", "Английская");
inline constexpr std::string_view LanguageSwitchOff = QT_TRANSLATE_NOOP("Window", "Отключить");
inline constexpr std::string_view LanguageSwitchOffHint = QT_TRANSLATE_NOOP(
    "Window", "Отключает переключение языка. В обоих языках будет одинаковая раскладка.");
inline constexpr std::string_view TableSwap = QT_TRANSLATE_NOOP("Window", "Рус <-> Eng");
inline constexpr std::string_view TableSwapHint =
    QT_TRANSLATE_NOOP("Window", "Меняет местами адреса русской и англиийской таблиц. ");
inline constexpr std::string_view CapsLockGroup =
    QT_TRANSLATE_NOOP("Window", " Использовать Caps Lock в ");
inline constexpr std::string_view CapsLockKeys01 = QT_TRANSLATE_NOOP("Window", "клавишах 0/1");
inline constexpr std::string_view CapsLockEnglish =
    QT_TRANSLATE_NOOP("Window", "английской раскладке");
inline constexpr std::string_view CapsLockRussian =
    QT_TRANSLATE_NOOP("Window", "русской раскладке");
inline constexpr std::string_view AllChars =
    QT_TRANSLATE_NOOP("Window", " Занято/свободно симв. всего:");
inline constexpr std::string_view EnglishChars =
    QT_TRANSLATE_NOOP("Window", " Занято/свободно англ. симв.:");
inline constexpr std::string_view RussianChars =
    QT_TRANSLATE_NOOP("Window", " Занято/свободно русск. симв.:");
inline constexpr std::string_view Keys01Chars =
    QT_TRANSLATE_NOOP("Window", " Кол-во символов пунктуации:");
inline constexpr std::string_view ConstructorTab = QT_TRANSLATE_NOOP("Window", "Конструктор");
inline constexpr std::string_view EditorTab = QT_TRANSLATE_NOOP("Window", "Редактор");
inline constexpr std::string_view FilesTab = QT_TRANSLATE_NOOP("Window", "Файлы");
inline constexpr std::string_view Apply = QT_TRANSLATE_NOOP("Window", "Применить");
inline constexpr std::string_view ConstructorApplyHint =
    QT_TRANSLATE_NOOP("Window", "Применить созданную раскладку");
inline constexpr std::string_view Clear = QT_TRANSLATE_NOOP("Window", "Очистить");
inline constexpr std::string_view ClearHint = QT_TRANSLATE_NOOP("Window", "Очистить раскладку");
inline constexpr std::string_view KeyNumberHint = QT_TRANSLATE_NOOP("Window", "Номер клавиши");
inline constexpr std::string_view EditorApplyHint =
    QT_TRANSLATE_NOOP("Window", "Применить отредактированную раскладку клавиши");
inline constexpr std::string_view CharShowHint =
    QT_TRANSLATE_NOOP("Window", "Вид символа для вставки");
inline constexpr std::string_view InsertChar = QT_TRANSLATE_NOOP("Window", "Вставить");
inline constexpr std::string_view InsertCharHint =
    QT_TRANSLATE_NOOP("Window", "Вставить выбранный символ");
inline constexpr std::string_view LoadLayoutHint =
    QT_TRANSLATE_NOOP("Window", "Загрузить раскладку");
inline constexpr std::string_view SaveLayoutHint =
    QT_TRANSLATE_NOOP("Window", "Сохранить раскладку");
inline constexpr std::string_view PatchFirmwareHint =
    QT_TRANSLATE_NOOP("Window", "Пропатчить BIN1");
inline constexpr std::string_view MakePatchHint = QT_TRANSLATE_NOOP("Window", "Создать патч-файл");
inline constexpr std::string_view CapsOffPlaceholder =
    QT_TRANSLATE_NOOP("Window", "Caps Lock Выкл.");

// Dialog filters and titles; "С1х0" is written with the Cyrillic С and х.
inline constexpr std::string_view OpenFileFilter =
    QT_TRANSLATE_NOOP("Window", "Файл прошивки (*.bin)|*.bin");
inline constexpr std::string_view OpenFileTitle = QT_TRANSLATE_NOOP("Window", "Открыть файл");
inline constexpr std::string_view LayoutFilter =
    QT_TRANSLATE_NOOP("Window", "Rebind клавиш С1х0,*.rbn|*.rbn");
inline constexpr std::string_view SaveLayoutFilter =
    QT_TRANSLATE_NOOP("Window", "Раскладка клавиш С1х0,*.rbn|*.rbn");
inline constexpr std::string_view PatchFirmwareFilter =
    QT_TRANSLATE_NOOP("Window", "Файл-прошивки С1х0 (*.bin)|*.bin");
inline constexpr std::string_view MakePatchFilter =
    QT_TRANSLATE_NOOP("Window", "Патч-файл С1х0 (*.bin)|*.bin");

inline constexpr std::string_view JsonFilter =
    QT_TRANSLATE_NOOP("Window", "Раскладка JSON (*.json)|*.json");
inline constexpr std::string_view ImportJsonTitle =
    QT_TRANSLATE_NOOP("Window", "Импорт раскладки из JSON");
inline constexpr std::string_view ExportJsonTitle =
    QT_TRANSLATE_NOOP("Window", "Экспорт раскладки в JSON");

// Names a screen reader gives controls whose caption does not say what they are; %1 is the
// key's digit.
inline constexpr std::string_view KeyTileName = QT_TRANSLATE_NOOP("Window", "Клавиша %1");
inline constexpr std::string_view KeyDigitName = QT_TRANSLATE_NOOP("Window", "Клавиша %1: цифра");
inline constexpr std::string_view KeyCapsOnName =
    QT_TRANSLATE_NOOP("Window", "Клавиша %1: строка Caps-On");
inline constexpr std::string_view KeyCapsOffName =
    QT_TRANSLATE_NOOP("Window", "Клавиша %1: строка Caps-Off");
inline constexpr std::string_view KeyLengthName = QT_TRANSLATE_NOOP("Window", "Клавиша %1: длина");
inline constexpr std::string_view KeyCapsOffLengthName =
    QT_TRANSLATE_NOOP("Window", "Клавиша %1: длина Caps-Off");
inline constexpr std::string_view CountersName = QT_TRANSLATE_NOOP("Window", "Счетчики символов");
inline constexpr std::string_view PagesName = QT_TRANSLATE_NOOP("Window", "Страницы");
inline constexpr std::string_view CapsOnBeginName = QT_TRANSLATE_NOOP("Window", "Caps-On: начало");
inline constexpr std::string_view CapsOnMiddleName =
    QT_TRANSLATE_NOOP("Window", "Caps-On: середина");
inline constexpr std::string_view CapsOnEndName = QT_TRANSLATE_NOOP("Window", "Caps-On: конец");
inline constexpr std::string_view CapsOffBeginName =
    QT_TRANSLATE_NOOP("Window", "Caps-Off: начало");
inline constexpr std::string_view CapsOffMiddleName =
    QT_TRANSLATE_NOOP("Window", "Caps-Off: середина");
inline constexpr std::string_view CapsOffEndName = QT_TRANSLATE_NOOP("Window", "Caps-Off: конец");
inline constexpr std::string_view KeySelectorName = QT_TRANSLATE_NOOP("Window", "Выбор клавиши");
inline constexpr std::string_view CapsOnEditName = QT_TRANSLATE_NOOP("Window", "Строка Caps-On");
inline constexpr std::string_view CapsOffEditName = QT_TRANSLATE_NOOP("Window", "Строка Caps-Off");
inline constexpr std::string_view CapsOnLengthName = QT_TRANSLATE_NOOP("Window", "Длина Caps-On");
inline constexpr std::string_view CapsOffLengthName = QT_TRANSLATE_NOOP("Window", "Длина Caps-Off");
inline constexpr std::string_view InsertFrameName = QT_TRANSLATE_NOOP("Window", "Вставка символа");
inline constexpr std::string_view CharCodeName = QT_TRANSLATE_NOOP("Window", "Код символа");

// The tooltip of a key that a patch would change.
inline constexpr std::string_view ChangedKeyHint =
    QT_TRANSLATE_NOOP("Window", "Клавиша отличается от считанной прошивки");

}  // namespace tessara::form::text
