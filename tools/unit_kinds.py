"""The per-kind unit data that tools/gen_content.py turns into unit templates and clip sets:
statistics, the primitive look and the timing of the attack clip of every one of the 68 kinds.

Enemy kinds start at level 0 and take their statistics from their role, so that kinds of one
role are alike and the roles rank as the fights need: critters and peasants go down in a hit or
two, soldiers trade blows, knights and block monsters soak, and the hardy kinds are built to
carry a boss room. The six kit kinds are heroes at level 1 with statistics of their own.
"""

from collections import namedtuple

# hpIn, hpLv, attackIn, attackLv, armorIn, moveIn; style: "melee" (the Touch lands at the
# swing), "ranged" (the Touch fires at the release, from the right hand) or "cast" (from the
# middle); attack: the attack clip's length in seconds.
Role = namedtuple("Role", "hp hp_lv attack attack_lv armor move style attack_clip")
ROLES = {
    "critter": Role(60, 18, 6, 2, 0, 300, "melee", 0.6),
    "peasant": Role(90, 26, 8, 3, 0, 260, "melee", 0.8),
    "animal": Role(130, 36, 12, 4, 1, 340, "melee", 0.7),
    "beast": Role(300, 60, 8, 3, 4, 300, "melee", 0.9),
    "head": Role(180, 45, 14, 5, 3, 260, "melee", 0.9),
    "head_shooter": Role(140, 38, 12, 4, 2, 240, "cast", 1.0),
    "skeleton": Role(150, 40, 14, 4, 2, 290, "melee", 0.8),
    "soldier": Role(180, 46, 14, 5, 3, 280, "melee", 0.8),
    "archer": Role(120, 34, 13, 4, 1, 260, "ranged", 0.9),
    "mage": Role(110, 32, 12, 4, 1, 260, "cast", 1.0),
    "heavy": Role(280, 70, 20, 6, 8, 260, "melee", 1.0),
    "block": Role(360, 90, 22, 7, 10, 240, "melee", 1.0),
    "fat": Role(300, 80, 16, 5, 5, 220, "melee", 1.1),
    "fat_shooter": Role(280, 75, 16, 5, 4, 220, "cast", 1.1),
    "hardy": Role(450, 110, 24, 8, 8, 260, "melee", 1.1),
    "hardy_caster": Role(400, 100, 26, 8, 6, 260, "cast", 1.1),
}

# role, look (see gen_content.LOOKS), body colour, accent colour (head, lid, bulb), weapon
# (mesh, colour) or None, size factor, reach (attackDistanceIn: the melee reach, or the range
# a ranged kind keeps to).
Kind = namedtuple("Kind", "role look body accent weapon size reach")

STEEL, WOOD, GOLD_TRIM, DARK = (0.75, 0.75, 0.8), (0.55, 0.35, 0.15), (0.95, 0.8, 0.3), (0.3, 0.15, 0.4)
BLUE_CLOTH, RED_CLOTH, WHITE_CLOTH = (0.2, 0.3, 0.75), (0.7, 0.15, 0.15), (0.9, 0.9, 0.85)
SKIN, BONE = (0.95, 0.8, 0.65), (0.9, 0.9, 0.82)

