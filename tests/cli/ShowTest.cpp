/*
 * Runs the show command through the test::CliTest fixture and checks its JSON output, its table
 * output and its refusals. The Show tests compare the exact JSON text for a full layout, and check
 * the warning for a block that parses but fails the check. ShowOptions feeds each option mix in
 * twice, once as firmware and once as a layout file, and expects the same options and counters
 * from both. ShowRefusals has each case build its broken input, then expects exit code 1 and one
 * error line that names the file. Text and Number read single fields from the parsed JSON.
 */
#include <gtest/gtest.h>

#include <functional>

#include "cli/CliFixture.hpp"

namespace tessara {
namespace {

using test::CliRun;

// Each at() throws on a missing table, key or field, so a gap in the output fails the test instead
// of reading null.
std::string Text(const nlohmann::json& show, const char* table, int key, const char* field) {
  return show.at("tables").at(table).at(static_cast<std::size_t>(key)).at(field).get<std::string>();
}

// at(group) still throws if the group is missing. A missing field comes back as -1000, so the
// failure message shows it rather than a throw.
int Number(const nlohmann::json& show, const char* group, const char* field) {
  return show.at(group).value(field, -1000);
}

class Show : public test::CliTest {};

// Index 0 names the same build, C100XEWG1, as the later messages show.
TEST_F(Show, PrintsTheWorkingBankOptionsAndCountersInTheirOrder) {
  const auto firmware = FirmwareFile(test::FullLayout(), 0);
  const CliRun run =
      Run({"show", "--firmware", firmware.string(), "--build", "C100XEWG1", "--json"});
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.err, "");
  // rfind at position 0 matches only at the start, so this is a prefix test. It fixes the options
  // and the first English keys, with their field order, as text rather than as parsed JSON.
  EXPECT_EQ(run.out.rfind("{\"options\":{\"caps01\":true,\"capsEn\":true,\"capsRu\":true,"
                          "\"noLangSwitch\":false},\"tables\":{\"en\":[{\"key\":0,\"capsOnAddr\":"
                          "120,\"capsOffAddr\":123,\"len\":2,\"capsOn\":\" 0\",\"capsOff\":\" 0\"},"
                          "{\"key\":1,\"capsOnAddr\":126,\"capsOffAddr\":141,\"len\":14,\"capsOn\":"
                          "\".,?!'\\\"-()@/:_1\",",
                          0),
            0U)
      << run.out;
  // The counters add up: 32 + 68 + 80 = 180 characters used, and 44 + 0 = 44 bytes free. The
  // output ends with "fits" and a single newline.
  const std::string tail =
      "\"counters\":{\"usedChars01\":32,\"usedCharsEn\":68,\"usedCharsRu\":80,\"usedCharsAll\":180,"
      "\"freeBytesEn\":44,\"freeBytesRu\":0,\"freeBytesAll\":44},\"fits\":true}\n";
  // Without this guard a shorter output would make the substr position wrap around and throw
  // out_of_range.
  ASSERT_GE(run.out.size(), tail.size());
  EXPECT_EQ(run.out.substr(run.out.size() - tail.size()), tail);

  const nlohmann::json show = Parse(run.out);
  const LayoutState layout = test::FullLayout();
  // Every Russian key must carry the addresses and length of the working bank of the layout the
  // firmware was built from.
  for (std::size_t k = 0; k < KeyCount; ++k) {
    const KeyRecord& ru = layout.russianTable[Bank::Working][k];
    EXPECT_EQ(show["tables"]["ru"][k]["capsOnAddr"].get<int>(), static_cast<int>(ru.capsOnAddress));
    EXPECT_EQ(show["tables"]["ru"][k]["capsOffAddr"].get<int>(),
              static_cast<int>(ru.capsOffAddress));
    EXPECT_EQ(show["tables"]["ru"][k]["len"].get<int>(), static_cast<int>(ru.length));
  }
  EXPECT_EQ(Text(show, "en", 9, "capsOff"), "wxyz9");
  // Read as the phone stores them: А and В come back as the Latin A and B.
  EXPECT_EQ(Text(show, "ru", 2, "capsOn"), "AБBГ2");
  EXPECT_EQ(Text(show, "ru", 9, "capsOff"), "ьэюя9");
}

// Changing one length byte makes the block fail the check while it still parses, so show goes on
// with exit code 0 and a warning.
TEST_F(Show, ABlockThatFailsTheCheckButParsesIsShownWithAWarning) {
  std::string block = test::FirmwareBlock(test::FullLayout(), 0);
  // Entries are 12 bytes each, so 12 * 5 + 8 lands inside English key 5's entry.
  block[12 * 5 + 8] = 3;  // English key 5 says 3 characters where its string has 4
  const auto firmware = dir / "odd.bin";
  test::WriteAll(firmware, test::FirmwareWith(block, 0));
  const CliRun run = Run({"show", "--firmware", firmware.string(), "--build", "0", "--json"});
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.err.rfind("tessara-cli: warning: firmware file '" + firmware.string() +
                              "' holds no key table block of C100XEWG1",
                          0),
            0U)
      << run.err;
  // The first newline being the last character means stderr is exactly one line.
  EXPECT_EQ(run.err.find('\n'), run.err.size() - 1);
  const nlohmann::json show = Parse(run.out);
  // The length is shown as the block stores it, not corrected to fit the string.
  EXPECT_EQ(show["tables"]["en"][5]["len"].get<int>(), 3);
}

