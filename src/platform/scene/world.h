#pragma once
// The World owns every scene object and runs the loop:
//   input -> physics steps due (FixedUpdate, step routines, systems' step work with trigger
//   reports) -> Update -> scheduled calls and routines due -> systems' AfterUpdate (animation)
//   -> LateUpdate -> systems' EndFrame -> repaint.
// Destruction asked for during a phase takes effect when that phase ends.

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/scene/game_object.h"
#include "platform/time/game_time.h"
#include "platform/time/routine.h"
#include "platform/time/scheduler.h"
#include "platform/util/frame_profile.h"
#include "platform/util/random.h"

namespace engine {

// An engine module driven by the loop (physics, navigation, input, audio, ...). Systems are
// created on first use through World::Get<T>() and called in ascending `Order()`.
class WorldSystem {
 public:
  virtual ~WorldSystem() = default;
  virtual int Order() const { return 0; }
  // Before physics, once per frame (input dispatch).
  virtual void BeginFrame() {}
  // After FixedUpdate, once per physics step (agents, bodies, trigger reports).
  virtual void PhysicsStep() {}
  // After Update, scheduled calls and routines, before LateUpdate (animators advance here).
  virtual void AfterUpdate() {}
  // After LateUpdate, once per frame.
  virtual void EndFrame() {}
  // After the repaint pass (presenting, audio mixing).
  virtual void AfterRepaint() {}
  // A scene load is about to destroy the scene's objects.
  virtual void OnSceneUnload() {}
  // Which part of the frame profile this system's passes count toward.
  virtual FrameProfile::Part ProfilePart() const { return FrameProfile::kOther; }
};

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world the game runs in. Exactly one World exists at a time (tests make their own).
  static World& Current();
  static bool HasCurrent();

  // A new active root object, or a child of `parent`. A child shares its parent's life (see
  // Renew); a root starts a life of its own.
  GameObject& CreateObject(std::string name, Transform* parent = nullptr);
  // Destroys the object and its children after the current phase. Idempotent. From then on
  // the loop calls none of their behaviours and lookups (FindRoot, GetRoots) skip them.
  void Destroy(GameObject& object);
  // Ends the object's current life and starts a new one (the pool does this whenever it parks
  // an object or hands it out again). Every handle, Ref, callback owner, scheduled call and
  // routine taken in the old life reads as none or is dropped; own handles and OwnRefs keep
  // resolving. The object's children that share its life go with it; a node hung under it
  // with a life of its own (another pooled object) keeps that life.
  void Renew(GameObject& object);
  // The object itself survives scene loads; when a load destroys the tree it hangs in, it is
  // taken out of that tree first and stays as a root.
  void KeepAlive(GameObject& object);
  // The object and everything below it no longer survive scene loads.
  void ReleaseKeepAlive(GameObject& object);
  // True when the object or one of its parents is kept alive.
  bool IsKeptAlive(const GameObject& object) const;
  // Destroys every root object not kept alive (scene change). Outside a frame at once; inside
  // one when the current phase ends, like Destroy, so the calling object finishes its call.
  void DestroySceneObjects();

  GameObject* Resolve(ObjectId id) const;
  // Root objects in creation order.
  void GetRoots(std::vector<GameObject*>& out) const;
  GameObject* FindRoot(std::string_view name) const;
  size_t ObjectCount() const { return liveObjects_; }

  // One frame of `dt` unscaled seconds.
  void Frame(float dt);
  // Applies pending destruction now (the loop does this after every phase), then runs the
  // actions asked for with AtPhaseEnd.
  void FlushDestroyed();
  // Runs `action` once the current phase of the frame ends, after its destruction; at once
  // outside a frame.
  void AtPhaseEnd(std::function<void()> action);
  bool InFrame() const { return frameDepth_ > 0; }

  GameTime& Time() { return time_; }
  const GameTime& Time() const { return time_; }
  Scheduler& Calls() { return scheduler_; }
  RoutineRunner& Routines() { return routines_; }
  Random& Rng() { return random_; }
  // Where the frames' time goes, while switched on (--profile, the F3 overlay).
  FrameProfile& Profile() { return profile_; }

  // The first system that is a T (created on first use); the answer is kept per type, so a
  // look-up on the hot path is one index, not a cast over every system.
  template <class T>
  T& Get() {
    if (T* found = Find<T>()) return *found;
    auto created = std::make_unique<T>(*this);
    T& ref = *created;
    AddSystem(std::move(created));
    return ref;
  }
  template <class T>
  T* Find() const {
    const size_t key = SystemKey<T>();
    if (key < systemCache_.size() && systemCache_[key]) return static_cast<T*>(systemCache_[key]);
    for (auto& s : systems_) {
      if (auto* t = dynamic_cast<T*>(s.get())) {
        if (key >= systemCache_.size()) systemCache_.resize(key + 1, nullptr);
        systemCache_[key] = t;
        return t;
      }
    }
    return nullptr;
  }

