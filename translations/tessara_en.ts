<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>Message</name>
    <message>
        <source>слишком большое значение в записи</source>
        <translation>a value in the entry too large</translation>
    </message>
    <message>
        <source>адрес строки за пределами блока</source>
        <translation>a string address outside the block</translation>
    </message>
    <message>
        <source>адрес строки попадает на таблицу</source>
        <translation>a string address on a table</translation>
    </message>
    <message>
        <source>длина больше 255</source>
        <translation>a length over 255</translation>
    </message>
    <message>
        <source>строка не заканчивается в пределах блока</source>
        <translation>a string that does not end within the block</translation>
    </message>
    <message>
        <source>длина строки не совпадает с записанной</source>
        <translation>a string length other than the one recorded</translation>
    </message>
    <message>
        <source>первая таблица</source>
        <translation>first table</translation>
    </message>
    <message>
        <source>вторая таблица</source>
        <translation>second table</translation>
    </message>
    <message>
        <source>клавиша </source>
        <translation>key </translation>
    </message>
    <message>
        <source>больше на %1 байта</source>
        <translation>over by %1 bytes</translation>
    </message>
    <message>
        <source>больше на %1 байт</source>
        <translation>over by %1 byte(s)</translation>
    </message>
    <message>
        <source>это не JSON (</source>
        <translation>not JSON (</translation>
    </message>
    <message>
        <source>, байт </source>
        <translation>, byte </translation>
    </message>
    <message>
        <source>нужен объект JSON, какой выводит &apos;tessara-cli show --json&apos;</source>
        <translation>a JSON object as &apos;tessara-cli show --json&apos; prints it is needed</translation>
    </message>
    <message>
        <source>должно быть объектом JSON</source>
        <translation>must be a JSON object</translation>
    </message>
    <message>
        <source>должно быть true или false</source>
        <translation>must be true or false</translation>
    </message>
    <message>
        <source>должно быть строкой</source>
        <translation>must be a string</translation>
    </message>
    <message>
        <source>должно быть массивом из 10 клавиш</source>
        <translation>must be an array of 10 keys</translation>
    </message>
    <message>
        <source>должно быть </source>
        <translation>must be </translation>
    </message>
    <message>
        <source>: клавиши идут по порядку от 0 до 9</source>
        <translation>: the keys are listed 0 to 9</translation>
    </message>
    <message>
        <source>символа U+</source>
        <translation>the character U+</translation>
    </message>
    <message>
        <source> нет в кодировке Windows-1251</source>
        <translation> has no Windows-1251 byte</translation>
    </message>
    <message>
        <source>содержит символ U+0000, который оборвал бы строку</source>
        <translation>holds the character U+0000, which would end the text early</translation>
    </message>
    <message>
        <source>символов </source>
        <translation>has </translation>
    </message>
    <message>
        <source>, а в клавишу помещается не больше 255</source>
        <translation> characters, at most 255 fit a key</translation>
    </message>
    <message>
        <source>в строке Caps-Off символов </source>
        <translation>the Caps-Off text has </translation>
    </message>
    <message>
        <source>, в строке Caps-On </source>
        <translation> characters and the Caps-On text </translation>
    </message>
    <message>
        <source>; при Caps Lock обе строки должны быть одной длины</source>
        <translation>; where Caps Lock is used both must be equally long</translation>
    </message>
    <message>
        <source>это не раскладка</source>
        <translation>not a layout</translation>
    </message>
    <message>
        <source>Сначала выберите тип прошивки</source>
        <translation>Choose the firmware type first</translation>
    </message>
    <message>
        <source>Сначала считайте прошивку, загрузите или составьте раскладку</source>
        <translation>First read a firmware, load or compose a layout</translation>
    </message>
    <message>
        <source>Сначала считайте прошивку</source>
        <translation>Read a firmware first</translation>
    </message>
    <message>
        <source>Раскладка не помещается в блок клавиш: </source>
        <translation>The layout does not fit the key block: </translation>
    </message>
    <message>
        <source>английская часть</source>
        <translation>English part</translation>
    </message>
    <message>
        <source>русская часть</source>
        <translation>Russian part</translation>
    </message>
    <message>
        <source>весь блок</source>
        <translation>whole block</translation>
    </message>
    <message>
        <source>строка клавиши </source>
        <translation>the string of key </translation>
    </message>
    <message>
        <source>английская таблица</source>
        <translation>English table</translation>
    </message>
    <message>
        <source>русская таблица</source>
        <translation>Russian table</translation>
    </message>
    <message>
        <source>попадает на таблицу</source>
        <translation>overlaps a table</translation>
    </message>
    <message>
        <source>выходит за пределы блока</source>
        <translation>runs past the block</translation>
    </message>
    <message>
        <source>У клавиши </source>
        <translation>Key </translation>
    </message>
    <message>
        <source> строка Caps-Off длиннее строки Caps-On</source>
        <translation>: the Caps-Off text is longer than the Caps-On text</translation>
    </message>
    <message>
        <source> строки Caps-On (</source>
        <translation>: the Caps-On (</translation>
    </message>
    <message>
        <source>и Caps-Off (</source>
        <translation>and Caps-Off (</translation>
    </message>
    <message>
        <source>) разной длины</source>
        <translation>) texts differ in length</translation>
    </message>
    <message>
        <source>Внимание!</source>
        <translation>Attention!</translation>
    </message>
    <message>
        <source>Выбранный файл будет пропатчен</source>
        <translation>The chosen file will be patched</translation>
    </message>
    <message>
        <source>Выбор пустого или неверного файла приведет к ошибке</source>
        <translation>Choosing an empty or wrong file leads to an error</translation>
    </message>
    <message>
        <source>Файл &apos;</source>
        <translation>File &apos;</translation>
    </message>
    <message>
        <source>&apos; не найден. Выберите существующий файл прошивки...</source>
        <translation>&apos; not found. Choose an existing firmware file...</translation>
    </message>
    <message>
        <source>Раскладка изменена и не записана ни в один файл. Сохранить ее в файл раскладки?</source>
        <translation>The layout has changed and no file holds it. Save it to a layout file?</translation>
    </message>
    <message>
        <source>Файл с таким именем уже имеется, выбрать другое имя?</source>
        <translation>A file of that name exists already. Choose another name?</translation>
    </message>
    <message>
        <source>Внимание: это не файл раскладки и не патч (размер </source>
        <translation>Attention: this is neither a layout file nor a patch (size </translation>
    </message>
    <message>
        <source> байт), при замене он будет потерян.</source>
        <translation> bytes); replacing it loses it.</translation>
    </message>
    <message>
        <source>Не удалось создать файл...</source>
        <translation>Could not create the file...</translation>
    </message>
    <message>
        <source>Не удалось сохранить файл...</source>
        <translation>Could not save the file...</translation>
    </message>
    <message>
        <source>Ребинд сохранен в файле &apos;</source>
        <translation>Rebind saved in file &apos;</translation>
    </message>
    <message>
        <source>Не удалось открыть файл прошивки...</source>
        <translation>Could not open the firmware file...</translation>
    </message>
    <message>
        <source>Файл короче, чем нужно: в нем нет блока раскладки выбранной прошивки...</source>
        <translation>The file is too short: it holds no layout block of the chosen firmware...</translation>
    </message>
    <message>
        <source>Считанный блок не похож на таблицу клавиш выбранной прошивки (</source>
        <translation>The block read does not look like a key table of the chosen firmware (</translation>
    </message>
    <message>
        <source>). Ни одна из известных прошивок не подходит</source>
        <translation>). None of the known firmwares matches</translation>
    </message>
    <message>
        <source>Считать все равно?</source>
        <translation>Read it anyway?</translation>
    </message>
    <message>
        <source>). Подходящие прошивки: </source>
        <translation>). Firmwares that match: </translation>
    </message>
    <message>
        <source>Выбрать прошивку </source>
        <translation>Choose firmware </translation>
    </message>
    <message>
        <source> и считать файл заново? &quot;Нет&quot; - считать с выбранной.</source>
        <translation> and read the file again? &quot;No&quot; reads it with the chosen one.</translation>
    </message>
    <message>
        <source>Не удалось открыть файл, возможно он не существует...</source>
        <translation>Could not open the file; perhaps it does not exist...</translation>
    </message>
    <message>
        <source>Файл короче 500 байт, это не файл раскладки. Раскладка не изменена...</source>
        <translation>The file is shorter than 500 bytes, so it is no layout file. The layout is unchanged...</translation>
    </message>
    <message>
        <source>Файл раскладки поврежден: </source>
        <translation>The layout file is damaged: </translation>
    </message>
    <message>
        <source>. Раскладка не изменена...</source>
        <translation>. The layout is unchanged...</translation>
    </message>
    <message>
        <source>Раскладка не помещается в блок клавиш. Запись отменена...</source>
        <translation>The layout does not fit the key block. Nothing was written...</translation>
    </message>
    <message>
        <source>Указанный файл не существует, выберите файл...</source>
        <translation>The file given does not exist, choose a file...</translation>
    </message>
    <message>
        <source>Не удалось открыть файл для записи...</source>
        <translation>Could not open the file for writing...</translation>
    </message>
    <message>
        <source>Файл короче, чем нужно для выбранной прошивки. Файл не изменен...</source>
        <translation>The file is shorter than the chosen firmware needs. The file is unchanged...</translation>
    </message>
    <message>
        <source>Не удалось записать файл прошивки. Прошивка не пропатчена...</source>
        <translation>Could not write the firmware file. The firmware is not patched...</translation>
    </message>
    <message>
        <source>В выбранном файле по адресу выбранной прошивки нет таблицы клавиш (</source>
        <translation>The chosen file holds no key table at the chosen firmware&apos;s address (</translation>
    </message>
    <message>
        <source>). Все равно пропатчить файл?</source>
        <translation>). Patch the file anyway?</translation>
    </message>
    <message>
        <source>Прошивка пропатчена...</source>
        <translation>The firmware is patched...</translation>
    </message>
    <message>
        <source>Патч для прошивки </source>
        <translation>The patch for firmware </translation>
    </message>
    <message>
        <source> сохранен в файле &apos;</source>
        <translation> is saved in file &apos;</translation>
    </message>
    <message>
        <source>Не выбран тип прошивки, файл &apos;</source>
        <translation>No firmware type is chosen, file &apos;</translation>
    </message>
    <message>
        <source>&apos; не считан. Выберите тип прошивки и откройте файл снова...</source>
        <translation>&apos; was not read. Choose the firmware type and open the file again...</translation>
    </message>
    <message>
        <source>&apos; не открыт: открываются файлы прошивки (.bin), раскладки (.rbn) и JSON (.json)...</source>
        <translation>&apos; was not opened: the window opens firmware files (.bin), layout files (.rbn) and JSON layouts (.json)...</translation>
    </message>
    <message>
        <source> Раскладка не изменена...</source>
        <translation> The layout is unchanged...</translation>
    </message>
    <message>
        <source>&apos; не является обычным файлом.</source>
        <translation>&apos; is not a regular file.</translation>
    </message>
    <message>
        <source>&apos; не является раскладкой JSON: </source>
        <translation>&apos; is not a JSON layout: </translation>
    </message>
    <message>
        <source>Не удалось открыть файл JSON &apos;</source>
        <translation>Could not open the JSON file &apos;</translation>
    </message>
    <message>
        <source>Раскладка сохранена в файле JSON &apos;</source>
        <translation>The layout is saved in JSON file &apos;</translation>
    </message>
    <message>
        <source>значение вне допустимого диапазона</source>
        <translation>a value out of range</translation>
    </message>
    <message>
        <source>переполнение при вычислении</source>
        <translation>an arithmetic overflow</translation>
    </message>
    <message>
        <source>ошибка ввода-вывода</source>
        <translation>an input/output error</translation>
    </message>
    <message>
        <source>Команда прервана: </source>
        <translation>The command stopped: </translation>
    </message>
    <message>
        <source>Файл: </source>
        <translation>File: </translation>
    </message>
    <message>
        <source>Команда доступна на странице &quot;Файлы&quot;</source>
        <translation>The command is available on the &quot;Files&quot; page</translation>
    </message>
    <message>
        <source>папка</source>
        <translation>a folder</translation>
    </message>
    <message>
        <source>канал</source>
        <translation>a pipe</translation>
    </message>
    <message>
        <source>устройство</source>
        <translation>a device</translation>
    </message>
    <message>
        <source>сокет</source>
        <translation>a socket</translation>
    </message>
    <message>
        <source>не обычный файл</source>
        <translation>not a regular file</translation>
    </message>
    <message>
        <source>Выберите обычный файл...</source>
        <translation>Choose a regular file...</translation>
    </message>
    <message>
        <source>Файл </source>
        <translation>The file </translation>
    </message>
    <message>
        <source> занят другой программой. Повторите позже...</source>
        <translation> is in use by another program. Try again later...</translation>
    </message>
    <message>
        <source> защищен от записи. Файл не изменен...</source>
        <translation> is write-protected. The file is unchanged...</translation>
    </message>
    <message>
        <source>Рядом с файлом </source>
        <translation>Beside the file </translation>
    </message>
    <message>
        <source> лежит поврежденная запись незаконченной записи </source>
        <translation> lies a damaged record of an unfinished write </translation>
    </message>
    <message>
        <source>. Она не применена: проверьте файл и удалите запись...</source>
        <translation>. It was not applied: check the file and delete the record...</translation>
    </message>
    <message>
        <source>Запись отката </source>
        <translation>The rollback record </translation>
    </message>
    <message>
        <source> не подходит к файлу </source>
        <translation> does not match the file </translation>
    </message>
    <message>
        <source>Не удалось восстановить блок после прерванного патча файла </source>
        <translation>Could not restore the block after an interrupted patch of the file </translation>
    </message>
    <message>
        <source> сохранена...</source>
        <translation> is kept...</translation>
    </message>
    <message>
        <source> нельзя создать запись отката. Прошивка не пропатчена...</source>
        <translation> no rollback record can be created. The firmware was not patched...</translation>
    </message>
    <message>
        <source>Патч-файл и файл инструкции оказались бы в разных папках. Файлы не записаны...</source>
        <translation>The patch file and its instruction file would end up in different folders. Nothing was written...</translation>
    </message>
    <message>
        <source>Имя файла </source>
        <translation>The file name </translation>
    </message>
    <message>
        <source> нельзя точно записать в инструкцию. Выберите другое имя...</source>
        <translation> cannot be written exactly into the instructions. Choose another name...</translation>
    </message>
    <message>
        <source> — это прошивка, считанная последней. Выберите другое имя...</source>
        <translation> is the firmware read last. Choose another name...</translation>
    </message>
    <message>
        <source>Текст клавиши </source>
        <translation>The text of key </translation>
    </message>
    <message>
        <source>) содержит нулевой байт, он оборвал бы строку. Клавиша не изменена...</source>
        <translation>) holds a zero byte, which would end the string early. The key is unchanged...</translation>
    </message>
    <message>
        <source>блок не был изменен, он остался прежним.</source>
        <translation>the block was not changed, it is as it was.</translation>
    </message>
    <message>
        <source>блок был записан не полностью, старый блок восстановлен.</source>
        <translation>the block was written only in part; the old block was put back.</translation>
    </message>
    <message>
        <source>новый блок был записан полностью.</source>
        <translation>the new block was written in full.</translation>
    </message>
    <message>
        <source>Найден прерванный патч файла &apos;</source>
        <translation>Found an interrupted patch of the file &apos;</translation>
    </message>
    <message>
        <source>Старый блок будет восстановлен при следующем чтении или патче.</source>
        <translation>The old block will be put back at the next read or patch.</translation>
    </message>
    <message>
        <source>&apos; слишком велик для раскладки JSON (можно не больше </source>
        <translation>&apos; is too large for a JSON layout (at most </translation>
    </message>
    <message>
        <source> байт).</source>
        <translation> bytes).</translation>
    </message>
