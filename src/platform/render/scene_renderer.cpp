/*
 * Draws one camera's view of the world with GL, from solid meshes through blended layers to
 * darkened corners. A collection pass culls each mesh, picks its level of detail and queues it as
 * an instance: solid ones in buckets keyed by shape, detail and pattern, blended ones sorted far
 * to near. One instance buffer then serves both the solid and the later blended draws. Collection
 * also leaves the frustum planes and eye position that decals and trails read, so it must come
 * first. Particle simulation and trail sampling are a separate step that rendering does not
 * trigger.
 */
#include "platform/render/scene_renderer.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <string>

#include "platform/gfx/area_decal.h"
#include "platform/gfx/mesh_renderer.h"
#include "platform/gfx/model.h"
#include "platform/gfx/particle_emitter.h"
#include "platform/gfx/render_registry.h"
#include "platform/gfx/scene_lighting.h"
#include "platform/gfx/trail_renderer.h"
#include "platform/render/shaders.h"
#include "platform/render/vertex_layout.h"
#include "platform/scene/world.h"

namespace engine {

namespace {
// An absolute world height: shadows lie just above y = 0 whatever is under the object, while the
// decal height below is added to the object's own y.
constexpr float kShadowHeight = 0.01f;
constexpr float kDecalHeight = 0.03f;
// Both float counts must equal the sum of the attribute sizes given to the vertex arrays in the
// constructor, since vertex counts are found by dividing by them.
constexpr int kParticleFloats = 9;  // position 3, uv 2, colour 4
constexpr int kShadowFloats = 6;    // position 3, uv 2, strength 1
// Projected radius in pixels above which a round part takes the next finer mesh, and below
// which a primitive is too small to be seen at all.
constexpr float kLodPixels[kMeshLods - 1] = {16.0f, 48.0f};
constexpr float kUnseenPixels = 0.7f;

// GLSL wants #version ahead of everything else, so the body must not bring its own. Bit 0 of the
// variant turns on PATTERN and bit 1 FOG; variant 3 gets both.
std::string WithPrelude(const char* body, int variant) {
  return std::string("#version 330 core\n") + ((variant & 1) ? "#define PATTERN 1\n" : "") +
         ((variant & 2) ? "#define FOG 1\n" : "") + body;
}

// The layer range is tested before the shift because shifting a 32-bit value by a negative count
// or by 32 and more is undefined. A mask of 5 draws layers 0 and 2.
bool Drawn(const RenderView& view, const GameObject& object) {
  const int layer = object.Layer();
  return layer >= 0 && layer <= 31 && (view.cullingMask & (1u << layer)) != 0 &&
         !object.IsDestroying();
}

// `color` with the red, green and blue of the start colour of the emitter on `object` or below.
glm::vec4 EmitterTinted(const GameObject& object, const glm::vec4& color) {
  const ParticleEmitter* e = object.GetComponentInChildren<ParticleEmitter>(true);
  return e ? glm::vec4(glm::vec3(e->startColor), color.a) : color;
}

// The length of the longest basis column, used to scale bounding radii. Comparing squared lengths
// leaves a single square root to take.
float MaxScale(const glm::mat4& m) {
  return std::sqrt(std::max({glm::dot(glm::vec3(m[0]), glm::vec3(m[0])),
                             glm::dot(glm::vec3(m[1]), glm::vec3(m[1])),
                             glm::dot(glm::vec3(m[2]), glm::vec3(m[2]))}));
}

// Size and alpha factors of a renderer's grow, pulse and fade at `age` seconds after enabling.
void Presentation(const MeshRenderer& r, double age, float& size, float& alpha) {
  size = 1.0f;
  alpha = 1.0f;
  // An age below zero counts as zero, so the effects start from their first moment.
  const float a = static_cast<float>(std::max(age, 0.0));
  if (r.growTime > 0.0f && a < r.growTime) {
    const float t = a / r.growTime;
    // Eases out: growth is fast at first and slows towards full size. With growFrom 0.2, halfway
    // through gives 0.2 + 0.8 * 0.75 = 0.8.
    size = r.growFrom + (1.0f - r.growFrom) * (1.0f - (1.0f - t) * (1.0f - t));
  }
  if (r.pulse != 0.0f) {
    // Swings between 1 and 1 + pulse, starting at 1, and multiplies the growth so both can run
    // together. A pulse of 0.2 peaks at 1.2 half a period in.
    size *= 1.0f + r.pulse * 0.5f * (1.0f - std::cos(glm::two_pi<float>() * a / r.pulsePeriod));
  }
  if (r.fadeTime > 0.0f && a > r.fadeDelay) {
    // With a delay of 2 and a fade time of 4, age 3 gives 0.75 and any age from 6 on gives 0.
    alpha = std::clamp(1.0f - (a - r.fadeDelay) / r.fadeTime, 0.0f, 1.0f);
  }
}

}  // namespace

// Levels outside 0 to 5 are clamped. Each case changes only what differs from the struct's
// defaults, so level 5 is the defaults themselves, and changing a default also changes each level
// that doesn't set that field.
RenderQuality RenderQuality::ForLevel(int level) {
  RenderQuality q;
  q.level = std::clamp(level, 0, 5);
  switch (q.level) {
    case 0:
    case 1:
      q.maxLod = 1;
      q.partDetail = 1;
      q.particleShare = 0.35f;
      q.fog = false;
      q.vignette = false;
      q.trails = false;
      break;
    case 2:
      q.maxLod = 1;
      q.partDetail = 2;
      q.particleShare = 0.5f;
      q.vignette = false;
      break;
    case 3:
      q.partDetail = 3;
      q.particleShare = 0.7f;
      break;
    case 4:
      q.partDetail = 4;
      q.particleShare = 0.85f;
      break;
    default:
      break;
  }
  return q;
}

SceneRenderer::SceneRenderer()
    : blob_(shaders::kBlobVertex, shaders::kBlobFragment),
      particle_(shaders::kParticleVertex, shaders::kParticleFragment),
      decal_(shaders::kDecalVertex, shaders::kDecalFragment),
      screen_(shaders::kScreenVertex, shaders::kScreenFragment) {
  for (int variant = 0; variant < 4; ++variant) {
    lit_[static_cast<size_t>(variant)] =
        std::make_unique<ShaderProgram>(WithPrelude(shaders::kLitVertex, variant).c_str(),
                                        WithPrelude(shaders::kLitFragment, variant).c_str());
  }
  // The instance buffer gets no vertex array of its own; DrawBatch attaches it to the vertex array
  // of the mesh being drawn.
  glGenBuffers(1, &instanceVbo_);
  CreateFloatVertexArray(dynamicVao_, dynamicVbo_, {3, 2, 4});  // position, uv, colour
  CreateFloatVertexArray(shadowVao_, shadowVbo_, {3, 3});       // position, uv + strength
  CreateFloatVertexArray(decalVao_, decalVbo_, {2});            // corner
  // Two triangles covering -1 to 1 on both axes. The upload goes to whichever array buffer is
  // bound, so it has to follow the creation of the decal buffer directly, before the screen one is
  // made.
  const float corners[] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};
  glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
  CreateFloatVertexArray(screenVao_, screenVbo_, {2, 4});  // clip position, colour
  glBindVertexArray(0);
  for (auto& bucket : opaque_) bucket.reserve(256);
  blended_.reserve(256);
}

