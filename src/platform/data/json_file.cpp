#include "platform/data/json_file.h"

#include <algorithm>

#include "platform/data/data_error.h"
#include "platform/storage/json_record.h"
#include "platform/storage/storage.h"

namespace engine {

std::string JsonFile::Shown(const std::filesystem::path& file) {
  return file.lexically_normal().generic_string();
}

nlohmann::json JsonFile::Read(const std::filesystem::path& file) {
  Storage::ReadResult read = Storage::ReadFile(file.string());
  if (read.status != Storage::ReadStatus::kOk) {
    throw DataError(Shown(file), "(file)", Storage::Describe(read.status));
  }
  return Parse(read.text, Shown(file));
}

nlohmann::json JsonFile::Parse(std::string_view text, const std::string& shown) {
  if (JsonNestingDepth(text) > kMaxDepth) {
    throw DataError(
        shown, "(file)",
        "lists and records nested deeper than " + std::to_string(kMaxDepth) + " levels");
  }
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    // e.byte counts from 1 and may point one past the end.
    const size_t end = std::min<size_t>(e.byte > 0 ? e.byte - 1 : 0, text.size());
    const auto line = 1 + std::count(text.begin(), text.begin() + end, '\n');
    throw DataError(shown, "line " + std::to_string(line), "not valid JSON");
  } catch (const nlohmann::json::exception& e) {
    // Numbers beyond a double ("1e400") fail without a position.
    std::string what = e.what();
    if (const size_t close = what.find("] "); close != std::string::npos) what.erase(0, close + 2);
    throw DataError(shown, "(file)", "not valid JSON: " + what);
  }
}

std::vector<std::filesystem::path> JsonFile::ListFolder(const std::filesystem::path& folder) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) {
    throw DataError(Shown(folder), "(folder)", "no such folder");
  }
  // Links to folders are not followed (no loops); every *.json entry that is not a folder is
  // listed, so a link that leads nowhere, a FIFO or a device named like a data file is
  // refused by name when it is read rather than skipped in silence.
  std::vector<fs::path> files;
  fs::recursive_directory_iterator it(folder, fs::directory_options::none, ec);
  const fs::recursive_directory_iterator end;
  for (; !ec && it != end; it.increment(ec)) {
    const fs::path& path = it->path();
    if (path.extension() != ".json") continue;
    std::error_code statError;
    const fs::file_status status = it->symlink_status(statError);
    if (!statError && fs::is_directory(status)) continue;
    if (!statError && fs::is_symlink(status) && fs::is_directory(path, statError)) continue;
    files.push_back(path);
  }
  if (ec) throw DataError(Shown(folder), "(folder)", "cannot be listed: " + ec.message());
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace engine
