// Writes the seed inputs of a fuzz target into a folder: valid blocks or layout files for
// every combination of the options (Caps Lock on keys 0/1, in English, in Russian, the
// language switch on or off) in both table geometries, with all texts empty, with short
// texts and with the string areas filled to the last byte the layout fits.
//
//   make_seeds firmware <folder>   firmware blocks for the seven builds (fuzz_firmware_block)
//   make_seeds layout <folder>     layout files (fuzz_layout_file)
//   make_seeds json <folder>       the JSON that `tessara-cli show --json` prints of them
//                                  (fuzz_json_import)
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "files/LayoutJson.hpp"
#include "image/Allocation.hpp"
#include "image/Capacity.hpp"
#include "image/ImageAccess.hpp"
#include "image/ImageBuilders.hpp"
#include "model/FirmwareProfile.hpp"
#include "model/LayoutState.hpp"

namespace tessara::fuzz {
namespace {

struct Options {
  bool caps01;
  bool capsEn;
  bool capsRu;
  bool switchOff;
  bool swapped;
};

enum class Texts { Empty, Short, Full };

// A Windows-1251 byte as a character: the Cyrillic capitals start at 0xC0, the small letters
// at 0xE0.
char Win(int code) {
  return static_cast<char>(static_cast<unsigned char>(code));
}

void SetKey(KeyRecord& key, const std::string& on, const std::string& off) {
  key.capsOnText = on;
  key.capsOffText = off;
  key.length = static_cast<std::uint32_t>(on.size());
}

// Appends one character to a key's texts, its Caps-Off text only when it has one.
void Grow(KeyRecord& key, char on, char off) {
  key.capsOnText.push_back(on);
  if (!key.capsOffText.empty()) {
    key.capsOffText.push_back(off);
  }
}

bool Fits(LayoutState& state) {
  LayOutStrings(state, Bank::Working);
  return CountCapacity(state, Bank::Working, false).LayoutFits();
}

LayoutState MakeLayout(const Options& o, Texts texts) {
  LayoutState state;
  state.capsLockKeys01 = o.caps01;
  state.capsLockEnglish = o.capsEn;
  state.capsLockRussian = o.capsRu;
  state.languageSwitchOff = o.switchOff;
  if (o.switchOff) {
    state.editingEnglish = true;
    state.englishSpace = StringSpace;
    state.russianSpace = 0;
  }
  if (o.swapped) {
    state.englishTableOffset = SecondTableOffset;
    state.russianTableOffset = FirstTableOffset;
  }
  BankKeys& en = state.englishTable[Bank::Working];
  BankKeys& ru = state.russianTable[Bank::Working];
  if (texts != Texts::Empty) {
    SetKey(en[0], " 0", o.caps01 ? " 0" : "");
    SetKey(en[1], ".,?!1", o.caps01 ? ".,?!1" : "");
    for (std::size_t k = 2; k < KeyCount; ++k) {
      const auto i = static_cast<int>(k - 2);
      const std::string upper = {static_cast<char>('A' + 3 * i), static_cast<char>('B' + 3 * i),
                                 static_cast<char>('0' + k)};
      std::string lower = upper;
      lower[0] = static_cast<char>(lower[0] - 'A' + 'a');
      lower[1] = static_cast<char>(lower[1] - 'A' + 'a');
      SetKey(en[k], upper, o.capsEn ? lower : "");
      const std::string cyrUpper = {Win(0xC0 + 4 * i), Win(0xC1 + 4 * i), Win(0xC2 + 4 * i)};
      const std::string cyrLower = {Win(0xE0 + 4 * i), Win(0xE1 + 4 * i), Win(0xE2 + 4 * i)};
      SetKey(ru[k], cyrUpper, o.capsRu ? cyrLower : "");
    }
  }
  // A firmware read leaves the Russian records of keys 0 and 1 holding the shared texts.
  ru[0] = en[0];
  ru[1] = en[1];
  if (!Fits(state)) {
    std::fprintf(stderr, "a seed layout does not fit\n");
    std::exit(1);
  }
  if (texts != Texts::Full) {
    return state;
  }
  // One more character on each key in turn while the layout still fits.
  std::vector<std::pair<KeyRecord*, bool>> keys;  // the key and whether it is Russian
  for (std::size_t k = 0; k < KeyCount; ++k) {
    keys.emplace_back(&en[k], false);
  }
  for (std::size_t k = 2; k < KeyCount && !o.switchOff; ++k) {
    keys.emplace_back(&ru[k], true);
  }
  for (bool grown = true; grown;) {
    grown = false;
    for (auto& [key, russian] : keys) {
      if (key->capsOnText.size() >= 255) {
        continue;
      }
      const KeyRecord saved = *key;
      const auto n = static_cast<int>(key->capsOnText.size() % 32);
      if (russian) {
        Grow(*key, Win(0xC0 + n), Win(0xE0 + n));
      } else {
        Grow(*key, static_cast<char>('A' + n % 26), static_cast<char>('a' + n % 26));
      }
      key->length = static_cast<std::uint32_t>(key->capsOnText.size());
      if (Fits(state)) {
        grown = true;
      } else {
        *key = saved;
      }
    }
  }
  ru[0] = en[0];
  ru[1] = en[1];
  Fits(state);
  return state;
}

std::string Name(const Options& o, Texts texts) {
  const char* kind[] = {"empty", "short", "full"};
  return std::string(kind[static_cast<int>(texts)]) + "-caps01_" + (o.caps01 ? "1" : "0") +
         "-capsen_" + (o.capsEn ? "1" : "0") + "-capsru_" + (o.capsRu ? "1" : "0") +
         (o.switchOff ? "-switch_off" : "-switch_on") + (o.swapped ? "-swapped" : "-usual");
}

void WriteBlock(const std::filesystem::path& path, const ImageBytes& image, std::size_t extra) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  for (std::size_t i = 0; i < BlockSize; ++i) {
    out.put(static_cast<char>(image[i]));
  }
  for (std::size_t i = 0; i < extra; ++i) {
    out.put('x');
  }
  if (!out.flush()) {
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    std::exit(1);
  }
}

// One entry of a built image rewritten: the values at the edge of what a reader accepts.
struct EntryEdit {
  const char* name;
  bool english;
  std::uint32_t key;
  std::uint32_t on, off, len;  // block offsets; the firmware form adds blockAddress to on and off
};

void PutEntry(ImageBytes& image, std::uint32_t position, std::uint32_t on, std::uint32_t off,
              std::uint32_t len) {
  PutImageLong(image, position, on);
  PutImageLong(image, position + 4, off);
  PutImageLong(image, position + 8, len);
}

class SeedWriter {
 public:
  SeedWriter(std::string_view kind, std::filesystem::path folder)
      : firmware_(kind == "firmware"), json_(kind == "json"), folder_(std::move(folder)) {
    std::filesystem::create_directories(folder_);
  }

