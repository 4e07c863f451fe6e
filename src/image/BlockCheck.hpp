#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "model/LayoutState.hpp"

namespace tessara {

// What makes 500 bytes unlike a key table block in the firmware form, checked entry by
// entry: the table at 0 first, then the table at 284, keys 0 to 9 in each.
enum class BlockProblem {
  None,
  FieldTooLarge,        // an entry field of 2^31 or more
  AddressOutsideBlock,  // a string address below the block or 500 or more bytes into it
  AddressOnTable,       // a string address on one of the two tables (0-119, 284-403)
  LengthTooLarge,       // a length of more than 255 characters
  Unterminated,         // a string with no zero byte up to the end of the block
  LengthMismatch,       // a Caps-On string that is not as long as its entry says
};

// The three fields of a table entry, in the order they lie in it.
enum class EntryField { CapsOnAddress, CapsOffAddress, Length };

// The verdict on one block: the first problem found, where it lies and the value that
// showed it. Table, Key, Field and Value mean nothing when the block passes.
struct BlockVerdict {
  BlockProblem problem = BlockProblem::None;
  std::uint32_t blockAddress = 0;          // the phone address the block was checked for
  std::uint16_t table = FirstTableOffset;  // FirstTableOffset or SecondTableOffset
  int key = 0;
  EntryField field = EntryField::CapsOnAddress;
  // The field's value as read: an address for the address and termination problems, the
  // entry's length for the length problems.
  std::uint32_t value = 0;
  // LengthMismatch: the characters of the Caps-On string up to its zero byte.
  std::uint32_t stringLength = 0;

  [[nodiscard]] bool Passes() const { return problem == BlockProblem::None; }
  bool operator==(const BlockVerdict&) const = default;
};

// Whether `block` looks like the key table block of a build whose block lies at phone
// address `blockAddress`. Every entry's fields are below 2^31, its length at most 255; its
// Caps-On string, and its Caps-Off string when the addresses differ, starts inside the
// block clear of both tables and ends with a zero byte at offset 499 at the latest; the
// Caps-On string is exactly as long as the entry says. Keys 0 and 1 need not be shared by
// the two tables, and a Caps-Off string's length is not checked. Reads nothing outside the
// 500 bytes and never throws, whatever they hold.
[[nodiscard]] BlockVerdict CheckBlock(std::span<const std::uint8_t, BlockSize> block,
                                      std::uint32_t blockAddress) noexcept;

// The same for positions 0 to 499 of an image buffer.
[[nodiscard]] BlockVerdict CheckBlock(const ImageBytes& buffer,
                                      std::uint32_t blockAddress) noexcept;

// The verdict in one English sentence, for the command-line tool.
[[nodiscard]] std::string DescribeBlockCheck(const BlockVerdict& verdict);

}  // namespace tessara
