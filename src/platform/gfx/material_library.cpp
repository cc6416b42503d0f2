/*
 * Keeps one process-wide map from names to shared materials and fills it from JSON records.
 * LoadFolder turns each file into a fresh Material through ReadMaterial, which MeshRenderer also
 * uses for inline records, and hands it to Add. Find gives out the stored pointer itself, so its
 * callers share one object.
 */
#include "platform/gfx/material_library.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/data/field_reader.h"
#include "platform/data/json_file.h"

namespace engine {

MaterialLibrary& MaterialLibrary::Instance() {
  static MaterialLibrary library;
  return library;
}

void MaterialLibrary::Add(MaterialPtr material) {
  if (!material) return;
  // The key is a copy of the name, so renaming the material later does not move its entry.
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
  // With an error code the test returns false instead of throwing when the path cannot be
  // examined.
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) return;
  for (const auto& path : JsonFile::ListFolder(folder)) {
    const nlohmann::json record = JsonFile::Read(path);
    const std::string shown = JsonFile::Shown(path);
    if (!record.is_object()) throw DataError(shown, "", "expected a material record");
    auto material = std::make_shared<Material>();
    material->name = path.stem().string();
    FieldReader fields(record, shown, "", nullptr);
    ReadMaterial(fields, *material);
    fields.CheckAllRead();
    // Added file by file: if a later file throws, the earlier ones stay loaded.
    Add(std::move(material));
  }
}

}  // namespace engine
