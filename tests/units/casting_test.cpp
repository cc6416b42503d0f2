// Casting: combos, the interruption rule, cooldowns, usability, the hit event's argument text,
// the cast hooks, turning, and the skill timer between battles.

#include <gtest/gtest.h>

#include <memory>

#include "adventure/ad_mode_manager.h"
#include "platform/anim/animator.h"
#include "platform/scene/transform.h"
#include "support/combat_fixture.h"

namespace game::testing {
namespace {

// What the last skill operation saw.
struct Fired {
  // Kept as a plain address, only to compare which skill fired.
  const Skill* skill = nullptr;
  SkillPara para;
  int count = 0;
};
// Global because the operation is a free function with no object to write to; SetUp clears it so
// that no test sees the casts of another.
Fired fired;

// Copies out the values that the operation receives after the hooks and the hit event's text have
// had their say, and counts the calls.
void RecordCast(UnitBace*, UnitBace*, Skill& skill, SkillPara& para) {
  fired.skill = &skill;
  fired.para.power = para.power;
  fired.para.angle = para.angle;
  fired.para.bulletPos = para.bulletPos;
  ++fired.count;
}

// Each call builds a separate skill, so cooldown, combo and use counts are not shared between
// tests or slots.
SkillRef MakeSkill(SkillAni slot, int cost = 0, float coolTime = 0.0f) {
  auto s = std::make_shared<Skill>();
  s->skillName = SkillName::斬撃;
  s->spell = SpellType::click;
  s->skillAni = slot;
  s->cost = cost;
  s->coolTime = coolTime;
  s->skill = SkillOperation::Of(&RecordCast);
  return s;
}

class CastingTest : public CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    fired = {};
    attacker->skills.attack = MakeSkill(SkillAni::attack);
    attacker->SetTarget(nullptr);
  }
  engine::Animator& Anim() { return *attacker->anim; }
};

TEST_F(CastingTest, AttackComboStepsThroughThreeClipsAndRestartsAfterItsWindow) {
  const SkillRef attack = attacker->skills.attack;
  std::vector<std::string> played;
  // Four casts for three clips, so the last one shows the wrap back to "attack". The state is read
  // before Touch, while the cast is still running.
  for (int i = 0; i < 4; ++i) {
    attacker->Spelld(attack, false, -1, false);
    played.push_back(Anim().CurrentStateName());
    attacker->Touch("middle");
  }
  EXPECT_EQ(played, (std::vector<std::string>{"attack", "attack1", "attack2", "attack"}));
  for (int tick = 0; tick < 16; ++tick) attacker->SkillTimer();  // 1.6 s > nextTime 1.5
  // After four casts the next clip in the row would be "attack1"; getting "attack" shows that the
  // window ran out.
  attacker->Spelld(attack, false, -1, false);
  EXPECT_EQ(Anim().CurrentStateName(), "attack");
}

