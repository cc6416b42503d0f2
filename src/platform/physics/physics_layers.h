#pragma once
// Named layers and the 32 x 32 layer-collision matrix: which pairs of layers meet, so that
// their volumes pair and report. Every pair of layers meets until a settings record or game
// code says otherwise. Settings record (data/physics.json):
//   {"layers": {"Default": 0, "unit": 8, ...}, "pairs": [["unit", "unit"], ["unit", "Default"]]}
// With "pairs", only the pairs of layers it lists meet (a layer meets itself only if listed).

#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {

class PhysicsLayers {
 public:
  static constexpr int kCount = 32;

  PhysicsLayers();

  // Replaces names and matrix with the record's. Throws DataError naming `file` and the field.
  void Apply(const nlohmann::json& record, const std::string& file);
  // Reads and applies a settings file; a missing or malformed file is a DataError.
  void Load(const std::string& path);

  // The layer number of a name, or -1 when no layer has that name.
  int ByName(std::string_view name) const;
  // Layer numbers outside 0-31 never collide with anything.
  bool Collide(int a, int b) const;
  void SetCollide(int a, int b, bool collide);

 private:
  std::map<std::string, int, std::less<>> names_;
  uint32_t rows_[kCount];  // bit b of rows_[a]: layers a and b collide
};

}  // namespace engine
