/*
 * Judges whether 500 bytes hold two well-formed key tables for a given phone address, stopping at
 * the first bad entry. CheckBlock walks the table at FirstTableOffset and then the one at
 * SecondTableOffset, key by key. For each entry it reads the three little-endian fields and tests
 * them in a fixed order: field size, address range, overlap with a table, length, termination,
 * then length match. The first failure becomes a BlockVerdict naming the table, key, field and
 * value read, which DescribeBlockCheck turns into one sentence.
 */
#include "image/BlockCheck.hpp"

#include <array>
#include <cstddef>

#include "model/ByteOrder.hpp"
#include "model/Hex.hpp"
#include "model/TextLimits.hpp"

namespace tessara {

namespace {

using BlockView = std::span<const std::uint8_t, BlockSize>;

// 2^31: a field at or above it fails before any address arithmetic is done with it.
constexpr std::uint32_t FieldLimit = 0x80000000U;

bool OnTable(std::uint32_t offset) noexcept {
  const auto inside = [offset](std::uint32_t table) {
    // Half-open range: with a 120-byte table at 0, offsets 0 to 119 are on it and 120 is not.
    return offset >= table && offset < table + TableSize;
  };
  return inside(FirstTableOffset) || inside(SecondTableOffset);
}

// The offset of the first zero byte from `offset` (below 500) on; BlockSize when the block
// ends first.
std::size_t ZeroFrom(BlockView block, std::uint32_t offset) noexcept {
  // The caller passes an offset already checked to be below BlockSize, so the scan starts inside
  // the block.
  for (std::size_t i = offset; i < BlockSize; ++i) {
    if (block[i] == 0) {
      return i;
    }
  }
  return BlockSize;
}

std::size_t IndexOf(EntryField field) noexcept {
  return static_cast<std::size_t>(field);
}

}  // namespace

BlockVerdict CheckBlock(BlockView block, std::uint32_t blockAddress) noexcept {
  for (const std::uint16_t table : {FirstTableOffset, SecondTableOffset}) {
    for (int k = 0; k < KeyCount; ++k) {
      // Entries lie EntrySize bytes apart, key k's at table plus k times EntrySize, with its three
      // fields at +0, +4 and +8.
      const std::size_t entry = table + EntrySize * static_cast<std::size_t>(k);
      const std::array<std::uint32_t, 3> fields = {LittleEndian32(block, entry),
                                                   LittleEndian32(block, entry + 4),
                                                   LittleEndian32(block, entry + 8)};
      const auto fail = [&](BlockProblem problem, EntryField field, std::uint32_t length = 0) {
        return BlockVerdict{problem, blockAddress, table, k, field, fields[IndexOf(field)], length};
      };

      for (const EntryField field :
           {EntryField::CapsOnAddress, EntryField::CapsOffAddress, EntryField::Length}) {
        if (fields[IndexOf(field)] >= FieldLimit) {
          return fail(BlockProblem::FieldTooLarge, field);
        }
      }

      // The strings the entry points at: the Caps-On one, and the Caps-Off one only when its
      // address differs.
      const bool separate =
          fields[IndexOf(EntryField::CapsOffAddress)] != fields[IndexOf(EntryField::CapsOnAddress)];
      const std::size_t strings = separate ? 2 : 1;
      constexpr std::array<EntryField, 2> stringFields = {EntryField::CapsOnAddress,
                                                          EntryField::CapsOffAddress};
      std::array<std::uint32_t, 2> offsets{};
      for (std::size_t s = 0; s < strings; ++s) {
        const std::uint32_t address = fields[IndexOf(stringFields[s])];
        // Testing address < blockAddress first keeps the unsigned subtraction from wrapping. For
        // example, block 0x00010000 and address 0x00010078 give offset 120, just after the first
        // table.
        if (address < blockAddress || address - blockAddress >= BlockSize) {
          return fail(BlockProblem::AddressOutsideBlock, stringFields[s]);
        }
        offsets[s] = address - blockAddress;
        if (OnTable(offsets[s])) {
          return fail(BlockProblem::AddressOnTable, stringFields[s]);
        }
      }

      const std::uint32_t length = fields[IndexOf(EntryField::Length)];
      if (length > MaxTextLength) {
        return fail(BlockProblem::LengthTooLarge, EntryField::Length);
      }

      std::array<std::size_t, 2> zeros{};
      for (std::size_t s = 0; s < strings; ++s) {
        zeros[s] = ZeroFrom(block, offsets[s]);
        if (zeros[s] == BlockSize) {
          return fail(BlockProblem::Unterminated, stringFields[s]);
        }
      }

      // Only the Caps-On string's length is compared, while a separate Caps-Off string only needs
      // a zero byte. For example, "abc" at offset 120 with its zero at 123 gives 3, which matches
      // a length field of 3.
      const auto capsOnLength = static_cast<std::uint32_t>(zeros[0] - offsets[0]);
      if (capsOnLength != length) {
        return fail(BlockProblem::LengthMismatch, EntryField::Length, capsOnLength);
      }
    }
  }
  // A passing verdict keeps the defaults, problem None, with only the block address filled in.
  BlockVerdict passed;
  passed.blockAddress = blockAddress;
  return passed;
}

BlockVerdict CheckBlock(const ImageBytes& buffer, std::uint32_t blockAddress) noexcept {
  // Reads buffer positions 0 to 499 as the fixed-size block.
  return CheckBlock(BlockView(buffer.data(), BlockSize), blockAddress);
}

namespace {

const char* FieldName(EntryField field) {
  switch (field) {
    case EntryField::CapsOnAddress:
      return "Caps-On address";
    case EntryField::CapsOffAddress:
      return "Caps-Off address";
    case EntryField::Length:
      return "length";
  }
  // Reached only for a value outside the three enumerators.
  return "";
}

}  // namespace

std::string DescribeBlockCheck(const BlockVerdict& verdict) {
  if (verdict.Passes()) {
    return "the 500 bytes at " + Hex(verdict.blockAddress, 8) + " form a valid key table block";
  }
  const std::string where = std::string(verdict.table == FirstTableOffset ? "first" : "second") +
                            " table (offset " + std::to_string(verdict.table) + "), key " +
                            std::to_string(verdict.key) + ": ";
  const std::string field = FieldName(verdict.field);
  // Only an address inside the block has an offset to show.
  const auto offset = [&verdict] {
    // Used only for AddressOnTable and Unterminated, whose addresses have passed the range test,
    // so the subtraction cannot wrap.
    return " (block offset " + std::to_string(verdict.value - verdict.blockAddress) + ")";
  };
  switch (verdict.problem) {
    case BlockProblem::None:
      break;
    case BlockProblem::FieldTooLarge:
      return where + field + " " + Hex(verdict.value, 8) + " is 2^31 or more";
    case BlockProblem::AddressOutsideBlock:
      return where + field + " " + Hex(verdict.value, 8) + " lies outside the 500-byte block at " +
             Hex(verdict.blockAddress, 8);
    case BlockProblem::AddressOnTable:
      return where + field + " " + Hex(verdict.value, 8) + offset() + " lies on a key table";
    case BlockProblem::LengthTooLarge:
      return where + "length " + std::to_string(verdict.value) + " is more than 255";
    case BlockProblem::Unterminated:
      return where + "the string at " + field + " " + Hex(verdict.value, 8) + offset() +
             " has no zero byte before the end of the block";
    case BlockProblem::LengthMismatch:
      return where + "length " + std::to_string(verdict.value) + " differs from the " +
             std::to_string(verdict.stringLength) + " characters of its Caps-On string";
  }
  // Passes has already handled None, so the empty string is only a fallback.
  return {};
}

}  // namespace tessara
