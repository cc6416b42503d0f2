#include "platform/render/scene_renderer.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/gfx/mesh_renderer.h"
#include "platform/gfx/particle_emitter.h"
#include "platform/render/shaders.h"
#include "platform/render/vertex_layout.h"
#include "platform/scene/world.h"

namespace engine {

namespace {
const glm::vec3 kLightDir = glm::normalize(glm::vec3(-0.4f, -1.0f, 0.5f));
constexpr float kShadowHeight = 0.01f;
constexpr int kParticleFloats = 9;  // position 3, uv 2, colour 4
}  // namespace

glm::mat4 ViewFromCamera(const glm::vec3& position, const glm::quat& rotation) {
  const glm::mat4 cameraToWorld =
      glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation);
  return glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1)) * glm::inverse(cameraToWorld);
}

glm::quat LookRotation(const glm::vec3& eye, const glm::vec3& target) {
  const glm::vec3 forward = glm::normalize(target - eye);
  const glm::vec3 right = glm::normalize(glm::cross(glm::vec3(0, 1, 0), forward));
  const glm::vec3 up = glm::cross(forward, right);
  return glm::quat_cast(glm::mat3(right, up, forward));
}

RenderView FixedView(float aspect, const glm::vec3& target) {
  RenderView view;
  view.eye = target + glm::vec3(0.0f, 14.0f, -11.0f);
  view.view = ViewFromCamera(view.eye, LookRotation(view.eye, target));
  view.projection = glm::perspective(glm::radians(45.0f), aspect, 0.1f, 200.0f);
  return view;
}

SceneRenderer::SceneRenderer()
    : toon_(shaders::kToonVertex, shaders::kToonFragment),
      blob_(shaders::kBlobVertex, shaders::kBlobFragment),
      particle_(shaders::kParticleVertex, shaders::kParticleFragment) {
  CreateFloatVertexArray(particleVao_, particleVbo_, {3, 2, 4});  // position, uv, colour
  glBindVertexArray(0);
}

SceneRenderer::~SceneRenderer() {
  glDeleteBuffers(1, &particleVbo_);
  glDeleteVertexArrays(1, &particleVao_);
}

void SceneRenderer::SimulateParticles(World& world, float dt) {
  const float scaled = dt * world.Time().TimeScale();
  roots_.clear();
  world.GetRoots(roots_);
  emitters_.clear();
  for (GameObject* root : roots_) root->GetComponentsInChildren<ParticleEmitter>(emitters_);
  for (ParticleEmitter* e : emitters_) {
    if (e->Enabled()) e->Simulate(scaled, rng_);
  }
}

void SceneRenderer::Collect(World& world, const RenderView& view) {
  opaque_.clear();
  blended_.clear();
  found_.clear();
  roots_.clear();
  world.GetRoots(roots_);
  emitters_.clear();
  for (GameObject* root : roots_) {
    root->GetComponentsInChildren<MeshRenderer>(found_);
    root->GetComponentsInChildren<ParticleEmitter>(emitters_);
  }
  for (MeshRenderer* r : found_) {
    const GameObject& object = r->Object();
    if (!r->Enabled() || object.IsDestroying()) continue;
    const int layer = object.Layer();
    if (layer < 0 || layer > 31 || !(view.cullingMask & (1u << layer))) continue;
    glm::mat4 local;
    const GpuMesh& mesh = meshes_.Get(r->mesh, local);
    Item item{r, object.Trans().LocalToWorld() * local, &mesh, 0.0f};
    const glm::vec3 centre(item.model[3]);
    const glm::vec3 d = centre - view.eye;
    item.depth = glm::dot(d, d);
    (r->DrawnMaterial().IsBlended() ? blended_ : opaque_).push_back(item);
  }
  std::sort(blended_.begin(), blended_.end(),
            [](const Item& a, const Item& b) { return a.depth > b.depth; });
}

void SceneRenderer::DrawItem(const Item& item) {
  const Material& m = item.renderer->DrawnMaterial();
  toon_.Set("uModel", item.model);
  toon_.Set("uNormalMat", glm::mat3(glm::transpose(glm::inverse(item.model))));
  toon_.Set("uColor", m.color);
  toon_.Set("uRimColor", m.rimColor);
  toon_.Set("uRimSize", m.rimSize);
  toon_.Set("uRimOn", m.rimOn ? 1.0f : 0.0f);
  toon_.Set("uTexOffset", m.textureOffset);
  glBindVertexArray(item.mesh->vao);
  glDrawArrays(GL_TRIANGLES, 0, item.mesh->vertexCount);
  ++stats_.drawCalls;
  ++stats_.meshesDrawn;
}

