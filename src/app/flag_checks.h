#pragma once
// Strict readers for command-line values: plain decimal text only ("010" is ten, not octal
// eight), no trailing characters, no value beyond what the flag's variable holds. Each returns
// nothing for text it does not accept, so a flag can refuse it with exit code 2.

#include <CLI/CLI.hpp>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace app {

// A whole number from `lo` to `hi`, decimal digits only (a leading '-' when lo < 0).
std::optional<int64_t> ParseWhole(std::string_view text, int64_t lo, int64_t hi);
// A decimal number for 64 bits unsigned (the seed): digits only, at most 2^64 - 1.
std::optional<uint64_t> ParseUnsigned64(std::string_view text);
// A finite number from `lo` to `hi` (no "nan", no "inf"), with `aboveLo` refusing lo itself.
std::optional<double> ParseNumber(std::string_view text, double lo, double hi, bool aboveLo);
// "WIDTHxHEIGHT" with both from `lo` to `hi`.
std::optional<std::pair<int, int>> ParseSize(std::string_view text, int lo, int hi);
// The number of comma-separated entries (empty entries skipped), as the arena reads them.
size_t CountKinds(std::string_view list);

// A CLI11 check from one of the readers: `accepts(text)` says whether the text is fine;
// `expected` completes "expected ..., got TEXT".
CLI::Validator Check(bool (*accepts)(const std::string& text), const std::string& expected,
                     const std::string& name);

}  // namespace app
