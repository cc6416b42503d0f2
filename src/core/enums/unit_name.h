#pragma once
// The kind of a unit. Every value but `no` names the unit class of the same name, and the player
// manager indexes unit templates by it; a hero's rune save file is "Rune" + ToText(kind) + ".json".

#include "core/enums/enum_table.h"

namespace game {

// clang-format off
#define GAME_UNIT_NAME_LIST(X)                                                               \
  X(no, 0) X(RookieNight, 1) X(DarkMage, 2) X(GoblinArcher, 3) X(CatMagician, 4)             \
  X(BakuenMahotukai, 5) X(GhostAcidClaw, 6) X(DragonHead, 7) X(GhostHead, 8) X(MummyHead, 9) \
  X(OrcHead, 10) X(SkeletonHead, 11) X(WerewolfHead, 12) X(ZombieHead, 13)                   \
  X(SkeletonAngry, 14) X(SkeletonBigHead, 15) X(SkeletonPoisonMage, 16)                      \
  X(SkeletonIceWarrior, 17) X(SkeletonLithingArcher, 18) X(SkeletonFireKing, 19)             \
  X(EggGolden, 20) X(GolemRock, 21) X(BatThirstyBlock, 22) X(DeathKnightBlock, 23)           \
  X(GhostPhantomBlock, 24) X(FatBatUndead, 25) X(FatGhostSoul, 26) X(FatSpiderPosion, 27)    \
  X(DarkTreant, 28) X(OneEyedBatDark, 29) X(PlantOneHead, 30) X(ScarecrowBlue, 31)           \
  X(TreasureChestMonster, 32) X(KingdomArcher, 33) X(KingdomCommander, 34)                   \
  X(KingdomCrossbowman, 35) X(KingdomHalberdier, 36) X(KingdomHeavyCavalry, 37)              \
  X(KingdomHeavyInfantry, 38) X(KingdomHeavySwordman, 39) X(KingdomHighPriest, 40)           \
  X(KingdomHolyFather, 41) X(KingdomKnight, 42) X(KingdomLightCavalry, 43)                   \
  X(KingdomLightInfantry, 44) X(KingdomMage, 45) X(KingdomMountedCrossbowman, 46)            \
  X(KingdomMountedMage, 47) X(KingdomMountedPaladin, 48) X(KingdomMountedPriest, 49)         \
  X(KingdomMountedScout, 50) X(KingdomPaladin, 51) X(KingdomPeasant, 52)                     \
  X(KingdomPriest, 53) X(KingdomPrince, 54) X(KingdomScout, 55) X(KingdomSpearman, 56)       \
  X(KingdomSwordman, 57) X(Burrow, 58) X(Chick, 59) X(Chicken, 60) X(RabbitRed, 61)          \
  X(Bear, 62) X(Boar, 63) X(CougarCub, 64) X(Deer, 65) X(FoxCub, 66) X(Wolf, 67)             \
  X(WolfCub, 68)
GAME_DEFINE_ENUM(UnitName, GAME_UNIT_NAME_LIST)
// clang-format on
#undef GAME_UNIT_NAME_LIST

}  // namespace game
