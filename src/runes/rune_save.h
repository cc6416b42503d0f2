#pragma once
// The rune save record of one hero kind: nine saved slots in three sections (one start slot,
// three middle slots, five late slots), stored as "Rune<Kind>.json" in the rune folder of the
// persistent data folder. A slot holds a rune kind or 0 for empty.
//
// File format: UTF-8 without a byte-order mark, four-space pretty print, members in the order
// npcName, StartRunes, MiddleRunes, LaterRunes, kinds as their numbers:
//   {"npcName": 0, "StartRunes": [{"name": 27}], "MiddleRunes": [{"name": 0}, ...], ...}

#include <optional>
#include <string>
#include <vector>

#include "core/enums/rune_name.h"
#include "core/enums/unit_name.h"
#include "platform/storage/json_record.h"

namespace game {

inline constexpr int StartRuneCount = 1;
inline constexpr int MiddleRuneCount = 3;
inline constexpr int LaterRuneCount = 5;
// The saved slots of a hero: global slot numbers 0 (start), 1-3 (middle), 4-8 (late).
inline constexpr int kSavedSlots = StartRuneCount + MiddleRuneCount + LaterRuneCount;

// One saved slot; name 0 is an empty slot.
struct RuneNpc {
  RuneName name{};
  bool Empty() const { return static_cast<int>(name) == 0; }
};

struct RuneNpcList {
  UnitName npcName = UnitName::no;  // always no
  std::vector<RuneNpc> StartRunes, MiddleRunes, LaterRunes;

  // A record with all nine slots present and empty.
  static RuneNpcList Empty();
  // Whether the sections have lengths 1, 3 and 5.
  bool HasSlotCounts() const;
  // A record of the right lengths holding this one's entries position by position (entries
  // beyond a section's length dropped, missing positions empty).
  RuneNpcList Repaired() const;
  // Global slot `index` (0-8), or nullptr outside the sections.
  RuneNpc* Slot(int index);
  const RuneNpc* Slot(int index) const;
};

void to_json(engine::JsonRecord& json, const RuneNpc& slot);
void to_json(engine::JsonRecord& json, const RuneNpcList& record);

// The file's text exactly as the game writes it.
std::string RuneSaveText(const RuneNpcList& record);
// The record in `text`, or nothing when the text is not such a record: not JSON, members of the
// wrong type, or a slot naming a number that is neither 0 nor a rune kind. Absent members read
// as empty sections (which the loader then repairs).
std::optional<RuneNpcList> ParseRuneSave(const std::string& text);

}  // namespace game
