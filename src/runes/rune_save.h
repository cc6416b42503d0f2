#pragma once
// The rune save record of one hero kind, stored as Rune/Rune<Kind>.json in the persistent data
// folder: nine saved slots in three sections (1 start, 3 middle, 5 late). A slot holds a rune
// kind 1 to 38, or 0 when empty. Sections of other lengths load and are repaired by the rune
// manager; values outside the ranges below make the file corrupt (set aside by the loader).

#include <vector>

#include "core/enums/rune_name.h"
#include "core/enums/unit_name.h"
#include "platform/storage/json_record.h"

namespace game {

struct RuneNpc {
  RuneName name = static_cast<RuneName>(0);  // 0: empty slot
};
GAME_JSON_RECORD(RuneNpc, name)

inline void CheckRecord(engine::RecordCheck& check, const RuneNpc& slot) {
  check.Range("name", static_cast<int>(slot.name), 0, static_cast<int>(RuneName::サンダーボルト));
}

struct RuneNpcList {
  static constexpr int kStartRuneCount = 1;
  static constexpr int kMiddleRuneCount = 3;
  static constexpr int kLaterRuneCount = 5;

  UnitName npcName = UnitName::no;  // always written as 0
  std::vector<RuneNpc> StartRunes = std::vector<RuneNpc>(kStartRuneCount);
  std::vector<RuneNpc> MiddleRunes = std::vector<RuneNpc>(kMiddleRuneCount);
  std::vector<RuneNpc> LaterRunes = std::vector<RuneNpc>(kLaterRuneCount);
};
GAME_JSON_RECORD(RuneNpcList, npcName, StartRunes, MiddleRunes, LaterRunes)

inline void CheckRecord(engine::RecordCheck& check, const RuneNpcList& list) {
  check.Range("npcName", static_cast<int>(list.npcName), 0, static_cast<int>(UnitName::WolfCub));
  check.Each("StartRunes", list.StartRunes);
  check.Each("MiddleRunes", list.MiddleRunes);
  check.Each("LaterRunes", list.LaterRunes);
}

}  // namespace game
