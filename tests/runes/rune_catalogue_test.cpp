// The rune catalogue: the level rule, the 38 records and their offer-pool order, and what each of
// the 38 apply operations changes on a hero at level 1 and at the stronger step.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "rune_fixture.h"
#include "runes/runes_list.h"
#include "units/unit_bace.h"

namespace game::testing {
namespace {

using Rule = RunesList;

// Each row gives a level and the signed step expected for reaching it (add) or giving it back. The
// attack rows stand on both sides of a threshold: level 4 still gives 20, level 5 gives 20 x 2 =
// 40.
TEST(RuneLevelRule, StepsByLevelBothForms) {
  const Runes& attack = Rule::Own(RuneName::攻撃力);  // 20, from level 5 x2, max 8
  const Runes& magic = Rule::Own(RuneName::魔力);     // 100, from level 4 x2, max 4
  const Runes& crit = Rule::Own(RuneName::会心率);    // 0.1, from level 5 x3, max 5
  const Runes& mp = Rule::Own(RuneName::マナ);        // 250, never stronger
  struct Row {
    const Runes* rune;
    int count;
    bool add;
    float step;
  };
  // The rule does not cap the level: attack at 9 and magic at 6 lie past their maximum and still
  // get the stronger step. A level taken back is the same step negated, and level 0 gives 0.
  const Row rows[] = {
      {&attack, 0, true, 0},    {&attack, 1, true, 20}, {&attack, 4, true, 20},
      {&attack, 5, true, 40},   {&attack, 8, true, 40}, {&attack, 9, true, 40},
      {&attack, 5, false, -40}, {&magic, 3, true, 100}, {&magic, 4, true, 200},
      {&magic, 6, true, 200},   {&crit, 4, true, 0.1f}, {&crit, 5, true, 0.3f},
      {&crit, 0, false, 0},     {&mp, 3, true, 250},    {&mp, 7, false, -250},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(ToText(r.rune->name)) + " level " + std::to_string(r.count));
    EXPECT_FLOAT_EQ(Rule::ValueCheckFloat(*r.rune, r.add, r.count), r.step);
    // Fractional runes are compared in the float form only, since 0.1 as an integer is 0 and would
    // say nothing about the step.
    if (r.rune->value >= 1.0f) {
      EXPECT_EQ(Rule::ValueCheckInt(*r.rune, r.add, r.count), static_cast<int>(r.step));
    }
  }
  // The integer form truncates value and multiplier before multiplying.
  Runes odd = attack;
  odd.value = 2.9f;
  odd.upPara = 1.9f;
  EXPECT_EQ(Rule::ValueCheckInt(odd, true, 1), 2);
  // From level 5 the multiplier counts, but as 1: 2 x 1 = 2. Multiplying first would give 2.9 x
  // 1.9 = 5.51, cut to 5.
  EXPECT_EQ(Rule::ValueCheckInt(odd, true, 5), 2);
}

// Each call returns the step of one level, not a running total, so a rune's full worth is the sum
// from level 1 up to its maximum.
TEST(RuneLevelRule, TotalsOverEveryLevelMatchTheTable) {
  // attack taken eight times: 20 x4 then 40 x4; critical rate five times: 0.1 x4 then 0.3.
  int attack = 0;
  for (int level = 1; level <= 8; ++level) {
    attack += Rule::ValueCheckInt(Rule::Own(RuneName::攻撃力), true, level);
  }
  float crit = 0.0f;
  for (int level = 1; level <= 5; ++level) {
    crit += Rule::ValueCheckFloat(Rule::Own(RuneName::会心率), true, level);
  }
  int hp = 0;
  // Three levels of 100, then five of 200 from level 4 on: 300 + 1000 = 1300.
  for (int level = 1; level <= 8; ++level) {
    hp += Rule::ValueCheckInt(Rule::Own(RuneName::生命力), true, level);
  }
  EXPECT_EQ(attack, 240);
  // Five float additions gather rounding error, so the sum is compared within a tolerance.
  EXPECT_NEAR(crit, 0.7f, 1e-5f);
  EXPECT_EQ(hp, 1300);
}

class RuneCatalogue : public RuneTest {};

TEST_F(RuneCatalogue, RecordsInKindOrderAndThePoolOrderOfTheDictionary) {
  // The dictionary read further down is looked at only after a hero has been set.
  MakeHero();
  RunesList list;
  const std::vector<RunesRef> all = list.All();
  ASSERT_EQ(all.size(), 38u);
  for (int kind = 1; kind <= 38; ++kind) {
    // Kinds count from 1, so kind k sits at index k - 1. The save files use 0 for an empty slot.
    const Runes& r = *all[static_cast<size_t>(kind - 1)];
    EXPECT_EQ(static_cast<int>(r.name), kind);
    EXPECT_EQ(r.count, 1);
    EXPECT_FALSE(r.description.empty());
  }
  EXPECT_EQ(list.attack->image, Conf().imageRunes.attack);
  EXPECT_EQ(list.thunderbolt->image, Conf().imageRunes.thunderbolt);
  EXPECT_FLOAT_EQ(list.coolDown->value, RunesList::skillColdPara);
  EXPECT_FLOAT_EQ(list.armorBreak->value, RunesList::armorBreakdPara);
  EXPECT_EQ(list.attackEnchant->description,
            "スキルを放した後に次の攻撃がエリア魔法ダメージを起こす。");
  EXPECT_EQ(list.critDamage->description, "クリティカルのダメッジが高くなる。（倍）");

  std::vector<int> order;
  for (const RunesRef& r : runes->dicRunes.Entries()) order.push_back(static_cast<int>(r->name));
  std::vector<int> expected;
  for (int kind = 1; kind <= 25; ++kind) expected.push_back(kind);
  // From the 26th place on, the dictionary leaves kind order: 33 comes first, 26 only after 27,
  // and from 34 the two agree again. Sorting the dictionary by kind would break this order, which
  // the offer pool follows.
  for (int kind : {33, 32, 31, 28, 27, 26, 29, 30, 34, 35, 36, 37, 38}) expected.push_back(kind);
  EXPECT_EQ(order, expected);
  // The fixture's Apply calls add without testing it, so a record lacking one has to show up here.
  for (const RunesRef& r : runes->dicRunes.Entries()) EXPECT_TRUE(r->add);
}

// One row per kind: what it changes, by how much at level 1 and at `level` (its stronger
// step, or its second level, or level 1 again at a maximum of 1).
struct ApplyRow {
  RuneName name;
  std::function<float(const UnitBace&)> read;  // a statistic; empty for buff runes
  // For a statistic this is the change the step makes; for a buff rune it is the buff's value
  // itself.
  float atOne;
  int level;
  // Measured from the state after the first application, not from the start: attack gives 20 and
  // then 40 more, not 40 in all. For a buff rune it is again the value held, so 5 and then 20 for
  // マナオーラ.
  float atLevel;
  // A pointer to member lets the static table name a template without a GameConf object; the test
  // resolves it against the live configuration.
  std::string GameConf::RuneBuff::*buff = nullptr;  // buff runes: the template
};

// Returns -1 without an item skill, so a missing skill cannot pass for one with no uses left.
float ItemUses(const UnitBace& u) {
  return u.skills.item ? static_cast<float>(u.skills.item->useTimes) : -1.0f;
}
float SummonUses(const UnitBace& u) {
  return u.skills.itemList.empty() ? -1.0f : static_cast<float>(u.skills.itemList[0]->useTimes);
}

// Holds 37 of the 38 kinds. 魔導書再構築 replaces a skill instead of adding a step, so it is checked by
// hand after the loop that applies the rows.
const std::vector<ApplyRow>& ApplyRows() {
  using B = GameConf::RuneBuff;
  static const std::vector<ApplyRow> rows = {
      {RuneName::攻撃力, [](const UnitBace& u) { return float(u.attack); }, 20, 5, 40},
      {RuneName::魔力, [](const UnitBace& u) { return float(u.magic); }, 100, 4, 200},
      {RuneName::生命力, [](const UnitBace& u) { return float(u.hpMax); }, 100, 4, 200},
      {RuneName::マナ, [](const UnitBace& u) { return float(u.mpMax); }, 250, 2, 250},
      {RuneName::攻撃速度, [](const UnitBace& u) { return u.AttackSpeed(); }, 0.3f, 2, 0.3f},
      {RuneName::防御力, [](const UnitBace& u) { return float(u.armor); }, 10, 2, 20},
      {RuneName::生命回復, [](const UnitBace& u) { return float(u.restoreHp); }, 40, 2, 40},
      {RuneName::会心率, [](const UnitBace& u) { return u.critAttack; }, 0.1f, 5, 0.3f},
      {RuneName::会心ダメッジ, [](const UnitBace& u) { return u.critDamage; }, 0.5f, 4, 1.0f},
      {RuneName::回避率, [](const UnitBace& u) { return u.dodge; }, 0.2f, 2, 0.2f},
      {RuneName::移動速度, [](const UnitBace& u) { return float(u.Move()); }, 100, 2, 100},
      {RuneName::マナ回復, [](const UnitBace& u) { return float(u.restoreMp); }, 20, 2, 20},
      {RuneName::クールダウン, [](const UnitBace& u) { return u.coolDown; }, 0.3f, 2, 0.3f},
      {RuneName::詠唱速度, [](const UnitBace& u) { return u.SkillSpeed(); }, 3, 1, 3},
      {RuneName::防御無視, [](const UnitBace& u) { return u.armorBreak; }, 0.3f, 2, 0.3f},
      {RuneName::弾返防御, [](const UnitBace& u) { return u.armorThorns; }, 0.2f, 2, 0.2f},
      {RuneName::攻撃吸血, [](const UnitBace& u) { return float(u.attackSuck); }, 3, 2, 3},
      {RuneName::魔法吸血, [](const UnitBace& u) { return u.magicSuck; }, 0.2f, 1, 0.2f},
      {RuneName::従者回数, &SummonUses, 1, 1, 1},
      {RuneName::魔導書回数, &ItemUses, 3, 2, 3},
      {RuneName::死霊操作, {}, 0, 2, 0, &B::RuneDeathControl},
      {RuneName::ゲンガー, {}, 0, 2, 0, &B::RuneDoppelganger},
      {RuneName::マナオーラ, {}, 5, 2, 20, &B::RuneManaAura},
      {RuneName::魔導の極み, {}, 500, 1, 500, &B::RuneManaMax},
      {RuneName::深淵の邪眼, {}, 15, 1, 15, &B::RuneEyesAbyss},
      {RuneName::マジックアロー, {}, 0.2f, 2, 0.2f, &B::RuneMagicArrow},
      {RuneName::余震攻撃, {}, 0.3f, 1, 0.3f, &B::RuneAttackAftershock},
      {RuneName::蘇生, {}, 0.3f, 2, 0.3f, &B::RuneRevival},
      {RuneName::ダブルマジック, {}, 1, 2, 4, &B::RuneDoubleMagic},
      {RuneName::警戒本能, {}, 1.2f, 1, 1.2f, &B::RuneAlert},
      {RuneName::バーサーカー, {}, 0.7f, 2, 0.7f, &B::RuneBerserker},
      {RuneName::戦闘リズム, {}, 0.5f, 1, 0.5f, &B::RuneBattleRhythm},
      {RuneName::生贄, {}, 5, 1, 5, &B::RuneSacrifice},
      {RuneName::攻撃クールダウン, {}, 1, 1, 1, &B::RuneAttackCoolDown},
      {RuneName::攻撃付魔, {}, 0.3f, 2, 0.3f, &B::RuneAttackEnchant},
      {RuneName::氷月領域, {}, 10, 2, 20, &B::RuneIceArea},
      {RuneName::サンダーボルト, {}, 100, 2, 100, &B::RuneThunderbolt},
  };
  return rows;
}

TEST_F(RuneCatalogue, EveryApplyOperationAtLevelOneAndAtItsStrongerStep) {
  // Has to be set before MakeHero; without a summoning skill SummonUses would read -1 before and
  // after, and its row could not show a change.
  players->friendPrafe1 = "DarkMage";  // the hero carries the summoning skill
  MakeHero();
  ASSERT_FALSE(hero->skills.itemList.empty());
  for (const ApplyRow& row : ApplyRows()) {
    SCOPED_TRACE(std::string(ToText(row.name)));
    if (row.read) {
      // All rows act on the same hero and nothing is undone between them, so each one is measured
      // against a fresh reading.
      const float before = row.read(*hero);
      Apply(row.name, 1);
      const float afterOne = row.read(*hero);
      EXPECT_NEAR(afterOne - before, row.atOne, 1e-4f);
      // The level is passed directly and those between are skipped: attack goes from level 1 to 5
      // and gains just the 40 of level 5.
      Apply(row.name, row.level);
      EXPECT_NEAR(row.read(*hero) - afterOne, row.atLevel, 1e-4f);
      continue;
    }
    const std::string& name = Conf().runeBuff.*row.buff;
    Apply(row.name, 1);
    BuffBase* buff = BuffOf(name);
    ASSERT_NE(buff, nullptr);
    EXPECT_EQ(buff->buffLv, 1);
    EXPECT_FLOAT_EQ(buff->value, row.atOne);
    EXPECT_EQ(buff->buffLvMax, RunesList::Own(row.name).max);
    EXPECT_EQ(buff->owner.Get(), hero);
    EXPECT_FLOAT_EQ(buff->destroyTime, 0.0f);
    Apply(row.name, row.level);
    EXPECT_EQ(BuffOf(name), buff) << "a second level never makes a second buff";
    // A rune with a maximum of 1 stays at buff level 1 after the second application; the others
    // reach 2.
    EXPECT_EQ(buff->buffLv, std::min(2, buff->buffLvMax));
    EXPECT_FLOAT_EQ(buff->value, row.atLevel);
  }
  // The grimoire rebuilt: a random hero's skill with the hero's item uses + 5, started at once.
  hero->itemTimes = 2;
  // With itemTimes set to 2 just above, the new skill must have 2 + 5 = 7 uses, whatever the
  // earlier rows did.
  Apply(RuneName::魔導書再構築, 1);
  ASSERT_TRUE(hero->skills.item);
  EXPECT_EQ(hero->skills.item->useTimes, 7);
  EXPECT_TRUE(hero->isSkilling);
}

TEST_F(RuneCatalogue, StatisticsComeBackWhenALevelIsTakenBackAndLevelZeroChangesNothing) {
  MakeHero();
  // Keeps current and maximum hit points apart, so that mixing up the two would show.
  hero->SetHp(hero->hpMax - 50);
  for (const ApplyRow& row : ApplyRows()) {
    // Leaves out the buff runes, which have no statistic to read, and the two runes that change a
    // skill's uses.
    if (!row.read || row.name == RuneName::従者回数 || row.name == RuneName::魔導書回数) continue;
    SCOPED_TRACE(std::string(ToText(row.name)));
    const float before = row.read(*hero);
    // Taking back and giving use the same level, or the steps would not cancel: attack taken back
    // at 5 and given at 4 would end at -40 + 20 = -20.
    Apply(row.name, 3, false);
    Apply(row.name, 3, true);
    EXPECT_NEAR(row.read(*hero), before, 1e-4f);
    Apply(row.name, 0);
    EXPECT_NEAR(row.read(*hero), before, 1e-4f);
  }
  // Vitality moves the hit points with the maximum; level 0 writes them back unchanged.
  const int hp = hero->Hp();
  Apply(RuneName::生命力, 1);
  EXPECT_EQ(hero->Hp(), hp + 100);
  Apply(RuneName::生命力, 0);
  EXPECT_EQ(hero->Hp(), hp + 100);
}

TEST_F(RuneCatalogue, ItemRunesOnAUnitWithoutItemSkillsChangeNothing) {
  MakeHero();
  UnitBace& plain = game.TakeUnit("Wolf", 1, nullptr);
  plain.skills.itemList.clear();
  plain.skills.item = nullptr;
  // The record is called directly because Apply always targets the hero, and this unit is not the
  // hero. With the list emptied, the operation must cope with having no first entry to change.
  Record(RuneName::従者回数)->add(&plain, true, 1);
  Record(RuneName::魔導書回数)->add(&plain, true, 1);
  EXPECT_TRUE(plain.skills.itemList.empty());
  EXPECT_EQ(plain.itemTimes, 3);
  // A buff rune's value that follows the level rule is 0 at level 0; the buff comes anyway.
  Record(RuneName::マナオーラ)->add(&plain, true, 0);
  BuffBase* aura = plain.CheckBuffToGet(Conf().runeBuff.RuneManaAura);
  // Stops the test here if the buff is missing, before its value is read through a null pointer.
  ASSERT_NE(aura, nullptr);
  EXPECT_FLOAT_EQ(aura->value, 0.0f);
}

}  // namespace
}  // namespace game::testing
