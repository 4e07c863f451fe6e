/*
 * Reads the JSON layout that show --json prints and turns it into an ImportedLayout. The result
 * holds the four options and, for each table, the Caps-On text of its keys plus the Caps-Off text
 * where Caps Lock is on, converted to Windows-1251 bytes. Reader keeps the file name and does the
 * member checks, failing with a CliError that names the file and the JSON path of the bad member.
 * TakeKeys and ParseLayoutJson walk the document through it, and addresses, lengths, counters and
 * fits are never read.
 */
#include "cli/LayoutImport.hpp"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>
#include <QString>
#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <system_error>

#include "cli/CliError.hpp"
#include "cli/Describe.hpp"
#include "model/TextLimits.hpp"
#include "model/Win1251.hpp"

namespace tessara::cli {

namespace {

// Refusals that name the file and the place in it.
class Reader {
 public:
  explicit Reader(std::string fileName) : fileName_(std::move(fileName)) {}

  // For example, a where of options.caps01 and a what of "must be true or false" give "layout file
  // 'a.json': options.caps01: must be true or false". An empty where drops the middle part.
  [[noreturn]] void Fail(const std::string& where, const std::string& what) const {
    Refuse("layout file " + Quoted(fileName_) + ": " + (where.empty() ? "" : where + ": ") + what);
  }

  QJsonObject Object(const QJsonValue& value, const std::string& where) const {
    if (!value.isObject()) {
      Fail(where, "must be a JSON object");
    }
    return value.toObject();
  }

  bool Bool(const QJsonObject& object, const char* name, const std::string& where) const {
    const QJsonValue value = object.value(QLatin1String(name));
    if (!value.isBool()) {
      Fail(where + "." + name, "must be true or false");
    }
    return value.toBool();
  }

  // The Windows-1251 text of a string member.
  std::string Text(const QJsonObject& object, const char* name, const std::string& where) const {
    const std::string place = where + "." + name;
    const QJsonValue value = object.value(QLatin1String(name));
    if (!value.isString()) {
      Fail(place, "must be a string");
    }
    std::string text;
    // Each code point must have a Windows-1251 byte, so the text ends up as exactly one byte per
    // character.
    for (const char32_t c : value.toString().toStdU32String()) {
      const auto byte = win1251::FromUnicode(c);
      if (!byte) {
        // substr(2) drops the 0x that Hex adds, so the code point appears as U+ followed by at
        // least four upper-case digits.
        Fail(place, "the character U+" + Hex(static_cast<std::uint32_t>(c), 4).substr(2) +
                        " has no Windows-1251 byte");
      }
      text.push_back(static_cast<char>(*byte));
    }
    // The limit counts converted bytes, which here equal characters.
    if (text.size() > MaxTextLength) {
      Fail(place, "has " + std::to_string(text.size()) + " characters, at most " +
                      std::to_string(MaxTextLength) + " fit a key");
    }
    return text;
  }

  // The ten key objects of tables.<name>, in key order.
  std::array<QJsonObject, KeyCount> Keys(const QJsonObject& tables, const char* name) const {
    const std::string where = std::string("tables.") + name;
    const QJsonValue value = tables.value(QLatin1String(name));
    // The array must hold exactly KeyCount entries, and the message names the count of 10 that the
    // help text gives.
    if (!value.isArray() || value.toArray().size() != KeyCount) {
      Fail(where, "must be an array of 10 keys");
    }
    const QJsonArray array = value.toArray();
    std::array<QJsonObject, KeyCount> keys;
    for (int k = 0; k < KeyCount; ++k) {
      const std::string place = where + "[" + std::to_string(k) + "]";
      keys[static_cast<std::size_t>(k)] = Object(array.at(k), place);
      const QJsonValue key = keys[static_cast<std::size_t>(k)].value(QLatin1String("key"));
      // The key member may be absent. If it is present it must be a JSON number equal to its
      // index, so 3 and 3.0 pass at index 3 but the string "3" fails.
      if (!key.isUndefined() && !(key.isDouble() && key.toDouble() == k)) {
        Fail(place + ".key", "must be " + std::to_string(k) + ": the keys are listed 0 to 9");
      }
    }
    return keys;
  }

