#include "core/ef_audio.h"

#include "core/pool_manager.h"
#include "core/sound_clips.h"
#include "platform/data/field_reader.h"
#include "platform/scene/game_object.h"

namespace game {

const engine::OperationTable& EFAudio::ClassOperations() {
  static const engine::OperationTable table(
      &Behaviour::ClassOperations(),
      {engine::Operation::Of<&EFAudio::DestroyByPool>("DestroyByPool")});
  return table;
}

void EFAudio::Read(const engine::FieldReader& fields) {
  fields.Read("volume", volume);
}

void EFAudio::Init(std::string_view clipName, float playVolume) {
  engine::World& world = Object().GetWorld();
  if (!HasSoundClip(world, clipName)) return;
  clip = std::string(clipName);
  volume = playVolume;
  CancelInvoke("DestroyByPool");
  Invoke("DestroyByPool", SoundClipLength(world, clipName));
}

void EFAudio::DestroyByPool() {
  clip.clear();
  PoolManager::Instance().PushObj(Trans());
}

}  // namespace game
