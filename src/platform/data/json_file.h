#pragma once
// Reading a whole JSON data file, with failures reported as DataError naming the file.

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {

class JsonFile {
 public:
  // Throws DataError when the file is missing, unreadable or not valid JSON.
  static nlohmann::json Read(const std::filesystem::path& file);
  // Every *.json below `folder` (recursive), sorted by path; DataError when it is no folder.
  static std::vector<std::filesystem::path> ListFolder(const std::filesystem::path& folder);
  // The name a file goes by in messages.
  static std::string Shown(const std::filesystem::path& file);
};

}  // namespace engine
