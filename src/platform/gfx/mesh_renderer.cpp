#include "platform/gfx/mesh_renderer.h"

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

}  // namespace engine
