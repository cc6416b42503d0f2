#include "core/pool_manager.h"

#include "platform/data/template_library.h"
#include "platform/scene/game_object.h"

namespace game {

PoolManager& PoolManager::Instance() {
  return engine::World::Current().Get<PoolManager>();
}

void PoolManager::ForgetIfRootLost() {
  // A root marked for destruction by a scene load is as good as gone: what hangs under it goes
  // with it at the end of the phase.
  if (!hadRoot_ || (poolObj_ && !poolObj_->IsDestroying())) return;
  // The parked objects went with the root; the queues keep their room for the next ones.
  for (auto& [name, parked] : poolDataDic_) parked.clear();
  hadRoot_ = false;
}

engine::Transform* PoolManager::GetObj(std::string_view templateName) {
  ForgetIfRootLost();
  auto found = poolDataDic_.find(templateName);
  if (found != poolDataDic_.end()) {
    auto& parked = found->second;
    while (!parked.empty()) {
      engine::GameObject* object = parked.front().Get();
      parked.pop_front();
      // An entry whose object was destroyed outright is dropped.
      if (!object || object->IsDestroying()) continue;
      // A new life: nothing taken while it was out before or parked reaches it.
      world_.Renew(*object);
      object->Trans().SetParent(nullptr, true);
      object->SetActive(true);
      return &object->Trans();
    }
  }
  engine::GameObject* copy = world_.Get<engine::TemplateLibrary>().Instantiate(templateName);
  if (!copy) return nullptr;
  ++copiesMade_[copy->Name()];
  poolDataDic_.try_emplace(copy->Name());
  ReserveFor(copy->Name());
  copy->SetActive(true);
  return &copy->Trans();
}

void PoolManager::PushObj(engine::Transform& node) {
  ForgetIfRootLost();
  // The object's life ends here: references, hook subscriptions and scheduled calls taken to
  // it read as none, and it no longer outlives a scene load.
  world_.Renew(node.Object());
  world_.ReleaseKeepAlive(node.Object());
  engine::GameObject* root = poolObj_.Get();
  if (!root || root->IsDestroying()) {
    root = &world_.CreateObject("poolObj");
    root->Trans().SetPosition(defultPos);
    poolObj_ = root->Handle();
    hadRoot_ = true;
  }
  const std::string& name = node.Object().Name();
  poolDataDic_[name].push_back(node.Object().Handle());
  engine::Transform* group = root->Trans().Find(name);
  if (!group) {
    group = &world_.CreateObject(name, &root->Trans()).Trans();
    group->SetPosition(defultPos);
  }
  ReserveFor(name);
  node.SetParent(group, true);
  node.SetPosition(defultPos);
}

void PoolManager::ReserveFor(const std::string& name) {
  auto made = copiesMade_.find(name);
  if (made == copiesMade_.end()) return;
  if (auto parked = poolDataDic_.find(name); parked != poolDataDic_.end()) {
    parked->second.reserve(made->second);
  }
  if (engine::GameObject* root = poolObj_.Get()) {
    if (engine::Transform* group = root->Trans().Find(name)) group->ReserveChildren(made->second);
  }
}

void PoolManager::Parked::pop_front() {
  if (++head_ == items_.size()) {
    items_.clear();
    head_ = 0;
  }
}

void PoolManager::Parked::push_back(engine::ObjectHandle handle) {
  if (head_ > 0 && 2 * head_ >= items_.size()) {
    items_.erase(items_.begin(), items_.begin() + static_cast<std::ptrdiff_t>(head_));
    head_ = 0;
  }
  items_.push_back(handle);
}

size_t PoolManager::ParkedCount(std::string_view name) const {
  auto found = poolDataDic_.find(name);
  return found == poolDataDic_.end() ? 0 : found->second.size();
}

}  // namespace game
