/*
 * Builds the text for each message and disabled-command reason that the program reports, in two
 * forms: translated sentences for the window and English lines for the command line. Public entry
 * points take a variant (a Message or a DisabledReason) and pick one lambda per alternative
 * through std::visit with Overloaded, so every alternative has its own wording in WindowText and
 * CliLine. Window text starts from Russian source strings marked with QT_TRANSLATE_NOOP and passes
 * each through a Words wrapper around the caller's Translate, and joins lines with "\r".
 * Command-line text quotes full paths with Quoted and appends system reasons with Because, while
 * window text shows only file names and puts reasons on their own line.
 */
#include "app/form/MessageCatalogue.hpp"

#include <type_traits>

#include "files/Extension.hpp"
#include "model/FirmwareProfile.hpp"
#include "model/Hex.hpp"
#include "model/Overloaded.hpp"

// Marks a Russian source text for Qt's translation tools; the window's translator looks it up
// under the context "Message".
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(context, text) text
#endif

namespace tessara::form {

namespace {

// The window's words for one message, each Russian source text passed through the translator.
class Words {
 public:
  // Keeps a reference to the caller's Translate, so a Words value must not outlive the Translate
  // it was built from; ReasonText and WindowText keep it local to one call.
  explicit Words(const Translate& translate) : translate_(translate) {}
  // Returns the translator's result when there is a translator (the object tests true) and it
  // gives a non-empty string; otherwise the Russian source text itself comes back, so a missing
  // catalogue still yields readable text.
  std::string operator()(const char* russian) const {
    if (translate_) {
      std::string translated = translate_(russian);
      if (!translated.empty()) {
        return translated;
      }
    }
    return russian;
  }

