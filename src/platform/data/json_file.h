#pragma once
// Reading a whole JSON data file, with failures reported as DataError naming the file.

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class JsonFile {
 public:
  // Lists and records nest at most this deep in a data file; node trees stay well inside it.
  static constexpr int kMaxDepth = 200;

  // Throws DataError when the file is missing, not a regular file (a folder, FIFO or device),
  // larger than Storage::kMaxFileBytes, unreadable, nested too deep or not valid JSON.
  static nlohmann::json Read(const std::filesystem::path& file);
  // The same checks on text already read; `shown` names it in messages.
  static nlohmann::json Parse(std::string_view text, const std::string& shown);
  // Every *.json below `folder` (recursive, links to folders followed), sorted by path.
  // DataError when it is no folder or cannot be listed, and for what has no place in a data
  // folder: a folder named *.json, a link that leads nowhere, a link back to a folder already
  // read.
  static std::vector<std::filesystem::path> ListFolder(const std::filesystem::path& folder);
  // The name a file goes by in messages.
  static std::string Shown(const std::filesystem::path& file);
};

}  // namespace engine
