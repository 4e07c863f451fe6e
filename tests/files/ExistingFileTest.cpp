/*
 * Tests the helpers that inspect a file before it is used: DescribeExisting reports the kind and
 * size a write would meet, SameFile tells whether two names reach one file, and ReadSmallFile
 * reads a file whole under a size limit. The ExistingFiles fixture builds one folder holding each
 * case, from plain files, links and a hard link to a FIFO, a socket and a device, and every test
 * only reads from it.
 */
#include "files/ExistingFile.hpp"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "support/TempDir.hpp"

namespace tessara::files {
namespace {

namespace fs = std::filesystem;

class ExistingFiles : public testing::Test {
 protected:
  // Sizes 500 and 4,800,000 fall on both sides of the 1 << 20 limit used by the reading tests
  // below.
  ExistingFiles() {
    test::WriteAll(dir / "layout.rbn", std::string(500, 'l'));
    test::WriteAll(dir / "firmware.bin", std::string(4'800'000, 'f'));
    fs::create_directory(dir / "folder");
    ::mkfifo((dir / "fifo").c_str(), 0644);
    // link.rbn reaches layout.rbn by a symbolic link and hard.rbn by a second name; loop-a and
    // loop-b point at each other.
    fs::create_symlink("layout.rbn", dir / "link.rbn");
    fs::create_symlink("nothing.rbn", dir / "dangling.rbn");
    fs::create_symlink("loop-b", dir / "loop-a");
    fs::create_symlink("loop-a", dir / "loop-b");
    fs::create_symlink("/dev/zero", dir / "zero.json");
    fs::create_hard_link(dir / "layout.rbn", dir / "hard.rbn");
    sock_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = (dir / "sock").string();
    // Copies at most one byte fewer than sun_path holds, so the zeroed address keeps a terminating
    // zero.
    path.copy(address.sun_path, std::min(path.size(), sizeof(address.sun_path) - 1));
    ::bind(sock_, reinterpret_cast<sockaddr*>(&address), sizeof(address));
  }
  ~ExistingFiles() override { ::close(sock_); }

  test::TempDir dir;
  int sock_ = -1;
};

struct KindCase {
  const char* name;
  ExistingKind kind;
  std::uint64_t size;
};

class DescribeExistingCase : public ExistingFiles, public testing::WithParamInterface<KindCase> {};

TEST_P(DescribeExistingCase, TellsWhatAWriteWouldMeet) {
  const ExistingFile existing = DescribeExisting(dir / GetParam().name);
  EXPECT_EQ(existing.kind, GetParam().kind) << GetParam().name;
  EXPECT_EQ(existing.size, GetParam().size) << GetParam().name;
  // An error is expected exactly when the kind is Unknown, which among the cases only loop-a
  // gives.
  EXPECT_EQ(static_cast<bool>(existing.error), GetParam().kind == ExistingKind::Unknown)
      << GetParam().name;
}

// Links are described by what they reach: link.rbn as its 500-byte target, dangling.rbn as None,
// zero.json as Device; every kind but Regular has size 0.
INSTANTIATE_TEST_SUITE_P(Kinds, DescribeExistingCase,
                         testing::Values(KindCase{"none.bin", ExistingKind::None, 0},
                                         KindCase{"layout.rbn", ExistingKind::Regular, 500},
                                         KindCase{"firmware.bin", ExistingKind::Regular, 4'800'000},
                                         KindCase{"link.rbn", ExistingKind::Regular, 500},
                                         KindCase{"dangling.rbn", ExistingKind::None, 0},
                                         KindCase{"folder", ExistingKind::Folder, 0},
                                         KindCase{"fifo", ExistingKind::Fifo, 0},
                                         KindCase{"sock", ExistingKind::Socket, 0},
                                         KindCase{"zero.json", ExistingKind::Device, 0},
                                         KindCase{"loop-a", ExistingKind::Unknown, 0}));

TEST_F(ExistingFiles, SameFileSeesThroughLinksAndOtherNames) {
  EXPECT_TRUE(SameFile(dir / "layout.rbn", dir / "layout.rbn"));
  EXPECT_TRUE(SameFile(dir / "layout.rbn", dir / "link.rbn"));
  EXPECT_TRUE(SameFile(dir / "hard.rbn", dir / "link.rbn"));
  EXPECT_TRUE(SameFile(dir / "folder" / ".." / "layout.rbn", dir / "layout.rbn"));
  EXPECT_FALSE(SameFile(dir / "layout.rbn", dir / "firmware.bin"));
  // A missing name is not the same file even as itself, and a dangling link is not the same as its
  // missing target.
  EXPECT_FALSE(SameFile(dir / "none.bin", dir / "none.bin"));
  EXPECT_FALSE(SameFile(dir / "dangling.rbn", dir / "nothing.rbn"));
}

TEST_F(ExistingFiles, ASmallFileIsReadWholeUpToItsLimit) {
  const SmallFile exact = ReadSmallFile(dir / "layout.rbn", 500);
  ASSERT_TRUE(exact.Ok());
  EXPECT_EQ(exact.bytes, std::vector<std::uint8_t>(500, 'l'));
  EXPECT_TRUE(ReadSmallFile(dir / "link.rbn", 1 << 20).Ok());

  // A limit one byte below the size gives TooLarge and keeps no bytes.
  const SmallFile large = ReadSmallFile(dir / "layout.rbn", 499);
  EXPECT_EQ(large.outcome, SmallFileOutcome::TooLarge);
  EXPECT_TRUE(large.bytes.empty());
  // 4,800,000 bytes exceed 1 << 20 = 1,048,576, so the large file is refused too.
  EXPECT_EQ(ReadSmallFile(dir / "firmware.bin", 1 << 20).outcome, SmallFileOutcome::TooLarge);

  test::WriteAll(dir / "empty.json", "");
  const SmallFile empty = ReadSmallFile(dir / "empty.json", 1 << 20);
  ASSERT_TRUE(empty.Ok());
  EXPECT_TRUE(empty.bytes.empty());
}

// /dev/zero would fill any memory and a FIFO would wait for ever: both are refused before
// one byte is read.
TEST_F(ExistingFiles, EndlessOrBlockingInputsAreRefusedWithoutReading) {
  // Each of these is refused as NotRegular through the kind of file it reaches, before any read.
  for (const char* name : {"zero.json", "fifo", "folder", "sock"}) {
    EXPECT_EQ(ReadSmallFile(dir / name, 1 << 20).outcome, SmallFileOutcome::NotRegular) << name;
  }
  const SmallFile missing = ReadSmallFile(dir / "none.json", 1 << 20);
  EXPECT_EQ(missing.outcome, SmallFileOutcome::CannotOpen);
  EXPECT_EQ(missing.error, std::errc::no_such_file_or_directory);
  // The link loop reports too many link levels rather than a missing file.
  EXPECT_EQ(ReadSmallFile(dir / "loop-a", 1 << 20).error, std::errc::too_many_symbolic_link_levels);
}

}  // namespace
}  // namespace tessara::files
