// The shared unit controller and the clip sets shipped in data/: the names the game relies on
// and the casting, gait and death paths through them.
#include <gtest/gtest.h>

#include "platform/anim/anim_library.h"
#include "platform/anim/animator.h"
#include "platform/scene/world.h"

namespace engine {
namespace {

// Stands in for a unit's own behaviour: the clip events reach it by operation name, and it counts
// them so a test can tell one call from several. Its names must match the op texts in the clips,
// such as "Die".
class UnitProbe : public Behaviour {
 public:
  static const OperationTable& ClassOperations() {
    // A function-local static, so the table is built on the first call and shared by every probe.
    // It is given the Behaviour table as its parent.
    static const OperationTable table(
        &Behaviour::ClassOperations(),
        {Operation::Of<&UnitProbe::Spell>("Spell"), Operation::Of<&UnitProbe::Touch>("Touch"),
         Operation::Of<&UnitProbe::Die>("Die")});
    return table;
  }
  const OperationTable& Operations() const override { return ClassOperations(); }
  void Spell(std::string_view) { ++spells; }
  void Touch(std::string_view text) {
    ++touches;
    // Copied into a string because the view does not own its characters and the tests read the
    // text later.
    lastTouch = text;
  }
  void Die() { ++deaths; }
  int spells = 0, touches = 0, deaths = 0;
  std::string lastTouch;
};

// Members are built in the order they are declared, so world must stay first: object is created in
// it, and probe and anim are added to object. The constructor body runs after all four, when anim
// can be bound.
struct UnitRig {
  World world;
  GameObject& object = world.CreateObject("unit");
  UnitProbe& probe = object.AddComponent<UnitProbe>();
  Animator& anim = object.AddComponent<Animator>();
  explicit UnitRig(const char* clips = "Unit") {
    // Comes before Bind, which is given names rather than file paths.
    AnimLibrary::Instance().SetDataDir(GAME_DATA_DIR);
    anim.Bind("Unit", clips);
  }
  void Run(float seconds) {
    // Whole frames of 1/60 s. Adding 0.5 rounds to the nearest count, so a product that lands just
    // under a whole number does not lose a frame: 0.6 s gives 36 frames and 3.1 s gives 186.
    for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i) world.Frame(1.0f / 60.0f);
  }
};

TEST(UnitController, ProvidesTheNamesTheUnitsUse) {
  AnimLibrary::Instance().SetDataDir(GAME_DATA_DIR);
  const AnimController& c = AnimLibrary::Instance().Controller("Unit");
  ASSERT_GE(c.FindLayer("Run Layer"), 0);
  const AnimLayer& base = c.Layers()[0];
  for (const char* s : {"idle", "run", "walk", "dash", "death", "attack", "attack1", "attack2",
                        "skill", "ultimate", "item", "passive", "gethit"}) {
    EXPECT_GE(base.FindState(s), 0) << s;
  }
  auto expectParam = [&](const std::string& name, AnimParamType type) {
    const int i = c.FindParam(name);
    // A negative index means the name is absent. ASSERT returns from this lambda alone, which
    // keeps Params() from being indexed with it while the remaining names are still checked.
    ASSERT_GE(i, 0) << name;
    EXPECT_EQ(c.Params()[i].type, type) << name;
  };
  for (const char* b : {"die", "run", "walk", "dash", "getHit"})
    expectParam(b, AnimParamType::kBool);
  expectParam("moveSpeed", AnimParamType::kFloat);
  for (std::string slot : {"attack", "skill", "ultimate", "item", "passive"}) {
    // Each slot name is joined to its suffixes, so "attack" asks for attackRun, attackLoop,
    // attackKeep and attackSpeed.
    for (const char* suffix : {"Run", "Loop", "Keep"})
      expectParam(slot + suffix, AnimParamType::kBool);
    expectParam(slot + "Speed", AnimParamType::kFloat);
  }
  for (const char* t : {"attack", "attack1", "attack2", "skill", "ultimate", "item", "passive"}) {
    expectParam(t, AnimParamType::kTrigger);
  }
}

TEST(UnitController, EveryShippedUnitClipSetBindsAndEndsDeathWithDie) {
  for (const char* set : {"Unit", "CatMagician", "BakuenMahotukai"}) {
    SCOPED_TRACE(set);
    UnitRig rig(set);
    const AnimClip* death = rig.anim.Clip("death");
    ASSERT_NE(death, nullptr);
    // back() on an empty list is undefined, so the test must stop here if the clip has no events.
    ASSERT_FALSE(death->events.empty());
    EXPECT_EQ(death->events.back().op, "Die");
    // Die has to sit exactly on the clip's end, so that the unit is not finished off while its
    // death is still being shown.
    EXPECT_FLOAT_EQ(death->events.back().time, death->length);
  }
  World world;
  Animator& button = world.CreateObject("button").AddComponent<Animator>();
  EXPECT_NO_THROW(button.Bind("SkillButton", "SkillButton"));
}

TEST(UnitController, CastTouchesOnceThenReturnsToGait) {
  UnitRig rig;
  rig.anim.SetBool("run", true);
  rig.Run(0.1f);
  EXPECT_EQ(rig.anim.CurrentStateName(), "run");

  rig.anim.Play("skill");  // the cast starts at once, over the gait
  // 0.6 s takes the skill past its hit at 0.5 s, and the next 0.6 s takes it past the end of the
  // clip at 1 s.
  rig.Run(0.6f);
  EXPECT_EQ(rig.probe.spells, 1);
  EXPECT_EQ(rig.probe.touches, 1);
  EXPECT_EQ(rig.probe.lastTouch, "middle");
  rig.Run(0.6f);
  EXPECT_EQ(rig.anim.CurrentStateName(), "run") << "back to the gait after the clip";
  EXPECT_EQ(rig.probe.touches, 1);

  // The same slot again from inside its state: the trigger restarts it.
  rig.anim.SetBool("run", false);
  rig.anim.Play("attack");
  rig.Run(0.2f);
  // Fired 0.2 s into the attack. The low normalized time after another 0.2 s shows that the state
  // began again, and the touch count is still the one left by the skill.
  rig.anim.SetTrigger("attack");
  rig.Run(0.2f);
  EXPECT_EQ(rig.anim.CurrentStateName(), "attack");
  EXPECT_LT(rig.anim.NormalizedTime(), 0.35f);
  EXPECT_EQ(rig.probe.touches, 1) << "restarted before its hit frame";
}

TEST(UnitController, LoopingCastTouchesEveryPassAndAHeldCastFreezes) {
  UnitRig rig;
  rig.anim.SetBool("skillLoop", true);
  rig.anim.Play("skill");
  rig.Run(3.1f);  // 1 s clip, hit at 0.5 s: passes hit at 0.5, 1.5, 2.5
  EXPECT_EQ(rig.anim.CurrentStateName(), "skill");
  EXPECT_EQ(rig.probe.touches, 3);
  rig.anim.SetBool("skillLoop", false);
  rig.Run(1.0f);  // the pass under way finishes (hit at 3.5) and the cast ends at 4
  EXPECT_EQ(rig.anim.CurrentStateName(), "idle");
  EXPECT_EQ(rig.probe.touches, 4);

  rig.anim.Play("ultimate");
  // At speed 0 the state stays current but its time stands still, so 2 s of frames bring no
  // further touch. Setting the speed back to 1 lets the same cast go on to its hit, the fifth
  // touch.
  rig.anim.SetFloat("ultimateSpeed", 0.0f);  // held after its Spell
  rig.Run(2.0f);
  EXPECT_EQ(rig.anim.CurrentStateName(), "ultimate");
  EXPECT_EQ(rig.probe.touches, 4);
  rig.anim.SetFloat("ultimateSpeed", 1.0f);
  rig.Run(1.0f);
  EXPECT_EQ(rig.probe.touches, 5);
}

TEST(UnitController, DeathCallsDieOnceAndStays) {
  UnitRig rig;
  rig.anim.SetBool("die", true);
  rig.anim.Play("death");
  rig.Run(3.0f);
  EXPECT_EQ(rig.probe.deaths, 1);
  // Both would normally pull the unit into another state. Neither may take it out of death or make
  // Die run again.
  rig.anim.SetTrigger("attack");
  rig.anim.SetBool("getHit", true);
  rig.Run(0.5f);
  EXPECT_EQ(rig.anim.CurrentStateName(), "death");
  EXPECT_EQ(rig.probe.deaths, 1);
}

TEST(UnitController, HitReactionPlaysOnceAndClearsItsBool) {
  UnitRig rig;
  rig.anim.SetBool("getHit", true);
  rig.Run(0.1f);
  EXPECT_EQ(rig.anim.CurrentStateName(), "gethit");
  rig.Run(0.6f);
  EXPECT_EQ(rig.anim.CurrentStateName(), "idle");
  // The test set this bool and never cleared it, so the reaction itself must do so; left true, it
  // could start the reaction again.
  EXPECT_FALSE(rig.anim.GetBool("getHit"));
}

}  // namespace
}  // namespace engine