  // The layout built as a layout file, or as the firmware block of every build, with `edit`
  // applied to the image when given.
  void Write(LayoutState state, const std::string& name, const EntryEdit* edit = nullptr) {
    if (json_) {
      if (edit == nullptr) {  // the JSON holds texts and options, no entries to edit
        WriteText(folder_ / (name + ".json"),
                  files::LayoutJson(state, CountCapacity(state, Bank::Working, false)));
      }
      return;
    }
    if (!firmware_) {
      Built(BuildLayoutFileImage(state), name);
      Edit(state, edit, 0);
      WriteBlock(folder_ / (name + ".rbn"), state.imageBuffer, 0);
      ++written_;
      return;
    }
    for (int p = 0; p < ProfileCount; ++p) {
      state.blockAddress = ProfileAt(p).blockAddress;
      Built(BuildFirmwareImage(state), name);
      Edit(state, edit, state.blockAddress);
      WriteBlock(folder_ / (name + "-" + std::string(ProfileAt(p).listEntry) + ".bin"),
                 state.imageBuffer, 0);
      ++written_;
    }
  }

  // A layout file longer than the block: only its first 500 bytes count.
  void WriteLong(LayoutState state, const std::string& name) {
    if (!firmware_ && !json_) {
      Built(BuildLayoutFileImage(state), name);
      WriteBlock(folder_ / (name + "-long.rbn"), state.imageBuffer, 100);
      ++written_;
    }
  }

