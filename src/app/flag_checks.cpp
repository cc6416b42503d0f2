/*
 * Reads command-line values with std::from_chars, which ignores the locale and skips no leading
 * spaces, and accepts a text only if it was consumed to its end. Check wraps a yes-or-no test as a
 * CLI11 validator.
 */
#include "app/flag_checks.h"

#include <charconv>
#include <cmath>

namespace app {

std::optional<int64_t> ParseWhole(std::string_view text, int64_t lo, int64_t hi) {
  if (text.empty() || text.front() == '+') return std::nullopt;
  int64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value, 10);
  if (ec != std::errc() || ptr != end || value < lo || value > hi) return std::nullopt;
  return value;
}

std::optional<uint64_t> ParseUnsigned64(std::string_view text) {
  if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
  uint64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value, 10);
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

std::optional<double> ParseNumber(std::string_view text, double lo, double hi, bool aboveLo) {
  if (text.empty() || text.front() == '+') return std::nullopt;
  double value = 0.0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // from_chars reads "inf" and "nan" as numbers. NaN has to be stopped here, since every
  // comparison in the range test below is false for it.
  if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
  if (value < lo || (aboveLo && value == lo) || value > hi) return std::nullopt;
  return value;
}

std::optional<std::pair<int, int>> ParseSize(std::string_view text, int lo, int hi) {
  // Splits at the first x, so in "1x2x3" the height text is "2x3" and ParseWhole refuses it.
  const size_t x = text.find_first_of("xX");
  if (x == std::string_view::npos) return std::nullopt;
  const auto w = ParseWhole(text.substr(0, x), lo, hi);
  const auto h = ParseWhole(text.substr(x + 1), lo, hi);
  if (!w || !h) return std::nullopt;
  return std::pair<int, int>{static_cast<int>(*w), static_cast<int>(*h)};
}

size_t CountKinds(std::string_view list) {
  size_t count = 0;
  size_t start = 0;
  // For "a,,b" start goes 0, 2, 3, 5 and the count is 2; an empty list makes one pass and counts
  // 0.
  while (start <= list.size()) {
    size_t comma = list.find(',', start);
    if (comma == std::string_view::npos) comma = list.size();
    if (comma > start) ++count;
    start = comma + 1;
  }
  return count;
}

CLI::Validator Check(bool (*accepts)(const std::string& text), const std::string& expected,
                     const std::string& name) {
  return CLI::Validator(
      [accepts, expected](std::string& text) -> std::string {
        // An empty string is how a CLI11 validator reports success.
        if (accepts(text)) return {};
        return "expected " + expected + ", got " + text;
      },
      name);
}

}  // namespace app
