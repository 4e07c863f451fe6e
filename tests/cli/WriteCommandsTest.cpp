/*
 * Runs the commands that write files (extract, patch and make-patch) through test::CliTest, then
 * checks the files they leave and the single error line of each refusal. Extract followed by patch
 * must restore a firmware byte for byte. Other tests check that a refused run leaves its inputs
 * unchanged and creates no output. The fixture adds a layout file that loads but does not fit. It
 * also adds WithBlock, which predicts a patched firmware by splicing a 500-byte block in at a
 * build's file offset.
 */
#include <gtest/gtest.h>

#include "cli/CliFixture.hpp"
#include "image/ImageAccess.hpp"

namespace tessara {
namespace {

using test::CliRun;

class WriteCommands : public test::CliTest {
 public:
  // A layout file that loads but does not fit: keys 0 to 9 of the English table all take
  // two strings of 20 characters, 420 bytes for the 164 of the English string area.
  std::filesystem::path MisfitLayoutFile() {
    // The 20-character strings sit at image addresses 120 and 141, and one 5-character string sits
    // at 404, shared by every Russian key for both Caps On and Caps Off.
    ImageBytes image;
    PutImageChars(image, 120, "ABCDEFGHIJKLMNOPQRST");
    PutImageChars(image, 141, "abcdefghijklmnopqrst");
    PutImageChars(image, 404, "abcde");
    for (std::uint32_t k = 0; k < KeyCount; ++k) {
      test::PutEntry(image, EntrySize * k, 120, 141, 20);
      test::PutEntry(image, SecondTableOffset + EntrySize * k, 404, 404, 5);
    }
    const auto path = dir / "misfit.rbn";
    // The layout file is the first BlockSize bytes of the image.
    test::WriteAll(path, test::BytesAt(image, 0, BlockSize));
    return path;
  }

