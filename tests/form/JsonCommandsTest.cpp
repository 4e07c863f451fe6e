/*
 * Tests the window's JSON layout commands. Export writes the working layout as JSON, and import
 * reads one back as a single undo step. A refused file gives a message in the window's language,
 * and CliLine turns that same shown message into an English line. The JsonCommands fixture reads
 * the full layout of build 2 and clears the dialog log; JsonOf builds the exact text an export
 * must write, and Texts flattens both working tables so they can be compared. JsonRefusals runs a
 * table of bad files and checks that neither the layout nor its working source changes.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "app/form/MessageCatalogue.hpp"
#include "files/LayoutJson.hpp"
#include "image/Capacity.hpp"
#include "support/FormFixture.hpp"

namespace tessara {
namespace {

using test::ReadAll;

// JSON layouts in the window, after a firmware read of build 2.
class JsonCommands : public test::FormTest {
 protected:
  JsonCommands() {
    PickBuild(2);
    ReadFirmware(test::FullLayout(), 2);
    dialogs.Clear();
  }
  // The JSON text of `layout` as `tessara-cli show --json` prints it.
  static std::string JsonOf(const LayoutState& layout) {
    // The counters come from the working bank, the same bank the export writes; the trailing
    // newline is part of the file an export writes.
    return files::LayoutJson(layout, CountCapacity(layout, Bank::Working, false)) + "\n";
  }
  // Every text of the working layout, both tables, key by key.
  static std::vector<std::string> Texts(const LayoutState& layout) {
    // Each key becomes "capsOn|capsOff", English keys first, so two layouts compare equal only
    // when every text matches in the same order.
    std::vector<std::string> texts;
    for (const KeyTable* table : {&layout.englishTable, &layout.russianTable}) {
      for (const KeyRecord& key : (*table)[Bank::Working]) {
        texts.push_back(key.capsOnText + "|" + key.capsOffText);
      }
    }
    return texts;
  }
  void Import(const std::filesystem::path& file) {
    // The file the open dialog returns first; Import then calls the command and leaves every check
    // to the test.
    dialogs.NextFile(file);
    dialogs.NextFile(std::nullopt);  // a refused file is asked for again
    form.UserImportJson();
  }
};

TEST_F(JsonCommands, AnExportedLayoutImportsBackIntoAnotherWindow) {
  form.capsLockEnglishBox.UserClick();  // English without Caps Lock
  dialogs.NextFile(dir / "mine");
  form.UserExportJson();
  const std::string exported = ReadAll(dir / "mine.json");  // the extension is forced
  // The file equals JsonOf of the state at the time of export, the Caps Lock change included.
  EXPECT_EQ(exported, JsonOf(state()));
  EXPECT_EQ(dialogs.Messages(),
            std::vector<std::string>{"Раскладка сохранена в файле JSON 'mine.json'"});
  // The confirmation is an information box, not a question.
  EXPECT_EQ(dialogs.log.back().kind, test::ScriptedDialogs::Kind::Information);
  EXPECT_FALSE(form.HasUnsavedChanges());  // the JSON file holds the layout
  // The filter is stored in Windows-1251, so it is converted before comparing.
  EXPECT_EQ(win1251::ToUtf8(dialogs.asked.at(0).filter), "Раскладка JSON (*.json)|*.json");

  test::ScriptedDialogs otherDialogs;
  // A second window with its own scripted dialogs, so nothing carries over from the first one.
  form::MainForm other(otherDialogs);
  other.Activate();
  otherDialogs.NextFile(dir / "mine.json");
  other.UserImportJson();
  // A successful import shows no message.
  EXPECT_TRUE(otherDialogs.Messages().empty());
  EXPECT_FALSE(other.capsLockEnglishBox.Checked());
  EXPECT_EQ(Texts(other.State()), Texts(state()));
  // The imported file becomes the source of the working layout.
  EXPECT_EQ(other.WorkingSource(), dir / "mine.json");
}

TEST_F(JsonCommands, AnImportIsOneStepToUndo) {
  const LayoutState before = state();
  test::WriteAll(dir / "other.json", JsonOf(test::LayoutWith(false, true, false, false)));
  Import(dir / "other.json");
  // The imported layout has the keys 0/1 box clear, so the undo below has something to put back.
  ASSERT_FALSE(form.capsLockKeys01Box.Checked());
  form.Undo();
  EXPECT_EQ(state().englishTable, before.englishTable);
  EXPECT_EQ(state().russianTable, before.russianTable);
  EXPECT_TRUE(form.capsLockKeys01Box.Checked());
}

struct Refusal {
  const char* what;
  // Creates the bad file at the given path, asserting on the way where it has to.
  std::function<void(const std::filesystem::path&)> make;
  const char* message;  // after "Файл 'in.json"
  const char* cliLine;  // {} stands for the file's name
};

std::string Filled(std::string line, const std::filesystem::path& path) {
  // Every cliLine in the table holds one {}, which is replaced by the path as DisplayPath shows
  // it.
  line.replace(line.find("{}"), 2, form::DisplayPath(path));
  return line;
}

class JsonRefusals : public JsonCommands, public testing::WithParamInterface<Refusal> {};

TEST_P(JsonRefusals, AreWordedInTheWindowsLanguageAndLeaveTheLayoutAlone) {
  const Refusal& refusal = GetParam();
  const auto path = dir / "in.json";
  refusal.make(path);
  const LayoutState before = state();
  Import(path);
  // Exactly one message: the refusal. The cancelled second dialog adds none.
  ASSERT_EQ(dialogs.Messages().size(), 1U);
  EXPECT_EQ(dialogs.Messages()[0], std::string("Файл 'in.json") + refusal.message);
  // The English line is made from the same shown message as the window text.
  EXPECT_EQ(form::CliLine(dialogs.shown.at(0)), Filled(refusal.cliLine, path));
  EXPECT_EQ(state().englishTable, before.englishTable);
  EXPECT_EQ(state().russianTable, before.russianTable);
  // The fixture's read left firmware.bin as the source, and a refused import must not replace it.
  EXPECT_EQ(form.WorkingSource(), dir / "firmware.bin");
  // The script is used up, so the dialog was asked for a file again after the refusal and its
  // cancel ended the import.
  EXPECT_TRUE(dialogs.ScriptUsedUp());
}

// A valid layout's JSON with `from` replaced by `to`.
std::string Edited(const std::string& from, const std::string& to) {
  // Zero counters are enough here; only the replaced text decides the refusal.
  std::string json = files::LayoutJson(test::FullLayout(), CapacityCounters{});
  // Replaces the first match only; each caller's from occurs in the full layout's JSON.
  json.replace(json.find(from), from.size(), to);
  return json;
}

INSTANTIATE_TEST_SUITE_P(
    Files, JsonRefusals,
    testing::Values(
        Refusal{"fifo", [](const auto& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); },
                "' не является обычным файлом. Раскладка не изменена...",
                "refusing layout file '{}': it is a FIFO, not a regular file"},
        Refusal{"too large",
                [](const auto& p) {
                  // One byte over the limit, so the refusal is about size, not a parse error.
                  test::WriteAll(p, std::string(files::MaxJsonLayoutSize + 1, ' '));
                },
                "' слишком велик для раскладки JSON (можно не больше 1048576 байт). "
                "Раскладка не изменена...",
                "layout file '{}' has more than 1048576 bytes; a JSON layout is about 3 KB"},
        Refusal{"Caps-Off length",
                [](const auto& p) { test::WriteAll(p, Edited("\"abc2\"", "\"abc\"")); },
                "' не является раскладкой JSON: tables.en[2]: в строке Caps-Off символов 3, в "
                "строке Caps-On 4; при Caps Lock обе строки должны быть одной длины. Раскладка не "
                "изменена...",
                "layout file '{}': tables.en[2]: the Caps-Off text has 3 characters and the "
                "Caps-On text 4; where Caps Lock is used both must be equally long"},
        Refusal{"no Windows-1251 byte",
                [](const auto& p) { test::WriteAll(p, Edited("\"ABC2\"", "\"AB\u263A2\"")); },
                "' не является раскладкой JSON: tables.en[2].capsOn: символа U+263A нет в "
                "кодировке Windows-1251. Раскладка не изменена...",
                "layout file '{}': tables.en[2].capsOn: the character U+263A has no "
                "Windows-1251 byte"}),
    [](const testing::TestParamInfo<Refusal>& param) {
      // Test names may hold only letters, digits and underscores, so every other character becomes
      // _; "too large" becomes too_large.
      std::string name = param.param.what;
      for (char& c : name) {
        c = std::isalnum(static_cast<unsigned char>(c)) != 0 ? c : '_';
      }
      return name;
    });

TEST_F(JsonCommands, TheNotJsonRefusalNamesTheParsersWordsAndTheByte) {
  // The 11-byte text ends after the colon, so the parser meets the end of input and names byte 12,
  // one past the end, in both messages.
  test::WriteAll(dir / "in.json", "{\"options\":");
  Import(dir / "in.json");
  const std::string parser =
      "syntax error while parsing value - unexpected end of input; expected '[', '{', or a "
      "literal";
  EXPECT_EQ(dialogs.Messages(),
            std::vector<std::string>{"Файл 'in.json' не является раскладкой JSON: это не JSON (" +
                                     parser + ", байт 12). Раскладка не изменена..."});
  EXPECT_EQ(
      form::CliLine(dialogs.shown.at(0)),
      Filled("layout file '{}': not valid JSON (" + parser + " at byte 12)", dir / "in.json"));
}

TEST_F(JsonCommands, AMissingFileCannotBeOpenedAndAFolderIsNoFile) {
  // The system's error text follows the window message after a \r and ends the English line.
  Import(dir / "missing.json");
  EXPECT_EQ(dialogs.Messages(),
            std::vector<std::string>{"Не удалось открыть файл JSON 'missing.json'. Раскладка не "
                                     "изменена...\r(No such file or directory)"});
  EXPECT_EQ(form::CliLine(dialogs.shown.at(0)), "cannot open layout file '" +
                                                    form::DisplayPath(dir / "missing.json") +
                                                    "': No such file or directory");
  // A folder named like a JSON file is refused as not a regular file.
  std::filesystem::create_directory(dir / "folder.json");
  // Clears the log so the checks below see only the folder's message.
  dialogs.Clear();
  Import(dir / "folder.json");
  EXPECT_EQ(dialogs.Messages(),
            std::vector<std::string>{
                "Файл 'folder.json' не является обычным файлом. Раскладка не изменена..."});
  EXPECT_EQ(form::CliLine(dialogs.shown.at(0)), "refusing layout file '" +
                                                    form::DisplayPath(dir / "folder.json") +
                                                    "': it is a folder, not a regular file");
}

TEST_F(JsonCommands, ExportAsksBeforeReplacingAndWarnsOfAFileThatIsNoJsonLayout) {
  test::WriteAll(dir / "old.json", JsonOf(test::LayoutWith(false, false, false, false)));
  test::WriteAll(dir / "notes.json", "my notes");
  dialogs.NextFile(dir / "old.json");
  dialogs.NextAnswer(form::Answer::Yes);  // another name
  // After Yes the save dialog is asked again; this time it returns notes.json.
  dialogs.NextFile(dir / "notes.json");
  dialogs.NextAnswer(form::Answer::Cancel);
  form.UserExportJson();
  // The second question adds a warning, because notes.json, at 8 bytes, is neither a layout file
  // nor a patch.
  EXPECT_EQ(dialogs.Messages(),
            (std::vector<std::string>{
                "Файл с таким именем уже имеется, выбрать другое имя?",
                "Файл с таким именем уже имеется, выбрать другое имя?\rВнимание: это не файл "
                "раскладки и не патч (размер 8 байт), при замене он будет потерян."}));
  // Cancel left the file as it was.
  EXPECT_EQ(ReadAll(dir / "notes.json"), "my notes");
  // The shown message records the role of the file being written, here a JSON layout.
  EXPECT_EQ(std::get<form::message::FileExists>(dialogs.shown.at(0)).role,
            form::FileRole::JsonLayout);

  dialogs.Clear();
  dialogs.NextFile(dir / "old.json");
  dialogs.NextAnswer(form::Answer::No);  // replace it
  form.UserExportJson();
  // After No the old file holds the current layout.
  EXPECT_EQ(ReadAll(dir / "old.json"), JsonOf(state()));
  EXPECT_TRUE(dialogs.ScriptUsedUp());
}

TEST_F(JsonCommands, AnExportThatCannotBeWrittenAsksForAnotherName) {
  // The folder missing does not exist, so the file cannot be created and the dialog is asked
  // again.
  dialogs.NextFile(dir / "missing" / "x.json");
  dialogs.NextFile(std::nullopt);
  form.UserExportJson();
  EXPECT_EQ(dialogs.Messages(),
            std::vector<std::string>{"Не удалось создать файл...\r(No such file "
                                     "or directory)"});
  EXPECT_EQ(form::CliLine(dialogs.shown.at(0)), "cannot create JSON layout file '" +
                                                    form::DisplayPath(dir / "missing" / "x.json") +
                                                    "': No such file or directory");
  // Nothing was created: the directory still holds only the fixture's firmware.bin.
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"firmware.bin"});
}

}  // namespace
}  // namespace tessara