void SceneRenderer::DrawShadows(const RenderView& view) {
  blob_.Use();
  blob_.Set("uViewProj", view.projection * view.view);
  const GpuMesh& quad = meshes_.Quad();
  glBindVertexArray(quad.vao);
  auto draw = [&](const Item& item) {
    if (!item.renderer->castShadow) return;
    const glm::vec3 centre(item.model[3]);
    // Footprint from the mesh's horizontal extent; fades out as the object rises.
    const float extent =
        std::max(glm::length(glm::vec3(item.model[0])), glm::length(glm::vec3(item.model[2])));
    const MeshShape shape = item.renderer->mesh.shape;
    if (shape == MeshShape::kPlane || shape == MeshShape::kQuad || centre.y < -0.5f) return;
    const float radius =
        shape == MeshShape::kCapsule ? item.renderer->mesh.radius * 2.4f : extent * 1.2f;
    const float strength = 0.6f * std::clamp(1.0f - centre.y / 10.0f, 0.0f, 1.0f);
    if (strength <= 0.0f) return;
    glm::mat4 model = glm::translate(glm::mat4(1.0f), glm::vec3(centre.x, kShadowHeight, centre.z));
    model = glm::rotate(model, glm::radians(90.0f), glm::vec3(1, 0, 0));
    model = glm::scale(model, glm::vec3(radius, radius, 1.0f));
    blob_.Set("uModel", model);
    blob_.Set("uStrength", strength);
    glDrawArrays(GL_TRIANGLES, 0, quad.vertexCount);
    ++stats_.drawCalls;
  };
  for (const Item& item : opaque_) draw(item);
  for (const Item& item : blended_) draw(item);
}

void SceneRenderer::DrawParticles(const RenderView& view) {
  particleVertices_.clear();
  const glm::vec3 right(view.view[0][0], view.view[1][0], view.view[2][0]);
  const glm::vec3 up(view.view[0][1], view.view[1][1], view.view[2][1]);
  for (ParticleEmitter* e : emitters_) {
    if (!e->Enabled() || !e->Object().ActiveInHierarchy()) continue;
    const int layer = e->Object().Layer();
    if (layer < 0 || layer > 31 || !(view.cullingMask & (1u << layer))) continue;
    for (const Particle& p : e->Particles()) {
      const float h = p.size * 0.5f;
      const glm::vec3 corners[4] = {
          p.position - right * h - up * h, p.position + right * h - up * h,
          p.position + right * h + up * h, p.position - right * h + up * h};
      const glm::vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
      for (int idx : {0, 1, 2, 0, 2, 3}) {
        const glm::vec3& c = corners[idx];
        particleVertices_.insert(
            particleVertices_.end(),
            {c.x, c.y, c.z, uvs[idx].x, uvs[idx].y, p.color.r, p.color.g, p.color.b, p.color.a});
      }
      ++stats_.particlesDrawn;
    }
  }
  if (particleVertices_.empty()) return;
  particle_.Use();
  particle_.Set("uViewProj", view.projection * view.view);
  glBindVertexArray(particleVao_);
  glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(particleVertices_.size() * sizeof(float)),
               particleVertices_.data(), GL_STREAM_DRAW);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);  // additive glow
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(particleVertices_.size() / kParticleFloats));
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  ++stats_.drawCalls;
}

void SceneRenderer::Render(World& world, const RenderView& view, int width, int height) {
  stats_ = {};
  glViewport(0, 0, width, height);
  if (view.clear) {
    glClearColor(view.clearColor.r, view.clearColor.g, view.clearColor.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else {
    glClear(GL_DEPTH_BUFFER_BIT);
  }
  Collect(world, view);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  toon_.Use();
  toon_.Set("uViewProj", view.projection * view.view);
  toon_.Set("uEye", view.eye);
  toon_.Set("uLightDir", kLightDir);
  for (const Item& item : opaque_) DrawItem(item);

  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  DrawShadows(view);

  toon_.Use();
  for (const Item& item : blended_) DrawItem(item);
  DrawParticles(view);

  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
}

}  // namespace engine
