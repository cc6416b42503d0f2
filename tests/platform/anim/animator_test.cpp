/*
 * Checks how an Animator fires clip events, changes state, keeps its parameters and refuses broken
 * data. Most tests build a Rig, set parameters or call Play, and then step the world; the animator
 * raises events on the EventProbe of the same object, and the test reads the probe's log or tick
 * count. The controller and clips are added once to the shared AnimLibrary and used by all the
 * rigs. The data tests expect a DataError that names the faulty field. Whatever a test installs in
 * the library outlives it, so the event check must be removed again.
 */
#include "platform/anim/animator.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/anim/anim_library.h"
#include "platform/anim/animation_system.h"
#include "platform/data/data_error.h"
#include "platform/scene/world.h"
#include "platform/util/alloc_counter.h"

namespace engine {
namespace {

using nlohmann::json;

// Counts the animation events it receives and can act on its animator from inside one.
class EventProbe : public Behaviour {
 public:
  // The names in this table are what a clip event's "op" refers to. It is built on the first call
  // and chained to the table of Behaviour, so the inherited operations stay reachable.
  static const OperationTable& ClassOperations() {
    static const OperationTable table(
        &Behaviour::ClassOperations(),
        {Operation::Of<&EventProbe::Hit>("Hit"), Operation::Of<&EventProbe::Mark>("Mark"),
         Operation::Of<&EventProbe::Leave>("Leave"), Operation::Of<&EventProbe::Tick>("Tick")});
    return table;
  }
  const OperationTable& Operations() const override { return ClassOperations(); }

