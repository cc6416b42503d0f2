// The unit family: every kind builds exactly its table rows at each set-up, in the right slots,
// bound to its own operations, and gets fresh records when it comes back from the pool.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "kits/family_roster.h"
#include "kits/family_unit.h"
#include "support/game_world.h"

namespace game {
namespace {

using testing::GameWorld;

const SkillRef& SlotOf(const UnitBace& unit, SkillAni slot) {
  static const SkillRef kNone;
  switch (slot) {
    case SkillAni::attack:
      return unit.skills.attack;
    case SkillAni::skill:
      return unit.skills.skill;
    case SkillAni::ultimate:
      return unit.skills.ultimate;
    default:
      return kNone;
  }
}

SkillOperation BoundOperation(FamilyUnit& unit, SkillAni slot) {
  switch (slot) {
    case SkillAni::attack:
      return SkillOperation::Of<&FamilyUnit::MyAttack>(&unit);
    case SkillAni::skill:
      return SkillOperation::Of<&FamilyUnit::MySkill>(&unit);
    default:
      return SkillOperation::Of<&FamilyUnit::MyUltimate>(&unit);
  }
}

// The unit's records are exactly the kind's rows: values, defaults the table relies on, cleared
// running state and the binding to the slot's own operation.
void ExpectRecordsMatchRows(FamilyUnit& unit, const std::string& kind) {
  for (const FamilySkillRow& row : FamilyRowsOf(unit.Kind())) {
    SCOPED_TRACE(kind + " " + std::string(ToText(row.slot)));
    const SkillRef& record = SlotOf(unit, row.slot);
    ASSERT_TRUE(record);
    const Skill& s = *record;
    EXPECT_EQ(s.skillName, row.skillName);
    EXPECT_EQ(s.aiType, row.aiType);
    EXPECT_FLOAT_EQ(s.spellDistance, row.spellDistance);
    EXPECT_EQ(s.max, row.max);
    EXPECT_FLOAT_EQ(s.coolTime, row.coolTime);
    EXPECT_EQ(s.spell, SpellType::click);
    EXPECT_EQ(s.skillAni, row.slot);
    EXPECT_EQ(s.cost, 0);
    EXPECT_EQ(s.lv, 1);
    EXPECT_FLOAT_EQ(s.nextTime, 1.5f);
    EXPECT_TRUE(s.canMove);
    EXPECT_FLOAT_EQ(s.keepTime, 0.0f);
    EXPECT_EQ(s.useTimes, 0);
    EXPECT_FALSE(s.inIt);
    EXPECT_FALSE(s.desIt);
    EXPECT_FLOAT_EQ(s.nowCoolTime, 0.0f);
    EXPECT_EQ(s.nowNextIndex, 0);
    EXPECT_FALSE(s.isKeeping);
    EXPECT_TRUE(s.skill == BoundOperation(unit, row.slot));
  }
}

TEST(FamilyRoster, SixtyKindsOrderedWithOneAttackEach) {
  const auto kinds = FamilyKinds();
  ASSERT_EQ(kinds.size(), 60u);
  EXPECT_EQ(FamilyRoster().size(), 65u);
  for (size_t i = 1; i < kinds.size(); ++i) EXPECT_LT(kinds[i - 1], kinds[i]);
  for (const UnitName kind : kinds) {
    const auto rows = FamilyRowsOf(kind);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.front().slot, SkillAni::attack) << ToText(kind);
    std::set<SkillAni> slots;
    for (const auto& row : rows) EXPECT_TRUE(slots.insert(row.slot).second) << ToText(kind);
  }
  // The kit kinds build their own skills.
  for (const UnitName kit :
       {UnitName::RookieNight, UnitName::DarkMage, UnitName::GoblinArcher, UnitName::CatMagician,
        UnitName::BakuenMahotukai, UnitName::GhostAcidClaw, UnitName::SkeletonPoisonMage,
        UnitName::SkeletonFireKing}) {
    EXPECT_TRUE(FamilyRowsOf(kit).empty()) << ToText(kit);
  }
}

// Values read off the roster independently of the table in code, where a slip would show.
TEST(FamilyRoster, RowsThatDifferFromTheRest) {
  struct Case {
    UnitName kind;
    SkillAni slot;
    SkillName name;
    AiType ai;
    float reach;
    int max;
    float coolTime;
    bool own;
  };
  const Case cases[] = {
      {UnitName::DragonHead, SkillAni::attack, SkillName::ダークフレーム, AiType::chase, 1.5f, 5,
       0.8f, false},
      {UnitName::GhostHead, SkillAni::skill, SkillName::防御, AiType::chase, 6.0f, 5, 5.0f, false},
      {UnitName::SkeletonIceWarrior, SkillAni::attack, SkillName::ダークフレーム, AiType::keepHome,
       3.0f, 5, 1.2f, true},
      {UnitName::SkeletonLithingArcher, SkillAni::attack, SkillName::ダークフレーム,
       AiType::keepHome, 3.0f, 5, 1.2f, true},
      {UnitName::DeathKnightBlock, SkillAni::attack, SkillName::斬撃, AiType::chase, 1.5f, 5, 0.0f,
       true},
      {UnitName::GhostPhantomBlock, SkillAni::attack, SkillName::斬撃, AiType::random, 1.5f, 5,
       0.0f, false},
      {UnitName::FatGhostSoul, SkillAni::attack, SkillName::斬撃, AiType::runAway, 1.5f, 5, 0.0f,
       false},
      {UnitName::FatSpiderPosion, SkillAni::attack, SkillName::斬撃, AiType::around, 1.5f, 5, 0.0f,
       false},
      {UnitName::OneEyedBatDark, SkillAni::attack, SkillName::ダークフレーム, AiType::pingPud, 6.0f,
       5, 0.0f, false},
      {UnitName::ScarecrowBlue, SkillAni::attack, SkillName::ダークフレーム, AiType::pingPlr, 20.0f,
       5, 0.0f, false},
      {UnitName::TreasureChestMonster, SkillAni::skill, SkillName::防御, AiType::chase, 10.0f, 5,
       5.0f, false},
      {UnitName::KingdomCrossbowman, SkillAni::attack, SkillName::ダークフレーム, AiType::pingPlr,
       20.0f, 5, 0.0f, true},
      {UnitName::KingdomScout, SkillAni::attack, SkillName::ダークフレーム, AiType::chase, 5.0f, 5,
       0.0f, false},
      {UnitName::KingdomSpearman, SkillAni::attack, SkillName::ダークフレーム, AiType::keepHome,
       3.0f, 5, 0.0f, false},
      {UnitName::Bear, SkillAni::ultimate, SkillName::防御, AiType::chase, 3.0f, 2, 5.0f, false},
      {UnitName::Boar, SkillAni::attack, SkillName::斬撃, AiType::chase, 5.0f, 5, 0.0f, false},
      {UnitName::Deer, SkillAni::attack, SkillName::斬撃, AiType::chase, 4.0f, 5, 0.0f, false},
      {UnitName::Deer, SkillAni::ultimate, SkillName::防御, AiType::chase, 10.0f, 2, 5.0f, false},
      {UnitName::FoxCub, SkillAni::skill, SkillName::防御, AiType::chase, 3.0f, 5, 3.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(ToText(c.kind)) + " " + std::string(ToText(c.slot)));
    const FamilySkillRow* found = nullptr;
    for (const auto& row : FamilyRowsOf(c.kind)) {
      if (row.slot == c.slot) found = &row;
    }
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->skillName, c.name);
    EXPECT_EQ(found->aiType, c.ai);
    EXPECT_FLOAT_EQ(found->spellDistance, c.reach);
    EXPECT_EQ(found->max, c.max);
    EXPECT_FLOAT_EQ(found->coolTime, c.coolTime);
    EXPECT_EQ(found->operation == nullptr, c.own);
  }
}

