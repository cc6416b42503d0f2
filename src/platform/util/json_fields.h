#pragma once
// Small checked reads from raw JSON records, for data files that are not component records
// (animator controllers, clip sets, sound libraries). Every failure is a DataError naming the
// file and the field path.

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "platform/data/data_error.h"

namespace engine::jsonf {

using Json = nlohmann::json;

// `path.key`, or `key` at the top level.
inline std::string Join(const std::string& path, std::string_view key) {
  return path.empty() ? std::string(key) : path + "." + std::string(key);
}

inline const Json* Member(const Json& record, std::string_view key) {
  if (!record.is_object()) return nullptr;
  auto it = record.find(key);
  return it == record.end() ? nullptr : &*it;
}

// A number that stays finite as a float (1e39 would become infinity); false otherwise.
inline bool AsFloat(const Json& v, float& out) {
  if (!v.is_number()) return false;
  const double d = v.get<double>();
  if (!std::isfinite(d) || std::abs(d) > std::numeric_limits<float>::max()) return false;
  out = static_cast<float>(d);
  return true;
}

inline float Number(const Json& record, std::string_view key, float fallback,
                    const std::string& file, const std::string& path) {
  const Json* v = Member(record, key);
  if (!v) return fallback;
  if (!v->is_number()) throw DataError(file, Join(path, key), "expected a number");
  float f = fallback;
  if (!AsFloat(*v, f)) throw DataError(file, Join(path, key), "expected a finite number");
  return f;
}

// An integer from lo to hi (3.0 counts as 3); anything else fails naming the range.
inline int64_t Integer(const Json& record, std::string_view key, int64_t fallback, int64_t lo,
                       int64_t hi, const std::string& file, const std::string& path) {
  const Json* v = Member(record, key);
  if (!v) return fallback;
  const std::string problem =
      "expected an integer from " + std::to_string(lo) + " to " + std::to_string(hi);
  if (v->is_number_unsigned()) {
    if (v->get<uint64_t>() > static_cast<uint64_t>(hi)) {
      throw DataError(file, Join(path, key), problem);
    }
    return static_cast<int64_t>(v->get<uint64_t>());
  }
  if (v->is_number_integer()) {
    const int64_t i = v->get<int64_t>();
    if (i < lo || i > hi) throw DataError(file, Join(path, key), problem);
    return i;
  }
  if (v->is_number_float()) {
    const double d = v->get<double>();
    if (std::floor(d) == d && d >= static_cast<double>(lo) && d <= static_cast<double>(hi)) {
      return static_cast<int64_t>(d);
    }
  }
  throw DataError(file, Join(path, key), problem);
}

inline bool Bool(const Json& record, std::string_view key, bool fallback, const std::string& file,
                 const std::string& path) {
  const Json* v = Member(record, key);
  if (!v) return fallback;
  if (!v->is_boolean()) throw DataError(file, Join(path, key), "expected true or false");
  return v->get<bool>();
}

inline std::string Text(const Json& record, std::string_view key, std::string fallback,
                        const std::string& file, const std::string& path) {
  const Json* v = Member(record, key);
  if (!v) return fallback;
  if (!v->is_string()) throw DataError(file, Join(path, key), "expected a text");
  return v->get<std::string>();
}

inline std::string RequireText(const Json& record, std::string_view key, const std::string& file,
                               const std::string& path) {
  const Json* v = Member(record, key);
  if (!v) throw DataError(file, Join(path, key), "is required");
  if (!v->is_string() || v->get_ref<const std::string&>().empty()) {
    throw DataError(file, Join(path, key), "expected a non-empty text");
  }
  return v->get<std::string>();
}

// Fails naming the first member of `record` that is not one of `known`: a misspelt field would
// otherwise be passed over and its default used.
inline void OnlyMembers(const Json& record, std::initializer_list<std::string_view> known,
                        const std::string& file, const std::string& path) {
  if (!record.is_object()) return;
  for (const auto& [key, value] : record.items()) {
    bool listed = false;
    for (const std::string_view k : known) listed = listed || k == key;
    if (!listed) throw DataError(file, Join(path, key), "unknown field");
  }
}

// The member as an array or object of the given kind, nullptr when absent.
inline const Json* Array(const Json& record, std::string_view key, const std::string& file,
                         const std::string& path) {
  const Json* v = Member(record, key);
  if (v && !v->is_array()) throw DataError(file, Join(path, key), "expected a list");
  return v;
}
inline const Json* Object(const Json& record, std::string_view key, const std::string& file,
                          const std::string& path) {
  const Json* v = Member(record, key);
  if (v && !v->is_object()) throw DataError(file, Join(path, key), "expected a record");
  return v;
}

}  // namespace engine::jsonf