</context>
<context>
    <name>Window</name>
    <message>
        <source>Редактор раскладки клавиш Samsung SGH-C100/C110</source>
        <translation>Samsung SGH-C100/C110 keypad layout editor</translation>
    </message>
    <message>
        <source>Тип прошивки</source>
        <translation>Firmware type</translation>
    </message>
    <message>
        <source>Считать из BIN&apos;a</source>
        <translation>Read from BIN</translation>
    </message>
    <message>
        <source>Считать раскладку клавиш из BIN-файла</source>
        <translation>Read the keypad layout from a BIN file</translation>
    </message>
    <message>
        <source> Раскладка </source>
        <translation> Layout </translation>
    </message>
    <message>
        <source>Русская</source>
        <translation>Russian</translation>
    </message>
    <message>
        <source>Английская</source>
        <translation>English</translation>
    </message>
    <message>
        <source>Отключить</source>
        <translation>No switch</translation>
    </message>
    <message>
        <source>Отключает переключение языка. В обоих языках будет одинаковая раскладка.</source>
        <translation>Turns the language switch off. Both languages get the same layout.</translation>
    </message>
    <message>
        <source>Рус &lt;-&gt; Eng</source>
        <translation>Rus &lt;-&gt; Eng</translation>
    </message>
    <message>
        <source>Меняет местами адреса русской и англиийской таблиц. </source>
        <translation>Swaps the addresses of the Russian and the English table.</translation>
    </message>
    <message>
        <source> Использовать Caps Lock в </source>
        <translation> Use Caps Lock in </translation>
    </message>
    <message>
        <source>клавишах 0/1</source>
        <translation>keys 0/1</translation>
    </message>
    <message>
        <source>английской раскладке</source>
        <translation>English layout</translation>
    </message>
    <message>
        <source>русской раскладке</source>
        <translation>Russian layout</translation>
    </message>
    <message>
        <source> Занято/свободно симв. всего:</source>
        <translation> Used/free chars, all:</translation>
    </message>
    <message>
        <source> Занято/свободно англ. симв.:</source>
        <translation> Used/free chars, English:</translation>
    </message>
    <message>
        <source> Занято/свободно русск. симв.:</source>
        <translation> Used/free chars, Russian:</translation>
    </message>
    <message>
        <source> Кол-во символов пунктуации:</source>
        <translation> Punctuation characters:</translation>
    </message>
    <message>
        <source>Конструктор</source>
        <translation>Constructor</translation>
    </message>
    <message>
        <source>Редактор</source>
        <translation>Editor</translation>
    </message>
    <message>
        <source>Файлы</source>
        <translation>Files</translation>
    </message>
    <message>
        <source>Применить</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>Применить созданную раскладку</source>
        <translation>Apply the composed layout</translation>
    </message>
    <message>
        <source>Очистить</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Очистить раскладку</source>
        <translation>Clear the layout</translation>
    </message>
    <message>
        <source>Номер клавиши</source>
        <translation>Key number</translation>
    </message>
    <message>
        <source>Применить отредактированную раскладку клавиши</source>
        <translation>Apply the key&apos;s edited layout</translation>
    </message>
    <message>
        <source>Вид символа для вставки</source>
        <translation>The character to insert</translation>
    </message>
    <message>
        <source>Вставить</source>
        <translation>Insert</translation>
    </message>
    <message>
        <source>Вставить выбранный символ</source>
        <translation>Insert the chosen character</translation>
    </message>
    <message>
        <source>Загрузить раскладку</source>
        <translation>Load a layout</translation>
    </message>
    <message>
        <source>Сохранить раскладку</source>
        <translation>Save the layout</translation>
    </message>
    <message>
        <source>Пропатчить BIN1</source>
        <translation>Patch the BIN</translation>
    </message>
    <message>
        <source>Создать патч-файл</source>
        <translation>Make a patch file</translation>
    </message>
    <message>
        <source>Caps Lock Выкл.</source>
        <translation>Caps Lock Off</translation>
    </message>
    <message>
        <source>Файл прошивки (*.bin)|*.bin</source>
        <translation>Firmware file (*.bin)|*.bin</translation>
    </message>
    <message>
        <source>Открыть файл</source>
        <translation>Open file</translation>
    </message>
    <message>
        <source>Rebind клавиш С1х0,*.rbn|*.rbn</source>
        <translation>C1x0 key rebind,*.rbn|*.rbn</translation>
    </message>
    <message>
        <source>Раскладка клавиш С1х0,*.rbn|*.rbn</source>
        <translation>C1x0 key layout,*.rbn|*.rbn</translation>
    </message>
    <message>
        <source>Файл-прошивки С1х0 (*.bin)|*.bin</source>
        <translation>C1x0 firmware file (*.bin)|*.bin</translation>
    </message>
    <message>
        <source>Патч-файл С1х0 (*.bin)|*.bin</source>
        <translation>C1x0 patch file (*.bin)|*.bin</translation>
    </message>
    <message>
        <source>Раскладка JSON (*.json)|*.json</source>
        <translation>JSON layout (*.json)|*.json</translation>
    </message>
    <message>
        <source>Импорт раскладки из JSON</source>
        <translation>Import a layout from JSON</translation>
    </message>
    <message>
        <source>Экспорт раскладки в JSON</source>
        <translation>Export the layout to JSON</translation>
    </message>
    <message>
        <source>Клавиша %1</source>
        <translation>Key %1</translation>
    </message>
    <message>
        <source>Клавиша %1: цифра</source>
        <translation>Key %1: digit</translation>
    </message>
    <message>
        <source>Клавиша %1: строка Caps-On</source>
        <translation>Key %1: Caps-On text</translation>
    </message>
    <message>
        <source>Клавиша %1: строка Caps-Off</source>
        <translation>Key %1: Caps-Off text</translation>
    </message>
    <message>
        <source>Клавиша %1: длина</source>
        <translation>Key %1: length</translation>
    </message>
    <message>
        <source>Клавиша %1: длина Caps-Off</source>
        <translation>Key %1: Caps-Off length</translation>
    </message>
    <message>
        <source>Счетчики символов</source>
        <translation>Character counters</translation>
    </message>
    <message>
        <source>Страницы</source>
        <translation>Pages</translation>
    </message>
    <message>
        <source>Caps-On: начало</source>
        <translation>Caps-On: beginning</translation>
    </message>
    <message>
        <source>Caps-On: середина</source>
        <translation>Caps-On: middle</translation>
    </message>
    <message>
        <source>Caps-On: конец</source>
        <translation>Caps-On: end</translation>
    </message>
    <message>
        <source>Caps-Off: начало</source>
        <translation>Caps-Off: beginning</translation>
    </message>
    <message>
        <source>Caps-Off: середина</source>
        <translation>Caps-Off: middle</translation>
    </message>
    <message>
        <source>Caps-Off: конец</source>
        <translation>Caps-Off: end</translation>
    </message>
    <message>
        <source>Выбор клавиши</source>
        <translation>Key selector</translation>
    </message>
    <message>
        <source>Строка Caps-On</source>
        <translation>Caps-On text</translation>
    </message>
    <message>
        <source>Строка Caps-Off</source>
        <translation>Caps-Off text</translation>
    </message>
    <message>
        <source>Длина Caps-On</source>
        <translation>Caps-On length</translation>
    </message>
    <message>
        <source>Длина Caps-Off</source>
        <translation>Caps-Off length</translation>
    </message>
    <message>
        <source>Вставка символа</source>
        <translation>Character insertion</translation>
    </message>
    <message>
        <source>Код символа</source>
        <translation>Character code</translation>
    </message>
    <message>
        <source>Клавиша отличается от считанной прошивки</source>
        <translation>This key differs from the firmware read</translation>
    </message>
    <message>
        <source>&amp;Файл</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;Правка</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>&amp;Справка</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>&amp;Считать из BIN&apos;a...</source>
        <translation>&amp;Read from BIN...</translation>
    </message>
    <message>
        <source>&amp;Загрузить раскладку...</source>
        <translation>&amp;Load layout...</translation>
    </message>
    <message>
        <source>&amp;Пропатчить BIN...</source>
        <translation>&amp;Patch BIN...</translation>
    </message>
    <message>
        <source>Создать п&amp;атч-файл...</source>
        <translation>&amp;Make patch file...</translation>
    </message>
    <message>
        <source>&amp;Импорт из JSON...</source>
        <translation>&amp;Import from JSON...</translation>
    </message>
    <message>
        <source>&amp;Экспорт в JSON...</source>
        <translation>&amp;Export to JSON...</translation>
    </message>
    <message>
        <source>&amp;Недавние файлы</source>
        <translation>Recent &amp;files</translation>
    </message>
    <message>
        <source>&amp;Очистить список</source>
        <translation>&amp;Clear list</translation>
    </message>
    <message>
        <source>В&amp;ыход</source>
        <translation>&amp;Quit</translation>
    </message>
    <message>
        <source>&amp;Отменить</source>
        <translation>&amp;Undo</translation>
    </message>
    <message>
        <source>&amp;Повторить</source>
        <translation>&amp;Redo</translation>
    </message>
    <message>
        <source>&amp;Как пользоваться</source>
        <translation>&amp;How to use</translation>
    </message>
    <message>
        <source>&amp;О программе</source>
        <translation>&amp;About Tessara</translation>
    </message>
    <message>
        <source>О &amp;Qt</source>
        <translation>About &amp;Qt</translation>
    </message>
    <message>
        <source>Как пользоваться Tessara</source>
        <translation>How to use Tessara</translation>
    </message>
    <message>
        <source>&lt;p&gt;&lt;b&gt;1.&lt;/b&gt; Выберите тип прошивки в списке «Тип прошивки». Неверный тип может испортить телефон: от него зависит, где лежит блок раскладки.&lt;/p&gt;&lt;p&gt;&lt;b&gt;2.&lt;/b&gt; «Считать из BIN&apos;a» (Ctrl+O) считывает раскладку из файла прошивки (.bin). Файл можно и перетащить на окно.&lt;/p&gt;&lt;p&gt;&lt;b&gt;3.&lt;/b&gt; Меняйте буквы на странице «Конструктор» (клавиши 2-9 из готовых групп) или «Редактор» (по одной клавише; щелчок по клавише выбирает ее). Клавиши, которые патч изменит, отмечены звездочкой.&lt;/p&gt;&lt;p&gt;&lt;b&gt;4.&lt;/b&gt; На странице «Файлы» и в меню «Файл»: Patch BIN пишет блок в прошивку, Make Patch создает патч-файл с инструкцией, Save Rebind и Load Rebind сохраняют и загружают раскладку (.rbn); ее можно также экспортировать в JSON и импортировать из JSON.&lt;/p&gt;</source>
        <translation>&lt;p&gt;&lt;b&gt;1.&lt;/b&gt; Pick your firmware type in the &quot;Firmware type&quot; list. A wrong type can brick the phone: it decides where the layout block lies.&lt;/p&gt;&lt;p&gt;&lt;b&gt;2.&lt;/b&gt; &quot;Read from BIN&quot; (Ctrl+O) reads the layout out of a firmware file (.bin). You can also drop the file on the window.&lt;/p&gt;&lt;p&gt;&lt;b&gt;3.&lt;/b&gt; Change the letters on the &quot;Constructor&quot; page (keys 2-9 from preset groups) or the &quot;Editor&quot; page (one key at a time; a click on a key picks it). Keys that a patch will change are marked with an asterisk.&lt;/p&gt;&lt;p&gt;&lt;b&gt;4.&lt;/b&gt; On the &quot;Files&quot; page and in the File menu: Patch BIN writes the block into the firmware, Make Patch writes a patch file with instructions, Save Rebind and Load Rebind save and load the layout (.rbn); it can also be exported to JSON and imported from JSON.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>О программе Tessara</source>
        <translation>About Tessara</translation>
    </message>
    <message>
        <source>&lt;h3&gt;Tessara %1&lt;/h3&gt;&lt;p&gt;Редактор раскладки клавиш Samsung SGH-C100/C110.&lt;/p&gt;&lt;p&gt;© %2&lt;/p&gt;&lt;p&gt;Свободная программа: ее можно распространять и изменять на условиях GNU General Public License версии 3 или (по вашему выбору) любой более поздней версии. Она распространяется без каких-либо гарантий.&lt;/p&gt;</source>
        <translation>&lt;h3&gt;Tessara %1&lt;/h3&gt;&lt;p&gt;Samsung SGH-C100/C110 keypad layout editor.&lt;/p&gt;&lt;p&gt;© %2&lt;/p&gt;&lt;p&gt;Free software: you may redistribute and change it under the terms of the GNU General Public License, version 3 or (at your option) any later version. It comes with no warranty.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Со&amp;хранить раскладку...</source>
        <translation>&amp;Save layout...</translation>
    </message>
</context>
</TS>