class FamilyUnitsTest : public ::testing::Test {
 protected:
  void SetUp() override { game.CreateManagers(); }
  GameWorld game;
};

// Each kind from its template, twice from the pool: the second life must not see what the first
// did to its records.
TEST_F(FamilyUnitsTest, EveryKindFromThePoolTwiceHasTheTableRecords) {
  for (const UnitName kind : FamilyKinds()) {
    const std::string name(ToText(kind));
    SCOPED_TRACE(name);
    UnitBace& first = game.TakeUnit(name.c_str(), 0, &game.Gm().enemyList);
    auto* unit = dynamic_cast<FamilyUnit*>(&first);
    ASSERT_NE(unit, nullptr) << "template does not carry the kind's class";
    EXPECT_EQ(unit->Kind(), kind);
    EXPECT_EQ(unit->unitName, kind);
    ExpectRecordsMatchRows(*unit, name);

    // Wear the records as a fight would, and keep the old attack record.
    const SkillRef oldAttack = unit->skills.attack;
    for (const auto& row : unit->Rows()) {
      Skill& s = *SlotOf(*unit, row.slot);
      s.nowCoolTime = 3.0f;
      s.nowNextIndex = 1;
      s.disAble = true;
      s.spellDistance = 99.0f;
    }
    unit->SetGroup(nullptr);
    unit->DestroyByPool();

    UnitBace& second = game.TakeUnit(name.c_str(), 0, &game.Gm().enemyList);
    EXPECT_EQ(&second, &first) << "the pool handed out another object";
    EXPECT_NE(second.skills.attack, oldAttack);
    ExpectRecordsMatchRows(*unit, name);
    EXPECT_FALSE(second.skills.attack->disAble);
    second.SetGroup(nullptr);
    second.DestroyByPool();
  }
}

// Slots without a row keep whatever the unit holds; the family fills nothing else.
TEST_F(FamilyUnitsTest, SlotsWithoutARowKeepTheirRecords) {
  UnitBace& wolf = game.TakeUnit("Wolf", 0, nullptr);
  auto held = std::make_shared<Skill>();
  held->skillName = SkillName::防御;
  wolf.skills.skill = held;
  wolf.skills.ultimate = nullptr;
  wolf.Init();
  EXPECT_EQ(wolf.skills.skill, held);
  EXPECT_EQ(wolf.skills.ultimate, nullptr);
  EXPECT_EQ(wolf.skills.passive, nullptr);
  EXPECT_EQ(wolf.skills.item, nullptr);
  ASSERT_TRUE(wolf.skills.attack);
  EXPECT_EQ(wolf.skills.attack->skillName, SkillName::斬撃);
}

}  // namespace
}  // namespace game