// The GL context must still be current here. The counts passed to GL must match the arrays above
// them when a buffer is added.
SceneRenderer::~SceneRenderer() {
  const GLuint buffers[] = {instanceVbo_, dynamicVbo_, shadowVbo_, decalVbo_, screenVbo_};
  glDeleteBuffers(5, buffers);
  const GLuint arrays[] = {dynamicVao_, shadowVao_, decalVao_, screenVao_};
  glDeleteVertexArrays(4, arrays);
}

// Particles advance by the frame time multiplied by the world's time scale, while trails are
// stamped with the world clock that Render later reads too. Being apart from Render, this isn't
// repeated when several views are drawn.
void SceneRenderer::AdvanceEffects(World& world, float dt) {
  const RenderRegistry* registry = world.Find<RenderRegistry>();
  if (!registry) return;
  const float scaled = dt * world.Time().TimeScale();
  for (ParticleEmitter* e : registry->Emitters()) e->Simulate(scaled, rng_);
  const double now = world.Time().Now();
  for (TrailRenderer* t : registry->Trails()) t->Sample(t->Trans().Position(), now);
}

// Queues one unit mesh for drawing. It returns false when nothing was queued, which Collect uses
// to leave out the shadow as well.
bool SceneRenderer::AddPrimitive(MeshShape shape, const glm::mat4& matrix, float lift,
                                 const glm::vec4& color, const Material& tint, bool forceBlend) {
  const glm::vec3 centre(matrix[3]);
  const float scale = MaxScale(matrix);
  // The lift moves a capsule's halves apart in unit-mesh units, so a lift of 0.5 makes the
  // bounding radius 1.5 times as large; other shapes pass 0.
  const float radius = UnitMeshExtent(shape) * scale * (1.0f + lift);
  // A sphere wholly behind one plane can't be seen. One that lies outside near a frustum corner
  // may still pass, which costs a draw but loses nothing.
  for (const glm::vec4& p : planes_) {
    if (glm::dot(glm::vec3(p), centre) + p.w < -radius) {
      ++stats_.culled;
      return false;
    }
  }
  const glm::mat3 basis(matrix);
  const float det = glm::determinant(basis);
  // A flattened matrix has no inverse, and the normal matrix below needs one.
  if (std::abs(det) < 1e-12f || color.a <= 0.0f) return false;  // nothing to see
  const glm::vec3 d = centre - eye_;
  const float distSq = glm::dot(d, d);
  // Perspective size on screen. At height 1080 and a 45 degree view pixelScale_ is about 1304, so
  // radius 1 at distance 20 covers 65 pixels and takes level 2, while at distance 40 it covers 33
  // and takes level 1. The 0.1 floor avoids dividing by zero at the eye.
  const float pixels = radius * pixelScale_ / std::max(std::sqrt(distSq), 0.1f);
  if (pixels < kUnseenPixels) {
    ++stats_.culled;
    return false;
  }
  int lod = 0;
  while (lod < kMeshLods - 1 && pixels > kLodPixels[lod]) ++lod;
  lod = std::min(lod, quality_.maxLod);
  const bool pattern = tint.textureOffset != glm::vec2(0.0f);
  // Packs shape, detail and pattern into one bucket index, which DrawBatch unpacks. Shape 2 at
  // detail 1 with a pattern gives (2 * 3 + 1) * 2 + 1 = 15. Pattern must stay the lowest bit, as
  // the draw loops choose the program by key % 2.
  const int key = (static_cast<int>(shape) * kMeshLods + lod) * 2 + (pattern ? 1 : 0);

  Instance in;
  // Only the first three rows are stored, since the fourth row of an affine matrix is constant.
  for (int r = 0; r < 3; ++r) {
    in.row[r] = glm::vec4(matrix[0][r], matrix[1][r], matrix[2][r], matrix[3][r]);
  }
  // The inverse transpose keeps normals perpendicular to the surface under uneven scaling. The
  // spare w slots of its columns carry the lift and the texture offset.
  const glm::mat3 n = glm::transpose(glm::inverse(basis));
  in.normal[0] = glm::vec4(n[0], lift);
  in.normal[1] = glm::vec4(n[1], tint.textureOffset.x);
  in.normal[2] = glm::vec4(n[2], tint.textureOffset.y);
  in.color = color;
  if (tint.rimOn && tint.rimSize > 0.0f) {
    in.rim = glm::vec4(glm::vec3(tint.rimColor) * tint.rimColor.a,
                       1.0f - std::clamp(tint.rimSize, 0.0f, 1.0f));
  } else {
    // An enabled rim yields a w between 0 and 1; the 2 lies outside that range and comes with a
    // black rim colour.
    in.rim = glm::vec4(0.0f, 0.0f, 0.0f, 2.0f);
  }
  if (forceBlend || color.a < 1.0f || tint.transparent) {
    // The squared distance is enough for sorting, because it orders the same way as the distance.
    blended_.push_back({distSq, key, in});
  } else {
    opaque_[static_cast<size_t>(key)].push_back(in);
  }
  ++stats_.meshesDrawn;
  return true;
}

