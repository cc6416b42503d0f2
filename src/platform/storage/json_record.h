#pragma once
// JSON text for flat records such as the settings and the rune saves.
//
// Written files are pretty-printed with four-space indentation, members in the order the record
// declares them (ordered_json), enumerations as their integers. A record type provides
// to_json/from_json for ordered_json, most simply through (beside the type, same namespace)
//   GAME_JSON_RECORD(OptionSettings, qualityLevel, seVolume, bgmVolume)
// which reads absent members as the values of a default-constructed record and ignores members
// it does not know (a file from a newer version still loads).
//
// Reading is strict: a member must have its field's kind and fit its type. An integer field
// takes an integer that fits (3 or 3.0, never 2.7, true or 99999999999 into 32 bits), a float
// field a finite number within float range, a bool field true or false, an enumeration its
// integer. Ranges beyond the type come from an optional check beside the record, found by name:
//   inline void CheckRecord(RecordCheck& check, const OptionSettings& s) {
//     check.OneOf("qualityLevel", s.qualityLevel, {1, 5});
//     check.Range("seVolume", s.seVolume, 0.0f, 1.0f);
//   }
// A file outside them loads as corrupt; a record outside them (or holding NaN or infinity) is
// refused by SaveRecord, so nothing is ever written that the next load would set aside.
// Numbers that are exactly 32-bit floats are written with the shortest text that reads back as
// the same float ("0.8", not "0.800000011920929").

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/storage/storage.h"

#define GAME_JSON_RECORD_READ_(member) \
  ::engine::record_detail::ReadMember(nlohmann_json_j, #member, nlohmann_json_t.member);

// nlohmann's own NLOHMANN_DEFINE_TYPE_* macros of this version bind to the sorted `json` type
// and convert loosely; this is the same for ordered_json, with the strict reads above.
#define GAME_JSON_RECORD(Type, ...)                                                             \
  inline void to_json(nlohmann::ordered_json& nlohmann_json_j, const Type& nlohmann_json_t) {   \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NLOHMANN_JSON_TO, __VA_ARGS__))                    \
  }                                                                                             \
  inline void from_json(const nlohmann::ordered_json& nlohmann_json_j, Type& nlohmann_json_t) { \
    ::engine::record_detail::RequireObject(nlohmann_json_j);                                    \
    nlohmann_json_t = Type{};                                                                   \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(GAME_JSON_RECORD_READ_, __VA_ARGS__))              \
  }

namespace engine {

using JsonRecord = nlohmann::ordered_json;

// Arrays and objects nest at most this deep in a record file; deeper text is refused before it
// is parsed, so no reader recurses without bound.
inline constexpr int kMaxRecordDepth = 32;

// The deepest nesting of arrays and objects in JSON text (texts inside strings skipped). Counts
// brackets only, so it also answers for text that is not valid JSON.
int JsonNestingDepth(std::string_view text);

// Pretty text of a JSON value, with the float rule above; invalid UTF-8 becomes U+FFFD.
std::string ToPrettyJson(const JsonRecord& value);
// The parsed value, or nothing when the text is not JSON or nests deeper than `maxDepth`.
std::optional<JsonRecord> ParseJson(std::string_view text, int maxDepth = kMaxRecordDepth);
// The path of the first number in `value` that is NaN or infinite ("" for the value itself),
// or nothing when every number is finite.
std::optional<std::string> FindNonFinite(const JsonRecord& value);

// A member that does not fit its field; `Field()` is its path ("StartRunes[2].name").
class RecordFieldError : public std::runtime_error {
 public:
  RecordFieldError(std::string field, const std::string& problem)
      : std::runtime_error(field.empty() ? problem : field + ": " + problem),
        field_(std::move(field)),
        problem_(problem) {}
  const std::string& Field() const { return field_; }
  const std::string& Problem() const { return problem_; }
  // The same problem one level further out: "name" inside "StartRunes[2]".
  RecordFieldError Within(const std::string& outer) const {
    if (field_.empty()) return RecordFieldError(outer, problem_);
    return RecordFieldError(outer + (field_[0] == '[' ? "" : ".") + field_, problem_);
  }

