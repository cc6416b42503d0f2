#pragma once
// Named materials loaded from data (data/materials/*.json, one material a file, named by the
// file's stem). Renderers that name a material share the library's copy.

#include <map>
#include <string>
#include <string_view>

#include "platform/gfx/material.h"

namespace engine {

class FieldReader;

class MaterialLibrary {
 public:
  static MaterialLibrary& Instance();

  // Reads every *.json file of `folder`; throws DataError naming the file and field on bad
  // data. A missing folder loads nothing. Materials already present are replaced.
  void LoadFolder(const std::string& folder);
  void Add(MaterialPtr material);
  // nullptr when no material has that name.
  MaterialPtr Find(std::string_view name) const;
  void Clear() { materials_.clear(); }

  // Reads a material record (color, rimColor, rimSize, rim, textureOffset, transparent) into
  // `out`; fields absent keep their values.
  static void ReadMaterial(const FieldReader& fields, Material& out);

 private:
  std::map<std::string, MaterialPtr, std::less<>> materials_;
};

}  // namespace engine
