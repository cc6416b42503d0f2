#include "platform/scene/game_object.h"

#include "platform/scene/world.h"

namespace engine {

GameObject::GameObject(World& world, ObjectId id, uint32_t life, std::string name)
    : world_(&world), id_(id), life_(life), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) {
  layer_ = layer < 0 ? 0 : (layer > 31 ? 31 : layer);
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  const bool was = activeInHierarchy_;
  activeSelf_ = active;
  OnHierarchyActiveMayHaveChanged(was);
}

void GameObject::OnHierarchyActiveMayHaveChanged(bool /*wasActive*/) {
  RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy() {
  const Transform* parent = transform_.Parent();
  const bool now = activeSelf_ && (!parent || parent->Object().activeInHierarchy_);
  if (now != activeInHierarchy_) {
    activeInHierarchy_ = now;
    if (!destroying_) {
      if (now) {
        world_->Activate(*this);
      } else {
        world_->Deactivate(*this);
      }
    }
  }
  // Children are visited over a copy: an OnEnable/OnDisable may re-parent nodes. The copies of
  // nested calls share one list of the world, each using the part past its caller's, so that
  // switching pooled objects on and off allocates nothing once the list has grown.
  std::vector<Transform*>& visit = world_->hierarchyVisit_;
  const size_t base = visit.size();
  visit.insert(visit.end(), transform_.Children().begin(), transform_.Children().end());
  const size_t end = visit.size();
  for (size_t i = base; i < end; ++i) {
    Transform* child = visit[i];
    if (child->Parent() == &transform_) child->Object().RefreshActiveInHierarchy();
  }
  visit.resize(base);
}

void GameObject::Attach(std::unique_ptr<Component> component, Behaviour* listener) {
  Component& c = *component;
  c.owner_ = this;
  components_.push_back(std::move(component));
  if (listener) listeners_.push_back(listener);
  if (activeInHierarchy_ && !destroying_) {
    c.awoken_ = true;
    c.Awake();
    if (c.enabled_ && activeInHierarchy_) world_->EnableComponent(c);
  }
}

}  // namespace engine