  void Hit(std::string_view text) { log.push_back("Hit:" + std::string(text)); }
  // Only counts, because the log entries of the other operations build strings. The test that
  // forbids allocations plays the clip with this event.
  void Tick() { ++ticks; }
  void Mark(std::string_view text) { log.push_back("Mark:" + std::string(text)); }
  // Leaves the state from inside its own event.
  void Leave() {
    log.push_back("Leave");
    // Changes state while the animator is still working through the events of the current clip.
    Object().GetComponent<Animator>()->Play("idle");
  }
  int Count(const std::string& entry) const {
    return static_cast<int>(std::count(log.begin(), log.end(), entry));
  }
  std::vector<std::string> log;
  int ticks = 0;
};

// A small controller: a looping "spin" (0.4 s), a one-shot "strike" (0.3 s) that returns to
// idle at its end, speed scaled by the float "rate".
const AnimController& TestController() {
  // The static reference makes the library add the controller once, on the first call. "strike"
  // can be entered from any state, itself included, while "go" moves between idle and walk in both
  // directions.
  static const AnimController& c =
      AnimLibrary::Instance().AddController("AnimTest", json::parse(R"({
    "parameters": [
      {"name": "rate", "type": "float", "default": 1},
      {"name": "go", "type": "bool"},
      {"name": "strike", "type": "trigger"}
    ],
    "layers": [{
      "name": "Base Layer", "default": "idle",
      "states": [
        {"name": "idle", "loop": true},
        {"name": "spin", "loop": true, "speedParameter": "rate"},
        {"name": "strike", "speedParameter": "rate"},
        {"name": "leave"},
        {"name": "walk", "clip": "idle", "loop": true},
        {"name": "tick", "loop": true}
      ],
      "transitions": [
        {"from": "any", "to": "strike", "toSelf": true, "conditions": [{"trigger": "strike"}]},
        {"from": "idle", "to": "walk", "conditions": [{"bool": "go"}]},
        {"from": "walk", "to": "idle", "conditions": [{"bool": "go", "equals": false}]},
        {"from": "strike", "to": "idle", "exitTime": 1}
      ]
    }]})"));
  return c;
}

// Each state needs a clip in this set, or Bind refuses it. "walk" has no entry of its own because
// its state names the idle clip.
const ClipSet& TestClips() {
  static const ClipSet& s = AnimLibrary::Instance().AddClips("AnimTest", json::parse(R"({"clips": {
    "idle": {"length": 1},
    "spin": {"length": 0.4, "events": [
      {"time": 0, "op": "Mark", "text": "start"},
      {"time": 0.1, "op": "Hit", "text": "a"},
      {"time": 0.35, "op": "Hit", "text": "b"}]},
    "tick": {"length": 0.1, "events": [{"time": 0.05, "op": "Tick"}]},
    "strike": {"length": 0.3, "events": [{"time": 0.1, "op": "Hit", "text": "s"}]},
    "leave": {"length": 0.5, "events": [
      {"time": 0.1, "op": "Leave"}, {"time": 0.2, "op": "Hit", "text": "late"}]}
  }})"));
  return s;
}

// The members are built in the order they are declared: world, object, probe, animator. Only then
// does the constructor bind the controller, so the order must stay as it is.
struct Rig {
  World world;
  GameObject& object = world.CreateObject("unit");
  EventProbe& probe = object.AddComponent<EventProbe>();
  Animator& anim = object.AddComponent<Animator>();
  Rig() { anim.Bind(TestController(), TestClips()); }
  void Run(float seconds, float fps) {
    // Rounds instead of cutting off, since a float product that falls just short of a whole number
    // would lose a frame. 3 s at 15 frames per second gives 45.
    const int frames = static_cast<int>(std::lround(seconds * fps));
    for (int i = 0; i < frames; ++i) world.Frame(1.0f / fps);
  }
};

TEST(AnimatorEvents, EachEventFiresOncePerCrossingAtAnyFrameRate) {
  // 3 s of a 0.4 s loop: the event at 0 fires on entry and at each pass (8), 0.1 s -> 8,
  // 0.35 s -> 7.
  for (float fps : {15.0f, 60.0f, 200.0f, 2.0f}) {
    SCOPED_TRACE(fps);
    // A new rig for each rate keeps the counts apart. At 2 frames per second one step of 0.5 s is
    // longer than the whole 0.4 s loop, so a single frame has to fire events from two passes.
    Rig rig;
    rig.anim.Play("spin");
    rig.Run(3.0f, fps);
    EXPECT_EQ(rig.probe.Count("Mark:start"), 8);
    EXPECT_EQ(rig.probe.Count("Hit:a"), 8);
    // The last pass starts at 2.8 s. Its "a" at 2.9 s still falls within the 3 s, but its "b"
    // would come at 3.15 s.
    EXPECT_EQ(rig.probe.Count("Hit:b"), 7);
    // Time order within each pass, whatever the step.
    ASSERT_GE(rig.probe.log.size(), 3u);
    EXPECT_EQ(rig.probe.log[0], "Mark:start");
    EXPECT_EQ(rig.probe.log[1], "Hit:a");
    EXPECT_EQ(rig.probe.log[2], "Hit:b");
  }
}

TEST(AnimatorEvents, OneLongFrameFiresEveryPassOfAShortLoop) {
  Rig rig;
  rig.anim.Play("spin");
  rig.world.Frame(0.95f);  // passes at 0..0.4, 0.4..0.8, 0.8..0.95
  EXPECT_EQ(rig.probe.Count("Mark:start"), 3);
  EXPECT_EQ(rig.probe.Count("Hit:a"), 3);
  // The hits come at 0.35 and 0.75 s; the third would be at 1.15 s, after the frame has ended.
  EXPECT_EQ(rig.probe.Count("Hit:b"), 2);
}

TEST(AnimatorEvents, NothingFiresAtSpeedZeroOrAfterTheStateIsLeft) {
  Rig rig;
  // Time can be stopped in two ways, and both are tried: by the parameter that scales this state,
  // and further down by the speed of the whole animator.
  rig.anim.SetFloat("rate", 0.0f);
  rig.anim.Play("spin");
  rig.Run(1.0f, 60.0f);
  EXPECT_TRUE(rig.probe.log.empty()) << "a frozen state fires nothing, not even time 0";
  rig.anim.SetFloat("rate", 1.0f);
  rig.anim.SetSpeed(0.0f);
  rig.Run(1.0f, 60.0f);
  EXPECT_TRUE(rig.probe.log.empty());
  rig.anim.SetSpeed(1.0f);

  rig.anim.Play("strike");
  // Half way to the hit at 0.1 s, so the event is still to come when the state is left.
  rig.world.Frame(0.05f);
  rig.anim.Play("idle");  // left before the hit at 0.1
  rig.Run(1.0f, 60.0f);
  EXPECT_EQ(rig.probe.Count("Hit:s"), 0);
}

TEST(AnimatorEvents, AnEventThatLeavesTheStateStopsTheRestOfTheClip) {
  Rig rig;
  rig.anim.Play("leave");
  // The frame covers the whole clip. "Leave" at 0.1 s switches to idle, so the "late" hit at 0.2 s
  // must be dropped although it lies within the same step.
  rig.world.Frame(0.5f);
  EXPECT_EQ(rig.probe.log, (std::vector<std::string>{"Leave"}));
  EXPECT_EQ(rig.anim.CurrentStateName(), "idle");
}

TEST(AnimatorEvents, ExitTimeHandsTheRestOfALongFrameToTheNextState) {
  Rig rig;
  rig.anim.Play("strike");
  rig.world.Frame(0.5f);
  EXPECT_EQ(rig.probe.Count("Hit:s"), 1);
  EXPECT_EQ(rig.anim.CurrentStateName(), "idle");
  // The strike ends at 0.3 s of the 0.5 s frame. The remaining 0.2 s go to idle, whose clip is 1 s
  // long, hence 0.2.
  EXPECT_NEAR(rig.anim.NormalizedTime(), 0.2f, 1e-4f);
}

TEST(AnimatorParameters, TriggersAreConsumedOnceAndBoolsDriveTransitions) {
  Rig rig;
  rig.anim.SetTrigger("strike");
  // A trigger that is set can be read as a bool until a transition uses it up.
  EXPECT_TRUE(rig.anim.GetBool("strike"));
  rig.world.Frame(0.01f);
  EXPECT_EQ(rig.anim.CurrentStateName(), "strike");
  EXPECT_FALSE(rig.anim.GetBool("strike")) << "taking the transition consumes the trigger";
  // Together with the frame before, this is at most 0.29 s into the 0.3 s clip: past the hit at
  // 0.1 s but short of the exit.
  rig.Run(0.28f, 100.0f);
  EXPECT_EQ(rig.anim.CurrentStateName(), "strike") << "not restarted by a spent trigger";
  EXPECT_EQ(rig.probe.Count("Hit:s"), 1);
  rig.Run(0.1f, 100.0f);
  EXPECT_EQ(rig.anim.CurrentStateName(), "idle");

  rig.anim.SetTrigger("strike");
  // Transitions are taken when a frame runs, so a trigger withdrawn before the next frame has no
  // effect.
  rig.anim.ResetTrigger("strike");
  rig.world.Frame(0.01f);
  EXPECT_EQ(rig.anim.CurrentStateName(), "idle");

  rig.anim.SetBool("go", true);
  rig.world.Frame(0.01f);
  EXPECT_TRUE(rig.anim.IsInState("walk"));
  // The way back is a transition of its own that asks for the bool to be false; a bool is not used
  // up as a trigger is.
  rig.anim.SetBool("go", false);
  rig.world.Frame(0.01f);
  EXPECT_TRUE(rig.anim.IsInState("idle"));

  // Unknown names and wrong types change nothing.
  rig.anim.SetBool("rate", true);
  rig.anim.SetFloat("nope", 3.0f);
  EXPECT_FLOAT_EQ(rig.anim.GetFloat("rate"), 1.0f);
  EXPECT_FLOAT_EQ(rig.anim.GetFloat("nope"), 0.0f);
  rig.anim.Play("nope");
  EXPECT_TRUE(rig.anim.IsInState("idle"));
}

TEST(AnimatorParameters, SwitchingTheObjectOnStartsFromTheControllersDefaults) {
  Rig rig;
  // Every kind of parameter and the layer weight are moved off their defaults, so that anything
  // the switch fails to restore would show.
  rig.anim.SetBool("go", true);
  rig.anim.SetFloat("rate", 3.0f);
  rig.anim.SetTrigger("strike");
  rig.anim.SetLayerWeight(0, 0.25f);
  rig.world.Frame(0.01f);
  // Switching off and on is the only reset here; Bind is not called again.
  rig.object.SetActive(false);  // parked
  rig.object.SetActive(true);   // and taken again
  EXPECT_FALSE(rig.anim.GetBool("go"));
  EXPECT_FLOAT_EQ(rig.anim.GetFloat("rate"), 1.0f);
  EXPECT_FALSE(rig.anim.GetBool("strike"));
  EXPECT_FLOAT_EQ(rig.anim.GetLayerWeight(0), 1.0f);
  // Values that read as defaults are not enough: a frame must also pass without a transition being
  // taken.
  rig.world.Frame(0.01f);
  EXPECT_TRUE(rig.anim.IsInState("idle")) << "no bool of the old life walks it";
}

TEST(AnimatorClips, OverridesAreCopiedPerObject) {
  World world;
  GameObject& a = world.CreateObject("a");
  GameObject& b = world.CreateObject("b");
  Animator& animA = a.AddComponent<Animator>();
  Animator& animB = b.AddComponent<Animator>();
  animA.Bind(TestController(), TestClips());
  animB.Bind(TestController(), TestClips());
  const AnimClip* spin = TestClips().Find("spin");
  const AnimClip* strike = TestClips().Find("strike");

  // Gives the first animator a clip set of its own in which "strike" leads to the spin clip. The
  // address checks below show that the other animator and the shared set keep the old one.
  animA.OverrideClip("strike", *spin);
  EXPECT_TRUE(animA.HasOwnClips());
  EXPECT_FALSE(animB.HasOwnClips());
  EXPECT_EQ(animA.Clip("strike"), spin);
  EXPECT_EQ(animB.Clip("strike"), strike);
  EXPECT_EQ(TestClips().Find("strike"), strike) << "the shared set is never changed";

  // The override plays: three passes of the spin clip's events in 1 s of "strike" would need a
  // loop, so one pass of 0.4 s fires its two hits once.
  EventProbe& probe = a.AddComponent<EventProbe>();
  animA.Play("strike");
  // Late enough for the hit at 0.35 s and still within the 0.4 s of the spin clip. The original
  // strike lasts just 0.3 s, so "b" also shows that the new clip's length is in force.
  world.Frame(0.39f);
  EXPECT_EQ(probe.Count("Hit:a"), 1);
  EXPECT_EQ(probe.Count("Hit:b"), 1);
  EXPECT_EQ(probe.Count("Hit:s"), 0);
}

TEST(AnimatorSteadyState, AdvancingAllocatesNothing) {
  Rig rig;
  rig.anim.Play("tick");
  rig.Run(0.1f, 60.0f);  // one pass, so first-use set-up (operation tables) is behind us
  const int before = rig.probe.ticks;
  // Counting starts here, so anything that allocates on first use has to happen before this line.
  AllocScope scope;
  for (int i = 0; i < 120; ++i) rig.world.Frame(1.0f / 60.0f);
  EXPECT_EQ(scope.Allocations(), 0u);
  // 120 frames are 2 s, which is 20 passes of the 0.1 s loop with one event each. It proves that
  // events did fire while nothing was allocated.
  EXPECT_EQ(rig.probe.ticks - before, 20);
}

TEST(AnimatorSystem, DisabledAndInactiveAnimatorsDoNotAdvance) {
  Rig rig;
  Animation& system = rig.world.Get<Animation>();
  // The system counts only the animators that are switched on, so the number follows the object's
  // active state.
  EXPECT_EQ(system.AnimatorCount(), 1u);
  rig.anim.Play("spin");
  rig.object.SetActive(false);
  EXPECT_EQ(system.AnimatorCount(), 0u);
  rig.Run(1.0f, 60.0f);
  EXPECT_TRUE(rig.probe.log.empty());
  rig.object.SetActive(true);
  // The spin asked for before the object was switched off is forgotten, not resumed.
  EXPECT_TRUE(rig.anim.IsInState("idle")) << "re-enabling starts from the default states";
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Feeds the library one broken record at a time and compares the error's field with the full path
// to the faulty member, indices included.
TEST(AnimatorData, BrokenControllersAndClipsNameTheField) {
  struct Case {
    const char* controller;
    const char* field;
  };
  // The cases cover an empty layer list, a target state that does not exist, a float tested as a
  // bool, a transition with neither condition nor exit time, an unknown parameter type and
  // misspelt members.
  const Case cases[] = {
      {R"({"layers": []})", "layers"},
      {R"({"layers": [{"name": "B", "states": [{"name": "a"}],
           "transitions": [{"from": "a", "to": "zz", "exitTime": 1}]}]})",
       "layers[0].transitions[0].to"},
      {R"({"parameters": [{"name": "x", "type": "float"}], "layers": [{"name": "B",
           "states": [{"name": "a"}], "transitions": [{"from": "any", "to": "a",
           "conditions": [{"bool": "x"}]}]}]})",
       "layers[0].transitions[0].conditions[0]"},
      {R"({"layers": [{"name": "B", "states": [{"name": "a"}],
           "transitions": [{"from": "a", "to": "a"}]}]})",
       "layers[0].transitions[0]"},
      {R"({"parameters": [{"name": "x", "type": "int"}], "layers": []})", "parameters[0].type"},
      // Misspelt members would be passed over and their defaults used.
      {R"({"layers": [{"name": "B", "states": [{"name": "a", "lop": true}]}]})",
       "layers[0].states[0].lop"},
      {R"({"layer": []})", "layer"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.controller);
    try {
      // The last argument is the file name that the error must carry.
      AnimLibrary::Instance().AddController("Broken", json::parse(c.controller), "Broken.json");
      ADD_FAILURE() << "accepted";
    } catch (const DataError& e) {
      EXPECT_EQ(e.File(), "Broken.json");
      EXPECT_EQ(e.Field(), c.field);
    }
  }
  try {
    AnimLibrary::Instance().AddClips("BrokenClips", json::parse(R"({"clips": {"a": {"length": 0.5,
        "events": [{"time": 0.7, "op": "Hit"}]}}})"),
                                     "BrokenClips.json");
    ADD_FAILURE() << "accepted an event past the clip's end";
  } catch (const DataError& e) {
    // The event at 0.7 s lies beyond the clip's length of 0.5 s, and the error points to the
    // event's time, not to the length.
    EXPECT_EQ(e.Field(), "clips.a.events[0].time");
  }
  // With the game's check on, an event must name an operation some behaviour class declares.
  struct Clip {
    const char* record;
    const char* field;
  };
  // The check stays in the shared library until it is cleared. While it is on, an event such as
  // "Hit" would be refused.
  AnimLibrary::Instance().SetEventCheck(
      [](std::string_view op) { return op == "Touch" || op == "Spell"; });
  // In the first case the valid "Touch" passes and the misspelt second event is reported with
  // index 1. 1e39 is too large for a float, and 4294967307 is 2^32 + 11, which would turn into a
  // harmless-looking 11 if cut to 32 bits.
  for (const Clip& c :
       {Clip{R"({"clips": {"a": {"events": [{"time": 0.2, "op": "Touch"}, {"op": "Tuoch"}]}}})",
             "clips.a.events[1].op"},
        Clip{R"({"clips": {"a": {"length": 1e39}}})", "clips.a.length"},
        Clip{R"({"clips": {"a": {"length": 4294967307}}})", "clips.a.length"},
        Clip{R"({"clips": {"a": {"lengt": 2}}})", "clips.a.lengt"},
        Clip{R"({"clips": {"a": {"events": [{"op": "Touch", "textt": "left"}]}}})",
             "clips.a.events[0].textt"},
        Clip{R"({"clip": {}})", "clip"},
        Clip{R"({"clips": {"a": {"curves": {"alpha": [[0, 1], [1e39, 0]]}}}})",
             "clips.a.curves.alpha[1]"}}) {
    SCOPED_TRACE(c.record);
    try {
      AnimLibrary::Instance().AddClips("BrokenClips", json::parse(c.record), "BrokenClips.json");
      ADD_FAILURE() << "accepted";
    } catch (const DataError& e) {
      EXPECT_EQ(e.Field(), c.field) << e.what();
    }
  }
  // Removed so that clip sets added later in the same process are not held to the two names
  // allowed above.
  AnimLibrary::Instance().SetEventCheck(nullptr);
  // A clip set that lacks a state's clip cannot be bound.
  const ClipSet& partial =
      AnimLibrary::Instance().AddClips("Partial", json::parse(R"({"clips": {"idle": {}}})"));
  World world;
  Animator& anim = world.CreateObject("x").AddComponent<Animator>();
  // The set has just "idle", while the controller's other states need clips such as "spin" and
  // "strike".
  EXPECT_THROW(anim.Bind(TestController(), partial), DataError);
  // A refused Bind leaves the animator without a controller, not half bound.
  EXPECT_EQ(anim.Controller(), nullptr);
}

}  // namespace
}  // namespace engine
