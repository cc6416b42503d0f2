#include "platform/data/record_store.h"

#include "platform/data/data_error.h"
#include "platform/data/json_file.h"

namespace engine {

std::filesystem::path RecordStore::PathOf(std::string_view name) const {
  return folder_ / (std::string(name) + ".json");
}

std::string RecordStore::FileOf(std::string_view name) const {
  return JsonFile::Shown(PathOf(name));
}

const nlohmann::json& RecordStore::Record(std::string_view name) {
  if (auto it = records_.find(name); it != records_.end()) return it->second;
  const std::filesystem::path path = PathOf(name);
  std::error_code ec;
  if (name.empty() || !std::filesystem::is_regular_file(path, ec)) {
    throw DataError(FileOf(name), std::string(name), "no such record");
  }
  nlohmann::json record = JsonFile::Read(path);
  return records_.emplace(std::string(name), std::move(record)).first->second;
}

bool RecordStore::Has(std::string_view name) const {
  std::error_code ec;
  return records_.contains(name) ||
         (!name.empty() && std::filesystem::is_regular_file(PathOf(name), ec));
}

}  // namespace engine
