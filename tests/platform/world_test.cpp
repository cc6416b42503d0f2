/*
 * Drives small worlds frame by frame and checks the order and lifetime rules of objects, scheduled
 * calls, routines, hooks, systems and pooled blocks. The behaviours defined here mostly append to
 * a log or count calls, and the tests compare those records with an exact expected sequence. Logs
 * passed in by pointer must outlive the world, since tearing it down can still call OnDestroy.
 * Destruction is deferred: Destroy only marks an object, and handles go empty at FlushDestroyed or
 * within the next frame.
 */
#include "platform/scene/world.h"

#include <gtest/gtest.h>

#include "platform/scene/hook.h"
#include "platform/util/alloc_counter.h"
#include "platform/util/block_pool.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define POISONED(p) __asan_address_is_poisoned(p)
#else
// Casting to void uses the argument so that it draws no unused warning; the expression itself is
// false.
#define POISONED(p) ((void)(p), false)
#endif

namespace engine {
namespace {

// Records lifecycle and named calls so tests can compare sequences.
class Probe : public Behaviour {
 public:
  // With the default of 0 no tick is requested, so the log holds only lifecycle and named calls.
  // Tests that want Update pass kTickUpdate.
  explicit Probe(std::vector<std::string>* log, uint32_t ticks = 0) : Behaviour(ticks), log_(log) {}
  static const OperationTable& ClassOperations() {
    // Built once, on the first call, and chained to the base class table. The quoted names are the
    // ones Invoke, InvokeRepeating and CancelInvoke take.
    static const OperationTable table(
        &Behaviour::ClassOperations(),
        {Operation::Of<&Probe::Ping>("Ping"), Operation::Of<&Probe::Pong>("Pong"),
         Operation::Of<&Probe::Say>("Say")});
    return table;
  }
  const OperationTable& Operations() const override { return ClassOperations(); }

  void Awake() override { Log("awake"); }
  void OnEnable() override { Log("enable"); }
  void OnDisable() override { Log("disable"); }
  void OnDestroy() override { Log("destroy"); }
  void Update() override { Log("update"); }
  void FixedUpdate() override { Log("fixed"); }
  void Ping() { Log("ping@" + Stamp()); }
  void Pong() { Log("pong@" + Stamp()); }
  void Say(std::string_view text) { Log("say:" + std::string(text)); }

  void Log(std::string s) { log_->push_back(Object().Name() + ":" + s); }
  std::string Stamp() {
    char buf[32];
    snprintf(buf, sizeof buf, "%.2f", Object().GetWorld().Time().Now());
    return buf;
  }

