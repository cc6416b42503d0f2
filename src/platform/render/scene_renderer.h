#pragma once
// Draws the world's 3D content for one view: every active, enabled MeshRenderer whose object's
// layer the view's mask includes (opaque first, then blended ones back to front), blob shadows
// under them, and the live particles of every active emitter as billboards.

#include <memory>
#include <vector>

#include "platform/render/primitive_meshes.h"
#include "platform/render/render_view.h"
#include "platform/render/shader.h"
#include "platform/util/random.h"

namespace engine {

class World;
class MeshRenderer;
class ParticleEmitter;

struct SceneStats {
  int drawCalls = 0;
  int meshesDrawn = 0;
  int particlesDrawn = 0;
};

class SceneRenderer {
 public:
  SceneRenderer();
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  // Advances every active emitter's particles by `dt` (unscaled seconds of this frame, scaled by
  // the world's time scale). Uses the renderer's own random generator, so drawing never
  // changes the game's random sequence.
  void SimulateParticles(World& world, float dt);
  // Draws into the bound framebuffer of `width` x `height` pixels.
  void Render(World& world, const RenderView& view, int width, int height);
  const SceneStats& Stats() const { return stats_; }

 private:
  struct Item {
    const MeshRenderer* renderer;
    glm::mat4 model;
    const GpuMesh* mesh;
    float depth;  // squared distance to the eye
  };
  void Collect(World& world, const RenderView& view);
  void DrawItem(const Item& item);
  void DrawShadows(const RenderView& view);
  void DrawParticles(const RenderView& view);

  PrimitiveMeshes meshes_;
  ShaderProgram toon_;
  ShaderProgram blob_;
  ShaderProgram particle_;
  GLuint particleVao_ = 0;
  GLuint particleVbo_ = 0;
  std::vector<float> particleVertices_;
  std::vector<Item> opaque_;
  std::vector<Item> blended_;
  std::vector<MeshRenderer*> found_;
  std::vector<ParticleEmitter*> emitters_;
  std::vector<class GameObject*> roots_;
  Random rng_{0x5EED};
  SceneStats stats_;
};

}  // namespace engine