// Measures height from y = 0: strength is 0.6 at or just below the ground, 0.3 at height 5, and
// from height 10 up no shadow is queued.
void SceneRenderer::AddShadow(const glm::vec3& centre, float radius) {
  if (centre.y < -0.5f) return;
  // Fades out as the object rises.
  const float strength = 0.6f * std::clamp(1.0f - centre.y / 10.0f, 0.0f, 1.0f);
  if (strength > 0.0f && radius > 0.0f) shadows_.push_back({centre, radius, strength});
}

// Refills the queues for one view. They are emptied before the registry check, so a world without
// a registry can't redraw the previous view's meshes.
void SceneRenderer::Collect(World& world, const RenderView& view, int height) {
  for (auto& bucket : opaque_) bucket.clear();
  blended_.clear();
  shadows_.clear();
  const RenderRegistry* registry = world.Find<RenderRegistry>();
  if (!registry) return;

  // Frustum planes (pointing inwards) from the combined matrix.
  const glm::mat4 m = glm::transpose(view.projection * view.view);
  // After the transpose, m[i] is row i of the combined matrix, and each sum or difference is one
  // clip bound, such as -w <= x. Dividing by the normal's length makes plane tests give world
  // distances, comparable with a radius.
  planes_ = {m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]};
  for (glm::vec4& p : planes_) p /= std::max(glm::length(glm::vec3(p)), 1e-6f);
  eye_ = view.eye;
  pixelScale_ = 0.5f * static_cast<float>(height) * view.projection[1][1];

  for (MeshRenderer* r : registry->Meshes()) {
    const GameObject& object = r->Object();
    if (!Drawn(view, object)) continue;
    float size = 1.0f, fade = 1.0f;
    Presentation(*r, now_ - r->EnabledAt(), size, fade);
    glm::mat4 toWorld = object.Trans().LocalToWorld();
    // Scales on the local side, so the object grows about its own origin and a model's parts keep
    // their arrangement.
    if (size != 1.0f) toWorld = glm::scale(toWorld, glm::vec3(size));
    const Material& tint = r->DrawnMaterial();
    if (r->model) {
      const Model& model = *r->model;
      const glm::vec3 centre(toWorld * glm::vec4(model.boundsCentre, 1.0f));
      // The stored bounds are widened by half: radius 2 at scale 1 is tested as 3. A model that
      // fails counts as one culled item and is never posed; parts of one that passes are still
      // culled singly.
      const float radius = model.boundsRadius * 1.5f * MaxScale(toWorld);
      bool inside = true;
      for (const glm::vec4& p : planes_)
        inside = inside && glm::dot(glm::vec3(p), centre) + p.w >= -radius;
      if (!inside) {
        ++stats_.culled;
        continue;
      }
      ++stats_.modelsDrawn;
      for (const ModelPoser::DrawnPart& part :
           poser_.Pose(*r, toWorld, now_, quality_.partDetail)) {
        // Parts bring their own colour; the material adds just the rim, the texture offset and the
        // transparent flag.
        glm::vec4 color = part.part->color;
        color.a *= part.alpha * fade;
        AddPrimitive(part.part->mesh.shape, part.matrix, part.lift, color, tint, false);
      }
      if (r->castShadow && model.shadowRadius > 0.0f) {
        AddShadow(glm::vec3(toWorld[3]), model.shadowRadius * MaxScale(toWorld));
      }
      continue;
    }
    float lift = 0.0f;
    const glm::mat4 placed = toWorld * PrimitiveMatrix(r->mesh, lift);
    glm::vec4 color = tint.color;
    color.a *= fade;
    const MeshShape shape = r->mesh.shape;
    // A fading mesh is forced into the blended queue. If nothing was queued, the shadow below is
    // skipped too.
    if (!AddPrimitive(shape, placed, lift, color, tint, fade < 1.0f)) continue;
    if (r->castShadow && shape != MeshShape::kPlane && shape != MeshShape::kQuad) {
      // Footprint from the mesh's horizontal extent.
      const float extent =
          std::max(glm::length(glm::vec3(placed[0])), glm::length(glm::vec3(placed[2])));
      const float radius = shape == MeshShape::kCapsule ? r->mesh.radius * 2.4f : extent * 1.2f;
      AddShadow(glm::vec3(placed[3]), radius);
    }
  }
  // Far to near, so that nearer surfaces blend over those behind them.
  std::sort(blended_.begin(), blended_.end(),
            [](const Blended& a, const Blended& b) { return a.depth > b.depth; });
}

