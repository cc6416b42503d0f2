#pragma once
// What every kit's skill operations share: the game's tuning and catalogue, one-shot and weapon
// sounds, the muzzle a cast fires from, landing a blink, and the builder of skill records.

#include <glm/glm.hpp>
#include <memory>
#include <string_view>

#include "core/audio_manager.h"
#include "core/game_manager.h"
#include "platform/scene/transform.h"
#include "units/skill.h"
#include "units/unit_bace.h"

namespace game {

// The catalogue and tuning constants; nullptr before the game manager has started.
inline const GameConf* Conf() {
  const GameManager* gm = GameManager::Instance();
  return gm ? &gm->GameConf : nullptr;
}

// Plays a one-shot sound through the audio manager, when there is one.
inline void PlaySound(std::string_view clip) {
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayEFAudio(clip);
}

// The sound of the unit's hits, which most skill operations play first.
inline void PlayWeaponSound(const UnitBace& my) {
  PlaySound(my.weaponAudio);
}

// One row of a skill table, in the tables' column order; a field left out keeps the record's
// default (max 2, nextTime 1.5, canMove, chase, spellDistance 1.5, the rest zero or none).
struct SkillRow {
  SkillName name = SkillName::no;
  SpellType spell = SpellType::no;
  SkillAni slot = SkillAni::passive;
  AiType aiType = Skill{}.aiType;
  float spellDistance = Skill{}.spellDistance;
  int max = Skill{}.max;
  int cost = 0;
  float coolTime = 0.0f;
  float keepTime = 0.0f;
  float chargePara = 0.0f;
  bool canMoveDontBreak = false;
  bool isAssDir = false;
  SkillOperation skill;  // the operation the hit event runs
  SkillBinding inIt, desIt;
};

// A new record built from the row, in its initial state.
SkillRef MakeSkill(const SkillRow& row);
// The slot's record set to the row's initial state for a unit's set-up: renewed in place when
// nothing else holds it (so a pooled unit set up again allocates nothing), else a new one.
Skill& RenewSkill(SkillRef& slot, const SkillRow& row);

// The unit's own shared record of `skill` (a slot, or an entry of a slot's list), so buffs can
// keep it; none when the unit does not hold that record.
SkillRef RecordOf(UnitBace& my, const Skill& skill);
// As RecordOf, but a copy of `skill` when the unit does not hold it.
inline SkillRef RecordOrCopyOf(UnitBace& my, const Skill& skill) {
  SkillRef held = RecordOf(my, skill);
  return held ? held : std::make_shared<Skill>(skill);
}

// Moves `my` at once to `point` put on the ground (height 0) and, where the scene has a
// navigation mesh, onto the mesh point nearest it among the unit's areas (searched as far as
// the unit's own spot). A unit that stands on none of its areas stays where it is: a blink
// never leaves the floor or the mesh. Blinks and teleports land through this.
void LandAt(UnitBace& my, glm::vec3 point);

// The muzzle of the cast, or the caster's own node when the hit event named none.
inline glm::vec3 MuzzleOf(const UnitBace& my, const SkillPara& para) {
  return para.bulletPos ? para.bulletPos->Position() : my.Trans().Position();
}

}  // namespace game