FAMILY = {
    # Floating heads of the first stage.
    "DragonHead": Kind("head_shooter", "head", (0.7, 0.2, 0.15), (0.85, 0.3, 0.2),
                       ("cone", (1.0, 0.6, 0.1)), 0.9, 1.5),
    "GhostHead": Kind("head", "head", (0.8, 0.8, 0.95), (0.95, 0.95, 1.0), None, 0.9, 1.5),
    "MummyHead": Kind("head_shooter", "head", (0.85, 0.8, 0.6), (0.9, 0.85, 0.7), None, 0.9,
                      10.0),
    "OrcHead": Kind("head", "head", (0.35, 0.5, 0.25), (0.45, 0.6, 0.3), ("box", WOOD), 1.0,
                    1.5),
    "SkeletonHead": Kind("head", "head", BONE, (1.0, 1.0, 0.95), None, 0.9, 1.5),
    "WerewolfHead": Kind("head", "head", (0.45, 0.35, 0.3), (0.6, 0.5, 0.4), None, 1.0, 3.0),
    "ZombieHead": Kind("head", "head", (0.4, 0.55, 0.4), (0.5, 0.65, 0.45), None, 0.95, 1.5),
    # Skeletons.
    "SkeletonAngry": Kind("skeleton", "humanoid", BONE, (1.0, 0.6, 0.5), ("box", STEEL), 1.0,
                          1.5),
    "SkeletonBigHead": Kind("skeleton", "humanoid", BONE, (1.0, 1.0, 0.95),
                            ("cylinder", DARK), 1.1, 6.0),
    "SkeletonIceWarrior": Kind("skeleton", "humanoid", (0.7, 0.85, 0.95), (0.85, 0.95, 1.0),
                               ("box", (0.5, 0.8, 1.0)), 1.05, 3.0),
    "SkeletonLithingArcher": Kind("skeleton", "humanoid", BONE, (0.95, 0.95, 0.6),
                                  ("cone", (1.0, 0.95, 0.4)), 1.0, 3.0),
    # Single monsters and block monsters.
    "EggGolden": Kind("critter", "egg", (0.95, 0.8, 0.25), (1.0, 0.9, 0.5), None, 1.0, 1.5),
    "GolemRock": Kind("hardy", "block", (0.5, 0.47, 0.42), (0.6, 0.57, 0.5), None, 1.3, 2.0),
    "BatThirstyBlock": Kind("block", "block", (0.35, 0.15, 0.2), (0.7, 0.1, 0.15),
                            ("cone", (0.9, 0.9, 0.9)), 1.0, 1.5),
    "DeathKnightBlock": Kind("block", "block", (0.2, 0.2, 0.25), (0.4, 0.1, 0.5),
                             ("box", STEEL), 1.15, 1.5),
    "GhostPhantomBlock": Kind("block", "block", (0.75, 0.75, 0.95), (0.9, 0.9, 1.0), None, 1.0,
                              1.5),
    # Fat monsters.
    "FatBatUndead": Kind("fat_shooter", "fat", (0.35, 0.25, 0.4), (0.5, 0.35, 0.55), None, 1.0,
                         12.0),
    "FatGhostSoul": Kind("fat", "fat", (0.75, 0.85, 0.95), (0.9, 0.95, 1.0), None, 1.0, 1.5),
    "FatSpiderPosion": Kind("fat", "fat", (0.25, 0.4, 0.2), (0.5, 0.85, 0.3), None, 1.0, 1.5),
    "DarkTreant": Kind("hardy_caster", "plant", (0.35, 0.25, 0.15), (0.25, 0.45, 0.2),
                       ("cylinder", (0.3, 0.2, 0.1)), 1.35, 6.0),
    "OneEyedBatDark": Kind("mage", "head", (0.25, 0.15, 0.3), (0.95, 0.9, 0.3), None, 0.8, 6.0),
    "PlantOneHead": Kind("archer", "plant", (0.3, 0.6, 0.25), (0.85, 0.3, 0.5), None, 1.0, 12.0),
    "ScarecrowBlue": Kind("archer", "humanoid", (0.3, 0.4, 0.8), (0.85, 0.75, 0.4),
                          ("cylinder", WOOD), 1.0, 20.0),
    "TreasureChestMonster": Kind("soldier", "chest", (0.6, 0.4, 0.2), GOLD_TRIM, None, 1.0,
                                 1.5),
    # Soldiers of the kingdom.
    "KingdomArcher": Kind("archer", "humanoid", BLUE_CLOTH, SKIN, ("cone", WOOD), 1.0, 10.0),
    "KingdomCommander": Kind("hardy", "humanoid", RED_CLOTH, SKIN, ("box", GOLD_TRIM), 1.15,
                             1.5),
    "KingdomCrossbowman": Kind("archer", "humanoid", BLUE_CLOTH, SKIN, ("box", WOOD), 1.0, 20.0),
    "KingdomHalberdier": Kind("soldier", "humanoid", BLUE_CLOTH, SKIN, ("cylinder", STEEL), 1.0,
                              1.5),
    "KingdomHeavyCavalry": Kind("heavy", "mounted", STEEL, SKIN, ("cylinder", STEEL), 1.0, 1.5),
    "KingdomHeavyInfantry": Kind("heavy", "humanoid", STEEL, SKIN, ("box", STEEL), 1.05, 1.5),
    "KingdomHeavySwordman": Kind("heavy", "humanoid", STEEL, SKIN, ("box", STEEL), 1.05, 1.5),
    "KingdomHighPriest": Kind("mage", "humanoid", WHITE_CLOTH, SKIN, ("cylinder", GOLD_TRIM),
                              1.0, 1.5),
    "KingdomHolyFather": Kind("mage", "humanoid", WHITE_CLOTH, SKIN, ("cylinder", GOLD_TRIM),
                              1.0, 1.5),
    "KingdomKnight": Kind("heavy", "humanoid", STEEL, SKIN, ("box", STEEL), 1.1, 1.5),
    "KingdomLightCavalry": Kind("soldier", "mounted", BLUE_CLOTH, SKIN, ("box", STEEL), 1.0,
                                1.5),
    "KingdomLightInfantry": Kind("soldier", "humanoid", BLUE_CLOTH, SKIN, ("box", STEEL), 1.0,
                                 1.5),
    "KingdomMage": Kind("mage", "humanoid", (0.3, 0.25, 0.7), SKIN, ("cylinder", WOOD), 1.0,
                        12.0),
    "KingdomMountedCrossbowman": Kind("soldier", "mounted", BLUE_CLOTH, SKIN, ("box", WOOD), 1.0,
                                      1.5),
    "KingdomMountedMage": Kind("soldier", "mounted", (0.3, 0.25, 0.7), SKIN, ("cylinder", WOOD),
                               1.0, 1.5),
    "KingdomMountedPaladin": Kind("heavy", "mounted", (0.85, 0.85, 0.9), SKIN,
                                  ("box", GOLD_TRIM), 1.05, 1.5),
    "KingdomMountedPriest": Kind("soldier", "mounted", WHITE_CLOTH, SKIN,
                                 ("cylinder", GOLD_TRIM), 1.0, 1.5),
    "KingdomMountedScout": Kind("soldier", "mounted", (0.3, 0.5, 0.3), SKIN, ("box", STEEL),
                                1.0, 1.5),
    "KingdomPaladin": Kind("heavy", "humanoid", (0.85, 0.85, 0.9), SKIN, ("box", GOLD_TRIM),
                           1.1, 1.5),
    "KingdomPeasant": Kind("peasant", "humanoid", (0.6, 0.5, 0.35), SKIN, ("cylinder", WOOD),
                           0.95, 1.5),
    "KingdomPriest": Kind("peasant", "humanoid", WHITE_CLOTH, SKIN, ("cylinder", WOOD), 0.95,
                          1.5),
    "KingdomPrince": Kind("hardy", "humanoid", (0.55, 0.2, 0.6), SKIN, ("box", GOLD_TRIM), 1.1,
                          1.5),
    "KingdomScout": Kind("archer", "humanoid", (0.3, 0.5, 0.3), SKIN, ("cone", WOOD), 1.0, 5.0),
    "KingdomSpearman": Kind("soldier", "humanoid", BLUE_CLOTH, SKIN, ("cylinder", STEEL), 1.0,
                            3.0),
    "KingdomSwordman": Kind("soldier", "humanoid", BLUE_CLOTH, SKIN, ("box", STEEL), 1.0, 1.5),
    # Animals.
    "Burrow": Kind("critter", "critter", (0.55, 0.4, 0.3), (0.65, 0.5, 0.4), None, 1.0, 1.5),
    "Chick": Kind("critter", "critter", (1.0, 0.9, 0.3), (1.0, 0.6, 0.2), None, 0.8, 1.5),
    "Chicken": Kind("critter", "critter", WHITE_CLOTH, (0.9, 0.2, 0.15), None, 1.0, 1.5),
    "RabbitRed": Kind("critter", "critter", (0.85, 0.3, 0.3), (0.95, 0.85, 0.85), None, 1.0,
                      1.5),
    "Bear": Kind("beast", "beast", (0.4, 0.27, 0.15), (0.5, 0.35, 0.2), None, 1.3, 1.5),
    "Boar": Kind("beast", "beast", (0.4, 0.3, 0.25), (0.9, 0.9, 0.8), None, 1.0, 5.0),
    "CougarCub": Kind("animal", "beast", (0.8, 0.6, 0.35), (0.9, 0.75, 0.5), None, 0.75, 1.5),
    "Deer": Kind("animal", "beast", (0.7, 0.45, 0.25), (0.9, 0.85, 0.7), None, 1.1, 4.0),
    "FoxCub": Kind("animal", "beast", (0.9, 0.45, 0.15), (1.0, 0.95, 0.9), None, 0.7, 1.5),
    "Wolf": Kind("animal", "beast", (0.5, 0.5, 0.55), (0.65, 0.65, 0.7), None, 1.0, 1.5),
    "WolfCub": Kind("critter", "beast", (0.6, 0.6, 0.65), (0.75, 0.75, 0.8), None, 0.7, 1.5),
}

