#include "core/pool_manager.h"

#include "platform/data/template_library.h"
#include "platform/scene/game_object.h"

namespace game {

PoolManager& PoolManager::Instance() {
  return engine::World::Current().Get<PoolManager>();
}

void PoolManager::ForgetIfRootLost() {
  if (!poolDataDic_.empty() && !poolObj_) poolDataDic_.clear();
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
      object->Trans().SetParent(nullptr, true);
      object->SetActive(true);
      return &object->Trans();
    }
  }
  engine::GameObject* copy = world_.Get<engine::TemplateLibrary>().Instantiate(templateName);
  if (!copy) return nullptr;
  copy->SetActive(true);
  return &copy->Trans();
}

void PoolManager::PushObj(engine::Transform& node) {
  engine::GameObject* root = poolObj_.Get();
  if (!root) {
    root = &world_.CreateObject("poolObj");
    root->Trans().SetPosition(defultPos);
    poolObj_ = root->Handle();
    poolDataDic_.clear();
  }
  const std::string& name = node.Object().Name();
  poolDataDic_[name].push_back(node.Object().Handle());
  engine::Transform* group = root->Trans().Find(name);
  if (!group) {
    group = &world_.CreateObject(name, &root->Trans()).Trans();
    group->SetPosition(defultPos);
  }
  node.SetParent(group, true);
  node.SetPosition(defultPos);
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
