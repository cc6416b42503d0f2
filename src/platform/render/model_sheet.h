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
  // Every kind in a grid, `columns` kinds a row, each as two cells (standing, attacking) of
  // `cell` pixels with its name under them.
  PixelImage Sheet(const std::vector<std::string>& kinds, int cell, int columns);

  static const glm::vec4& Background();

 private:
  GameObject& Place(const std::string& kind, SheetPose pose);

  World& world_;
  WindowLoop& loop_;
  bool shadows_;
};

}  // namespace engine
