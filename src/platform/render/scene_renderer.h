#pragma once
// Draws the world's 3D content for one view from the render registry: every active, enabled
// MeshRenderer (a primitive or a posed model) whose object's layer the view's mask includes and
// that lies in the view, instanced per mesh (opaque first, then blended ones back to front);
// area decals and blob shadows on the ground; particles and trails as additive billboards; the
// scene's fog and vignette. The graphics quality level decides how much of that is drawn.

#include <array>
#include <memory>
#include <vector>

#include "platform/render/model_poser.h"
#include "platform/render/primitive_meshes.h"
#include "platform/render/render_view.h"
#include "platform/render/shader.h"
#include "platform/util/random.h"

namespace engine {

class World;
class MeshRenderer;
class ParticleEmitter;
class RenderRegistry;
struct Material;

struct SceneStats {
  int drawCalls = 0;
  int meshesDrawn = 0;  // primitives, model parts included
  int modelsDrawn = 0;
  int culled = 0;  // primitives and models left out as outside the view
  int triangles = 0;
  int particlesDrawn = 0;
};

// What a graphics quality level draws (Device levels 0..5; the game uses 1 for low, 5 high).
struct RenderQuality {
  int level = 5;
  int maxLod = 2;              // finest mesh tessellation used (0..2)
  int partDetail = 5;          // model parts up to this detail level are drawn
  float particleShare = 1.0f;  // share of live particles drawn
  bool fog = true;
  bool vignette = true;
  bool trails = true;
  static RenderQuality ForLevel(int level);
};

class SceneRenderer {
 public:
  SceneRenderer();
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  // Switches what is drawn from the next frame on (no resources are rebuilt).
  void SetQualityLevel(int level) { quality_ = RenderQuality::ForLevel(level); }
  const RenderQuality& Quality() const { return quality_; }

  // Advances the presentation by `dt` unscaled seconds of this frame (scaled by the world's time
  // scale): every active emitter's particles, and the trails' points. Uses the renderer's own
  // random generator, so drawing never changes the game's random sequence.
  void AdvanceEffects(World& world, float dt);
  // Draws into the bound framebuffer of `width` x `height` pixels. `finalView` also draws the
  // screen-wide vignette (the last camera of a frame).
  void Render(World& world, const RenderView& view, int width, int height, bool finalView = true);
  const SceneStats& Stats() const { return stats_; }

 private:
  // One primitive to draw, as the lit shader's per-instance attributes.
  struct Instance {
    glm::vec4 row[3];     // world matrix rows
    glm::vec4 normal[3];  // normal matrix columns; w: capsule lift, texture offset x, y
    glm::vec4 color;
    glm::vec4 rim;  // rgb: rim colour x alpha x switch; w: where the rim starts
  };
  struct Blended {
    float depth;
    int key;
    Instance instance;
  };
  static constexpr int kKeys = kShapeCount * kMeshLods * 2;  // shape, detail, pattern
  struct Shadow {
    glm::vec3 centre;
    float radius;
    float strength;
  };

  void Collect(World& world, const RenderView& view, int height);
  // Adds one primitive placed by `matrix`; false when it lies outside the view.
  bool AddPrimitive(MeshShape shape, const glm::mat4& matrix, float lift, const glm::vec4& color,
                    const Material& tint, bool forceBlend);
  void AddShadow(const glm::vec3& centre, float radius);
  void DrawLit(const RenderView& view);
  void DrawBatch(int key, size_t firstInstance, size_t count);
  void DrawShadows(const RenderView& view);
  void DrawDecals(World& world, const RenderView& view);
  void DrawParticlesAndTrails(World& world, const RenderView& view);
  void DrawVignette();

  // The lit programs by variant: index 1 with the texture-offset pattern, 2 with fog.
  ShaderProgram& Lit(bool pattern) { return *lit_[(pattern ? 1 : 0) + (fogOn_ ? 2 : 0)]; }

  PrimitiveMeshes meshes_;
  std::array<std::unique_ptr<ShaderProgram>, 4> lit_;
  ShaderProgram blob_;
  ShaderProgram particle_;
  ShaderProgram decal_;
  ShaderProgram screen_;
  GLuint instanceVbo_ = 0;
  GLuint dynamicVao_ = 0, dynamicVbo_ = 0;  // particles and trails
  GLuint shadowVao_ = 0, shadowVbo_ = 0;
  GLuint decalVao_ = 0, decalVbo_ = 0;
  GLuint screenVao_ = 0, screenVbo_ = 0;
  ModelPoser poser_;
  RenderQuality quality_ = RenderQuality::ForLevel(5);

  // This view's work, reused frame to frame.
  std::array<std::vector<Instance>, kKeys> opaque_;
  std::vector<Blended> blended_;
  std::vector<Instance> upload_;
  std::vector<Shadow> shadows_;
  std::vector<float> vertices_;
  std::array<glm::vec4, 6> planes_{};
  glm::vec3 eye_{0.0f};
  float pixelScale_ = 1.0f;  // projected pixels per world unit at distance 1
  glm::vec3 lightDir_{0.0f, -1.0f, 0.0f};
  glm::vec3 fogColor_{0.0f};
  glm::vec3 fog_{1e6f, 0.0f, 0.0f};
  glm::vec2 depth_{0.0f};  // eye depth from clip-space depth, for the fog
  bool fogOn_ = false;
  float vignette_ = 0.0f;
  double now_ = 0.0;
  Random rng_{0x5EED};
  SceneStats stats_;
};

}  // namespace engine
