#include "platform/gfx/material_library.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/data/field_reader.h"

namespace engine {

MaterialLibrary& MaterialLibrary::Instance() {
  static MaterialLibrary library;
  return library;
}

void MaterialLibrary::Add(MaterialPtr material) {
  if (!material) return;
  std::string name = material->name;
  materials_[std::move(name)] = std::move(material);
}

MaterialPtr MaterialLibrary::Find(std::string_view name) const {
  auto it = materials_.find(name);
  return it == materials_.end() ? nullptr : it->second;
}

void MaterialLibrary::ReadMaterial(const FieldReader& fields, Material& out) {
  fields.Read("color", out.color);
  fields.Read("rimColor", out.rimColor);
  fields.Read("rimSize", out.rimSize);
  fields.Read("rim", out.rimOn);
  fields.Read("textureOffset", out.textureOffset);
  fields.Read("transparent", out.transparent);
}

void MaterialLibrary::LoadFolder(const std::string& folder) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return;
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    if (entry.path().extension() == ".json") files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());  // same order on every machine
  for (const auto& path : files) {
    std::ifstream in(path);
    nlohmann::json record = nlohmann::json::parse(in, nullptr, false);
    if (record.is_discarded() || !record.is_object()) {
      throw DataError(path.string(), "", "not a JSON object");
    }
    auto material = std::make_shared<Material>();
    material->name = path.stem().string();
    FieldReader fields(record, path.string(), "", nullptr);
    ReadMaterial(fields, *material);
    Add(std::move(material));
  }
}

}  // namespace engine
