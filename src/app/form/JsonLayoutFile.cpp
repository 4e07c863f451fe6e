/*
 * Reads a file of limited size and parses it as a JSON layout, turning each failure into a refusal
 * that names the file, the problem, and either the system error or the parser's refusal.
 */
#include "app/form/JsonLayoutFile.hpp"

#include <string_view>

#include "files/ExistingFile.hpp"

namespace tessara::form {

JsonLayoutFileRead ReadJsonLayoutFile(const std::filesystem::path& file) {
  JsonLayoutFileRead read;
  read.refusal.file = file;
  const files::SmallFile small = files::ReadSmallFile(file, files::MaxJsonLayoutSize);
  // The error is copied whatever the outcome; the refusal counts only when layout stays empty.
  read.refusal.reason = small.error;
  switch (small.outcome) {
    case files::SmallFileOutcome::Ok:
      break;
    case files::SmallFileOutcome::CannotOpen:
    case files::SmallFileOutcome::ReadFailed:
      read.refusal.problem = message::JsonFileProblem::CannotOpen;
      return read;
    case files::SmallFileOutcome::NotRegular:
      read.refusal.problem = message::JsonFileProblem::NotRegularFile;
      // Only this case looks up what the path actually is, for the message.
      read.refusal.kind = files::KindAt(file);
      return read;
    case files::SmallFileOutcome::TooLarge:
      read.refusal.problem = message::JsonFileProblem::TooLarge;
      return read;
  }
  // The bytes are viewed as text without a copy, so parsing has to finish while small still holds
  // them.
  const std::string_view text(reinterpret_cast<const char*>(small.bytes.data()),
                              small.bytes.size());
  files::JsonLayoutRead parsed = files::ParseLayoutJson(text);
  if (!parsed.layout) {
    read.refusal.problem = message::JsonFileProblem::NotLayout;
    read.refusal.refusal = std::move(parsed.refusal);
    return read;
  }
  read.layout = std::move(parsed.layout);
  return read;
}

}  // namespace tessara::form