void SceneRenderer::DrawBatch(int key, size_t firstInstance, size_t count) {
  // Reverses the key: 15 / 2 = 7, then 7 % 3 gives detail 1 and 7 / 3 gives shape 2.
  const int lod = (key / 2) % kMeshLods;
  const auto shape = static_cast<MeshShape>(key / 2 / kMeshLods);
  const GpuMesh& mesh = meshes_.Get(shape, lod);
  if (IsTwoSided(shape)) {
    glDisable(GL_CULL_FACE);
  } else {
    glEnable(GL_CULL_FACE);
  }
  glBindVertexArray(mesh.vao);
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  const GLsizei stride = sizeof(Instance);
  // The draw call has no first-instance argument, so the attribute pointers are shifted instead
  // and set again for each batch. The loop reads eight vec4s per instance from locations 4 to 11,
  // so Instance must start with eight packed vec4s.
  const size_t base = firstInstance * sizeof(Instance);
  for (GLuint i = 0; i < 8; ++i) {
    const GLuint location = 4 + i;
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(base + i * sizeof(glm::vec4)));
    // A divisor of 1 advances the attribute once per instance rather than once per vertex.
    glVertexAttribDivisor(location, 1);
  }
  glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr,
                          static_cast<GLsizei>(count));
  ++stats_.drawCalls;
  stats_.triangles += mesh.triangles * static_cast<int>(count);
}

