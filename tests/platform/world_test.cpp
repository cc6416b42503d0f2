#include "platform/scene/world.h"

#include <gtest/gtest.h>

#include "platform/scene/hook.h"
#include "platform/util/alloc_counter.h"

namespace engine {
namespace {

// Records lifecycle and named calls so tests can compare sequences.
class Probe : public Behaviour {
 public:
  explicit Probe(std::vector<std::string>* log, uint32_t ticks = 0) : Behaviour(ticks), log_(log) {}
  static const OperationTable& ClassOperations() {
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
  EXPECT_FALSE(child.ActiveInHierarchy());
  EXPECT_TRUE(child.ActiveSelf());
  EXPECT_EQ(parent.Trans().Find("c"), &child.Trans());
  world.Destroy(parent);
  world.FlushDestroyed();
  EXPECT_FALSE(probe);
  EXPECT_EQ(log.back(), "c:destroy");
}

TEST(WorldTest, KeptAliveObjectsSurviveSceneUnload) {
  World world;
  GameObject& kept = world.CreateObject("kept");
  GameObject& child = world.CreateObject("child", &kept.Trans());
  GameObject& other = world.CreateObject("other");
  world.KeepAlive(child);  // applies to the root
  ObjectHandle k = kept.Handle(), o = other.Handle();
  world.DestroySceneObjects();
  EXPECT_TRUE(k);
  EXPECT_FALSE(o);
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
  EXPECT_EQ(log.back(), "a:pong@0.20");
  p.InvokeRepeating("Ping", 0.0f, 0.1f);
  p.Invoke("Pong", 1.0f);
  p.CancelInvoke();
  EXPECT_FALSE(p.IsInvoking());
  const size_t before = log.size();
  world.Frame(2.0f);
  EXPECT_EQ(log.size(), before);
  EXPECT_FALSE(p.Invoke("NoSuchOperation", 0.0f));
}

TEST(SchedulerTest, CallOnInactiveObjectStillRuns) {
  std::vector<std::string> log;  // outlives the world: OnDestroy writes to it
  World world;
  GameObject& a = world.CreateObject("a");
  Probe& p = a.AddComponent<Probe>(&log);
  p.Invoke("Ping", 0.1f);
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
  for (int i = 0; i < 24; ++i) world.Frame(0.02f);
  EXPECT_EQ(w.log.size(), 1u);
  world.Frame(0.02f);
  EXPECT_EQ(w.log.back(), "after-wait");
  world.Frame(0.02f);
  EXPECT_EQ(w.log.back(), "after-frame") << "a step and then the frame's routine pass";
  EXPECT_FALSE(world.Routines().IsRunning(h));

  w.log.clear();
  h = w.StartRoutine(w.Run());
  a.SetActive(false);
  EXPECT_FALSE(world.Routines().IsRunning(h));
  a.SetActive(true);
  for (int i = 0; i < 60; ++i) world.Frame(0.02f);
  EXPECT_EQ(w.log, std::vector<std::string>{"start"});
}

class Listener : public Behaviour {
 public:
  std::vector<int>* log = nullptr;
  Hook<int>* hook = nullptr;
  int id = 0;
  void OnValue(int v) {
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
  EXPECT_EQ(log, (std::vector<int>{107, -7})) << "removed during the raise, still called once";
  EXPECT_EQ(hook.Count(), 2u);  // OnValue twice
  log.clear();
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
  log.reserve(16);
  Hook<int> hook;
  World world;
  GameObject& o = world.CreateObject("o");
  Listener& l = o.AddComponent<Listener>();
  l.log = &log;
  hook.Subscribe<&Listener::Other>(&l);
  hook.Raise(1);
  AllocScope scope;
  hook.Raise(2);
  EXPECT_TRUE(AllocCounter::Active());
  EXPECT_EQ(scope.Allocations(), 0u);
}

TEST(RandomTest, SameSeedSameSequenceAndBounds) {
  Random a(42), b(42);
  for (int i = 0; i < 1000; ++i) {
    const int x = a.Range(1, 101);
    EXPECT_EQ(x, b.Range(1, 101));
    EXPECT_GE(x, 1);
    EXPECT_LT(x, 101);
    const float f = a.Range(0.5f, 1.5f);
    b.Range(0.5f, 1.5f);
    EXPECT_GE(f, 0.5f);
    EXPECT_LE(f, 1.5f);
  }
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
  void AfterUpdate() override { world.Get<LateSystem>(); }
  World& world;
};

TEST(WorldTest, SystemCreatedDuringAPassJoinsFromTheNextPass) {
  World world;
  world.Get<SpawningSystem>();
  world.Frame(0.02f);
  ASSERT_NE(world.Find<LateSystem>(), nullptr);
  EXPECT_EQ(world.Find<LateSystem>()->endFrames, 1) << "created before EndFrame of this frame";
  world.Frame(0.02f);
  EXPECT_EQ(world.Find<LateSystem>()->endFrames, 2);
}

}  // namespace
}  // namespace engine
