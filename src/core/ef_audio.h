#pragma once
// EFAudio: a pooled one-shot sound player. It plays its clip once and parks itself when the clip
// has ended.

#include <string>
#include <string_view>

#include "platform/scene/component.h"

namespace engine {
class FieldReader;
}

namespace game {

class EFAudio : public engine::Behaviour {
 public:
  static const engine::OperationTable& ClassOperations();
  const engine::OperationTable& Operations() const override { return ClassOperations(); }

  // What the player is playing (empty when idle) and at which volume.
  std::string clip;
  float volume = 1.0f;

  // Plays `clipName` once at `playVolume` and parks the player after the clip's length.
  void Init(std::string_view clipName, float playVolume);
  void DestroyByPool();

  void Read(const engine::FieldReader& fields);
};

}  // namespace game