  [[nodiscard]] bool firmware() const { return firmware_; }
  [[nodiscard]] int written() const { return written_; }

 private:
  static void Built(const PlacementVerdict& verdict, const std::string& name) {
    if (!verdict.Fits()) {
      std::fprintf(stderr, "the builder refuses the seed %s\n", name.c_str());
      std::exit(1);
    }
  }

  static void Edit(LayoutState& state, const EntryEdit* edit, std::uint32_t base) {
    if (edit != nullptr) {
      const std::uint16_t table =
          edit->english ? state.englishTableOffset : state.russianTableOffset;
      PutEntry(state.imageBuffer, table + EntrySize * edit->key, base + edit->on, base + edit->off,
               edit->len);
    }
  }

  void WriteText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out.write(text.data(), static_cast<std::streamsize>(text.size())).flush()) {
      std::fprintf(stderr, "cannot write %s\n", path.c_str());
      std::exit(1);
    }
    ++written_;
  }

  bool firmware_;
  bool json_;
  std::filesystem::path folder_;
  int written_ = 0;
};

int Run(std::string_view kind, const std::filesystem::path& folder) {
  SeedWriter seeds(kind, folder);
  for (int bits = 0; bits < 32; ++bits) {
    const Options o{(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0, (bits & 8) != 0,
                    (bits & 16) != 0};
    if (o.switchOff && !o.capsRu) {
      continue;  // with the switch off the Russian options write nothing of their own
    }
    for (const Texts texts : {Texts::Empty, Texts::Short, Texts::Full}) {
      seeds.Write(MakeLayout(o, texts), Name(o, texts));
    }
  }

  // Entries at the limits of the readers, in a full layout with every option on, in both
  // geometries: what the builders must refuse without harm.
  const EntryEdit layoutEdits[] = {
      {"last-byte-510", false, 9, 506, 506, 5},  // the loader takes bytes up to 510
      {"len-255-to-510", false, 4, 256, 256, 255}, {"empty-at-65535", true, 5, 65535, 65535, 0},
      {"on-the-table", true, 3, 284, 284, 4},      {"caps-off-on-the-table", true, 2, 150, 0, 3},
  };
  const EntryEdit firmwareEdits[] = {
      {"string-at-510", true, 5, 510, 510, 0},  // the firmware reader reads up to 510
      {"len-2e31-1", true, 6, 130, 130, 0x7FFFFFFF},
      {"string-on-the-table", false, 3, 0, 0, 4},
      {"caps-off-at-499", true, 2, 150, 499, 3},
  };
  for (const bool swapped : {false, true}) {
    const Options o{true, true, true, false, swapped};
    const std::string name = std::string("edge-") + (swapped ? "swapped-" : "usual-");
    for (const EntryEdit& edit : seeds.firmware() ? std::span<const EntryEdit>(firmwareEdits)
                                                  : std::span<const EntryEdit>(layoutEdits)) {
      seeds.Write(MakeLayout(o, Texts::Full), name + edit.name, &edit);
    }
    seeds.WriteLong(MakeLayout(o, Texts::Full), name + "full");
  }
  std::printf("%d seeds in %s\n", seeds.written(), folder.c_str());
  return 0;
}

}  // namespace
}  // namespace tessara::fuzz

int main(int argc, char** argv) {
  const std::string_view kind = argc == 3 ? argv[1] : "";
  if (kind != "firmware" && kind != "layout" && kind != "json") {
    std::fprintf(stderr, "usage: make_seeds firmware|layout|json <folder>\n");
    return 2;
  }
  return tessara::fuzz::Run(kind, argv[2]);
}
