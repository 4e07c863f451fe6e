/*
 * Converts a layout between its JSON form and the program's model. Reading parses the text with
 * nlohmann::json, then TakeLayout walks the options and both key tables; any problem found on the
 * way is thrown as a Refused carrying a JsonRefusal with a dotted place, and ParseLayoutJson
 * catches it so callers only ever get a result object. Texts are turned from UTF-8 characters into
 * Windows-1251 bytes one character per byte, so a text's byte count is its character count.
 * Writing builds the JSON text directly by string concatenation, with JsonString mapping each
 * Windows-1251 byte back to a UTF-8 character or an escape.
 */
#include "files/LayoutJson.hpp"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

#include "model/Hex.hpp"
#include "model/TextLimits.hpp"
#include "model/Win1251.hpp"

namespace tessara::files {

namespace {

using Json = nlohmann::json;

// Ends the reading of a JSON layout with its refusal.
struct Refused {
  // Thrown instead of the JsonRefusal itself so that ParseLayoutJson's handler catches only
  // refusals, not the library's own exceptions.
  JsonRefusal refusal;
};

JsonRefusal At(JsonProblem problem, std::string place) {
  JsonRefusal refusal;
  refusal.problem = problem;
  refusal.place = std::move(place);
  return refusal;
}

[[noreturn]] void Refuse(JsonProblem problem, std::string place) {
  throw Refused{At(problem, std::move(place))};
}

// An absent member yields a static null value, so a missing field fails the type check of its
// caller (NotABool, NotAString and so on) rather than needing its own problem.
const Json& Member(const Json& object, const char* name) {
  static const Json missing;
  const auto found = object.find(name);
  return found == object.end() ? missing : *found;
}

const Json& Object(const Json& value, const std::string& place) {
  if (!value.is_object()) {
    Refuse(JsonProblem::NotAnObject, place);
  }
  return value;
}

bool Bool(const Json& object, const char* name, const std::string& where) {
  const Json& value = Member(object, name);
  if (!value.is_boolean()) {
    Refuse(JsonProblem::NotABool, where + "." + name);
  }
  return value.get<bool>();
}

// The UTF-8 characters of a string that the parser has already checked.
std::u32string Characters(const std::string& utf8) {
  std::u32string characters;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    // The lead byte gives the sequence length; the parser has already rejected invalid UTF-8, so
    // continuation bytes are not checked here.
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    // For a lead byte 0x7F >> length keeps the payload bits: 0x1F for two bytes, 0x0F for three,
    // 0x07 for four. Example: D0 96 gives 0xD0 & 0x1F = 0x10, then (0x10 << 6) | (0x96 & 0x3F) =
    // 0x416.
    char32_t c = length == 1 ? lead : lead & (0x7FU >> length);
    for (std::size_t k = 1; k < length; ++k) {
      c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3FU);
    }
    characters.push_back(c);
    i += length;
  }
  return characters;
}

// The Windows-1251 text of a string member.
std::string Text(const Json& object, const char* name, const std::string& where) {
  const std::string place = where + "." + name;
  const Json& value = Member(object, name);
  if (!value.is_string()) {
    Refuse(JsonProblem::NotAString, place);
  }
  std::string text;
  for (const char32_t c : Characters(value.get_ref<const std::string&>())) {
    // U+0000 is refused before the code page lookup so it gets its own problem rather than a
    // Windows-1251 one.
    if (c == 0) {
      Refuse(JsonProblem::ZeroByte, place);
    }
    const auto byte = win1251::FromUnicode(c);
    if (!byte) {
      JsonRefusal refusal = At(JsonProblem::NoWin1251Byte, place);
      refusal.character = c;
      throw Refused{refusal};
    }
    text.push_back(static_cast<char>(*byte));
  }
  // The length limit is checked after conversion, on the byte count, which equals the character
  // count because each character became one byte.
  if (text.size() > MaxTextLength) {
    JsonRefusal refusal = At(JsonProblem::TextTooLong, place);
    refusal.count = text.size();
    throw Refused{refusal};
  }
  return text;
}