 private:
  std::string fileName_;
};

// Takes the texts of keys `first` to 9 of one table; the Caps-Off texts where `caps` says.
void TakeKeys(const Reader& reader, const std::array<QJsonObject, KeyCount>& keys, const char* name,
              int first, bool caps01, bool caps, std::array<ImportedKey, KeyCount>& into) {
  for (int k = first; k < KeyCount; ++k) {
    const std::string place = std::string("tables.") + name + "[" + std::to_string(k) + "]";
    const QJsonObject& object = keys[static_cast<std::size_t>(k)];
    ImportedKey& key = into[static_cast<std::size_t>(k)];
    key.capsOn = reader.Text(object, "capsOn", place);
    // Keys 0 and 1 follow the caps01 option and the rest follow the table's own option. Without
    // Caps Lock the Caps-Off member is not read at all and keeps its default.
    if (k < 2 ? caps01 : caps) {
      key.capsOff = reader.Text(object, "capsOff", place);
      if (key.capsOff.size() != key.capsOn.size()) {
        reader.Fail(place, "the Caps-Off text has " + std::to_string(key.capsOff.size()) +
                               " characters and the Caps-On text " +
                               std::to_string(key.capsOn.size()) +
                               "; where Caps Lock is used both must be equally long");
      }
    }
  }
}

}  // namespace

ImportedLayout ParseLayoutJson(std::string_view json, const std::string& fileName) {
  const Reader reader(fileName);
  QJsonParseError error{};
  const QJsonDocument document =
      QJsonDocument::fromJson(QByteArray(json.data(), static_cast<qsizetype>(json.size())), &error);
  if (error.error != QJsonParseError::NoError) {
    reader.Fail("", "not valid JSON (" + error.errorString().toStdString() + " at byte " +
                        std::to_string(error.offset) + ")");
  }
  if (!document.isObject()) {
    reader.Fail("", "must hold a JSON object as 'tessara-cli show --json' prints it");
  }
  const QJsonObject root = document.object();
  const QJsonObject options = reader.Object(root.value(QLatin1String("options")), "options");
  const QJsonObject tables = reader.Object(root.value(QLatin1String("tables")), "tables");

  ImportedLayout layout;
  LayoutOptions& o = layout.options;
  o.capsLockKeys01 = reader.Bool(options, "caps01", "options");
  o.capsLockEnglish = reader.Bool(options, "capsEn", "options");
  o.capsLockRussian = reader.Bool(options, "capsRu", "options");
  o.languageSwitchOff = reader.Bool(options, "noLangSwitch", "options");

  TakeKeys(reader, reader.Keys(tables, "en"), "en", 0, o.capsLockKeys01, o.capsLockEnglish,
           layout.en);
  // With the language switch off, the Russian table in the JSON is neither read nor checked; it
  // copies the English table and the English Caps Lock option.
  if (o.languageSwitchOff) {
    // Both tables of the block then describe the English layout.
    o.capsLockRussian = o.capsLockEnglish;
    layout.ru = layout.en;
  } else {
    // Russian keys 0 and 1 are not read; they are copied from the English table just below, so
    // both tables share them.
    TakeKeys(reader, reader.Keys(tables, "ru"), "ru", 2, o.capsLockKeys01, o.capsLockRussian,
             layout.ru);
    layout.ru[0] = layout.en[0];
    layout.ru[1] = layout.en[1];
  }
  return layout;
}

ImportedLayout ReadLayoutJson(const std::filesystem::path& path) {
  std::error_code error;
  // is_directory with an error_code does not throw. A folder is refused whatever the stream
  // reports, and WithWhy adds a reason such as "no such file".
  const bool folder = std::filesystem::is_directory(path, error);
  std::ifstream in(path, std::ios::binary);
  if (folder || !in) {
    Refuse(WithWhy("cannot open layout file " + Quoted(path), path));
  }
  // Reads every byte in binary mode, with no size limit here.
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  return ParseLayoutJson(bytes, path.string());
}

bool IsJsonLayout(const std::filesystem::path& path) {
  std::string extension = path.extension().string();
  // The extension is compared in lower case, so a.JSON counts. A name that is only .json has an
  // empty extension under std::filesystem and does not count.
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension == ".json";
}

}  // namespace tessara::cli
