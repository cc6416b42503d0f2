#pragma once
// EFAudio: a pooled one-shot sound player. It plays its clip once through its own audio source
// and parks itself when the clip has ended.

#include <string_view>

#include "platform/scene/component.h"

namespace engine {
class AudioSource;
class FieldReader;
}  // namespace engine

namespace game {

class EFAudio : public engine::Behaviour {
 public:
  static const engine::OperationTable& ClassOperations();
  const engine::OperationTable& Operations() const override { return ClassOperations(); }

  engine::OwnRef<engine::AudioSource> audioSource;  // taken when the object is created
  engine::Transform* trs = nullptr;

  // Plays the named clip once at `volume` and parks the player after the clip's length. An
  // unknown clip plays nothing.
  void Init(std::string_view clip, float volume);
  void DestroyByPool();

  void Awake() override;
  void Read(const engine::FieldReader& /*fields*/) {}
};

}  // namespace game
