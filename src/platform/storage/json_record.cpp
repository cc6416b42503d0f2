/*
 * Turns records into readable text and back, and checks values on the way. Parsing reports failure
 * as an empty optional, while the record_detail readers throw RecordFieldError with an empty field
 * name.
 */
#include "platform/storage/json_record.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace engine {
namespace {

// Replaces each number that is exactly a float by the double nearest to the float's shortest
// decimal text, so the dump prints that text. Records are shallow (ParseJson caps the depth of
// what is read, and code builds the rest), so the walk may recurse.
void ShortenFloats(JsonRecord& value) {
  if (value.is_structured()) {
    for (auto& child : value) ShortenFloats(child);
    return;
  }
  if (!value.is_number_float()) return;
  const double d = value.get<double>();
  const float f = static_cast<float>(d);
  // Doubles that no float represents exactly keep their full precision.
  if (!std::isfinite(d) || static_cast<double>(f) != d) return;
  char text[32];
  const auto written = std::to_chars(text, text + sizeof text, f);
  if (written.ec != std::errc()) return;
  double shortest = d;
  // Example: the float 0.1 widens to about 0.10000000149; its shortest text is "0.1", so the
  // double nearest to 0.1 is stored and printed.
  std::from_chars(text, written.ptr, shortest);
  value = shortest;
}

}  // namespace

// Counts brackets outside strings without checking that they match: [{"a": "["}] gives 2.
int JsonNestingDepth(std::string_view text) {
  int depth = 0;
  int deepest = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') {
        // Skips the escaped character, so \" does not end the string.
        ++i;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return deepest;
}

std::string ToPrettyJson(const JsonRecord& value) {
  JsonRecord copy = value;
  ShortenFloats(copy);
  // Invalid UTF-8 is replaced in the output; the default handler would throw.
  return copy.dump(4, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

std::optional<JsonRecord> ParseJson(std::string_view text, int maxDepth) {
  // Measured on the raw text, so input nested too deeply never reaches the parser.
  if (JsonNestingDepth(text) > maxDepth) return std::nullopt;
  JsonRecord parsed = JsonRecord::parse(text, nullptr, /*allow_exceptions=*/false);
  if (parsed.is_discarded()) return std::nullopt;
  return parsed;
}

// Returns the path to the first non-finite number, built from the inside out; an empty path means
// the value itself. An infinity at b in {"a": [1, {"b": ...}]} yields "b", then "[1].b", then
// "a[1].b".
std::optional<std::string> FindNonFinite(const JsonRecord& value) {
  if (value.is_number_float()) {
    if (std::isfinite(value.get<double>())) return std::nullopt;
    return std::string();
  }
  if (value.is_object()) {
    for (const auto& [key, member] : value.items()) {
      if (auto inner = FindNonFinite(member)) {
        return inner->empty() ? key : key + (inner->front() == '[' ? "" : ".") + *inner;
      }
    }
  } else if (value.is_array()) {
    for (size_t i = 0; i < value.size(); ++i) {
      if (auto inner = FindNonFinite(value[i])) {
        std::string at = "[";
        at += std::to_string(i);
        at += ']';
        if (!inner->empty()) {
          if (inner->front() != '[') at += '.';
          at += *inner;
        }
        return at;
      }
    }
  }
  return std::nullopt;
}

namespace record_detail {

void RequireObject(const JsonRecord& value) {
  if (!value.is_object()) throw RecordFieldError("", "expected a record");
}

int64_t ReadInteger(const JsonRecord& value, int64_t lo, uint64_t hi) {
  const std::string range =
      "expected an integer from " + std::to_string(lo) + " to " + std::to_string(hi);
  // Tested first because the library also counts unsigned values as integers, and those above the
  // int64 range must be compared as uint64.
  if (value.is_number_unsigned()) {
    const uint64_t u = value.get<uint64_t>();
    if (u > hi) throw RecordFieldError("", range);
    return static_cast<int64_t>(u);
  }
  if (value.is_number_integer()) {
    const int64_t i = value.get<int64_t>();
    // The sign test comes before the cast, as a negative number would turn into a huge unsigned
    // one.
    if (i < lo || (i >= 0 && static_cast<uint64_t>(i) > hi)) throw RecordFieldError("", range);
    return i;
  }
  if (value.is_number_float()) {
    // Whole numbers written with a fraction part (3.0) are integers; the bounds are checked as
    // doubles before any cast, so no float-to-integer conversion overflows.
    const double d = value.get<double>();
    // The 9.0e15 cap stays below 2^53, where a double still holds each whole number exactly. 3.0
    // passes as 3; 3.5 falls through to the error.
    if (std::isfinite(d) && std::floor(d) == d && d >= static_cast<double>(lo) &&
        d <= static_cast<double>(hi) && std::abs(d) < 9.0e15) {
      return static_cast<int64_t>(d);
    }
  }
  throw RecordFieldError("", range);
}

double ReadNumber(const JsonRecord& value, double limit) {
  if (!value.is_number()) throw RecordFieldError("", "expected a number");
  const double d = value.get<double>();
  if (!std::isfinite(d) || std::abs(d) > limit) {
    throw RecordFieldError("", "expected a finite number");
  }
  return d;
}

}  // namespace record_detail
}  // namespace engine
