/*
 * Keeps scene objects in generation-checked slots and drives one frame at a time through systems,
 * behaviours, scheduled calls and routines. Destroy only marks a subtree and queues its top
 * object; the memory goes when FlushDestroyed reaches DestroyNow, which the loop triggers between
 * phases. Behaviours enter the per-kind tick lists through EnableComponent and leave through
 * DisableComponent, and RunTick walks those lists. Callbacks can re-enter nearly all of this, so
 * state flags are set before a callback runs, and passes work on copies, ids or a fixed count.
 */
#include "platform/scene/world.h"

#include <algorithm>
#include <bit>
#include <cassert>

namespace engine {

namespace {
World* g_current = nullptr;
// Generations and life numbers are unique across worlds so stale handles never resolve in a
// later world. Life 0 is the own handles' "every life".
uint32_t g_nextGeneration = 1;
uint32_t g_nextLife = 1;
}  // namespace

World::World() {
  assert(!g_current && "one World at a time");
  g_current = this;
  // Room for the objects a frame may destroy outright, so that doing it allocates nothing.
  for (auto* list : {&pendingDestroy_, &destroyBatch_}) list->reserve(kDestroyRoom);
  destroyIds_.reserve(kDestroyRoom);
  destroyMarks_.reserve(kDestroyRoom);
  systemCache_.reserve(64);
}

World::~World() {
  // Objects first (their components unregister from the systems), then the systems.
  for (GameObject* root : std::vector<GameObject*>(roots_)) Destroy(*root);
  FlushDestroyed();
  // The ordered list and the cache hold raw pointers into systems_, so they are emptied before the
  // owners go.
  orderedSystems_.clear();
  systemCache_.clear();
  systems_.clear();
  g_current = nullptr;
}

World& World::Current() {
  assert(g_current);
  return *g_current;
}

bool World::HasCurrent() {
  return g_current != nullptr;
}

size_t World::NextSystemKey() {
  static size_t next = 0;
  return next++;
}

// The system is appended unsorted; the next outermost EachSystem pass puts it in place, so a pass
// already running keeps its indices.
void World::AddSystem(std::unique_ptr<WorldSystem> system) {
  orderedSystems_.push_back(system.get());
  systems_.push_back(std::move(system));
  systemsUnsorted_ = true;
}

GameObject& World::CreateObject(std::string name, Transform* parent) {
  uint32_t slot;
  if (freeSlots_.empty()) {
    slot = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
  } else {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  }
  // A reused slot still gets a new generation: if slot 3 held generation 7, an old id {3, 7} fails
  // in Resolve once the slot holds, say, generation 12.
  const ObjectId id{slot, g_nextGeneration++};
  const uint32_t life = parent ? parent->Object().Life() : g_nextLife++;
  slots_[slot].generation = id.generation;
  slots_[slot].object.reset(new GameObject(*this, id, life, std::move(name)));
  GameObject& object = *slots_[slot].object;
  ++liveObjects_;
  if (parent) {
    object.transform_.parent_ = parent;
    parent->children_.push_back(&object.transform_);
    object.activeInHierarchy_ = parent->Object().ActiveInHierarchy();
  } else {
    roots_.push_back(&object);
  }
  return object;
}

GameObject* World::Resolve(ObjectId id) const {
  if (id.slot >= slots_.size()) return nullptr;
  const Slot& s = slots_[id.slot];
  return s.generation == id.generation ? s.object.get() : nullptr;
}

void World::GetRoots(std::vector<GameObject*>& out) const {
  for (GameObject* root : roots_) {
    if (!root->destroying_ && !root->Trans().Parent()) out.push_back(root);
  }
}

GameObject* World::FindRoot(std::string_view name) const {
  for (GameObject* root : roots_) {
    if (!root->destroying_ && !root->Trans().Parent() && root->Name() == name) return root;
  }
  return nullptr;
}

void World::KeepAlive(GameObject& object) {
  object.keepAlive_ = true;
}

void World::ReleaseKeepAlive(GameObject& object) {
  ReleaseKeepAliveTree(object);
}

void World::ReleaseKeepAliveTree(GameObject& object) {
  object.keepAlive_ = false;
  for (Transform* child : object.Trans().Children()) ReleaseKeepAliveTree(child->Object());
}

bool World::IsKeptAlive(const GameObject& object) const {
  for (const Transform* n = &object.Trans(); n; n = n->Parent()) {
    if (n->Object().keepAlive_) return true;
  }
  return false;
}

void World::Renew(GameObject& object) {
  RenewTree(object, object.life_, g_nextLife++);
}

// The descent stops at the first node of another life. Renewing life 5 to 9 leaves a child of life
// 7 alone, along with everything below it, even nodes of life 5.
void World::RenewTree(GameObject& object, uint32_t from, uint32_t to) {
  object.life_ = to;
  for (Transform* child : object.Trans().Children()) {
    if (child->Object().life_ == from) RenewTree(child->Object(), from, to);
  }
}

void World::Destroy(GameObject& object) {
  if (object.destroying_) return;
  // Mark the subtree so that no callback reaches it from now on.
  std::vector<Transform*>& stack = destroyMarks_;
  stack.clear();
  stack.push_back(&object.Trans());
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    t->Object().destroying_ = true;
    for (Transform* c : t->Children()) stack.push_back(c);
  }
  // Only the top of the subtree is queued. A child destroyed earlier has its own entry, so one
  // batch can hold both a parent and its descendant; DestroyPending copes with that.
  pendingDestroy_.push_back(&object);
}

