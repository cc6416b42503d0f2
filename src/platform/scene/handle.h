#pragma once
// References to scene objects and their components that never dangle. A handle names one life
// of an object: it reads as none once the object is destroyed or, for an object the pool hands
// out again and again, once the life it was taken in has ended (World::Renew). A reference to a
// part of the holder's own object (its own components, the nodes of its template) is an
// OwnRef or an own handle, which holds across those lives for as long as the object exists.

#include <cstdint>
#include <functional>
#include <type_traits>

namespace engine {

class GameObject;
class Component;

// Identifies one object for as long as it exists: a slot in the world's object table plus the
// generation the slot had when the object was created. Generations are unique across worlds,
// so an id from a world that has been torn down never resolves in a later one.
struct ObjectId {
  uint32_t slot = 0;
  uint32_t generation = 0;  // 0 = none

  bool operator==(const ObjectId&) const = default;
  explicit operator bool() const { return generation != 0; }
};

// Weak reference to a GameObject in one of its lives. Life numbers are unique across objects
// and worlds; life 0 stands for every life of the object (an own handle).
class ObjectHandle {
 public:
  ObjectHandle() = default;
  ObjectHandle(ObjectId id, uint32_t life) : id_(id), life_(life) {}

  // The object, or nullptr when it has been destroyed, its life has ended or the handle is
  // empty.
  GameObject* Get() const;
  GameObject* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  ObjectId Id() const { return id_; }
  uint32_t Life() const { return life_; }
  // The same object in every life, for a part of the holder's own object or template.
  ObjectHandle Own() const { return ObjectHandle(id_, 0); }
  bool operator==(const ObjectHandle& other) const = default;

 private:
  ObjectId id_;
  uint32_t life_ = 0;
};

// Weak reference to a component of type T, in the life of its object it was taken in.
// Components live exactly as long as their object, so the object's handle decides whether the
// pointer is still good.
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
  template <class U>
  friend class OwnRef;
  Ref(ObjectHandle object, T* ptr) : object_(object), ptr_(ptr) {}

  ObjectHandle object_;
  T* ptr_ = nullptr;
};

// A reference to a component of the holder's own object or of its template's nodes (its
// volume, its animator, the glow under it): it holds across the pool lives of the object the
// holder lives and parks with, and reads as none once that object is destroyed. Handed to others
// it becomes a plain Ref of the object's current life. It is not a Ref, so that code cannot
// overwrite it through a Ref& and turn it into a reference of one life.
template <class T>
class OwnRef {
 public:
  OwnRef() = default;
  OwnRef(std::nullptr_t) {}
  OwnRef(T* component);  // defined in component.h
  template <class U>
  requires std::is_convertible_v<U*, T*> OwnRef(const Ref<U>& other)
      : ref_(other.ObjectRef().Own(), other.Raw()) {}

  T* Get() const { return ref_.Get(); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const OwnRef& other) const { return Get() == other.Get(); }
  bool operator==(const T* other) const { return Get() == other; }
  template <class U>
  requires std::is_convertible_v<T*, U*>
  operator Ref<U>() const;  // defined in component.h
  const ObjectHandle& ObjectRef() const { return ref_.ObjectRef(); }
  T* Raw() const { return ref_.Raw(); }

 private:
  Ref<T> ref_;
};

}  // namespace engine

template <>
struct std::hash<engine::ObjectId> {
  size_t operator()(const engine::ObjectId& id) const noexcept {
    return (static_cast<size_t>(id.generation) << 32) ^ id.slot;
  }
};
