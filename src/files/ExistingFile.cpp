/*
 * Answers what is at a path before a command reads or writes it, and reads small inputs whole.
 * DescribeExisting resolves links itself with FollowLinks and then looks at the final name without
 * following it, so a dangling link reads as nothing. OpenRegularFile checks the name, opens it,
 * then checks the open handle, and ReadSmallFile relies on it before reading in bounded pieces.
 */
#include "files/ExistingFile.hpp"

#include <algorithm>

#include "files/FileSteps.hpp"

namespace tessara::files {

namespace fs = std::filesystem;

namespace {

// Link and Other have no ExistingKind of their own, so both fall to Unknown.
ExistingKind KindOf(FileKind kind) {
  switch (kind) {
    case FileKind::None:
      return ExistingKind::None;
    case FileKind::Regular:
      return ExistingKind::Regular;
    case FileKind::Folder:
      return ExistingKind::Folder;
    case FileKind::Fifo:
      return ExistingKind::Fifo;
    case FileKind::Device:
      return ExistingKind::Device;
    case FileKind::Socket:
      return ExistingKind::Socket;
    case FileKind::Link:
    case FileKind::Other:
      break;
  }
  return ExistingKind::Unknown;
}

}  // namespace

ExistingFile DescribeExisting(const fs::path& path, FileOps& ops) {
  ExistingFile existing;
  fs::path real;
  if ((existing.error = steps::FollowLinks(ops, path, real))) {
    existing.kind = ExistingKind::Unknown;
    return existing;
  }
  FileInfo info;
  // Links were already resolved, and a missing final name leaves kind None with no error, which is
  // how a dangling link counts as nothing.
  if (const auto error = ops.PathInfo(real, false, info)) {
    if (error != std::errc::no_such_file_or_directory) {
      existing.kind = ExistingKind::Unknown;
      existing.error = error;
    }
    return existing;
  }
  existing.kind = KindOf(info.kind);
  existing.size = info.kind == FileKind::Regular ? info.size : 0;
  return existing;
}

FileKind KindAt(const std::filesystem::path& path, FileOps& ops) {
  switch (DescribeExisting(path, ops).kind) {
    case ExistingKind::None:
      return FileKind::None;
    case ExistingKind::Regular:
      return FileKind::Regular;
    case ExistingKind::Folder:
      return FileKind::Folder;
    case ExistingKind::Fifo:
      return FileKind::Fifo;
    case ExistingKind::Device:
      return FileKind::Device;
    case ExistingKind::Socket:
      return FileKind::Socket;
    case ExistingKind::Unknown:
      break;
  }
  return FileKind::Other;
}

bool SameFile(const fs::path& a, const fs::path& b, FileOps& ops) {
  FileInfo first;
  FileInfo second;
  // A failure on either look gives false, and the second path is not looked at when the first
  // fails.
  return !ops.PathInfo(a, true, first) && !ops.PathInfo(b, true, second) &&
         first.device == second.device && first.inode == second.inode;
}

OpenedFile OpenRegularFile(const fs::path& path, OwnedHandle& handle, FileOps& ops) {
  OpenedFile opened;
  // A NotRegular found on the open handle leaves the file open in `handle`, for its owner to
  // close.
  if ((opened.error = ops.PathInfo(path, true, opened.info))) {
    opened.check = OpenCheck::CannotOpen;
  } else if (opened.info.kind != FileKind::Regular) {
    opened.check = OpenCheck::NotRegular;
  } else if ((opened.error = ops.Open(path, OpenMode::Read, handle.Receive()))) {
    opened.check = OpenCheck::CannotOpen;
  } else if ((opened.error = ops.Info(handle.get(), opened.info))) {
    opened.check = OpenCheck::StatusFailed;
  } else if (opened.info.kind != FileKind::Regular) {
    opened.check = OpenCheck::NotRegular;
  }
  return opened;
}

SmallFile ReadSmallFile(const fs::path& path, std::size_t maxBytes, FileOps& ops) {
  SmallFile file;
  // Every refusal empties the bytes, so only an Ok result carries data.
  const auto fail = [&](SmallFileOutcome outcome, std::error_code error = {}) {
    file.outcome = outcome;
    file.error = error;
    file.bytes.clear();
    return file;
  };
  OwnedHandle handle(ops);
  const OpenedFile opened = OpenRegularFile(path, handle, ops);
  switch (opened.check) {
    case OpenCheck::Ok:
      break;
    case OpenCheck::CannotOpen:
      return fail(SmallFileOutcome::CannotOpen, opened.error);
    case OpenCheck::NotRegular:
      return fail(SmallFileOutcome::NotRegular);
    case OpenCheck::StatusFailed:
      return fail(SmallFileOutcome::ReadFailed, opened.error);
  }
  // The size seen at opening is checked first, so a file already too large is refused without a
  // single read.
  if (opened.info.size > maxBytes) {
    return fail(SmallFileOutcome::TooLarge, std::make_error_code(std::errc::file_too_large));
  }
  // Read in pieces until the end of the file: one that grew past the limit since it was
  // looked at is refused as soon as it shows more than the limit.
  constexpr std::size_t Piece = 64 * 1024;
  std::size_t got = 0;
  for (;;) {
    // Never more than one byte past the limit in all.
    file.bytes.resize(got + std::min(Piece, maxBytes - got) + 1);
    std::size_t done = 0;
    if (const auto error = ops.Read(handle.get(), got, std::span(file.bytes).subspan(got), done)) {
      return fail(SmallFileOutcome::ReadFailed, error);
    }
    // maxBytes - got cannot wrap, since got above maxBytes returns before the next resize.
    got += done;
    if (got > maxBytes) {
      return fail(SmallFileOutcome::TooLarge, std::make_error_code(std::errc::file_too_large));
    }
    if (done == 0) {
      break;
    }
  }
  file.bytes.resize(got);
  return file;
}

}  // namespace tessara::files
