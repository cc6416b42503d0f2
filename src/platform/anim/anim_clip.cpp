/*
 * Turns clip records from JSON into clips and samples their curves. ParseClip checks a record
 * member by member, with ParseCurve building each key list, and the first fault throws a DataError
 * that names the file and the field path, so no half-read clip gets out. The length is read first
 * because event and part key times are checked against it. Sampling relies on what parsing
 * ensures: key times ascend, and each time has one value.
 */
#include "platform/anim/anim_clip.h"

#include <algorithm>

#include "platform/util/json_fields.h"

namespace engine {

glm::vec3 AnimCurve::Sample(float t) const {
  if (times.empty()) return glm::vec3(0.0f);
  if (t <= times.front()) return values.front();
  if (t >= times.back()) return values.back();
  // The first key strictly later than `t`. The returns above leave `t` between the ends, so both
  // `hi` and `lo` exist; of two keys at the same time the later one becomes `lo`.
  const auto it = std::upper_bound(times.begin(), times.end(), t);
  const size_t hi = static_cast<size_t>(it - times.begin());
  const size_t lo = hi - 1;
  const float span = times[hi] - times[lo];
  const float f = span > 0.0f ? (t - times[lo]) / span : 1.0f;
  return values[lo] + (values[hi] - values[lo]) * f;
}

namespace {

// No animation of the game runs anywhere near this long.
constexpr float kMaxClipSeconds = 600.0f;

// Keys are lists [time, v...]; `width` is the number of values (1 or 3; a scale key may give 1
// value for a uniform scale).
AnimCurve ParseCurve(const nlohmann::json& keys, int width, bool allowUniform,
                     const std::string& file, const std::string& field) {
  if (!keys.is_array()) throw DataError(file, field, "expected a list of keys");
  AnimCurve curve;
  for (size_t i = 0; i < keys.size(); ++i) {
    const auto& key = keys[i];
    const std::string where = field + "[" + std::to_string(i) + "]";
    // A two-number key passes as a uniform scale: [0.5, 2] means scale 2 on all three axes at 0.5
    // seconds.
    const bool uniformOk = allowUniform && key.is_array() && key.size() == 2;
    if (!key.is_array() || (key.size() != static_cast<size_t>(width) + 1 && !uniformOk)) {
      throw DataError(file, where, "expected [time, " + std::to_string(width) + " values]");
    }
    // Room for a time and three values; the size check above keeps `k` within it.
    float n[4] = {};
    for (size_t k = 0; k < key.size(); ++k) {
      if (!jsonf::AsFloat(key[k], n[k])) throw DataError(file, where, "expected finite numbers");
    }
    const float t = n[0];
    // Equal times pass, which lets two keys at one time make a sudden step.
    if (!curve.times.empty() && t < curve.times.back()) {
      throw DataError(file, where, "key times must ascend");
    }
    // One value fills all three components, so an alpha key can be read from x.
    glm::vec3 v(n[1]);
    if (key.size() == 4) v = {n[1], n[2], n[3]};
    curve.times.push_back(t);
    curve.values.push_back(v);
  }
  return curve;
}

}  // namespace

std::unique_ptr<AnimClip> ParseClip(const nlohmann::json& record, std::string name,
                                    const std::string& file, const std::string& field,
                                    AnimEventCheck knownOp) {
  if (!record.is_object()) throw DataError(file, field, "expected a clip record");
  jsonf::OnlyMembers(record, {"length", "events", "curves", "parts"}, file, field);
  auto clip = std::make_unique<AnimClip>();
  clip->name = std::move(name);
  clip->length = jsonf::Number(record, "length", 1.0f, file, field);
  // The negated test also turns away a NaN, which would slip past a plain `<= 0` check.
  if (!(clip->length > 0.0f) || clip->length > kMaxClipSeconds) {
    throw DataError(file, field + ".length", "must be above 0 and at most 600 seconds");
  }
  if (const auto* events = jsonf::Array(record, "events", file, field)) {
    for (size_t i = 0; i < events->size(); ++i) {
      const auto& e = (*events)[i];
      const std::string where = field + ".events[" + std::to_string(i) + "]";
      if (!e.is_object()) throw DataError(file, where, "expected an event record");
      jsonf::OnlyMembers(e, {"time", "op", "text"}, file, where);
      AnimEvent event;
      event.time = jsonf::Number(e, "time", 0.0f, file, where);
      event.op = jsonf::RequireText(e, "op", file, where);
      if (knownOp && !knownOp(event.op)) {
        throw DataError(file, where + ".op", "no behaviour has an operation named " + event.op);
      }
      event.text = jsonf::Text(e, "text", "", file, where);
      if (event.time < 0.0f || event.time > clip->length) {
        throw DataError(file, where + ".time", "must lie between 0 and the clip's length");
      }
      clip->events.push_back(std::move(event));
    }
    // Crossed events are visited in list order, so this sort is what gives the time order; being
    // stable, it keeps events at the same time in the order the file lists them.
    std::stable_sort(clip->events.begin(), clip->events.end(),
                     [](const AnimEvent& a, const AnimEvent& b) { return a.time < b.time; });
  }
  if (const auto* curves = jsonf::Object(record, "curves", file, field)) {
    const std::string where = field + ".curves";
    for (const auto& [key, keys] : curves->items()) {
      if (key == "position") {
        clip->position = ParseCurve(keys, 3, false, file, where + ".position");
      } else if (key == "scale") {
        clip->scale = ParseCurve(keys, 3, true, file, where + ".scale");
      } else if (key == "alpha") {
        clip->alpha = ParseCurve(keys, 1, false, file, where + ".alpha");
      } else {
        throw DataError(file, where + "." + key, "unknown curve (position, scale, alpha)");
      }
    }
  }
  if (const auto* parts = jsonf::Object(record, "parts", file, field)) {
    for (const auto& [part, curves] : parts->items()) {
      const std::string where = field + ".parts." + part;
      if (!curves.is_object()) throw DataError(file, where, "expected a record of curves");
      PartTrack track;
      track.part = part;
      for (const auto& [key, keys] : curves.items()) {
        const std::string at = where + "." + key;
        // Points into the local track, so the one parse call below fills whichever curve the key
        // names; null marks an unknown key.
        AnimCurve* curve = key == "position"   ? &track.position
                           : key == "rotation" ? &track.rotation
                           : key == "scale"    ? &track.scale
                           : key == "alpha"    ? &track.alpha
                                               : nullptr;
        if (!curve) throw DataError(file, at, "unknown curve (position, rotation, scale, alpha)");
        *curve = ParseCurve(keys, key == "alpha" ? 1 : 3, key == "scale", file, at);
        // Times ascend, so checking the first and last key covers those between.
        if (!curve->times.empty() &&
            (curve->times.front() < 0.0f || curve->times.back() > clip->length)) {
          throw DataError(file, at, "key times must lie between 0 and the clip's length");
        }
      }
      clip->parts.push_back(std::move(track));
    }
  }
  return clip;
}

}  // namespace engine
