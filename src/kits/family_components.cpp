/*
 * Binds sixty C++ unit classes to text keys in the component registry, so that a key found in data
 * can lead to the matching class. The classes come from family_kinds.h and from the headers of the
 * kinds with operations of their own, and the keys follow the order of the table in
 * family_roster.cpp. The compiler does not compare the two lists, so a new kind needs its class,
 * its table rows and a line here.
 */
#include "kits/family_components.h"

#include "kits/death_knight_block.h"
#include "kits/family_kinds.h"
#include "kits/kingdom_crossbowman.h"
#include "kits/skeleton_flame_dashers.h"
#include "platform/data/component_registry.h"

namespace game {

void RegisterFamilyUnits(engine::ComponentRegistry& registry) {
  // The key is a plain literal, not derived from the template argument, so a mistyped key still
  // compiles; class name and text have to be kept equal by hand.
  registry.Register<DragonHead>("DragonHead");
  registry.Register<GhostHead>("GhostHead");
  registry.Register<MummyHead>("MummyHead");
  registry.Register<OrcHead>("OrcHead");
  registry.Register<SkeletonHead>("SkeletonHead");
  registry.Register<WerewolfHead>("WerewolfHead");
  registry.Register<ZombieHead>("ZombieHead");
  registry.Register<SkeletonAngry>("SkeletonAngry");
  registry.Register<SkeletonBigHead>("SkeletonBigHead");
  // This kind and the next are not declared in family_kinds.h, and their table rows carry a null
  // operation.
  registry.Register<SkeletonIceWarrior>("SkeletonIceWarrior");
  registry.Register<SkeletonLithingArcher>("SkeletonLithingArcher");
  registry.Register<EggGolden>("EggGolden");
  registry.Register<GolemRock>("GolemRock");
  registry.Register<BatThirstyBlock>("BatThirstyBlock");
  // Its table row has a null operation too; the class overrides MyAttack and forwards to
  // CommonSkillsManager::AttackNormal.
  registry.Register<DeathKnightBlock>("DeathKnightBlock");
  registry.Register<GhostPhantomBlock>("GhostPhantomBlock");
  registry.Register<FatBatUndead>("FatBatUndead");
  registry.Register<FatGhostSoul>("FatGhostSoul");
  // The key repeats the exact spelling of the UnitName enumerator, and templates must carry the
  // same text.
  registry.Register<FatSpiderPosion>("FatSpiderPosion");
  registry.Register<DarkTreant>("DarkTreant");
  registry.Register<OneEyedBatDark>("OneEyedBatDark");
  registry.Register<PlantOneHead>("PlantOneHead");
  registry.Register<ScarecrowBlue>("ScarecrowBlue");
  registry.Register<TreasureChestMonster>("TreasureChestMonster");
  registry.Register<KingdomArcher>("KingdomArcher");
  registry.Register<KingdomCommander>("KingdomCommander");
  // Declared outside family_kinds.h, with a null operation in its row.
  registry.Register<KingdomCrossbowman>("KingdomCrossbowman");
  registry.Register<KingdomHalberdier>("KingdomHalberdier");
  registry.Register<KingdomHeavyCavalry>("KingdomHeavyCavalry");
  registry.Register<KingdomHeavyInfantry>("KingdomHeavyInfantry");
  registry.Register<KingdomHeavySwordman>("KingdomHeavySwordman");
  registry.Register<KingdomHighPriest>("KingdomHighPriest");
  registry.Register<KingdomHolyFather>("KingdomHolyFather");
  registry.Register<KingdomKnight>("KingdomKnight");
  registry.Register<KingdomLightCavalry>("KingdomLightCavalry");
  registry.Register<KingdomLightInfantry>("KingdomLightInfantry");
  registry.Register<KingdomMage>("KingdomMage");
  registry.Register<KingdomMountedCrossbowman>("KingdomMountedCrossbowman");
  registry.Register<KingdomMountedMage>("KingdomMountedMage");
  registry.Register<KingdomMountedPaladin>("KingdomMountedPaladin");
  registry.Register<KingdomMountedPriest>("KingdomMountedPriest");
  registry.Register<KingdomMountedScout>("KingdomMountedScout");
  registry.Register<KingdomPaladin>("KingdomPaladin");
  registry.Register<KingdomPeasant>("KingdomPeasant");
  registry.Register<KingdomPriest>("KingdomPriest");
  registry.Register<KingdomPrince>("KingdomPrince");
  registry.Register<KingdomScout>("KingdomScout");
  registry.Register<KingdomSpearman>("KingdomSpearman");
  registry.Register<KingdomSwordman>("KingdomSwordman");
  registry.Register<Burrow>("Burrow");
  registry.Register<Chick>("Chick");
  registry.Register<Chicken>("Chicken");
  registry.Register<RabbitRed>("RabbitRed");
  registry.Register<Bear>("Bear");
  registry.Register<Boar>("Boar");
  registry.Register<CougarCub>("CougarCub");
  registry.Register<Deer>("Deer");
  registry.Register<FoxCub>("FoxCub");
  registry.Register<Wolf>("Wolf");
  // Sixtieth registration, matching the sixty distinct kinds that family_roster.cpp checks while
  // compiling.
  registry.Register<WolfCub>("WolfCub");
}

}  // namespace game