// switchOff stands for the language switch, reported as noLangSwitch.
struct OptionCase {
  const char* what;
  bool caps01, capsEn, capsRu, switchOff;
  friend void PrintTo(const OptionCase& c, std::ostream* os) { *os << c.what; }
};

class ShowOptions : public Show, public testing::WithParamInterface<OptionCase> {};

// A firmware read and a layout-file load derive the options, and the option handlers then
// set the texts and the geometry that the counters follow.
TEST_P(ShowOptions, AreThoseTheWindowDerivesFromFirmwareAndLayoutFile) {
  const OptionCase& o = GetParam();
  // The same layout is written both as a firmware for build index 3 and as a layout file.
  const LayoutState layout = test::LayoutWith(o.caps01, o.capsEn, o.capsRu, o.switchOff);
  const auto firmware = FirmwareFile(layout, 3);
  const auto layoutFile = LayoutFile(layout);
  for (const auto& source :
       {std::vector<std::string>{"--firmware", firmware.string(), "--build", "3"},
        std::vector<std::string>{"--layout", layoutFile.string()}}) {
    const nlohmann::json show = ShowJson(source);
    const nlohmann::json options = show.at("options");
    EXPECT_EQ(options["caps01"].get<bool>(), o.caps01) << o.what << " " << source[0];
    EXPECT_EQ(options["capsEn"].get<bool>(), o.capsEn) << o.what << " " << source[0];
    // With the language switch off, capsRu is expected to follow capsEn whatever the case gave for
    // it.
    EXPECT_EQ(options["capsRu"].get<bool>(), o.switchOff ? o.capsEn : o.capsRu)
        << o.what << " " << source[0];
    EXPECT_EQ(options["noLangSwitch"].get<bool>(), o.switchOff) << o.what << " " << source[0];
    EXPECT_TRUE(show["fits"].get<bool>()) << o.what;
    if (o.switchOff) {
      // The English layout has the whole string room and the Russian table repeats it.
      EXPECT_EQ(Number(show, "counters", "usedCharsRu"), 0) << o.what;
      EXPECT_EQ(Number(show, "counters", "freeBytesRu"), 0) << o.what;
      EXPECT_EQ(Number(show, "counters", "freeBytesEn"), Number(show, "counters", "freeBytesAll"))
          << o.what;
      // Russian key 5 shows the English text, because the Russian table repeats the English one.
      EXPECT_EQ(Text(show, "ru", 5, "capsOn"), "JKL5") << o.what;
    } else {
      // With the switch on, the free bytes are split between the two string areas and add up to
      // the total.
      EXPECT_EQ(Number(show, "counters", "freeBytesAll"),
                Number(show, "counters", "freeBytesEn") + Number(show, "counters", "freeBytesRu"))
          << o.what;
    }
    // An option that is off leaves the matching Caps-Off text empty: key 0 for keys 0/1, and key 4
    // for English.
    EXPECT_EQ(Text(show, "en", 0, "capsOff"), o.caps01 ? " 0" : "") << o.what;
    EXPECT_EQ(Text(show, "en", 4, "capsOff"), o.capsEn ? "ghi4" : "") << o.what;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, ShowOptions,
    testing::Values(OptionCase{"Caps Lock everywhere", true, true, true, false},
                    OptionCase{"no Caps Lock", false, false, false, false},
                    OptionCase{"Russian only", false, false, true, false},
                    OptionCase{"switch off", true, true, true, true},
                    OptionCase{"switch off, no Caps", true, false, false, true}));

// The table output quotes strings with the same escapes as the JSON and prints the same counters
// as the first test.
TEST_F(Show, ReadableTableQuotesTheTextsAsTheJsonDoes) {
  const CliRun run = Run({"show", "--layout", LayoutFile(test::FullLayout()).string()});
  ASSERT_EQ(run.code, 0) << run.err;
  for (const char* part :
       {"Language switch off:       no", "\"ABC2\" / \"abc2\"", "\"АБВГ2\" / \"абвг2\"",
        "\".,?!'\\\"-()@/:_1\"", "characters used: keys 0/1 32, English 68, Russian 80, all 180",
        "bytes free: English 44, Russian 0, all 44", "fits the block: yes"}) {
    EXPECT_NE(run.out.find(part), std::string::npos) << part << "\n" << run.out;
  }
}

// Each case names its file relative to the test folder. message holds FILE where the quoted path
// goes, and ending is the fixed text after the part that varies.
struct Refusal {
  const char* what;
  // Writes the input into the folder and gives the arguments after "show".
  std::function<std::vector<std::string>(test::CliTest&, const test::TempDir&)> input;
  const char* message;  // how the line begins after "tessara-cli: ", FILE for the input
  const char* file;
  const char* ending = "";
  friend void PrintTo(const Refusal& c, std::ostream* os) { *os << c.what; }
};

class ShowRefusals : public Show, public testing::WithParamInterface<Refusal> {};

TEST_P(ShowRefusals, ExitWithCodeOneAndNameTheFile) {
  const Refusal& r = GetParam();
  const std::vector<std::string> source = r.input(*this, dir);
  std::vector<std::string> args = {"show"};
  args.insert(args.end(), source.begin(), source.end());
  const CliRun run = Run(args);
  EXPECT_EQ(run.code, 1) << r.what;
  const auto file = dir / r.file;
  ExpectOneErrorLine(run, file);
  std::string message = r.message;
  // If a message lacked FILE, find would give npos and replace would throw.
  message.replace(message.find("FILE"), 4, "'" + file.string() + "'");
  EXPECT_EQ(run.err.rfind("tessara-cli: " + message, 0), 0U) << r.what << ": " << run.err;
  const std::string ending = std::string(r.ending) + "\n";
  // min keeps substr in range when stderr is shorter than the expected ending.
  EXPECT_EQ(run.err.substr(run.err.size() - std::min(ending.size(), run.err.size())), ending)
      << r.what;
}

// Arguments that pick a firmware file and a build by name or index.
std::vector<std::string> Firmware(const std::filesystem::path& path, const char* build) {
  return {"--firmware", path.string(), "--build", build};
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, ShowRefusals,
    testing::Values(
        Refusal{"missing firmware",
                [](test::CliTest&, const test::TempDir& d) { return Firmware(d / "no.bin", "0"); },
                "cannot read firmware file FILE: No such file or directory", "no.bin"},
        Refusal{"firmware ends inside the block",
                [](test::CliTest&, const test::TempDir& d) {
                  // One byte short: the block of build 0 needs 0x3C64DC + 500 bytes.
                  test::WriteAll(d / "short.bin", test::Noise(0x3C64DC + 499, 1));
                  return Firmware(d / "short.bin", "0");
                },
                "firmware file FILE ends before the key table block of C100XEWG1 (500 bytes at "
                "offset 0x3C64DC)",
                "short.bin"},
        Refusal{"firmware of another build",
                [](test::CliTest&, const test::TempDir& d) {
                  // A firmware that is valid for build 6 fails the check at build 0's offset, and
                  // the message then names the build whose block does pass.
                  test::WriteAll(d / "other.bin",
                                 test::FirmwareWith(test::FirmwareBlock(test::FullLayout(), 6), 6));
                  return Firmware(d / "other.bin", "0");
                },
                "firmware file FILE holds no key table block of C100XEWG1 (500 bytes at offset "
                "0x3C64DC): first table (offset 0), key 0: ",
                "other.bin", "; the block of C110XEDG4 passes the check"},
        Refusal{"missing layout",
                [](test::CliTest&, const test::TempDir& d) {
                  return std::vector<std::string>{"--layout", (d / "no.rbn").string()};
                },
                "cannot open layout file FILE: No such file or directory", "no.rbn"},
        Refusal{"short layout",
                [](test::CliTest&, const test::TempDir& d) {
                  // 499 zero bytes, one short of a whole block.
                  test::WriteAll(d / "short.rbn", std::string(499, '\0'));
                  return std::vector<std::string>{"--layout", (d / "short.rbn").string()};
                },
                "layout file FILE is shorter than 500 bytes", "short.rbn"},
        Refusal{"damaged layout",
                [](test::CliTest& fixture, const test::TempDir& d) {
                  std::string bytes =
                      test::ReadAll(fixture.LayoutFile(test::FullLayout(), "bad.rbn"));
                  bytes[12 * 3 + 3] = '\x80';  // English key 3's Caps-On address: 2^31 or more
                  test::WriteAll(d / "bad.rbn", bytes);
                  return std::vector<std::string>{"--layout", (d / "bad.rbn").string()};
                },
                "layout file FILE is damaged: English table, key 3: an address or length of "
                "2^31 or more",
                "bad.rbn"}));

}  // namespace
}  // namespace tessara