// Uploads solid instances in key order followed by the blended ones, then draws just the solid
// part. Render draws the rest from the same buffer, so nothing may refill it in between.
void SceneRenderer::DrawLit(const RenderView& view) {
  upload_.clear();
  for (const auto& bucket : opaque_) upload_.insert(upload_.end(), bucket.begin(), bucket.end());
  for (const Blended& b : blended_) upload_.push_back(b.instance);
  if (upload_.empty()) return;
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(upload_.size() * sizeof(Instance)),
               upload_.data(), GL_STREAM_DRAW);
  const glm::mat4 viewProj = view.projection * view.view;
  // Uniforms stay with their program, so both are set up here even if one has no solid meshes: the
  // blended draws in Render rely on these values.
  for (bool pattern : {false, true}) {
    ShaderProgram& program = Lit(pattern);
    program.Use();
    program.Set("uViewProj", viewProj);
    program.Set("uEye", view.eye);
    program.Set("uLightDir", lightDir_);
    if (fogOn_) {
      program.Set("uFog", fog_);
      program.Set("uDepth", depth_);
      program.Set("uFogColor", fogColor_);
    }
  }
  // Matches neither pattern value, so the first batch always selects its program.
  int current = -1;
  auto use = [&](int key) {
    const int pattern = key % 2;
    if (pattern == current) return;
    Lit(pattern != 0).Use();
    current = pattern;
  };
  size_t first = 0;
  for (int key = 0; key < kKeys; ++key) {
    const size_t count = opaque_[static_cast<size_t>(key)].size();
    if (count == 0) continue;
    use(key);
    DrawBatch(key, first, count);
    // Has to follow the upload order exactly; empty buckets take no room in the buffer.
    first += count;
  }
}

void SceneRenderer::DrawShadows(const RenderView& view) {
  if (shadows_.empty()) return;
  vertices_.clear();
  for (const Shadow& s : shadows_) {
    const glm::vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int idx : {0, 1, 2, 0, 2, 3}) {
      // Maps uv 0 to 1 onto centre minus radius to centre plus radius: centre 4 and radius 1.5
      // span 2.5 to 5.5.
      const float x = s.centre.x + (uv[idx].x - 0.5f) * 2.0f * s.radius;
      const float z = s.centre.z + (uv[idx].y - 0.5f) * 2.0f * s.radius;
      vertices_.insert(vertices_.end(), {x, kShadowHeight, z, uv[idx].x, uv[idx].y, s.strength});
    }
  }
  blob_.Use();
  blob_.Set("uViewProj", view.projection * view.view);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(shadowVao_);
  glBindBuffer(GL_ARRAY_BUFFER, shadowVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(float)),
               vertices_.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size() / kShadowFloats));
  ++stats_.drawCalls;
}

