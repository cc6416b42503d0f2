/*
 * Keeps one registered manager for the music volume and for sound effects, which go either through
 * a pooled player or straight to a point in the world, both scaled by seVolume.
 */
#include "core/audio_manager.h"

#include "core/ef_audio.h"
#include "core/game_manager.h"
#include "core/pool_manager.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/scene/game_object.h"

namespace game {
namespace {
engine::Ref<AudioManager> instance;
}

AudioManager* AudioManager::Instance() {
  return instance.Get();
}

void AudioManager::Init() {
  // The first manager stays registered; a later one still finds its own audio source.
  if (!instance) instance = engine::Ref<AudioManager>(this);
  audioSource = Object().GetComponent<engine::AudioSource>();
}

void AudioManager::SetBGM(float volume) {
  if (audioSource) audioSource->volume = volume;
}

void AudioManager::OnDestroy() {
  // Only the registered manager clears the reference, so destroying a duplicate leaves it intact.
  if (instance.Raw() == this) instance = nullptr;
}

void AudioManager::PlayEFAudio(std::string_view clip) {
  const GameManager* gm = GameManager::Instance();
  if (!gm) return;
  engine::Transform* node = PoolManager::Instance().GetObj(gm->GameConf.sounds.EFAudio);
  if (!node) return;
  if (auto* player = node->Object().GetComponent<EFAudio>()) player->Init(clip, seVolume);
}

void AudioManager::PlayAtPoint(std::string_view clip, const glm::vec3& position, float volume) {
  const engine::AudioClip* found = engine::SoundLibrary::Instance().Find(clip);
  if (!found) return;
  // The volumes multiply: 0.5 at an effect volume of 0.8 plays at 0.4.
  Object().GetWorld().Get<engine::Audio>().PlayClipAtPoint(*found, position, volume * seVolume);
}

}  // namespace game
