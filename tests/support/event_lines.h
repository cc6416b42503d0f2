#pragma once
// Reads an event log written with --events (or by a test's own EventLog): one JSON object per
// line, optionally only the lines of one type.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace game::testing {

inline std::vector<nlohmann::json> ReadEvents(const std::string& path, std::string_view type = {}) {
  std::vector<nlohmann::json> out;
  std::ifstream in(path);
  EXPECT_TRUE(in) << "no event log at " << path;
  for (std::string line; std::getline(in, line);) {
    if (line.empty()) continue;
    nlohmann::json event = nlohmann::json::parse(line, nullptr, false);
    EXPECT_FALSE(event.is_discarded()) << "not JSON: " << line;
    if (event.is_discarded()) continue;
    if (type.empty() || event.value("type", "") == type) out.push_back(std::move(event));
  }
  return out;
}

}  // namespace game::testing
