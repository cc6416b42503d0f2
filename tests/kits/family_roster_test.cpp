// The unit family: every kind builds exactly its table rows at each set-up, in the right slots,
// bound to its own operations, and gets fresh records when it comes back from the pool.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "kits/common_skills_manager.h"
#include "kits/family_roster.h"
#include "kits/family_unit.h"
#include "support/game_world.h"

namespace game {
namespace {

using testing::GameWorld;

// The roster as tabled, transcribed independently of the table in code.
using CSM = CommonSkillsManager;
// A null operation marks a kind that supplies its own attack instead of a CommonSkillsManager one.
// The roster must hold null there too, since EveryRowAsTabled compares this field like the others.
constexpr CommonOperation kOwn = nullptr;

// Shorthand for the commonest attack row: reach 1.5, max 5, no cool time, chasing. A kind that
// differs in even one value has to use Row, as GolemRock does for its reach of 2 and
// GhostPhantomBlock for its random AI.
FamilySkillRow Melee(UnitName kind) {
  return {kind, SkillAni::attack,  SkillName::斬撃, AiType::chase, 1.5f, 5,
          0.0f, &CSM::AttackNormal};
}
// The three numbers are reach, max and cool time, in that order. They convert into each other
// silently, so a swapped pair still compiles: GhostHead's "6, 5, 5" means reach 6, max 5, cool
// time 5.
FamilySkillRow Row(UnitName kind, SkillAni slot, SkillName name, AiType ai, float reach, int max,
                   float coolTime, CommonOperation operation) {
  return {kind, slot, name, ai, reach, max, coolTime, operation};
}

// Order matters here: EveryRowAsTabled pairs this list with the roster index by index, so a row
// added in a different place makes every row between the two positions fail. Edit it by hand
// together with the roster; deriving one from the other would make the comparison prove nothing.
const std::vector<FamilySkillRow>& Tabled() {
  using enum UnitName;
  constexpr SkillAni atk = SkillAni::attack, skl = SkillAni::skill, ult = SkillAni::ultimate;
  constexpr SkillName flame = SkillName::ダークフレーム, slash = SkillName::斬撃,
                      defend = SkillName::防御;
  // Static, so the list is built on the first call and the returned reference stays valid for the
  // whole run.
  static const std::vector<FamilySkillRow> rows = {
      Row(DragonHead, atk, flame, AiType::chase, 1.5f, 5, 0.8f, &CSM::BulletNormal),
      Melee(GhostHead),
      Row(GhostHead, skl, defend, AiType::chase, 6, 5, 5, &CSM::SkillBlink),
      Row(MummyHead, atk, flame, AiType::keepHome, 10, 5, 0, &CSM::BulletLineMiddle),
      Melee(OrcHead),
      Melee(SkeletonHead),
      Row(WerewolfHead, atk, flame, AiType::keepHome, 3, 5, 0, &CSM::SkillChargeBullet),
      Melee(ZombieHead),
      Melee(SkeletonAngry),
      Row(SkeletonBigHead, atk, flame, AiType::keepHome, 6, 5, 0, &CSM::BulletNormal),
      Row(SkeletonIceWarrior, atk, flame, AiType::keepHome, 3, 5, 1.2f, kOwn),
      Row(SkeletonLithingArcher, atk, flame, AiType::keepHome, 3, 5, 1.2f, kOwn),
      Melee(EggGolden),
      Row(GolemRock, atk, slash, AiType::chase, 2, 5, 0, &CSM::AttackNormal),
      Row(BatThirstyBlock, atk, slash, AiType::chase, 1.5f, 5, 0, &CSM::AttackThirsty),
      Row(DeathKnightBlock, atk, slash, AiType::chase, 1.5f, 5, 0, kOwn),
      Row(GhostPhantomBlock, atk, slash, AiType::random, 1.5f, 5, 0, &CSM::AttackNormal),
      Row(FatBatUndead, atk, flame, AiType::pingPlr, 12, 5, 0, &CSM::BulletAoeLarge),
      Row(FatGhostSoul, atk, slash, AiType::runAway, 1.5f, 5, 0, &CSM::AttackNormal),
      Row(FatSpiderPosion, atk, slash, AiType::around, 1.5f, 5, 0, &CSM::AttackNormal),
      Row(DarkTreant, atk, flame, AiType::pingPlr, 6, 5, 0, &CSM::BulletAoeLarge),
      Row(OneEyedBatDark, atk, flame, AiType::pingPud, 6, 5, 0, &CSM::Bullet3Small),
      Row(PlantOneHead, atk, flame, AiType::pingPlr, 12, 5, 0, &CSM::BulletNormal),
      Row(ScarecrowBlue, atk, flame, AiType::pingPlr, 20, 5, 0, &CSM::BulletNormal),
      Melee(TreasureChestMonster),
      Row(TreasureChestMonster, skl, defend, AiType::chase, 10, 5, 5, &CSM::SkillSpawnTreasure),
      Row(KingdomArcher, atk, flame, AiType::pingPlr, 10, 5, 0, &CSM::BulletArrow),
      Melee(KingdomCommander),
      Row(KingdomCrossbowman, atk, flame, AiType::pingPlr, 20, 5, 0, kOwn),
      Melee(KingdomHalberdier),
      Melee(KingdomHeavyCavalry),
      Melee(KingdomHeavyInfantry),
      Melee(KingdomHeavySwordman),
      Melee(KingdomHighPriest),
      Melee(KingdomHolyFather),
      Melee(KingdomKnight),
      Melee(KingdomLightCavalry),
      Melee(KingdomLightInfantry),
      Row(KingdomMage, atk, flame, AiType::pingPlr, 12, 5, 0, &CSM::BulletNormal),
      Melee(KingdomMountedCrossbowman),
      Melee(KingdomMountedMage),
      Melee(KingdomMountedPaladin),
      Melee(KingdomMountedPriest),
      Melee(KingdomMountedScout),
      Melee(KingdomPaladin),
      Melee(KingdomPeasant),
      Melee(KingdomPriest),
      Melee(KingdomPrince),
      Row(KingdomScout, atk, flame, AiType::chase, 5, 5, 0, &CSM::BulletArrow),
      Row(KingdomSpearman, atk, flame, AiType::keepHome, 3, 5, 0, &CSM::SkillCharge),
      Melee(KingdomSwordman),
      Melee(Burrow),
      Melee(Chick),
      Melee(Chicken),
      Melee(RabbitRed),
      Melee(Bear),
      Row(Bear, ult, defend, AiType::chase, 3, 2, 5, &CSM::SkillAreaShake),
      Row(Boar, atk, slash, AiType::chase, 5, 5, 0, &CSM::SkillChargeBullet),
      Melee(CougarCub),
      Row(Deer, atk, slash, AiType::chase, 4, 5, 0, &CSM::SkillShortCleave),
      Row(Deer, ult, defend, AiType::chase, 10, 2, 5, &CSM::SkillFarCircleArea),
      Melee(FoxCub),
      Row(FoxCub, skl, defend, AiType::chase, 3, 5, 3, &CSM::SkillRandomBlink),
      Melee(Wolf),
      Melee(WolfCub),
  };
  return rows;
}

// Collects a kind's rows by scanning the whole list, keeping table order: Deer gives its attack
// row, then its ultimate row. A kind that isn't tabled gives an empty vector, which the caller has
// to reject.
std::vector<FamilySkillRow> TabledFor(UnitName kind) {
  std::vector<FamilySkillRow> out;
  for (const FamilySkillRow& row : Tabled()) {
    if (row.kind == kind) out.push_back(row);
  }
  return out;
}

// Returns the unit's own reference, not a copy, so a caller can change the record behind it. Slots
// the family doesn't use yield an empty reference, held in a static so that it outlives the call.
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

// Builds the delegate a slot is expected to hold, for comparison only; nothing is run. It ties
// both the method and this very unit, so a record bound to another unit's method should not match.
// Any slot other than attack and skill is taken as ultimate, which suffices because the table uses
// just those three.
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
  // The expectations come from the transcribed list, not from the unit's Rows(), so an error in
  // the roster can't confirm itself. The check for emptiness keeps the loop below from passing
  // without comparing anything.
  const std::vector<FamilySkillRow> rows = TabledFor(unit.Kind());
  ASSERT_FALSE(rows.empty());
  for (const FamilySkillRow& row : rows) {
    SCOPED_TRACE(kind + " " + std::string(ToText(row.slot)));
    const SkillRef& record = SlotOf(unit, row.slot);
    ASSERT_TRUE(record);
    const Skill& s = *record;
    EXPECT_EQ(s.skillName, row.skillName);
    EXPECT_EQ(s.aiType, row.aiType);
    EXPECT_FLOAT_EQ(s.spellDistance, row.spellDistance);
    EXPECT_EQ(s.max, row.max);
    EXPECT_FLOAT_EQ(s.coolTime, row.coolTime);
    // From here on the values have no column in the table: they must be the same for each family
    // record, whatever its row says.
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
    // Running state. On a unit's second life these lines catch leftovers, as the pool test sets
    // the cool time to 3 and the next index to 1 beforehand.
    EXPECT_FLOAT_EQ(s.nowCoolTime, 0.0f);
    EXPECT_EQ(s.nowNextIndex, 0);
    EXPECT_FALSE(s.isKeeping);
    // Rows with a null operation are bound to the slot's method as well, so this can't tell which
    // shared operation lies behind it; EveryRowAsTabled covers that.
    EXPECT_TRUE(s.skill == BoundOperation(unit, row.slot));
  }
}

TEST(FamilyRoster, SixtyKindsOrderedWithOneAttackEach) {
  const auto kinds = FamilyKinds();
  ASSERT_EQ(kinds.size(), 60u);
  // 60 attack rows plus five second records: GhostHead, TreasureChestMonster and FoxCub have a
  // skill, Bear and Deer an ultimate.
  EXPECT_EQ(FamilyRoster().size(), 65u);
  // Strictly less, so this proves both ascending order and the absence of duplicates.
  for (size_t i = 1; i < kinds.size(); ++i) EXPECT_LT(kinds[i - 1], kinds[i]);
  for (const UnitName kind : kinds) {
    const auto rows = FamilyRowsOf(kind);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.front().slot, SkillAni::attack) << ToText(kind);
    std::set<SkillAni> slots;
    // insert reports false for a slot already seen, so two rows of one kind competing for the same
    // slot fail here.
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

// The table in code is the roster, row by row, operations included.
TEST(FamilyRoster, EveryRowAsTabled) {
  const auto code = FamilyRoster();
  const auto& tabled = Tabled();
  // Must stop the test on a mismatch, because the loop indexes both tables with the same i.
  ASSERT_EQ(code.size(), tabled.size());
  for (size_t i = 0; i < code.size(); ++i) {
    const FamilySkillRow& got = code[i];
    const FamilySkillRow& want = tabled[i];
    SCOPED_TRACE(std::string(ToText(want.kind)) + " " + std::string(ToText(want.slot)));
    EXPECT_EQ(got.kind, want.kind);
    EXPECT_EQ(got.slot, want.slot);
    EXPECT_EQ(got.skillName, want.skillName);
    EXPECT_EQ(got.aiType, want.aiType);
    EXPECT_FLOAT_EQ(got.spellDistance, want.spellDistance);
    EXPECT_EQ(got.max, want.max);
    EXPECT_FLOAT_EQ(got.coolTime, want.coolTime);
    EXPECT_TRUE(got.operation == want.operation);
  }
}

class FamilyUnitsTest : public ::testing::Test {
 protected:
  // Managers have to exist before a unit is taken. GoogleTest builds a new fixture for each test,
  // so each one starts with its own world and pool.
  void SetUp() override { game.CreateManagers(); }
  GameWorld game;
};

// Each kind from its template, twice from the pool: the second life must not see what the first
// did to its records.
TEST_F(FamilyUnitsTest, EveryKindFromThePoolTwiceHasTheTableRecords) {
  for (const UnitName kind : FamilyKinds()) {
    const std::string name(ToText(kind));
    SCOPED_TRACE(name);
    // The template is looked up by the kind's text, so ToText and the template names have to
    // agree.
    UnitBace& first = game.TakeUnit(name.c_str(), 0, &game.Gm().enemyList);
    auto* unit = dynamic_cast<FamilyUnit*>(&first);
    ASSERT_NE(unit, nullptr) << "template does not carry the kind's class";
    EXPECT_EQ(unit->Kind(), kind);
    EXPECT_EQ(unit->unitName, kind);
    ExpectRecordsMatchRows(*unit, name);

    // Wear the records as a fight would, and keep the old attack record.
    const SkillRef oldAttack = unit->skills.attack;
    // Spoils both running state and a table value: a reach of 99 surviving into the second life
    // would show that the record was reused, not rebuilt.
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
    // The rest relies on this: with another object, the second round would say nothing about
    // reuse, and `unit` would no longer point at the unit just taken.
    EXPECT_EQ(&second, &first) << "the pool handed out another object";
    // Holding oldAttack keeps the first record alive, so a new one can't land at the same address
    // and look like the old.
    EXPECT_NE(second.skills.attack, oldAttack);
    ExpectRecordsMatchRows(*unit, name);
    // Checked separately because ExpectRecordsMatchRows doesn't look at disAble.
    EXPECT_FALSE(second.skills.attack->disAble);
    second.SetGroup(nullptr);
    second.DestroyByPool();
  }
}

// Slots without a row keep whatever the unit holds; the family fills nothing else.
TEST_F(FamilyUnitsTest, SlotsWithoutARowKeepTheirRecords) {
  // Wolf has an attack row and nothing else, which leaves its skill and ultimate slots for the
  // test to fill.
  UnitBace& wolf = game.TakeUnit("Wolf", 0, nullptr);
  auto held = std::make_shared<Skill>();
  held->skillName = SkillName::防御;
  wolf.skills.skill = held;
  wolf.skills.ultimate = nullptr;
  // Runs the set-up again over the altered slots. The held skill must come through as the same
  // object and the emptied ultimate must stay empty, while the attack is present with its tabled
  // name.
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
