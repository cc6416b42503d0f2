#pragma once
// Components attach data and behaviour to a scene object. Behaviours are the components the
// engine calls back: lifecycle, per-frame work (opt-in), triggers, pointer events, repaint.

#include <cstdint>
#include <string_view>
#include <type_traits>

#include "platform/scene/handle.h"
#include "platform/scene/operations.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;
struct PointerEvent;
class RoutineHandle;
class Routine;

class Component {
 public:
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  GameObject& Object() const { return *owner_; }
  Transform& Trans() const;
  ObjectHandle Handle() const;

  // A disabled component keeps its data but the engine stops calling it (and a disabled
  // volume stops overlapping).
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;

  // Lifecycle, in order: Awake once when the object is first active, then OnEnable / OnDisable
  // each time it becomes active and enabled or stops being so, OnDestroy once at the end.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 protected:
  Component() = default;

 private:
  friend class GameObject;
  friend class World;
  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool live_ = false;  // OnEnable delivered and OnDisable not yet
};

// Which per-frame calls a behaviour takes. Per-frame work is opt-in: a behaviour that sets no
// bit costs nothing per frame.
enum Tick : uint32_t {
  kTickUpdate = 1u << 0,       // Update, once per frame
  kTickFixedUpdate = 1u << 1,  // FixedUpdate, once per physics step
  kTickLateUpdate = 1u << 2,   // LateUpdate, after all frame work
  kTickRepaint = 1u << 3,      // OnRepaint, in the interface repaint pass
};
inline constexpr int kTickKinds = 4;

// Which physics reports a behaviour takes: the report calls its class overrides. Found when the
// behaviour is added to its object, so the physics system never calls one that would ignore it.
enum Hears : uint8_t {
  kHearsTriggerEnter = 1u << 0,
  kHearsTriggerStay = 1u << 1,
  kHearsTriggerExit = 1u << 2,
  kHearsCollision = 1u << 3,
};

class Behaviour : public Component {
 public:
  uint32_t Ticks() const { return ticks_; }
  // Hears bits of this behaviour's class.
  uint8_t Hearing() const { return hears_; }

  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnRepaint() {}

  // Trigger reports between this object's volumes and another's (Physics calls these).
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerStay(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}

  // Pointer events on this object's interface element or 3D volume.
  virtual void OnPointerDown(const PointerEvent& /*event*/) {}
  virtual void OnPointerDrag(const PointerEvent& /*event*/) {}
  virtual void OnPointerUp(const PointerEvent& /*event*/) {}
  virtual void OnPointerExit(const PointerEvent& /*event*/) {}

  // Named operations of this class, for scheduled calls and animation events.
  static const OperationTable& ClassOperations();
  virtual const OperationTable& Operations() const { return ClassOperations(); }
  // Calls the named operation now; false when this class has none of that name.
  bool CallOperation(std::string_view name, std::string_view argument = {});

  // Scheduled calls, in scaled game time. They run whether or not the object is active, and
  // end with the object's life (World::Renew). Delays given inside a running scheduled call
  // count from that call's due time.
  bool Invoke(std::string_view operation, float delay);
  bool InvokeRepeating(std::string_view operation, float firstDelay, float period);
  void CancelInvoke();
  void CancelInvoke(std::string_view operation);
  bool IsInvoking(std::string_view operation) const;
  bool IsInvoking() const;

  // Waiting routines; they stop when the object is deactivated or destroyed. Starting one on an
  // inactive object does nothing (an empty handle).
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(const RoutineHandle& routine);
  void StopAllRoutines();

 protected:
  explicit Behaviour(uint32_t ticks = 0) : ticks_(ticks) {}

 private:
  friend class World;
  friend class GameObject;
  uint32_t ticks_;
  int32_t tickSlot_[kTickKinds] = {-1, -1, -1, -1};
  uint8_t hears_ = 0;
};

// The Hears bits of a behaviour class T: a report call T (or a base between it and Behaviour)
// declares again is one it takes. The overrides must be public.
template <class T>
constexpr uint8_t HearingOf() {
  uint8_t bits = 0;
  if (!std::is_same_v<decltype(&T::OnTriggerEnter), void (Behaviour::*)(Collider&)>) {
    bits |= kHearsTriggerEnter;
  }
  if (!std::is_same_v<decltype(&T::OnTriggerStay), void (Behaviour::*)(Collider&)>) {
    bits |= kHearsTriggerStay;
  }
  if (!std::is_same_v<decltype(&T::OnTriggerExit), void (Behaviour::*)(Collider&)>) {
    bits |= kHearsTriggerExit;
  }
  if (!std::is_same_v<decltype(&T::OnCollisionEnter), void (Behaviour::*)(const Collision&)>) {
    bits |= kHearsCollision;
  }
  return bits;
}

template <class T>
Ref<T>::Ref(T* component) {
  if (component) {
    object_ = component->Handle();
    ptr_ = component;
  }
}

template <class T>
OwnRef<T>::OwnRef(T* component)
    : ref_(component ? component->Handle().Own() : ObjectHandle(), component) {}

template <class T>
template <class U>
requires std::is_convertible_v<T*, U*> OwnRef<T>::operator Ref<U>() const {
  return Ref<U>(Get());
}

}  // namespace engine
