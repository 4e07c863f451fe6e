/*
 * Tests BatchDialogs, which answers the window's message boxes and file dialogs for the command
 * line. Each message kind gets a fixed answer and is recorded as a stop, a note or a completion,
 * or as nothing. --force turns some refusals into going on, and after a stop every later dialog is
 * refused. It also checks that CliLine prints each message as one line, and that the command
 * line's sources hold no window wording.
 */
#include "cli/BatchDialogs.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>

#include "app/form/MessageCatalogue.hpp"

namespace tessara::cli {
namespace {

namespace m = form::message;

// The record a message leaves: nothing (GoesOn), a note, a stop or a completion; each case expects
// at most one of them.
enum class Outcome { GoesOn, Note, Stop, Done };

struct Case {
  const char* what;
  form::Message message;
  bool force;
  form::Answer answer;  // what the window's box gets
  Outcome outcome;
  friend void PrintTo(const Case& c, std::ostream* os) { *os << c.what; }
};

class Answers : public testing::TestWithParam<Case> {};

// The command line decides by what a message is, and by --force, never by its words.
TEST_P(Answers, FollowTheKindOfMessage) {
  const Case& c = GetParam();
  BatchDialogs dialogs;
  dialogs.SetForce(c.force);
  // Checks the answer the box gets first, then which of the three records Show filled.
  EXPECT_EQ(dialogs.Show(c.message), c.answer) << c.what;
  EXPECT_EQ(dialogs.Stopped().has_value(), c.outcome == Outcome::Stop) << c.what;
  EXPECT_EQ(!dialogs.Notes().empty(), c.outcome == Outcome::Note) << c.what;
  EXPECT_EQ(dialogs.Done().has_value(), c.outcome == Outcome::Done) << c.what;
  // Every message kind must also print as one nonempty line with no line break.
  const std::string line = form::CliLine(c.message);
  EXPECT_FALSE(line.empty()) << c.what;
  EXPECT_EQ(line.find('\n'), std::string::npos) << c.what;
}

using A = form::Answer;
const std::filesystem::path File = "/tmp/x.bin";

m::CommandStopped Stopped() {
  m::CommandStopped stopped;
  stopped.detail = "Range check error";
  stopped.key = 3;
  return stopped;
}

// In the file boxes, No is the answer that replaces the file, as the replace cases show; Cancel
// keeps the file and stops the command unless --force is set.
INSTANTIATE_TEST_SUITE_P(
    Messages, Answers,
    testing::Values(
        Case{"the notice before a patch", m::PatchNotice{}, false, A::Ok, Outcome::GoesOn},
        Case{"an older layout file is replaced",
             m::FileExists{File, form::FileRole::Layout, 500, true}, false, A::No, Outcome::GoesOn},
        Case{"another file is kept", m::FileExists{File, form::FileRole::Patch, 4800000}, false,
             A::Cancel, Outcome::Stop},
        Case{"another file is replaced with --force",
             m::FileExists{File, form::FileRole::Patch, 4800000}, true, A::No, Outcome::GoesOn},
        Case{"an unlike block is read on with the chosen build",
             m::BlockUnlikeRead{File, 0, {}, {1}}, false, A::No, Outcome::Note},
        Case{"an unlike block that no build has is read on", m::BlockUnlikeRead{File, 0, {}, {}},
             false, A::Ok, Outcome::Note},
        Case{"an unlike block is not patched", m::PatchUnlikeBlock{File, 0, {}}, false, A::No,
             Outcome::Stop},
        Case{"an unlike block is patched with --force", m::PatchUnlikeBlock{File, 0, {}}, true,
             A::Yes, Outcome::GoesOn},
        Case{"a firmware file that is not there stops", m::FirmwareNotFound{File}, false, A::Ok,
             Outcome::Stop},
        Case{"a warning stops", m::CannotCreate{File, form::FileRole::Layout, {}}, false, A::Ok,
             Outcome::Stop},
        Case{"an error report stops", Stopped(), false, A::Ok, Outcome::Stop},
        Case{"a saved layout is done", m::LayoutSaved{File}, false, A::Ok, Outcome::Done},
        Case{"a patched firmware is done", m::FirmwarePatched{File, 2}, false, A::Ok,
             Outcome::Done}));

// The CannotSave box stops the command, so the file answer queued before it is withheld and every
// later box gets its refusing answer.
TEST(BatchDialogs, AfterAStopEveryDialogIsCancelled) {
  BatchDialogs dialogs;
  dialogs.AnswerNextFile(File);
  (void)dialogs.Show(m::CannotSave{File, form::FileRole::Layout, {}});
  EXPECT_EQ(dialogs.ChooseFile({}), std::nullopt);
  EXPECT_EQ(dialogs.Show(m::FileExists{File, form::FileRole::Layout, 500, true}), A::Cancel);
  EXPECT_EQ(dialogs.Show(m::PatchNotice{}), A::Cancel);
  EXPECT_EQ(dialogs.Show(m::PatchUnlikeBlock{File, 0, {}}), A::No);
}

// A queued file answer serves one ChooseFile call only; a second call gets nothing, and AskedAgain
// reports that it was made.
TEST(BatchDialogs, AFileDialogAnswersOnceThenComesBackCancelled) {
  BatchDialogs dialogs;
  dialogs.AnswerNextFile(File);
  EXPECT_EQ(dialogs.ChooseFile({}), File);
  EXPECT_FALSE(dialogs.AskedAgain());
  EXPECT_EQ(dialogs.ChooseFile({}), std::nullopt);
  EXPECT_TRUE(dialogs.AskedAgain());
}

// The window's wording lives in the message catalogue alone: no source file of the command
// line holds a window text (they are Russian) or asks the catalogue for one, so rewording a
// window message cannot change what the command line does or prints.
TEST(CommandLineSources, HoldNoWindowWords) {
  // A source fails the check if it holds any of the named markers or a byte pair in these lead and
  // following ranges.
  const std::regex windowWords(R"(WindowText|text::|Texts\.hpp|[\xD0\xD1][\x80-\xBF])");
  int checked = 0;
  for (const auto& entry : std::filesystem::directory_iterator(TESSARA_CLI_SOURCES)) {
    const auto extension = entry.path().extension();
    if (extension != ".cpp" && extension != ".hpp") {
      continue;
    }
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string source{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_FALSE(std::regex_search(source, windowWords)) << entry.path();
    ++checked;
  }
  // At least six sources must have been read, so an empty or wrong source folder cannot pass.
  EXPECT_GT(checked, 5);
}

}  // namespace
}  // namespace tessara::cli
