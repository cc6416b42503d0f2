#pragma once
// OptionSettings: the player's options as stored in Option/Settings.json of the persistent data
// folder: graphics quality (5 high, 1 low), effect and music volume (0 to 1). Whole volumes are
// written as integers ("seVolume": 1), the way the file has always looked.

#include <nlohmann/json_fwd.hpp>
#include <string>

namespace game {

struct OptionSettings {
  int qualityLevel = 5;    // graphics quality: 5 high, 1 low
  float seVolume = 1.0f;   // effect volume, 0 to 1
  float bgmVolume = 1.0f;  // music volume, 0 to 1
};

inline constexpr int kQualityHigh = 5;
inline constexpr int kQualityLow = 1;
// Below either figure a device starts at low quality.
inline constexpr int kHighQualitySystemMemoryMb = 5000;
inline constexpr int kHighQualityGraphicsMemoryMb = 2000;

// The options of a first start on a device with that much memory (megabytes).
OptionSettings DefaultSettings(int systemMemoryMb, int graphicsMemoryMb);

// "field: problem" for the first member outside its range (quality not 1 or 5, a volume outside
// 0 to 1 or not a number); empty when the record is one the game would write.
std::string SettingsProblem(const OptionSettings& settings);

// JSON members in file order; reading takes absent members from a default record and throws
// (nlohmann's type_error) on a member of the wrong kind.
void to_json(nlohmann::ordered_json& json, const OptionSettings& settings);
void from_json(const nlohmann::ordered_json& json, OptionSettings& settings);

}  // namespace game