 private:
  std::vector<std::string>* log_;
};

TEST(WorldTest, LifecycleOrderAndDeferredDestruction) {
  std::vector<std::string> log;  // outlives the world: OnDestroy writes to it
  World world;
  GameObject& a = world.CreateObject("a");
  a.AddComponent<Probe>(&log);
  ObjectHandle handle = a.Handle();
  a.SetActive(false);
  a.SetActive(true);
  world.Destroy(a);
  EXPECT_TRUE(handle) << "destruction waits for the end of the step";
  world.FlushDestroyed();
  EXPECT_FALSE(handle);
  // The second disable comes from the destruction itself: the object was active again when Destroy
  // was called, so it is disabled before OnDestroy.
  EXPECT_EQ(log, (std::vector<std::string>{"a:awake", "a:enable", "a:disable", "a:enable",
                                           "a:disable", "a:destroy"}));
}

TEST(WorldTest, DeactivatingParentDisablesChildrenAndRefsReadNoneAfterDestroy) {
  std::vector<std::string> log;  // outlives the world: OnDestroy writes to it
  World world;
  GameObject& parent = world.CreateObject("p");
  GameObject& child = world.CreateObject("c", &parent.Trans());
  Ref<Probe> probe = &child.AddComponent<Probe>(&log);
  parent.SetActive(false);
  // The child's own flag stays set; only the combined state with its parent turns false. Find
  // still reaches it while it is inactive.
  EXPECT_FALSE(child.ActiveInHierarchy());
  EXPECT_TRUE(child.ActiveSelf());
  EXPECT_EQ(parent.Trans().Find("c"), &child.Trans());
  world.Destroy(parent);
  world.FlushDestroyed();
  EXPECT_FALSE(probe);
  EXPECT_EQ(log.back(), "c:destroy");
}

TEST(WorldTest, KeepAliveKeepsTheObjectGivenAndItsChildrenOnly) {
  World world;
  GameObject& kept = world.CreateObject("kept");
  GameObject& keptChild = world.CreateObject("keptChild", &kept.Trans());
  GameObject& holder = world.CreateObject("holder");
  GameObject& pet = world.CreateObject("pet", &holder.Trans());
  pet.Trans().SetPosition({3, 0, 4});
  GameObject& released = world.CreateObject("released");
  world.KeepAlive(kept);
  world.KeepAlive(pet);  // a child: it survives, its root does not
  world.KeepAlive(released);
  world.ReleaseKeepAlive(released);
  EXPECT_TRUE(world.IsKeptAlive(keptChild));
  EXPECT_FALSE(world.IsKeptAlive(holder));
  // Handles are taken before the unload because the references to `holder` and `released` dangle
  // afterwards; a handle can still be asked whether its object lives.
  const ObjectHandle k = kept.Handle(), kc = keptChild.Handle(), h = holder.Handle(),
                     p = pet.Handle(), r = released.Handle();
  world.DestroySceneObjects();
  EXPECT_TRUE(k && kc && p);
  EXPECT_FALSE(h || r);
  EXPECT_EQ(pet.Trans().Parent(), nullptr) << "taken out of the destroyed tree";
  // `holder` was never moved, so the position set before the unload must still be (3, 0, 4) once
  // `pet` has no parent.
  EXPECT_EQ(pet.Trans().Position(), glm::vec3(3, 0, 4));
}

// Unloads the scene from inside its own Update, as a portal's set-up does.
class Unloader : public Behaviour {
 public:
  Unloader() : Behaviour(kTickUpdate) {}
  void Update() override {
    if (!armed) return;
    // Cleared before the unload, so a further Update would not start another one.
    armed = false;
    // This marks the very object whose Update is running. The next statement reads its handle and
    // name to prove that it outlives the call.
    Object().GetWorld().DestroySceneObjects();
    *stillHere = Handle().Get() == &Object() && Object().Name() == "portal";
  }
  bool armed = true;
  bool* stillHere = nullptr;  // outlives the unloader
};

TEST(WorldTest, UnloadingTheSceneInsideAFrameWaitsForTheEndOfThePhase) {
  std::vector<std::string> log;  // outlives the world: OnDestroy writes to it
  World world;
  GameObject& portal = world.CreateObject("portal");
  bool stillHere = false;
  portal.AddComponent<Unloader>().stillHere = &stillHere;
  GameObject& other = world.CreateObject("other");
  other.AddComponent<Probe>(&log, kTickUpdate);
  const ObjectHandle p = portal.Handle();
  world.Frame(0.02f);
  EXPECT_TRUE(stillHere) << "the caller finishes its call";
  EXPECT_FALSE(p);
  EXPECT_EQ(world.ObjectCount(), 0u);
  // `other` comes after the portal in the Update list: marked, it is not called again.
  EXPECT_EQ(log, (std::vector<std::string>{"other:awake", "other:enable", "other:disable",
                                           "other:destroy"}));
}

// Runs frames of `dt` until `until` seconds and returns the call log.
std::vector<std::string> RunSchedule(float dt, float until) {
  std::vector<std::string> log;  // outlives the world: OnDestroy writes to it
  World world;
  GameObject& a = world.CreateObject("a");
  Probe& p = a.AddComponent<Probe>(&log);
  p.InvokeRepeating("Ping", 0.1f, 0.2f);  // 0.1, 0.3, 0.5 ...
  p.Invoke("Pong", 0.3f);                 // ties with the second Ping, scheduled later
  p.Invoke("Pong", 0.05f);
  while (world.Time().Now() < until - 1e-6) world.Frame(dt);
  std::vector<std::string> calls;
  for (auto& s : log) {
    if (s.find('@') != std::string::npos) calls.push_back(s.substr(0, s.find('@')));
  }
  return calls;
}

TEST(WorldTest, ReparentedNodesJoinAndLeaveTheRoots) {
  World world;
  GameObject& holder = world.CreateObject("holder");
  GameObject& loose = world.CreateObject("loose");
  GameObject& taken = world.CreateObject("taken", &holder.Trans());

  loose.Trans().SetParent(&holder.Trans());
  // A null parent detaches the node and makes it a root. `loose` left the roots one line earlier,
  // so `holder` and `taken` remain.
  taken.Trans().SetParent(nullptr);
  std::vector<GameObject*> roots;
  world.GetRoots(roots);
  EXPECT_EQ(roots, (std::vector<GameObject*>{&holder, &taken}));

  // Destroying the holder takes its adopted child with it; the detached node is a scene root.
  world.Destroy(holder);
  world.FlushDestroyed();
  roots.clear();
  world.GetRoots(roots);
  EXPECT_EQ(roots, (std::vector<GameObject*>{&taken}));
  world.DestroySceneObjects();
  EXPECT_EQ(world.ObjectCount(), 0u);
}

TEST(SchedulerTest, DueOrderDoesNotDependOnFrameTime) {
  // By due time: pong 0.05, ping 0.1, ping 0.3, pong 0.3, ping 0.5. The tie at 0.3 goes to the
  // ping, and the next ping at 0.7 lies beyond the end at 0.55.
  const std::vector<std::string> expected = {"a:pong", "a:ping", "a:ping", "a:pong", "a:ping"};
  EXPECT_EQ(RunSchedule(0.01f, 0.55f), expected);
  EXPECT_EQ(RunSchedule(0.55f, 0.55f), expected) << "one big frame runs each due time once";
}

TEST(SchedulerTest, CancelByNameKeepsOthersAndCancelAllClearsEverything) {
  std::vector<std::string> log;  // outlives the world: OnDestroy writes to it
  World world;
  GameObject& a = world.CreateObject("a");
  Probe& p = a.AddComponent<Probe>(&log);
  p.Invoke("Ping", 0.1f);
  p.Invoke("Pong", 0.1f);
  p.CancelInvoke("Ping");
  EXPECT_FALSE(p.IsInvoking("Ping"));
  EXPECT_TRUE(p.IsInvoking("Pong"));
  world.Frame(0.2f);
  // The call was due at 0.1 but ran in a frame ending at 0.2, and the clock it reads shows the
  // frame's time.
  EXPECT_EQ(log.back(), "a:pong@0.20");
  p.InvokeRepeating("Ping", 0.0f, 0.1f);
  p.Invoke("Pong", 1.0f);
  // Without a name this drops both the repeating and the single call. The 2 s frame that follows
  // passes both due times, so a surviving call would show up in the log.
  p.CancelInvoke();
  EXPECT_FALSE(p.IsInvoking());
  const size_t before = log.size();
  world.Frame(2.0f);
  EXPECT_EQ(log.size(), before);
  // A name missing from the operation table is refused through the return value.
  EXPECT_FALSE(p.Invoke("NoSuchOperation", 0.0f));
}

TEST(SchedulerTest, CallOnInactiveObjectStillRuns) {
  std::vector<std::string> log;  // outlives the world: OnDestroy writes to it
  World world;
  GameObject& a = world.CreateObject("a");
  Probe& p = a.AddComponent<Probe>(&log);
  p.Invoke("Ping", 0.1f);
  // Deactivation stops routines but not scheduled calls, so the ping still arrives.
  a.SetActive(false);
  world.Frame(0.2f);
  EXPECT_EQ(log.back(), "a:ping@0.20");
}

TEST(SchedulerTest, CallOfDestroyedObjectIsDropped) {
  std::vector<std::string> log;  // outlives the world: OnDestroy writes to it
  World world;
  GameObject& a = world.CreateObject("a");
  a.AddComponent<Probe>(&log).Invoke("Ping", 0.1f);
  world.Destroy(a);
  // The object is only marked at this point. The frame reaches the due time of 0.1, yet the call
  // must not run, and the pending entry must be gone too.
  world.Frame(0.2f);
  EXPECT_EQ(log.back(), "a:destroy");
  EXPECT_EQ(world.Calls().PendingCount(), 0u);
}

class Waiter : public Behaviour {
 public:
  std::vector<std::string> log;
  Routine Run() {
    log.push_back("start");
    co_await WaitSeconds{0.5f};
    log.push_back("after-wait");
    co_await NextPhysicsStep{};
    log.push_back("after-step");
    co_await NextFrame{};
    log.push_back("after-frame");
  }
};

TEST(RoutineTest, WaitsAndStopsOnDeactivation) {
  World world;
  GameObject& a = world.CreateObject("a");
  Waiter& w = a.AddComponent<Waiter>();
  RoutineHandle h = w.StartRoutine(w.Run());
  EXPECT_EQ(w.log, std::vector<std::string>{"start"});
  // 24 frames of 0.02 s reach 0.48, just short of the 0.5 s wait; the 25th frame completes it.
  for (int i = 0; i < 24; ++i) world.Frame(0.02f);
  EXPECT_EQ(w.log.size(), 1u);
  world.Frame(0.02f);
  EXPECT_EQ(w.log.back(), "after-wait");
  world.Frame(0.02f);
  EXPECT_EQ(w.log.back(), "after-step");
  world.Frame(0.02f);
  EXPECT_EQ(w.log.back(), "after-frame") << "a frame wait from a physics step is the next frame";
  EXPECT_FALSE(world.Routines().IsRunning(h));

  w.log.clear();
  h = w.StartRoutine(w.Run());
  a.SetActive(false);
  EXPECT_FALSE(world.Routines().IsRunning(h));
  a.SetActive(true);
  // 1.2 s is well past the 0.5 s wait, so a routine that came back on reactivation would have
  // logged more than "start".
  for (int i = 0; i < 60; ++i) world.Frame(0.02f);
  EXPECT_EQ(w.log, std::vector<std::string>{"start"});
}

class Listener : public Behaviour {
 public:
  std::vector<int>* log = nullptr;
  Hook<int>* hook = nullptr;
  int id = 0;
  void OnValue(int v) {
    // Packs the listener id and the value into one number: id 1 with value 7 gives 107. Other logs
    // the negated value, so the two callbacks can be told apart.
    log->push_back(id * 100 + v);
    if (id == 1) {
      hook->Subscribe<&Listener::OnValue>(this);  // appended: not called in this raise
      hook->Unsubscribe<&Listener::Other>(this);
    }
  }
  void Other(int v) { log->push_back(-v); }
};

TEST(HookTest, RaiseUsesTheListAsItStoodAndUnsubscribeRemovesLatest) {
  std::vector<int> log;
  Hook<int> hook;
  World world;
  GameObject& o = world.CreateObject("o");
  Listener& l1 = o.AddComponent<Listener>();
  l1.log = &log;
  l1.hook = &hook;
  l1.id = 1;
  hook.Subscribe<&Listener::OnValue>(&l1);
  hook.Subscribe<&Listener::Other>(&l1);
  hook.Raise(7);
  // OnValue runs first and changes the list, yet Other is still called and the added OnValue is
  // not. Both changes count from the next raise.
  EXPECT_EQ(log, (std::vector<int>{107, -7})) << "removed during the raise, still called once";
  EXPECT_EQ(hook.Count(), 2u);  // OnValue twice
  log.clear();
  // OnValue is subscribed twice by now; one call removes one entry, which leaves a count of 1.
  hook.Unsubscribe<&Listener::OnValue>(&l1);
  hook.Unsubscribe<&Listener::Other>(&l1);  // absent: nothing
  EXPECT_EQ(hook.Count(), 1u);
  world.Destroy(o);
  world.FlushDestroyed();
  hook.Raise(1);
  EXPECT_TRUE(log.empty()) << "a destroyed listener is skipped";
}

TEST(HookTest, WarmRaiseAllocatesNothing) {
  std::vector<int> log;
  // Room is set aside up front so that growth of the log itself is not counted as an allocation of
  // the raise.
  log.reserve(16);
  Hook<int> hook;
  World world;
  GameObject& o = world.CreateObject("o");
  Listener& l = o.AddComponent<Listener>();
  l.log = &log;
  hook.Subscribe<&Listener::Other>(&l);
  // Any one-time set-up by the hook happens in this raise, ahead of the measured one.
  hook.Raise(1);
  AllocScope scope;
  hook.Raise(2);
  // Guards the next check: with the counter inactive, a count of zero would prove nothing.
  EXPECT_TRUE(AllocCounter::Active());
  EXPECT_EQ(scope.Allocations(), 0u);
}

TEST(RandomTest, SameSeedSameSequenceAndBounds) {
  Random a(42), b(42);
  for (int i = 0; i < 1000; ++i) {
    // The integer range excludes its upper bound, giving 1 to 100; the float check below admits
    // both ends.
    const int x = a.Range(1, 101);
    EXPECT_EQ(x, b.Range(1, 101));
    EXPECT_GE(x, 1);
    EXPECT_LT(x, 101);
    const float f = a.Range(0.5f, 1.5f);
    // The result is unused, but the draw keeps `b` in step with `a` for the next integer
    // comparison.
    b.Range(0.5f, 1.5f);
    EXPECT_GE(f, 0.5f);
    EXPECT_LE(f, 1.5f);
  }
  // An empty integer range returns its lower bound.
  EXPECT_EQ(a.Range(3, 3), 3);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

struct LateSystem : WorldSystem {
  explicit LateSystem(World&) {}
  int Order() const override { return -1; }
  void EndFrame() override { ++endFrames; }
  int endFrames = 0;
};

// Creates another system the first time it runs, as a sound played from an animation event would.
struct SpawningSystem : WorldSystem {
  explicit SpawningSystem(World& w) : world(w) {}
  // Runs in each frame, but only the first Get creates the system; later ones find the same
  // instance, whose count goes on to 2.
  void AfterUpdate() override { world.Get<LateSystem>(); }
  World& world;
};

TEST(WorldTest, SystemCreatedDuringAPassJoinsFromTheNextPass) {
  World world;
  world.Get<SpawningSystem>();
  world.Frame(0.02f);
  // Find is used because Get would create the missing system and hide the failure.
  ASSERT_NE(world.Find<LateSystem>(), nullptr);
  EXPECT_EQ(world.Find<LateSystem>()->endFrames, 1) << "created before EndFrame of this frame";
  world.Frame(0.02f);
  EXPECT_EQ(world.Find<LateSystem>()->endFrames, 2);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Holds references of every kind to its own object and to another.
class Holder : public Behaviour {
 public:
  static const OperationTable& ClassOperations() {
    static const OperationTable table(&Behaviour::ClassOperations(),
                                      {Operation::Of<&Holder::Tick>("Tick")});
    return table;
  }
  const OperationTable& Operations() const override { return ClassOperations(); }
  void Tick() { ++ticks; }
  void OnHit(int v) { hits += v; }
  Routine Wait() {
    co_await NextFrame{};
    ++resumed;
  }
  int ticks = 0, hits = 0, resumed = 0;
};

// Renew gives an object a new life without destroying it. Handles, Refs, subscriptions, scheduled
// calls and routines of the old life end for the unit and its body, while OwnRef and handles made
// with Own stay valid until real destruction. The marker was created as a root and hung under the
// unit later, so it keeps its own life.
TEST(LifeTest, RenewEndsEveryReferenceOfTheOldLifeButOwnOnes) {
  World world;
  GameObject& unit = world.CreateObject("unit");
  GameObject& body = world.CreateObject("body", &unit.Trans());
  Holder& holder = unit.AddComponent<Holder>();
  GameObject& marker = world.CreateObject("marker");  // pooled on its own, hung under the unit
  marker.Trans().SetParent(&unit.Trans());

  const ObjectHandle handle = unit.Handle(), bodyHandle = body.Handle();
  const ObjectHandle markerHandle = marker.Handle();
  const Ref<Holder> ref = &holder;
  const OwnRef<Holder> own = &holder;
  const ObjectHandle ownBody = body.Handle().Own();
  Hook<int> hook;
  hook.Subscribe<&Holder::OnHit>(&holder);
  holder.InvokeRepeating("Tick", 0.1f, 0.1f);
  holder.StartRoutine(holder.Wait());

  world.Renew(unit);
  EXPECT_FALSE(handle || bodyHandle || ref) << "the old life's references read none";
  EXPECT_TRUE(markerHandle) << "a node with a life of its own keeps it";
  EXPECT_EQ(own.Get(), &holder);
  EXPECT_EQ(ownBody.Get(), &body);
  EXPECT_NE(unit.Handle(), handle);
  EXPECT_EQ(unit.Handle().Get(), &unit);

  hook.Raise(5);
  EXPECT_EQ(holder.hits, 0);
  // The raise skips the stale entry and clears it from the list as well.
  EXPECT_EQ(hook.Count(), 0u) << "the old subscription is dropped";
  hook.Subscribe<&Holder::OnHit>(&holder);  // the new life subscribes again
  hook.Unsubscribe(Callback<int>::Of<&Holder::OnHit>(&holder));
  EXPECT_TRUE(hook.Empty());
  // 0.5 s of frames covers several due times of the 0.1 s repeating call and the single frame the
  // routine waited for.
  for (int i = 0; i < 10; ++i) world.Frame(0.05f);
  EXPECT_EQ(holder.ticks, 0) << "calls of the old life are dropped";
  EXPECT_EQ(holder.resumed, 0) << "routines of the old life are dropped";
  EXPECT_EQ(world.Calls().PendingCount(), 0u);
  EXPECT_EQ(world.Routines().Count(), 0u);
  holder.Invoke("Tick", 0.0f);
  world.Frame(0.05f);
  EXPECT_EQ(holder.ticks, 1) << "the new life schedules as usual";

  // A slot freed by destruction and taken by a new object: nothing of the old one resolves.
  world.Destroy(unit);
  world.FlushDestroyed();
  GameObject& next = world.CreateObject("next");
  // Proves that the slot really is reused; otherwise the two checks below would not show that an
  // old reference can tell the new occupant apart.
  EXPECT_EQ(next.Id().slot, own.ObjectRef().Id().slot);
  EXPECT_FALSE(own);
  EXPECT_FALSE(ownBody);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Unsubscribes itself and raises the same hook again, as a detonating buff does.
class Detonator : public Behaviour {
 public:
  Hook<>* hook = nullptr;
  int calls = 0;
  void Fire() {
    ++calls;
    if (calls > 4) return;  // a runaway would stop here
    // Must come before the nested Raise, which then finds an empty list. In the other order Fire
    // would call itself again until the limit above.
    hook->Unsubscribe<&Detonator::Fire>(this);
    hook->Raise();
  }
};

TEST(HookTest, ARaiseInsideARaiseIsANextRaise) {
  World world;
  Hook<> hook;
  Detonator& d = world.CreateObject("d").AddComponent<Detonator>();
  d.hook = &hook;
  hook.Subscribe<&Detonator::Fire>(&d);
  hook.Raise();
  EXPECT_EQ(d.calls, 1);
  EXPECT_TRUE(hook.Empty());
}

// Re-schedules itself every 0.1 s from inside the call.
class Chain : public Behaviour {
 public:
  static const OperationTable& ClassOperations() {
    static const OperationTable table(
        &Behaviour::ClassOperations(),
        {Operation::Of<&Chain::Step>("Step"), Operation::Of<&Chain::Spin>("Spin")});
    return table;
  }
  const OperationTable& Operations() const override { return ClassOperations(); }
  void Step() {
    ++steps;
    // The delay counts from the due time of the running call, so one long frame can run several
    // steps.
    Invoke("Step", 0.1f);
  }
  void Spin() {
    ++spins;
    Invoke("Spin", 0.0f);
  }
  int steps = 0, spins = 0;
};

TEST(SchedulerTest, ACallSchedulingItselfKeepsItsRhythmInLongFrames) {
  World world;
  Chain& c = world.CreateObject("c").AddComponent<Chain>();
  c.Invoke("Step", 0.1f);
  // 12 frames of 0.25 s make 3.0 s, which holds 30 due times from 0.1 to 3.0. Timing from the
  // frame would allow only one step per frame, 12 in all.
  for (int i = 0; i < 12; ++i) world.Frame(0.25f);
  EXPECT_EQ(c.steps, 30) << "timed from each call's due time, not from the frame";
  // Without a delay it waits for the next frame instead of holding this one.
  c.Invoke("Spin", 0.0f);
  world.Frame(0.25f);
  world.Frame(0.25f);
  // One spin for each of the two frames; a zero-delay call made from inside a call must not run
  // again in the same frame.
  EXPECT_EQ(c.spins, 2);
}

// Starts a routine with one wait from Update or from FixedUpdate and notes when it resumes.
class LoopWaiter : public Behaviour {
 public:
  enum class Wait { kFrame, kZeroSeconds, kSeconds, kStep };
  // Ticks in both loops, while `inStep` decides which of them starts the routine. `armed` limits
  // it to one start.
  LoopWaiter() : Behaviour(kTickUpdate | kTickFixedUpdate) {}
  void Update() override {
    if (inStep) return;
    if (armed) StartRoutine(Run());
    armed = false;
  }
  void FixedUpdate() override {
    // Counted ahead of the early return, so that cases starting from Update also have a step count
    // to compare.
    ++steps;
    if (!inStep) return;
    if (armed) StartRoutine(Run());
    armed = false;
  }
  Routine Run() {
    const GameTime& time = Object().GetWorld().Time();
    // Runs at once inside StartRoutine, so these values describe the frame and step in which the
    // wait begins.
    startFrame = time.FrameCount();
    startStep = steps;
    switch (wait) {
      case Wait::kFrame:
        co_await NextFrame{};
        break;
      case Wait::kZeroSeconds:
        co_await WaitSeconds{0.0f};
        break;
      case Wait::kSeconds:
        co_await WaitSeconds{seconds};
        break;
      case Wait::kStep:
        co_await NextPhysicsStep{};
        break;
    }
    // Reached only after the wait. The test compares these values with the start values to see
    // whether a full frame or step boundary lay between.
    endFrame = time.FrameCount();
    endStep = steps;
    resumed = true;
  }
  Wait wait = Wait::kFrame;
  float seconds = 0.0f;
  bool inStep = false;
  bool armed = true;
  bool resumed = false;
  uint64_t startFrame = 0, endFrame = 0, startStep = 0, endStep = 0;
  uint64_t steps = 0;  // physics steps begun while it lives
};

TEST(RoutineTest, EveryWaitLastsUntilTheNextFrameOrStep) {
  using Wait = LoopWaiter::Wait;
  struct Case {
    const char* name;
    Wait wait;
    float seconds;
    bool inStep;
    float frame;
  };
  const Case cases[] = {
      {"NextFrame in Update", Wait::kFrame, 0, false, 0.02f},
      {"WaitSeconds 0 in Update", Wait::kZeroSeconds, 0, false, 0.02f},
      {"NextFrame in FixedUpdate", Wait::kFrame, 0, true, 0.02f},
      {"WaitSeconds 0.01 in FixedUpdate at 60 fps", Wait::kSeconds, 0.01f, true, 1 / 60.0f},
      {"NextPhysicsStep in FixedUpdate", Wait::kStep, 0, true, 0.02f},
      {"NextPhysicsStep in Update", Wait::kStep, 0, false, 0.02f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Start at every phase of a 60 fps frame against 0.02 s steps.
    for (int offset = 0; offset < 6; ++offset) {
      World world;
      for (int i = 0; i < offset; ++i) world.Frame(c.frame);
      LoopWaiter& w = world.CreateObject("w").AddComponent<LoopWaiter>();
      w.wait = c.wait;
      w.seconds = c.seconds;
      w.inStep = c.inStep;
      // The limit of 10 frames turns a routine that never resumes into a failed assertion instead
      // of an endless loop.
      for (int i = 0; i < 10 && !w.resumed; ++i) world.Frame(c.frame);
      ASSERT_TRUE(w.resumed);
      // A physics wait is judged by steps and the other waits by frames, since the two do not
      // advance one for one at 60 fps.
      if (c.wait == Wait::kStep) {
        EXPECT_GT(w.endStep, w.startStep) << "resumed in the step it was awaited in";
      } else {
        EXPECT_GT(w.endFrame, w.startFrame) << "resumed in the frame it was awaited in";
      }
    }
  }
}

TEST(RoutineTest, ARoutineStartedOnAnInactiveObjectDoesNotRun) {
  World world;
  GameObject& a = world.CreateObject("a");
  Waiter& w = a.AddComponent<Waiter>();
  a.SetActive(false);
  const RoutineHandle h = w.StartRoutine(w.Run());
  // The start is refused with an empty handle, and not even the first line of Run executes.
  // Activating the object later does not make up for it.
  EXPECT_FALSE(h);
  EXPECT_TRUE(w.log.empty());
  a.SetActive(true);
  for (int i = 0; i < 40; ++i) world.Frame(0.02f);
  EXPECT_TRUE(w.log.empty());
  EXPECT_EQ(world.Routines().Count(), 0u);
}

// Routine A starts B on another object; B switches A's object off while A is still running
// underneath it. A must finish its step on a live frame and be gone afterwards.
class Nest : public Behaviour {
 public:
  Nest* other = nullptr;
  std::vector<std::string>* log = nullptr;
  Routine Outer() {
    std::string mine = "outer";  // lives in the frame: a freed frame would be read here
    other->StartRoutine(other->Inner(Object()));
    log->push_back(mine + " goes on");
    co_await NextFrame{};
    log->push_back(mine + " resumed");
  }
  Routine Inner(GameObject& victim) {
    // Outer is still on the call stack below, inside its StartRoutine call, so its frame may not
    // be freed here.
    victim.SetActive(false);
    log->push_back("inner stopped outer");
    co_await NextFrame{};
    log->push_back("inner resumed");
  }
};

TEST(RoutineTest, StoppingARoutineWhileItRunsWaitsUntilItSuspends) {
  std::vector<std::string> log;
  World world;
  Nest& a = world.CreateObject("a").AddComponent<Nest>();
  Nest& b = world.CreateObject("b").AddComponent<Nest>();
  a.other = &b;
  a.log = &log;
  b.log = &log;
  // Both routines run up to their first wait within this call. Outer was stopped meanwhile, so it
  // is already gone when it suspends, and the handle reads as not running.
  const RoutineHandle h = a.StartRoutine(a.Outer());
  EXPECT_FALSE(world.Routines().IsRunning(h));
  world.Frame(0.02f);
  // "outer resumed" must be absent, whereas Inner, whose own object stayed active, resumes in the
  // next frame.
  EXPECT_EQ(log,
            (std::vector<std::string>{"inner stopped outer", "outer goes on", "inner resumed"}));
  EXPECT_EQ(world.Routines().Count(), 0u);
}

TEST(BlockPoolTest, FreedBlocksArePoisonedInSanitizerBuilds) {
  if (!block_pool::PoisonsFreeBlocks()) GTEST_SKIP() << "not an AddressSanitizer build";
  void* block = block_pool::Allocate(100);
  block_pool::Free(block);
  EXPECT_TRUE(POISONED(block));
  // Asking for the same size again gets the block just freed, and handing it out must lift the
  // poison.
  void* again = block_pool::Allocate(100);
  EXPECT_EQ(again, block) << "recycled";
  EXPECT_FALSE(POISONED(again));
  block_pool::Free(again);
}

}  // namespace
}  // namespace engine
