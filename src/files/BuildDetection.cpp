#include "files/BuildDetection.hpp"

#include "files/FirmwareFile.hpp"

namespace tessara::files {

BuildDetection DetectBuilds(const std::filesystem::path& path, FileOps& ops) {
  BuildDetection detection;
  for (int i = 0; i < ProfileCount; ++i) {
    const FirmwareProfile& profile = FirmwareProfiles[static_cast<std::size_t>(i)];
    ImageBytes buffer;
    switch (ReadFirmwareBlock(path, FileOffsetOf(profile.blockAddress), buffer, ops)) {
      case BlockReadOutcome::CannotOpen:
        return {DetectionOutcome::CannotOpen, {}, {}};
      case BlockReadOutcome::CannotSeek:
      case BlockReadOutcome::TooShort:
        continue;
      case BlockReadOutcome::Ok:
        break;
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
