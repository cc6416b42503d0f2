#pragma once
// OptionSettings: the player's options as stored in Option/Settings.json of the persistent data
// folder: graphics quality (5 high, 1 low), effect and music volume (0 to 1). Whole volumes are
// written as integers ("seVolume": 1), the way the file has always looked. A file with a value
// outside the ranges below is not one the game wrote: the loader sets it aside, and SaveRecord
// refuses such a record.

#include <string>

#include "platform/storage/json_record.h"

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

// The ranges: quality 1 or 5, volumes from 0 to 1 (LoadRecord and SaveRecord apply them).
inline void CheckRecord(engine::RecordCheck& check, const OptionSettings& s) {
  check.OneOf("qualityLevel", s.qualityLevel, {kQualityLow, kQualityHigh});
  check.Range("seVolume", s.seVolume, 0.0f, 1.0f);
  check.Range("bgmVolume", s.bgmVolume, 0.0f, 1.0f);
}

// JSON members in file order. Reading is the records' strict reading: absent members keep the
// default record's values, a member of the wrong kind throws engine::RecordFieldError.
void to_json(engine::JsonRecord& json, const OptionSettings& settings);
void from_json(const engine::JsonRecord& json, OptionSettings& settings);

}  // namespace game
