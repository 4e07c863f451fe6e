/*
 * Tests the JSON form of a layout. JsonString escapes Windows-1251 bytes into JSON text, and
 * ParseLayoutJson reads a layout back into Windows-1251 bytes or returns a refusal.
 * DescribeJsonRefusal words a refusal with the path of the offending value. Escaped strings are
 * fed back through a minimal layout document, so each byte must survive the round trip. The
 * refusal cases cover encoding, type, key order and parser errors.
 */
#include "files/LayoutJson.hpp"

#include <gtest/gtest.h>

#include "support/Text.hpp"

namespace tessara::files {
namespace {

using test::Bytes;

struct Escape {
  std::string win1251;
  const char* json;
  // Prints the JSON form, so a failing case is named by it rather than by raw bytes.
  friend void PrintTo(const Escape& e, std::ostream* os) { *os << e.json; }
};

class JsonStrings : public testing::TestWithParam<Escape> {};

TEST_P(JsonStrings, FollowTheEscapeRuleAndComeBackByteForByte) {
  const Escape& e = GetParam();
  EXPECT_EQ(JsonString(e.win1251), e.json);
  if (e.win1251.find('\0') != std::string::npos) {
    return;  // a layout refuses byte 0, below
  }
  // The same text as the Caps-On text of English key 0, read back by the layout reader.
  const std::string json = R"({"options":{"caps01":false,"capsEn":false,"capsRu":false,)"
                           R"("noLangSwitch":true},"tables":{"en":[{"capsOn":)" +
                           std::string(e.json) +
                           R"(},{"capsOn":""},{"capsOn":""},{"capsOn":""},{"capsOn":""},)"
                           R"({"capsOn":""},{"capsOn":""},{"capsOn":""},{"capsOn":""},)"
                           R"({"capsOn":""}]}})";
  // The document holds the four options and ten English keys with Caps-On texts only; key 0 holds
  // the text under test.
  const JsonLayoutRead read = ParseLayoutJson(json);
  ASSERT_TRUE(read.layout) << DescribeJsonRefusal(read.refusal);
  // Parsed back, the text gives the same bytes, so escaping and unescaping agree.
  EXPECT_EQ(read.layout->en[0].capsOn, e.win1251);
}

INSTANTIATE_TEST_SUITE_P(
    Bytes, JsonStrings,
    testing::Values(Escape{"", "\"\""}, Escape{"abc", "\"abc\""},
                    Escape{Bytes({0x98}), "\"\\u0098\""},  // undefined in Windows-1251
                    Escape{Bytes({0x00, 0x0A, 0x1F}), "\"\\u0000\\u000a\\u001f\""},
                    Escape{Bytes({0x0A, 0x1F}), "\"\\u000a\\u001f\""},
                    Escape{Bytes({0x7F}), "\"\\u007f\""}, Escape{"\"\\", "\"\\\"\\\\\""},
                    Escape{Bytes({0xC0, 0xFF, 0xA8}), "\"АяЁ\""},
                    Escape{Bytes({0x88, 0x99, 0xA0}), "\"€™\xC2\xA0\""}, Escape{"/", "\"/\""}));

// One key text of an otherwise valid layout (English key 3's Caps-On text, as JSON).
std::string WithKey3(const std::string& capsOnJson) {
  // Keys are numbered by their position: only key 3 gets the given JSON, and every other key gets
  // an empty string.
  std::string keys;
  for (int k = 0; k < KeyCount; ++k) {
    keys += std::string(k == 0 ? "" : ",") + R"({"capsOn":)" + (k == 3 ? capsOnJson : "\"\"") + "}";
  }
  // Uses the same options as above, so the document is valid apart from key 3.
  return R"({"options":{"caps01":false,"capsEn":false,"capsRu":false,"noLangSwitch":true},)"
         R"("tables":{"en":[)" +
         keys + "]}}";
}

// A case names the expected problem and a piece of the English description, which must appear in
// it as a substring.
struct Refusal {
  const char* what;
  std::string json;
  JsonProblem problem;
  const char* words;  // a part of the English description
  friend void PrintTo(const Refusal& r, std::ostream* os) { *os << r.what; }
};

class JsonRefusals : public testing::TestWithParam<Refusal> {};

TEST_P(JsonRefusals, NameThePlaceAndTheProblem) {
  const Refusal& r = GetParam();
  const JsonLayoutRead read = ParseLayoutJson(r.json);
  ASSERT_FALSE(read.layout) << r.what;
  EXPECT_EQ(read.refusal.problem, r.problem) << r.what;
  const std::string words = DescribeJsonRefusal(read.refusal);
  EXPECT_NE(words.find(r.words), std::string::npos) << r.what << ": " << words;
}

// Descriptions give the JSON path, such as tables.en[3].capsOn, the code point, the count against
// the limit of 255, or the parser's own message. For example, 1e999 begins at zero-based byte 21
// of its document, after 21 characters.
INSTANTIATE_TEST_SUITE_P(
    Texts, JsonRefusals,
    testing::Values(Refusal{"byte 0 would end the text early", WithKey3(R"("AB\u0000CD")"),
                            JsonProblem::ZeroByte,
                            "tables.en[3].capsOn: holds the character U+0000"},
                    Refusal{"a lone surrogate is not a character", WithKey3(R"("\ud800")"),
                            JsonProblem::NotJson, "surrogate"},
                    Refusal{"bytes that are not UTF-8", WithKey3("\"\xC0\xAF\""),
                            JsonProblem::NotJson, "not valid JSON"},
                    Refusal{"no Windows-1251 byte", WithKey3(R"("中")"), JsonProblem::NoWin1251Byte,
                            "tables.en[3].capsOn: the character U+4E2D has no Windows-1251 byte"},
                    Refusal{"too long", WithKey3("\"" + std::string(256, 'x') + "\""),
                            JsonProblem::TextTooLong, "has 256 characters, at most 255"},
                    Refusal{"not a string", WithKey3("5"), JsonProblem::NotAString,
                            "tables.en[3].capsOn: must be a string"},
                    Refusal{"keys out of order",
                            R"({"options":{"caps01":false,"capsEn":false,)"
                            R"("capsRu":false,"noLangSwitch":true},"tables":{"en":[)"
                            R"({"key":1},{},{},{},{},{},{},{},{},{}]}})",
                            JsonProblem::WrongKeyNumber, "tables.en[0].key: must be 0"},
                    Refusal{"an array", "[]", JsonProblem::NotAnObject, "must hold a JSON object"},
                    Refusal{"cut short", R"({"options":)", JsonProblem::NotJson, "not valid JSON"},
                    Refusal{"a number too large for any type", R"({"options":{"caps01":1e999}})",
                            JsonProblem::NotJson, "number overflow parsing '1e999' at byte 21"}));

}  // namespace
}  // namespace tessara::files
