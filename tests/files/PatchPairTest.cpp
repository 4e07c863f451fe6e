/*
 * Tests writing a patch file and its instruction file as one unit through WritePatchPair and
 * WritePatchFiles, and finishing an interrupted pair with FinishInterruptedWrites. The fixture
 * puts an old pair in a temporary folder. Tests fail single file operations through FailingOps,
 * kill a real process at each step, stop a writer that holds its lock, or race four processes.
 * Each test then checks that the folder holds exactly the old pair or the new one. A record named
 * steps::PairRecordName marks the point past which an interrupted pair is completed instead of
 * left old.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

#include "files/AtomicFile.hpp"
#include "files/FileSteps.hpp"
#include "files/InstructionFile.hpp"
#include "support/FailingOps.hpp"
#include "support/KillPoints.hpp"
#include "support/TempDir.hpp"

namespace tessara::files {
namespace {

namespace fs = std::filesystem;

// A patch file and its instructions, written as one unit: after any failure or kill the
// folder holds the old pair or the new one, never one of each.
class PatchPair : public testing::Test {
 protected:
  PatchPair() {
    // Patch byte i is i*3, truncated to 8 bits, so the new patch differs from the old all-'o'
    // file.
    for (std::size_t i = 0; i < BlockSize; ++i) {
      block[i] = static_cast<std::uint8_t>(i * 3);
    }
    oldPatch = std::string(BlockSize, 'o');
    test::WriteAll(patch, oldPatch);
    test::WriteAll(notes, "the old instructions");
  }
  [[nodiscard]] std::string NewPatch() const {
    return {reinterpret_cast<const char*>(block.data()), BlockSize};
  }
  // Writes the fixture's pair, through fault-injecting ops when a test passes them.
  [[nodiscard]] WriteResult Write(FileOps& ops = DefaultFileOps()) {
    return WritePatchPair(patch, block, notes, newNotes, ops);
  }
  [[nodiscard]] bool OldPair() const {
    return test::ReadAll(patch) == oldPatch && test::ReadAll(notes) == "the old instructions";
  }
  [[nodiscard]] bool NewPair() const {
    return test::ReadAll(patch) == NewPatch() && test::ReadAll(notes) == newNotes;
  }
  // Sorting puts "patch.ReadMe!.txt" before "patch.bin", since 'R' (82) comes before 'b' (98);
  // pairNames is listed in that order.
  [[nodiscard]] std::vector<std::string> SortedNames() const {
    auto names = dir.Names();
    std::sort(names.begin(), names.end());
    return names;
  }

  test::TempDir dir;
  fs::path patch = dir / "patch.bin";
  fs::path notes = dir / "patch.ReadMe!.txt";
  std::string oldPatch;
  std::string newNotes = "the new instructions\r\n";
  ImageBytes block;
  const std::vector<std::string> pairNames = {"patch.ReadMe!.txt", "patch.bin"};
};

TEST_F(PatchPair, ReplacesBothFiles) {
  const WriteResult result = Write();
  ASSERT_TRUE(result.Ok()) << result.error.message();
  EXPECT_EQ(result.oldFile, OldFile::Replaced);
  EXPECT_TRUE(NewPair());
  EXPECT_EQ(SortedNames(), pairNames);
}

// One fault: how FailingOps is armed, the outcome it must give, and the file name the result must
// blame.
struct PairFault {
  const char* what;
  void (*arm)(test::FailingOps&);
  WriteOutcome outcome;
  const char* file;  // the file the failure concerns
};

class PatchPairFault : public PatchPair, public testing::WithParamInterface<PairFault> {};

// Whichever step fails before the pair's record has its name, both old files stay.
TEST_P(PatchPairFault, LeavesTheOldPairAsItWas) {
  test::FailingOps ops;
  GetParam().arm(ops);
  const WriteResult result = Write(ops);
  EXPECT_EQ(result.outcome, GetParam().outcome) << GetParam().what;
  // An error code is set, and the old files are reported as Kept.
  EXPECT_TRUE(result.error) << GetParam().what;
  EXPECT_EQ(result.oldFile, OldFile::Kept) << GetParam().what;
  EXPECT_EQ(result.file.filename(), GetParam().file) << GetParam().what;
  EXPECT_TRUE(OldPair()) << GetParam().what;
  EXPECT_EQ(SortedNames(), pairNames) << GetParam().what;
}

// Counts start at 0: create 1 and sync 1 hit the instructions, sync 2 the record, and rename 0 and
// folder sync 0 the record's name. spaceLeft lets the BlockSize-byte patch through and then only 5
// bytes of the instructions.
INSTANTIATE_TEST_SUITE_P(
    Faults, PatchPairFault,
    testing::Values(
        PairFault{"the instructions cannot be created", [](test::FailingOps& o) { o.create.At(1); },
                  WriteOutcome::CannotCreate, "patch.ReadMe!.txt"},
        PairFault{"the disk fills with the instructions",
                  [](test::FailingOps& o) { o.spaceLeft = BlockSize + 5; },
                  WriteOutcome::WriteFailed, "patch.ReadMe!.txt"},
        PairFault{"the instructions cannot be synced", [](test::FailingOps& o) { o.sync.At(1); },
                  WriteOutcome::WriteFailed, "patch.ReadMe!.txt"},
        PairFault{"the record cannot be written", [](test::FailingOps& o) { o.sync.At(2); },
                  WriteOutcome::WriteFailed, ".tessara-pair.intent"},
        PairFault{"the record cannot take its name", [](test::FailingOps& o) { o.rename.At(0); },
                  WriteOutcome::WriteFailed, ".tessara-pair.intent"},
        PairFault{"the record's name cannot be synced",
                  [](test::FailingOps& o) { o.syncFolder.At(0); }, WriteOutcome::WriteFailed,
                  ".tessara-pair.intent"}));

// Past the record, a failed rename leaves a half-replaced pair that the result reports and
// that the next write into the folder completes.
TEST_F(PatchPair, AFailurePastTheRecordIsCompletedByTheNextWrite) {
  test::FailingOps ops;
  ops.rename.At(2);  // the record, the patch, then the instructions' rename fails
  const WriteResult result = Write(ops);
  EXPECT_EQ(result.outcome, WriteOutcome::WriteFailed);
  // Unfinished: the new patch is in place, the instructions are still old, and the record is left
  // to finish the pair.
  EXPECT_EQ(result.oldFile, OldFile::Unfinished);
  EXPECT_EQ(result.file, notes);
  // Finishing reads the record, completes the instructions' rename and reports
  // earlierPairFinished.
  const WriteResult finished = FinishInterruptedWrites(patch);
  ASSERT_TRUE(finished.Ok());
  EXPECT_TRUE(finished.earlierPairFinished);
  EXPECT_TRUE(NewPair());
  EXPECT_EQ(SortedNames(), pairNames);
}

// A real process killed at each step in turn: the folder holds the old pair, the new pair,
// or a record that the next write into the folder completes into the new pair.
TEST_F(PatchPair, AKillAtAnyStepLeavesTheOldPairOrTheNewOne) {
  for (const bool unnamed : {true, false}) {
    test::Run run = test::Run::KilledAtStep;
    int step = 0;
    bool sawRecord = false;
    for (; run == test::Run::KilledAtStep; ++step) {
      test::WriteAll(patch, oldPatch);
      test::WriteAll(notes, "the old instructions");
      run = test::RunAndKillAt(
          step, [&](FileOps& ops) { (void)Write(ops); }, unnamed);
      // A record means the kill came past the point from which the pair is completed; the next
      // write must turn it into the new pair.
      const bool record = fs::exists(dir.path() / steps::PairRecordName);
      sawRecord = sawRecord || record;
      EXPECT_TRUE(record || OldPair() || NewPair()) << "step " << step;
      // Only an old pair without a record must stay old; every other state must end as the new
      // pair after finishing.
      const bool wasOld = !record && OldPair();

      const WriteResult finished = FinishInterruptedWrites(patch);
      ASSERT_TRUE(finished.Ok()) << "step " << step;
      EXPECT_TRUE(wasOld ? OldPair() : NewPair()) << "step " << step;
      EXPECT_EQ(SortedNames(), pairNames) << "step " << step;
    }
    EXPECT_EQ(run, test::Run::Finished);
    EXPECT_TRUE(sawRecord);
  }
}

// Two processes writing one pair at once take turns: the second waits for the first's
// lock, and when the first holds it too long, is told Busy and writes nothing.
TEST_F(PatchPair, ASecondWriterWaitsAndThenReportsBusy) {
  // The first writer stops while holding the pair's lock, so the second writer waits and then
  // gives up.
  const test::StoppedChild first(
      0, [&](FileOps& ops) { (void)WritePatchPair(patch, block, notes, "the first's", ops); });
  ASSERT_TRUE(first.Stopped());
  const WriteResult second = Write();
  EXPECT_EQ(second.outcome, WriteOutcome::Busy);
  // Busy carries resource_unavailable_try_again, and the old pair stays unchanged.
  EXPECT_EQ(second.error, std::errc::resource_unavailable_try_again);
  EXPECT_TRUE(OldPair());
}

// Four processes each write a pair in their own letter fifteen times. Whichever pair lands last,
// its patch and its instructions must carry the same letter.
TEST_F(PatchPair, WritersInManyProcessesNeverMixTwoPairs) {
  constexpr int Writers = 4;
  constexpr int Rounds = 15;
  std::vector<pid_t> children;
  for (int w = 0; w < Writers; ++w) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ImageBytes own;
      for (std::size_t i = 0; i < BlockSize; ++i) {
        own[i] = static_cast<std::uint8_t>('a' + w);
      }
      const std::string text(100, static_cast<char>('a' + w));
      int busy = 0;
      for (int r = 0; r < Rounds; ++r) {
        const WriteResult result = WritePatchPair(patch, own, notes, text);
        // A child exits with 2 on any failure other than Busy and with 3 if all its rounds were
        // Busy; the parent accepts only 0.
        busy += result.outcome == WriteOutcome::Busy ? 1 : 0;
        if (!result.Ok() && result.outcome != WriteOutcome::Busy) {
          ::_exit(2);
        }
      }
      ::_exit(busy == Rounds ? 3 : 0);
    }
    children.push_back(child);
  }
  for (const pid_t child : children) {
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  const std::string patchBytes = test::ReadAll(patch);
  const std::string noteBytes = test::ReadAll(notes);
  ASSERT_EQ(patchBytes.size(), BlockSize);
  // The patch is all one letter, and the instructions are 100 copies of that same letter, so no
  // two writers' files were mixed.
  EXPECT_EQ(patchBytes, std::string(BlockSize, noteBytes[0]));
  EXPECT_EQ(noteBytes, std::string(100, patchBytes[0]));
  EXPECT_EQ(SortedNames(), pairNames);
}

TEST_F(PatchPair, ADamagedRecordIsRefusedAndNotApplied) {
  // The record starts with what looks like its tag but cannot be parsed, and a temporary that a
  // record might name is placed beside it.
  test::WriteAll(dir.path() / steps::PairRecordName, "TSPAIR01 and then nonsense");
  test::WriteAll(dir / steps::TemporaryNameFor(5), "a file it might name");
  const WriteResult result = Write();
  EXPECT_EQ(result.outcome, WriteOutcome::RecordDamaged);
  EXPECT_EQ(result.file, dir.path() / steps::PairRecordName);
  EXPECT_TRUE(OldPair());
  // The damaged record is not applied, so the temporary it might name is left alone.
  EXPECT_TRUE(fs::exists(dir / steps::TemporaryNameFor(5)));
  EXPECT_EQ(FinishInterruptedWrites(patch).outcome, WriteOutcome::RecordDamaged);
}

// patch.bin links into a subfolder while the instructions stay here, so the two files lie in
// different folders. The write is refused, and nothing is created at the link's target.
TEST_F(PatchPair, APairSplitOverTwoFoldersByALinkIsRefused) {
  fs::create_directory(dir / "elsewhere");
  fs::remove(patch);
  fs::create_symlink("elsewhere/patch.bin", patch);
  const WriteResult result = Write();
  EXPECT_EQ(result.outcome, WriteOutcome::FoldersDiffer);
  EXPECT_FALSE(fs::exists(dir / "elsewhere" / "patch.bin"));
  EXPECT_EQ(test::ReadAll(notes), "the old instructions");
}

TEST_F(PatchPair, WritePatchFilesNamesThePatchInItsInstructions) {
  const fs::path path = dir / "новый патч.bin";
  // With no earlier files, the result reports OldFile::None, and the instructions hold
  // InstructionText for this Cyrillic patch path.
  const WriteResult result = WritePatchFiles(path, block, ProfileAt(2));
  ASSERT_TRUE(result.Ok()) << result.error.message();
  EXPECT_EQ(result.oldFile, OldFile::None);
  EXPECT_EQ(test::ReadAll(path), NewPatch());
  EXPECT_EQ(test::ReadAll(dir / "новый патч.ReadMe!.txt"), InstructionText(ProfileAt(2), path));

  // A name with a line break cannot be written into the instructions, so it is refused as
  // NameUnfit and the patch file is not created.
  const fs::path unfit = dir / "line\nbreak.bin";
  const WriteResult refused = WritePatchFiles(unfit, block, ProfileAt(2));
  EXPECT_EQ(refused.outcome, WriteOutcome::NameUnfit);
  EXPECT_FALSE(fs::exists(unfit));
}

}  // namespace
}  // namespace tessara::files