// The ten key objects of tables.<name>, in key order.
std::array<const Json*, KeyCount> Keys(const Json& tables, const char* name) {
  const std::string where = std::string("tables.") + name;
  const Json& array = Member(tables, name);
  // Both a non-array and an array of any other length than KeyCount give the same refusal.
  if (!array.is_array() || array.size() != KeyCount) {
    Refuse(JsonProblem::NotTenKeys, where);
  }
  std::array<const Json*, KeyCount> keys{};
  for (std::size_t k = 0; k < KeyCount; ++k) {
    const std::string place = where + "[" + std::to_string(k) + "]";
    keys[k] = &Object(array[k], place);
    const Json& number = Member(*keys[k], "key");
    // The "key" member is optional: absent or null passes; otherwise it must be a number equal to
    // the position, compared as a double so 3 and 3.0 both match key 3. The refusal's count holds
    // the expected number.
    if (!number.is_null() &&
        !(number.is_number() && number.get<double>() == static_cast<double>(k))) {
      JsonRefusal refusal = At(JsonProblem::WrongKeyNumber, place + ".key");
      refusal.count = k;
      throw Refused{refusal};
    }
  }
  return keys;
}

// Takes the texts of keys `first` to 9 of one table; the Caps-Off texts where Caps Lock is
// used.
void TakeKeys(const std::array<const Json*, KeyCount>& keys, const char* name, std::size_t first,
              bool caps01, bool caps, std::array<ImportedKey, KeyCount>& into) {
  for (std::size_t k = first; k < KeyCount; ++k) {
    const std::string place = std::string("tables.") + name + "[" + std::to_string(k) + "]";
    ImportedKey& key = into[k];
    key.capsOn = Text(*keys[k], "capsOn", place);
    // Keys 0 and 1 follow the caps01 option, keys 2 to 9 the table's own Caps Lock option; without
    // Caps Lock capsOff is not read at all and stays empty.
    if (k < 2 ? caps01 : caps) {
      key.capsOff = Text(*keys[k], "capsOff", place);
      // Sizes are byte counts of the converted texts, equal to character counts.
      if (key.capsOff.size() != key.capsOn.size()) {
        JsonRefusal refusal = At(JsonProblem::CapsOffLength, place);
        refusal.count = key.capsOff.size();
        refusal.otherCount = key.capsOn.size();
        throw Refused{refusal};
      }
    }
  }
}

ImportedLayout TakeLayout(const Json& root) {
  // Options and tables are both checked to be objects before any member is read, so a missing
  // options object is reported before any table problem.
  const Json& options = Object(Member(root, "options"), "options");
  const Json& tables = Object(Member(root, "tables"), "tables");
  ImportedLayout layout;
  LayoutOptions& o = layout.options;
  o.capsLockKeys01 = Bool(options, "caps01", "options");
  o.capsLockEnglish = Bool(options, "capsEn", "options");
  o.capsLockRussian = Bool(options, "capsRu", "options");
  o.languageSwitchOff = Bool(options, "noLangSwitch", "options");

  TakeKeys(Keys(tables, "en"), "en", 0, o.capsLockKeys01, o.capsLockEnglish, layout.en);
  if (o.languageSwitchOff) {
    // Both tables of the block then describe the English layout.
    o.capsLockRussian = o.capsLockEnglish;
    layout.ru = layout.en;
  } else {
    TakeKeys(Keys(tables, "ru"), "ru", 2, o.capsLockKeys01, o.capsLockRussian, layout.ru);
    // Keys 0 and 1 are shared: the Russian table always takes them from the English one, whatever
    // the JSON's Russian entries hold.
    layout.ru[0] = layout.en[0];
    layout.ru[1] = layout.en[1];
  }
  return layout;
}