# The two animation-event casters: enemy kinds whose blows are raised by their own clips.
CASTERS = {
    "CatMagician": Kind("hardy_caster", "humanoid", (0.95, 0.7, 0.35), (1.0, 0.85, 0.6),
                        ("cylinder", GOLD_TRIM), 0.9, 8.0),
    "BakuenMahotukai": Kind("hardy_caster", "humanoid", (0.7, 0.15, 0.1), SKIN,
                            ("cylinder", (0.9, 0.3, 0.1)), 1.0, 8.0),
}

# The six kit kinds: heroes at level 1. (lv, hpIn, hpLv, attackIn, attackLv, mpIn, magicIn,
# armorIn, moveIn, attackDistanceIn, body colour, head colour, weapon, size, attack clip, style)
# Style "kit": every hit event at 45 % of its clip from the middle, the timing the kits are
# tuned to.
Hero = namedtuple("Hero", "lv hp hp_lv attack attack_lv mp magic armor move reach body accent "
                          "weapon size attack_clip style")
HEROES = {
    "RookieNight": Hero(1, 560, 60, 42, 9, 200, 20, 10, 320, 1.6, (0.2, 0.3, 0.8),
                        (0.95, 0.8, 0.65), ("box", (0.85, 0.85, 0.9)), 1.0, 0.8, "kit"),
    "DarkMage": Hero(1, 660, 70, 30, 7, 300, 45, 14, 300, 8.0, (0.25, 0.1, 0.35),
                     (0.75, 0.65, 0.8), ("cylinder", (0.4, 0.1, 0.6)), 1.0, 0.9, "kit"),
    "GoblinArcher": Hero(1, 460, 52, 36, 8, 220, 15, 6, 330, 9.0, (0.25, 0.55, 0.2),
                         (0.5, 0.75, 0.35), ("cone", (0.55, 0.35, 0.15)), 0.9, 0.85, "kit"),
    "SkeletonFireKing": Hero(1, 600, 64, 40, 9, 220, 25, 12, 290, 1.8, (0.85, 0.82, 0.75),
                             (0.95, 0.95, 0.9), ("box", (0.9, 0.3, 0.1)), 1.15, 1.0, "kit"),
    "SkeletonPoisonMage": Hero(1, 500, 56, 28, 7, 320, 48, 5, 300, 8.0, (0.8, 0.8, 0.7),
                               (0.9, 0.9, 0.85), ("cylinder", (0.3, 0.8, 0.2)), 1.0, 0.9, "kit"),
    "GhostAcidClaw": Hero(1, 340, 38, 30, 9, 240, 30, 7, 340, 1.6, (0.55, 0.85, 0.75),
                          (0.8, 1.0, 0.9), ("cone", (0.6, 0.95, 0.2)), 1.0, 0.7, "kit"),
}

