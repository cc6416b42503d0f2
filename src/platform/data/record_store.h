#pragma once
// Named JSON records stored as files of the data folder: the record "GameConf" is the file
// "GameConf.json" there, "units/Wolf" the file "units/Wolf.json". Each is read once, on first
// use, and kept for the life of the world.

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "platform/scene/world.h"

namespace engine {

class RecordStore : public WorldSystem {
 public:
  explicit RecordStore(World& /*world*/) {}

  // The folder records are read from; records already read stay.
  void SetFolder(std::filesystem::path folder) { folder_ = std::move(folder); }
  const std::filesystem::path& Folder() const { return folder_; }

  // The record of that name. Throws DataError when the file is absent or not valid JSON.
  const nlohmann::json& Record(std::string_view name);
  // Whether a record of that name exists (read or not).
  bool Has(std::string_view name) const;
  // The file the record comes from, as messages name it.
  std::string FileOf(std::string_view name) const;

 private:
  std::filesystem::path PathOf(std::string_view name) const;

  std::filesystem::path folder_ = ".";
  std::map<std::string, nlohmann::json, std::less<>> records_;
};

}  // namespace engine