void SceneRenderer::DrawDecals(World& world, const RenderView& view) {
  const RenderRegistry* registry = world.Find<RenderRegistry>();
  if (!registry || registry->Decals().empty()) return;
  bool begun = false;
  for (const AreaDecal* d : registry->Decals()) {
    const GameObject& object = d->Object();
    if (!Drawn(view, object)) continue;
    const glm::mat4 toWorld = object.Trans().LocalToWorld();
    // Flat on the ground under the object, turned and scaled with it.
    glm::vec3 ax(toWorld[0]), az(toWorld[2]);
    // Dropping y keeps the decal level when its object tilts, though a tilted axis then becomes
    // shorter on the ground.
    ax.y = 0.0f;
    az.y = 0.0f;
    const glm::vec3 origin(toWorld[3]);
    const glm::vec3 centre = origin + ax * d->offset.x + az * d->offset.z;
    const glm::mat4 model(glm::vec4(ax, 0), glm::vec4(0, 1, 0, 0), glm::vec4(az, 0),
                          glm::vec4(centre.x, origin.y + d->offset.y + kDecalHeight, centre.z, 1));
    const float scale = std::max(glm::length(ax), 1e-4f);
    const bool circle = d->shape == DecalShape::kCircle;
    const glm::vec2 half = circle ? glm::vec2(d->radius) : d->size * 0.5f;
    if (half.x <= 0.0f || half.y <= 0.0f) continue;
    // Half the diagonal, the distance to the farthest corner: half sizes 3 and 4 reach 5 before
    // scaling. The planes tested against come from Collect for this same view.
    const float reach = glm::length(half) * scale;
    bool inside = true;
    for (const glm::vec4& p : planes_)
      inside = inside && glm::dot(glm::vec3(p), centre) + p.w >= -reach;
    if (!inside) continue;
    // The shared state is set once, at the first visible decal, and not at all when none is
    // visible.
    if (!begun) {
      decal_.Use();
      decal_.Set("uViewProj", view.projection * view.view);
      glDisable(GL_CULL_FACE);
      glBindVertexArray(decalVao_);
      begun = true;
    }
    const float open =
        d->openTime > 0.0f
            ? static_cast<float>(std::clamp((now_ - d->EnabledAt()) / d->openTime, 0.0, 1.0))
            : 1.0f;
    decal_.Set("uModel", model);
    decal_.Set("uShape", glm::vec4(circle ? 0.0f : 1.0f, half.x, half.y,
                                   std::min(d->rimWidth, std::min(half.x, half.y))));
    // The object's origin in the decal's own coordinates, so the hole stays around the object when
    // the decal is offset from it.
    decal_.Set("uHole", glm::vec3(-d->offset.x, -d->offset.z, d->innerRadius));
    decal_.Set("uColor", d->emitterColor ? EmitterTinted(object, d->color) : d->color);
    // Opening never goes below 0.05, even at the instant the decal is enabled.
    decal_.Set("uOpen", std::max(open, 0.05f));
    glDrawArrays(GL_TRIANGLES, 0, 6);
    ++stats_.drawCalls;
  }
}

