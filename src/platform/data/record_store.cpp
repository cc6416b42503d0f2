/*
 * Serves JSON records by name from a map, reading a record's file the first time it is asked for.
 */
#include "platform/data/record_store.h"

#include "platform/data/data_error.h"
#include "platform/data/json_file.h"
#include "platform/storage/storage.h"

namespace engine {

std::filesystem::path RecordStore::PathOf(std::string_view name) const {
  return folder_ / (std::string(name) + ".json");
}

std::string RecordStore::FileOf(std::string_view name) const {
  return JsonFile::Shown(PathOf(name));
}

const nlohmann::json& RecordStore::Record(std::string_view name) {
  if (auto it = records_.find(name); it != records_.end()) return it->second;
  // An empty name would otherwise stand for a file called ".json".
  const std::filesystem::path path = PathOf(name);
  // Anything standing in the file's place (a folder, a FIFO) is read, and refused by name.
  if (name.empty() || !Storage::EntryExists(path.string())) {
    throw DataError(FileOf(name), std::string(name), "no such record");
  }
  nlohmann::json record = JsonFile::Read(path);
  // A std::map never moves its elements, so references handed out earlier stay valid as more
  // records are added. When the read throws, nothing is stored and the next call reads the file
  // again.
  return records_.emplace(std::string(name), std::move(record)).first->second;
}

bool RecordStore::Has(std::string_view name) const {
  return records_.contains(name) || (!name.empty() && Storage::EntryExists(PathOf(name).string()));
}

}  // namespace engine
