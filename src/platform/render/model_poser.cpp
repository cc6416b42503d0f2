/*
 * Turns a model and its animator's state into a flat list of placed primitives. Pose samples the
 * base clip into now_, fades it from the previous clip, lets the second layer overwrite the lower
 * parts, adds the recoil and then multiplies the pivots down the part tree. The order matters,
 * since each step works on what the one before left in now_. State that must last between calls
 * sits in the renderer's ModelPose, while the member arrays are scratch space that the next call
 * overwrites.
 */
#include "platform/render/model_poser.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/anim/anim_clip.h"
#include "platform/anim/animator.h"
#include "platform/gfx/mesh_renderer.h"
#include "platform/render/primitive_meshes.h"
#include "platform/scene/game_object.h"

namespace engine {

namespace {

// Looping wraps and a one-shot holds its last moment: with length 2, time 5 gives 1 when looping
// and 2 when not. Negative times count as 0.
double ClipTime(const AnimClip& clip, double time, bool loop) {
  if (loop) return std::fmod(std::max(time, 0.0), static_cast<double>(clip.length));
  return std::clamp(time, 0.0, static_cast<double>(clip.length));
}

// The game shows a hit as an over-bright rim on the unit's tint.
bool IsFlash(const Material& m) {
  return m.rimOn && m.rimSize > 0.0f && std::max({m.rimColor.r, m.rimColor.g, m.rimColor.b}) > 1.0f;
}

// An empty curve means the clip leaves that value alone, so callers pass the neutral one: 0 for
// position and rotation, 1 for scale.
glm::vec3 SampleOr(const AnimCurve& curve, float t, const glm::vec3& fallback) {
  return curve.Empty() ? fallback : curve.Sample(t);
}

}  // namespace

const std::vector<int16_t>& ModelPoser::Binding(const std::shared_ptr<const Model>& model,
                                                const AnimClip* clip) {
  Bound& bound = bindings_[Key{model.get(), clip}];
  // The key holds bare addresses, so an entry counts only while its weak pointer still leads to
  // this very model. A new entry fails the test too and is filled here.
  if (bound.model.lock() != model || bound.tracks.size() != model->parts.size()) {
    bound.model = model;
    bound.tracks.assign(model->parts.size(), -1);
    for (size_t t = 0; t < clip->parts.size(); ++t) {
      const int part = model->FindPart(clip->parts[t].part);
      if (part >= 0) bound.tracks[static_cast<size_t>(part)] = static_cast<int16_t>(t);
    }
  }
  return bound.tracks;
}

void ModelPoser::Sample(const std::shared_ptr<const Model>& model, const AnimClip* clip,
                        double time, bool loop, std::array<Offsets, Model::kMaxParts>& out,
                        bool onlyLower) {
  const size_t n = model->parts.size();
  for (size_t i = 0; i < n; ++i) {
    // Resetting comes before the early return, so a missing clip yields the rest pose and not the
    // offsets of an earlier call.
    if (!onlyLower || model->parts[i].lower) out[i] = Offsets{};
  }
  if (!clip || clip->parts.empty()) return;
  const std::vector<int16_t>& tracks = Binding(model, clip);
  const float t = static_cast<float>(ClipTime(*clip, time, loop));
  for (size_t i = 0; i < n; ++i) {
    if (tracks[i] < 0 || (onlyLower && !model->parts[i].lower)) continue;
    const PartTrack& track = clip->parts[static_cast<size_t>(tracks[i])];
    Offsets& o = out[i];
    o.position = SampleOr(track.position, t, glm::vec3(0.0f));
    o.rotation = SampleOr(track.rotation, t, glm::vec3(0.0f));
    o.scale = SampleOr(track.scale, t, glm::vec3(1.0f));
    o.alpha = track.alpha.Empty() ? 1.0f : track.alpha.Sample(t).x;
  }
}

const std::vector<ModelPoser::DrawnPart>& ModelPoser::Pose(MeshRenderer& renderer,
                                                           const glm::mat4& objectToWorld,
                                                           double now, int maxDetail) {
  drawn_.clear();
  const std::shared_ptr<const Model>& model = renderer.model;
  if (!model) return drawn_;
  const size_t n = std::min(model->parts.size(), Model::kMaxParts);
  ModelPose& pose = renderer.Pose();
  const Animator* animator = renderer.Object().GetComponentInParent<Animator>();

  // The base layer, with a fade from the last pose shown when its clip changed.
  const Animator::LayerView base = animator ? animator->View(0) : Animator::LayerView{};
  // A changed entries value starts a fade even when the clip is the same. The old clip is frozen
  // at the time it was last shown.
  if (base.clip != pose.clip || base.entries != pose.entries) {
    if (pose.clip) {
      pose.fromClip = pose.clip;
      pose.fromTime = pose.time;
      pose.fromLoop = pose.loop;
      pose.blendStart = now;
    } else {
      pose.blendStart = -1.0;  // the first pose shown: no fade
    }
    pose.clip = base.clip;
    pose.entries = base.entries;
  }
  pose.time = base.time;
  pose.loop = base.loop;
  Sample(model, base.clip, base.time, base.loop, now_, false);
  // The new pose's weight: 0.03 s after the change it is 0.03 / 0.12 = 0.25.
  const float fade =
      pose.blendStart < 0.0
          ? 1.0f
          : static_cast<float>(std::clamp((now - pose.blendStart) / kBlendSeconds, 0.0, 1.0));
  if (fade < 1.0f && pose.fromClip) {
    Sample(model, pose.fromClip, pose.fromTime, pose.fromLoop, from_, false);
    for (size_t i = 0; i < n; ++i) {
      Offsets& o = now_[i];
      const Offsets& f = from_[i];
      o.position = glm::mix(f.position, o.position, fade);
      o.rotation = glm::mix(f.rotation, o.rotation, fade);
      o.scale = glm::mix(f.scale, o.scale, fade);
      o.alpha = f.alpha + (o.alpha - f.alpha) * fade;
    }
  }

  // The second layer (running legs) over a cast: the lower parts take its pose.
  if (animator && animator->LayerCount() > 1) {
    const Animator::LayerView legs = animator->View(1);
    // The weight only switches this layer on. Its offsets replace those of the lower parts
    // outright, after the fade, and so are not blended.
    if (legs.clip && legs.weight > 0.0f && !legs.isDefault && legs.clip != base.clip) {
      Sample(model, legs.clip, legs.time, legs.loop, now_, true);
    }
  }

  // A hit flash starts the recoil; it plays over whatever the unit does.
  const Material& tint = renderer.DrawnMaterial();
  const bool flashing = IsFlash(tint);
  // Only the step from no flash to flash starts the clip, so a flash that lasts many frames does
  // not restart it.
  if (flashing && !pose.flashing) pose.recoilStart = now;
  pose.flashing = flashing;
  if (animator && pose.recoilStart >= 0.0) {
    const AnimClip* recoil = animator->Clip("recoil");
    const double into = now - pose.recoilStart;
    if (recoil && into >= 0.0 && into <= recoil->length) {
      Sample(model, recoil, into, false, extra_, false);
      for (size_t i = 0; i < n; ++i) {
        // Sums for position and rotation, products for scale and alpha: a part without a recoil
        // track has 0 and 1 here and keeps its pose.
        now_[i].position += extra_[i].position;
        now_[i].rotation += extra_[i].rotation;
        now_[i].scale *= extra_[i].scale;
        now_[i].alpha *= extra_[i].alpha;
      }
    } else {
      pose.recoilStart = -1.0;
    }
  }

  // Compose the pivots, parents first, and place every primitive shown.
  const float tintAlpha = tint.color.a;
  std::array<float, Model::kMaxParts> alphas{};
  for (size_t i = 0; i < n; ++i) {
    const ModelPart& part = model->parts[i];
    const Offsets& o = now_[i];
    const int parent = part.parent;
    // Parents must stand before their children in the part list, because a part reads its parent's
    // entries here. A part too fine for maxDetail hides its whole subtree.
    shown_[i] = part.detail <= maxDetail && (parent < 0 || shown_[static_cast<size_t>(parent)]);
    const glm::mat4& up = parent < 0 ? objectToWorld : pivots_[static_cast<size_t>(parent)];
    const float upAlpha = parent < 0 ? tintAlpha : alphas[static_cast<size_t>(parent)];
    glm::mat4 pivot = glm::translate(up, part.position + o.position);
    const glm::vec3 turn = part.rotation + o.rotation;
    if (turn != glm::vec3(0.0f)) pivot *= glm::mat4_cast(Transform::FromEuler(turn));
    pivots_[i] = pivot;
    // With a tint alpha of 0.5 and a parent track at 0.5, a child without a track draws at 0.25.
    alphas[i] = upAlpha * o.alpha;
    if (!shown_[i] || !part.hasMesh) continue;
    float lift = 0.0f;
    glm::mat4 placed = PrimitiveMatrix(part.mesh, lift);
    if (part.meshRotation != glm::vec3(0.0f)) {
      // The turn applies about the primitive's centre, before its sizes.
      placed = glm::translate(glm::mat4(1.0f), part.mesh.offset) *
               glm::mat4_cast(Transform::FromEuler(part.meshRotation)) *
               glm::translate(glm::mat4(1.0f), -part.mesh.offset) * placed;
    }
    // The scale goes into the primitive's matrix and not into the pivot, so children do not
    // inherit it. Taking it about the mesh offset makes the part grow in place.
    if (o.scale != glm::vec3(1.0f)) {
      placed = glm::translate(glm::mat4(1.0f), part.mesh.offset) *
               glm::scale(glm::mat4(1.0f), o.scale) *
               glm::translate(glm::mat4(1.0f), -part.mesh.offset) * placed;
    }
    drawn_.push_back({&part, pivot * placed, lift, alphas[i]});
  }
  return drawn_;
}

}  // namespace engine
