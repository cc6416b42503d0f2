#pragma once
// Poses the models of MeshRenderers for drawing: reads what the object's animator plays (the
// base layer's clip and time, the second layer for the lower parts while it plays over a cast)
// and samples the clips' part tracks. A change of clip fades over kBlendSeconds from the last
// pose shown; a hit flash on the renderer's tint (an over-bright rim colour) plays the clip set's
// "recoil" clip over the pose. Only reads the game: nothing it does changes the world.

#include <array>
#include <glm/glm.hpp>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/gfx/model.h"

namespace engine {

class Animator;
class MeshRenderer;
struct AnimClip;

class ModelPoser {
 public:
  static constexpr float kBlendSeconds = 0.12f;

  // One drawn part: its primitive's placement in the world (unit mesh to world), the capsule
  // lift, and its alpha (tracks and the tint's alpha).
  struct DrawnPart {
    const ModelPart* part;
    glm::mat4 matrix;
    float lift;
    float alpha;
  };

  // Poses `renderer`'s model at game time `now`, placed by `objectToWorld`, leaving out parts
  // whose detail exceeds `maxDetail`. The result is valid until the next call.
  const std::vector<DrawnPart>& Pose(MeshRenderer& renderer, const glm::mat4& objectToWorld,
                                     double now, int maxDetail);

 private:
  struct Offsets {
    glm::vec3 position{0.0f};
    glm::vec3 rotation{0.0f};
    glm::vec3 scale{1.0f};
    float alpha = 1.0f;
  };
  // For each part of a model, the index of its track in a clip (-1 none).
  const std::vector<int16_t>& Binding(const std::shared_ptr<const Model>& model,
                                      const AnimClip* clip);
  // The offsets of every part (or only the lower ones, the others left as they are) from
  // `clip` at clip time `time`; parts without a track get none.
  void Sample(const std::shared_ptr<const Model>& model, const AnimClip* clip, double time,
              bool loop, std::array<Offsets, Model::kMaxParts>& out, bool onlyLower);

  struct Key {
    const Model* model;
    const AnimClip* clip;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const {
      return std::hash<const void*>()(k.model) * 31u ^ std::hash<const void*>()(k.clip);
    }
  };
  struct Bound {
    std::weak_ptr<const Model> model;  // a freed model's address may come back
    std::vector<int16_t> tracks;
  };
  std::unordered_map<Key, Bound, KeyHash> bindings_;
  std::array<Offsets, Model::kMaxParts> now_{};
  std::array<Offsets, Model::kMaxParts> from_{};
  std::array<Offsets, Model::kMaxParts> extra_{};
  std::array<glm::mat4, Model::kMaxParts> pivots_{};
  std::array<bool, Model::kMaxParts> shown_{};
  std::vector<DrawnPart> drawn_;
};

}  // namespace engine
