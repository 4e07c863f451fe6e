/*
 * Holds the complete --help text as one raw string literal, which Dispatch prints unchanged for
 * the help verb. It covers the commands, the argument forms, the JSON layout format, how refusals
 * and file replacement behave, and the exit codes 0 to 3.
 */
#include "cli/HelpText.hpp"

namespace tessara::cli {

const std::string_view HelpText =
    R"(tessara-cli: the keypad layout of Samsung SGH-C100/C110 firmware, from a terminal

Usage:
  tessara-cli builds [--json]
  tessara-cli show (--firmware FILE --build BUILD | --layout FILE) [--json]
  tessara-cli extract --firmware FILE --build BUILD --out LAYOUT.rbn [--force]
  tessara-cli patch --layout LAYOUT --build BUILD --firmware FILE [--force]
  tessara-cli make-patch --layout LAYOUT --build BUILD --out PATCH.bin [--force]
  tessara-cli import --json LAYOUT.json --out LAYOUT.rbn [--force]
  tessara-cli detect --firmware FILE [--json]
  tessara-cli --help | --version

Commands:
  builds      The seven known firmware builds: index, list entry, name, offset text,
              block address (0x%08X) and file offset (0x%X). --json: an array of
              {"index","listEntry","name","offsetText","blockAddr","fileOffset"}, the
              two addresses as those strings.
  show        The layout as the window reads it out of a firmware file (its read button)
              or loads it from a layout file ("Load Rebind"), the options then
              derived included: both key tables of the working layout, the four options
              and the capacity counters of the working layout.
  extract     Reads a firmware file as show does and writes the layout file that
              "Save Rebind" writes right after the read.
  patch       Writes LAYOUT into the firmware file in place at the build's offset, as
              "Patch BIN" does: those 500 bytes change and nothing else. FILE must end in
              .bin. A file whose block at that offset fails the key table check is
              refused unless --force is given.
  make-patch  Writes the 500-byte patch file and beside it its instructions
              (NAME.ReadMe!.txt), as "Make Patch" does.
  import      Lays out the layout that show --json prints and writes it as a layout file.
  detect      The builds whose block in the firmware file passes the key table check;
              with none, the reason for each build. --json: {"matches":[indices],
              "builds":[{"index","name","passes","reason"}, one per build]}.

Arguments:
  BUILD   a firmware list entry in any letter case (C100XEDJ1) or its index 0 to 6
  LAYOUT  a layout file (.rbn), or a JSON layout (.json) as import takes it; so is the
          FILE of show --layout
  --out   gets the extension .rbn (layout file) or .bin (patch file): the extension is
          replaced, or added when there is none. An existing 500-byte layout or patch
          file is replaced; any other file only with --force, a folder, FIFO or device
          never, nor a file that is also an input. No file is ever left half-written.
  --force patch: write also into a block that fails the key table check; extract,
          make-patch, import: replace an existing file that is no layout or patch file.
  Options follow getopt's rules: --out=VALUE and --out VALUE are the same, and a value
  may start with '-'.

JSON layout (show --json prints it on one line, import takes it):
  {"options":{"caps01":B,"capsEn":B,"capsRu":B,"noLangSwitch":B},
   "tables":{"en":[K,...10 keys],"ru":[K,...10 keys]},
   "counters":{"usedChars01":N,"usedCharsEn":N,"usedCharsRu":N,"usedCharsAll":N,
               "freeBytesEn":N,"freeBytesRu":N,"freeBytesAll":N},
   "fits":B}
  K = {"key":N,"capsOnAddr":N,"capsOffAddr":N,"len":N,"capsOn":S,"capsOff":S}
  Addresses are offsets within the 500-byte block. import takes the four options, the
  texts of English keys 0 to 9 and of Russian keys 2 to 9, and a Caps-Off text only
  where Caps Lock is used, where it must be as long as the Caps-On text; it ignores
  addresses, lengths and counters and lays the strings out anew. With noLangSwitch the
  Russian table repeats the English one, its Caps Lock option included.
  Texts: every byte is its Windows-1251 character, in UTF-8. Byte 0x98, which
  Windows-1251 leaves undefined, is U+0098. Control characters (U+0000 to U+001F,
  U+007F, U+0080 to U+009F) are written as \u00XX, so byte 0x98 reads "\u0098" and
  byte 0x01 "\u0001"; " and \ are written \" and \\. import takes any JSON escape, and
  every byte comes back.

Where the window refuses with a warning (a short or damaged file, a layout that does not fit),
the command refuses. A firmware block unlike the chosen build's is read on, as the window
does, with a warning line on stderr. Where the window would ask whether to replace an
existing file, a layout or patch file is replaced and any other file is kept (--force
replaces it). A text holding byte 0 is refused: it would end the string early.

Exit codes:
  0  done; detect: exactly one build matches
  1  an input was refused: a file that cannot be read, a short or damaged file, a
     layout that does not fit the block, a target block that fails the check (without
     --force), an output that is an input or a file the command may not replace, a
     write that failed (standard output included); detect: no build matches
  2  usage error
  3  detect: more than one build matches
)";

}  // namespace tessara::cli
