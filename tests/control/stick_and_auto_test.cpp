// The stick and the auto modes played through scripted touches: the deflection clamp, the hit
// reel, the hero's speed under the stick, the AI taking over as the stick is let go, a held
// button steering and aiming, the nested toggles and the idle timer.

#include "platform/anim/animator.h"
#include "screen_fixture.h"

namespace game::testing {
namespace {

// Records, in each physics step after the player manager's, whether the unit is casting.
struct CastingInStep : engine::Behaviour {
  CastingInStep() : Behaviour(engine::kTickFixedUpdate) {}
  void FixedUpdate() override { casting = unit && unit->isSkilling; }
  UnitBace* unit = nullptr;
  bool casting = false;
};

class StickAndAuto : public ScreenTest {
 protected:
  // A press in the stick's touch area (bottom left), dragged by `by` pixels.
  void Steer(glm::vec2 by, double hold = 10.0) {
    const glm::vec2 down(150, 250);
    script->Press(In(0.01), down).Drag(In(0.02), In(0.1), down, down + by, 4);
    script->Release(In(hold), down + by);
  }
  UnitBace& PlainHero(glm::vec3 at = {5, 0, 5}) {
    SkillUnit set;
    set.attack = ButtonSkill(SkillAni::attack, SpellType::click, 1.0f);
    UnitBace& hero = Hero(set);
    hero.nav->SetEnabled(false);
    hero.Trans().SetPosition(at);
    hero.nav->SetEnabled(true);
    return hero;
  }
  bool Checked(const engine::ObjectHandle& check) { return check.Get()->ActiveSelf(); }
  void Click(const char* toggle) {
    const glm::vec2 at = ToggleAt(toggle);
    script->Press(In(0.01), at).Release(In(0.03), at);
    Frames(3);
  }
};

TEST_F(StickAndAuto, TheKnobFollowsTheFingerWithinTheRing) {
  PlainHero();
  const float half = stick->background.Get()->GetComponent<engine::RectTransform>()->Size().x / 2;
  struct Case {
    glm::vec2 drag;  // in ring half sizes
    glm::vec2 input;
  };
  for (const Case& c : {Case{{0.5f, 0}, {0.5f, 0}}, Case{{2, 0}, {1, 0}}, Case{{0, -3}, {0, -1}},
                        Case{{0.3f, 0.4f}, {0.3f, 0.4f}}}) {
    SCOPED_TRACE(::testing::Message() << c.drag.x << "," << c.drag.y);
    Steer(c.drag * half, 0.2);
    Frames(8);
    EXPECT_NEAR(stick->input.x, c.input.x, 1e-3f);
    EXPECT_NEAR(stick->input.y, c.input.y, 1e-3f);
    EXPECT_NEAR(stick->KnobOffset().x, c.input.x * half, 0.01f);
    EXPECT_NEAR(stick->KnobOffset().y, c.input.y * half, 0.01f);
    EXPECT_TRUE(stick->background.Get()->ActiveSelf()) << "the ring shows under the finger";
    Frames(10);
    EXPECT_EQ(stick->KnobOffset(), glm::vec2(0.0f)) << "let go: back to the centre";
    EXPECT_FALSE(stick->background.Get()->ActiveSelf());
  }
}

TEST_F(StickAndAuto, ADragWhileTheHeroReelsChangesNothingAndTheNextContinues) {
  UnitBace& hero = PlainHero();
  const glm::vec2 down(150, 250);
  script->Press(In(0.01), down).MoveTo(In(0.05), down + glm::vec2(30, 0));
  Frames(4);
  ASSERT_NEAR(stick->input.x, 0.25f, 1e-3f);
  hero.anim->Play("gethit");
  script->MoveTo(In(0.01), down + glm::vec2(90, 0));
  Frames(2);
  EXPECT_NEAR(stick->input.x, 0.25f, 1e-3f) << "no drag while reeling";
  hero.anim->Play("idle");
  script->MoveTo(In(0.01), down + glm::vec2(60, 0));
  Frames(2);
  EXPECT_NEAR(stick->input.x, 0.5f, 1e-3f) << "measured from the same touch";
}

TEST_F(StickAndAuto, UnderTheStickAHeroOfMove450Walks4TimesMoveSpeedPerSecond) {
  UnitBace& hero = PlainHero({2, 0, 5});
  hero.SetMove(450);
  hero.nav->SetEnabled(false);  // only the stick moves it
  const float gait = hero.anim->GetFloat("moveSpeed");
  ASSERT_GT(gait, 0.0f);
  Steer({200, 0});
  Frames(10);
  const glm::vec3 from = hero.Trans().Position();
  Frames(50);
  const glm::vec3 to = hero.Trans().Position();
  EXPECT_NEAR(to.x - from.x, 4.0f * gait, 0.01f);
  EXPECT_NEAR(to.z, from.z, 1e-4f);
  EXPECT_GT(hero.Trans().Forward().x, 0.99f) << "faces where it goes";
  EXPECT_GT(players->isPlayerMove, 0.0f);
}

TEST_F(StickAndAuto, LettingGoOfTheStickLetsTheAiDecideInTheSameStep) {
  players->allAuto = players->battleAuto = players->attackAuto = true;
  UnitBace& hero = PlainHero({5, 0, 5});
  UnitBace& foe = Unit("OrcHead", &game.Gm().enemyList, {5, 0, 6.2f});
  (void)foe;
  const glm::vec2 down(150, 250);
  script->Press(In(0.01), down).MoveTo(In(0.03), down + glm::vec2(0, 1));
  Frames(10);
  ASSERT_GT(players->isPlayerMove, 0.0f);
  ASSERT_FALSE(hero.isSkilling) << "the stick holds the AI off";
  auto& probe = game.world.CreateObject("Probe").AddComponent<CastingInStep>();
  probe.unit = &hero;
  Frames(1);
  ASSERT_FALSE(probe.casting);
  script->Release(In(0.01), down);
  Frames(1);
  EXPECT_TRUE(probe.casting) << "the AI struck in the step the stick was let go";
  EXPECT_FLOAT_EQ(players->isPlayerMove, 0.0f);
}

TEST_F(StickAndAuto, DraggingAMovableClickSkillSteersTheHeroAndAimsAlongItsFacing) {
  SkillUnit set;
  set.attack = ButtonSkill(SkillAni::attack, SpellType::click, 1.0f);
  set.attack->isAssDir = true;  // the skill may be aimed by the stick
  UnitBace& hero = Hero(set);
  Unit("OrcHead", &game.Gm().enemyList, {3, 0, 5});  // a target behind, to the west
  Frames(2);
  ASSERT_NE(hero.Target(), nullptr);
  const glm::vec2 at = ButtonAt(1);
  const glm::vec3 from = hero.Trans().Position();
  script->Press(In(0.01), at).Drag(In(0.02), In(0.1), at, at + glm::vec2(100, 0), 4);
  script->Release(In(0.6), at + glm::vec2(100, 0));
  Frames(40);
  EXPECT_GT(hero.Trans().Position().x, from.x + 1.0f) << "the held button steered east";
  EXPECT_FALSE(hero.skills.attack->isKeeping);
  Frames(40);
  EXPECT_EQ(castSeen.count, 1);
  EXPECT_TRUE(castSeen.isAssDir) << "aimed by the stick";
  EXPECT_GT(hero.Trans().Forward().x, 0.95f) << "still facing east, not the target";
}

TEST_F(StickAndAuto, TheTogglesNestAndTheirChecksFollow) {
  PlainHero();
  players->attackAuto = players->battleAuto = players->allAuto = true;
  AiAutoButton& toggles = *controls->AutoButton();
  toggles.ShowChecks();
  struct Case {
    const char* press;
    bool attack, battle, all;
  };
  const Case cases[] = {
      {"BattleAuto", true, false, false},   // battle off takes full auto with it
      {"AllAuto", true, true, true},        // full auto on brings the other two
      {"AttackAuto", false, false, false},  // attack-only off takes both
      {"BattleAuto", true, true, false},    // battle on brings attack-only
      {"AttackAuto", false, false, false}, {"AttackAuto", true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.press);
    Click(c.press);
    EXPECT_EQ(players->attackAuto, c.attack);
    EXPECT_EQ(players->battleAuto, c.battle);
    EXPECT_EQ(players->allAuto, c.all);
    EXPECT_EQ(Checked(toggles.CheckImageAttack), c.attack);
    EXPECT_EQ(Checked(toggles.CheckImageBattle), c.battle);
    EXPECT_EQ(Checked(toggles.CheckImageAll), c.all);
  }
}

TEST_F(StickAndAuto, ThirtySecondsWithoutATouchHandTheGameToTheAiUntilTheNextTouch) {
  PlainHero();
  AiAutoButton& toggles = *controls->AutoButton();
  for (const bool attackBefore : {false, true}) {
    SCOPED_TRACE(attackBefore);
    players->attackAuto = attackBefore;
    players->battleAuto = players->allAuto = false;
    Click("BattleAuto");
    Click("BattleAuto");  // a touch now, and battle auto off again
    players->attackAuto = attackBefore;
    // The idle timer runs on unscaled time: a paused game counts too.
    game.world.Time().SetTimeScale(0.0f);
    Frames(1490);
    EXPECT_FALSE(players->allAuto) << "29.8 s";
    Frames(15);
    EXPECT_TRUE(players->attackAuto && players->battleAuto && players->allAuto);
    EXPECT_TRUE(players->isnoTouch);
    EXPECT_TRUE(Checked(toggles.CheckImageAll));
    game.world.Time().SetTimeScale(1.0f);

    // A touch anywhere but on the toggles restores the hands-on flags.
    script->Press(In(0.01), glm::vec2(360, 900)).Release(In(0.03), glm::vec2(360, 900));
    Frames(3);
    EXPECT_EQ(players->attackAuto, attackBefore);
    EXPECT_FALSE(players->battleAuto);
    EXPECT_FALSE(players->allAuto);
    EXPECT_FALSE(players->isnoTouch);
    EXPECT_FALSE(Checked(toggles.CheckImageBattle));
  }
  // Idle again; this time the touch lands on a toggle, which decides the flags itself.
  Frames(1510);
  ASSERT_TRUE(players->isnoTouch);
  Click("AllAuto");
  EXPECT_FALSE(players->isnoTouch);
  EXPECT_FALSE(players->allAuto) << "the press switched full auto off";
  EXPECT_TRUE(players->battleAuto);
  EXPECT_TRUE(players->attackAuto);
  // With battle auto on the timer does nothing.
  Click("AllAuto");
  Frames(1600);
  EXPECT_FALSE(players->isnoTouch);
}

}  // namespace
}  // namespace game::testing
