#pragma once
// The look-ups every skill operation makes: the game's tuning and catalogue, one-shot sounds
// and the muzzle a cast fires from.

#include <glm/glm.hpp>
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

// The muzzle of the cast, or the caster's own node when the hit event named none.
inline glm::vec3 MuzzleOf(const UnitBace& my, const SkillPara& para) {
  return para.bulletPos ? para.bulletPos->Position() : my.Trans().Position();
}

}  // namespace game