TEST_F(CastingTest, StartingToRunInterruptsACastAndKeepsATenthOfItsCooldown) {
  struct Case {
    const char* name;
    bool canMoveDontBreak, isKeeping;
    float coolLeft;
    bool stillCasting;
  };
  // An interrupted cooldown of 8 drops to 8 x 0.1 = 0.8. canMoveDontBreak saves the cast but not
  // the cooldown, while isKeeping saves both.
  const Case cases[] = {{"plain", false, false, 0.8f, false},
                        {"moving cast", true, false, 0.8f, true},
                        {"held moving cast", false, true, 8.0f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SkillRef s = MakeSkill(SkillAni::skill);
    s->canMoveDontBreak = c.canMoveDontBreak;
    s->isKeeping = c.isKeeping;
    attacker->skills.skill = s;
    attacker->Spelld(s, false, -1, false);
    // Set by hand after the cast, so that the tenth is taken from a known number.
    s->nowCoolTime = 8.0f;
    attacker->PlayAnime("run", true, true);
    EXPECT_NEAR(s->nowCoolTime, c.coolLeft, 1e-5f);
    EXPECT_EQ(attacker->isSkilling, c.stillCasting);
    attacker->Cold(*s, 0, 0);
    // Back to idle, so that "run" is again a start in the next case.
    attacker->PlayAnime("idle", false, false);
  }
}

TEST_F(CastingTest, CooldownUsesTheOwnersCoolDownForASummon) {
  const SkillRef skill = MakeSkill(SkillAni::skill, 0, 10.0f);
  Skill& s = *skill;
  attacker->coolDown = 0.3f;
  // 10 x (1 - 0.3) + 2 = 9: the unit's coolDown shortens the skill's own time, and the second
  // argument is added afterwards.
  attacker->Cold(s, 2.0f, 0.0f);
  EXPECT_FLOAT_EQ(s.nowCoolTime, 9.0f);
  UnitBace& master = game.TakeUnit("GoblinArcher", 1, &game.Gm().friendsList);
  master.coolDown = 0.5f;
  attacker->SetOwner(&master);
  // With an owner its 0.5 replaces the unit's 0.3 and does not add to it: 10 x (1 - 0.5) + 2 = 7.
  attacker->Cold(s, 2.0f, 0.0f);
  EXPECT_FLOAT_EQ(s.nowCoolTime, 7.0f);
  attacker->Cold(s, 2.0f, 4.0f);  // a set time wins
  EXPECT_FLOAT_EQ(s.nowCoolTime, 4.0f);
}

TEST_F(CastingTest, SkillDearerThanFullManaIsUsableOnlyAtFullManaAndLeavesItNegative) {
  attacker->mpMax = 200;
  attacker->SetMp(150);
  SkillRef s = MakeSkill(SkillAni::skill, 300);
  attacker->skills.skill = s;
  // The verdict is stored in disAble. The cost of 300 can never be met with a maximum of 200, so a
  // full bar counts as enough: 150 is refused, 200 is accepted and ends at 200 - 300 = -100.
  attacker->CheckSkillUseble(*s);
  EXPECT_TRUE(s->disAble);
  attacker->SetMp(200);
  attacker->CheckSkillUseble(*s);
  EXPECT_FALSE(s->disAble);
  attacker->Spelld(s, false, -1, false);
  attacker->Touch("middle");
  EXPECT_EQ(attacker->Mp(), -100);
  EXPECT_EQ(fired.count, 1);
}

TEST_F(CastingTest, TouchArgumentsChooseAnchorAngleAndPowerAndMayMarchOn) {
  SkillRef s = MakeSkill(SkillAni::skill, 10);
  attacker->skills.skill = s;
  attacker->SetMp(100);
  attacker->Spelld(s, false, -1, false);
  // The text holds anchor, angle, power, "go" and slot, split by commas. Power also scales the
  // price: 10 x 2 = 20 mana, from 100 to 80.
  attacker->Touch("right,15,2");
  EXPECT_EQ(fired.para.bulletPos, &attacker->bulletPosRight.Get()->Trans());
  EXPECT_FLOAT_EQ(fired.para.angle, 15.0f);
  EXPECT_FLOAT_EQ(fired.para.power, 2.0f);
  EXPECT_EQ(attacker->Mp(), 80);
  EXPECT_FALSE(attacker->isSkilling);

  attacker->Spelld(s, false, -1, false);
  // Empty fields hold their places, so "go" stays the fourth; it keeps the cast running after the
  // hit.
  attacker->Touch("left,,,go");
  EXPECT_TRUE(attacker->isSkilling);
  EXPECT_TRUE(attacker->isMarchSkill);
  EXPECT_EQ(fired.para.bulletPos, &attacker->bulletPosLeft.Get()->Trans());

  SkillRef ultimate = MakeSkill(SkillAni::ultimate);
  attacker->skills.ultimate = ultimate;
  // The fifth field fires the skill of the named slot in place of the running one.
  attacker->Touch("middle,,,,ultimate");
  EXPECT_EQ(fired.skill, ultimate.get());
  attacker->Spelld(s, false, -1, false);
  attacker->Touch("middle,,,,nonsense");  // an unknown slot leaves the running skill
  EXPECT_EQ(fired.skill, s.get());
}

TEST_F(CastingTest, UseCountRunsOutAfterTwoCasts) {
  SkillRef s = MakeSkill(SkillAni::skill);
  s->useTimes = 2;
  s->nowUseTimes = 2;
  attacker->skills.skill = s;
  for (int i = 0; i < 2; ++i) {
    // Checked before each cast: with one use left the skill must still be usable, and only the
    // second cast disables it.
    EXPECT_FALSE(s->disAble);
    attacker->Spelld(s, false, -1, false);
    attacker->Touch("middle");
  }
  EXPECT_EQ(s->nowUseTimes, 0);
  EXPECT_TRUE(s->disAble);
}

// Writes through the reference, so the operation that runs next reads 3.
void PowerUp(UnitBace*, Skill&, SkillPara& para) {
  para.power = 3.0f;
}

TEST_F(CastingTest, CastHooksRunBeforeTheOperationAndMayChangeTheCast) {
  attacker->useAttackEffects.Subscribe(
      engine::Callback<UnitBace*, Skill&, SkillPara&>::Of(&PowerUp));
  Probes probes;
  probes.Watch(attacker->useSkillEffects, "useSkill");
  attacker->Spelld(attacker->skills.attack, false, -1, false);
  attacker->Touch("middle");
  EXPECT_FLOAT_EQ(fired.para.power, 3.0f);
  EXPECT_TRUE(probes.log.empty());  // an attack raises only the attack hook
}

TEST_F(CastingTest, TurningStartsBeyondThreeDegreesAndTakesFiveDegreeSteps) {
  attacker->Trans().SetEulerAngles({0, 0, 0});  // facing +z
  const float twoDegrees = glm::radians(2.0f);
  attacker->LookAtPos({std::sin(twoDegrees) * 10, 0, std::cos(twoDegrees) * 10});
  EXPECT_FALSE(attacker->isRotate);

  attacker->LookAtPos({10, 0, 0});  // 90 degrees to the right
  EXPECT_TRUE(attacker->isRotate);
  // One second leaves ample time for the 18 steps, so the turn is over when it is checked.
  game.Run(1.0f);
  EXPECT_FALSE(attacker->isRotate);
  EXPECT_FLOAT_EQ(attacker->rotateYCount, 90.0f);  // 18 steps
  EXPECT_NEAR(attacker->Trans().Forward().x, 1.0f, 1e-4f);
}

TEST_F(CastingTest, BetweenBattlesCooldownsFreezeButComboWindowsRunOut) {
  engine::GameObject& quest = game.world.CreateObject("Quest");
  quest.AddComponent<AdModeManager>().questStatus = QuestStatus::next;
  Skill& attack = *attacker->skills.attack;
  attack.nowCoolTime = 5.0f;
  attack.nowNextTime = 0.5f;
  attack.nowNextIndex = 2;
  // Ten ticks make one second: the 0.5 s combo window ends and the index returns to 0, while a
  // running cooldown would have dropped to 4.
  for (int tick = 0; tick < 10; ++tick) attacker->SkillTimer();
  EXPECT_FLOAT_EQ(attack.nowCoolTime, 5.0f);
  EXPECT_EQ(attack.nowNextIndex, 0);
  attacker->SkillColdDownAll(3.0f);
  EXPECT_FLOAT_EQ(attack.nowCoolTime, 5.0f);
}

}  // namespace
}  // namespace game::testing
