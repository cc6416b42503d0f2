/*
 * Holds the skill table of the unit family and answers queries on it: the whole table, the rows of
 * one kind, the list of kinds, and the conversion of a row into a skill record. The kind list is
 * derived from the table during compilation, so the two cannot drift apart. Everything rests on
 * one ordering rule: rows of the same kind stand next to each other, because both the list builder
 * and the row lookup work on unbroken runs. The operation pointer stays in the row and is not part
 * of the conversion, so whoever builds a skill has to take it from there.
 */
#include "kits/family_roster.h"

#include <algorithm>
#include <array>

#include "kits/common_skills_manager.h"
#include "kits/kit_support.h"

namespace game {
namespace {

// clang-format off
constexpr FamilySkillRow kRoster[] = {
    // kind, slot, skillName, aiType, spellDistance, max, coolTime, operation
    {UnitName::DragonHead, SkillAni::attack, SkillName::ダークフレーム, AiType::chase, 1.5f, 5, 0.8f, &CommonSkillsManager::BulletNormal},
    {UnitName::GhostHead, SkillAni::attack, SkillName::斬撃, AiType::chase, 1.5f, 5, 0.0f, &CommonSkillsManager::AttackNormal},
    {UnitName::GhostHead, SkillAni::skill, SkillName::防御, AiType::chase, 6.0f, 5, 5.0f, &CommonSkillsManager::SkillBlink},
    {UnitName::MummyHead, SkillAni::attack, SkillName::ダークフレーム, AiType::keepHome, 10.0f, 5, 0.0f, &CommonSkillsManager::BulletLineMiddle},
    {UnitName::OrcHead, SkillAni::attack, SkillName::斬撃, AiType::chase, 1.5f, 5, 0.0f, &CommonSkillsManager::AttackNormal},
    {UnitName::SkeletonHead, SkillAni::attack, SkillName::斬撃, AiType::chase, 1.5f, 5, 0.0f, &CommonSkillsManager::AttackNormal},
    {UnitName::WerewolfHead, SkillAni::attack, SkillName::ダークフレーム, AiType::keepHome, 3.0f, 5, 0.0f, &CommonSkillsManager::SkillChargeBullet},
    {UnitName::ZombieHead, SkillAni::attack, SkillName::斬撃, AiType::chase, 1.5f, 5, 0.0f, &CommonSkillsManager::AttackNormal},
    {UnitName::SkeletonAngry, SkillAni::attack, SkillName::斬撃, AiType::chase, 1.5f, 5, 0.0f, &CommonSkillsManager::AttackNormal},
    {UnitName::SkeletonBigHead, SkillAni::attack, SkillName::ダークフレーム, AiType::keepHome, 6.0f, 5, 0.0f, &CommonSkillsManager::BulletNormal},
    {UnitName::SkeletonIceWarrior, SkillAni::attack, SkillName::ダークフレーム, AiType::keepHome, 3.0f, 5, 1.2f, nullptr},
    {UnitName::SkeletonLithingArcher, SkillAni::attack, SkillName::ダークフレーム, AiType::keepHome, 3.0f, 5, 1.2f, nullptr},
    {UnitName::EggGolden, SkillAni::attack, SkillName::斬撃, AiType::chase, 1.5f, 5, 0.0f, &CommonSkillsManager::AttackNormal},
    {UnitName::GolemRock, SkillAni::attack, SkillName::斬撃, AiType::chase, 2.0f, 5, 0.0f, &CommonSkillsManager::AttackNormal},
    {UnitName::BatThirstyBlock, SkillAni::attack, SkillName::斬撃, AiType::chase, 1.5f, 5, 0.0f, &CommonSkillsManager::AttackThirsty},
    {UnitName::DeathKnightBlock, SkillAni::attack, SkillName::斬撃, AiType::chase, 1.5f, 5, 0.0f, nullptr},
    {UnitName::GhostPhantomBlock, SkillAni::attack, SkillName::斬撃, AiType::random, 1.5f, 5, 0.0f, &CommonSkillsManager::AttackNormal},
    {UnitName::FatBatUndead, SkillAni::attack, SkillName::ダークフレーム, AiType::pingPlr, 12.0f, 5, 0.0f, &CommonSkillsManager::BulletAoeLarge},
    {UnitName::FatGhostSoul, SkillAni::attack, SkillName::斬撃, AiType::runAway, 1.5f, 5, 0.0f, &CommonSkillsManager::AttackNormal},
    {UnitName::FatSpiderPosion, SkillAni::attack, SkillName::斬撃, AiType::around, 1.5f, 5, 0.0f, &CommonSkillsManager::AttackNormal},
    {UnitName::DarkTreant, SkillAni::attack, SkillName::ダークフレーム, AiType::pingPlr, 6.0f, 5, 0.0f, &CommonSkillsManager::BulletAoeLarge},
    {UnitName::OneEyedBatDark, SkillAni::attack, SkillName::ダークフレーム, AiType::pingPud, 6.0f, 5, 0.0f, &CommonSkillsManager::Bullet3Small},
    {UnitName::PlantOneHead, SkillAni::attack, SkillName::ダークフレーム, AiType::pingPlr, 12.0f, 5, 0.0f, &CommonSkillsManager::BulletNormal},
    {UnitName::ScarecrowBlue, SkillAni::attack, SkillName::ダークフレーム, AiType::pingPlr, 20.0f, 5, 0.0f, &CommonSkillsManager::BulletNormal},
    {UnitName::TreasureChestMonster, SkillAni::attack, SkillName::斬撃, AiType::chase, 1.5f, 5, 0.0f, &CommonSkillsManager::AttackNormal},
    {UnitName::TreasureChestMonster, SkillAni::skill, SkillName::防御, AiType::chase, 10.0f, 5, 5.0f, &CommonSkillsManager::SkillSpawnTreasure},
    {UnitName::KingdomArcher, SkillAni::attack, SkillName::ダークフレーム, AiType::pingPlr, 10.0f, 5, 0.0f, &CommonSkillsManager::BulletArrow},
    {UnitName::KingdomCommander, SkillAni::attack, SkillName::斬撃, AiType::chase, 1.5f, 5, 0.0f, &CommonSkillsManager::AttackNormal},
    {UnitName::KingdomCrossbowman, SkillAni::attack, SkillName::ダークフレーム, AiType::pingPlr, 20.0f, 5, 0.0f, nullptr},
    {UnitName::KingdomHalberdier, SkillAni::attack, SkillName::斬撃, AiType::chase, 1.5f, 5, 0.0f, &CommonSkillsManager::AttackNormal},
    {UnitName::KingdomHeavyCavalry, SkillAni::attack, SkillName::斬撃, AiType::chase, 1.5f, 5, 0.0f, &CommonSkillsManager::AttackNormal},
    {UnitName::KingdomHeavyInfantry, SkillAni::attack, SkillName::斬撃, AiType::chase, 1.5f, 5, 0.0f, &CommonSkillsManager::AttackNormal},
    {UnitName::KingdomHeavySwordman, SkillAni::attack, SkillName::斬撃, AiType::chase, 1.5f, 5, 0.0f, &CommonSkillsManager::AttackNormal},
    {UnitName::KingdomHighPriest, SkillAni::attack, SkillName::斬撃, AiType::chase, 1.5f, 5, 0.0f, &CommonSkillsManager::AttackNormal},
    {UnitName::KingdomHolyFather, SkillAni::attack, SkillName::斬撃, AiType::chase, 1.5f, 5, 0.0f, &CommonSkillsManager::AttackNormal},
    {UnitName::KingdomKnight, SkillAni::attack, SkillName::斬撃, AiType::chase, 1.5f, 5, 0.0f, &CommonSkillsManager::AttackNormal},
    {UnitName::KingdomLightCavalry, SkillAni::attack, SkillName::斬撃, AiType::chase, 1.5f, 5, 0.0f, &CommonSkillsManager::AttackNormal},
    {UnitName::KingdomLightInfantry, SkillAni::attack, SkillName::斬撃, AiType::chase, 1.5f, 5, 0.0f, &CommonSkillsManager::AttackNormal},
    {UnitName::KingdomMage, SkillAni::attack, SkillName::ダークフレーム, AiType::pingPlr, 12.0f, 5, 0.0f, &CommonSkillsManager::BulletNormal},
    {UnitName::KingdomMountedCrossbowman, SkillAni::attack, SkillName::斬撃, AiType::chase, 1.5f, 5, 0.0f, &CommonSkillsManager::AttackNormal},
    {UnitName::KingdomMountedMage, SkillAni::attack, SkillName::斬撃, AiType::chase, 1.5f, 5, 0.0f, &CommonSkillsManager::AttackNormal},
    {UnitName::KingdomMountedPaladin, SkillAni::attack, SkillName::斬撃, AiType::chase, 1.5f, 5, 0.0f, &CommonSkillsManager::AttackNormal},
    {UnitName::KingdomMountedPriest, SkillAni::attack, SkillName::斬撃, AiType::chase, 1.5f, 5, 0.0f, &CommonSkillsManager::AttackNormal},
    {UnitName::KingdomMountedScout, SkillAni::attack, SkillName::斬撃, AiType::chase, 1.5f, 5, 0.0f, &CommonSkillsManager::AttackNormal},
    {UnitName::KingdomPaladin, SkillAni::attack, SkillName::斬撃, AiType::chase, 1.5f, 5, 0.0f, &CommonSkillsManager::AttackNormal},
    {UnitName::KingdomPeasant, SkillAni::attack, SkillName::斬撃, AiType::chase, 1.5f, 5, 0.0f, &CommonSkillsManager::AttackNormal},
    {UnitName::KingdomPriest, SkillAni::attack, SkillName::斬撃, AiType::chase, 1.5f, 5, 0.0f, &CommonSkillsManager::AttackNormal},
    {UnitName::KingdomPrince, SkillAni::attack, SkillName::斬撃, AiType::chase, 1.5f, 5, 0.0f, &CommonSkillsManager::AttackNormal},
    {UnitName::KingdomScout, SkillAni::attack, SkillName::ダークフレーム, AiType::chase, 5.0f, 5, 0.0f, &CommonSkillsManager::BulletArrow},
    {UnitName::KingdomSpearman, SkillAni::attack, SkillName::ダークフレーム, AiType::keepHome, 3.0f, 5, 0.0f, &CommonSkillsManager::SkillCharge},
    {UnitName::KingdomSwordman, SkillAni::attack, SkillName::斬撃, AiType::chase, 1.5f, 5, 0.0f, &CommonSkillsManager::AttackNormal},
    {UnitName::Burrow, SkillAni::attack, SkillName::斬撃, AiType::chase, 1.5f, 5, 0.0f, &CommonSkillsManager::AttackNormal},
    {UnitName::Chick, SkillAni::attack, SkillName::斬撃, AiType::chase, 1.5f, 5, 0.0f, &CommonSkillsManager::AttackNormal},
    {UnitName::Chicken, SkillAni::attack, SkillName::斬撃, AiType::chase, 1.5f, 5, 0.0f, &CommonSkillsManager::AttackNormal},
    {UnitName::RabbitRed, SkillAni::attack, SkillName::斬撃, AiType::chase, 1.5f, 5, 0.0f, &CommonSkillsManager::AttackNormal},
    {UnitName::Bear, SkillAni::attack, SkillName::斬撃, AiType::chase, 1.5f, 5, 0.0f, &CommonSkillsManager::AttackNormal},
    {UnitName::Bear, SkillAni::ultimate, SkillName::防御, AiType::chase, 3.0f, 2, 5.0f, &CommonSkillsManager::SkillAreaShake},
    {UnitName::Boar, SkillAni::attack, SkillName::斬撃, AiType::chase, 5.0f, 5, 0.0f, &CommonSkillsManager::SkillChargeBullet},
    {UnitName::CougarCub, SkillAni::attack, SkillName::斬撃, AiType::chase, 1.5f, 5, 0.0f, &CommonSkillsManager::AttackNormal},
    {UnitName::Deer, SkillAni::attack, SkillName::斬撃, AiType::chase, 4.0f, 5, 0.0f, &CommonSkillsManager::SkillShortCleave},
    {UnitName::Deer, SkillAni::ultimate, SkillName::防御, AiType::chase, 10.0f, 2, 5.0f, &CommonSkillsManager::SkillFarCircleArea},
    {UnitName::FoxCub, SkillAni::attack, SkillName::斬撃, AiType::chase, 1.5f, 5, 0.0f, &CommonSkillsManager::AttackNormal},
    {UnitName::FoxCub, SkillAni::skill, SkillName::防御, AiType::chase, 3.0f, 5, 3.0f, &CommonSkillsManager::SkillRandomBlink},
    {UnitName::Wolf, SkillAni::attack, SkillName::斬撃, AiType::chase, 1.5f, 5, 0.0f, &CommonSkillsManager::AttackNormal},
    {UnitName::WolfCub, SkillAni::attack, SkillName::斬撃, AiType::chase, 1.5f, 5, 0.0f, &CommonSkillsManager::AttackNormal},
};
// clang-format on

constexpr auto kKinds = [] {
  // The size must equal the number of distinct kinds. A sixty-first would write past the end,
  // which is not allowed in a constant expression, so the build stops. The empty braces zero every
  // element, which the check after the lambda depends on when there are too few.
  std::array<UnitName, 60> kinds{};
  // Number of kinds stored so far, and so also the index of the next free element.
  std::size_t count = 0;
  for (const FamilySkillRow& row : kRoster) {
    // Comparing with the last stored kind is enough to drop repeats because rows of one kind are
    // adjacent. DragonHead is stored at 0 and GhostHead at 1; the second GhostHead row equals
    // kinds[1] and is skipped, so MummyHead lands at 2. The count test comes first so that
    // kinds[count - 1] is not read before anything is stored.
    if (count == 0 || kinds[count - 1] != row.kind) kinds[count++] = row.kind;
  }
  // The lambda is called on the spot, and its result becomes the constant, with the kinds in table
  // order.
  return kinds;
}();
// Catches a table with fewer than sixty kinds: the last element would then still be zero, which
// this test detects as long as UnitName::no is the zero enumerator. When adding or removing a
// kind, change the array size with it.
static_assert(kKinds.back() != UnitName::no, "the table names sixty kinds");

}  // namespace

// The span views the constant table itself, which has static storage, so it and references to its
// rows stay valid for the whole run. It has 65 rows for sixty kinds, since five kinds have two.
std::span<const FamilySkillRow> FamilyRoster() {
  return kRoster;
}

// Finds the run of rows for one kind with two linear searches and returns a view into the table,
// without copying. Bear gives two rows, attack then ultimate; OrcHead gives one. A kind that the
// table does not name gives an empty span, so callers must check before taking the first row.
std::span<const FamilySkillRow> FamilyRowsOf(UnitName kind) {
  // Stops at the first row of the kind, or at the end of the table if there is none.
  const auto first = std::find_if(std::begin(kRoster), std::end(kRoster),
                                  [kind](const FamilySkillRow& row) { return row.kind == kind; });
  // Starts from the first match and stops at the first row of another kind, so a row of the same
  // kind placed further down would be left out. When nothing matched, the search starts at the end
  // and returns the end at once.
  const auto last = std::find_if(first, std::end(kRoster),
                                 [kind](const FamilySkillRow& row) { return row.kind != kind; });
  // A half-open range: last is one past the final row, and first equal to last means no rows.
  return {first, last};
}

// Lists each kind once, however many rows it has, in the order of the table. The span points at a
// compile-time constant, so calls cost nothing and the result does not expire.
std::span<const UnitName> FamilyKinds() {
  return kKinds;
}

// Translates a table row into the general SkillRow. Every family skill gets SpellType::click,
// whatever its slot; kind and operation are dropped. The Bear ultimate, for example, becomes slot
// ultimate, chase, distance 3, max 2, cooldown 5.
SkillRow FamilySkill(const FamilySkillRow& row) {
  // Designated initialisers have to follow the order in which SkillRow declares its members, so
  // reordering that struct breaks this line at compile time. Members not named here take their
  // defaults.
  return {.name = row.skillName,
          .spell = SpellType::click,
          .slot = row.slot,
          .aiType = row.aiType,
          .spellDistance = row.spellDistance,
          .max = row.max,
          .coolTime = row.coolTime};
}

// Builds the skill record for one row by way of FamilySkill. The result knows nothing of the row's
// operation, so a caller that wants the skill to act must bind that separately and allow for rows
// where it is null.
SkillRef MakeFamilySkill(const FamilySkillRow& row) {
  return MakeSkill(FamilySkill(row));
}

}  // namespace game
