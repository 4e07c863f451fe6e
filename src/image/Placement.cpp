/*
 * Lists the table entries that an image build writes and checks the strings they carry before
 * anything is built. Each string must be within MaxTextLength, end with its zero byte inside the
 * block and touch neither key table. CheckPlacement stops at the first problem and reports the
 * table, the key and which of the key's strings it is. DescribePlacement turns that verdict into
 * one sentence.
 */
#include "image/Placement.hpp"

#include <algorithm>

#include "model/TextLimits.hpp"

namespace tessara {

std::vector<WrittenEntry> WrittenEntries(const LayoutState& state) {
  std::vector<WrittenEntry> entries;
  entries.reserve(2 * KeyCount);
  const auto add = [&](std::uint16_t table, bool english, bool withStrings) {
    const BankKeys& bank = (english ? state.englishTable : state.russianTable)[Bank::Working];
    for (int k = 0; k < KeyCount; ++k) {
      const auto position = static_cast<std::uint16_t>(table + EntrySize * k);
      entries.push_back({position, english, k, &bank[static_cast<std::size_t>(k)], withStrings});
    }
  };
  // With the language switch off, the Russian table's slots take the English records without their
  // strings, so both tables point at the same English strings. Those strings are written once,
  // with the English table.
  if (state.languageSwitchOff) {
    add(state.russianTableOffset, true, false);
  } else {
    add(state.russianTableOffset, false, true);
  }
  add(state.englishTableOffset, true, true);
  return entries;
}

namespace {

// The problem of one string at `address` with `length` characters before its zero byte.
PlacementProblem CheckString(const LayoutState& state, std::uint32_t address, std::uint32_t length,
                             const std::string& text) {
  if (text.size() > MaxTextLength) {
    return PlacementProblem::TextTooLong;
  }
  const std::uint64_t first = address;
  // The zero byte follows max(Len, text size) characters, counted in 64 bits so that no sum wraps.
  // Len 5 and text "ab" at offset 100 put it at 105.
  const std::uint64_t zeroByte =
      first + std::max<std::uint64_t>(length, static_cast<std::uint64_t>(text.size()));
  if (zeroByte >= BlockSize) {
    return PlacementProblem::OutsideBlock;
  }
  for (const std::uint64_t table : {state.englishTableOffset, state.russianTableOffset}) {
    // This is an overlap when the span from first to the zero byte meets table up to table +
    // TableSize.
    if (first < table + TableSize && zeroByte >= table) {
      return PlacementProblem::OverlapsTable;
    }
  }
  return PlacementProblem::None;
}

}  // namespace

PlacementVerdict CheckPlacement(const LayoutState& state) {
  for (const WrittenEntry& entry : WrittenEntries(state)) {
    if (!entry.withStrings) {
      continue;
    }
    const KeyRecord& key = *entry.record;
    auto problem = CheckString(state, key.capsOnAddress, key.length, key.capsOnText);
    if (problem != PlacementProblem::None) {
      return {problem, entry.english, entry.key, false, key.capsOnAddress, {}};
    }
    // Equal addresses mean the key has no separate Caps-Off string, so there is nothing more to
    // check for it.
    if (key.capsOffAddress != key.capsOnAddress) {
      problem = CheckString(state, key.capsOffAddress, key.length, key.capsOffText);
      if (problem != PlacementProblem::None) {
        return {problem, entry.english, entry.key, true, key.capsOffAddress, {}};
      }
    }
  }
  return {};
}

std::string DescribePlacement(const PlacementVerdict& verdict) {
  const std::string string = std::string(verdict.english ? "English" : "Russian") + " key " +
                             std::to_string(verdict.key) + " " +
                             (verdict.capsOff ? "Caps-Off" : "Caps-On") + " string at offset " +
                             std::to_string(verdict.address);
  switch (verdict.problem) {
    case PlacementProblem::None:
      return "every string fits the block";
    case PlacementProblem::TextTooLong:
      return string + " is longer than 255 characters";
    case PlacementProblem::OutsideBlock:
      return string + " runs past the end of the 500-byte block";
    case PlacementProblem::OverlapsTable:
      return string + " overlaps a key table";
    case PlacementProblem::CapsOffUnlikeLen:
      return string + " is not as long as the key's length, or holds a zero byte";
    case PlacementProblem::BlockUnlike:
      return "the block built fails the key table check: " + DescribeBlockCheck(verdict.block);
  }
  return {};
}

}  // namespace tessara
