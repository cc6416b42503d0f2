/*
 * Turns JSON clip descriptions into named clips holding 16-bit mono samples. LoadDirectory passes
 * each file of a folder to AddClips, which checks the record, has ReadSynth build a SynthSpec from
 * its synth part and renders that with Synthesize. Synthesize carries one phase and one noise
 * state through the whole clip, takes raw wave values from Oscillator and shapes them with sweep,
 * envelope and filter. A clip enters the map only after its data has passed the checks, which
 * throw DataError. Find hands out plain pointers into the one shared library, so loading has to
 * come before lookup.
 */
#include "platform/audio/audio_clip.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "platform/data/json_file.h"
#include "platform/util/json_fields.h"

namespace engine {

namespace {

// Maps a phase counted in cycles to a level from -1 to 1. Just the fraction matters, so the phase
// may keep growing through a clip; at 0.25 the triangle gives 4 x 0.25 - 1 = 0. Noise ignores the
// phase and advances the caller's state instead, so frequency and sweeps do not affect it.
float Oscillator(SynthSpec::Wave wave, double phase, uint32_t& noise) {
  const double frac = phase - std::floor(phase);
  switch (wave) {
    case SynthSpec::Wave::kSine:
      return static_cast<float>(std::sin(2.0 * std::numbers::pi * frac));
    case SynthSpec::Wave::kSquare:
      return frac < 0.5 ? 1.0f : -1.0f;
    case SynthSpec::Wave::kTriangle:
      return static_cast<float>(frac < 0.5 ? 4.0 * frac - 1.0 : 3.0 - 4.0 * frac);
    case SynthSpec::Wave::kSaw:
      return static_cast<float>(2.0 * frac - 1.0);
    case SynthSpec::Wave::kNoise:
      noise = noise * 1664525u + 1013904223u;  // fixed LCG: same seed, same burst
      // The shift keeps the upper 24 bits, which a float holds exactly. Dividing by 2^23 gives 0
      // to just under 2, moved down to -1 to just under 1.
      return static_cast<float>(noise >> 8) / static_cast<float>(1u << 23) - 1.0f;
  }
  return 0.0f;
}

}  // namespace

std::vector<int16_t> Synthesize(const SynthSpec& spec, float seconds, int sampleRate) {
  // A negative length counts as zero and gives no samples; a fraction of a sample is cut off.
  const size_t count = static_cast<size_t>(std::max(0.0f, seconds) * sampleRate);
  std::vector<int16_t> out(count);
  const size_t noteCount = spec.notes.empty() ? 1 : spec.notes.size();
  const size_t perNote = std::max<size_t>(1, count / noteCount);
  const size_t fade = std::min<size_t>(count, static_cast<size_t>(sampleRate / 200));  // 5 ms
  uint32_t noise = spec.seed;
  double phase = 0.0;
  float smoothed = 0.0f;
  for (size_t i = 0; i < count; ++i) {
    // The division can leave samples over, and they extend the last note. With 10 samples and 3
    // notes, perNote is 3 and sample 9 would fall in note 3, so it is held at note 2.
    const size_t note = std::min(noteCount - 1, i / perNote);
    const double t = static_cast<double>(i - note * perNote) / sampleRate;  // time in note
    const double noteLength = static_cast<double>(perNote) / sampleRate;
    const float f0 = spec.notes.empty() ? spec.frequency : spec.notes[note];
    const float f1 = spec.frequencyEnd >= 0.0f ? spec.frequencyEnd : f0;
    const double freq = f0 + (f1 - f0) * std::min(1.0, t / noteLength);
    // Summing small steps keeps the wave continuous while the frequency changes, both in a sweep
    // and from one note to the next.
    phase += freq / sampleRate;
    float level = spec.gain;
    if (spec.attack > 0.0f && t < spec.attack) {
      level *= static_cast<float>(t / spec.attack);
    } else if (spec.decay > 0.0f) {
      // The exponent is 0 where the attack ends, so rise and decay meet at full gain. As t
      // restarts with each note, so does the envelope.
      level *= static_cast<float>(std::exp(-(t - spec.attack) / spec.decay));
    }
    const size_t fromEnd = count - i;
    // At 22050 Hz the fade covers 110 samples, scaled from 110/111 down to 1/111.
    if (fromEnd <= fade) level *= static_cast<float>(fromEnd) / static_cast<float>(fade + 1);
    float v = Oscillator(spec.wave, phase, noise);
    // At smooth 0 the weight is 1 and the wave passes unchanged; at 0.9 each sample moves a tenth
    // of the way. The cap of 0.99 keeps the output from freezing at 0.
    smoothed += (v - smoothed) * (1.0f - std::clamp(spec.smooth, 0.0f, 0.99f));
    v = std::clamp(smoothed * level, -1.0f, 1.0f);
    out[i] = static_cast<int16_t>(std::lround(v * 32767.0f));
  }
  return out;
}

SoundLibrary& SoundLibrary::Instance() {
  static SoundLibrary library;
  return library;
}

namespace {

// Far above hearing; keeps the sweep arithmetic finite.
constexpr float kMaxHz = 100000.0f;

// Each member that may be left out falls back to the value a fresh SynthSpec holds. `smooth` has
// no range check here because Synthesize clamps it.
SynthSpec ReadSynth(const nlohmann::json& s, const std::string& file, const std::string& field) {
  if (!s.is_object()) throw DataError(file, field, "expected a record");
  jsonf::OnlyMembers(
      s,
      {"wave", "frequency", "frequencyEnd", "attack", "decay", "gain", "smooth", "seed", "notes"},
      file, field);
  SynthSpec spec;
  const std::string wave = jsonf::Text(s, "wave", "sine", file, field);
  static const std::pair<const char*, SynthSpec::Wave> kWaves[] = {
      {"sine", SynthSpec::Wave::kSine},
      {"square", SynthSpec::Wave::kSquare},
      {"triangle", SynthSpec::Wave::kTriangle},
      {"saw", SynthSpec::Wave::kSaw},
      {"noise", SynthSpec::Wave::kNoise}};
  bool known = false;
  for (const auto& [name, value] : kWaves) {
    if (wave == name) {
      spec.wave = value;
      known = true;
    }
  }
  if (!known)
    throw DataError(file, field + ".wave", "expected sine, square, triangle, saw or noise");
  spec.frequency = jsonf::Number(s, "frequency", spec.frequency, file, field);
  spec.frequencyEnd = jsonf::Number(s, "frequencyEnd", spec.frequencyEnd, file, field);
  spec.attack = jsonf::Number(s, "attack", spec.attack, file, field);
  spec.decay = jsonf::Number(s, "decay", spec.decay, file, field);
  spec.gain = jsonf::Number(s, "gain", spec.gain, file, field);
  spec.smooth = jsonf::Number(s, "smooth", spec.smooth, file, field);
  spec.seed = static_cast<uint32_t>(jsonf::Integer(s, "seed", 1, 0, UINT32_MAX, file, field));
  if (spec.gain < 0.0f || spec.gain > 1.0f) throw DataError(file, field + ".gain", "must be 0..1");
  if (spec.frequency < 0.0f || spec.frequency > kMaxHz) {
    throw DataError(file, field + ".frequency", "must be 0 to 100000 Hz");
  }
  if (spec.frequencyEnd > kMaxHz) {
    throw DataError(file, field + ".frequencyEnd", "must be at most 100000 Hz (below 0: none)");
  }
  if (spec.attack < 0.0f || spec.decay < 0.0f) {
    throw DataError(file, field, "attack and decay must not be negative");
  }
  if (const auto* notes = jsonf::Array(s, "notes", file, field)) {
    for (const auto& n : *notes) {
      float hz = 0.0f;
      if (!jsonf::AsFloat(n, hz) || hz < 0.0f || hz > kMaxHz) {
        throw DataError(file, field + ".notes", "expected frequencies in Hz");
      }
      spec.notes.push_back(hz);
    }
  }
  return spec;
}

}  // namespace

// Clips are added one by one, so when a later one throws, those before it stay in the library.
void SoundLibrary::AddClips(const nlohmann::json& record, const std::string& file) {
  jsonf::OnlyMembers(record, {"clips"}, file, "");
  const auto* clips = jsonf::Object(record, "clips", file, "");
  if (!clips) throw DataError(file, "clips", "is required");
  for (const auto& [name, c] : clips->items()) {
    const std::string field = "clips." + name;
    if (!c.is_object()) throw DataError(file, field, "expected a clip record");
    if (clips_.count(name)) throw DataError(file, field, "a clip of this name exists already");
    jsonf::OnlyMembers(c, {"length", "file", "synth"}, file, field);
    auto clip = std::make_unique<AudioClip>();
    clip->name = name;
    clip->length = jsonf::Number(c, "length", 0.0f, file, field);
    // Written as a negated comparison so that a NaN length is refused too.
    if (!(clip->length > 0.0f) || clip->length > 600.0f) {
      throw DataError(file, field + ".length", "must be above 0 and at most 600 seconds");
    }
    clip->file = jsonf::Text(c, "file", "", file, field);
    if (const auto* synth = jsonf::Object(c, "synth", file, field)) {
      // A clip with both members is still rendered and keeps its file name; one with just a file
      // has empty pcm.
      clip->pcm = Synthesize(ReadSynth(*synth, file, field + ".synth"), clip->length,
                             AudioClip::kSampleRate);
    } else if (clip->file.empty()) {
      throw DataError(file, field, "needs a \"synth\" description or a \"file\"");
    }
    clips_.emplace(name, std::move(clip));
  }
}

void SoundLibrary::LoadDirectory(const std::string& dir) {
  if (std::find(loadedDirs_.begin(), loadedDirs_.end(), dir) != loadedDirs_.end()) return;
  loadedDirs_.push_back(dir);
  for (const auto& path : JsonFile::ListFolder(dir)) {
    AddClips(JsonFile::Read(path), JsonFile::Shown(path));
  }
}

const AudioClip* SoundLibrary::Find(std::string_view name) const {
  // The map's std::less<> compares keys with a string_view directly, so no temporary string is
  // built.
  auto it = clips_.find(name);
  return it == clips_.end() ? nullptr : it->second.get();
}

}  // namespace engine
