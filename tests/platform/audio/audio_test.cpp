/*
 * Runs sources, a listener and point clips through world frames and inspects the voices that a
 * silent backend holds, so starts, ends and gains can be checked without listening. Time moves by
 * the Frame calls alone, which makes each end predictable. The later tests work without a world:
 * they check the stereo gains as plain arithmetic, then the sound library, a single shared
 * instance that turns JSON records into samples and must name the faulty field when it refuses
 * one.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/spatial.h"
#include "platform/data/data_error.h"
#include "platform/scene/world.h"
#include "platform/util/alloc_counter.h"

namespace engine {
namespace {

// Leaves the samples unset: the playback tests depend on the length alone, since that decides when
// a voice ends.
AudioClip MakeClip(float length) {
  AudioClip clip;
  clip.name = "test";
  clip.length = length;
  return clip;
}

TEST(AudioSource, OneShotEndsItsLengthLaterInGameTime) {
  World world;
  Audio& audio = world.Get<Audio>();
  // The cast is unchecked, so it holds just as long as the world's Audio starts with a
  // SilentBackend.
  auto& silent = static_cast<SilentBackend&>(audio.Backend());
  AudioSource& source = world.CreateObject("player").AddComponent<AudioSource>();
  const AudioClip clip = MakeClip(1.2f);

  world.Frame(0.3f);  // start mid-run so the end is measured from the play, not from 0
  source.PlayOneShot(clip, 0.5f);
  EXPECT_TRUE(source.IsPlaying());
  ASSERT_EQ(silent.Voices().size(), 1u);
  EXPECT_FLOAT_EQ(silent.Voices()[0].params.volume, 0.5f);
  for (int i = 0; i < 59; ++i) world.Frame(0.02f);  // 1.18 s
  EXPECT_TRUE(source.IsPlaying());
  world.Frame(0.02f);  // 1.20 s
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_TRUE(silent.Voices().empty()) << "the voice is released after the frame";

  // Paused game time holds the sound.
  source.PlayOneShot(clip);
  world.Time().SetTimeScale(0.0f);
  // 100 frames of 0.02 s would add up to 2 s, well past the 1.2 s clip, but a time scale of 0
  // keeps game time from moving.
  for (int i = 0; i < 100; ++i) world.Frame(0.02f);
  EXPECT_TRUE(source.IsPlaying());
}

TEST(AudioSource, MainClipLoopsRestartsAndStopsWithItsObject) {
  World world;
  world.Get<Audio>();
  GameObject& object = world.CreateObject("music");
  AudioSource& music = object.AddComponent<AudioSource>();
  const AudioClip clip = MakeClip(2.0f);
  // The source is given the address, so the clip has to stay alive for as long as it plays.
  music.clip = &clip;
  music.loop = true;
  music.Play();
  for (int i = 0; i < 250; ++i) world.Frame(0.02f);  // 5 s
  EXPECT_TRUE(music.IsPlaying());
  // 5 s into a 2 s loop is two full passes and 1 s of the third.
  EXPECT_NEAR(music.Time(), 1.0f, 1e-3f);
  music.Stop();
  EXPECT_FALSE(music.IsPlaying());
  EXPECT_FLOAT_EQ(music.Time(), 0.0f);

  music.loop = false;
  // Set after the component was added, so it takes the switch from inactive to active below to
  // start the clip.
  music.playOnAwake = true;
  object.SetActive(false);
  object.SetActive(true);
  EXPECT_TRUE(music.IsPlaying()) << "plays on becoming active";
  object.SetActive(false);
  EXPECT_FALSE(music.IsPlaying()) << "an inactive source is silent";
}

TEST(AudioSource, OverlappingOneShotsReplaceTheOldestWhenFull) {
  World world;
  auto& silent = static_cast<SilentBackend&>(world.Get<Audio>().Backend());
  AudioSource& source = world.CreateObject("s").AddComponent<AudioSource>();
  const AudioClip clip = MakeClip(10.0f);
  // Each play adds 0.1 s while a clip lasts 10 s, so the early voices are still sounding when the
  // limit is reached. The last three plays must each push one out.
  for (int i = 0; i < AudioSource::kMaxOneShots + 3; ++i) {
    source.PlayOneShot(clip);
    world.Frame(0.1f);
  }
  EXPECT_EQ(silent.Voices().size(), static_cast<size_t>(AudioSource::kMaxOneShots));
  // The started count includes the replaced voices, which is how it comes out three above the
  // number still held.
  EXPECT_EQ(silent.StartedCount(), static_cast<uint64_t>(AudioSource::kMaxOneShots + 3));
}

TEST(Audio, ClipAtPointIsPlacedAndEnds) {
  World world;
  Audio& audio = world.Get<Audio>();
  auto& silent = static_cast<SilentBackend&>(audio.Backend());
  GameObject& camera = world.CreateObject("camera");
  camera.Trans().SetPosition({0, 10, -5});
  camera.AddComponent<AudioListener>();
  const AudioClip clip = MakeClip(0.5f);
  audio.PlayClipAtPoint(clip, {3, 0, 4}, 0.47f);
  ASSERT_EQ(silent.Voices().size(), 1u);
  EXPECT_FLOAT_EQ(silent.Voices()[0].params.spatialBlend, 1.0f);
  EXPECT_EQ(silent.Voices()[0].params.position, glm::vec3(3, 0, 4));
  // Two steps of 0.25 s make exactly 0.5 in floating point, so the clip ends on the second frame
  // with no rounding to allow for.
  world.Frame(0.25f);
  // The backend gets the listener's position from the camera object during the frame, apart from
  // the voice, which keeps its own world position.
  EXPECT_EQ(silent.Listener(), glm::vec3(0, 10, -5));
  EXPECT_EQ(audio.PointVoiceCount(), 1);
  world.Frame(0.25f);
  EXPECT_EQ(audio.PointVoiceCount(), 0);
  EXPECT_TRUE(silent.Voices().empty());
}

TEST(Audio, SteadyFramesAllocateNothing) {
  World world;
  world.Get<Audio>();
  AudioSource& source = world.CreateObject("s").AddComponent<AudioSource>();
  const AudioClip clip = MakeClip(1.0f);
  source.clip = &clip;
  source.loop = true;
  source.spatialBlend = 1.0f;
  source.Play();
  // One frame goes by before counting starts, so that any first-time setup is left out of the
  // total.
  world.Frame(0.02f);
  AllocScope scope;
  // 2 s of a 1 s loop, so the wrap back to the start is covered as well as plain playing.
  for (int i = 0; i < 100; ++i) world.Frame(0.02f);
  EXPECT_EQ(scope.Allocations(), 0u);
}

TEST(Spatial, PansBySideAndFadesWithDistance) {
  const glm::vec3 ears(0.0f), right(1, 0, 0);
  // A sound straight ahead has no sideways part and reaches both ears at full gain, rather than
  // being split between them.
  const StereoGains centre = ComputeStereo(ears, right, {0, 0, 5}, 1.0f, 1.0f);
  EXPECT_NEAR(centre.left, 1.0f, 1e-5f);
  EXPECT_NEAR(centre.right, 1.0f, 1e-5f);
  const StereoGains onRight = ComputeStereo(ears, right, {5, 0, 0}, 1.0f, 1.0f);
  EXPECT_NEAR(onRight.left, 0.0f, 1e-5f);
  EXPECT_NEAR(onRight.right, 1.0f, 1e-5f);
  // At twice the minimum distance the gain is halved: 0.8 * 1/2 = 0.4.
  const StereoGains far = ComputeStereo(ears, right, {0, 0, 2 * kAudioMinDistance}, 1.0f, 0.8f);
  EXPECT_NEAR(far.left, 0.4f, 1e-5f);
  const StereoGains flat = ComputeStereo(ears, right, {500, 0, 0}, 0.0f, 0.6f);
  EXPECT_NEAR(flat.left, 0.6f, 1e-5f) << "spatial blend 0 ignores placement";
  EXPECT_NEAR(flat.right, 0.6f, 1e-5f);
  // Far enough away a fully spatial sound falls to exactly zero, even in the ear that faces it.
  EXPECT_FLOAT_EQ(ComputeStereo(ears, right, {500, 0, 0}, 1.0f, 1.0f).right, 0.0f);
}

TEST(SoundLibrary, ShippedClipsSynthesiseDeterministicNonSilentSound) {
  SoundLibrary& library = SoundLibrary::Instance();
  library.LoadDirectory(GAME_DATA_DIR "/sounds");
  for (const char* name : {"DamageHit", "MagicBurst", "MagicStay", "ButtonClick", "WaterHeal",
                           "DoorOC", "LobbyBGM", "WinMusic", "LoseMusic"}) {
    SCOPED_TRACE(name);
    const AudioClip* clip = library.Find(name);
    ASSERT_NE(clip, nullptr);
    // The cast drops any fraction of a sample, so the expected count is rounded down.
    EXPECT_EQ(clip->pcm.size(), static_cast<size_t>(clip->length * AudioClip::kSampleRate));
    int peak = 0;
    // Widened to int first, because the lowest 16-bit value, -32768, has no positive counterpart
    // in 16 bits.
    for (int16_t s : clip->pcm) peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_GT(peak, 3000) << "audible";
    EXPECT_LT(std::abs(clip->pcm.back()), 200) << "fades out without a click";
  }
  SynthSpec noise;
  noise.wave = SynthSpec::Wave::kNoise;
  noise.seed = 9;
  EXPECT_EQ(Synthesize(noise, 0.1f, 22050), Synthesize(noise, 0.1f, 22050));
  noise.seed = 10;
  // The right-hand spec sets the wave and leaves the seed at its default, so seed 10 has to give
  // different noise from that.
  EXPECT_NE(Synthesize(noise, 0.1f, 22050), Synthesize(SynthSpec{noise.wave}, 0.1f, 22050));
}

TEST(SoundLibrary, BrokenClipsNameTheField) {
  struct Case {
    const char* record;
    const char* field;
  };
  // Several values sit just past a limit. 4294967296 is 2^32, one more than an unsigned 32-bit
  // seed can hold, and 1e39 is above the largest float, about 3.4e38. 3e38 does fit a float but is
  // still refused as a frequency. Misspelt keys such as "sede" are reported under the name as
  // written.
  const Case cases[] = {
      {R"({"clips": {"a": {"length": 0, "synth": {}}}})", "clips.a.length"},
      {R"({"clips": {"a": {"length": 1}}})", "clips.a"},
      {R"({"clips": {"a": {"length": 1, "synth": {"wave": "piano"}}}})", "clips.a.synth.wave"},
      {R"({"clips": {"a": {"length": 1, "synth": {"gain": 3}}}})", "clips.a.synth.gain"},
      {R"({"clips": {"DamageHit": {"length": 1, "synth": {}}}})", "clips.DamageHit"},
      // Seeds are 32-bit noise states: no negative, fractional or wider value is cast.
      {R"({"clips": {"a": {"length": 1, "synth": {"seed": -1}}}})", "clips.a.synth.seed"},
      {R"({"clips": {"a": {"length": 1, "synth": {"seed": 4294967296}}}})", "clips.a.synth.seed"},
      {R"({"clips": {"a": {"length": 1, "synth": {"seed": 1e30}}}})", "clips.a.synth.seed"},
      {R"({"clips": {"a": {"length": 1, "synth": {"seed": 2.5}}}})", "clips.a.synth.seed"},
      {R"({"clips": {"a": {"length": 1, "synth": {"sede": 2}}}})", "clips.a.synth.sede"},
      {R"({"clips": {"a": {"lenght": 1, "synth": {}}}})", "clips.a.lenght"},
      {R"({"clips": {"a": {"length": 1e39, "synth": {}}}})", "clips.a.length"},
      {R"({"clips": {"a": {"length": 1, "synth": {"notes": [440, 1e39]}}}})",
       "clips.a.synth.notes"},
      {R"({"clips": {"a": {"length": 1, "synth": {"frequency": 3e38}}}})",
       "clips.a.synth.frequency"},
  };
  // The shipped clips have to be loaded first: the row that defines DamageHit again is refused
  // because that name is already taken.
  SoundLibrary::Instance().LoadDirectory(GAME_DATA_DIR "/sounds");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record);
    try {
      SoundLibrary::Instance().AddClips(nlohmann::json::parse(c.record), "bad.json");
      // Reached when nothing was thrown. It records a failure without leaving the loop, so the
      // other records are still tried.
      ADD_FAILURE() << "accepted";
    } catch (const DataError& e) {
      EXPECT_EQ(e.Field(), c.field);
    }
  }
}

}  // namespace
}  // namespace engine
