#pragma once
// OptionSettings: the player's options as stored in Option/Settings.json of the persistent data
// folder. A file with a value outside the ranges below is not one the game wrote: the loader
// sets it aside, and SaveRecord refuses such a record.

#include "platform/storage/json_record.h"

namespace game {

struct OptionSettings {
  int qualityLevel = 5;    // graphics quality: 5 high, 1 low
  float seVolume = 1.0f;   // effect volume, 0 to 1
  float bgmVolume = 1.0f;  // music volume, 0 to 1
};
GAME_JSON_RECORD(OptionSettings, qualityLevel, seVolume, bgmVolume)

inline void CheckRecord(engine::RecordCheck& check, const OptionSettings& s) {
  check.OneOf("qualityLevel", s.qualityLevel, {1, 5});
  check.Range("seVolume", s.seVolume, 0.0f, 1.0f);
  check.Range("bgmVolume", s.bgmVolume, 0.0f, 1.0f);
}

}  // namespace game