void SceneRenderer::DrawParticlesAndTrails(World& world, const RenderView& view) {
  const RenderRegistry* registry = world.Find<RenderRegistry>();
  if (!registry) return;
  vertices_.clear();
  // The first two rows of the view's rotation are the camera's right and up in world space, which
  // turn each particle quad to face the camera.
  const glm::vec3 right(view.view[0][0], view.view[1][0], view.view[2][0]);
  const glm::vec3 up(view.view[0][1], view.view[1][1], view.view[2][1]);
  const float share = std::clamp(quality_.particleShare, 0.0f, 1.0f);
  for (const ParticleEmitter* e : registry->Emitters()) {
    if (!Drawn(view, e->Object())) continue;
    float owed = 0.0f;
    for (const Particle& p : e->Particles()) {
      // Low quality draws an even share of each emitter's particles, a little larger.
      owed += share;
      // Each particle adds its share and one is drawn whenever a whole has built up. At 0.35 the
      // sum runs 0.35, 0.70, 1.05, so the third is drawn and 0.05 carries over. A share of 1 draws
      // them all.
      if (owed < 1.0f) continue;
      owed -= 1.0f;
      const float h = p.size * 0.5f * (share < 1.0f ? 1.25f : 1.0f);
      const glm::vec3 corners[4] = {
          p.position - right * h - up * h, p.position + right * h - up * h,
          p.position + right * h + up * h, p.position - right * h + up * h};
      const glm::vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
      for (int idx : {0, 1, 2, 0, 2, 3}) {
        const glm::vec3& c = corners[idx];
        vertices_.insert(vertices_.end(), {c.x, c.y, c.z, uvs[idx].x, uvs[idx].y, p.color.r,
                                           p.color.g, p.color.b, p.color.a});
      }
      ++stats_.particlesDrawn;
    }
  }
  if (quality_.trails) {
    for (const TrailRenderer* t : registry->Trails()) {
      if (!Drawn(view, t->Object())) continue;
      const auto& points = t->Points();
      if (points.size() < 2) continue;
      const glm::vec4 headColor =
          t->emitterColor ? EmitterTinted(t->Object(), t->startColor) : t->startColor;
      const glm::vec4 tailColor =
          t->emitterColor ? EmitterTinted(t->Object(), t->endColor) : t->endColor;
      // Ages are measured from the newest point, not from the clock, so the head keeps its full
      // start width and colour.
      const double head = points.back().time;
      auto side = [&](size_t i) {
        // The direction spans both neighbours, clamped at the ends. Segments that meet at a point
        // thus compute the same edge there, and the ribbon has no gaps.
        const size_t a = i == 0 ? 0 : i - 1, b = std::min(i + 1, points.size() - 1);
        const glm::vec3 along = points[b].position - points[a].position;
        // Perpendicular to both the trail and the line to the eye, so the ribbon's flat side faces
        // the camera. When that has no length, as with coinciding points, the camera's right is
        // used.
        glm::vec3 s = glm::cross(along, eye_ - points[i].position);
        const float len = glm::length(s);
        return len > 1e-6f ? s / len : right;
      };
      for (size_t i = 0; i + 1 < points.size(); ++i) {
        const size_t ends[2] = {i, i + 1};
        glm::vec3 edge[2][2];
        glm::vec4 colour[2];
        for (int k = 0; k < 2; ++k) {
          const auto& p = points[ends[k]];
          // 0 at the head, 1 where points expire.
          const float age = std::clamp(static_cast<float>((head - p.time) / t->time), 0.0f, 1.0f);
          // Half the width, since the edges lie on both sides of the point. From 0.4 to 0 at age
          // 0.5 this gives 0.1, a ribbon 0.2 wide.
          const float w = 0.5f * (t->startWidth + (t->endWidth - t->startWidth) * age);
          const glm::vec3 s = side(ends[k]) * w;
          edge[k][0] = p.position - s;
          edge[k][1] = p.position + s;
          colour[k] = glm::mix(headColor, tailColor, age);
        }
        const int order[6][2] = {{0, 0}, {0, 1}, {1, 1}, {0, 0}, {1, 1}, {1, 0}};
        for (const auto& o : order) {
          const glm::vec3& c = edge[o[0]][o[1]];
          const glm::vec4& col = colour[o[0]];
          vertices_.insert(vertices_.end(), {c.x, c.y, c.z, 0.5f, static_cast<float>(o[1]), col.r,
                                             col.g, col.b, col.a});
        }
      }
    }
  }
  if (vertices_.empty()) return;
  particle_.Use();
  particle_.Set("uViewProj", view.projection * view.view);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(dynamicVao_);
  glBindBuffer(GL_ARRAY_BUFFER, dynamicVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(float)),
               vertices_.data(), GL_STREAM_DRAW);
  // Sums don't depend on order, so particles and trails need no sorting. The usual blending is put
  // back for the vignette.
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);  // additive glow
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size() / kParticleFloats));
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  ++stats_.drawCalls;
}

