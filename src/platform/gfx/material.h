#pragma once
// The toon-shading material: base colour with alpha, a rim light (colour, size, switch), a
// texture offset and the transparent flag. Materials are shared by reference: a renderer points
// at a library material until game code asks for its own instance (see MeshRenderer).

#include <glm/glm.hpp>
#include <memory>
#include <string>

namespace engine {

struct Material {
  std::string name;
  // Base colour, linear 0..1 per channel; values above 1 are allowed and read as over-bright.
  glm::vec4 color{1.0f};
  // Rim light added at grazing angles. rimSize 0 gives no rim, 1 the widest.
  glm::vec4 rimColor{1.0f};
  float rimSize = 0.0f;
  bool rimOn = true;
  // UV offset for scrolling textures (the primitive meshes carry UVs).
  glm::vec2 textureOffset{0.0f};
  // Drawn after the opaque objects, blended, back to front. Also implied by color.a < 1.
  bool transparent = false;

  bool IsBlended() const { return transparent || color.a < 1.0f; }
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace engine