  // Behaviours taking a per-frame call, for the systems that dispatch them.
  template <class F>
  void ForEachTicking(Tick kind, F&& f);

 private:
  friend class GameObject;
  friend class Component;
  friend class Transform;
  struct Slot {
    std::unique_ptr<GameObject> object;
    uint32_t generation = 0;
  };
  void AddSystem(std::unique_ptr<WorldSystem> system);
  // A small number per system type asked for, the same in every world.
  static size_t NextSystemKey();
  template <class T>
  static size_t SystemKey() {
    static const size_t key = NextSystemKey();
    return key;
  }
  // Calls `f` on every system in Order(). A system created during the pass (first use from
  // inside another system's work) joins from the next pass on.
  template <class F>
  void EachSystem(F&& f);
  void Activate(GameObject& object);    // object became active in hierarchy
  void Deactivate(GameObject& object);  // object stopped being active in hierarchy
  void EnableComponent(Component& c);
  void DisableComponent(Component& c);
  void RegisterTicks(Behaviour& b);
  void UnregisterTicks(Behaviour& b);
  void DestroyNow(GameObject& object);
  void DestroyPending();
  void RenewTree(GameObject& object, uint32_t from, uint32_t to);
  void ReleaseKeepAliveTree(GameObject& object);
  // Takes kept-alive nodes out of a tree that is about to be destroyed.
  void RescueKeptAlive(Transform& node);
  // Keeps the root list in step when a node gains or loses its parent.
  void RootChanged(GameObject& object, bool isRoot);
  void RunTick(Tick kind);
  void PhysicsStep();
  // Runs `f`, adding its time to `part` of the profile when this frame is profiled.
  template <class F>
  void Timed(FrameProfile::Part part, F&& f);

  GameTime time_;
  Scheduler scheduler_;
  RoutineRunner routines_;
  Random random_;
  FrameProfile profile_;
  bool profiling_ = false;  // this frame is being profiled
  std::vector<Slot> slots_;
  std::vector<uint32_t> freeSlots_;
  std::vector<GameObject*> roots_;
  std::vector<GameObject*> pendingDestroy_;
  std::vector<GameObject*> destroyBatch_;  // FlushDestroyed's, reused
  std::vector<ObjectId> destroyIds_;
  std::vector<Transform*> destroyMarks_;  // Destroy's walk of the subtree, reused
  static constexpr size_t kDestroyRoom = 64;
  std::vector<Transform*> hierarchyVisit_;  // children being visited by active-state refreshes
  std::vector<Behaviour*> ticking_[kTickKinds];
  bool tickingDirty_[kTickKinds] = {};
  std::vector<std::unique_ptr<WorldSystem>> systems_;  // owned, in creation order
  std::vector<WorldSystem*> orderedSystems_;           // by Order(), stable
  // Find's answers by SystemKey (the pointer it found; types not found yet are absent). A
  // system found stays the first of its type: systems are only ever added after it.
  mutable std::vector<void*> systemCache_;
  bool systemsUnsorted_ = false;
  int systemPassDepth_ = 0;
  size_t liveObjects_ = 0;
  bool flushing_ = false;
  int frameDepth_ = 0;  // inside Frame
  std::vector<std::function<void()>> phaseEnd_;
  bool runningPhaseEnd_ = false;
};

template <class F>
void World::Timed(FrameProfile::Part part, F&& f) {
  if (!profiling_) {
    f();
    return;
  }
  const auto start = std::chrono::steady_clock::now();
  f();
  profile_.Add(
      part,
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
}

template <class F>
void World::EachSystem(F&& f) {
  if (systemsUnsorted_ && systemPassDepth_ == 0) {
    // Insertion sort: stable, and unlike std::stable_sort it takes no buffer from the heap.
    for (size_t i = 1; i < orderedSystems_.size(); ++i) {
      WorldSystem* system = orderedSystems_[i];
      size_t at = i;
      for (; at > 0 && orderedSystems_[at - 1]->Order() > system->Order(); --at) {
        orderedSystems_[at] = orderedSystems_[at - 1];
      }
      orderedSystems_[at] = system;
    }
    systemsUnsorted_ = false;
  }
  ++systemPassDepth_;
  const size_t count = orderedSystems_.size();
  for (size_t i = 0; i < count; ++i) f(*orderedSystems_[i]);
  --systemPassDepth_;
}

template <class F>
void World::ForEachTicking(Tick kind, F&& f) {
  const int k = std::countr_zero(static_cast<uint32_t>(kind));
  auto& list = ticking_[k];
  const size_t count = list.size();
  for (size_t i = 0; i < count; ++i) {
    Behaviour* b = list[i];
    if (b && !b->Object().IsDestroying()) f(*b);
  }
}

}  // namespace engine
