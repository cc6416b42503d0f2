#pragma once
// A scene object: name, active flag, layer, tag, position node and components. Owned by the
// World; game code holds ObjectHandle / Ref<T> across frames, never raw pointers.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/scene/transform.h"

namespace engine {

class World;

class GameObject {
 public:
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  World& GetWorld() const { return *world_; }
  // A handle to this object in its current life.
  ObjectHandle Handle() const { return ObjectHandle(id_, life_); }
  ObjectId Id() const { return id_; }
  // The number of the object's current life; World::Renew gives it a new one.
  uint32_t Life() const { return life_; }

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  // Layer 0-31; physics filters and camera culling read it.
  int Layer() const { return layer_; }
  void SetLayer(int layer);

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  // True once Destroy was asked for; the object goes away after the current step.
  bool IsDestroying() const { return destroying_; }

  Transform& Trans() { return transform_; }
  const Transform& Trans() const { return transform_; }

  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    Behaviour* listener = nullptr;
    if constexpr (std::is_base_of_v<Behaviour, T>) {
      constexpr uint8_t hearing = HearingOf<T>();
      static_cast<Behaviour&>(ref).hears_ = hearing;
      if (hearing) listener = &ref;
    }
    Attach(std::move(component), listener);
    return ref;
  }
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
  }
  template <class T>
  void GetComponents(std::vector<T*>& out) const {
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
  }
  // Depth first, this object first; inactive objects included only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* n = &transform_; n; n = n->Parent()) {
      if (T* t = n->Object().GetComponent<T>()) return t;
    }
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
  // The behaviours that take physics reports (a Hears bit), in component order, live or not;
  // and how many of them are live (enabled on an active object) now.
  const std::vector<Behaviour*>& ReportListeners() const { return listeners_; }
  int LiveReportListeners() const { return liveListeners_; }

 private:
  friend class World;
  friend class Transform;
  friend class Component;
  GameObject(World& world, ObjectId id, uint32_t life, std::string name);
  void Attach(std::unique_ptr<Component> component, Behaviour* listener);
  void OnHierarchyActiveMayHaveChanged(bool wasActive);
  void RefreshActiveInHierarchy();

  World* world_;
  ObjectId id_;
  uint32_t life_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroying_ = false;
  bool keepAlive_ = false;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<Behaviour*> listeners_;
  int liveListeners_ = 0;
};

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (const Transform* child : transform_.Children()) {
    if (T* t = child->Object().GetComponentInChildren<T>(includeInactive)) return t;
  }
  return nullptr;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return;
  GetComponents<T>(out);
  for (const Transform* child : transform_.Children()) {
    child->Object().GetComponentsInChildren<T>(out, includeInactive);
  }
}

}  // namespace engine
