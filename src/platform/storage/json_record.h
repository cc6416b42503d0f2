#pragma once
// JSON text for flat records such as the settings and the rune saves.
//
// Written files are pretty-printed with four-space indentation, members in the order the record
// declares them (ordered_json), enumerations as their integers. A record type provides
// to_json/from_json for ordered_json, most simply through (beside the type, same namespace)
//   GAME_JSON_RECORD(OptionSettings, qualityLevel, seVolume, bgmVolume)
// which reads absent members as the values of a default-constructed record.
// Numbers that are exactly 32-bit floats are written with the shortest text that reads back as
// the same float ("0.8", not "0.800000011920929").

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "platform/storage/storage.h"

// nlohmann's own NLOHMANN_DEFINE_TYPE_* macros of this version bind to the sorted `json` type;
// this is the same for ordered_json.
#define GAME_JSON_RECORD(Type, ...)                                                             \
  inline void to_json(nlohmann::ordered_json& nlohmann_json_j, const Type& nlohmann_json_t) {   \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NLOHMANN_JSON_TO, __VA_ARGS__))                    \
  }                                                                                             \
  inline void from_json(const nlohmann::ordered_json& nlohmann_json_j, Type& nlohmann_json_t) { \
    const Type nlohmann_json_default_obj{};                                                     \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NLOHMANN_JSON_FROM_WITH_DEFAULT, __VA_ARGS__))     \
  }

namespace engine {

using JsonRecord = nlohmann::ordered_json;

// Pretty text of a JSON value, with the float rule above; invalid UTF-8 becomes U+FFFD.
std::string ToPrettyJson(const JsonRecord& value);
// The parsed value, or nothing when the text is not JSON.
std::optional<JsonRecord> ParseJson(std::string_view text);

template <class T>
std::string RecordToJson(const T& record) {
  return ToPrettyJson(JsonRecord(record));
}

// Fills `out` from JSON text; false (with `out` untouched) when the text is not JSON or does
// not fit the record.
template <class T>
bool RecordFromJson(std::string_view text, T& out) {
  std::optional<JsonRecord> parsed = ParseJson(text);
  if (!parsed) return false;
  try {
    T record = out;
    parsed->get_to(record);
    out = std::move(record);
    return true;
  } catch (const nlohmann::json::exception&) {
    return false;
  }
}

enum class LoadResult {
  kLoaded,   // `out` holds the file's record
  kMissing,  // no file (or unreadable); `out` untouched
  kCorrupt,  // the file is there but is no such record; `out` untouched (see Storage::SetAside)
};

template <class T>
LoadResult LoadRecord(const std::string& path, T& out) {
  std::optional<std::string> text = Storage::ReadAllText(path);
  if (!text) return LoadResult::kMissing;
  return RecordFromJson(*text, out) ? LoadResult::kLoaded : LoadResult::kCorrupt;
}

// Atomic, like Storage::WriteAllText.
template <class T>
bool SaveRecord(const std::string& path, const T& record) {
  return Storage::WriteAllText(path, RecordToJson(record));
}

}  // namespace engine