void SceneRenderer::DrawVignette() {
  // A quarter-ellipse fan in each corner, darkest in the corner and clear along its arc; the
  // middle of the picture is untouched (a software rasteriser pays for every pixel blended).
  constexpr float kReach = 0.55f;  // the arc's reach along each edge, in clip units (of 2)
  constexpr int kSteps = 8;
  vertices_.clear();
  const float v = vignette_;
  for (float sx : {-1.0f, 1.0f}) {
    for (float sy : {-1.0f, 1.0f}) {
      for (int i = 0; i < kSteps; ++i) {
        const float a0 = glm::half_pi<float>() * static_cast<float>(i) / kSteps;
        const float a1 = glm::half_pi<float>() * static_cast<float>(i + 1) / kSteps;
        // One wedge: the corner with alpha v and two arc points with alpha 0. For the corner at -1
        // the arc reaches -0.45 along each edge. Four corners of eight wedges make 96 vertices.
        vertices_.insert(vertices_.end(),
                         {sx, sy, 0, 0, 0, v,                                                //
                          sx - sx * kReach * std::cos(a0), sy - sy * kReach * std::sin(a0),  //
                          0, 0, 0, 0,                                                        //
                          sx - sx * kReach * std::cos(a1), sy - sy * kReach * std::sin(a1),  //
                          0, 0, 0, 0});
      }
    }
  }
  screen_.Use();
  glDisable(GL_DEPTH_TEST);
  // Mirroring the fan from corner to corner reverses its winding, so culling would drop half of
  // them.
  glDisable(GL_CULL_FACE);
  glBindVertexArray(screenVao_);
  glBindBuffer(GL_ARRAY_BUFFER, screenVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(float)),
               vertices_.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size() / 6));
  glEnable(GL_DEPTH_TEST);
  ++stats_.drawCalls;
}

void SceneRenderer::Render(World& world, const RenderView& view, int width, int height,
                           bool finalView) {
  // The counters cover a single call, so a second view starts again from zero.
  stats_ = {};
  now_ = world.Time().Now();
  glViewport(0, 0, width, height);
  if (view.clear) {
    glClearColor(view.clearColor.r, view.clearColor.g, view.clearColor.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else {
    // Keeps the colours already drawn, so this view lands on top of the earlier picture without
    // being hidden by its depth.
    glClear(GL_DEPTH_BUFFER_BIT);
  }

  // The scene's light and fog: the first lighting enabled, else the defaults.
  static const SceneLighting kDefaults;
  const SceneLighting* lighting = &kDefaults;
  if (const RenderRegistry* registry = world.Find<RenderRegistry>();
      registry && !registry->Lightings().empty()) {
    lighting = registry->Lightings().front();
  }
  lightDir_ = glm::normalize(lighting->lightDirection);
  // A fog colour with zero alpha selects the view's clear colour, so that distant things fade into
  // the background.
  fogColor_ =
      lighting->fogColor.a > 0.0f ? glm::vec3(lighting->fogColor) : glm::vec3(view.clearColor);
  // Stores the inverse of the fog's range: start 20 and end 60 give 0.025. The two must differ.
  // With fog off, the slope and the maximum are zero.
  fog_ = quality_.fog ? glm::vec3(lighting->fogStart,
                                  1.0f / (lighting->fogEnd - lighting->fogStart), lighting->fogMax)
                      : glm::vec3(1e6f, 0.0f, 0.0f);
  vignette_ = quality_.vignette ? lighting->vignette : 0.0f;

  Collect(world, view, height);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glCullFace(GL_BACK);
  // Scene cameras look along +z, so their view matrix mirrors: outside faces then turn clockwise.
  glFrontFace(glm::determinant(glm::mat3(view.view)) < 0.0f ? GL_CW : GL_CCW);
  DrawLit(view);

  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // Blended layers are still tested against solid depth but write none, so they can't hide one
  // another. The shadows can therefore darken decals that lie slightly above them.
  glDepthMask(GL_FALSE);
  DrawDecals(world, view);
  DrawShadows(view);

  if (!blended_.empty()) {
    size_t first = 0;
    // Blended instances start right after all the solid ones in the upload.
    for (const auto& bucket : opaque_) first += bucket.size();
    int current = -1;
    size_t i = 0;
    // Joins only neighbours with the same key, so the far-to-near order holds: keys 9, 9, 4, 9
    // make three batches.
    while (i < blended_.size()) {
      size_t j = i + 1;
      while (j < blended_.size() && blended_[j].key == blended_[i].key) ++j;
      const int key = blended_[i].key;
      if (key % 2 != current) {
        Lit(key % 2 != 0).Use();
        current = key % 2;
      }
      DrawBatch(key, first + i, j - i);
      i = j;
    }
  }
  DrawParticlesAndTrails(world, view);
  // Left to the final view, as repeating it for each camera would darken the corners again.
  if (finalView && vignette_ > 0.0f) DrawVignette();

  glDisable(GL_CULL_FACE);
  // Clearing depth obeys the depth mask, so the next Render would fail to clear it if writes
  // stayed off.
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
}

}  // namespace engine