void World::DestroySceneObjects() {
  EachSystem([](WorldSystem& s) { s.OnSceneUnload(); });
  // Over a copy, since rescued nodes become roots while the loop runs.
  for (GameObject* root : std::vector<GameObject*>(roots_)) {
    if (root->Trans().Parent() || root->keepAlive_ || root->destroying_) continue;
    // Must come before Destroy, which marks whatever still hangs in the tree, kept alive or not.
    RescueKeptAlive(root->Trans());
    Destroy(*root);
  }
  if (frameDepth_ == 0) FlushDestroyed();
}

void World::RescueKeptAlive(Transform& node) {
  // Over a copy: a rescued child leaves the list.
  for (Transform* child : std::vector<Transform*>(node.Children())) {
    // A rescued child takes its whole subtree along, so there is no need to look below it.
    if (child->Object().keepAlive_) {
      child->SetParent(nullptr, true);
    } else {
      RescueKeptAlive(*child);
    }
  }
}

void World::FlushDestroyed() {
  DestroyPending();
  if (runningPhaseEnd_) return;
  runningPhaseEnd_ = true;
  // Actions may destroy objects and ask for further actions: run until both are done. An action
  // calling FlushDestroyed only applies destruction.
  while (!phaseEnd_.empty()) {
    std::vector<std::function<void()>> actions;
    // Swapped out first, because an action may append to phaseEnd_ while this list is being
    // walked.
    actions.swap(phaseEnd_);
    for (auto& action : actions) action();
    DestroyPending();
  }
  runningPhaseEnd_ = false;
}

void World::DestroyPending() {
  // OnDisable and OnDestroy may ask for a flush themselves. The nested call returns here, and the
  // outer loop picks up whatever they queued.
  if (flushing_) return;
  flushing_ = true;
  // The batch and its ids reuse the world's buffers: destroying in play allocates nothing once
  // they have grown.
  while (!pendingDestroy_.empty()) {
    destroyBatch_.clear();
    destroyBatch_.swap(pendingDestroy_);
    destroyIds_.clear();
    // Ids are taken before anything is freed. If the batch holds a parent and its child,
    // destroying the parent frees the child too; the child's id then resolves to null and is
    // skipped, where its pointer would dangle.
    for (GameObject* o : destroyBatch_) destroyIds_.push_back(o->Id());
    for (const ObjectId& id : destroyIds_) {
      if (GameObject* o = Resolve(id)) DestroyNow(*o);
    }
  }
  flushing_ = false;
}

void World::AtPhaseEnd(std::function<void()> action) {
  if (frameDepth_ == 0) {
    action();
    return;
  }
  phaseEnd_.push_back(std::move(action));
}

void World::RootChanged(GameObject& object, bool isRoot) {
  auto it = std::find(roots_.begin(), roots_.end(), &object);
  if (isRoot && it == roots_.end()) roots_.push_back(&object);
  if (!isRoot && it != roots_.end()) roots_.erase(it);
}

