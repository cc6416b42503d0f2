/*
 * Drives the sound player and the timed destroyer through simulated time, checking just before and
 * just after the moment each should act. The sound test then plays a second clip to show that the
 * pool hands the same player out again.
 */
#include <gtest/gtest.h>

#include "core/audio_manager.h"
#include "core/destroy_by_time.h"
#include "core/ef_audio.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "support/game_world.h"

namespace game {
namespace {

using testing::GameWorld;

TEST(AudioManager, AOneShotSoundReturnsItsPlayerWhenTheClipEnds) {
  GameWorld game;
  game.CreateManagers();
  AudioManager& audio = *AudioManager::Instance();
  audio.SetSE(0.4f);
  audio.PlayEFAudio("MagicStay");  // 1.2 s long

  engine::GameObject* player = game.world.FindRoot("EFAudio");
  ASSERT_NE(player, nullptr);
  PoolManager& pool = PoolManager::Instance();
  // 1.1 s falls short of the 1.2 s clip; the further 0.2 s makes 1.3 s, just past its end.
  game.Run(1.1f);
  EXPECT_EQ(pool.ParkedCount("EFAudio"), 0u);
  game.Run(0.2f);
  ASSERT_EQ(pool.ParkedCount("EFAudio"), 1u);

  audio.PlayEFAudio("ButtonClick");
  EXPECT_EQ(pool.ParkedCount("EFAudio"), 0u);
  EXPECT_EQ(game.world.FindRoot("EFAudio"), player) << "the parked player was reused";
  const engine::AudioSource& source = *player->GetComponent<EFAudio>()->audioSource;
  EXPECT_EQ(source.clip, engine::SoundLibrary::Instance().Find("ButtonClick"));
  EXPECT_EQ(source.volume, 0.4f);
  EXPECT_TRUE(source.IsPlaying());
}

TEST(DestroyByTime, DestroysItsObjectOutrightWhenTheLifetimeRunsOut) {
  GameWorld game;
  engine::GameObject& spark = game.world.CreateObject("Spark");
  spark.AddComponent<DestroyByTime>().lifetime = 0.5f;
  // The handle can still be asked once the object is gone, when the reference may no longer be
  // used.
  const engine::ObjectHandle handle = spark.Handle();
  game.Run(0.4f);
  EXPECT_TRUE(handle);
  game.Run(0.2f);
  EXPECT_FALSE(handle);
}

}  // namespace
}  // namespace game
