#pragma once
// The parts a unit owns whose classes live in higher folders: its brain (AiBase, control/), its
// dash mover (SkillMoveBase, delivery/) and its buffs (BuffBase, buffs/). Each derives from the
// small base declared here, which is all the unit itself calls; the unit holds the part through
// a PartRef, which code that includes the part's own header reads as the full class.

#include <cstddef>

#include "core/enums/buff_kinds.h"
#include "platform/scene/component.h"

namespace engine {
class GameObject;
}

namespace game {

class UnitBace;
struct SpawnEnemDate;

// What the unit needs of its brain. AiBase is the one kind.
class UnitAi : public engine::Behaviour {
 public:
  engine::OwnRef<UnitBace> my;  // the unit it drives (on this object); none while dormant or quiet

  // Attaches to the unit on this object and starts deciding; `spawnEnemDate` only for wave
  // enemies.
  virtual void Init(const SpawnEnemDate* spawnEnemDate = nullptr) = 0;
  // Detaches and goes dormant (the unit's death).
  virtual void ExitAi() = 0;

 protected:
  using Behaviour::Behaviour;
};

// What the unit needs of its dash mover. SkillMoveBase is the one kind.
class UnitMover : public engine::Behaviour {
 public:
  bool start = false;  // a dash is in progress; the unit's skills count as unusable

  // Ends the dash now (also when the unit goes back to the pool).
  virtual void ExitMove() = 0;
  // Makes ready, while the unit is being prepared in the pool, what a first dash would
  // allocate (its routine frame, recycled once the unit is parked).
  virtual void PrepareDash() {}

 protected:
  using Behaviour::Behaviour;
};

// What the unit needs of a buff it carries. BuffBase is the one kind.
class UnitBuff : public engine::Behaviour {
 public:
  BuffState buffState = BuffState::start;  // which unit event the buff reacts to

  // The buff's reaction, usually bound to a unit hook.
  virtual void BuffRun(UnitBace* target) = 0;
  // Ends the buff and parks it; the bearer clears its own map.
  virtual void ExitByPool() = 0;

 protected:
  using Behaviour::Behaviour;
};

// A unit's reference to a part of class T held through its base B. Only a T is ever stored, so
// the typed reads (Get, ->, *) are exact; they need T's header. Base() needs only B's. A part is
// on the unit's own object, so the reference holds across the unit's pool lives.
template <class T, class B>
class PartRef {
 public:
  PartRef() = default;
  PartRef(std::nullptr_t) {}
  PartRef(T* part) : ref_(part) {}

  T* Get() const { return static_cast<T*>(ref_.Get()); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return static_cast<bool>(ref_); }

  // The part as the unit sees it; nullptr once its object is gone.
  B* Base() const { return ref_.Get(); }
  // Stores a part found or made as its base (the unit's set-up; `part` must be a T).
  void SetBase(B* part) { ref_ = part; }

 private:
  engine::OwnRef<B> ref_;
};

// How a unit whose template brings no brain or no dash mover gets one. The program's component
// registration (RegisterGameComponents) fills these; unset, the unit goes without.
struct UnitPartMakers {
  UnitAi& (*ai)(engine::GameObject& object) = nullptr;
  UnitMover& (*mover)(engine::GameObject& object) = nullptr;
};
UnitPartMakers& PartMakers();

}  // namespace game
