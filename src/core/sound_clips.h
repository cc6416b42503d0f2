#pragma once
// Sound clips of the game by name: the file data/sounds/<Name>.json of each clip, of which the
// game logic needs only whether it exists and its length in seconds.

#include <string_view>

namespace engine {
class World;
}

namespace game {

bool HasSoundClip(engine::World& world, std::string_view clip);
// The clip's "length" in seconds; throws engine::DataError when the clip is missing or its
// length is not a positive number.
float SoundClipLength(engine::World& world, std::string_view clip);

}  // namespace game
