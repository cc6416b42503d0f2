/*
 * Turns a settings record into a map from layer name to number and a matrix held as one 32-bit
 * mask per layer, then answers lookups from both. Apply builds the two in locals and stores them
 * only once the whole record has been checked, so a DataError leaves the previous settings in
 * force. Every write to the matrix sets or clears the bits of both layers, which is why Collide
 * can read just one row. Layer numbers are range-checked before they index a row or become a shift
 * count.
 */
#include "platform/physics/physics_layers.h"

#include "platform/data/data_error.h"
#include "platform/data/json_file.h"

namespace engine {

PhysicsLayers::PhysicsLayers() {
  for (uint32_t& row : rows_) row = ~0u;
  names_["Default"] = 0;
}

void PhysicsLayers::Apply(const nlohmann::json& record, const std::string& file) {
  if (!record.is_object()) throw DataError(file, "(root)", "expected an object");
  // Without this check a misspelt "pairs" would go unnoticed and leave every layer meeting every
  // other.
  for (const auto& [field, value] : record.items()) {
    if (field != "layers" && field != "pairs") {
      throw DataError(file, field, "unknown field (expected \"layers\" and \"pairs\")");
    }
  }
  // Starts empty, so "Default" from the constructor survives only if the record lists it. Without
  // "layers" no name is known, and any entry in "pairs" fails.
  std::map<std::string, int, std::less<>> names;
  if (const auto it = record.find("layers"); it != record.end()) {
    if (!it->is_object()) throw DataError(file, "layers", "expected an object of name: number");
    for (const auto& [name, value] : it->items()) {
      // Read as 64 bits: 4294967307 must not wrap round to layer 11.
      if (!value.is_number_integer() || value.get<int64_t>() < 0 ||
          value.get<int64_t>() >= kCount) {
        throw DataError(file, "layers." + name, "expected a layer number from 0 to 31");
      }
      names[name] = static_cast<int>(value.get<int64_t>());
    }
  }
  // Without a list every pair of layers meets; with one, only the pairs it names.
  const auto it = record.find("pairs");
  uint32_t rows[kCount];
  // An empty "pairs" list still counts as a list: all rows stay 0 and no layers meet.
  for (uint32_t& row : rows) row = it == record.end() ? ~0u : 0u;
  if (it != record.end()) {
    if (!it->is_array()) throw DataError(file, "pairs", "expected a list of layer-name pairs");
    for (size_t i = 0; i < it->size(); ++i) {
      const auto& pair = (*it)[i];
      const std::string field = "pairs[" + std::to_string(i) + "]";
      if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string()) {
        throw DataError(file, field, "expected two layer names");
      }
      int layer[2];
      for (int k = 0; k < 2; ++k) {
        const auto found = names.find(pair[k].get<std::string>());
        if (found == names.end()) {
          throw DataError(file, field, "unknown layer \"" + pair[k].get<std::string>() + "\"");
        }
        layer[k] = found->second;
      }
      // With unit = 8 and Default = 0, ["unit", "Default"] sets bit 0 in rows[8] and bit 8 in
      // rows[0]. ["unit", "unit"] sets bit 8 of rows[8] twice, which is harmless.
      rows[layer[0]] |= 1u << layer[1];
      rows[layer[1]] |= 1u << layer[0];
    }
  }
  names_ = std::move(names);
  std::copy(std::begin(rows), std::end(rows), rows_);
}

void PhysicsLayers::Load(const std::string& path) {
  Apply(JsonFile::Read(path), JsonFile::Shown(path));
}

int PhysicsLayers::ByName(std::string_view name) const {
  const auto it = names_.find(name);
  return it == names_.end() ? -1 : it->second;
}

bool PhysicsLayers::Collide(int a, int b) const {
  // ByName's -1 for an unknown name ends here as false, not as a negative index.
  if (a < 0 || a >= kCount || b < 0 || b >= kCount) return false;
  return (rows_[a] >> b) & 1u;
}

void PhysicsLayers::SetCollide(int a, int b, bool collide) {
  // Out-of-range numbers are ignored silently, so passing on a failed ByName changes nothing.
  if (a < 0 || a >= kCount || b < 0 || b >= kCount) return;
  if (collide) {
    rows_[a] |= 1u << b;
    rows_[b] |= 1u << a;
  } else {
    rows_[a] &= ~(1u << b);
    rows_[b] &= ~(1u << a);
  }
}

}  // namespace engine