 private:
  std::string field_;
  std::string problem_;
};

// Collects the first field of a record outside its range, for CheckRecord functions.
class RecordCheck {
 public:
  template <class T>
  void Range(std::string_view field, T value, T lo, T hi) {
    if (!problem_.empty()) return;
    if constexpr (std::is_enum_v<T>) {
      using U = std::underlying_type_t<T>;
      Range(field, static_cast<U>(value), static_cast<U>(lo), static_cast<U>(hi));
    } else if (!(value >= lo && value <= hi)) {
      Report(field, "must be from " + Text(lo) + " to " + Text(hi) + ", is " + Text(value));
    }
  }
  template <class T>
  void OneOf(std::string_view field, T value, std::initializer_list<T> allowed) {
    if (!problem_.empty()) return;
    std::string list;
    for (const T& a : allowed) {
      if (a == value) return;
      list += (list.empty() ? "" : ", ") + Text(a);
    }
    Report(field, "must be one of " + list + ", is " + Text(value));
  }
  // Runs the items' own CheckRecord on each, naming them "field[i].member".
  template <class T>
  void Each(std::string_view field, const std::vector<T>& items) {
    for (size_t i = 0; i < items.size() && problem_.empty(); ++i) {
      RecordCheck inner;
      CheckRecord(inner, items[i]);
      if (!inner.Ok()) {
        problem_ = std::string(field) + "[" + std::to_string(i) + "]." + inner.problem_;
      }
    }
  }
  void Fail(std::string_view field, const std::string& problem) {
    if (problem_.empty()) Report(field, problem);
  }

  bool Ok() const { return problem_.empty(); }
  // "field: problem" for the first field outside its range.
  const std::string& Problem() const { return problem_; }

 private:
  template <class T>
  static std::string Text(T v) {
    if constexpr (std::is_enum_v<T>) {
      return std::to_string(static_cast<std::underlying_type_t<T>>(v));
    } else if constexpr (std::is_floating_point_v<T>) {
      std::string s = std::to_string(v);
      while (s.size() > 1 && s.back() == '0') s.pop_back();
      if (!s.empty() && s.back() == '.') s.pop_back();
      return s;
    } else {
      return std::to_string(v);
    }
  }
  void Report(std::string_view field, const std::string& problem) {
    problem_ = std::string(field) + ": " + problem;
  }
  std::string problem_;
};

namespace record_detail {

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
concept Checked = requires(RecordCheck& check, const T& record) {
  CheckRecord(check, record);
};

void RequireObject(const JsonRecord& value);
// The integer `value` holds when it is one from `lo` to `hi`: integers, or numbers with no
// fraction (3.0); anything else throws RecordFieldError naming no field.
int64_t ReadInteger(const JsonRecord& value, int64_t lo, uint64_t hi);
double ReadNumber(const JsonRecord& value, double limit);

template <class T>
void ReadValue(const JsonRecord& value, T& out) {
  if constexpr (std::is_same_v<T, bool>) {
    if (!value.is_boolean()) throw RecordFieldError("", "expected true or false");
    out = value.get<bool>();
  } else if constexpr (std::is_enum_v<T>) {
    std::underlying_type_t<T> number{};
    ReadValue(value, number);
    out = static_cast<T>(number);
  } else if constexpr (std::is_integral_v<T>) {
    out = static_cast<T>(ReadInteger(value, static_cast<int64_t>(std::numeric_limits<T>::min()),
                                     static_cast<uint64_t>(std::numeric_limits<T>::max())));
  } else if constexpr (std::is_floating_point_v<T>) {
    out = static_cast<T>(ReadNumber(value, static_cast<double>(std::numeric_limits<T>::max())));
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!value.is_string()) throw RecordFieldError("", "expected a text");
    out = value.get<std::string>();
  } else if constexpr (IsVector<T>::value) {
    if (!value.is_array()) throw RecordFieldError("", "expected a list");
    T items;
    items.reserve(value.size());
    for (size_t i = 0; i < value.size(); ++i) {
      typename T::value_type item{};
      try {
        ReadValue(value[i], item);
      } catch (const RecordFieldError& e) {
        throw e.Within("[" + std::to_string(i) + "]");
      }
      items.push_back(std::move(item));
    }
    out = std::move(items);
  } else {
    // A nested record: its own from_json (GAME_JSON_RECORD's is strict as well).
    value.get_to(out);
  }
}

template <class T>
void ReadMember(const JsonRecord& record, const char* name, T& out) {
  const auto it = record.find(name);
  if (it == record.end()) return;
  try {
    ReadValue(*it, out);
  } catch (const RecordFieldError& e) {
    throw e.Within(name);
  }
}

}  // namespace record_detail

