#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <variant>
#include <vector>

#include "files/FileOps.hpp"
#include "files/FirmwareFile.hpp"
#include "files/LayoutFile.hpp"
#include "files/LayoutJson.hpp"
#include "image/BlockCheck.hpp"
#include "image/Placement.hpp"
#include "model/LayoutState.hpp"

// Everything the window tells or asks the user, as values: what happened, with its file,
// build, key and figures. MessageCatalogue turns them into the window's words and the
// command-line tool's lines; nothing else decides on their wording.
namespace tessara::form {

// What a written file is, for the messages about it.
enum class FileRole { Layout, Patch, Instructions, Firmware, JsonLayout };

namespace message {

// Before Patch BIN asks for the firmware file: the chosen file will be patched. OK goes on,
// Cancel ends the command.
struct PatchNotice {};

// The editor's text of `key` holds byte 0, which would end the string early: not applied.
struct ZeroInText {
  int key = 0;
  bool english = true;
};

// Patch BIN: the file chosen does not exist; the command asks again.
struct FirmwareNotFound {
  std::filesystem::path file;
};

// Closing the window with changes that no file holds yet: save them (as a layout file),
// discard them, or stay.
struct UnsavedChanges {};

// The name chosen for a new file is taken; a question: choose another name? No replaces the
// file, Cancel ends the command.
struct FileExists {
  std::filesystem::path file;
  FileRole role = FileRole::Layout;
  // The size of the file there when it is a regular file.
  std::optional<std::uintmax_t> existingSize;
  // Whether that file is of the kind written (a 500-byte layout or patch file, a JSON layout):
  // replacing it loses nothing else. Anything else (a firmware, say) is named in the question.
  bool ofTheKindWritten = false;
};

// A new file cannot be created, or its bytes cannot all be written and kept.
struct CannotCreate {
  std::filesystem::path file;
  FileRole role = FileRole::Layout;
  std::error_code reason;
};
struct CannotSave {
  std::filesystem::path file;
  FileRole role = FileRole::Layout;
  std::error_code reason;
  bool oldFileKept = false;  // a file of that name was there before and is kept as it was
};

// Why a file cannot be used for what was asked, beyond a system's reason.
enum class FileProblem {
  NotRegular,      // a folder, a FIFO, a device or a socket: `kind` says which
  Busy,            // another program holds its lock
  WriteProtected,  // the process may not write it, or it has no write permission bit at all
  RecordDamaged,   // a record of an interrupted patch or write beside it fails its checksum
  RecordForeign,   // a rollback record beside it does not fit its bytes
  RepairFailed,    // an interrupted patch was found but could not be put right
  CannotProtect,   // no rollback record can be made beside the firmware
  FoldersDiffer,   // a patch file and its instructions would lie in different folders
  NameUnfit,       // the instructions cannot name the patch file exactly
  SameFile,        // it is the firmware file read last, which a layout or patch must not replace
};
// A file refused: the command asks for another name where it can, or ends.
struct FileRefused {
  std::filesystem::path file;
  FileRole role = FileRole::Layout;
  FileProblem problem = FileProblem::NotRegular;
  std::error_code reason;
  files::FileKind kind = files::FileKind::None;
  std::filesystem::path record;  // the record a record problem is about
};

// A read or a patch found that a patch of this firmware file had been interrupted, and put
// it right as `repair` says; `record` was the rollback record.
struct PatchRepaired {
  std::filesystem::path file;
  files::Repair repair = files::Repair::None;
  std::filesystem::path record;
};

// A layout file was saved.
struct LayoutSaved {
  std::filesystem::path file;
};

// Reading a firmware file: it cannot be opened or its block cannot be reached; it ends
// before the block of `build`; its block is unlike a key table of `build`, the builds whose
// block passes are `matches`: a question whether to choose the first of them and read again
// (Yes), to read on (No) or to stop (Cancel); with no match, OK reads on and Cancel stops.
struct FirmwareUnreadable {
  std::filesystem::path file;
  std::error_code reason;
};
struct FirmwareTooShortToRead {
  std::filesystem::path file;
  int build = 0;
};
struct BlockUnlikeRead {
  std::filesystem::path file;
  int build = 0;
  BlockVerdict verdict;
  std::vector<int> matches;
};

// Loading a layout file: it cannot be opened, is shorter than 500 bytes, or an entry is out
// of range.
struct CannotOpenLayout {
  std::filesystem::path file;
  std::error_code reason;
};
struct LayoutTooShort {
  std::filesystem::path file;
};
struct LayoutDamaged {
  std::filesystem::path file;
  files::EntryDamage damage;
};

// A write command refuses a layout that does not fit the block: the counters, and where a
// string would not lie whole in the block. `source` is where the layout came from, if known.
struct LayoutDoesNotFit {
  CapacityCounters counters;
  PlacementVerdict placement;
  std::filesystem::path source;
};

// Patch BIN: the file cannot be opened for writing; the block's offset cannot be reached; the
// file ends before the block; the block could not be written whole.
struct FirmwareMissing {
  std::filesystem::path file;
  std::error_code reason;
};
struct CannotReachBlock {
  std::filesystem::path file;
  int build = 0;
};
struct FirmwareTooShortToPatch {
  std::filesystem::path file;
  int build = 0;
};
struct FirmwareWriteFailed {
  std::filesystem::path file;
  std::error_code reason;
  // Neither the new block nor the old one could be written whole; the rollback record
  // `record` stays, and the next read or patch of the file puts the old block back.
  bool leftForRepair = false;
  std::filesystem::path record;
};
// A question: the block at the build's offset in the chosen file is unlike a key table;
// patch it all the same?
struct PatchUnlikeBlock {
  std::filesystem::path file;
  int build = 0;
  BlockVerdict verdict;
};
// The firmware file was patched.
struct FirmwarePatched {
  std::filesystem::path file;
  int build = 0;
};

// Make Patch wrote the patch file and its instructions for `build`.
struct PatchSaved {
  std::filesystem::path patch;
  std::filesystem::path instructions;
  int build = 0;
};

// A firmware file handed over (dropped on the window, named on the command line, chosen from
// the recent files) while no firmware build is chosen: it is not read.
struct NoBuildToRead {
  std::filesystem::path file;
};

// A file handed over that is none of the kinds the window opens (.bin, .rbn, .json).
struct UnknownFileKind {
  std::filesystem::path file;
};

// Importing a JSON layout: the file cannot be opened, is not a regular file, is larger than
// files::MaxJsonLayoutSize (`size` bytes), or its text is not a layout (`refusal` says why).
enum class JsonFileProblem { CannotOpen, NotRegularFile, TooLarge, NotLayout };
struct JsonLayoutRefused {
  std::filesystem::path file;
  JsonFileProblem problem = JsonFileProblem::CannotOpen;
  std::error_code reason;
  files::FileKind kind = files::FileKind::None;  // of a file that is not a regular one
  files::JsonRefusal refusal;
};

// The layout was exported as a JSON layout.
struct JsonLayoutSaved {
  std::filesystem::path file;
};

// A command stopped with an error that no message foresees: an index out of range, an
// arithmetic overflow, or an input/output error; with the file and the key where known.
enum class Failure { Range, Overflow, InputOutput };
struct CommandStopped {
  Failure failure = Failure::Range;
  std::string detail;  // the error's own words
  std::filesystem::path file;
  std::optional<bool> englishTable;
  std::optional<int> key;
};

}  // namespace message

using Message =
    std::variant<message::PatchNotice, message::FirmwareNotFound, message::UnsavedChanges,
                 message::FileExists, message::CannotCreate, message::CannotSave,
                 message::LayoutSaved, message::FirmwareUnreadable, message::FirmwareTooShortToRead,
                 message::BlockUnlikeRead, message::CannotOpenLayout, message::LayoutTooShort,
                 message::LayoutDamaged, message::LayoutDoesNotFit, message::FirmwareMissing,
                 message::CannotReachBlock, message::FirmwareTooShortToPatch,
                 message::FirmwareWriteFailed, message::PatchUnlikeBlock, message::FirmwarePatched,
                 message::PatchSaved, message::NoBuildToRead, message::UnknownFileKind,
                 message::JsonLayoutRefused, message::JsonLayoutSaved, message::CommandStopped,
                 message::FileRefused, message::PatchRepaired, message::ZeroInText>;

// Why a command button is disabled, for its tooltip.
namespace reason {

// No firmware build is chosen yet.
struct NoBuildChosen {
  bool operator==(const NoBuildChosen&) const = default;
};
// No layout was read, loaded, imported or applied yet (or the constructor was cleared).
struct NoLayout {
  bool operator==(const NoLayout&) const = default;
};
// No firmware file was read yet: Patch BIN comes with the first read.
struct NoFirmwareRead {
  bool operator==(const NoFirmwareRead&) const = default;
};
// The layout may be written, but the command comes only with the Files page, which was not
// opened since the layout came (a read or an apply shows the editor page).
struct FilesPageNotOpened {
  bool operator==(const FilesPageNotOpened&) const = default;
};
// The layout does not fit the block: the counters and where a string would not lie whole.
struct DoesNotFit {
  CapacityCounters counters;
  PlacementVerdict placement;
  bool operator==(const DoesNotFit&) const = default;
};
// The constructor composes a Caps-Off text longer than the Caps-On text of `key`.
struct CapsOffLonger {
  int key = 0;
  bool operator==(const CapsOffLonger&) const = default;
};
// The editor's Caps-On and Caps-Off texts of `key` are not equally long.
struct LengthsDiffer {
  int key = 0;
  std::size_t capsOn = 0;
  std::size_t capsOff = 0;
  bool operator==(const LengthsDiffer&) const = default;
};

}  // namespace reason

using DisabledReason =
    std::variant<std::monostate, reason::NoBuildChosen, reason::NoLayout, reason::NoFirmwareRead,
                 reason::FilesPageNotOpened, reason::DoesNotFit, reason::CapsOffLonger,
                 reason::LengthsDiffer>;

// The answer a message box gets.
enum class Answer { Ok, Yes, No, Cancel, Save, Discard };

// The box a message is shown in, and its buttons.
enum class BoxKind {
  Warning,           // OK
  Notice,            // OK and Cancel
  Question,          // Yes and No
  QuestionOrCancel,  // Yes, No and Cancel
  UnsavedChanges,    // Save, Discard and Cancel
  Information,       // OK
  ErrorReport,       // OK: a command stopped
};

[[nodiscard]] BoxKind BoxOf(const Message& message);

}  // namespace tessara::form