void World::DestroyNow(GameObject& object) {
  // Children go first; the node's own components are told last.
  while (!object.Trans().Children().empty()) {
    DestroyNow(object.Trans().Children().back()->Object());
  }
  if (object.activeInHierarchy_) {
    for (auto& c : object.components_) DisableComponent(*c);
    for (auto& c : object.components_) {
      if (auto* b = dynamic_cast<Behaviour*>(c.get())) routines_.StopAll(*b);
    }
  }
  // A component that never had Awake gets no OnDestroy.
  for (auto& c : object.components_) {
    if (c->awoken_) c->OnDestroy();
  }
  // Cancelling after OnDestroy also drops calls scheduled from inside OnDisable or OnDestroy.
  for (auto& c : object.components_) {
    if (auto* b = dynamic_cast<Behaviour*>(c.get())) scheduler_.Cancel(*b);
  }
  if (object.Trans().Parent()) {
    object.Trans().DetachFromParent();
  } else {
    roots_.erase(std::find(roots_.begin(), roots_.end(), &object));
  }
  // The slot number is read now because the object is gone after the reset. Generation 0 stops the
  // object's id from resolving before its destructor runs, and the slot becomes reusable only
  // afterwards.
  const uint32_t slot = object.Id().slot;
  slots_[slot].generation = 0;
  slots_[slot].object.reset();
  freeSlots_.push_back(slot);
  --liveObjects_;
}

// Two passes, so every component has had Awake before the first OnEnable. Both go by index and
// read the size anew each round, so a component added by a callback is visited too.
void World::Activate(GameObject& object) {
  for (size_t i = 0; i < object.components_.size(); ++i) {
    Component& c = *object.components_[i];
    if (!c.awoken_) {
      c.awoken_ = true;
      c.Awake();
    }
  }
  for (size_t i = 0; i < object.components_.size(); ++i) {
    if (!object.activeInHierarchy_) return;  // an OnEnable switched the object off again
    Component& c = *object.components_[i];
    if (c.enabled_) EnableComponent(c);
  }
}

void World::Deactivate(GameObject& object) {
  for (auto& c : object.components_) {
    DisableComponent(*c);
    if (auto* b = dynamic_cast<Behaviour*>(c.get())) routines_.StopAll(*b);
  }
}

// Does nothing for a live component. The live flag, tick lists and listener count are settled
// before OnEnable, so an OnEnable that disables its own component finds complete state to undo.
void World::EnableComponent(Component& c) {
  if (c.live_) return;
  if (!c.awoken_) {
    c.awoken_ = true;
    c.Awake();
  }
  c.live_ = true;
  if (auto* b = dynamic_cast<Behaviour*>(&c)) {
    RegisterTicks(*b);
    if (b->hears_) ++c.owner_->liveListeners_;
  }
  c.OnEnable();
}

void World::DisableComponent(Component& c) {
  if (!c.live_) return;
  // Cleared before OnDisable runs, so disabling again from inside it returns at once and the
  // listener count drops only once.
  c.live_ = false;
  if (auto* b = dynamic_cast<Behaviour*>(&c)) {
    UnregisterTicks(*b);
    if (b->hears_) --c.owner_->liveListeners_;
  }
  c.OnDisable();
}

// Bit k of ticks_ selects list k: a mask of 0b101 joins lists 0 and 2. A negative tickSlot_ means
// not listed, which prevents double entries.
void World::RegisterTicks(Behaviour& b) {
  for (int k = 0; k < kTickKinds; ++k) {
    if ((b.ticks_ & (1u << k)) && b.tickSlot_[k] < 0) {
      b.tickSlot_[k] = static_cast<int32_t>(ticking_[k].size());
      ticking_[k].push_back(&b);
    }
  }
}

void World::UnregisterTicks(Behaviour& b) {
  for (int k = 0; k < kTickKinds; ++k) {
    if (b.tickSlot_[k] >= 0) {
      // The entry is nulled, not erased, so a pass walking this list keeps valid indices. The next
      // RunTick of the kind closes the gap.
      ticking_[k][b.tickSlot_[k]] = nullptr;
      b.tickSlot_[k] = -1;
      tickingDirty_[k] = true;
    }
  }
}

