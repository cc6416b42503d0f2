#pragma once
// Pictures of the unit models on a plain background, for the contact sheet and for tests: a
// kind's model (data/models/<kind>.json) posed by its clip set (data/clips/<kind>.json) under
// the unit animator, seen from the front and a little to its right, either standing (well into
// its idle) or at the hit of its attack (the attack clip's first Touch). Every picture frames
// the model's bounds, so small and large kinds fill their cells alike.

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/render/screenshot.h"

namespace engine {

class World;
class WindowLoop;
class GameObject;

enum class SheetPose { kStanding, kAttack };

class ModelSheet {
 public:
  // The models and clips come from the loaded libraries (ModelLibrary, AnimLibrary), the
  // animator controller is "Unit". `shadows` draws the blob shadow under each model.
  ModelSheet(World& world, WindowLoop& loop, bool shadows = true);

  // One kind alone in a `size` x `size` picture. Throws DataError for an unknown kind.
  PixelImage Shoot(const std::string& kind, SheetPose pose, int size);
  // One kind alone, its animator playing `state` for `seconds` (of the state's clip time).
  PixelImage Shoot(const std::string& kind, const std::string& state, float seconds, int size);
  // The clip time of the first Touch event of a kind's attack clip (its hit).
  static float AttackHit(const std::string& kind);
  // Every kind in a grid, `columns` kinds a row, each as two cells (standing, attacking) of
  // `cell` pixels with its name under them.
  PixelImage Sheet(const std::vector<std::string>& kinds, int cell, int columns);

  // A row of pictures of each kind, one per pose (a state of the unit animator and the seconds
  // it has played), for looking a kind's movement over.
  struct Pose {
    std::string state = "idle";
    float seconds = 0.0f;
  };
  PixelImage Poses(const std::vector<std::string>& kinds, const std::vector<Pose>& poses, int cell);

  static const glm::vec4& Background();
  // The tint every model shows (rim colour and size; a unit's resting tint by default).
  void SetTint(const glm::vec4& rimColor, float rimSize) {
    rimColor_ = rimColor;
    rimSize_ = rimSize;
  }

 private:
  GameObject& Place(const std::string& kind, const std::string& state, float seconds);

  World& world_;
  WindowLoop& loop_;
  bool shadows_;
  glm::vec4 rimColor_{1.0f};
  float rimSize_ = 0.3f;
};

}  // namespace engine
