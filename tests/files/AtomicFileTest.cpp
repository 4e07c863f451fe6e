#include "files/AtomicFile.hpp"

#include <gtest/gtest.h>

#include "support/FailingOps.hpp"
#include "support/TempDir.hpp"

namespace tessara::files {
namespace {

class AtomicFile : public testing::Test {
 protected:
  AtomicFile() {
    for (std::size_t i = 0; i < BlockSize; ++i) {
      block[i] = static_cast<std::uint8_t>(i * 7);
    }
  }
  [[nodiscard]] std::string BlockBytes() const {
    return {reinterpret_cast<const char*>(block.data()), BlockSize};
  }

  test::TempDir dir;
  ImageBytes block;
  test::FailingOps ops;
};

TEST_F(AtomicFile, WritesExactlyTheBlockAndReplacesAnOldFile) {
  const auto path = dir / "layout.rbn";
  test::WriteAll(path, std::string(2000, 'o'));
  ASSERT_EQ(WriteBlockFile(path, block), WriteOutcome::Ok);
  EXPECT_EQ(test::ReadAll(path), BlockBytes());
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"layout.rbn"});
}

struct Failure {
  const char* what;
  void (*arm)(test::FailingOps&);
  WriteOutcome outcome;
};

class AtomicFileFailure : public AtomicFile, public testing::WithParamInterface<Failure> {};

TEST_P(AtomicFileFailure, LeavesTheOldFileAndNoTemporaryFile) {
  const auto path = dir / "layout.rbn";
  test::WriteAll(path, "the old layout");
  GetParam().arm(ops);
  EXPECT_EQ(WriteBlockFile(path, block, ops), GetParam().outcome) << GetParam().what;
  EXPECT_EQ(test::ReadAll(path), "the old layout") << GetParam().what;
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"layout.rbn"}) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Faults, AtomicFileFailure,
    testing::Values(Failure{"cannot create", [](test::FailingOps& o) { o.failOpen = true; },
                            WriteOutcome::CannotCreate},
                    Failure{"disk full midway",
                            [](test::FailingOps& o) {
                              o.writesBeforeFailure = 0;
                              o.writeLimit = 123;
                            },
                            WriteOutcome::WriteFailed},
                    Failure{"sync fails", [](test::FailingOps& o) { o.failSync = true; },
                            WriteOutcome::WriteFailed},
                    Failure{"close fails", [](test::FailingOps& o) { o.failClose = true; },
                            WriteOutcome::WriteFailed},
                    Failure{"rename fails", [](test::FailingOps& o) { o.failRename = true; },
                            WriteOutcome::WriteFailed}));

TEST_F(AtomicFile, TargetThatIsAFolderOrInAMissingFolderCannotBeCreated) {
  std::filesystem::create_directory(dir / "taken.rbn");
  EXPECT_EQ(WriteBlockFile(dir / "taken.rbn", block), WriteOutcome::CannotCreate);
  EXPECT_TRUE(std::filesystem::is_directory(dir / "taken.rbn"));
  EXPECT_EQ(WriteBlockFile(dir / "missing" / "x.rbn", block), WriteOutcome::CannotCreate);
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"taken.rbn"});
}

TEST_F(AtomicFile, AReplacedFileKeepsItsPermissions) {
  namespace fs = std::filesystem;
  const auto path = dir / "patch.bin";
  test::WriteAll(path, "old");
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  ASSERT_EQ(WriteBlockFile(path, block), WriteOutcome::Ok);
  EXPECT_EQ(fs::status(path).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

}  // namespace
}  // namespace tessara::files
