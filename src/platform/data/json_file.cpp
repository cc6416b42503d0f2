#include "platform/data/json_file.h"

#include <sys/stat.h>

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

namespace {

namespace fs = std::filesystem;

// Walks `folder` depth first, following links to folders once each; `seen` holds the folders
// being or already walked (device and inode), so a link back into one is named, not looped.
void ListInto(const fs::path& folder, std::vector<std::pair<dev_t, ino_t>>& seen,
              std::vector<fs::path>& files) {
  struct stat st {};
  if (::stat(folder.c_str(), &st) != 0) {
    throw DataError(JsonFile::Shown(folder), "(folder)", "cannot be read");
  }
  const std::pair<dev_t, ino_t> id{st.st_dev, st.st_ino};
  if (std::find(seen.begin(), seen.end(), id) != seen.end()) {
    throw DataError(JsonFile::Shown(folder), "(folder)",
                    "a link back to a folder already read (the data would be read twice)");
  }
  seen.push_back(id);
  std::error_code ec;
  std::vector<fs::path> entries;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    entries.push_back(it->path());
  }
  if (ec) throw DataError(JsonFile::Shown(folder), "(folder)", "cannot be listed: " + ec.message());
  std::sort(entries.begin(), entries.end());
  for (const fs::path& entry : entries) {
    std::error_code statError;
    const fs::file_status status = fs::status(entry, statError);
    const bool json = entry.extension() == ".json";
    if (statError) {
      // A link that leads nowhere (or round in a circle) may hide data: name it.
      throw DataError(JsonFile::Shown(entry), "(file)",
                      "a link that leads nowhere (" + statError.message() + ")");
    }
    if (fs::is_directory(status)) {
      if (json) throw DataError(JsonFile::Shown(entry), "(file)", "is a folder, not a file");
      ListInto(entry, seen, files);
    } else if (json) {
      // FIFOs and devices are listed too: reading refuses them by name, never waiting.
      files.push_back(entry);
    }
  }
}

}  // namespace

std::vector<std::filesystem::path> JsonFile::ListFolder(const std::filesystem::path& folder) {
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) {
    throw DataError(Shown(folder), "(folder)", "no such folder");
  }
  std::vector<std::pair<dev_t, ino_t>> seen;
  std::vector<fs::path> files;
  ListInto(folder, seen, files);
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace engine
