#include "cli/BatchDialogs.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>

#include "app/form/MessageCatalogue.hpp"

namespace tessara::cli {
namespace {

namespace m = form::message;

enum class Outcome { GoesOn, Note, Stop, Done };

struct Case {
  const char* what;
  form::Message message;
  bool force;
  bool answer;  // what the window's question gets
  Outcome outcome;
  friend void PrintTo(const Case& c, std::ostream* os) { *os << c.what; }
};

class Answers : public testing::TestWithParam<Case> {};

// The command line decides by what a message is, and by --force, never by its words.
TEST_P(Answers, FollowTheKindOfMessage) {
  const Case& c = GetParam();
  BatchDialogs dialogs;
  dialogs.SetForce(c.force);
  EXPECT_EQ(dialogs.Show(c.message), c.answer) << c.what;
  EXPECT_EQ(dialogs.Stopped().has_value(), c.outcome == Outcome::Stop) << c.what;
  EXPECT_EQ(dialogs.Note().has_value(), c.outcome == Outcome::Note) << c.what;
  EXPECT_EQ(dialogs.Done().has_value(), c.outcome == Outcome::Done) << c.what;
  const std::string line = form::CliLine(c.message);
  EXPECT_FALSE(line.empty()) << c.what;
  EXPECT_EQ(line.find('\n'), std::string::npos) << c.what;
}

const std::filesystem::path File = "/tmp/x.bin";

INSTANTIATE_TEST_SUITE_P(
    Messages, Answers,
    testing::Values(
        Case{"the notice before a patch", m::PatchNotice{}, false, true, Outcome::GoesOn},
        Case{"an older layout file is replaced", m::FileExists{File, form::FileRole::Layout, 500},
             false, false, Outcome::GoesOn},
        Case{"another file is kept", m::FileExists{File, form::FileRole::Patch, 4800000}, false,
             true, Outcome::Stop},
        Case{"another file is replaced with --force",
             m::FileExists{File, form::FileRole::Patch, 4800000}, true, false, Outcome::GoesOn},
        Case{"an unlike block is read on", m::BlockUnlikeRead{File, 0, {}, {1}}, false, true,
             Outcome::Note},
        Case{"an unlike block is not patched", m::PatchUnlikeBlock{File, 0, {}}, false, false,
             Outcome::Stop},
        Case{"an unlike block is patched with --force", m::PatchUnlikeBlock{File, 0, {}}, true,
             true, Outcome::GoesOn},
        Case{"a warning stops", m::CannotCreate{File, form::FileRole::Layout, {}}, false, true,
             Outcome::Stop},
        Case{"an error report stops", m::CommandStopped{m::Failure::Range, "Range check error"},
             false, true, Outcome::Stop},
        Case{"a saved layout is done", m::LayoutSaved{File}, false, true, Outcome::Done},
        Case{"a patched firmware is done", m::FirmwarePatched{File, 2}, false, true,
             Outcome::Done}));

TEST(BatchDialogs, AfterAStopEveryDialogIsCancelled) {
  BatchDialogs dialogs;
  dialogs.AnswerNextFile(File);
  (void)dialogs.Show(m::CannotSave{File, form::FileRole::Layout, {}});
  EXPECT_EQ(dialogs.ChooseFile({}), std::nullopt);
  // "choose another name" leads to the cancelled dialog, so nothing is replaced
  EXPECT_TRUE(dialogs.Show(m::FileExists{File, form::FileRole::Layout, 500}));
}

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
  EXPECT_GT(checked, 5);
}

}  // namespace
}  // namespace tessara::cli
