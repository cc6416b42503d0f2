#pragma once
// How a hit reached the damage operation: the delivery object that dealt it and the amount that
// object meant to deal. The damage operation only logs it, so a reader of the event log can
// tell a projectile's hit from an area's or a dash's and check that nothing was lost on the way.

#include "core/enums/enum_table.h"

namespace game {

//   direct  a skill operation, a buff, regeneration, life steal or thorns called TakeDamage
//   bullet  a projectile struck (BulletBase)
//   effect  an area effect struck (EffectsBase)
//   dash    a dash struck (SkillMoveBase)
// clang-format off
#define GAME_DAMAGE_VIA_LIST(X) X(direct, 0) X(bullet, 1) X(effect, 2) X(dash, 3)
GAME_DEFINE_ENUM(DamageVia, GAME_DAMAGE_VIA_LIST)
// clang-format on
#undef GAME_DAMAGE_VIA_LIST

struct HitSource {
  DamageVia via = DamageVia::direct;
  float amount = 0.0f;  // what the delivery object meant to deal; a direct hit logs its own
};

}  // namespace game
