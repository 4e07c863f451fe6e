/*
 * Checks the file against every known profile in turn. The block at each profile's offset is read
 * and judged by CheckBlock, and the profiles that pass are collected in index order. A file too
 * short for a block only skips that profile; any other failed read ends detection as CannotOpen.
 */
#include "files/BuildDetection.hpp"

#include "files/FirmwareFile.hpp"

namespace tessara::files {

BuildDetection DetectBuilds(const std::filesystem::path& path, FileOps& ops) {
  BuildDetection detection;
  for (int i = 0; i < ProfileCount; ++i) {
    const FirmwareProfile& profile = FirmwareProfiles[static_cast<std::size_t>(i)];
    ImageBytes buffer;
    const BlockRead read = ReadFirmwareBlock(path, FileOffsetOf(profile.blockAddress), buffer, ops);
    // Each read that reports a repair replaces what an earlier read recorded.
    if (read.repair != Repair::None) {
      detection.repair = read.repair;
    }
    if (read.outcome == BlockReadOutcome::TooShort) {
      continue;
    }
    if (!read.Ok()) {
      detection.outcome = DetectionOutcome::CannotOpen;
      detection.failure = read;
      detection.matches.clear();
      detection.verdicts = {};
      return detection;
    }
    const BlockVerdict verdict = CheckBlock(buffer, profile.blockAddress);
    detection.verdicts[static_cast<std::size_t>(i)] = verdict;
    if (verdict.Passes()) {
      detection.matches.push_back(i);
    }
  }
  return detection;
}

}  // namespace tessara::files
