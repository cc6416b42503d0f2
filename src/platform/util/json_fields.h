#pragma once
// Small checked reads from raw JSON records, for data files that are not component records
// (animator controllers, clip sets, sound libraries). Every failure is a DataError naming the
// file and the field path.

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

inline float Number(const Json& record, std::string_view key, float fallback,
                    const std::string& file, const std::string& path) {
  const Json* v = Member(record, key);
  if (!v) return fallback;
  if (!v->is_number()) throw DataError(file, Join(path, key), "expected a number");
  return v->get<float>();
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
