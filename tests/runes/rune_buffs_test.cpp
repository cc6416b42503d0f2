// The rune buffs on a hero: what their hooks, timers and strikes do, taken as the screens take
// them (one level per apply), with the hooks raised as casts and kills raise them.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "control/ai_base.h"
#include "core/pool_manager.h"
#include "core/quest_state.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "rune_fixture.h"
#include "runes/buff_rune_double_magic.h"
#include "runes/buff_rune_revival.h"
#include "runes/buff_rune_sacrifice.h"
#include "runes/buff_rune_stats.h"
#include "runes/buff_rune_strikes.h"
#include "runes/buff_rune_summons.h"

namespace game::testing {
namespace {

// The tests take runes through Apply, look up the resulting buff where they need it, and trigger
// it by raising the hero's effect lists directly or by changing targets, damage or hit points.
// Time passes in world frames of 0.02 s, so 50 frames make one second. Where a duration matters,
// frame counts stop shortly before and shortly after the due moment, which pins it from both
// sides. The results are read from the buff's public fields, the units' values and the objects in
// the world. Repeated skills report through the two variables here, because the operation that a
// skill calls is a plain function.
int repeats = 0;
bool lastDouble = false;
void CountRepeat(UnitBace*, UnitBace*, Skill&, SkillPara& para) {
  ++repeats;
  lastDouble = para.isDouble;
}

// A quest with a room whose spawn points the test places; it counts the strikes asked for.
struct BattleQuest : QuestState {
  std::vector<engine::Transform*> points;
  // Mutable because RoomSpawnPoints is const and still has to count its calls. The thunderbolt
  // test reads one call as one strike.
  mutable int asked = 0;
  void RoomSpawnPoints(std::vector<engine::Transform*>& out) const override {
    ++asked;
    out = points;
  }
};

class RuneBuffs : public RuneTest {
 protected:
  void SetUp() override {
    RuneTest::SetUp();
    MakeHero("DarkMage");  // no death-cheating passive of its own
    MakePlain(*hero, 2000);
    // Puts the hero on the side opposite to the units from Foe, which join the enemy list.
    hero->SetGroup(&game.Gm().friendsList);
    hero->Trans().SetPosition({0, 0, 0});
    repeats = 0;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) game.world.Frame(0.02f);
  }
  UnitBace& Foe(glm::vec3 at, const char* kind = "Wolf") {
    UnitBace& u = game.TakeUnit(kind, 1, &game.Gm().enemyList);
    MakePlain(u, 500);
    u.Trans().SetPosition(at);
    return u;
  }
  // The hero's casts as their hit events raise them.
  void CastSkill(Skill& skill, UnitBace* target = nullptr) {
    // Lives for this one call, so whatever a hook writes into it is lost. A test that sets or
    // checks the parameters raises the list itself.
    SkillPara para;
    hero->useSkillEffects.Raise(target, skill, para);
  }
  void CastAttack(UnitBace* target = nullptr) {
    SkillPara para;
    hero->useAttackEffects.Raise(target, *hero->skills.attack, para);
  }
  // The entry is a pointer to the configuration member that holds the buff's name. The result is
  // null when the hero lacks the buff or it is of another type, so tests assert it before use.
  template <class T>
  T* Buff(std::string GameConf::RuneBuff::*entry) {
    return dynamic_cast<T*>(BuffOf(Conf().runeBuff.*entry));
  }
  Skill MakeSkill() {
    Skill s;
    s.skillName = SkillName::no;
    s.skillAni = SkillAni::skill;
    // CastSkill raises the hooks without calling this operation, so a count in repeats comes from
    // a buff that ran the skill again.
    s.skill = SkillOperation::Of(&CountRepeat);
    return s;
  }
  // Active root objects named like the template (effects are placed at the root).
  int ActiveCopies(const std::string& templateName) {
    std::vector<engine::GameObject*> roots;
    game.world.GetRoots(roots);
    return static_cast<int>(std::count_if(roots.begin(), roots.end(), [&](engine::GameObject* o) {
      return o->Name() == templateName && o->ActiveSelf();
    }));
  }
};

TEST_F(RuneBuffs, HeightOfSorceryStopsAtFiveHundred) {
  Apply(RuneName::魔導の極み, 1);
  auto* buff = Buff<BuffRuneManaMax>(&GameConf::RuneBuff::RuneManaMax);
  ASSERT_NE(buff, nullptr);
  const int mpMax = hero->mpMax;
  hero->attackEffects.Raise(nullptr);
  Skill s = MakeSkill();
  CastSkill(s);
  EXPECT_EQ(hero->mpMax, mpMax + 11);
  // Jumps to one point below the limit without touching mpMax. The next cast can add just 500 -
  // 499 = 1, which makes 11 + 1 = 12 in all.
  buff->allValue = 499;
  CastSkill(s);
  EXPECT_EQ(hero->mpMax, mpMax + 12) << "only the last point is granted";
  EXPECT_EQ(buff->allValue, 500);
  // At the limit the buff has left both lists, so further attacks and casts no longer reach it.
  EXPECT_TRUE(hero->useSkillEffects.Empty());
  EXPECT_TRUE(hero->attackEffects.Empty());
}

TEST_F(RuneBuffs, TheEvilEyeSparesATargetThatStillCarriesItsMark) {
  Apply(RuneName::深淵の邪眼, 1);
  UnitBace& foe = Foe({6, 0, 6});
  UnitBace& other = Foe({-6, 0, 6});
  hero->SetTarget(&foe);
  Frames(10);
  const int hit = foe.Hp();
  EXPECT_LT(hit, foe.hpMax);
  EXPECT_TRUE(foe.CheckBuff(Conf().runeBuff.RuneEyesTime));
  // The blast answers a change of target, so the hero has to look away and back before the foe can
  // be struck again.
  hero->SetTarget(&other);
  hero->SetTarget(&foe);
  Frames(10);
  EXPECT_EQ(foe.Hp(), hit) << "marked: no second blast";
  // This unit was the target just between two calls, with no frame in between, and is hit all the
  // same.
  EXPECT_LT(other.Hp(), other.hpMax);
  Frames(250);  // the 5 s mark is gone
  EXPECT_FALSE(foe.CheckBuff(Conf().runeBuff.RuneEyesTime));
  hero->SetTarget(&other);
  hero->SetTarget(&foe);
  Frames(10);
  EXPECT_LT(foe.Hp(), hit);
}

TEST_F(RuneBuffs, BerserkerStacksOncePerLevelAndDropsFiveSecondsAfterTheLastKill) {
  Apply(RuneName::バーサーカー, 1);
  Apply(RuneName::バーサーカー, 2);
  const float speed = hero->AttackSpeed();
  UnitBace& foe = Foe({3, 0, 0});
  for (int kill = 0; kill < 3; ++kill) {
    hero->killEffects.Raise(&foe);
    Frames(50);  // 1 s between kills
  }
  // Each stack is worth 0.7, so level 2 stops at 2 * 0.7 = 1.4 although three kills were made.
  EXPECT_NEAR(hero->AttackSpeed(), speed + 1.4f, 1e-4f) << "two stacks, not three";
  Frames(195);  // 4.9 s after the third kill
  EXPECT_NEAR(hero->AttackSpeed(), speed + 1.4f, 1e-4f);
  // With the 50 frames that ended the loop this makes 50 + 195 + 15 = 260 frames, or 5.2 s since
  // the last kill.
  Frames(15);
  EXPECT_NEAR(hero->AttackSpeed(), speed, 1e-4f);
}

TEST_F(RuneBuffs, BattleRhythmLastsThreeSecondsAfterTheLastSkill) {
  Apply(RuneName::戦闘リズム, 1);
  const float speed = hero->AttackSpeed();
  Skill s = MakeSkill();
  CastSkill(s);
  CastSkill(s);
  // Two casts raise the speed by the same single 0.5; the second one only renews the time.
  EXPECT_NEAR(hero->AttackSpeed(), speed + 0.5f, 1e-5f);
  Frames(100);
  CastSkill(s);  // restarts the 3 s
  // Now 2.9 s after the latest cast but 4.9 s after the first ones, so the bonus is still there
  // only because the cast restarted the timer.
  Frames(145);
  EXPECT_NEAR(hero->AttackSpeed(), speed + 0.5f, 1e-5f);
  Frames(15);
  EXPECT_NEAR(hero->AttackSpeed(), speed, 1e-5f);
}

TEST_F(RuneBuffs, DoubleMagicRepeatsTheSkillAfterAFullGauge) {
  Apply(RuneName::ダブルマジック, 1);
  Apply(RuneName::ダブルマジック, 2);
  auto* buff = Buff<BuffRuneDoubleMagic>(&GameConf::RuneBuff::RuneDoubleMagic);
  ASSERT_NE(buff, nullptr);
  CastAttack();
  EXPECT_EQ(buff->chargeTimes, 4) << "one attack fills the gauge at level 2";
  EXPECT_TRUE(buff->circle3.Get()->ActiveSelf());
  Skill s = MakeSkill();
  CastSkill(s);
  EXPECT_EQ(buff->chargeTimes, 0);
  EXPECT_FALSE(buff->circle.Get()->ActiveSelf());
  Frames(15);  // 0.3 s
  EXPECT_EQ(repeats, 0);
  // 18 frames, or 0.36 s, have passed: the repeat comes after a delay and not with the cast
  // itself.
  Frames(3);
  EXPECT_EQ(repeats, 1);
  EXPECT_TRUE(lastDouble);
  // Level 1 charges one pip per attack or skill.
  UnitBace& other = game.TakeUnit("DarkMage", 1, nullptr);
  // Adds the rune to a second unit directly, since the hero already stands at level 2 and could
  // not show the level 1 charge.
  Record(RuneName::ダブルマジック)->add(&other, true, 1);
  auto* single =
      dynamic_cast<BuffRuneDoubleMagic*>(other.CheckBuffToGet(Conf().runeBuff.RuneDoubleMagic));
  SkillPara para;
  other.useAttackEffects.Raise(nullptr, *other.skills.attack, para);
  other.useSkillEffects.Raise(nullptr, s, para);
  // One attack and one skill give one pip each, half of the four that fill the gauge.
  EXPECT_EQ(single->chargeTimes, 2);
}

TEST_F(RuneBuffs, AttackEnchantmentArmsTheNextAttacksOnce) {
  Apply(RuneName::攻撃付魔, 1);
  Apply(RuneName::攻撃付魔, 2);
  auto* buff = Buff<BuffRuneAttackEnchant>(&GameConf::RuneBuff::RuneAttackEnchant);
  ASSERT_NE(buff, nullptr);
  Skill s = MakeSkill();
  CastSkill(s);
  EXPECT_EQ(buff->useTimes, 2);
  CastAttack();
  CastSkill(s);  // refills without a second subscription
  EXPECT_EQ(buff->useTimes, 2);
  EXPECT_EQ(hero->attackOnceEffects.Count(), 1u);
  // The charges go from 2 to 1 here and to 0 with the next attack. The subscription has to survive
  // the first of these and end with the second.
  CastAttack();
  EXPECT_EQ(hero->attackOnceEffects.Count(), 1u) << "the attack spending a charge keeps it";
  CastAttack();
  EXPECT_TRUE(hero->attackOnceEffects.Empty());
  EXPECT_EQ(buff->useTimes, 0);
}

TEST_F(RuneBuffs, AtLevelOneASecondIceFieldEndsTheFirst) {
  Apply(RuneName::氷月領域, 1);
  auto* buff = Buff<BuffRuneIceArea>(&GameConf::RuneBuff::RuneIceArea);
  ASSERT_NE(buff, nullptr);
  UnitBace& foe = Foe({4, 0, 0});
  Skill s = MakeSkill();
  SkillPara para;
  para.power = 3.0f;
  hero->useSkillEffects.Raise(&foe, s, para);
  ASSERT_EQ(buff->effList->size(), 1u);
  // A plain pointer is kept because the list drops its handle once the second field replaces this
  // one, and the test still has to look at the old field.
  EffectsIceArea* first = buff->effList->front().Get();
  EXPECT_FLOAT_EQ(para.power, 3.0f) << "the cast keeps its power";
  Frames(5);
  // Cast without a target, and a field appears all the same.
  hero->useSkillEffects.Raise(nullptr, s, para);
  ASSERT_EQ(buff->effList->size(), 1u);
  EXPECT_NE(buff->effList->front().Get(), first);
  EXPECT_FALSE(first->isAble) << "the first field ends (and fades out)";
  // Level 2 lets fields overlap: the one left from level 1 stays and the new cast adds a second.
  Apply(RuneName::氷月領域, 2);
  hero->useSkillEffects.Raise(&foe, s, para);
  EXPECT_EQ(buff->effList->size(), 2u);
}

TEST_F(RuneBuffs, ThunderboltsStrikeOnlyInABattleOneSecondApart) {
  Apply(RuneName::サンダーボルト, 1);
  // 3 s without any quest in the world; the buff has to cope with finding none.
  Frames(150);
  EXPECT_EQ(ActiveCopies(Conf().runeEffects.Thunderbolt), 0) << "no quest, no strike";
  engine::GameObject& questObject = game.world.CreateObject("quest");
  BattleQuest& quest = questObject.AddComponent<BattleQuest>();
  for (int i = 0; i < 9; ++i) {
    quest.points.push_back(&game.world.CreateObject("spawn", &questObject.Trans()).Trans());
    quest.points.back()->SetPosition({static_cast<float>(i), 0, 5});
  }
  quest.questStatus = QuestStatus::next;
  Frames(150);
  EXPECT_EQ(quest.asked, 0) << "between rooms";
  quest.questStatus = QuestStatus::battle;
  // The quest is in battle before these levels are taken, so the timers that they add start with
  // strikes allowed.
  Apply(RuneName::サンダーボルト, 2);
  Apply(RuneName::サンダーボルト, 3);  // three timers, each a new 0
  Frames(50);
  EXPECT_EQ(quest.asked, 1);
  Frames(50);
  EXPECT_EQ(quest.asked, 2) << "timers that ran out together strike a second apart";
  Frames(50);
  EXPECT_EQ(quest.asked, 3);
  // 300 frames, or 6 s, have passed since the battle began. The first strike fell somewhere within
  // the first second, so that timer is not due again yet.
  Frames(150);
  EXPECT_EQ(quest.asked, 3) << "each timer strikes every 6 s";
  // Between 6 and 7 s the first timer comes round, and just that one, so the count grows by one.
  Frames(50);
  EXPECT_EQ(quest.asked, 4);
}

TEST_F(RuneBuffs, AlertInstinctFollowsTheHitPoints) {
  const float speed = hero->AttackSpeed();
  const int move = hero->Move();
  Apply(RuneName::警戒本能, 1);
  EXPECT_NEAR(hero->AttackSpeed(), speed + 0.2f, 1e-5f);
  EXPECT_EQ(hero->Move(), move + 20);
  // Three quarters of the hit points are missing, which adds 0.75 to the 0.2 of attack speed and
  // 75 to the 20 of movement.
  hero->SetHp(hero->hpMax / 4);
  EXPECT_NEAR(hero->AttackSpeed(), speed + 0.95f, 1e-5f);
  EXPECT_EQ(hero->Move(), move + 95);
  // Removing the buff has to take back the part that grew with the lost hit points as well as the
  // fixed part, or the hero would keep a bonus.
  hero->CheckBuffToGet(Conf().runeBuff.RuneAlert)->DestroyByPool();
  EXPECT_NEAR(hero->AttackSpeed(), speed, 1e-5f);
  EXPECT_EQ(hero->Move(), move);
}

TEST_F(RuneBuffs, CommandOfTheDeadRaisesOneAllyAtATime) {
  Apply(RuneName::死霊操作, 1);
  auto* buff = Buff<BuffRuneDeathControl>(&GameConf::RuneBuff::RuneDeathControl);
  ASSERT_NE(buff, nullptr);
  UnitBace& first = Foe({3, 0, 0});
  // The hero is passed as the attacker so that the kill counts as his; the ally rises from his
  // kills.
  first.TakeDamage(10000, hero, DamageType::no);
  Frames(100);  // the death animation ends
  UnitBace* ally = buff->unDead.Get();
  ASSERT_NE(ally, nullptr);
  EXPECT_EQ(ally->unitName, UnitName::Wolf);
  EXPECT_EQ(ally->Owner(), hero);
  EXPECT_EQ(ally->downHp, 30);
  EXPECT_TRUE(std::any_of(game.Gm().friendsBaceList.begin(), game.Gm().friendsBaceList.end(),
                          [&](const auto& u) { return u.Get() == ally; }));
  // Killed while the first ally still stands, so nothing may rise from this one, boss or not.
  UnitBace& second = Foe({-3, 0, 0}, "OrcHead");
  second.isBoss = true;
  second.TakeDamage(10000, hero, DamageType::no);
  Frames(100);
  EXPECT_EQ(buff->unDead.Get(), ally) << "one ally at a time";
  // Level 3 while the ally stands gives it the level-3 strength at once.
  Apply(RuneName::死霊操作, 2);
  Apply(RuneName::死霊操作, 3);
  // The 30 that the ally carried since level 1 has to be gone, not merely left out for allies
  // raised later.
  EXPECT_EQ(ally->downHp, 0);
  EXPECT_EQ(ally->attackSuck, 15);
  const int hpMax = ally->hpMax;
  // The ally falls to no attacker. Its handle has to read null afterwards, because that is what
  // makes room for the next one.
  ally->TakeDamage(100000, nullptr, DamageType::no);
  Frames(100);
  EXPECT_EQ(buff->unDead.Get(), nullptr);
  // The next kill raises a new ally; a boss rises 1000 stronger.
  UnitBace& boss = Foe({0, 0, 3}, "OrcHead");
  boss.isBoss = true;
  boss.TakeDamage(10000, hero, DamageType::no);
  Frames(100);
  UnitBace* risen = buff->unDead.Get();
  ASSERT_NE(risen, nullptr);
  EXPECT_EQ(risen->unitName, UnitName::OrcHead);
  // Compared with the unit's own hpIn, so the check holds whatever base hit points this kind of
  // unit has.
  EXPECT_GE(risen->hpMax, risen->hpIn + 1000);
  (void)hpMax;
}

TEST_F(RuneBuffs, TheDoppelgangerComesInCombatAndRepeatsAttacksFromLevelTwo) {
  hero->fightTimer = 3.0f;  // in a fight
  Apply(RuneName::ゲンガー, 1);
  auto* buff = Buff<BuffRuneDoppelganger>(&GameConf::RuneBuff::RuneDoppelganger);
  ASSERT_NE(buff, nullptr);
  UnitBace* copy = buff->ganger.Get();
  ASSERT_NE(copy, nullptr) << "taken during a fight: the copy comes at once";
  EXPECT_TRUE(copy->isGanger);
  EXPECT_EQ(copy->unitName, hero->unitName);
  EXPECT_EQ(copy->Owner(), hero);
  // Nothing may start here, which also makes sure that the copy is idle when level 2 is tested
  // with the same call.
  CastAttack();
  EXPECT_FALSE(copy->isSkilling) << "level 1 repeats no attacks";
  Apply(RuneName::ゲンガー, 2);
  CastAttack();
  EXPECT_TRUE(copy->isSkilling);
  // Leaving the fight while the copy casts: it leaves 0.6 s after its cast lands.
  hero->outFightEffects.Raise(nullptr);
  EXPECT_NE(buff->ganger.Get(), nullptr);
  // The copy was still casting when the fight ended. 2 s cover the rest of that cast and the 0.6 s
  // after it.
  Frames(100);
  EXPECT_EQ(buff->ganger.Get(), nullptr);
}

TEST_F(RuneBuffs, RevivalAtLevelTwoSurvivesTwoDeadlyBlows) {
  Apply(RuneName::蘇生, 1);
  Apply(RuneName::蘇生, 2);
  auto* buff = Buff<BuffRuneRevival>(&GameConf::RuneBuff::RuneRevival);
  ASSERT_NE(buff, nullptr);
  UnitBace& foe = Foe({2, 0, 0});
  for (int blow = 1; blow <= 2; ++blow) {
    SCOPED_TRACE(blow);
    hero->TakeDamage(100000, &foe, DamageType::no);
    EXPECT_EQ(hero->Hp(), 1);
    EXPECT_TRUE(buff->isRevival);
    // A blow while lying down starts no second revival.
    hero->TakeDamage(100000, &foe, DamageType::no);
    EXPECT_EQ(buff->useTimes, blow);
    // 3.1 s, long enough for the hero to get up again, so the next round starts with a standing
    // hero.
    Frames(155);
    EXPECT_FALSE(buff->isRevival);
    // The hero keeps 1 point, then gains 50 and 30 % of the maximum, never beyond the maximum:
    // with 2000 that is 1 + 50 + 600 = 651.
    EXPECT_EQ(hero->Hp(), std::min(hero->hpMax, 1 + 50 + static_cast<int>(0.3f * hero->hpMax)));
  }
  EXPECT_EQ(BuffOf(Conf().runeBuff.RuneRevival), nullptr) << "both revivals used";
  // With the buff gone nothing holds the hero at 1 point any more, so this blow kills.
  hero->TakeDamage(100000, &foe, DamageType::no);
  EXPECT_EQ(hero->Hp(), 0);
}

TEST_F(RuneBuffs, SacrificeTurnsTheCompanionsIntoANewGrimoireSkill) {
  players->friendPrafe1 = "Wolf";
  players->friendPrafe2 = "Wolf";
  players->SetHero(hero);  // again, now with the summoning skill
  // SetHero has set the hero up again since the fixture's SetUp, so the plain values are put back.
  MakePlain(*hero, 2000);
  Apply(RuneName::生贄, 1);
  // Does both halves of a cast: it raises the hooks first and then runs the skill's operation with
  // the same parameters, so both see the same isDouble. The record is fetched anew each time
  // because the sacrifice exchanges the item.
  auto summon = [&](bool doubled) {
    SkillRef record = hero->skills.itemList.back();
    SkillPara para;
    para.isDouble = doubled;
    hero->useSkillEffects.Raise(nullptr, *record, para);
    record->skill(hero, nullptr, *record, para);
    return record;
  };
  // Collects one slot, skill or ultimate, over the heroes in the list; heroes without a skill in
  // that slot are passed over. The exact skill gained is left open, so the checks ask just whether
  // it belongs to the right list.
  auto names = [&](SkillRef SkillUnit::*slot) {
    std::vector<SkillName> out;
    for (const auto& kind : players->heroBaceList) {
      if (const SkillRef& s = players->dicAllSkills[kind->unitName].*slot)
        out.push_back(s->skillName);
    }
    return out;
  };
  const std::vector<SkillName> skills = names(&SkillUnit::skill);
  const std::vector<SkillName> ultimates = names(&SkillUnit::ultimate);
  auto in = [](const std::vector<SkillName>& list, SkillName n) {
    return std::find(list.begin(), list.end(), n) != list.end();
  };
  // Two companions at the altar: 5 s later a hero's skill with 5 uses, and they are gone.
  summon(false);
  const auto* sacrifice = dynamic_cast<BuffRuneSacrifice*>(BuffOf(Conf().runeBuff.RuneSacrifice));
  ASSERT_NE(sacrifice, nullptr);
  // Read after the summon and before the exchange, to compare with the uses that the skill has
  // when it returns.
  const int usesLeft = sacrifice->nowUseTimes;
  // A copy, because the item at the front of the list is about to be replaced by another skill.
  const std::vector<engine::ObjectHandle> companions = hero->skills.itemList.front()->effList;
  ASSERT_EQ(companions.size(), 2u);
  Frames(255);
  const SkillRef item = hero->skills.itemList.front();
  EXPECT_NE(item->skillName, SkillName::仲間召喚);
  EXPECT_TRUE(in(skills, item->skillName)) << static_cast<int>(item->skillName);
  EXPECT_EQ(item->useTimes, 5);
  for (const engine::ObjectHandle& h : companions) {
    // A companion counts as dead when its handle is empty, when the object carries no unit, or
    // when the unit has gone back to the pool.
    const UnitBace* companion = h.Get() ? h.Get()->GetComponent<UnitBace>() : nullptr;
    EXPECT_TRUE(!companion || companion->inPool) << "the companions died";
  }
  // When its uses are spent the summoning skill comes back 1.3 s later with its own uses.
  item->nowUseTimes = 0;
  Skill& spent = *item;
  SkillPara para;
  hero->useSkillEffects.Raise(nullptr, spent, para);
  // 70 frames are 1.4 s, just past the 1.3 s after which the summoning skill returns.
  Frames(70);
  EXPECT_EQ(hero->skills.itemList.front()->skillName, SkillName::仲間召喚);
  EXPECT_EQ(hero->skills.itemList.front()->nowUseTimes, usesLeft);
  // A doubled summon is no sacrifice; the four companions of the next one give an ultimate.
  summon(true);
  // 5.2 s is longer than a sacrifice takes, so an unchanged item means that none was started.
  Frames(260);
  EXPECT_EQ(hero->skills.itemList.front()->skillName, SkillName::仲間召喚);
  // The two companions of the doubled summon still stand, and with the two summoned here there are
  // four at the altar.
  summon(false);
  Frames(255);
  EXPECT_TRUE(in(ultimates, hero->skills.itemList.front()->skillName));
}

}  // namespace
}  // namespace game::testing
