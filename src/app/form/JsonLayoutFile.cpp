#include "app/form/JsonLayoutFile.hpp"

#include <fstream>
#include <string>
#include <system_error>

#include "files/FileStatus.hpp"

namespace tessara::form {

namespace fs = std::filesystem;

JsonLayoutFileRead ReadJsonLayoutFile(const fs::path& file) {
  JsonLayoutFileRead read;
  read.refusal.file = file;
  const auto refuse = [&](message::JsonFileProblem problem) {
    read.refusal.problem = problem;
    return read;
  };
  std::error_code error;
  const fs::file_type type = fs::status(file, error).type();
  if (type == fs::file_type::not_found || type == fs::file_type::directory || error) {
    read.refusal.reason = files::WhyUnopenable(file);
    return refuse(message::JsonFileProblem::CannotOpen);
  }
  if (type != fs::file_type::regular) {
    return refuse(message::JsonFileProblem::NotRegularFile);
  }
  const std::uintmax_t size = fs::file_size(file, error);
  if (!error && size > files::MaxJsonLayoutSize) {
    read.refusal.size = size;
    return refuse(message::JsonFileProblem::TooLarge);
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    read.refusal.reason = files::WhyUnopenable(file);
    return refuse(message::JsonFileProblem::CannotOpen);
  }
  // One byte more than the limit tells a file that grew since its size was asked.
  std::string text(files::MaxJsonLayoutSize + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<std::size_t>(in.gcount()));
  if (text.size() > files::MaxJsonLayoutSize) {
    read.refusal.size = text.size();
    return refuse(message::JsonFileProblem::TooLarge);
  }
  files::JsonLayoutRead parsed = files::ParseLayoutJson(text);
  if (!parsed.layout) {
    read.refusal.refusal = std::move(parsed.refusal);
    return refuse(message::JsonFileProblem::NotLayout);
  }
  read.layout = std::move(parsed.layout);
  return read;
}

}  // namespace tessara::form
