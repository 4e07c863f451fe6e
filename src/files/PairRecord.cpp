/*
 * Encodes and reads the record of a pair write: the magic "TSPAIR01", a 2-byte move count, then
 * for each move the temporary name and the target name as a 2-byte length followed by UTF-8 bytes,
 * and finally an 8-byte checksum of everything before it. ReadPairRecord returns an error only
 * when the system fails to open, inspect or read the file; any content it does not accept gives
 * valid false with no error. A record is accepted only if its names end exactly where the checksum
 * begins.
 */
#include "files/PairRecord.hpp"

#include <array>
#include <string>
#include <string_view>

#include "files/FileSteps.hpp"
#include "model/ByteOrder.hpp"

namespace tessara::files::steps {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view Magic = "TSPAIR01";
constexpr std::size_t MaxRecordSize = 64 * 1024;

void PutName(std::vector<std::uint8_t>& out, const fs::path& name) {
  const std::u8string text = name.u8string();
  // The length is the UTF-8 byte count, not the character count.
  AppendLittleEndian(out, text.size(), 2);
  out.insert(out.end(), text.begin(), text.end());
}

// A plain file name: no folder part, not "." or "..".
bool PlainName(const fs::path& name) {
  return !name.empty() && name == name.filename() && name != "." && name != "..";
}

}  // namespace

std::vector<std::uint8_t> EncodePairRecord(const std::vector<PairMove>& moves) {
  std::vector<std::uint8_t> out(Magic.begin(), Magic.end());
  AppendLittleEndian(out, moves.size(), 2);
  for (const PairMove& move : moves) {
    PutName(out, move.temporary);
    PutName(out, move.target);
  }
  AppendLittleEndian(out, Checksum(out), 8);
  return out;
}

PairRecordRead ReadPairRecord(FileOps& ops, const fs::path& path) {
  PairRecordRead read;
  OwnedHandle file(ops);
  if ((read.error = ops.Open(path, OpenMode::Read, file.Receive()))) {
    return read;
  }
  FileInfo info;
  if ((read.error = ops.Info(file.get(), info))) {
    return read;
  }
  // The smallest accepted record is 8 + 2 + 8 = 18 bytes, a record of no moves; anything not a
  // regular file or over 64 KiB is left unread.
  if (info.kind != FileKind::Regular || info.size > MaxRecordSize ||
      info.size < Magic.size() + 2 + 8) {
    return read;
  }
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(info.size));
  std::size_t got = 0;
  if ((read.error = ReadWhole(ops, file.get(), 0, bytes, got))) {
    return read;
  }
  if (got != bytes.size()) {
    return read;
  }
  const std::span<const std::uint8_t> all(bytes);
  // The last 8 bytes are the checksum and body is where they begin; the names must end exactly
  // there. Example: one move with names of 5 and 3 bytes gives 8 + 2 + 7 + 5 + 8 = 30 bytes, body
  // 22.
  const std::size_t body = bytes.size() - 8;
  if (!std::equal(Magic.begin(), Magic.end(), bytes.begin()) ||
      LittleEndian(all, body, 8) != Checksum(all.first(body))) {
    return read;
  }
  std::size_t at = Magic.size();
  const auto count = LittleEndian(all, at, 2);
  at += 2;
  // Each name read checks that its length field and then its bytes lie before the checksum, then
  // that the result is a plain name; it advances at past the name.
  const auto name = [&](fs::path& out) {
    if (at + 2 > body) {
      return false;
    }
    const auto length = static_cast<std::size_t>(LittleEndian(all, at, 2));
    at += 2;
    if (at + length > body) {
      return false;
    }
    out = fs::path(std::u8string(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                                 bytes.begin() + static_cast<std::ptrdiff_t>(at + length)));
    at += length;
    return PlainName(out);
  };
  // The count is at most 65535, and each move consumes at least four bytes or fails, so a count
  // larger than the body supports ends the loop early as invalid.
  for (std::uint64_t i = 0; i < count; ++i) {
    PairMove move;
    if (!name(move.temporary) || !IsTemporaryName(move.temporary) || !name(move.target)) {
      return read;
    }
    read.moves.push_back(move);
  }
  // Bytes left between the last name and the checksum also make the record invalid.
  read.valid = at == body;
  if (!read.valid) {
    read.moves.clear();
  }
  return read;
}

}  // namespace tessara::files::steps