# Every kind in UnitName order (values 1 to 68).
ORDER = [
    "RookieNight", "DarkMage", "GoblinArcher", "CatMagician", "BakuenMahotukai", "GhostAcidClaw",
    "DragonHead", "GhostHead", "MummyHead", "OrcHead", "SkeletonHead", "WerewolfHead",
    "ZombieHead", "SkeletonAngry", "SkeletonBigHead", "SkeletonPoisonMage", "SkeletonIceWarrior",
    "SkeletonLithingArcher", "SkeletonFireKing", "EggGolden", "GolemRock", "BatThirstyBlock",
    "DeathKnightBlock", "GhostPhantomBlock", "FatBatUndead", "FatGhostSoul", "FatSpiderPosion",
    "DarkTreant", "OneEyedBatDark", "PlantOneHead", "ScarecrowBlue", "TreasureChestMonster",
    "KingdomArcher", "KingdomCommander", "KingdomCrossbowman", "KingdomHalberdier",
    "KingdomHeavyCavalry", "KingdomHeavyInfantry", "KingdomHeavySwordman", "KingdomHighPriest",
    "KingdomHolyFather", "KingdomKnight", "KingdomLightCavalry", "KingdomLightInfantry",
    "KingdomMage", "KingdomMountedCrossbowman", "KingdomMountedMage", "KingdomMountedPaladin",
    "KingdomMountedPriest", "KingdomMountedScout", "KingdomPaladin", "KingdomPeasant",
    "KingdomPriest", "KingdomPrince", "KingdomScout", "KingdomSpearman", "KingdomSwordman",
    "Burrow", "Chick", "Chicken", "RabbitRed", "Bear", "Boar", "CougarCub", "Deer", "FoxCub",
    "Wolf", "WolfCub",
]

assert len(ORDER) == 68 and set(ORDER) == set(FAMILY) | set(CASTERS) | set(HEROES)
assert len(FAMILY) == 60
