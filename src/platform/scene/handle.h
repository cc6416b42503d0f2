#pragma once
// Generation-checked references to scene objects and their components. A handle kept across
// frames reads as none once its object is destroyed; it never dangles.

#include <cstdint>
#include <functional>

namespace engine {

class GameObject;
class Component;

// Identifies one live object: a slot in the world's object table plus the generation the slot
// had when the object was created. Generations are unique across worlds, so a handle from a
// world that has been torn down never resolves in a later one.
struct ObjectId {
  uint32_t slot = 0;
  uint32_t generation = 0;  // 0 = none

  bool operator==(const ObjectId&) const = default;
  explicit operator bool() const { return generation != 0; }
};

// Weak reference to a GameObject.
class ObjectHandle {
 public:
  ObjectHandle() = default;
  explicit ObjectHandle(ObjectId id) : id_(id) {}

  // The object, or nullptr when it has been destroyed (or the handle is empty).
  GameObject* Get() const;
  GameObject* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  ObjectId Id() const { return id_; }
  bool operator==(const ObjectHandle& other) const { return id_ == other.id_; }

 private:
  ObjectId id_;
};

// Weak reference to a component of type T. Components live exactly as long as their object,
// so the object's handle decides whether the pointer is still good.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* component);  // defined in component.h
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
      : object_(other.ObjectRef()), ptr_(other.Raw()) {}

  T* Get() const { return object_.Get() ? ptr_ : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& other) const { return Get() == other.Get(); }
  bool operator==(const T* other) const { return Get() == other; }

  // Identity of the referent even after destruction (for removing stale entries).
  const ObjectHandle& ObjectRef() const { return object_; }
  T* Raw() const { return ptr_; }

 private:
  ObjectHandle object_;
  T* ptr_ = nullptr;
};

}  // namespace engine

template <>
struct std::hash<engine::ObjectId> {
  size_t operator()(const engine::ObjectId& id) const noexcept {
    return (static_cast<size_t>(id.generation) << 32) ^ id.slot;
  }
};
