#include "platform/gfx/mesh_renderer.h"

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
  shared_ = material ? std::move(material) : DefaultMaterial();
  instance_.reset();
}

const MaterialPtr& MeshRenderer::Material() {
  if (!instance_) {
    instance_ = std::make_shared<engine::Material>(*shared_);
    instance_->name = shared_->name + " (Instance)";
  }
  return instance_;
}

void MeshRenderer::OnEnable() {
  enabledAt_ = Object().GetWorld().Time().Now();
  pose_ = {};
  RenderRegistry::Of(*this).Add(*this);
}

void MeshRenderer::OnDisable() {
  if (RenderRegistry* registry = RenderRegistry::Find(*this)) registry->Remove(*this);
}

}  // namespace engine
