/*
 * Tests the import command, which builds a layout file from the JSON that show prints. A round
 * trip through show and import keeps every byte and option, whether the layout comes from a layout
 * file or from a firmware block. The language switch-off makes the Russian table a copy of the
 * English one, and the output always takes the layout extension. Bad JSON, texts or options stop
 * the command with one error line and no output file.
 */
#include <gtest/gtest.h>

#include <functional>

#include "cli/CliFixture.hpp"
#include "support/Text.hpp"

namespace tessara {
namespace {

using Json = nlohmann::json;

using test::Bytes;
using test::CliRun;
using test::W;

class Import : public test::CliTest {
 public:
  // The JSON that show prints for `layout`, as an object to change.
  Json ShownLayout(const LayoutState& layout) {
    // Writes the layout to shown.rbn first, so a test can compare an imported file against it.
    return ShowJson({"--layout", LayoutFile(layout, "shown.rbn").string()});
  }

  std::filesystem::path WriteJson(const Json& object, const std::string& name = "in.json") {
    const auto path = dir / name;
    test::WriteAll(path, object.dump(2));
    return path;
  }

  CliRun ImportTo(const std::filesystem::path& json, const std::string& out = "out.rbn") {
    return Run({"import", "--json", json.string(), "--out", (dir / out).string()});
  }
};

// Nested operator[] creates any missing object or array element, so a test can set fields even
// where show printed none.
void SetField(Json& root, const char* table, std::size_t key, const char* field, Json value) {
  root["tables"][table][key][field] = std::move(value);
}

void SetOption(Json& root, const char* option, Json value) {
  root["options"][option] = std::move(value);
}

// A full layout whose texts hold every kind of byte the escape rule covers.
LayoutState OddBytesLayout() {
  LayoutState layout = test::FullLayout();
  // Mixes control bytes, 0x7F, the quote, the backslash and high bytes; the test expects each of
  // them in its escaped or UTF-8 form.
  test::SetKey(layout.englishTable, 3, Bytes({'D', 0x98, 0x01, 0x09, '"', '\\', 0x7F}),
               Bytes({'d', 0x1F, 0x98, 0x0A, 0x88, 0xA0, 0xFF}));
  test::SetKey(layout.russianTable, 4, W("ИЙ") + Bytes({0x98}) + W("Л4"),
               W("ий") + Bytes({0x98}) + W("л4"));
  // The keys changed after FullLayout, so the strings are placed again from the working bank
  // before a file is built from the layout.
  LayOutStrings(layout, Bank::Working);
  return layout;
}

TEST_F(Import, ShowImportShowKeepsEveryByte) {
  const auto original = LayoutFile(OddBytesLayout(), "original.rbn");
  const CliRun shown = Run({"show", "--layout", original.string(), "--json"});
  ASSERT_EQ(shown.code, 0) << shown.err;
  for (const char* escape : {"\\u0098", "\\u0001", "\\u0009", "\\u007f", "\\u001f", "\\u000a",
                             "\\\"", "\\\\", "€", "ИЙ\\u0098Л4"}) {
    EXPECT_NE(shown.out.find(escape), std::string::npos) << escape << "\n" << shown.out;
  }
  const auto json = dir / "layout.json";
  test::WriteAll(json, shown.out);

  const CliRun imported = ImportTo(json, "again.rbn");
  ASSERT_EQ(imported.code, 0) << imported.err;
  EXPECT_EQ(imported.out, "wrote layout file '" + (dir / "again.rbn").string() + "'\n");
  // Laid out anew with the same options, the strings take the same places.
  EXPECT_EQ(test::ReadAll(dir / "again.rbn"), test::ReadAll(original));
  const CliRun again = Run({"show", "--layout", (dir / "again.rbn").string(), "--json"});
  // A second show of the imported file prints the same JSON text, character for character.
  EXPECT_EQ(again.out, shown.out);
}

struct RoundTrip {
  const char* what;
  bool caps01, capsEn, capsRu, switchOff;
  friend void PrintTo(const RoundTrip& c, std::ostream* os) { *os << c.what; }
};

class ImportRoundTrip : public Import, public testing::WithParamInterface<RoundTrip> {};

TEST_P(ImportRoundTrip, GivesBackTheTextsAndOptionsReadFromFirmware) {
  const RoundTrip& o = GetParam();
  const auto firmware =
      FirmwareFile(test::LayoutWith(o.caps01, o.capsEn, o.capsRu, o.switchOff), 5);
  // The build number is passed because show reads the block of that build from the firmware.
  const CliRun shown = Run({"show", "--firmware", firmware.string(), "--build", "5", "--json"});
  ASSERT_EQ(shown.code, 0) << shown.err;
  const auto json = dir / "firmware.json";
  test::WriteAll(json, shown.out);
  const CliRun imported = ImportTo(json);
  ASSERT_EQ(imported.code, 0) << o.what << ": " << imported.err;

  const Json before = Parse(shown.out);
  const Json after = ShowJson({"--layout", (dir / "out.rbn").string()});
  // The options, every key's texts and the counters all match between the firmware and the
  // imported layout file.
  EXPECT_EQ(after["options"], before["options"]) << o.what;
  for (const char* table : {"en", "ru"}) {
    for (int k = 0; k < KeyCount; ++k) {
      for (const char* field : {"capsOn", "capsOff"}) {
        EXPECT_EQ(after["tables"][table][static_cast<std::size_t>(k)][field],
                  before["tables"][table][static_cast<std::size_t>(k)][field])
            << o.what << " " << table << " " << k << " " << field;
      }
    }
  }
  EXPECT_EQ(after["counters"], before["counters"]) << o.what;
}

INSTANTIATE_TEST_SUITE_P(Options, ImportRoundTrip,
                         testing::Values(RoundTrip{"Caps Lock everywhere", true, true, true, false},
                                         RoundTrip{"none", false, false, false, false},
                                         RoundTrip{"English only", false, true, false, false},
                                         RoundTrip{"switch off", true, true, true, true},
                                         RoundTrip{"switch off, no Caps", false, false, false,
                                                   true}));

TEST_F(Import, WithTheSwitchOffTheRussianTableRepeatsTheEnglishOne) {
  Json layout = ShownLayout(test::FullLayout());
  // The Russian values set here are expected to be dropped: with the switch off, the imported
  // Russian table repeats the English one, including its Caps Lock option.
  SetOption(layout, "noLangSwitch", true);
  SetOption(layout, "capsRu", false);
  SetField(layout, "ru", 2, "capsOn", "not taken");
  const CliRun run = ImportTo(WriteJson(layout));
  ASSERT_EQ(run.code, 0) << run.err;

  const std::string block = test::ReadAll(dir / "out.rbn");
  ASSERT_EQ(block.size(), BlockSize);
  // The second table at offset 284 equals the first table at offset 0, byte for byte over its 120
  // bytes.
  EXPECT_EQ(block.substr(SecondTableOffset, TableSize), block.substr(0, TableSize));
  const Json shown = ShowJson({"--layout", (dir / "out.rbn").string()});
  EXPECT_TRUE(shown["options"]["noLangSwitch"].get<bool>());
  EXPECT_TRUE(shown["options"]["capsRu"].get<bool>());  // as the English layout has it
  EXPECT_EQ(shown["tables"]["ru"], shown["tables"]["en"]);
  // With only one layout in use, the English free bytes equal the total free bytes.
  EXPECT_EQ(shown["counters"]["freeBytesEn"], shown["counters"]["freeBytesAll"]);
}

TEST_F(Import, TheOutputGetsTheLayoutExtensionAndReplacesAnOldFile) {
  // An older layout file of 500 'o' bytes already sits at the .rbn name.
  test::WriteAll(dir / "saved.rbn", std::string(BlockSize, 'o'));  // an older layout file
  const CliRun run = ImportTo(WriteJson(ShownLayout(test::FullLayout())), "saved.txt");
  ASSERT_EQ(run.code, 0) << run.err;
  // The .txt name is never created: the output goes to saved.rbn and replaces the old file without
  // asking, so it equals the file that show read.
  EXPECT_FALSE(std::filesystem::exists(dir / "saved.txt"));
  EXPECT_EQ(test::ReadAll(dir / "saved.rbn"), test::ReadAll(dir / "shown.rbn"));
}

struct Refusal {
  const char* what;
  std::function<void(Json&)> change;
  const char* message;  // a part of the one line on stderr
  friend void PrintTo(const Refusal& c, std::ostream* os) { *os << c.what; }
};

class ImportRefusals : public Import, public testing::WithParamInterface<Refusal> {};

TEST_P(ImportRefusals, WriteNothing) {
  const Refusal& r = GetParam();
  Json layout = ShownLayout(test::FullLayout());
  r.change(layout);
  const auto json = WriteJson(layout);
  const CliRun run = ImportTo(json);
  // Each refusal exits 1, prints one error line naming the JSON file, and writes no output file.
  EXPECT_EQ(run.code, 1) << r.what;
  ExpectOneErrorLine(run, json);
  EXPECT_NE(run.err.find(r.message), std::string::npos) << r.what << ": " << run.err;
  EXPECT_FALSE(std::filesystem::exists(dir / "out.rbn")) << r.what;
}

// Each message part names the JSON path of the bad value, such as tables.ru[5].capsOn, with the
// reason. A Caps-Off text may not be shorter than its Caps-On text, byte 0 is refused because it
// would end the text, and each table needs exactly 10 keys.
INSTANTIATE_TEST_SUITE_P(
    Layouts, ImportRefusals,
    testing::Values(
        Refusal{"English strings too long",
                [](Json& l) {
                  // Keys 2 to 9 with 12 characters in each of their two texts use 8 × 24 = 192
                  // English characters, and the total of 304 is 32 + 192 + 80.
                  for (std::size_t k = 2; k <= 9; ++k) {
                    SetField(l, "en", k, "capsOn", "ABCDEFGHIJKL");
                    SetField(l, "en", k, "capsOff", "abcdefghijkl");
                  }
                },
                "does not fit the key table block: bytes free: English -80, Russian 0, all -80 "
                "(characters used: keys 0/1 32, English 192, Russian 80, all 304)"},
        Refusal{"Caps-Off shorter than Caps-On",
                [](Json& l) { SetField(l, "en", 3, "capsOff", "def"); },
                "tables.en[3]: the Caps-Off text has 3 characters and the Caps-On text 4"},
        Refusal{"character outside Windows-1251",
                [](Json& l) { SetField(l, "ru", 5, "capsOn", "МН中П5"); },
                "tables.ru[5].capsOn: the character U+4E2D has no Windows-1251 byte"},
        Refusal{"text too long",
                [](Json& l) { SetField(l, "en", 0, "capsOn", std::string(256, 'x')); },
                "tables.en[0].capsOn: has 256 characters, at most 255 fit a key"},
        Refusal{"byte 0 in a text",
                [](Json& l) { SetField(l, "en", 4, "capsOn", std::string("GH\0I4", 5)); },
                "tables.en[4].capsOn: holds the character U+0000, which would end the text "
                "early"},
        Refusal{"option missing", [](Json& l) { l["options"].erase("capsRu"); },
                "options.capsRu: must be true or false"},
        Refusal{"nine keys", [](Json& l) { l["tables"]["ru"].erase(9); },
                "tables.ru: must be an array of 10 keys"}));

TEST_F(Import, RefusesAFileThatIsNotJsonOrNotThere) {
  const auto broken = dir / "broken.json";
  // A JSON text cut off after its first key.
  test::WriteAll(broken, "{\"options\":");
  const CliRun run = ImportTo(broken);
  EXPECT_EQ(run.code, 1);
  ExpectOneErrorLine(run, broken);
  EXPECT_NE(run.err.find("not valid JSON"), std::string::npos) << run.err;

  const CliRun missing = ImportTo(dir / "missing.json");
  EXPECT_EQ(missing.code, 1);
  ExpectOneErrorLine(missing, dir / "missing.json");
  // The system's error text for a missing file is passed through to the error line.
  EXPECT_NE(missing.err.find("No such file or directory"), std::string::npos) << missing.err;
  EXPECT_FALSE(std::filesystem::exists(dir / "out.rbn"));
}

}  // namespace
}  // namespace tessara
