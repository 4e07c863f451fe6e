#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <vector>

#include "files/FileOps.hpp"
#include "files/FirmwareFile.hpp"
#include "image/BlockCheck.hpp"
#include "model/FirmwareProfile.hpp"

namespace tessara::files {

enum class DetectionOutcome {
  Ok,
  CannotOpen,  // the file cannot be read: `failure` says why (no such file, not a regular
               // file, busy, a rollback record that cannot be applied)
};

// Which of the known builds a firmware file can be: those whose block, read at the build's
// offset, passes CheckBlock for the build's block address.
struct BuildDetection {
  DetectionOutcome outcome = DetectionOutcome::Ok;
  BlockRead failure;             // CannotOpen: the read that failed
  Repair repair = Repair::None;  // what the first read found of an interrupted patch
  // Indices into FirmwareProfiles, ascending; empty when no build matches.
  std::vector<int> matches;
  // Per profile, the verdict on its block; nothing when the file does not hold the whole
  // block (it ends first, or the offset cannot be reached).
  std::array<std::optional<BlockVerdict>, ProfileCount> verdicts;

  [[nodiscard]] bool Opened() const { return outcome == DetectionOutcome::Ok; }
};

// Reads the block of every profile out of the firmware file at `path` and checks it. A file
// too short for a profile's block does not match that profile. Only reads the file.
[[nodiscard]] BuildDetection DetectBuilds(const std::filesystem::path& path,
                                          FileOps& ops = DefaultFileOps());

}  // namespace tessara::files
