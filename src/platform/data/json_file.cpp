#include "platform/data/json_file.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/data/data_error.h"

namespace engine {

std::string JsonFile::Shown(const std::filesystem::path& file) {
  return file.lexically_normal().generic_string();
}

nlohmann::json JsonFile::Read(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw DataError(Shown(file), "(file)", "cannot be read");
  std::stringstream buffer;
  buffer << in.rdbuf();
  const std::string text = buffer.str();
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    // e.byte counts from 1 and may point one past the end.
    const size_t end = std::min<size_t>(e.byte > 0 ? e.byte - 1 : 0, text.size());
    const auto line = 1 + std::count(text.begin(), text.begin() + end, '\n');
    throw DataError(Shown(file), "line " + std::to_string(line), "not valid JSON");
  }
}

std::vector<std::filesystem::path> JsonFile::ListFolder(const std::filesystem::path& folder) {
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) {
    throw DataError(Shown(folder), "(folder)", "no such folder");
  }
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file() && entry.path().extension() == ".json") {
      files.push_back(entry.path());
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace engine
