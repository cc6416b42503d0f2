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
  std::stringstream text;
  text << in.rdbuf();
  try {
    return nlohmann::json::parse(text.str());
  } catch (const nlohmann::json::parse_error& e) {
    throw DataError(Shown(file), "byte " + std::to_string(e.byte), "not valid JSON");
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
