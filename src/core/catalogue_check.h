#pragma once
// Loading the asset catalogue at start-up and checking that every entry names an asset that
// exists: templates in the template library, clips in the sound library, sprites in the sprite
// list (data/sprites.json).

#include "core/game_conf.h"

namespace engine {
class World;
}

namespace game {

// Reads the record "GameConf" and checks it. Throws engine::DataError naming the file and the
// entry ("sounds.DamageHit") of the first problem.
GameConf LoadGameConf(engine::World& world);

// Throws engine::DataError naming the entry whose asset does not exist.
void CheckCatalogue(engine::World& world, const GameConf& conf);

}  // namespace game
