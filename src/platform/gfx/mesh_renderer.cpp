/*
 * Manages which material a renderer draws with and enters the renderer in the render registry
 * while it is enabled. The first Material() call copies the shared material into the renderer's
 * own storage, and later calls return that copy until a shared material is set or restored.
 */
#include "platform/gfx/mesh_renderer.h"

#include <string_view>

#include "platform/gfx/render_registry.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace engine {

namespace {
MaterialPtr DefaultMaterial() {
  static const MaterialPtr material = [] {
    auto m = std::make_shared<engine::Material>();
    m->name = "Default";
    return m;
  }();
  return material;
}
}  // namespace

MeshRenderer::MeshRenderer() : shared_(DefaultMaterial()) {}

void MeshRenderer::SetSharedMaterial(MaterialPtr material) {
  // A null pointer falls back to the default, which keeps `shared_` non-null for the code that
  // dereferences it.
  shared_ = material ? std::move(material) : DefaultMaterial();
  useInstance_ = false;
}

namespace {
constexpr std::string_view kInstanceSuffix = " (Instance)";
}  // namespace

void MeshRenderer::PrepareInstance() {
  if (instance_ && instance_.use_count() == 1) return;
  instance_ = std::make_shared<engine::Material>(*shared_);
  // Leaves room for the suffix Material() appends: "Default" needs 7 + 11 = 18 characters.
  instance_->name.reserve(shared_->name.size() + kInstanceSuffix.size());
}

const MaterialPtr& MeshRenderer::Material() {
  if (!useInstance_) {
    // Storage someone else still holds belongs to them: it keeps what they wrote.
    if (!instance_ || instance_.use_count() > 1) instance_ = std::make_shared<engine::Material>();
    *instance_ = *shared_;  // the name's buffer is reused where it is large enough
    instance_->name.append(kInstanceSuffix);
    useInstance_ = true;
  }
  return instance_;
}

void MeshRenderer::OnEnable() {
  enabledAt_ = Object().GetWorld().Time().Now();
  // Clears the clip and fade state, so a re-enabled model does not blend from its old pose.
  pose_ = {};
  RenderRegistry::Of(*this).Add(*this);
}

void MeshRenderer::OnDisable() {
  if (RenderRegistry* registry = RenderRegistry::Find(*this)) registry->Remove(*this);
}

}  // namespace engine
