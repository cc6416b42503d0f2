/*
 * Gives each unit kind a distinct C++ type whose sole content is the UnitName passed to the
 * FamilyUnit constructor. What sets the kinds apart is data: the rows stored under that name in
 * family_roster.cpp hold the slot, AI type, distance, cooldown and shared operation. To change how
 * a kind fights, edit its rows rather than its class. A kind that needs an operation of its own
 * gets a null operation in the table and a class in a separate file, as DeathKnightBlock does.
 */
#pragma once
// The unit kinds of the family whose skills all run shared operations: each is named exactly
// like its UnitName and only names itself to the family table. The kinds with operations of
// their own live in their own files.

#include "kits/family_unit.h"

namespace game {

// clang-format off
class DragonHead final : public FamilyUnit { public: DragonHead() : FamilyUnit(UnitName::DragonHead) {} };
// Has two rows, an attack at distance 1.5 and a SkillBlink in the skill slot at distance 6 with a
// 5 second cooldown; the rows must stay adjacent for FamilyRowsOf to return both.
class GhostHead final : public FamilyUnit { public: GhostHead() : FamilyUnit(UnitName::GhostHead) {} };
class MummyHead final : public FamilyUnit { public: MummyHead() : FamilyUnit(UnitName::MummyHead) {} };
class OrcHead final : public FamilyUnit { public: OrcHead() : FamilyUnit(UnitName::OrcHead) {} };
class SkeletonHead final : public FamilyUnit { public: SkeletonHead() : FamilyUnit(UnitName::SkeletonHead) {} };
// Its attack slot runs SkillChargeBullet, an operation it shares with Boar, but with keepHome and
// distance 3 where Boar has chase and 5.
class WerewolfHead final : public FamilyUnit { public: WerewolfHead() : FamilyUnit(UnitName::WerewolfHead) {} };
class ZombieHead final : public FamilyUnit { public: ZombieHead() : FamilyUnit(UnitName::ZombieHead) {} };
class SkeletonAngry final : public FamilyUnit { public: SkeletonAngry() : FamilyUnit(UnitName::SkeletonAngry) {} };
class SkeletonBigHead final : public FamilyUnit { public: SkeletonBigHead() : FamilyUnit(UnitName::SkeletonBigHead) {} };
class EggGolden final : public FamilyUnit { public: EggGolden() : FamilyUnit(UnitName::EggGolden) {} };
class GolemRock final : public FamilyUnit { public: GolemRock() : FamilyUnit(UnitName::GolemRock) {} };
// The one kind whose row uses AttackThirsty in place of AttackNormal; the other values are those
// of an ordinary 1.5 distance chaser.
class BatThirstyBlock final : public FamilyUnit { public: BatThirstyBlock() : FamilyUnit(UnitName::BatThirstyBlock) {} };
// Differs from the plain melee kinds only in its AI type, which is random instead of chase.
class GhostPhantomBlock final : public FamilyUnit { public: GhostPhantomBlock() : FamilyUnit(UnitName::GhostPhantomBlock) {} };
class FatBatUndead final : public FamilyUnit { public: FatBatUndead() : FamilyUnit(UnitName::FatBatUndead) {} };
// Carries a melee attack at distance 1.5 together with the runAway AI type, so the AI type cannot
// be inferred from the operation.
class FatGhostSoul final : public FamilyUnit { public: FatGhostSoul() : FamilyUnit(UnitName::FatGhostSoul) {} };
class FatSpiderPosion final : public FamilyUnit { public: FatSpiderPosion() : FamilyUnit(UnitName::FatSpiderPosion) {} };
class DarkTreant final : public FamilyUnit { public: DarkTreant() : FamilyUnit(UnitName::DarkTreant) {} };
// The only row with pingPud, and the only one that fires Bullet3Small.
class OneEyedBatDark final : public FamilyUnit { public: OneEyedBatDark() : FamilyUnit(UnitName::OneEyedBatDark) {} };
class PlantOneHead final : public FamilyUnit { public: PlantOneHead() : FamilyUnit(UnitName::PlantOneHead) {} };
class ScarecrowBlue final : public FamilyUnit { public: ScarecrowBlue() : FamilyUnit(UnitName::ScarecrowBlue) {} };
// Besides its melee attack it has SkillSpawnTreasure in the skill slot, at distance 10 with a 5
// second cooldown.
class TreasureChestMonster final : public FamilyUnit { public: TreasureChestMonster() : FamilyUnit(UnitName::TreasureChestMonster) {} };
class KingdomArcher final : public FamilyUnit { public: KingdomArcher() : FamilyUnit(UnitName::KingdomArcher) {} };
class KingdomCommander final : public FamilyUnit { public: KingdomCommander() : FamilyUnit(UnitName::KingdomCommander) {} };
class KingdomHalberdier final : public FamilyUnit { public: KingdomHalberdier() : FamilyUnit(UnitName::KingdomHalberdier) {} };
class KingdomHeavyCavalry final : public FamilyUnit { public: KingdomHeavyCavalry() : FamilyUnit(UnitName::KingdomHeavyCavalry) {} };
class KingdomHeavyInfantry final : public FamilyUnit { public: KingdomHeavyInfantry() : FamilyUnit(UnitName::KingdomHeavyInfantry) {} };
class KingdomHeavySwordman final : public FamilyUnit { public: KingdomHeavySwordman() : FamilyUnit(UnitName::KingdomHeavySwordman) {} };
class KingdomHighPriest final : public FamilyUnit { public: KingdomHighPriest() : FamilyUnit(UnitName::KingdomHighPriest) {} };
class KingdomHolyFather final : public FamilyUnit { public: KingdomHolyFather() : FamilyUnit(UnitName::KingdomHolyFather) {} };
class KingdomKnight final : public FamilyUnit { public: KingdomKnight() : FamilyUnit(UnitName::KingdomKnight) {} };
class KingdomLightCavalry final : public FamilyUnit { public: KingdomLightCavalry() : FamilyUnit(UnitName::KingdomLightCavalry) {} };
class KingdomLightInfantry final : public FamilyUnit { public: KingdomLightInfantry() : FamilyUnit(UnitName::KingdomLightInfantry) {} };
class KingdomMage final : public FamilyUnit { public: KingdomMage() : FamilyUnit(UnitName::KingdomMage) {} };
// The table gives it AttackNormal at distance 1.5, unlike KingdomCrossbowman with its distance of
// 20; the name does not decide the range.
class KingdomMountedCrossbowman final : public FamilyUnit { public: KingdomMountedCrossbowman() : FamilyUnit(UnitName::KingdomMountedCrossbowman) {} };
// Also AttackNormal at 1.5, whereas KingdomMage fires BulletNormal at 12.
class KingdomMountedMage final : public FamilyUnit { public: KingdomMountedMage() : FamilyUnit(UnitName::KingdomMountedMage) {} };
class KingdomMountedPaladin final : public FamilyUnit { public: KingdomMountedPaladin() : FamilyUnit(UnitName::KingdomMountedPaladin) {} };
class KingdomMountedPriest final : public FamilyUnit { public: KingdomMountedPriest() : FamilyUnit(UnitName::KingdomMountedPriest) {} };
class KingdomMountedScout final : public FamilyUnit { public: KingdomMountedScout() : FamilyUnit(UnitName::KingdomMountedScout) {} };
class KingdomPaladin final : public FamilyUnit { public: KingdomPaladin() : FamilyUnit(UnitName::KingdomPaladin) {} };
class KingdomPeasant final : public FamilyUnit { public: KingdomPeasant() : FamilyUnit(UnitName::KingdomPeasant) {} };
class KingdomPriest final : public FamilyUnit { public: KingdomPriest() : FamilyUnit(UnitName::KingdomPriest) {} };
class KingdomPrince final : public FamilyUnit { public: KingdomPrince() : FamilyUnit(UnitName::KingdomPrince) {} };
// Shoots BulletArrow like KingdomArcher, but as a chaser at distance 5 rather than with pingPlr at
// 10.
class KingdomScout final : public FamilyUnit { public: KingdomScout() : FamilyUnit(UnitName::KingdomScout) {} };
class KingdomSpearman final : public FamilyUnit { public: KingdomSpearman() : FamilyUnit(UnitName::KingdomSpearman) {} };
class KingdomSwordman final : public FamilyUnit { public: KingdomSwordman() : FamilyUnit(UnitName::KingdomSwordman) {} };
class Burrow final : public FamilyUnit { public: Burrow() : FamilyUnit(UnitName::Burrow) {} };
class Chick final : public FamilyUnit { public: Chick() : FamilyUnit(UnitName::Chick) {} };
class Chicken final : public FamilyUnit { public: Chicken() : FamilyUnit(UnitName::Chicken) {} };
class RabbitRed final : public FamilyUnit { public: RabbitRed() : FamilyUnit(UnitName::RabbitRed) {} };
// Its second row fills the ultimate slot, not the skill slot: SkillAreaShake with a max of 2
// instead of the usual 5.
class Bear final : public FamilyUnit { public: Bear() : FamilyUnit(UnitName::Bear) {} };
class Boar final : public FamilyUnit { public: Boar() : FamilyUnit(UnitName::Boar) {} };
class CougarCub final : public FamilyUnit { public: CougarCub() : FamilyUnit(UnitName::CougarCub) {} };
// Like Bear it pairs an attack with an ultimate of max 2, here SkillShortCleave at distance 4 and
// SkillFarCircleArea at distance 10.
class Deer final : public FamilyUnit { public: Deer() : FamilyUnit(UnitName::Deer) {} };
// Its SkillRandomBlink has a 3 second cooldown, shorter than the 5 seconds of the other second
// rows.
class FoxCub final : public FamilyUnit { public: FoxCub() : FamilyUnit(UnitName::FoxCub) {} };
class Wolf final : public FamilyUnit { public: Wolf() : FamilyUnit(UnitName::Wolf) {} };
class WolfCub final : public FamilyUnit { public: WolfCub() : FamilyUnit(UnitName::WolfCub) {} };
// clang-format on

}  // namespace game