template <class T>
std::string RecordToJson(const T& record) {
  return ToPrettyJson(JsonRecord(record));
}

// Fills `out` from JSON text; false (with `out` untouched, and the reason in `why` when given)
// when the text is not JSON, does not fit the record or is outside the record's ranges.
template <class T>
bool RecordFromJson(std::string_view text, T& out, std::string* why = nullptr) {
  std::optional<JsonRecord> parsed = ParseJson(text);
  if (!parsed) {
    if (why)
      *why = "not valid JSON (or nested deeper than " + std::to_string(kMaxRecordDepth) + ")";
    return false;
  }
  try {
    T record = out;
    parsed->get_to(record);
    if constexpr (record_detail::Checked<T>) {
      RecordCheck check;
      CheckRecord(check, record);
      if (!check.Ok()) {
        if (why) *why = check.Problem();
        return false;
      }
    }
    out = std::move(record);
    return true;
  } catch (const RecordFieldError& e) {
    if (why) *why = e.what();
  } catch (const nlohmann::json::exception& e) {
    if (why) *why = e.what();
  }
  return false;
}

enum class LoadResult {
  kLoaded,   // `out` holds the file's record
  kMissing,  // nothing of that name; `out` untouched
  kCorrupt,  // something is there but is no such record (not JSON, a value out of range, a
             // folder or FIFO in the file's place, too large, unreadable); `out` untouched.
             // Storage::SetAside moves it out of the way.
};

template <class T>
LoadResult LoadRecord(const std::string& path, T& out, std::string* why = nullptr) {
  Storage::ReadResult read = Storage::ReadFile(path);
  if (read.status == Storage::ReadStatus::kMissing) return LoadResult::kMissing;
  if (read.status != Storage::ReadStatus::kOk) {
    if (why) *why = Storage::Describe(read.status);
    return LoadResult::kCorrupt;
  }
  return RecordFromJson(read.text, out, why) ? LoadResult::kLoaded : LoadResult::kCorrupt;
}

// Atomic, like Storage::WriteAllText. Refuses (false, the reason in `why`) a record holding NaN
// or infinity or outside its ranges, leaving the file as it was.
template <class T>
bool SaveRecord(const std::string& path, const T& record, std::string* why = nullptr) {
  const JsonRecord value(record);
  if (const std::optional<std::string> at = FindNonFinite(value)) {
    if (why) *why = (at->empty() ? std::string("the record") : *at) + ": not a finite number";
    return false;
  }
  if constexpr (record_detail::Checked<T>) {
    RecordCheck check;
    CheckRecord(check, record);
    if (!check.Ok()) {
      if (why) *why = check.Problem();
      return false;
    }
  }
  if (!Storage::WriteAllText(path, ToPrettyJson(value))) {
    if (why) *why = "cannot be written";
    return false;
  }
  return true;
}

}  // namespace engine