  // `firmware` with the 500 bytes at the block offset of `profile` replaced by `block`.
  static std::string WithBlock(std::string firmware, const std::string& block, int profile) {
    // The build's block address goes through FileOffsetOf to a position in the file, and 500 bytes
    // there are overwritten.
    return firmware.replace(FileOffsetOf(ProfileAt(profile).blockAddress), BlockSize, block);
  }
};

TEST_F(WriteCommands, ExtractThenPatchRestoresTheFirmwareByteForByte) {
  const auto original = FirmwareFile(test::FullLayout(), 4, "original.bin", 11);
  const CliRun extracted = Run({"extract", "--firmware", original.string(), "--build", "C100XEDJ1",
                                "--out", (dir / "saved").string()});
  ASSERT_EQ(extracted.code, 0) << extracted.err;
  EXPECT_EQ(extracted.out, "wrote layout file '" + (dir / "saved.rbn").string() + "'\n");
  EXPECT_EQ(test::ReadAll(dir / "saved.rbn").size(), BlockSize);
  // The layout file holds what the read gave the working bank, options included.
  EXPECT_EQ(Run({"show", "--layout", (dir / "saved.rbn").string(), "--json"}).out,
            Run({"show", "--firmware", original.string(), "--build", "4", "--json"}).out);

  // The same build with other options. The ASSERT makes sure the patch has something to undo.
  const auto changed =
      FirmwareFile(test::LayoutWith(false, false, false, true), 4, "changed.bin", 11);
  ASSERT_NE(test::ReadAll(changed), test::ReadAll(original));
  const CliRun patched = Run({"patch", "--layout", (dir / "saved.rbn").string(), "--build", "4",
                              "--firmware", changed.string()});
  ASSERT_EQ(patched.code, 0) << patched.err;
  EXPECT_EQ(patched.out, "patched firmware file '" + changed.string() +
                             "': the key table block of C100XEDJ1, 500 bytes at offset 0x3EFF6C\n");
  // Equality of the whole file shows that the patch put back exactly the saved block.
  EXPECT_EQ(test::ReadAll(changed), test::ReadAll(original));
}

TEST_F(WriteCommands, PatchFromAJsonLayoutWritesTheBlockOfThatLayout) {
  // The JSON that show prints is accepted as a layout by patch.
  const CliRun shown = Run({"show", "--layout", LayoutFile(test::FullLayout()).string(), "--json"});
  test::WriteAll(dir / "layout.json", shown.out);
  const auto firmware = FirmwareFile(test::LayoutWith(true, false, true, false), 2);
  const std::string before = test::ReadAll(firmware);

  const CliRun run = Run({"patch", "--layout", (dir / "layout.json").string(), "--build",
                          "C100XEDB2", "--firmware", firmware.string()});
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(test::ReadAll(firmware),
            WithBlock(before, test::FirmwareBlock(test::FullLayout(), 2), 2));
}

TEST_F(WriteCommands, PatchRefusesATargetBlockThatFailsTheCheckUnlessForced) {
  const auto firmware = dir / "noise.bin";
  // Noise the size of a whole firmware fails the block check at build 0.
  const std::string noise = test::Noise(test::FirmwareSize, 5);
  test::WriteAll(firmware, noise);
  const auto layout = LayoutFile(test::FullLayout());

  const CliRun refused =
      Run({"patch", "--layout", layout.string(), "--build", "0", "--firmware", firmware.string()});
  EXPECT_EQ(refused.code, 1);
  ExpectOneErrorLine(refused, firmware);
  EXPECT_EQ(refused.err.rfind("tessara-cli: firmware file '" + firmware.string() +
                                  "' holds no key table block of C100XEWG1 (500 bytes at offset "
                                  "0x3C64DC): first table (offset 0), key 0: ",
                              0),
            0U)
      << refused.err;
  EXPECT_NE(refused.err.find("; nothing was written (--force patches it all the same)\n"),
            std::string::npos)
      << refused.err;
  // After the refusal the file must still be the same noise.
  EXPECT_EQ(test::ReadAll(firmware), noise);

  const CliRun forced = Run({"patch", "--layout", layout.string(), "--build", "0", "--firmware",
                             firmware.string(), "--force"});
  ASSERT_EQ(forced.code, 0) << forced.err;
  // With --force only the build's 500 bytes change and the rest of the noise stays.
  EXPECT_EQ(test::ReadAll(firmware),
            WithBlock(noise, test::FirmwareBlock(test::FullLayout(), 0), 0));
}

TEST_F(WriteCommands, PatchRefusesShortMissingAndDamagedInputsAndChangesNothing) {
  const auto layout = LayoutFile(test::FullLayout());
  const auto shortFirmware = dir / "short.bin";
  const std::string shortBytes = test::Noise(0x3C64DC + 499, 2);
  test::WriteAll(shortFirmware, shortBytes);
  CliRun run = Run(
      {"patch", "--layout", layout.string(), "--build", "0", "--firmware", shortFirmware.string()});
  EXPECT_EQ(run.code, 1);
  // The patch message adds "; nothing was written" to the message that show gives for the same
  // short file.
  EXPECT_EQ(run.err, "tessara-cli: firmware file '" + shortFirmware.string() +
                         "' ends before the key table block of C100XEWG1 (500 bytes at offset "
                         "0x3C64DC); nothing was written\n");
  EXPECT_EQ(test::ReadAll(shortFirmware), shortBytes);

  const auto missing = dir / "missing.bin";
  run = Run({"patch", "--layout", layout.string(), "--build", "0", "--firmware", missing.string()});
  EXPECT_EQ(run.code, 1);
  EXPECT_EQ(run.err, "tessara-cli: cannot patch firmware file '" + missing.string() +
                         "': No such file or directory\n");
  // patch does not create a firmware file that is missing.
  EXPECT_FALSE(std::filesystem::exists(missing));

  const auto firmware = FirmwareFile(test::FullLayout(), 1);
  const std::string before = test::ReadAll(firmware);
  const auto misfit = MisfitLayoutFile();
  run =
      Run({"patch", "--layout", misfit.string(), "--build", "1", "--firmware", firmware.string()});
  EXPECT_EQ(run.code, 1);
  // English is 164 - 420 = -256 and all is -256 + 48 = -208. The characters used add up to 80 +
  // 320 + 40 = 440.
  EXPECT_EQ(run.err, "tessara-cli: the layout from '" + misfit.string() +
                         "' does not fit the key table block: bytes free: English -256, Russian "
                         "48, all -208 (characters used: keys 0/1 80, English 320, Russian 40, "
                         "all 440)\n");

  const auto damaged = dir / "damaged.rbn";
  std::string bytes = test::ReadAll(layout);
  bytes[SecondTableOffset + 12 * 6 + 9] = '\x01';  // Russian key 6: 256 + its length
  test::WriteAll(damaged, bytes);
  run =
      Run({"patch", "--layout", damaged.string(), "--build", "1", "--firmware", firmware.string()});
  EXPECT_EQ(run.code, 1);
  // A length above 255 is refused as damage before any fit check.
  EXPECT_EQ(run.err, "tessara-cli: layout file '" + damaged.string() +
                         "' is damaged: Russian table, key 6: a length of more than 255 "
                         "characters\n");
  // Neither layout refusal touched the firmware.
  EXPECT_EQ(test::ReadAll(firmware), before);
}

TEST_F(WriteCommands, MakePatchWritesTheBlockAndItsInstructions) {
  const auto layout = LayoutFile(test::FullLayout());
  // An existing 500-byte file counts as a patch, so it is replaced without --force.
  test::WriteAll(dir / "patch.bin", std::string(BlockSize, 'o'));  // an older patch
  // The lowercase build name is matched, and the message spells it as the list does. The extension
  // of --out is replaced, which gives patch.bin and patch.ReadMe!.txt.
  const CliRun run = Run({"make-patch", "--layout", layout.string(), "--build", "c100xedj1",
                          "--out", (dir / "patch.txt").string()});
  ASSERT_EQ(run.code, 0) << run.err;
  const auto patch = dir / "patch.bin";
  const auto instructions = dir / "patch.ReadMe!.txt";
  EXPECT_EQ(run.out, "wrote patch file '" + patch.string() +
                         "' for C100XEDj1 and its instructions '" + instructions.string() + "'\n");
  EXPECT_FALSE(std::filesystem::exists(dir / "patch.txt"));
  EXPECT_EQ(test::ReadAll(patch), test::FirmwareBlock(test::FullLayout(), 4));

  std::vector<std::string> lines;
  const std::string text = test::ReadAll(instructions);
  // Every line, the last one included, must end in CRLF. A tail without one fails the ASSERT.
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = text.find("\r\n", at);
    ASSERT_NE(end, std::string::npos);
    lines.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  ASSERT_EQ(lines.size(), 34U);
  EXPECT_NE(lines[3].find("C100XEDj1"), std::string::npos);
  // The instructions give 0x13EFF6C, which is 0x1000000 above the file offset 0x3EFF6C that patch
  // reports for this build.
  EXPECT_EQ(lines[31], "Offset=0x13EFF6C");
  EXPECT_EQ(lines[33], "FileName=" + patch.string());
}

TEST_F(WriteCommands, AnOutputThatCannotBeCreatedIsRefused) {
  const auto firmware = FirmwareFile(test::FullLayout(), 0);
  const auto missingFolder = dir / "no-such-folder";
  CliRun run = Run({"extract", "--firmware", firmware.string(), "--build", "0", "--out",
                    (missingFolder / "saved.rbn").string()});
  EXPECT_EQ(run.code, 1);
  EXPECT_EQ(run.err, "tessara-cli: cannot create layout file '" +
                         (missingFolder / "saved.rbn").string() + "': No such file or directory\n");
  run = Run({"make-patch", "--layout", LayoutFile(test::FullLayout()).string(), "--build", "0",
             "--out", (missingFolder / "patch").string()});
  EXPECT_EQ(run.code, 1);
  // The pair fails as a whole; the line names the file the system refused.
  EXPECT_EQ(run.err, "tessara-cli: cannot create instructions '" +
                         (missingFolder / "patch.ReadMe!.txt").string() +
                         "': No such file or directory\n");
  // Neither command creates the missing folder.
  EXPECT_FALSE(std::filesystem::exists(missingFolder));
}

TEST_F(WriteCommands, AFileThatIsNoLayoutOrPatchIsReplacedOnlyWithForce) {
  const auto layout = LayoutFile(test::FullLayout());
  const auto firmware = FirmwareFile(test::FullLayout(), 0);  // the easy mix-up: make-patch
  const std::string before = test::ReadAll(firmware);
  const std::vector<std::string> makePatch = {"make-patch", "--layout", layout.string(),  "--build",
                                              "0",          "--out",    firmware.string()};
  CliRun run = Run(makePatch);
  EXPECT_EQ(run.code, 1);
  // The target is refused because it is not 500 bytes long, and its size is shown.
  EXPECT_EQ(run.err, "tessara-cli: refusing to replace '" + firmware.string() +
                         "', which is not a 500-byte layout or patch file (" +
                         std::to_string(before.size()) + " bytes); --force replaces it\n");
  EXPECT_EQ(test::ReadAll(firmware), before);
  // The refusal comes before either file of the pair is written.
  EXPECT_FALSE(std::filesystem::exists(dir / "firmware.ReadMe!.txt"));

  std::vector<std::string> forced = makePatch;
  forced.emplace_back("--force");
  run = Run(forced);
  EXPECT_EQ(run.code, 0) << run.err;
  // With --force the firmware is replaced by the 500-byte patch.
  EXPECT_EQ(test::ReadAll(firmware).size(), BlockSize);
}

TEST_F(WriteCommands, AFirmwareNameInCapitalsIsPatchedAndAFolderIsNoOutput) {
  const auto firmware = FirmwareFile(test::FullLayout(), 2, "FW.BIN");
  const auto layout = LayoutFile(test::LayoutWith(true, false, true, false));
  CliRun run =
      Run({"patch", "--layout", layout.string(), "--build", "2", "--firmware", firmware.string()});
  EXPECT_EQ(run.code, 0) << run.err;
  // A capitalised .BIN name is patched in place, with no lowercase copy.
  EXPECT_FALSE(std::filesystem::exists(dir / "FW.bin"));

  // Both "." and a path ending in "/" name folders, so neither can be an output.
  for (const std::string& out : {std::string("."), dir.path().string() + "/"}) {
    run = Run({"extract", "--firmware", firmware.string(), "--build", "2", "--out", out});
    EXPECT_EQ(run.code, 1) << out;
    EXPECT_NE(run.err.find("it is a folder, not a regular file"), std::string::npos)
        << out << ": " << run.err;
  }
  // No ".rbn" file is left in the working folder or in the test folder.
  EXPECT_FALSE(std::filesystem::exists(".rbn"));
  EXPECT_FALSE(std::filesystem::exists(dir / ".rbn"));
}

TEST_F(WriteCommands, AnOutputThatIsTheInputIsRefused) {
  // The firmware is named fw.rbn, so both "--out fw.rbn" and "--out fw" (with .rbn added) point at
  // the input.
  const auto firmware = FirmwareFile(test::FullLayout(), 1, "fw.rbn");
  const std::string before = test::ReadAll(firmware);
  for (const std::string& out : {firmware.string(), (dir / "fw").string()}) {
    const CliRun run =
        Run({"extract", "--firmware", firmware.string(), "--build", "1", "--out", out});
    EXPECT_EQ(run.code, 1) << out;
    // Both names in the message are the input path, even when --out lacked the extension.
    EXPECT_EQ(run.err, "tessara-cli: '" + firmware.string() + "' and '" + firmware.string() +
                           "' are the same file\n")
        << out;
    EXPECT_EQ(test::ReadAll(firmware), before) << out;
  }
}

TEST_F(WriteCommands, AWriteCommandRefusesALayoutThatDoesNotFit) {
  const auto misfit = MisfitLayoutFile();
  // Build 6 with the misfit layout. make-patch must create neither the patch nor its instructions.
  const CliRun run = Run({"make-patch", "--layout", misfit.string(), "--build", "6", "--out",
                          (dir / "patch.bin").string()});
  EXPECT_EQ(run.code, 1);
  ExpectOneErrorLine(run, misfit);
  EXPECT_NE(run.err.find("does not fit the key table block"), std::string::npos) << run.err;
  EXPECT_FALSE(std::filesystem::exists(dir / "patch.bin"));
  EXPECT_FALSE(std::filesystem::exists(dir / "patch.ReadMe!.txt"));
}

}  // namespace
}  // namespace tessara
