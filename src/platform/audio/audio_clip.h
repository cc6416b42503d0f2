#pragma once
// Sound clips as data. The game ships no recordings: each clip's data describes a short
// synthesised sound (tones, sweeps, noise bursts, note sequences with an envelope), rendered to
// PCM when the clip is loaded. The same description always gives the same samples.

#include <cstdint>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct AudioClip {
  static constexpr int kSampleRate = 22050;

  std::string name;
  float length = 0.0f;       // seconds, > 0; play ends this long after it starts (game time)
  std::string file;          // optional recording (path under data/sounds) a back end may prefer
  std::vector<int16_t> pcm;  // mono, kSampleRate, length x kSampleRate samples
};

// How a clip is synthesised (the clip record's "synth" member).
struct SynthSpec {
  enum class Wave { kSine, kSquare, kTriangle, kSaw, kNoise };
  Wave wave = Wave::kSine;
  float frequency = 440.0f;    // Hz at the start of each note
  float frequencyEnd = -1.0f;  // Hz at the end of each note; < 0: no sweep
  std::vector<float> notes;    // Hz of equal-length notes in sequence (replaces `frequency`)
  float attack = 0.005f;       // seconds of linear rise per note
  float decay = 0.0f;          // seconds for the level to fall to 1/e after the attack; 0 holds
  float gain = 0.8f;           // peak level 0..1
  float smooth = 0.0f;         // 0..1 one-pole low-pass (dull thuds from noise)
  uint32_t seed = 1;           // noise generator seed
};

// Renders `seconds` of sound (a short fade at the end avoids a click).
std::vector<int16_t> Synthesize(const SynthSpec& spec, float seconds, int sampleRate);

// Every clip of the game by name, loaded from data/sounds/*.json (each file: {"clips": {name:
// record}}). Clips live for the program; pointers to them stay valid.
class SoundLibrary {
 public:
  static SoundLibrary& Instance();

  // Loads every .json file of `dir` in name order, once per folder; throws DataError on broken
  // data or a name given twice.
  void LoadDirectory(const std::string& dir);
  // Adds the clips of one file's record. `file` is used in messages only.
  void AddClips(const nlohmann::json& record, const std::string& file = "<memory>");

  const AudioClip* Find(std::string_view name) const;
  size_t Size() const { return clips_.size(); }

 private:
  std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> clips_;
  std::vector<std::string> loadedDirs_;
};

}  // namespace engine
