/*
 * Plays one clip on a pooled object: Awake caches its components, Init starts the clip and
 * schedules DestroyByPool by name, and DestroyByPool hands the object back to the pool.
 */
#include "core/ef_audio.h"

#include "core/pool_manager.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/scene/game_object.h"

namespace game {

const engine::OperationTable& EFAudio::ClassOperations() {
  static const engine::OperationTable table(
      &Behaviour::ClassOperations(),
      {engine::Operation::Of<&EFAudio::DestroyByPool>("DestroyByPool")});
  return table;
}

void EFAudio::Awake() {
  trs = &Trans();
  audioSource = Object().GetComponent<engine::AudioSource>();
}

void EFAudio::Init(std::string_view clip, float volume) {
  const engine::AudioClip* found = engine::SoundLibrary::Instance().Find(clip);
  if (!found || !audioSource) return;
  audioSource->volume = volume;
  audioSource->clip = found;
  audioSource->loop = false;
  audioSource->Play();
  // A second Init before the first clip ends would otherwise leave the earlier timer running, and
  // it would cut this clip short.
  CancelInvoke("DestroyByPool");
  Invoke("DestroyByPool", found->length);
}

void EFAudio::DestroyByPool() {
  PoolManager::Instance().PushObj(Trans());
}

}  // namespace game
