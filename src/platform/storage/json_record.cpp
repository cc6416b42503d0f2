#include "platform/storage/json_record.h"

#include <charconv>
#include <cmath>

namespace engine {
namespace {

// Replaces each number that is exactly a float by the double nearest to the float's shortest
// decimal text, so the dump prints that text.
void ShortenFloats(JsonRecord& value) {
  if (value.is_structured()) {
    for (auto& child : value) ShortenFloats(child);
    return;
  }
  if (!value.is_number_float()) return;
  const double d = value.get<double>();
  const float f = static_cast<float>(d);
  if (!std::isfinite(d) || static_cast<double>(f) != d) return;
  char text[32];
  const auto written = std::to_chars(text, text + sizeof text, f);
  if (written.ec != std::errc()) return;
  double shortest = d;
  std::from_chars(text, written.ptr, shortest);
  value = shortest;
}

}  // namespace

std::string ToPrettyJson(const JsonRecord& value) {
  JsonRecord copy = value;
  ShortenFloats(copy);
  return copy.dump(4, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

std::optional<JsonRecord> ParseJson(std::string_view text) {
  JsonRecord parsed = JsonRecord::parse(text, nullptr, /*allow_exceptions=*/false);
  if (parsed.is_discarded()) return std::nullopt;
  return parsed;
}

}  // namespace engine