void World::RunTick(Tick kind) {
  // A kind is a single bit, and its position is the list index: 4 gives 2.
  const int k = std::countr_zero(static_cast<uint32_t>(kind));
  if (tickingDirty_[k]) {
    auto& list = ticking_[k];
    std::erase(list, nullptr);
    // Closing gaps moves entries, so their stored slots must follow: in [A, null, B], B goes from
    // slot 2 to 1.
    for (size_t i = 0; i < list.size(); ++i) list[i]->tickSlot_[k] = static_cast<int32_t>(i);
    tickingDirty_[k] = false;
  }
  auto& list = ticking_[k];
  // The count is fixed up front: a behaviour enabled during the pass is appended beyond it and
  // first runs in the next pass.
  const size_t count = list.size();
  for (size_t i = 0; i < count; ++i) {
    Behaviour* b = list[i];
    if (!b || b->Object().destroying_) continue;
    switch (kind) {
      case kTickUpdate:
        b->Update();
        break;
      case kTickFixedUpdate:
        b->FixedUpdate();
        break;
      case kTickLateUpdate:
        b->LateUpdate();
        break;
      case kTickRepaint:
        b->OnRepaint();
        break;
    }
  }
  FlushDestroyed();
}

void World::PhysicsStep() {
  time_.inFixedStep_ = true;
  // Fixed time moves before the step's callbacks, while the step count moves only after them, so
  // routines and systems still see the number of the step in progress.
  time_.fixedTime_ += time_.fixedStep_;
  Timed(FrameProfile::kBehaviours, [this] { RunTick(kTickFixedUpdate); });
  Timed(FrameProfile::kScheduler, [this] { routines_.ResumePhysicsStep(time_.stepCount_); });
  FlushDestroyed();
  EachSystem([this](WorldSystem& s) {
    Timed(s.ProfilePart(), [&s] { s.PhysicsStep(); });
    FlushDestroyed();
  });
  ++time_.stepCount_;
  time_.inFixedStep_ = false;
}

void World::Frame(float dt) {
  ++frameDepth_;
  ++time_.frameCount_;
  time_.unscaledDeltaTime_ = dt;
  time_.deltaTime_ = dt * time_.ClockRate();
  time_.unscaledTime_ += dt;
  time_.time_ += time_.deltaTime_;
  // Read once per frame, so switching the profile during a frame waits for the next one and
  // StartFrame stays paired with EndWorldFrame.
  profiling_ = profile_.On();
  const auto frameStart =
      profiling_ ? std::chrono::steady_clock::now() : std::chrono::steady_clock::time_point{};
  if (profiling_) profile_.StartFrame(time_.frameCount_);

  EachSystem([this](WorldSystem& s) { Timed(s.ProfilePart(), [&s] { s.BeginFrame(); }); });
  FlushDestroyed();

  time_.accumulator_ += time_.deltaTime_;
  // Runs as many whole steps as the scaled time covers and carries the rest over: with a step of
  // 0.02 and 0.05 accumulated, two steps run and about 0.01 remains. The slack lets a sum that
  // rounding left just short of a step still count as one.
  while (time_.accumulator_ + kTimeSlack >= time_.fixedStep_) {
    time_.accumulator_ -= time_.fixedStep_;
    PhysicsStep();
  }

  Timed(FrameProfile::kBehaviours, [this] { RunTick(kTickUpdate); });
  Timed(FrameProfile::kScheduler, [this] {
    scheduler_.RunDue(time_.time_);
    // Objects destroyed by scheduled calls are gone before routines resume.
    FlushDestroyed();
    routines_.ResumeFrame(time_.time_, time_.frameCount_);
  });
  FlushDestroyed();
  EachSystem([this](WorldSystem& s) {
    Timed(s.ProfilePart(), [&s] { s.AfterUpdate(); });
    FlushDestroyed();
  });
  Timed(FrameProfile::kBehaviours, [this] { RunTick(kTickLateUpdate); });
  EachSystem([this](WorldSystem& s) { Timed(s.ProfilePart(), [&s] { s.EndFrame(); }); });
  FlushDestroyed();
  Timed(FrameProfile::kBehaviours, [this] { RunTick(kTickRepaint); });
  EachSystem([this](WorldSystem& s) { Timed(s.ProfilePart(), [&s] { s.AfterRepaint(); }); });
  FlushDestroyed();
  if (profiling_) {
    profile_.EndWorldFrame(time_.time_, std::chrono::duration<double, std::milli>(
                                            std::chrono::steady_clock::now() - frameStart)
                                            .count());
  }
  profiling_ = false;
  --frameDepth_;
}

}  // namespace engine
