// The buff framework (levels, lifetime, tick, pool return, bounded speed changes) and the five
// status buffs on real units with their real templates.

#include <gtest/gtest.h>

#include "buffs/buff_armor_break.h"
#include "buffs/buff_baku.h"
#include "buffs/buff_skel.h"
#include "buffs/buff_slow.h"
#include "platform/scene/game_object.h"
#include "support/combat_fixture.h"

namespace game::testing {
namespace {

// Counts its calls and exposes the bounded speed change.
class CountingBuff : public BuffBase {
 public:
  // The hooks only count, so a test can tell a first application (firstAdds) from every time
  // strength took hold (adds) without the buff changing its bearer.
  int adds = 0, firstAdds = 0, removes = 0, loops = 0;
  // Returns the part of the change that was really applied, which is smaller than the request once
  // the speed floor cuts it short.
  float Slow(float speed) { return SetMoveSpeedByMin(speed); }

 protected:
  void BuffAdd() override { ++adds; }
  void BuffFirstAdd() override { ++firstAdds; }
  void BuffRemove() override { ++removes; }
  void BuffLoop() override { ++loops; }
};

// Buffs are put on the fixture's victim in two ways: a bare CountingBuff for the framework rules,
// and named templates through Apply for the real effects.
class BuffTest : public CombatTest {
 protected:
  CountingBuff& MakeCounting() {
    return game.world.CreateObject("Counting").AddComponent<CountingBuff>();
  }
  // Applies the template on the victim, one more level, by the attacker.
  BuffBase& Apply(const char* name, float value, float destroyTime = 0, int lvMax = 5) {
    // While the victim already bears this buff the same instance comes back, so calling Apply
    // again raises its level instead of adding a second buff.
    BuffBase* buff = victim->CheckBuffToAdd(name);
    EXPECT_NE(buff, nullptr) << name;
    // The 0.1 is the tick, and a destroyTime of 0 leaves the buff on until the test takes it off.
    buff->Init(BuffType::minus, victim, attacker, destroyTime, BuffState::start, -1, lvMax, 0.1f,
               value, nullptr, nullptr, nullptr);
    return *buff;
  }
};

// With a top level of 1 every later Init is a reapplication at the top. Only a value stronger than
// the one in effect counts, and BuffAdd then sees just the difference: -15 followed by -20 leaves
// value at -5 and valueInEffect at -20.
TEST_F(BuffTest, ReapplyingAtTheTopLevelAddsOnlyTheExtraStrength) {
  CountingBuff& buff = MakeCounting();
  auto apply = [&](float value) {
    buff.Init(BuffType::minus, victim, attacker, 0, BuffState::start, -1, 1, 0, value, nullptr,
              nullptr, nullptr);
  };
  apply(-15);
  EXPECT_EQ(buff.buffLv, 1);
  EXPECT_EQ(buff.firstAdds, 1);
  apply(-15);
  EXPECT_EQ(buff.adds, 1);
  apply(-20);
  EXPECT_EQ(buff.adds, 2);
  EXPECT_FLOAT_EQ(buff.value, -5.0f);
  EXPECT_FLOAT_EQ(buff.valueInEffect, -20.0f);
  EXPECT_EQ(buff.firstAdds, 1);
  // Measured against the strength in effect, not against the last difference.
  apply(-20);
  // Neither the repeated -20 nor the weaker -10 adds anything. Had the -20 been compared with the
  // last difference of -5, it would have counted as stronger and been added again.
  apply(-10);
  EXPECT_EQ(buff.adds, 2);
  apply(-30);
  EXPECT_EQ(buff.adds, 3);
  EXPECT_FLOAT_EQ(buff.value, -10.0f);
}

// A buff of 4 seconds is applied again after 3. A second time of 2 does not shorten it, so it
// lasts a full 4 more; a second time of 6 lengthens it to 6.
TEST_F(BuffTest, LifetimeRestartsOnReapplicationAndOnlyGrows) {
  struct Case {
    float second;
    float lastsAfter;
  };
  for (const Case c : {Case{2, 4}, Case{6, 6}}) {
    SCOPED_TRACE(c.second);
    CountingBuff& buff = MakeCounting();
    auto apply = [&](float time) {
      buff.Init(BuffType::minus, victim, attacker, time, BuffState::start, -1, 3, 0.5f, 1, nullptr,
                nullptr, nullptr);
    };
    apply(4);
    game.Run(3.0f);
    apply(c.second);
    // Looks a quarter second before the expected end and then a quarter second after it, so the
    // removal is pinned to that half-second window.
    game.Run(c.lastsAfter - 0.25f);
    EXPECT_EQ(buff.removes, 0);
    game.Run(0.5f);
    EXPECT_EQ(buff.removes, 1);
    EXPECT_FALSE(buff.Object().ActiveSelf());
  }
}

TEST_F(BuffTest, WithoutATickABuffLastsUntilRemoved) {
  CountingBuff& buff = MakeCounting();
  // The lifetime is 1 second but the tick is 0, so 5 seconds pass with neither a loop nor a
  // removal.
  buff.Init(BuffType::plus, victim, victim, 1, BuffState::start, -1, 1, 0, 1, nullptr, nullptr,
            nullptr);
  game.Run(5.0f);
  EXPECT_EQ(buff.loops, 0);
  EXPECT_EQ(buff.removes, 0);
}

TEST_F(BuffTest, SpeedChangesStopAtTheMinimum) {
  CountingBuff& buff = MakeCounting();
  buff.Init(BuffType::minus, victim, attacker, 0, BuffState::start, -1, 1, 0, 0, nullptr, nullptr,
            nullptr);
  // From 0.5 a change of -0.5 would reach 0; the floor of 0.2 allows only -0.3, and a second try
  // finds nothing left to take.
  victim->SetMoveSpeed(0.5f);
  EXPECT_FLOAT_EQ(buff.Slow(-0.5f), -0.3f);
  EXPECT_FLOAT_EQ(victim->MoveSpeed(), 0.2f);
  EXPECT_FLOAT_EQ(buff.Slow(-0.5f), 0.0f);
  EXPECT_FLOAT_EQ(victim->MoveSpeed(), 0.2f);
}

TEST_F(BuffTest, MapLookupsAndThePoolReturnOfTheBearer) {
  // The victim's kind carries a passive buff of its own; unbound, the map starts empty.
  const std::string passive = game.Gm().GameConf.buff.GhostAcidClawPassive;
  ASSERT_TRUE(victim->CheckBuff(passive));
  // Runs the passive skill's own removal, so that the emptiness checks below start from a map with
  // no entries.
  victim->skills.passive->desIt(victim, *victim->skills.passive);
  // A failed lookup must leave no empty entry behind, which is why the map is checked again after
  // each one.
  EXPECT_EQ(victim->CheckBuffToGet("Slow"), nullptr);
  EXPECT_TRUE(victim->BuffDic.empty());
  EXPECT_EQ(victim->CheckBuffToAdd("DieMagic"), nullptr);  // not a buff template
  EXPECT_TRUE(victim->BuffDic.empty());

  BuffBase& slow = Apply("Slow", 0);
  EXPECT_TRUE(victim->CheckBuff("Slow"));
  EXPECT_EQ(victim->CheckBuffToAdd("Slow"), &slow);
  // The state passed must match the one the buff is in; Apply started it with BuffState::start, so
  // asking for wait fails.
  EXPECT_FALSE(victim->GetCheckBuffStateToRun("Slow", BuffState::wait, attacker));
  EXPECT_TRUE(victim->GetCheckBuffStateToRun("Slow", BuffState::start, attacker));

  Apply("ArmorBreak", -15);
  EXPECT_EQ(victim->armor, -15);
  // Returning the unit to the pool takes its buffs off too, undoing their effects: speed goes back
  // to 1 and armour from -15 to 0.
  victim->DestroyByPool();
  EXPECT_TRUE(victim->BuffDic.empty());
  EXPECT_FLOAT_EQ(victim->MoveSpeed(), 1.0f);
  EXPECT_EQ(victim->armor, 0);
  victim->Init();
  // A new life keeps none of the old buffs; only the kind's passive is made again.
  EXPECT_EQ(victim->BuffDic.size(), 1u);
  EXPECT_TRUE(victim->CheckBuff(passive));
}

// Each level takes 0.3: 1.0, 0.7, 0.4, and then 0.2 because the floor stops the third at -0.2.
// Removal must give back the 0.8 really taken, not 0.9, or the unit would end up faster than it
// began.
TEST_F(BuffTest, SlowStacksDownToTheFloorAndComesOffCleanly) {
  Apply("Slow", 0);
  EXPECT_FLOAT_EQ(victim->MoveSpeed(), 0.7f);
  Apply("Slow", 0);
  EXPECT_FLOAT_EQ(victim->MoveSpeed(), 0.4f);
  Apply("Slow", 0);
  EXPECT_FLOAT_EQ(victim->MoveSpeed(), 0.2f);
  victim->CheckBuffToGet("Slow")->DestroyByPool();
  EXPECT_FLOAT_EQ(victim->MoveSpeed(), 1.0f);
  EXPECT_FALSE(victim->CheckBuff("Slow"));
}

TEST_F(BuffTest, DarkAuraSlowIgnoresItsValueAndStopsAtTheFloor) {
  Apply("DarkAuraSlow", -5);
  EXPECT_FLOAT_EQ(victim->MoveSpeed(), 0.2f);
  victim->CheckBuffToGet("DarkAuraSlow")->DestroyByPool();
  victim->SetMoveSpeed(0.5f);
  // speedAll holds the change that was applied, here -0.3 from 0.5 down to the floor, and not the
  // full strength of the aura.
  auto& aura = static_cast<BuffDarkAuraSlow&>(Apply("DarkAuraSlow", 0));
  EXPECT_FLOAT_EQ(aura.speedAll, -0.3f);
}

// A slow cut short by the floor must not weaken the pooled buff for its next bearer.
TEST_F(BuffTest, ASlowStoppedAtTheFloorSlowsItsNextBearerInFull) {
  struct Case {
    const char* name;
    float moveAfter, attackAfter;  // on a fresh bearer
  };
  const Case cases[] = {
      {"Slow", 0.7f, 1.0f}, {"DarkAuraSlow", 0.2f, 1.0f}, {"FirebustSparkles", 0.5f, 0.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both speeds already stand at the floor, so the first bearer loses nothing. If that zero
    // replaced the buff's own strength, the next bearer would not be slowed at all.
    victim->SetMoveSpeed(0.2f);
    victim->SetAttackSpeed(0.2f);
    BuffBase& first = Apply(c.name, 0, 0, 1);
    EXPECT_FLOAT_EQ(victim->MoveSpeed(), 0.2f);
    first.DestroyByPool();

    attacker->SetMoveSpeed(1.0f);
    attacker->SetAttackSpeed(1.0f);
    // The first buff has just gone back to the pool, so asking for the same name on another unit
    // must draw that very instance.
    BuffBase* again = attacker->CheckBuffToAdd(c.name);
    ASSERT_EQ(again, &first) << "the pool hands the same buff out again";
    again->Init(BuffType::minus, attacker, victim, 0, BuffState::start, -1, 1, 0.1f, 0, nullptr,
                nullptr, nullptr);
    EXPECT_FLOAT_EQ(attacker->MoveSpeed(), c.moveAfter);
    EXPECT_FLOAT_EQ(attacker->AttackSpeed(), c.attackAfter);
    again->DestroyByPool();
    EXPECT_FLOAT_EQ(attacker->MoveSpeed(), 1.0f);
    EXPECT_FLOAT_EQ(attacker->AttackSpeed(), 1.0f);
  }
}

TEST_F(BuffTest, ArmourBreakTotalIsTheStrongestBreak) {
  auto& broken = static_cast<BuffArmorBreak&>(Apply("ArmorBreak", 0, 0, 1));
  EXPECT_EQ(victim->armor, -10);  // its own -10 when the value is 0
  broken.DestroyByPool();
  // -15 then -40 again and again (the stance's shock wave, then the acid pool's ticks): the
  // strongest break, however often the stronger one comes.
  for (const float value : {-15.0f, -40.0f, -40.0f, -15.0f, -40.0f, -40.0f}) {
    // At a top level of 1 only the excess counts: -15, then -25 more to reach -40, then nothing
    // for the rest. Adding every call up would give -190.
    Apply("ArmorBreak", value, 0, 1);
  }
  EXPECT_EQ(victim->armor, -40);
  victim->CheckBuffToGet("ArmorBreak")->DestroyByPool();
  EXPECT_EQ(victim->armor, 0);
  // The earlier calls overwrote value with differences, so a value of 0 must still fall back to
  // the template's -10 after pooling.
  Apply("ArmorBreak", 0, 0, 1);
  EXPECT_EQ(victim->armor, -10) << "the pooled buff keeps its own strength per stack";
}

// Each level adds 20% of the attack at that moment: 100 + 20 = 120, then 120 + 24 = 144. Removal
// takes back the summed 44, while move speed gains a flat 0.2 per level.
TEST_F(BuffTest, SkelStacksCompoundOnTheAttackOfTheMoment) {
  BuffSkel& skel = game.world.CreateObject("Skel").AddComponent<BuffSkel>();
  victim->attack = 100;
  auto apply = [&] {
    skel.Init(BuffType::plus, victim, victim, 0, BuffState::start, -1, 5, 0, 0, nullptr, nullptr,
              nullptr);
  };
  apply();
  EXPECT_EQ(victim->attack, 120);
  apply();
  EXPECT_EQ(victim->attack, 144);
  EXPECT_FLOAT_EQ(victim->MoveSpeed(), 1.4f);
  skel.DestroyByPool();
  EXPECT_EQ(victim->attack, 100);
  EXPECT_FLOAT_EQ(victim->MoveSpeed(), 1.0f);
}

TEST_F(BuffTest, BakuMarkAddsToItsMarkersAttacksAndDetonatesOnItsMagic) {
  // A second ally with the same magic shows that the bonus belongs to whoever placed the mark, not
  // to every attacker.
  UnitBace& other = game.TakeUnit("GoblinArcher", 1, &game.Gm().friendsList);
  MakePlain(other);
  attacker->magic = 50;
  other.magic = 50;
  Apply("FirebustSparkles", 0, 0, 1);
  EXPECT_FLOAT_EQ(victim->AttackSpeed(), 0.5f);

  victim->TakeDamage(100, attacker, DamageType::attack);
  EXPECT_EQ(victim->Hp(), 1000 - 100 - 13);  // 3 + 0.2 x 50
  // The mark is not this unit's, so the hit does a plain 100: 887 becomes 787.
  victim->TakeDamage(100, &other, DamageType::attack);
  EXPECT_EQ(victim->Hp(), 787);
  victim->TakeDamage(100, attacker, DamageType::magic);
  EXPECT_EQ(victim->Hp(), 787 - 31 - 100);  // one detonation of 6 + 0.5 x 50
  EXPECT_FALSE(victim->CheckBuff("FirebustSparkles"));
  EXPECT_FLOAT_EQ(victim->AttackSpeed(), 1.0f);
  // The detonation used the mark up, so the marker's own attack is back to a plain 100: 656
  // becomes 556.
  victim->TakeDamage(100, attacker, DamageType::attack);
  EXPECT_EQ(victim->Hp(), 556);
}

}  // namespace
}  // namespace game::testing
