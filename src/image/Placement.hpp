#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "image/BlockCheck.hpp"
#include "model/LayoutState.hpp"

namespace tessara {

// One table entry that an image build writes, in the order the builders write them: the
// table at russianTableOffset first (the English records while the language switch is off, with no
// strings of their own), then the table at englishTableOffset.
struct WrittenEntry {
  std::uint16_t position;  // where the entry lies in the block
  bool english;            // the record comes from the English table
  int key;
  const KeyRecord* record;
  bool withStrings;  // the entry's strings are written with it
};
[[nodiscard]] std::vector<WrittenEntry> WrittenEntries(const LayoutState& state);

enum class PlacementProblem {
  None,
  TextTooLong,       // a text of more than 255 characters
  OutsideBlock,      // a string or its zero byte would lie beyond offset 499
  OverlapsTable,     // a string or its zero byte would lie on one of the two tables
  BlockUnlike,       // the block built fails CheckBlock (a text holding a zero byte, a Caps-On
                     // text shorter than Len): `block` says where and why
  CapsOffUnlikeLen,  // a Caps-Off string with a zero byte among its Len bytes (a text
                     // shorter than Len, or holding 0x00): a layout file could not give it
                     // back
};

// Whether the working bank can be written as an image: every string that an entry points
// at, `Len` characters or its whole text if longer, with its zero byte, lies inside the
// block and clear of both tables. The first problem found names its key.
struct PlacementVerdict {
  PlacementProblem problem = PlacementProblem::None;
  bool english = true;
  int key = 0;
  bool capsOff = false;
  std::uint32_t address = 0;
  BlockVerdict block;  // BlockUnlike: the verdict on the block as it would have been written

  [[nodiscard]] bool Fits() const { return problem == PlacementProblem::None; }
  bool operator==(const PlacementVerdict&) const = default;
};
[[nodiscard]] PlacementVerdict CheckPlacement(const LayoutState& state);

// The verdict in one English sentence, for the command-line tool.
[[nodiscard]] std::string DescribePlacement(const PlacementVerdict& verdict);

}  // namespace tessara