 private:
  // Held by reference rather than copied; every lookup goes through the caller's object.
  const Translate& translate_;
};

// Window messages name a file by its last component only, taken from the UTF-8 form that
// DisplayPath makes, so a long folder path does not crowd the box.
std::string NameOnly(const std::filesystem::path& path) {
  return files::FileNameOf(DisplayPath(path));
}

// Uses the profile's name field, while BuildName uses its list entry; patch messages in both forms
// say which build through this one.
std::string BuildNameInPatch(int build) {
  return std::string(ProfileAt(build).name);
}

// Where and why a block failed its check, in the window's words.
std::string BlockReason(const BlockVerdict& verdict, const Words& w) {
  // Starts empty so that BlockProblem::None, which sets nothing, still leaves a valid pointer for
  // the translation call below.
  const char* problem = "";
  switch (verdict.problem) {
    case BlockProblem::None:
      break;
    case BlockProblem::FieldTooLarge:
      problem = QT_TRANSLATE_NOOP("Message", "слишком большое значение в записи");
      break;
    case BlockProblem::AddressOutsideBlock:
      problem = QT_TRANSLATE_NOOP("Message", "адрес строки за пределами блока");
      break;
    case BlockProblem::AddressOnTable:
      problem = QT_TRANSLATE_NOOP("Message", "адрес строки попадает на таблицу");
      break;
    case BlockProblem::LengthTooLarge:
      problem = QT_TRANSLATE_NOOP("Message", "длина больше 255");
      break;
    case BlockProblem::Unterminated:
      problem = QT_TRANSLATE_NOOP("Message", "строка не заканчивается в пределах блока");
      break;
    case BlockProblem::LengthMismatch:
      problem = QT_TRANSLATE_NOOP("Message", "длина строки не совпадает с записанной");
      break;
  }
  // Only the offset equal to FirstTableOffset counts as the first table; any other offset is
  // reported as the second.
  const char* table = verdict.table == FirstTableOffset
                          ? QT_TRANSLATE_NOOP("Message", "первая таблица")
                          : QT_TRANSLATE_NOOP("Message", "вторая таблица");
  // Gives "table, key N: problem", for example a verdict for key 4 in the first table with
  // LengthTooLarge reads as the first-table phrase, then ", key 4: " and the length-over-255
  // phrase, each part translated on its own.
  return w(table) + ", " + w(QT_TRANSLATE_NOOP("Message", "клавиша ")) +
         std::to_string(verdict.key) + ": " + w(problem);
}

// Joins the BuildName of each build with ", " between them; {2, 5} gives "name2, name5", and an
// empty list gives an empty string.
std::string BuildList(const std::vector<int>& builds) {
  std::string list;
  for (const int build : builds) {
    // The separator is added only once the list already holds a name, so no comma leads or trails.
    list += (list.empty() ? "" : ", ") + BuildName(build);
  }
  return list;
}

// Words for the command line only; a value outside the five named roles falls to the plain word
// "file".
std::string RoleWord(FileRole role) {
  switch (role) {
    case FileRole::Layout:
      return "layout file";
    case FileRole::Patch:
      return "patch file";
    case FileRole::Instructions:
      return "instructions";
    case FileRole::Firmware:
      return "firmware file";
    case FileRole::JsonLayout:
      return "JSON layout file";
  }
  // Reached only by a role value that none of the cases names.
  return "file";
}

// Shared by the command-line lines for BlockUnlikeRead and PatchUnlikeBlock, which then add their
// own tails; the check's details come from DescribeBlockCheck.
std::string Unlike(const std::filesystem::path& file, int build, const BlockVerdict& verdict) {
  return "firmware file " + Quoted(file) + " holds no key table block of " + BuildName(build) +
         " (" + BlockPlace(build) + "): " + DescribeBlockCheck(verdict);
}

// The system's reason on a line of its own, in brackets; nothing without one.
std::string ReasonLine(const std::error_code& reason) {
  // The "\r" starts a new line in the window box, and an empty error_code (false) adds nothing at
  // all.
  return reason ? "\r(" + reason.message() + ")" : std::string();
}

// Returns untranslated source text so RefusalText can pass it through Words; any kind not listed,
// including an ordinary file, gets the generic "not a regular file" phrase.
const char* KindWord(files::FileKind kind) {
  switch (kind) {
    case files::FileKind::Folder:
      return QT_TRANSLATE_NOOP("Message", "папка");
    case files::FileKind::Fifo:
      return QT_TRANSLATE_NOOP("Message", "канал");
    case files::FileKind::Device:
      return QT_TRANSLATE_NOOP("Message", "устройство");
    case files::FileKind::Socket:
      return QT_TRANSLATE_NOOP("Message", "сокет");
    default:
      return QT_TRANSLATE_NOOP("Message", "не обычный файл");
  }
}

// The English counterpart of KindWord, with the same fallback, used by RefusalLine and the JSON
// refusal line.
std::string KindInEnglish(files::FileKind kind) {
  switch (kind) {
    case files::FileKind::Folder:
      return "a folder";
    case files::FileKind::Fifo:
      return "a FIFO";
    case files::FileKind::Device:
      return "a device";
    case files::FileKind::Socket:
      return "a socket";
    default:
      return "not a regular file";
  }
}

// Each file problem gets a window sentence built from translated pieces around the quoted file
// name and, for the rollback cases, the quoted record name; both names are reduced to their last
// component.
std::string RefusalText(const message::FileRefused& m, const Words& w) {
  // Quotes are plain apostrophes here; Quoted is not used, so control characters in a name reach
  // the window unescaped.
  const std::string name = "'" + NameOnly(m.file) + "'";
  const std::string record = "'" + NameOnly(m.record) + "'";
  std::string text;
  // A problem value outside these cases leaves text empty, and only the reason line, if any, is
  // returned.
  switch (m.problem) {
    case message::FileProblem::NotRegular:
      text = name + " — " + w(KindWord(m.kind)) + ". " +
             w(QT_TRANSLATE_NOOP("Message", "Выберите обычный файл..."));
      break;
    case message::FileProblem::Busy:
      text = w(QT_TRANSLATE_NOOP("Message", "Файл ")) + name +
             w(QT_TRANSLATE_NOOP("Message", " занят другой программой. Повторите позже..."));
      break;
    case message::FileProblem::WriteProtected:
      text = w(QT_TRANSLATE_NOOP("Message", "Файл ")) + name +
             w(QT_TRANSLATE_NOOP("Message", " защищен от записи. Файл не изменен..."));
      break;
    case message::FileProblem::RecordDamaged:
      text =
          w(QT_TRANSLATE_NOOP("Message", "Рядом с файлом ")) + name +
          w(QT_TRANSLATE_NOOP("Message", " лежит поврежденная запись незаконченной записи ")) +
          record +
          w(QT_TRANSLATE_NOOP("Message", ". Она не применена: проверьте файл и удалите запись..."));
      break;
    case message::FileProblem::RecordForeign:
      text =
          w(QT_TRANSLATE_NOOP("Message", "Запись отката ")) + record +
          w(QT_TRANSLATE_NOOP("Message", " не подходит к файлу ")) + name +
          w(QT_TRANSLATE_NOOP("Message", ". Она не применена: проверьте файл и удалите запись..."));
      break;
    case message::FileProblem::RepairFailed:
      text = w(QT_TRANSLATE_NOOP("Message",
                                 "Не удалось восстановить блок после прерванного патча файла ")) +
             name + ". " + w(QT_TRANSLATE_NOOP("Message", "Запись отката ")) + record +
             w(QT_TRANSLATE_NOOP("Message", " сохранена..."));
      break;
    case message::FileProblem::CannotProtect:
      text = w(QT_TRANSLATE_NOOP("Message", "Рядом с файлом ")) + name +
             w(QT_TRANSLATE_NOOP("Message",
                                 " нельзя создать запись отката. Прошивка не пропатчена..."));
      break;
    case message::FileProblem::FoldersDiffer:
      text = w(QT_TRANSLATE_NOOP(
          "Message",
          "Патч-файл и файл инструкции оказались бы в разных папках. Файлы не записаны..."));
      break;
    case message::FileProblem::NameUnfit:
      text = w(QT_TRANSLATE_NOOP("Message", "Имя файла ")) + name +
             w(QT_TRANSLATE_NOOP("Message",
                                 " нельзя точно записать в инструкцию. Выберите другое имя..."));
      break;
    case message::FileProblem::SameFile:
      text = w(QT_TRANSLATE_NOOP("Message", "Файл ")) + name +
             w(QT_TRANSLATE_NOOP("Message",
                                 " — это прошивка, считанная последней. Выберите другое имя..."));
      break;
  }
  // A folder or a FIFO says itself what is wrong; the system's reason adds nothing there.
  return m.problem == message::FileProblem::NotRegular ? text : text + ReasonLine(m.reason);
}

// The command-line form of a file refusal: each line names the file's role and full quoted path,
// and, unlike RefusalText, adds the system reason only in the Busy, RepairFailed and CannotProtect
// cases.
std::string RefusalLine(const message::FileRefused& m) {
  // For example a Patch role and path "out/p.bin" give "patch file 'out/p.bin'", which most of the
  // cases below put first or last.
  const std::string file = RoleWord(m.role) + " " + Quoted(m.file);
  switch (m.problem) {
    case message::FileProblem::NotRegular:
      return "refusing " + file + ": it is " + KindInEnglish(m.kind) + ", not a regular file";
    case message::FileProblem::Busy:
      // Because puts ": reason" right after the sentence, before "; try again" would be wrong, so
      // it closes the line here.
      return file + " is in use: another process held its lock for 2 seconds; try again" +
             Because(m.reason);
    case message::FileProblem::WriteProtected:
      return file + " is write-protected; it was left as it was";
    case message::FileProblem::RecordDamaged:
      return "the record " + Quoted(m.record) + " beside " + file +
             " is damaged and was not applied; check the file and remove the record";
    case message::FileProblem::RecordForeign:
      return "the rollback record " + Quoted(m.record) + " does not fit " + file +
             " and was not applied; check the file and remove the record";
    case message::FileProblem::RepairFailed:
      return "cannot put back the block of " + file + " after an interrupted patch" +
             Because(m.reason) + "; the rollback record " + Quoted(m.record) + " stays";
    case message::FileProblem::CannotProtect:
      return "cannot make a rollback record beside " + file + Because(m.reason) +
             "; nothing was written";
    case message::FileProblem::FoldersDiffer:
      return "the patch file " + Quoted(m.file) +
             " and its instructions would lie in different folders; nothing was written";
    case message::FileProblem::NameUnfit:
      return "the instructions cannot name " + file +
             " exactly (a control character, or one that Windows-1251 lacks); nothing was written";
    case message::FileProblem::SameFile:
      return file + " is the firmware file read last; nothing was written";
  }
  // Reached only by a problem value that no case names.
  return file + ": refused";
}

// The full phrase for a build's block, name plus size and offset, reused by the too-short and
// cannot-reach lines.
std::string Block(int build) {
  return "the key table block of " + BuildName(build) + " (" + BlockPlace(build) + ")";
}

// `source` with %1 replaced by `value`.
std::string Fill(std::string source, const std::string& value) {
  // Only the first "%1" is replaced; a translation without "%1" comes back unchanged and the
  // number is then lost from the text.
  const std::size_t at = source.find("%1");
  if (at != std::string::npos) {
    // Two characters are replaced, the '%' and the '1', so "больше на %1 байта" with value "3"
    // becomes the phrase with 3 in place.
    source.replace(at, 2, value);
  }
  return source;
}

// "больше на N байт", the word in the form the number asks for.
std::string OverBy(std::int64_t n, const Words& w) {
  // The last two digits decide the form: n = 3 gives tens 3, units 3, so the "байта" text; n = 12
  // gives tens 12, so the "байт" text; n = 22 gives tens 22, units 2, so "байта" again.
  const std::int64_t tens = n % 100;
  const std::int64_t units = n % 10;
  // Numbers ending in 11 to 14 always take the longer-count form even though their last digit may
  // be 2 to 4; n = 21 or 25 ends outside 2..4 and also gets it.
  const bool fewForm = !(tens >= 11 && tens <= 14) && units >= 2 && units <= 4;
  return Fill(w(fewForm ? QT_TRANSLATE_NOOP("Message", "больше на %1 байта")
                        : QT_TRANSLATE_NOOP("Message", "больше на %1 байт")),
              std::to_string(n));
}

// Why a JSON text is not a layout, in the window's words; the parser's own words stay English.
std::string JsonRefusalText(const files::JsonRefusal& r, const Words& w) {
  // Names where in the JSON the problem sits, as "place: "; a problem at the top level has an
  // empty place and no prefix.
  const std::string at = r.place.empty() ? std::string() : r.place + ": ";
  switch (r.problem) {
    case files::JsonProblem::None:
      break;
    case files::JsonProblem::NotJson:
      // Only this case uses the byte offset, and detail is the parser's own text, placed inside
      // the brackets untranslated.
      return w(QT_TRANSLATE_NOOP("Message", "это не JSON (")) + r.detail +
             w(QT_TRANSLATE_NOOP("Message", ", байт ")) + std::to_string(r.offset) + ")";
    case files::JsonProblem::NotAnObject:
      // An empty place means the whole text is not an object, so the message says which object is
      // expected instead of where.
      return r.place.empty()
                 ? w(QT_TRANSLATE_NOOP(
                       "Message", "нужен объект JSON, какой выводит 'tessara-cli show --json'"))
                 : at + w(QT_TRANSLATE_NOOP("Message", "должно быть объектом JSON"));
    case files::JsonProblem::NotABool:
      return at + w(QT_TRANSLATE_NOOP("Message", "должно быть true или false"));
    case files::JsonProblem::NotAString:
      return at + w(QT_TRANSLATE_NOOP("Message", "должно быть строкой"));
    case files::JsonProblem::NotTenKeys:
      return at + w(QT_TRANSLATE_NOOP("Message", "должно быть массивом из 10 клавиш"));
    case files::JsonProblem::WrongKeyNumber:
      return at + w(QT_TRANSLATE_NOOP("Message", "должно быть ")) + std::to_string(r.count) +
             w(QT_TRANSLATE_NOOP("Message", ": клавиши идут по порядку от 0 до 9"));
    case files::JsonProblem::NoWin1251Byte:
      return at + w(QT_TRANSLATE_NOOP("Message", "символа U+")) +
             HexDigits(static_cast<std::uint32_t>(r.character), 4) +
             w(QT_TRANSLATE_NOOP("Message", " нет в кодировке Windows-1251"));
    case files::JsonProblem::ZeroByte:
      return at +
             w(QT_TRANSLATE_NOOP("Message", "содержит символ U+0000, который оборвал бы строку"));
    case files::JsonProblem::TextTooLong:
      return at + w(QT_TRANSLATE_NOOP("Message", "символов ")) + std::to_string(r.count) +
             w(QT_TRANSLATE_NOOP("Message", ", а в клавишу помещается не больше 255"));
    case files::JsonProblem::CapsOffLength:
      return at + w(QT_TRANSLATE_NOOP("Message", "в строке Caps-Off символов ")) +
             std::to_string(r.count) + w(QT_TRANSLATE_NOOP("Message", ", в строке Caps-On ")) +
             std::to_string(r.otherCount) +
             w(QT_TRANSLATE_NOOP("Message", "; при Caps Lock обе строки должны быть одной длины"));
  }
  // Reached for JsonProblem::None and any unnamed value, giving a general "not a layout" after the
  // place prefix.
  return at + w(QT_TRANSLATE_NOOP("Message", "это не раскладка"));
}

}  // namespace

// Turns the reason a command is disabled into window text; std::monostate means there is no reason
// and yields an empty string, which callers can show as nothing.
std::string ReasonText(const DisabledReason& why, const Translate& translate) {
  const Words w(translate);
  return std::visit(
      Overloaded{
          [](const std::monostate&) { return std::string(); },
          [&](const reason::NoBuildChosen&) {
            return w(QT_TRANSLATE_NOOP("Message", "Сначала выберите тип прошивки"));
          },
          [&](const reason::NoLayout&) {
            return w(QT_TRANSLATE_NOOP(
                "Message", "Сначала считайте прошивку, загрузите или составьте раскладку"));
          },
          [&](const reason::NoFirmwareRead&) {
            return w(QT_TRANSLATE_NOOP("Message", "Сначала считайте прошивку"));
          },
          [&](const reason::FilesPageNotOpened&) {
            return w(QT_TRANSLATE_NOOP("Message", "Команда доступна на странице \"Файлы\""));
          },
          [&](const reason::DoesNotFit& r) {
            // Lists every area whose free-byte counter is below zero, then falls back to the first
            // misplaced string only when no counter is short.
            std::string text =
                w(QT_TRANSLATE_NOOP("Message", "Раскладка не помещается в блок клавиш: "));
            std::string parts;
            // Counters at zero or above add nothing; each short one adds "area over by N bytes",
            // joined with "; ".
            const auto over = [&](std::int32_t free, const char* area) {
              if (free < 0) {
                // The counter is widened to 64 bits before it is negated, so even the lowest
                // 32-bit value becomes a positive count without overflow.
                parts += (parts.empty() ? "" : "; ") + w(area) + " " +
                         OverBy(-static_cast<std::int64_t>(free), w);
              }
            };
            // Example: English free -3, Russian 5, whole block -3 gives two parts, English over by
            // 3 and whole block over by 3, with Russian left out.
            over(r.counters.freeBytesEnglish, QT_TRANSLATE_NOOP("Message", "английская часть"));
            over(r.counters.freeBytesRussian, QT_TRANSLATE_NOOP("Message", "русская часть"));
            over(r.counters.freeBytesAll, QT_TRANSLATE_NOOP("Message", "весь блок"));
            // When the counters all fit and the placement fits too, parts stays empty and the text
            // ends after the colon.
            if (parts.empty() && !r.placement.Fits()) {
              parts = w(QT_TRANSLATE_NOOP("Message", "строка клавиши ")) +
                      std::to_string(r.placement.key) + " (" +
                      w(r.placement.english ? QT_TRANSLATE_NOOP("Message", "английская таблица")
                                            : QT_TRANSLATE_NOOP("Message", "русская таблица")) +
                      ") " +
                      w(r.placement.problem == PlacementProblem::OverlapsTable
                            ? QT_TRANSLATE_NOOP("Message", "попадает на таблицу")
                            : QT_TRANSLATE_NOOP("Message", "выходит за пределы блока"));
            }
            // The lead-in is always present, so the result is never empty for this reason.
            return text + parts;
          },
          [&](const reason::CapsOffLonger& r) {
            return w(QT_TRANSLATE_NOOP("Message", "У клавиши ")) + std::to_string(r.key) +
                   w(QT_TRANSLATE_NOOP("Message", " строка Caps-Off длиннее строки Caps-On"));
          },
          [&](const reason::LengthsDiffer& r) {
            return w(QT_TRANSLATE_NOOP("Message", "У клавиши ")) + std::to_string(r.key) +
                   w(QT_TRANSLATE_NOOP("Message", " строки Caps-On (")) + std::to_string(r.capsOn) +
                   ") " + w(QT_TRANSLATE_NOOP("Message", "и Caps-Off (")) +
                   std::to_string(r.capsOff) + w(QT_TRANSLATE_NOOP("Message", ") разной длины"));
          },
      },
      why);
}

// Chooses which kind of box the window shows; the generic lambda takes every message that no named
// lambda matches and makes it a Warning.
BoxKind BoxOf(const Message& message) {
  // Overloaded prefers the exact non-template lambdas over the auto one, so the listed messages
  // never fall through to Warning.
  return std::visit(Overloaded{
                        [](const message::PatchNotice&) { return BoxKind::Notice; },
                        [](const message::UnsavedChanges&) { return BoxKind::UnsavedChanges; },
                        [](const message::FileExists&) { return BoxKind::QuestionOrCancel; },
                        [](const message::BlockUnlikeRead& m) {
                          // With candidate builds the box offers a choice with Cancel; with none
                          // it is a notice.
                          return m.matches.empty() ? BoxKind::Notice : BoxKind::QuestionOrCancel;
                        },
                        [](const message::PatchUnlikeBlock&) { return BoxKind::Question; },
                        [](const message::LayoutSaved&) { return BoxKind::Information; },
                        [](const message::FirmwarePatched&) { return BoxKind::Information; },
                        [](const message::PatchSaved&) { return BoxKind::Information; },
                        [](const message::PatchRepaired&) { return BoxKind::Information; },
                        [](const message::JsonLayoutSaved&) { return BoxKind::Information; },
                        [](const message::CommandStopped&) { return BoxKind::ErrorReport; },
                        [](const auto&) { return BoxKind::Warning; },
                    },
                    message);
}

// Window wording for every message alternative: translated pieces joined by "\r" between lines,
// file names shortened with NameOnly, and the system reason, where kept, on a last line from
// ReasonLine.
std::string WindowText(const Message& message, const Translate& translate) {
  const Words w(translate);
  return std::visit(
      Overloaded{
          [&](const message::PatchNotice&) {
            // Three fixed lines, each translated separately so a translator can word them
            // independently.
            return w(QT_TRANSLATE_NOOP("Message", "Внимание!")) + "\r" +
                   w(QT_TRANSLATE_NOOP("Message", "Выбранный файл будет пропатчен")) + "\r" +
                   w(QT_TRANSLATE_NOOP("Message",
                                       "Выбор пустого или неверного файла приведет к ошибке"));
          },
          [&](const message::FirmwareNotFound& m) {
            return w(QT_TRANSLATE_NOOP("Message", "Файл '")) + NameOnly(m.file) +
                   w(QT_TRANSLATE_NOOP("Message",
                                       "' не найден. Выберите существующий файл прошивки..."));
          },
          [&](const message::UnsavedChanges&) {
            return w(QT_TRANSLATE_NOOP(
                "Message",
                "Раскладка изменена и не записана ни в один файл. Сохранить ее в файл раскладки?"));
          },
          [&](const message::FileExists& m) {
            std::string text = w(QT_TRANSLATE_NOOP(
                "Message", "Файл с таким именем уже имеется, выбрать другое имя?"));
            // The warning line needs both a known size and a file that is not of the kind being
            // written; a layout or patch file being replaced gets only the question.
            if (m.existingSize && !m.ofTheKindWritten) {
              text += "\r" +
                      w(QT_TRANSLATE_NOOP("Message",
                                          "Внимание: это не файл раскладки и не патч (размер ")) +
                      std::to_string(*m.existingSize) +
                      w(QT_TRANSLATE_NOOP("Message", " байт), при замене он будет потерян."));
            }
            return text;
          },
          [&](const message::CannotCreate& m) {
            return w(QT_TRANSLATE_NOOP("Message", "Не удалось создать файл...")) +
                   ReasonLine(m.reason);
          },
          [&](const message::CannotSave& m) {
            return w(QT_TRANSLATE_NOOP("Message", "Не удалось сохранить файл...")) +
                   ReasonLine(m.reason);
          },
          [&](const message::FileRefused& m) { return RefusalText(m, w); },
          [&](const message::ZeroInText& m) {
            return w(QT_TRANSLATE_NOOP("Message", "Текст клавиши ")) + std::to_string(m.key) +
                   " (" +
                   w(m.english ? QT_TRANSLATE_NOOP("Message", "английская таблица")
                               : QT_TRANSLATE_NOOP("Message", "русская таблица")) +
                   w(QT_TRANSLATE_NOOP("Message",
                                       ") содержит нулевой байт, он оборвал бы строку. Клавиша не "
                                       "изменена..."));
          },
          [&](const message::PatchRepaired& m) {
            // None and OldBlockKept share one sentence, since in both the block stayed as it was.
            const char* what = "";
            switch (m.repair) {
              case files::Repair::None:
              case files::Repair::OldBlockKept:
                what = QT_TRANSLATE_NOOP("Message", "блок не был изменен, он остался прежним.");
                break;
              case files::Repair::OldBlockPutBack:
                what = QT_TRANSLATE_NOOP("Message",
                                         "блок был записан не полностью, старый "
                                         "блок восстановлен.");
                break;
              case files::Repair::NewBlockKept:
                what = QT_TRANSLATE_NOOP("Message", "новый блок был записан полностью.");
                break;
            }
            return w(QT_TRANSLATE_NOOP("Message", "Найден прерванный патч файла '")) +
                   NameOnly(m.file) + "': " + w(what);
          },
          [&](const message::LayoutSaved& m) {
            return w(QT_TRANSLATE_NOOP("Message", "Ребинд сохранен в файле '")) + NameOnly(m.file) +
                   "'";
          },
          [&](const message::FirmwareUnreadable&) {
            return w(QT_TRANSLATE_NOOP("Message", "Не удалось открыть файл прошивки..."));
          },
          [&](const message::FirmwareTooShortToRead&) {
            return w(QT_TRANSLATE_NOOP(
                "Message",
                "Файл короче, чем нужно: в нем нет блока раскладки выбранной прошивки..."));
          },
          [&](const message::BlockUnlikeRead& m) {
            // The BlockReason text sits between an opening and closing bracket that come from two
            // separate source strings.
            return w(QT_TRANSLATE_NOOP(
                       "Message",
                       "Считанный блок не похож на таблицу клавиш выбранной прошивки (")) +
                   BlockReason(m.verdict, w) +
                   (m.matches.empty()
                        ? w(QT_TRANSLATE_NOOP("Message",
                                              "). Ни одна из известных прошивок не подходит")) +
                              "...\r" + w(QT_TRANSLATE_NOOP("Message", "Считать все равно?"))
                        : w(QT_TRANSLATE_NOOP("Message", "). Подходящие прошивки: ")) +
                              BuildList(m.matches) + "...\r" +
                              w(QT_TRANSLATE_NOOP("Message", "Выбрать прошивку ")) +
                              BuildName(m.matches.front()) +
                              w(QT_TRANSLATE_NOOP(
                                  "Message",
                                  " и считать файл заново? \"Нет\" - считать с выбранной.")));
          },
          [&](const message::CannotOpenLayout&) {
            return w(QT_TRANSLATE_NOOP("Message",
                                       "Не удалось открыть файл, возможно он не существует..."));
          },
          [&](const message::LayoutTooShort&) {
            return w(QT_TRANSLATE_NOOP(
                "Message",
                "Файл короче 500 байт, это не файл раскладки. Раскладка не изменена..."));
          },
          [&](const message::LayoutDamaged& m) {
            return w(QT_TRANSLATE_NOOP("Message", "Файл раскладки поврежден: ")) +
                   w(QT_TRANSLATE_NOOP("Message", "клавиша ")) + std::to_string(m.damage.key) +
                   ", " +
                   w(m.damage.english ? QT_TRANSLATE_NOOP("Message", "английская таблица")
                                      : QT_TRANSLATE_NOOP("Message", "русская таблица")) +
                   w(QT_TRANSLATE_NOOP("Message", ". Раскладка не изменена..."));
          },
          [&](const message::LayoutDoesNotFit&) {
            return w(QT_TRANSLATE_NOOP(
                "Message", "Раскладка не помещается в блок клавиш. Запись отменена..."));
          },
          [&](const message::FirmwareMissing&) {
            return w(
                QT_TRANSLATE_NOOP("Message", "Указанный файл не существует, выберите файл..."));
          },
          [&](const message::CannotReachBlock&) {
            return w(QT_TRANSLATE_NOOP("Message", "Не удалось открыть файл для записи..."));
          },
          [&](const message::FirmwareTooShortToPatch&) {
            return w(QT_TRANSLATE_NOOP(
                "Message", "Файл короче, чем нужно для выбранной прошивки. Файл не изменен..."));
          },
          [&](const message::FirmwareWriteFailed& m) {
            // The repair line appears only when the old block was left for a later read or patch
            // to restore, and comes before the reason line.
            return w(QT_TRANSLATE_NOOP(
                       "Message", "Не удалось записать файл прошивки. Прошивка не пропатчена...")) +
                   (m.leftForRepair ? "\r" + w(QT_TRANSLATE_NOOP("Message",
                                                                 "Старый блок будет восстановлен "
                                                                 "при следующем чтении или патче."))
                                    : std::string()) +
                   ReasonLine(m.reason);
          },
          [&](const message::PatchUnlikeBlock& m) {
            return w(QT_TRANSLATE_NOOP(
                       "Message",
                       "В выбранном файле по адресу выбранной прошивки нет таблицы клавиш (")) +
                   BlockReason(m.verdict, w) +
                   w(QT_TRANSLATE_NOOP("Message", "). Все равно пропатчить файл?"));
          },
          [&](const message::FirmwarePatched&) {
            return w(QT_TRANSLATE_NOOP("Message", "Прошивка пропатчена..."));
          },
          [&](const message::PatchSaved& m) {
            return w(QT_TRANSLATE_NOOP("Message", "Патч для прошивки ")) +
                   BuildNameInPatch(m.build) +
                   w(QT_TRANSLATE_NOOP("Message", " сохранен в файле '")) + NameOnly(m.patch) + "'";
          },
          [&](const message::NoBuildToRead& m) {
            return w(QT_TRANSLATE_NOOP("Message", "Не выбран тип прошивки, файл '")) +
                   NameOnly(m.file) +
                   w(QT_TRANSLATE_NOOP(
                       "Message", "' не считан. Выберите тип прошивки и откройте файл снова..."));
          },
          [&](const message::UnknownFileKind& m) {
            return w(QT_TRANSLATE_NOOP("Message", "Файл '")) + NameOnly(m.file) +
                   w(QT_TRANSLATE_NOOP("Message",
                                       "' не открыт: открываются файлы прошивки (.bin), "
                                       "раскладки (.rbn) и JSON (.json)..."));
          },
          [&](const message::JsonLayoutRefused& m) {
            const std::string name = NameOnly(m.file);
            const std::string unchanged =
                w(QT_TRANSLATE_NOOP("Message", " Раскладка не изменена..."));
            // Three problems return their own sentence inside the switch; CannotOpen and any
            // unnamed value break out to the open-failure text below, the only branch that adds
            // the system reason.
            switch (m.problem) {
              case message::JsonFileProblem::CannotOpen:
                break;
              case message::JsonFileProblem::NotRegularFile:
                return w(QT_TRANSLATE_NOOP("Message", "Файл '")) + name +
                       w(QT_TRANSLATE_NOOP("Message", "' не является обычным файлом.")) + unchanged;
              case message::JsonFileProblem::TooLarge:
                return w(QT_TRANSLATE_NOOP("Message", "Файл '")) + name +
                       w(QT_TRANSLATE_NOOP(
                           "Message", "' слишком велик для раскладки JSON (можно не больше ")) +
                       std::to_string(files::MaxJsonLayoutSize) +
                       w(QT_TRANSLATE_NOOP("Message", " байт).")) + unchanged;
              case message::JsonFileProblem::NotLayout:
                return w(QT_TRANSLATE_NOOP("Message", "Файл '")) + name +
                       w(QT_TRANSLATE_NOOP("Message", "' не является раскладкой JSON: ")) +
                       JsonRefusalText(m.refusal, w) + "." + unchanged;
            }
            // The "unchanged" tail always follows, so every JSON refusal says the layout stayed as
            // it was.
            return w(QT_TRANSLATE_NOOP("Message", "Не удалось открыть файл JSON '")) + name + "'." +
                   unchanged + ReasonLine(m.reason);
          },
          [&](const message::JsonLayoutSaved& m) {
            return w(QT_TRANSLATE_NOOP("Message", "Раскладка сохранена в файле JSON '")) +
                   NameOnly(m.file) + "'";
          },
          [&](const message::CommandStopped& m) {
            // An unnamed failure value leaves this empty, and the text then carries only the
            // detail in brackets.
            const char* failure = "";
            switch (m.failure) {
              case message::Failure::Range:
                failure = QT_TRANSLATE_NOOP("Message", "значение вне допустимого диапазона");
                break;
              case message::Failure::Overflow:
                failure = QT_TRANSLATE_NOOP("Message", "переполнение при вычислении");
                break;
              case message::Failure::InputOutput:
                failure = QT_TRANSLATE_NOOP("Message", "ошибка ввода-вывода");
                break;
            }
            // detail is added as given, without translation.
            std::string text = w(QT_TRANSLATE_NOOP("Message", "Команда прервана: ")) + w(failure) +
                               " (" + m.detail + ").";
            if (!m.file.empty()) {
              text += "\r" + w(QT_TRANSLATE_NOOP("Message", "Файл: ")) + NameOnly(m.file) + ".";
            }
            // The table is named only when a key is also known; a table without a key is not
            // shown.
            if (m.key) {
              text += "\r";
              if (m.englishTable) {
                text += w(*m.englishTable ? QT_TRANSLATE_NOOP("Message", "английская таблица")
                                          : QT_TRANSLATE_NOOP("Message", "русская таблица")) +
                        ", ";
              }
              text += w(QT_TRANSLATE_NOOP("Message", "клавиша ")) + std::to_string(*m.key) + ".";
            }
            return text;
          },
      },
      message);
}

// The command-line line for every message alternative, in English, with full paths through Quoted
// and system reasons through Because.
std::string CliLine(const Message& message) {
  // Each lambda declares std::string as its return type so that ones returning a bare literal
  // still give std::visit one common return type.
  return std::visit(
      Overloaded{
          [](const message::PatchNotice&) -> std::string {
            return "the chosen firmware file will be patched";
          },
          [](const message::FirmwareNotFound& m) -> std::string {
            return "cannot patch firmware file " + Quoted(m.file) + ": No such file or directory";
          },
          [](const message::UnsavedChanges&) -> std::string {
            return "the layout has changes that no file holds";
          },
          [](const message::FileExists& m) -> std::string {
            // BlockSize gives the size of a layout or patch file; the existing size is added only
            // when known.
            return "refusing to replace " + Quoted(m.file) + ", which is not a " +
                   std::to_string(BlockSize) + "-byte layout or patch file" +
                   (m.existingSize ? " (" + std::to_string(*m.existingSize) + " bytes)" : "") +
                   "; --force replaces it";
          },
          [](const message::CannotCreate& m) -> std::string {
            return "cannot create " + RoleWord(m.role) + " " + Quoted(m.file) + Because(m.reason);
          },
          [](const message::CannotSave& m) -> std::string {
            // oldFileKept picks which closing clause tells the user what state the file was left
            // in.
            return "cannot write " + RoleWord(m.role) + " " + Quoted(m.file) + Because(m.reason) +
                   (m.oldFileKept ? "; the old file was left as it was" : "; nothing was written");
          },
          [](const message::FileRefused& m) -> std::string { return RefusalLine(m); },
          [](const message::ZeroInText& m) -> std::string {
            return std::string("the text of ") + (m.english ? "English" : "Russian") + " key " +
                   std::to_string(m.key) + " holds byte 0, which would end it early";
          },
          [](const message::PatchRepaired& m) -> std::string {
            const char* what = "";
            switch (m.repair) {
              case files::Repair::None:
              case files::Repair::OldBlockKept:
                what = "the block had not been touched and was kept";
                break;
              case files::Repair::OldBlockPutBack:
                what = "the block was torn and the old block was put back";
                break;
              case files::Repair::NewBlockKept:
                what = "the new block had been written whole and was kept";
                break;
            }
            return "firmware file " + Quoted(m.file) + ": an interrupted patch was found (" +
                   Quoted(m.record) + "): " + what;
          },
          [](const message::LayoutSaved& m) -> std::string {
            return "wrote layout file " + Quoted(m.file);
          },
          [](const message::FirmwareUnreadable& m) -> std::string {
            return "cannot read firmware file " + Quoted(m.file) + Because(m.reason);
          },
          [](const message::FirmwareTooShortToRead& m) -> std::string {
            return "firmware file " + Quoted(m.file) + " ends before " + Block(m.build);
          },
          [](const message::BlockUnlikeRead& m) -> std::string {
            // Ends with the builds whose block passes the check, or a note that none does.
            return Unlike(m.file, m.build, m.verdict) + "; " +
                   (m.matches.empty()
                        ? "no known build's block passes the check"
                        : "the block of " + BuildList(m.matches) + " passes the check");
          },
          [](const message::CannotOpenLayout& m) -> std::string {
            return "cannot open layout file " + Quoted(m.file) + Because(m.reason);
          },
          [](const message::LayoutTooShort& m) -> std::string {
            return "layout file " + Quoted(m.file) + " is shorter than 500 bytes";
          },
          [](const message::LayoutDamaged& m) -> std::string {
            return "layout file " + Quoted(m.file) + " is damaged: " + DescribeDamage(m.damage);
          },
          [](const message::LayoutDoesNotFit& m) -> std::string {
            // The source is named only when the message carries one; DescribeMisfit explains the
            // shortfall.
            return "the layout" + (m.source.empty() ? "" : " from " + Quoted(m.source)) +
                   " does not fit the key table block: " + DescribeMisfit(m.counters, m.placement);
          },
          [](const message::FirmwareMissing& m) -> std::string {
            return "cannot open firmware file " + Quoted(m.file) + " for writing" +
                   Because(m.reason);
          },
          [](const message::CannotReachBlock& m) -> std::string {
            return "cannot reach " + Block(m.build) + " in firmware file " + Quoted(m.file) +
                   "; nothing was written";
          },
          [](const message::FirmwareTooShortToPatch& m) -> std::string {
            return "firmware file " + Quoted(m.file) + " ends before " + Block(m.build) +
                   "; nothing was written";
          },
          [](const message::FirmwareWriteFailed& m) -> std::string {
            // The two tails are opposite outcomes: either the old block waits in the record for
            // the next read or patch, or it was already put back.
            return "writing firmware file " + Quoted(m.file) + " failed" + Because(m.reason) +
                   (m.leftForRepair ? "; the next read or patch puts the old block back (from " +
                                          Quoted(m.record) + ")"
                                    : "; the old block was put back");
          },
          [](const message::PatchUnlikeBlock& m) -> std::string {
            return Unlike(m.file, m.build, m.verdict) +
                   "; nothing was written (--force patches it all the same)";
          },
          [](const message::FirmwarePatched& m) -> std::string {
            return "patched firmware file " + Quoted(m.file) + ": the key table block of " +
                   BuildName(m.build) + ", " + BlockPlace(m.build);
          },
          [](const message::PatchSaved& m) -> std::string {
            return "wrote patch file " + Quoted(m.patch) + " for " + BuildNameInPatch(m.build) +
                   " and its instructions " + Quoted(m.instructions);
          },
          [](const message::NoBuildToRead& m) -> std::string {
            return "cannot read firmware file " + Quoted(m.file) + ": no firmware build is chosen";
          },
          [](const message::UnknownFileKind& m) -> std::string {
            return "cannot open " + Quoted(m.file) +
                   ": not a firmware file (.bin), a layout file (.rbn) or a JSON layout (.json)";
          },
          [](const message::JsonLayoutRefused& m) -> std::string {
            const std::string file = "layout file " + Quoted(m.file);
            // As in WindowText, only CannotOpen and unnamed values reach the final line that
            // carries the system reason.
            switch (m.problem) {
              case message::JsonFileProblem::CannotOpen:
                break;
              case message::JsonFileProblem::NotRegularFile:
                return "refusing " + file + ": it is " + KindInEnglish(m.kind) +
                       ", not a regular file";
              case message::JsonFileProblem::TooLarge:
                return file + " has more than " + std::to_string(files::MaxJsonLayoutSize) +
                       " bytes; a JSON layout is about 3 KB";
              case message::JsonFileProblem::NotLayout:
                return file + ": " + files::DescribeJsonRefusal(m.refusal);
            }
            return "cannot open " + file + Because(m.reason);
          },
          [](const message::JsonLayoutSaved& m) -> std::string {
            return "wrote JSON layout file " + Quoted(m.file);
          },
          [](const message::CommandStopped& m) -> std::string {
            // Builds an optional " in 'file'" and " at [table, ]key N" from whichever details the
            // message carries; with neither, the line is just the detail.
            std::string where;
            if (!m.file.empty()) {
              where += " in " + Quoted(m.file);
            }
            if (m.key) {
              where += std::string(" at ") +
                       (m.englishTable ? (*m.englishTable ? "English table, " : "Russian table, ")
                                       : "") +
                       "key " + std::to_string(*m.key);
            }
            // detail follows the last colon, so the place, if any, comes before it.
            return "stopped by an internal error" + where + ": " + m.detail;
          },
      },
      message);
}

// Converts the path to UTF-8 and copies its bytes into a std::string, so the text is UTF-8 on any
// platform.
std::string DisplayPath(const std::filesystem::path& path) {
  const std::u8string utf8 = path.u8string();
  // u8string holds char8_t, which does not convert to char, hence the reinterpret_cast over the
  // same bytes and size.
  return {reinterpret_cast<const char*>(utf8.data()), utf8.size()};
}

// Wraps a path in apostrophes and writes control characters as escapes, so a newline or tab in a
// name cannot break a one-line message.
std::string Quoted(const std::filesystem::path& path) {
  std::string out = "'";
  for (const char c : DisplayPath(path)) {
    const auto byte = static_cast<unsigned char>(c);
    // Newline, carriage return and tab get their usual short escapes; "a\tb" becomes the
    // apostrophe-quoted a\tb with a literal backslash.
    if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (byte < 0x20 || byte == 0x7F) {
      out += "\\x" + HexDigits(byte, 2, true);
    } else {
      out.push_back(c);
    }
  }
  return out + "'";
}

// The list entry of the build's profile, the same label used in BuildList and in Block.
std::string BuildName(int build) {
  return std::string(ProfileAt(build).listEntry);
}

// The offset comes from the profile's block address passed through FileOffsetOf, then written with
// Hex; the size in the text is always 500 bytes.
std::string BlockPlace(int build) {
  return "500 bytes at offset " + Hex(FileOffsetOf(ProfileAt(build).blockAddress));
}

// When the counters are short, the line gives every free and used count; only when they all fit
// does it report the placement problem instead.
std::string DescribeMisfit(const CapacityCounters& c, const PlacementVerdict& placement) {
  if (!c.CountersFit()) {
    return "bytes free: English " + std::to_string(c.freeBytesEnglish) + ", Russian " +
           std::to_string(c.freeBytesRussian) + ", all " + std::to_string(c.freeBytesAll) +
           " (characters used: keys 0/1 " + std::to_string(c.usedCharsKeys01) + ", English " +
           std::to_string(c.usedCharsEnglish) + ", Russian " + std::to_string(c.usedCharsRussian) +
           ", all " + std::to_string(c.usedCharsAll) + ")";
  }
  // Counters that fit mean the misfit lies in where a string would sit, which DescribePlacement
  // words.
  return DescribePlacement(placement);
}

// Every line begins with the table and key, for example "English table, key 7: ", and the problem
// is added after it.
std::string DescribeDamage(const files::EntryDamage& damage) {
  const std::string where = std::string(damage.english ? "English" : "Russian") + " table, key " +
                            std::to_string(damage.key) + ": ";
  switch (damage.problem) {
    case files::EntryProblem::None:
      break;
    case files::EntryProblem::FieldTooLarge:
      return where + "an address or length of 2^31 or more";
    case files::EntryProblem::TextTooLong:
      return where + "a length of more than 255 characters";
    case files::EntryProblem::StringOutside:
      return where + "a string that does not lie within the block";
    case files::EntryProblem::ZeroInText:
      return where + "a text that holds byte 0, which would end it early";
  }
  // EntryProblem::None and unnamed values end with a general out-of-range phrase, so the line is
  // never left with only the place.
  return where + "an entry out of range";
}

// Adds ": " and the system's message when the error_code is set, and nothing when it is empty, so
// callers can append it unconditionally.
std::string Because(const std::error_code& reason) {
  return reason ? ": " + reason.message() : std::string();
}

}  // namespace tessara::form