bool IsControl(char32_t c) {
  // C0 controls, DEL and the C1 range; these are written as escapes so that every byte, 0x98
  // included, survives a round trip.
  return c < 0x20 || c == 0x7F || (c >= 0x80 && c <= 0x9F);
}

void AppendEscape(std::string& out, char32_t c) {
  out += "\\u" + HexDigits(static_cast<std::uint32_t>(c), 4, true);
}

std::string KeyJson(std::size_t key, const KeyRecord& record) {
  return "{\"key\":" + std::to_string(key) +
         ",\"capsOnAddr\":" + std::to_string(record.capsOnAddress) +
         ",\"capsOffAddr\":" + std::to_string(record.capsOffAddress) +
         ",\"len\":" + std::to_string(record.length) +
         ",\"capsOn\":" + JsonString(record.capsOnText) +
         ",\"capsOff\":" + JsonString(record.capsOffText) + "}";
}

std::string BankJson(const KeyTable& table) {
  std::string out = "[";
  for (std::size_t k = 0; k < KeyCount; ++k) {
    // Only the working bank of each table is written.
    out += (k == 0 ? "" : ",") + KeyJson(k, table[Bank::Working][k]);
  }
  return out + "]";
}

}  // namespace

JsonLayoutRead ParseLayoutJson(std::string_view json) {
  JsonLayoutRead read;
  Json root;
  try {
    root = Json::parse(json.begin(), json.end());
  } catch (const Json::parse_error& error) {
    read.refusal.problem = JsonProblem::NotJson;
    read.refusal.offset = error.byte;
    // "[json.exception.parse_error.101] parse error at line 1, column 5: syntax error ...":
    // the words after the library's own prefix.
    const std::string what = error.what();
    // The message is searched for "column" first and then for the following ": ", so the prefix
    // with its line and column is dropped; if either is missing the whole message is kept.
    const std::size_t colon = what.find(": ", what.find("column"));
    read.refusal.detail = colon == std::string::npos ? what : what.substr(colon + 2);
    return read;
  } catch (const Json::exception& error) {
    // A number too large for any type: "[json.exception.out_of_range.406] number overflow
    // parsing '1e999'", with no place; the place is where the quoted number first stands.
    read.refusal.problem = JsonProblem::NotJson;
    const std::string what = error.what();
    const std::size_t words = what.find("] ");
    read.refusal.detail = words == std::string::npos ? what : what.substr(words + 2);
    const std::size_t open = what.find('\'');
    const std::size_t close = what.rfind('\'');
    // The text between the first and last quote of the message is searched for in the input; when
    // it is not found, or the message has no quoted part, the offset is the input's end.
    const std::size_t at =
        open < close ? json.find(what.substr(open + 1, close - open - 1)) : std::string_view::npos;
    read.refusal.offset = at == std::string_view::npos ? json.size() : at;
    return read;
  }
  try {
    if (!root.is_object()) {
      // An empty place marks the whole text, which DescribeJsonRefusal words differently from a
      // nested field.
      Refuse(JsonProblem::NotAnObject, "");
    }
    read.layout = TakeLayout(root);
  } catch (const Refused& refused) {
    read.refusal = refused.refusal;
  }
  return read;
}

