#pragma once
// Animation clips as data: a length, named events (an operation called on the object at a time),
// for interface elements property curves, and for models the pose tracks of their parts. Clips are
// immutable once loaded and shared by every object that plays them; a clip set maps clip keys
// ("idle", "attack", ...) to clips.

#include <cmath>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

// Calls operation `op` on every behaviour of the playing object, with `text` as its argument
// (empty when the data gives none).
struct AnimEvent {
  float time = 0.0f;  // clip seconds, 0..length
  std::string op;
  std::string text;
};

// Keys of one property, linearly interpolated, held at the ends. Times ascend.
struct AnimCurve {
  std::vector<float> times;
  std::vector<glm::vec3> values;  // alpha curves use x only
  bool Empty() const { return times.empty(); }
  glm::vec3 Sample(float t) const;
};

// The pose keys of one model part, as offsets from its rest pose: `position` adds (model units),
// `rotation` adds (Euler degrees, applied like Transform::FromEuler), `scale` multiplies the
// part's own primitive (not its children; empty reads 1), `alpha` multiplies the part and its
// children (empty reads 1). Only the window's model drawing reads them.
struct PartTrack {
  std::string part;
  AnimCurve position, rotation, scale, alpha;
};

struct AnimClip {
  std::string name;               // "Set/key", for messages and identity
  float length = 1.0f;            // seconds, > 0
  std::vector<AnimEvent> events;  // sorted by time
  AnimCurve position, scale, alpha;
  std::vector<PartTrack> parts;  // in file order, one per part name
};

// Clip keys to clips. The clips belong to the library; a set only points at them, so copying a
// set (the per-object override copy) is cheap and never copies clip data.
struct ClipSet {
  std::string name;
  std::map<std::string, const AnimClip*, std::less<>> clips;
  const AnimClip* Find(std::string_view key) const {
    auto it = clips.find(key);
    return it == clips.end() ? nullptr : it->second;
  }
};

// Tells whether an event may name an operation; null accepts every name.
using AnimEventCheck = bool (*)(std::string_view op);

// Reads one clip record; throws DataError naming `file` and `field`, also for an event whose
// operation `knownOp` does not accept.
std::unique_ptr<AnimClip> ParseClip(const nlohmann::json& record, std::string name,
                                    const std::string& file, const std::string& field,
                                    AnimEventCheck knownOp = nullptr);

// Visits, in time order, the events of `clip` crossed when play moves from clip time `from` to
// `to` (seconds, unwrapped: a looping clip's second pass runs from length to 2 x length). The
// interval is (from, to], or [from, to] when `includeStart` (the first advance after entering a
// state, so events at time 0 fire). A non-looping clip's times are clamped to its length. At most
// `kMaxLoopsPerAdvance` passes of a looping clip are visited. `fire(event)` returns false to stop;
// the function then returns false.
inline constexpr int kMaxLoopsPerAdvance = 256;
template <class F>
bool ForEachCrossedEvent(const AnimClip& clip, bool loop, double from, double to, bool includeStart,
                         F&& fire) {
  if (clip.events.empty() || to < from) return true;
  const double len = clip.length;
  if (!loop) {
    from = std::min(from, len);
    to = std::min(to, len);
    for (const AnimEvent& e : clip.events) {
      const double t = e.time;
      if ((t > from || (includeStart && t >= from)) && t <= to) {
        if (!fire(e)) return false;
      }
    }
    return true;
  }
  const long first = static_cast<long>(std::floor(from / len));
  long last = static_cast<long>(std::floor(to / len));
  if (last - first >= kMaxLoopsPerAdvance) last = first + kMaxLoopsPerAdvance - 1;
  for (long k = first; k <= last; ++k) {
    for (const AnimEvent& e : clip.events) {
      const double t = static_cast<double>(k) * len + e.time;
      if ((t > from || (includeStart && t >= from)) && t <= to) {
        if (!fire(e)) return false;
      }
    }
  }
  return true;
}

}  // namespace engine