std::string DescribeJsonRefusal(const JsonRefusal& r) {
  const std::string at = r.place.empty() ? "" : r.place + ": ";
  switch (r.problem) {
    case JsonProblem::None:
      // None and any unlisted problem fall through to the generic ending below.
      break;
    case JsonProblem::NotJson:
      return "not valid JSON (" + r.detail + " at byte " + std::to_string(r.offset) + ")";
    case JsonProblem::NotAnObject:
      return r.place.empty() ? "must hold a JSON object as 'tessara-cli show --json' prints it"
                             : at + "must be a JSON object";
    case JsonProblem::NotABool:
      return at + "must be true or false";
    case JsonProblem::NotAString:
      return at + "must be a string";
    case JsonProblem::NotTenKeys:
      return at + "must be an array of 10 keys";
    case JsonProblem::WrongKeyNumber:
      return at + "must be " + std::to_string(r.count) + ": the keys are listed 0 to 9";
    case JsonProblem::NoWin1251Byte:
      return at + "the character U+" + HexDigits(static_cast<std::uint32_t>(r.character), 4) +
             " has no Windows-1251 byte";
    case JsonProblem::ZeroByte:
      return at + "holds the character U+0000, which would end the text early";
    case JsonProblem::TextTooLong:
      return at + "has " + std::to_string(r.count) + " characters, at most " +
             std::to_string(MaxTextLength) + " fit a key";
    case JsonProblem::CapsOffLength:
      return at + "the Caps-Off text has " + std::to_string(r.count) +
             " characters and the Caps-On text " + std::to_string(r.otherCount) +
             "; where Caps Lock is used both must be equally long";
  }
  return at + "not a layout";
}

// Builds the JSON by concatenation in a fixed member order; texts go through JsonString, numbers
// and booleans are written directly.
std::string LayoutJson(const LayoutState& state, const CapacityCounters& c) {
  return "{\"options\":{\"caps01\":" + JsonBool(state.capsLockKeys01) +
         ",\"capsEn\":" + JsonBool(state.capsLockEnglish) +
         ",\"capsRu\":" + JsonBool(state.capsLockRussian) +
         ",\"noLangSwitch\":" + JsonBool(state.languageSwitchOff) +
         "},\"tables\":{\"en\":" + BankJson(state.englishTable) +
         ",\"ru\":" + BankJson(state.russianTable) +
         "},\"counters\":{\"usedChars01\":" + std::to_string(c.usedCharsKeys01) +
         ",\"usedCharsEn\":" + std::to_string(c.usedCharsEnglish) +
         ",\"usedCharsRu\":" + std::to_string(c.usedCharsRussian) +
         ",\"usedCharsAll\":" + std::to_string(c.usedCharsAll) +
         ",\"freeBytesEn\":" + std::to_string(c.freeBytesEnglish) +
         ",\"freeBytesRu\":" + std::to_string(c.freeBytesRussian) +
         ",\"freeBytesAll\":" + std::to_string(c.freeBytesAll) +
         "},\"fits\":" + JsonBool(c.LayoutFits()) + "}";
}

std::string JsonString(std::string_view win1251) {
  std::string out = "\"";
  for (const char byte : win1251) {
    const char32_t c = win1251::ToUnicode(static_cast<std::uint8_t>(byte));
    // Only '"' and '\' get a two-character escape; other printable characters are copied as UTF-8.
    if (c == U'"' || c == U'\\') {
      out.push_back('\\');
      out.push_back(static_cast<char>(c));
    } else if (IsControl(c)) {
      AppendEscape(out, c);
    } else {
      // A single byte is converted at a time, so each byte maps to exactly one character.
      out += win1251::ToUtf8(std::string_view(&byte, 1));
    }
  }
  out.push_back('"');
  return out;
}

// Bytes 0x80 and up are copied unchanged, so a non-ASCII text yields whatever bytes it holds, not
// necessarily valid UTF-8.
std::string JsonAscii(std::string_view text) {
  std::string out = "\"";
  for (const char byte : text) {
    const auto c = static_cast<unsigned char>(byte);
    if (c == '"' || c == '\\') {
      out.push_back('\\');
      out.push_back(byte);
    } else if (c < 0x20 || c == 0x7F) {
      AppendEscape(out, c);
    } else {
      out.push_back(byte);
    }
  }
  out.push_back('"');
  return out;
}

bool IsJsonLayout(const std::filesystem::path& path) {
  // Only the last extension counts: "a.JSON" matches, "a.json.bak" does not.
  std::string extension = path.extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension == ".json";
}

}  // namespace tessara::files
