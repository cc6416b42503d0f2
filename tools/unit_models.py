"""The look of the 68 unit kinds: a model of primitive parts for every kind (data/models/) and
the part tracks that move it in every clip of the kind's clip set (data/clips/).

A model is built per family from the kind's entry in tools/unit_kinds.py (its colours, weapon
and size), at size 1, then scaled by the kind's size. Part names are shared within a rig (every
biped has "Torso", "ArmR", "LegL", ...), so the tracks of one rig fit every kind built on it.
Tracks are offsets from the rest pose (positions add, Euler degrees add, scales multiply) and are
timed by the clip's own events: a blow lands on its Touch frame, a cast takes shape at its Spell.

Directions: +z is the unit's front, +y up, +x its right. A limb hangs along -y from its pivot; a
rotation of -90 about x raises it to the front, +90 about z raises a right arm to the side.
"""

import math

from unit_kinds import CASTERS, FAMILY, HEROES, ROLES

BONE = (0.9, 0.9, 0.82)
DARK = (0.12, 0.1, 0.12)
EYE_GLOW = (2.2, 1.9, 0.6)   # over-bright: reads as glowing
WHITE = (0.95, 0.95, 0.92)
STEEL = (0.75, 0.75, 0.8)
WOOD = (0.55, 0.35, 0.15)
GOLD = (0.95, 0.8, 0.3)
HORSE = (0.45, 0.3, 0.2)
SKIN = (0.95, 0.8, 0.65)


def r(v):
    return round(float(v), 3)


def rv(v):
    return [r(x) for x in v]


class Rig:
    """A model under construction: parts in order, parents first."""

    def __init__(self, family):
        self.family = family
        self.parts = []
        self.names = set()

    def add(self, name, parent=None, at=(0, 0, 0), turn=None, mesh=None, colour=None,
            detail=1, lower=False, offset=None, mesh_turn=None, alpha=1.0, **dims):
        assert name not in self.names, name
        assert parent is None or parent in self.names, (name, parent)
        self.names.add(name)
        record = {"name": name}
        if parent:
            record["parent"] = parent
        record["position"] = rv(at)
        if turn:
            record["rotation"] = rv(turn)
        if mesh:
            record["mesh"] = mesh
            for key, value in dims.items():
                record[key] = rv(value) if isinstance(value, (list, tuple)) else r(value)
            if offset:
                record["offset"] = rv(offset)
            if mesh_turn:
                record["meshRotation"] = rv(mesh_turn)
            record["color"] = rv([*colour, alpha])
        if detail > 1:
            record["detail"] = detail
        if lower:
            record["lower"] = True
        self.parts.append(record)
        return name

    def has(self, name):
        return name in self.names


def scaled(parts, k):
    out = []
    for p in parts:
        q = dict(p)
        for key in ("position", "offset", "size"):
            if key in q:
                q[key] = rv([x * k for x in q[key]])
        for key in ("radius", "height"):
            if key in q:
                q[key] = r(q[key] * k)
        out.append(q)
    return out


def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def shade(c, f):
    return tuple(min(1.0, x * f) for x in c)


# --- kinds: what each one is made of ---------------------------------------------------------

# Biped outfits and gear per kind: (outfit, headgear, right hand, left hand, extra).
# Outfits: cloth, armour, robe, bone, goblin, cat, ghost, straw. Right hand: sword, spear,
# halberd, bow (held left), crossbow, staff, wand, claws, club, pitchfork, book, none.
BIPEDS = {
    "KingdomArcher": ("cloth", "hood", "none", "bow", {"quiver"}),
    "KingdomCommander": ("armour", "crown", "sword", "none", {"cape", "pauldrons"}),
    "KingdomCrossbowman": ("cloth", "cap", "crossbow", "none", set()),
    "KingdomHalberdier": ("armour", "helmet", "halberd", "none", set()),
    "KingdomHeavyInfantry": ("armour", "helm", "sword", "shield", {"pauldrons"}),
    "KingdomHeavySwordman": ("armour", "helm", "greatsword", "none", {"pauldrons"}),
    "KingdomHighPriest": ("robe", "mitre", "staff", "none", {"stole"}),
    "KingdomHolyFather": ("robe", "skullcap", "book", "none", {"stole", "beard"}),
    "KingdomKnight": ("armour", "plume", "sword", "shield", {"cape"}),
    "KingdomLightInfantry": ("cloth", "helmet", "sword", "buckler", set()),
    "KingdomMage": ("robe", "wizard", "staff", "none", set()),
    "KingdomPaladin": ("armour", "plume", "hammer", "shield", {"cape", "pauldrons"}),
    "KingdomPeasant": ("cloth", "straw", "pitchfork", "none", set()),
    "KingdomPriest": ("robe", "hood", "book", "none", set()),
    "KingdomPrince": ("armour", "crown", "sword", "none", {"cape"}),
    "KingdomScout": ("cloth", "hood", "none", "bow", {"scarf"}),
    "KingdomSpearman": ("cloth", "helmet", "spear", "buckler", set()),
    "KingdomSwordman": ("cloth", "helmet", "sword", "shield", set()),
    "SkeletonAngry": ("bone", "horns", "axe", "none", {"angry"}),
    "SkeletonBigHead": ("bone", "bighead", "staff", "none", set()),
    "SkeletonIceWarrior": ("bone", "helm", "greatsword", "none", {"frost"}),
    "SkeletonLithingArcher": ("bone", "hood", "none", "bow", {"quiver"}),
    "ScarecrowBlue": ("straw", "straw", "none", "none", {"pole"}),
    "CatMagician": ("cat", "wizard", "wand", "none", {"tail"}),
    "BakuenMahotukai": ("robe", "wizard", "staff", "none", {"flame"}),
    "RookieNight": ("armour", "plume", "sword", "shield", {"cape"}),
    "DarkMage": ("robe", "wizard", "staff", "none", {"cape"}),
    "GoblinArcher": ("goblin", "hood", "none", "bow", {"quiver"}),
    "SkeletonFireKing": ("bone", "crown", "flamesword", "none", {"cape", "pauldrons"}),
    "SkeletonPoisonMage": ("bone", "hood", "staff", "none", {"robe"}),
    "GhostAcidClaw": ("ghost", "none", "claws", "claws", set()),
}

# Mounted kinds: the rider's gear as for bipeds.
MOUNTED = {
    "KingdomHeavyCavalry": ("armour", "helm", "lance", "shield", {"barding"}),
    "KingdomLightCavalry": ("cloth", "helmet", "sword", "none", set()),
    "KingdomMountedCrossbowman": ("cloth", "cap", "crossbow", "none", set()),
    "KingdomMountedMage": ("robe", "wizard", "staff", "none", set()),
    "KingdomMountedPaladin": ("armour", "plume", "hammer", "shield", {"barding", "cape"}),
    "KingdomMountedPriest": ("robe", "mitre", "staff", "none", set()),
    "KingdomMountedScout": ("cloth", "hood", "sword", "none", {"scarf"}),
}

# Every kind's family (the rig its model is built on and its clips are posed for).
FAMILIES = {name: "biped" for name in BIPEDS}
FAMILIES.update({name: "mounted" for name in MOUNTED})
FAMILIES.update({
    "DragonHead": "head", "GhostHead": "head", "MummyHead": "head", "OrcHead": "head",
    "SkeletonHead": "head", "WerewolfHead": "head", "ZombieHead": "head",
    "OneEyedBatDark": "flyer", "FatBatUndead": "flyer", "BatThirstyBlock": "flyer",
    "EggGolden": "blob", "FatGhostSoul": "blob", "FatSpiderPosion": "spider",
    "GolemRock": "golem", "DeathKnightBlock": "block", "GhostPhantomBlock": "block",
    "DarkTreant": "treant", "PlantOneHead": "plant", "TreasureChestMonster": "chest",
    "Bear": "beast", "Boar": "beast", "CougarCub": "beast", "Deer": "beast", "FoxCub": "beast",
    "Wolf": "beast", "WolfCub": "beast",
    "Burrow": "critter", "Chick": "critter", "Chicken": "critter", "RabbitRed": "critter",
})

# Kinds that float: their idle bobs, their run glides.
FLOATING = {"GhostAcidClaw", "GhostHead", "MummyHead", "DragonHead", "OrcHead", "SkeletonHead",
            "WerewolfHead", "ZombieHead", "OneEyedBatDark", "FatBatUndead", "BatThirstyBlock",
            "FatGhostSoul", "GhostPhantomBlock"}
# Ghosts sway and are drawn a little translucent.
GHOSTS = {"GhostAcidClaw", "GhostHead", "FatGhostSoul", "GhostPhantomBlock"}
GHOST_ALPHA = 0.82


def kind_entry(name):
    """(body colour, accent colour, weapon colour or None, size, attack style)."""
    if name in HEROES:
        h = HEROES[name]
        return h.body, h.accent, h.weapon[1] if h.weapon else None, h.size, h.style
    k = FAMILY.get(name) or CASTERS[name]
    return k.body, k.accent, k.weapon[1] if k.weapon else None, k.size, ROLES[k.role].style


# --- bipeds -----------------------------------------------------------------------------------

def biped(name, gear, rider=False):
    body, accent, weapon_colour, _, _ = kind_entry(name)
    outfit, headgear, right, left, extra = gear
    rig = Rig("mounted" if rider else "biped")
    bone = outfit == "bone"
    ghost = outfit == "ghost"
    skin = accent
    if outfit == "goblin":
        skin = accent
    if bone:
        skin = BONE if body == BONE else body
    alpha = GHOST_ALPHA if ghost else 1.0
    trousers = shade(body, 0.6) if outfit in ("cloth", "armour") else body
    limb = 0.05 if bone else 0.075
    leg_scale = 0.8 if outfit == "goblin" else 1.0
    hip_y = 0.88 * leg_scale
    metal = weapon_colour or STEEL

    rig.add("Root")
    if rider:
        rig.add("Hips", "Root", at=(0, 1.32, -0.05))
    else:
        rig.add("Hips", "Root", at=(0, hip_y, 0))
    # Pelvis and legs.
    if not ghost:
        rig.add("Pelvis", "Hips", mesh="box", colour=shade(trousers, 0.9),
                size=(0.34, 0.16, 0.22) if not bone else (0.26, 0.1, 0.14))
    if ghost:
        rig.add("Wisp", "Hips", at=(0, 0.02, 0), mesh="cone", colour=body, alpha=alpha,
                radius=0.26, height=0.7, offset=(0, -0.3, 0), mesh_turn=(180, 0, 0))
        rig.add("WispTip", "Wisp", at=(0, -0.62, -0.05), mesh="sphere", colour=body,
                alpha=alpha, radius=0.07, detail=3)
    elif "pole" in extra:
        rig.add("Pole", "Root", at=(0, 0, 0), mesh="cylinder", colour=WOOD, radius=0.05,
                height=hip_y + 0.3, offset=(0, (hip_y + 0.3) / 2, 0))
    elif rider:
        for side, sx in (("L", -1), ("R", 1)):
            rig.add("Leg" + side, "Hips", at=(sx * 0.2, -0.02, 0.02), turn=(-35, 0, sx * 30),
                    mesh="capsule", colour=trousers, radius=limb, height=0.62,
                    offset=(0, -0.28, 0), detail=2)
    else:
        leg_h = 0.82 * leg_scale
        for side, sx in (("L", -1), ("R", 1)):
            rig.add("Leg" + side, "Hips", at=(sx * 0.11, -0.05, 0), mesh="capsule",
                    colour=BONE if bone else trousers, radius=limb + 0.01, height=leg_h,
                    offset=(0, -leg_h / 2 + 0.02, 0), lower=True)
            rig.add("Foot" + side, "Leg" + side, at=(0, -leg_h + 0.06, 0.05), mesh="box",
                    colour=BONE if bone else DARK, size=(0.12, 0.08, 0.22), lower=True,
                    detail=3)
    if outfit == "robe" or "robe" in extra:
        robe = body if outfit == "robe" else shade(DARK, 2.5)
        rig.add("Skirt", "Hips", at=(0, 0.05, 0), mesh="cone", colour=robe, radius=0.33,
                height=0.95 * (0.6 if rider else 1.0), offset=(0, -0.36, 0))

    # Torso.
    torso_colour = body if not bone else BONE
    if outfit == "armour":
        rig.add("Torso", "Hips", at=(0, 0.08, 0), mesh="box", colour=body, alpha=alpha,
                size=(0.48, 0.56, 0.3), offset=(0, 0.3, 0))
        rig.add("Belt", "Torso", at=(0, 0.04, 0), mesh="box", colour=shade(WOOD, 0.8),
                size=(0.5, 0.07, 0.32), detail=5)
    elif bone:
        rig.add("Torso", "Hips", at=(0, 0.08, 0), mesh="cylinder", colour=BONE, radius=0.04,
                height=0.6, offset=(0, 0.3, 0))
        for i, y in enumerate((0.52, 0.4, 0.28)):
            rig.add(f"Rib{i}", "Torso", at=(0, y, 0.02), mesh="box", colour=BONE,
                    size=(0.42 - i * 0.06, 0.05, 0.22), detail=1 if i == 0 else 2)
    elif ghost:
        rig.add("Torso", "Hips", at=(0, 0.05, 0), mesh="sphere", colour=body, alpha=alpha,
                radius=0.3, offset=(0, 0.3, 0))
    else:
        rig.add("Torso", "Hips", at=(0, 0.08, 0), mesh="capsule", colour=torso_colour,
                radius=0.22 if outfit != "goblin" else 0.2, height=0.64, offset=(0, 0.3, 0))
    if "cape" in extra:
        cape = shade(accent, 0.5) if name == "RookieNight" else (
            (0.7, 0.12, 0.1) if name in ("SkeletonFireKing", "KingdomPrince",
                                         "KingdomCommander") else shade(body, 0.55))
        rig.add("Cape", "Torso", at=(0, 0.58, -0.17), mesh="box", colour=cape,
                size=(0.44, 0.8, 0.03), offset=(0, -0.38, -0.02), detail=2)
    if "pauldrons" in extra:
        for side, sx in (("L", -1), ("R", 1)):
            rig.add("Pauldron" + side, "Torso", at=(sx * 0.27, 0.56, 0), mesh="sphere",
                    colour=shade(metal, 1.05) if bone else shade(body, 1.1), radius=0.12,
                    detail=2)
    if "stole" in extra:
        rig.add("Stole", "Torso", at=(0, 0.3, 0.2), mesh="box", colour=GOLD,
                size=(0.1, 0.55, 0.03), detail=3)
    if "scarf" in extra:
        rig.add("Scarf", "Torso", at=(0, 0.58, 0), mesh="cylinder", colour=(0.75, 0.2, 0.15),
                radius=0.16, height=0.08, detail=3)
    if "tail" in extra:
        rig.add("Tail", "Hips", at=(0, 0.02, -0.14), turn=(-140, 0, 0), mesh="capsule",
                colour=body, radius=0.045, height=0.6, offset=(0, -0.26, 0))
    if "quiver" in extra:
        rig.add("Quiver", "Torso", at=(0.1, 0.35, -0.22), turn=(0, 0, 20), mesh="cylinder",
                colour=WOOD, radius=0.07, height=0.5, detail=2)
        rig.add("Fletch", "Quiver", at=(0, 0.3, 0), mesh="cone", colour=WHITE, radius=0.06,
                height=0.1, detail=4)

    # Head and headgear.
    head_r = {"goblin": 0.24, "cat": 0.23}.get(outfit, 0.2)
    if headgear == "bighead":
        head_r = 0.34
    rig.add("Head", "Torso", at=(0, 0.64, 0))
    rig.add("Face", "Head", mesh="sphere", colour=skin, alpha=alpha, radius=head_r,
            offset=(0, head_r * 0.85, 0))
    eye_colour = EYE_GLOW if bone or ghost else DARK
    eye_r = 0.05 if bone or ghost else 0.03
    for side, sx in (("L", -1), ("R", 1)):
        rig.add("Eye" + side, "Head", at=(sx * head_r * 0.38, head_r * 0.95, head_r * 0.86),
                mesh="sphere", colour=eye_colour, radius=eye_r, detail=2 if bone else 4)
    if bone:
        rig.add("Jaw", "Head", at=(0, head_r * 0.35, head_r * 0.35), mesh="box", colour=BONE,
                size=(head_r * 1.1, head_r * 0.35, head_r * 0.7), detail=2)
    if outfit == "goblin":
        for side, sx in (("L", -1), ("R", 1)):
            rig.add("Ear" + side, "Head", at=(sx * head_r * 0.95, head_r * 1.0, 0),
                    turn=(0, 0, -sx * 70), mesh="cone", colour=skin, radius=0.07, height=0.3,
                    offset=(0, 0.12, 0))
        rig.add("Nose", "Head", at=(0, head_r * 0.8, head_r * 0.95), turn=(80, 0, 0),
                mesh="cone", colour=shade(skin, 0.9), radius=0.05, height=0.14,
                offset=(0, 0.06, 0), detail=3)
    if outfit == "cat":
        for side, sx in (("L", -1), ("R", 1)):
            rig.add("Ear" + side, "Head", at=(sx * head_r * 0.55, head_r * 1.6, 0),
                    turn=(0, 0, -sx * 15), mesh="cone", colour=body, radius=0.08,
                    height=0.17, offset=(0, 0.07, 0))
        rig.add("Muzzle", "Head", at=(0, head_r * 0.65, head_r * 0.8), mesh="sphere",
                colour=accent, radius=0.08, detail=3)
    if "beard" in extra:
        rig.add("Beard", "Head", at=(0, head_r * 0.3, head_r * 0.75), turn=(170, 0, 0),
                mesh="cone", colour=WHITE, radius=0.13, height=0.3, offset=(0, 0.12, 0),
                detail=2)
    hat_y = head_r * 1.55
    if headgear in ("helmet", "helm", "plume"):
        helm = STEEL if outfit != "bone" else shade(metal, 0.8)
        rig.add("Helmet", "Head", at=(0, head_r * 1.0, -0.01), mesh="sphere", colour=helm,
                radius=head_r * 1.08)
        if headgear == "helm":
            rig.add("Visor", "Head", at=(0, head_r * 0.85, head_r * 0.8), mesh="box",
                    colour=shade(helm, 0.7), size=(head_r * 1.5, head_r * 0.25, 0.06),
                    detail=3)
        if headgear == "plume":
            plume = (0.85, 0.15, 0.15) if name != "RookieNight" else (0.2, 0.5, 1.0)
            rig.add("Plume", "Head", at=(0, head_r * 2.0, -0.05), turn=(-30, 0, 0),
                    mesh="capsule", colour=plume, radius=0.05, height=0.36,
                    offset=(0, 0.12, 0), detail=2)
    elif headgear == "hood":
        hood = body if outfit != "bone" else (0.25, 0.45, 0.2)
        if outfit == "goblin":
            hood = (0.35, 0.25, 0.15)
        rig.add("Hood", "Head", at=(0, head_r * 0.95, -0.05), mesh="sphere",
                colour=shade(hood, 0.85), radius=head_r * 1.12)
        rig.add("HoodTip", "Head", at=(0, head_r * 1.5, -head_r * 0.7), turn=(-60, 0, 0),
                mesh="cone", colour=shade(hood, 0.85), radius=head_r * 0.5, height=0.22,
                offset=(0, 0.08, 0), detail=3)
    elif headgear == "crown":
        rig.add("Crown", "Head", at=(0, hat_y, 0), mesh="cylinder", colour=GOLD,
                radius=head_r * 0.75, height=0.1)
        for i in range(4):
            a = math.radians(45 + 90 * i)
            rig.add(f"CrownSpike{i}", "Crown",
                    at=(math.cos(a) * head_r * 0.62, 0.08, math.sin(a) * head_r * 0.62),
                    mesh="cone", colour=GOLD, radius=0.035, height=0.1, detail=3)
    elif headgear in ("wizard", "mitre"):
        hat = {"DarkMage": (0.2, 0.08, 0.3), "CatMagician": (0.25, 0.2, 0.6),
               "BakuenMahotukai": (0.55, 0.1, 0.08)}.get(name, shade(body, 0.8))
        if headgear == "mitre":
            hat = WHITE
            rig.add("Hat", "Head", at=(0, hat_y - 0.05, 0), mesh="box", colour=hat,
                    size=(head_r * 1.3, 0.34, head_r * 0.9), offset=(0, 0.14, 0))
            rig.add("HatBand", "Hat", at=(0, 0.16, head_r * 0.46), mesh="box", colour=GOLD,
                    size=(0.06, 0.3, 0.02), detail=3)
        else:
            rig.add("HatBrim", "Head", at=(0, hat_y - 0.06, 0), mesh="cylinder", colour=hat,
                    radius=head_r * 1.7, height=0.04)
            rig.add("Hat", "HatBrim", at=(0, 0.02, 0), turn=(-12, 0, 0), mesh="cone",
                    colour=hat, radius=head_r * 0.95, height=0.5, offset=(0, 0.25, 0))
    elif headgear in ("cap", "skullcap"):
        rig.add("Hat", "Head", at=(0, head_r * 1.35, 0), mesh="sphere",
                colour=shade(body, 0.8) if headgear == "cap" else (0.8, 0.15, 0.2),
                radius=head_r * 0.8, detail=2)
    elif headgear == "straw":
        rig.add("HatBrim", "Head", at=(0, hat_y - 0.05, 0), mesh="cylinder",
                colour=(0.9, 0.8, 0.45), radius=head_r * 1.9, height=0.04)
        rig.add("Hat", "HatBrim", at=(0, 0.06, 0), mesh="cylinder", colour=(0.85, 0.75, 0.4),
                radius=head_r * 0.85, height=0.14, detail=2)
    elif headgear == "horns":
        for side, sx in (("L", -1), ("R", 1)):
            rig.add("Horn" + side, "Head", at=(sx * head_r * 0.8, head_r * 1.4, 0),
                    turn=(0, 0, -sx * 40), mesh="cone", colour=(0.3, 0.1, 0.1), radius=0.05,
                    height=0.24, offset=(0, 0.1, 0))
    if "angry" in extra:
        rig.add("Brow", "Head", at=(0, head_r * 1.2, head_r * 0.8), mesh="box",
                colour=(0.6, 0.1, 0.1), size=(head_r * 1.3, 0.04, 0.05), detail=3)
    if "frost" in extra:
        rig.add("Frost", "Torso", at=(0, 0.62, 0), mesh="sphere", colour=(1.3, 1.8, 2.2),
                alpha=0.5, radius=0.3, detail=4)

    # Arms and hands.
    arm_len = 0.58 if outfit != "goblin" else 0.52
    sleeve = {"armour": body, "bone": BONE, "ghost": body}.get(outfit, shade(body, 0.95))
    for side, sx in (("L", -1), ("R", 1)):
        shoulder = (sx * (0.3 if outfit != "bone" else 0.24), 0.56, 0)
        rest = (0, 0, sx * 8) if "pole" not in extra else (0, 0, sx * 88)
        rig.add("Arm" + side, "Torso", at=shoulder, turn=rest, mesh="capsule", colour=sleeve,
                alpha=alpha, radius=limb, height=arm_len, offset=(0, -arm_len / 2 + 0.03, 0))
        holds = (right if side == "R" else left) != "none"
        rig.add("Hand" + side, "Arm" + side, at=(0, -arm_len + 0.02, 0), mesh="sphere",
                colour=skin if not bone else BONE, alpha=alpha, radius=0.065,
                detail=1 if holds else 3)
    gear_item(rig, "HandR", right, metal, name, body)
    gear_item(rig, "HandL", left, metal, name, body)
    return rig


def gear_item(rig, hand, kind, metal, name, body):
    """A weapon or shield in `hand` ("HandR" or "HandL"). Weapons point along their pivot's +y;
    the pivot's turn is the grip (see the module notes)."""
    side = hand[-1]
    w = "Weapon" + side
    if kind == "none":
        return
    if kind in ("sword", "greatsword", "flamesword", "axe", "hammer", "club"):
        great = kind in ("greatsword", "flamesword")
        blade = (2.4, 0.9, 0.3) if kind == "flamesword" else shade(metal, 1.1)
        length = 0.95 if great else 0.72
        rig.add(w, hand, turn=(135, 0, 0))
        rig.add("Grip" + side, w, mesh="cylinder", colour=WOOD, radius=0.025, height=0.18,
                offset=(0, 0.02, 0), detail=3)
        if kind in ("sword", "greatsword", "flamesword"):
            rig.add("Guard" + side, w, at=(0, 0.1, 0), mesh="box", colour=GOLD,
                    size=(0.24 if great else 0.18, 0.04, 0.06))
            rig.add("Blade" + side, w, at=(0, 0.12, 0), mesh="box", colour=blade,
                    size=(0.1 if great else 0.07, length, 0.025), offset=(0, length / 2, 0))
        elif kind == "axe":
            rig.add("Haft" + side, w, mesh="cylinder", colour=WOOD, radius=0.03, height=0.8,
                    offset=(0, 0.35, 0))
            rig.add("Blade" + side, w, at=(0, 0.65, 0.08), mesh="box", colour=metal,
                    size=(0.03, 0.26, 0.2))
        elif kind == "hammer":
            rig.add("Haft" + side, w, mesh="cylinder", colour=WOOD, radius=0.03, height=0.75,
                    offset=(0, 0.33, 0))
            rig.add("Blade" + side, w, at=(0, 0.7, 0), mesh="box", colour=GOLD,
                    size=(0.16, 0.16, 0.3))
        else:
            rig.add("Blade" + side, w, mesh="capsule", colour=WOOD, radius=0.06, height=0.7,
                    offset=(0, 0.35, 0))
    elif kind in ("spear", "halberd", "lance", "pitchfork"):
        length = 1.9 if kind == "lance" else 1.6
        rig.add(w, hand, turn=(100, 0, 0))
        rig.add("Shaft" + side, w, mesh="cylinder", colour=WOOD, radius=0.025, height=length,
                offset=(0, length * 0.3, 0))
        tip_y = length * 0.8
        if kind == "pitchfork":
            for i, x in enumerate((-0.06, 0.0, 0.06)):
                rig.add(f"Tine{i}", w, at=(x, tip_y, 0), mesh="cylinder", colour=STEEL,
                        radius=0.012, height=0.22, offset=(0, 0.11, 0), detail=1 if i == 1 else 3)
        else:
            rig.add("Tip" + side, w, at=(0, tip_y, 0), mesh="cone", colour=shade(metal, 1.1),
                    radius=0.06 if kind != "lance" else 0.09, height=0.24, offset=(0, 0.12, 0))
        if kind == "halberd":
            rig.add("Blade" + side, w, at=(0, tip_y - 0.12, 0.08), mesh="box", colour=metal,
                    size=(0.03, 0.24, 0.18))
    elif kind == "bow":
        rig.add(w, hand, turn=(90, 0, 0))
        wood = (0.5, 0.32, 0.12) if name != "SkeletonLithingArcher" else (1.0, 0.95, 0.4)
        rig.add("BowGrip", w, mesh="box", colour=wood, size=(0.04, 0.22, 0.05))
        for part, sy in (("BowTop", 1), ("BowBottom", -1)):
            rig.add(part, w, at=(0, sy * 0.1, 0), turn=(sy * -25, 0, 0), mesh="box",
                    colour=wood, size=(0.035, 0.36, 0.04), offset=(0, sy * 0.17, 0))
        rig.add("BowString", w, at=(0, 0, -0.14), mesh="box", colour=WHITE,
                size=(0.01, 0.62, 0.01), detail=3)
    elif kind == "crossbow":
        rig.add(w, hand, turn=(80, 0, 0))
        rig.add("Stock", w, mesh="box", colour=WOOD, size=(0.07, 0.08, 0.5), offset=(0, 0, 0.15))
        rig.add("Prod", w, at=(0, 0.02, 0.38), mesh="box", colour=shade(metal, 0.9),
                size=(0.55, 0.04, 0.04))
    elif kind in ("staff", "wand", "book"):
        if kind == "book":
            rig.add(w, hand, turn=(60, 0, 0))
            rig.add("Book", w, at=(0, 0.05, 0.05), mesh="box", colour=(0.5, 0.1, 0.12),
                    size=(0.22, 0.05, 0.28))
            rig.add("Pages", w, at=(0, 0.08, 0.05), mesh="box", colour=WHITE,
                    size=(0.2, 0.02, 0.26), detail=4)
            return
        wand = kind == "wand"
        length = 0.45 if wand else 1.5
        orb = {"DarkMage": (1.6, 0.5, 2.4), "SkeletonPoisonMage": (0.6, 2.4, 0.4),
               "BakuenMahotukai": (2.6, 1.0, 0.2), "CatMagician": (2.4, 2.0, 0.8),
               "KingdomHighPriest": (2.4, 2.2, 1.2)}.get(name, (0.8, 1.4, 2.6))
        rig.add(w, hand, turn=(30, 0, 0))
        rig.add("Shaft" + side, w, mesh="cylinder", colour=metal if wand else WOOD,
                radius=0.02 if wand else 0.03, height=length, offset=(0, length * 0.3, 0))
        rig.add("Orb", w, at=(0, length * 0.82, 0), mesh="sphere", colour=orb,
                radius=0.06 if wand else 0.1)
        if name in ("BakuenMahotukai",):
            rig.add("Flame", "Orb", at=(0, 0.1, 0), mesh="cone", colour=(2.6, 1.2, 0.2),
                    alpha=0.8, radius=0.08, height=0.22, offset=(0, 0.1, 0), detail=3)
    elif kind == "claws":
        claw = (0.8, 1.8, 0.4)
        rig.add(w, hand, turn=(20, 0, 0))
        for i, x in enumerate((-0.05, 0.0, 0.05)):
            rig.add(f"Claw{side}{i}", w, at=(x, -0.03, 0.02), turn=(180, 0, x * 200),
                    mesh="cone", colour=claw, radius=0.025, height=0.26, offset=(0, 0.12, 0),
                    detail=1 if i == 1 else 2)
    elif kind in ("shield", "buckler"):
        big = kind == "shield"
        face = {"RookieNight": (0.2, 0.35, 0.85), "KingdomPaladin": WHITE,
                "KingdomMountedPaladin": WHITE}.get(name, shade(body, 0.9))
        rig.add("Shield", hand, at=(-0.06, 0.18, 0.04), mesh="cylinder", colour=face,
                radius=0.27 if big else 0.17, height=0.05, mesh_turn=(0, 0, 90))
        rig.add("ShieldBoss", "Shield", at=(-0.04, 0, 0), mesh="sphere", colour=GOLD,
                radius=0.06, detail=4)


# --- mounted ----------------------------------------------------------------------------------

def mounted(name):
    gear = MOUNTED[name]
    rig = biped(name, gear, rider=True)
    body = kind_entry(name)[0]
    coat = HORSE if "barding" not in gear[4] else shade(body, 0.9)
    rig.add("Horse", "Root", at=(0, 1.0, 0))
    rig.add("Barrel", "Horse", mesh="capsule", colour=coat, radius=0.3, height=1.35,
            mesh_turn=(90, 0, 0))
    for leg, (x, z) in {"LegFL": (-0.16, 0.48), "LegFR": (0.16, 0.48), "LegBL": (-0.16, -0.48),
                        "LegBR": (0.16, -0.48)}.items():
        rig.add(leg, "Horse", at=(x, -0.12, z), mesh="capsule", colour=shade(HORSE, 0.85),
                radius=0.075, height=0.92, offset=(0, -0.42, 0))
        rig.add("Hoof" + leg[3:], leg, at=(0, -0.86, 0), mesh="box", colour=DARK,
                size=(0.12, 0.08, 0.14), detail=4)
    rig.add("Neck", "Horse", at=(0, 0.1, 0.58), turn=(40, 0, 0), mesh="capsule", colour=HORSE,
            radius=0.13, height=0.6, offset=(0, 0.22, 0))
    rig.add("HorseHead", "Neck", at=(0, 0.48, 0.02), turn=(50, 0, 0), mesh="box",
            colour=HORSE, size=(0.18, 0.48, 0.22), offset=(0, 0.16, 0.06))
    for side, sx in (("L", -1), ("R", 1)):
        rig.add("HorseEar" + side, "HorseHead", at=(sx * 0.06, -0.04, -0.1), turn=(-40, 0, 0),
                mesh="cone", colour=HORSE, radius=0.03, height=0.1, detail=3)
    rig.add("Mane", "Neck", at=(0, 0.25, -0.1), mesh="box", colour=DARK,
            size=(0.05, 0.5, 0.08), detail=3)
    rig.add("Tail", "Horse", at=(0, 0.12, -0.68), turn=(-150, 0, 0), mesh="capsule",
            colour=DARK, radius=0.06, height=0.55, offset=(0, -0.25, 0), detail=2)
    if "barding" in gear[4]:
        rig.add("Caparison", "Horse", at=(0, -0.06, 0), mesh="box", colour=shade(body, 0.7),
                size=(0.66, 0.32, 1.1), detail=3)
    return rig


# --- four-legged beasts -----------------------------------------------------------------------

def beast(name):
    body, accent, _, _, _ = kind_entry(name)
    rig = Rig("beast")
    bulky = name == "Bear"
    cub = name in ("WolfCub", "CougarCub", "FoxCub")
    tall = name == "Deer"
    leg_h = 0.62 if tall else (0.42 if bulky else 0.5)
    body_r = 0.38 if bulky else (0.26 if tall else 0.28)
    body_len = 1.0 if bulky else 1.05
    hip = leg_h + body_r * 0.55
    head_r = 0.26 if bulky else (0.22 if not cub else 0.25)
    rig.add("Root")
    rig.add("Body", "Root", at=(0, hip, 0), mesh="capsule", colour=body, radius=body_r,
            height=body_len, mesh_turn=(90, 0, 0))
    if name == "Boar":
        rig.add("Bristles", "Body", at=(0, body_r * 0.9, 0), mesh="box", colour=shade(body, 0.6),
                size=(0.08, 0.12, body_len * 0.7), detail=3)
    if bulky:
        rig.add("Hump", "Body", at=(0, body_r * 0.55, 0.22), mesh="sphere", colour=body,
                radius=body_r * 0.75, detail=2)
    neck_up = 0.34 if tall else 0.12
    rig.add("Head", "Body", at=(0, neck_up + body_r * 0.2, body_len * 0.5))
    if tall:
        rig.add("Neck", "Body", at=(0, 0.05, body_len * 0.42), turn=(30, 0, 0),
                mesh="capsule", colour=body, radius=0.1, height=0.5, offset=(0, 0.2, 0))
    rig.add("Skull", "Head", mesh="sphere", colour=body, radius=head_r, offset=(0, 0, 0.08))
    snout_len = {"Bear": 0.16, "Boar": 0.24, "Deer": 0.22, "Wolf": 0.24, "WolfCub": 0.16,
                 "FoxCub": 0.2, "CougarCub": 0.12}[name]
    rig.add("Snout", "Head", at=(0, -0.04, head_r * 0.7 + 0.04), mesh="box",
            colour=accent if name in ("Deer", "FoxCub", "Boar") else shade(body, 1.1),
            size=(head_r * 0.65, head_r * 0.55, snout_len), offset=(0, 0, snout_len / 2))
    rig.add("Nose", "Snout", at=(0, 0.03, snout_len), mesh="sphere", colour=DARK,
            radius=0.04, detail=4)
    for side, sx in (("L", -1), ("R", 1)):
        rig.add("Eye" + side, "Head", at=(sx * head_r * 0.45, head_r * 0.35, head_r * 0.75),
                mesh="sphere", colour=DARK, radius=0.03, detail=4)
        if bulky or name == "CougarCub":
            rig.add("Ear" + side, "Head", at=(sx * head_r * 0.7, head_r * 0.8, 0), mesh="sphere",
                    colour=body, radius=0.07)
        elif name == "Boar":
            rig.add("Ear" + side, "Head", at=(sx * head_r * 0.6, head_r * 0.85, -0.02),
                    turn=(-30, 0, -sx * 30), mesh="cone", colour=body, radius=0.06,
                    height=0.14, offset=(0, 0.05, 0))
            rig.add("Tusk" + side, "Snout", at=(sx * 0.07, -0.04, snout_len * 0.8),
                    turn=(-40, 0, -sx * 15), mesh="cone", colour=accent, radius=0.025,
                    height=0.16, offset=(0, 0.07, 0))
        else:
            ear_h = 0.22 if name == "FoxCub" else 0.17
            rig.add("Ear" + side, "Head", at=(sx * head_r * 0.5, head_r * 0.8, 0),
                    turn=(-10, 0, -sx * 12), mesh="cone", colour=body, radius=0.06,
                    height=ear_h, offset=(0, ear_h * 0.4, 0))
        if tall:
            rig.add("Antler" + side, "Head", at=(sx * head_r * 0.3, head_r * 0.9, -0.02),
                    turn=(-15, 0, -sx * 25), mesh="cylinder", colour=accent, radius=0.022,
                    height=0.45, offset=(0, 0.22, 0))
            for i, (y, a) in enumerate(((0.2, 55), (0.36, 40))):
                rig.add(f"Tine{side}{i}", "Antler" + side, at=(0, y, 0), turn=(-a, 0, -sx * 20),
                        mesh="cylinder", colour=accent, radius=0.016, height=0.2,
                        offset=(0, 0.1, 0), detail=2 if i == 0 else 3)
    for leg, (x, z) in {"LegFL": (-1, 1), "LegFR": (1, 1), "LegBL": (-1, -1),
                        "LegBR": (1, -1)}.items():
        rig.add(leg, "Body", at=(x * body_r * 0.6, -body_r * 0.45, z * body_len * 0.36),
                mesh="capsule", colour=shade(body, 0.9), radius=0.075 if not bulky else 0.11,
                height=leg_h + 0.1, offset=(0, -(leg_h + 0.1) / 2 + 0.05, 0))
        rig.add("Paw" + leg[3:], leg, at=(0, -leg_h + 0.02, 0.03), mesh="sphere",
                colour=DARK if tall else shade(body, 0.7), radius=0.07 if not bulky else 0.1,
                detail=4)
    if not bulky:
        tail = {"FoxCub": (0.11, 0.6), "CougarCub": (0.04, 0.6), "Deer": (0.06, 0.16),
                "Boar": (0.025, 0.25)}.get(name, (0.07, 0.45))
        rig.add("Tail", "Body", at=(0, body_r * 0.5, -body_len * 0.5), turn=(-125, 0, 0),
                mesh="capsule", colour=body, radius=tail[0], height=tail[1],
                offset=(0, -tail[1] / 2 + 0.02, 0))
        if name in ("FoxCub", "Deer"):
            rig.add("TailTip", "Tail", at=(0, -tail[1] + 0.05, 0), mesh="sphere", colour=accent,
                    radius=tail[0] * 1.05, detail=3)
    return rig


# --- small critters ---------------------------------------------------------------------------

def critter(name):
    body, accent, _, _, _ = kind_entry(name)
    rig = Rig("critter")
    rig.add("Root")
    rig.add("Body", "Root", at=(0, 0.3, 0), mesh="sphere", colour=body, radius=0.28)
    bird = name in ("Chick", "Chicken")
    head_r = 0.17 if name != "Chick" else 0.15
    head_at = {"Chicken": (0, 0.28, 0.16), "Chick": (0, 0.2, 0.12),
               "RabbitRed": (0, 0.22, 0.16), "Burrow": (0, 0.05, 0.24)}[name]
    rig.add("Head", "Body", at=head_at)
    rig.add("Skull", "Head", mesh="sphere", colour=body if name != "RabbitRed" else body,
            radius=head_r)
    for side, sx in (("L", -1), ("R", 1)):
        rig.add("Eye" + side, "Head", at=(sx * head_r * 0.5, head_r * 0.3, head_r * 0.8),
                mesh="sphere", colour=DARK, radius=0.03, detail=3)
        if bird:
            rig.add("Wing" + side, "Body", at=(sx * 0.25, 0.02, -0.02), turn=(0, 0, sx * 10),
                    mesh="box", colour=shade(body, 0.92), size=(0.05, 0.22, 0.3),
                    offset=(0, -0.06, 0))
            rig.add("Leg" + side, "Body", at=(sx * 0.1, -0.2, 0), mesh="cylinder",
                    colour=(0.95, 0.6, 0.15), radius=0.02, height=0.16, offset=(0, -0.06, 0),
                    lower=True)
        elif name == "RabbitRed":
            rig.add("Ear" + side, "Head", at=(sx * 0.06, head_r * 0.8, -0.02),
                    turn=(-10, 0, -sx * 10), mesh="capsule", colour=body, radius=0.05,
                    height=0.36, offset=(0, 0.16, 0))
            rig.add("Foot" + side, "Body", at=(sx * 0.13, -0.24, 0.08), mesh="capsule",
                    colour=accent, radius=0.05, height=0.2, mesh_turn=(90, 0, 0), lower=True)
        else:  # the burrower: digging claws
            rig.add("Claw" + side, "Body", at=(sx * 0.22, -0.12, 0.14), turn=(0, sx * 20, 0),
                    mesh="box", colour=(0.95, 0.85, 0.75), size=(0.14, 0.04, 0.12),
                    lower=True)
    if bird:
        rig.add("Beak", "Head", at=(0, 0, head_r * 0.95), turn=(90, 0, 0), mesh="cone",
                colour=(1.0, 0.6, 0.1), radius=0.045, height=0.12, offset=(0, 0.05, 0))
        if name == "Chicken":
            rig.add("Comb", "Head", at=(0, head_r * 0.95, 0.02), mesh="box", colour=accent,
                    size=(0.04, 0.12, 0.16))
            rig.add("Wattle", "Head", at=(0, -head_r * 0.5, head_r * 0.75), mesh="sphere",
                    colour=accent, radius=0.035, detail=3)
            rig.add("TailFeathers", "Body", at=(0, 0.12, -0.26), turn=(-35, 0, 0), mesh="box",
                    colour=shade(body, 0.95), size=(0.18, 0.24, 0.05), offset=(0, 0.1, 0))
        else:
            rig.add("Tuft", "Head", at=(0, head_r * 0.95, 0), mesh="cone", colour=accent,
                    radius=0.03, height=0.08, detail=3)
    elif name == "RabbitRed":
        rig.add("Cotton", "Body", at=(0, 0.02, -0.27), mesh="sphere", colour=accent,
                radius=0.08, detail=2)
        rig.add("Snout", "Head", at=(0, -0.03, head_r * 0.85), mesh="sphere", colour=accent,
                radius=0.05, detail=3)
    else:
        rig.add("Snout", "Head", at=(0, -0.02, head_r * 0.9), turn=(90, 0, 0), mesh="cone",
                colour=(0.95, 0.6, 0.65), radius=0.06, height=0.14, offset=(0, 0.05, 0))
    return rig


# --- floating heads ---------------------------------------------------------------------------

def head(name):
    body, accent, weapon_colour, _, _ = kind_entry(name)
    rig = Rig("head")
    ghost = name in GHOSTS
    alpha = GHOST_ALPHA if ghost else 1.0
    rig.add("Root")
    rig.add("Float", "Root", at=(0, 0.95, 0))
    rig.add("Skull", "Float", mesh="sphere", colour=body, alpha=alpha, radius=0.45)
    eyes = EYE_GLOW if name in ("DragonHead", "SkeletonHead", "GhostHead", "MummyHead") else \
        (1.0, 0.95, 0.7)
    sockets = name in ("SkeletonHead", "GhostHead")
    for side, sx in (("L", -1), ("R", 1)):
        if sockets:
            rig.add("Socket" + side, "Skull", at=(sx * 0.16, 0.08, 0.36), mesh="sphere",
                    colour=DARK, radius=0.11)
        if name != "MummyHead" or side == "R":
            rig.add("Eye" + side, "Skull", at=(sx * 0.16, 0.08, 0.4), mesh="sphere",
                    colour=eyes, radius=0.06 if sockets else 0.08)
    rig.add("Jaw", "Float", at=(0, -0.22, -0.12))
    jaw_colour = accent if name not in ("GhostHead",) else body
    rig.add("JawBone", "Jaw", mesh="box", colour=jaw_colour, alpha=alpha,
            size=(0.52, 0.14, 0.5), offset=(0, -0.06, 0.28))
    if name in ("SkeletonHead", "OrcHead", "WerewolfHead", "DragonHead", "ZombieHead"):
        for i, x in enumerate((-0.15, -0.05, 0.05, 0.15)):
            rig.add(f"Tooth{i}", "Jaw", at=(x, 0.02, 0.5), mesh="cone", colour=WHITE,
                    radius=0.03, height=0.08, detail=3)
    if name == "DragonHead":
        rig.add("Snout", "Skull", at=(0, -0.05, 0.4), mesh="box", colour=body,
                size=(0.36, 0.24, 0.4), offset=(0, 0, 0.15))
        for side, sx in (("L", -1), ("R", 1)):
            rig.add("Horn" + side, "Skull", at=(sx * 0.25, 0.3, -0.18), turn=(-60, 0, -sx * 25),
                    mesh="cone", colour=weapon_colour or GOLD, radius=0.08, height=0.45,
                    offset=(0, 0.2, 0))
            rig.add("Frill" + side, "Skull", at=(sx * 0.42, 0.0, -0.1), turn=(0, 0, -sx * 70),
                    mesh="cone", colour=accent, radius=0.1, height=0.22, offset=(0, 0.1, 0),
                    detail=3)
    elif name == "OrcHead":
        for side, sx in (("L", -1), ("R", 1)):
            rig.add("Tusk" + side, "Jaw", at=(sx * 0.18, 0.02, 0.45), turn=(-15, 0, -sx * 10),
                    mesh="cone", colour=WHITE, radius=0.05, height=0.24, offset=(0, 0.1, 0))
            rig.add("Ear" + side, "Skull", at=(sx * 0.43, 0.1, 0), turn=(0, 0, -sx * 75),
                    mesh="cone", colour=body, radius=0.08, height=0.26, offset=(0, 0.1, 0))
        rig.add("Brow", "Skull", at=(0, 0.2, 0.34), mesh="box", colour=shade(body, 0.7),
                size=(0.5, 0.08, 0.14))
        rig.add("Topknot", "Skull", at=(0, 0.45, -0.1), mesh="sphere", colour=DARK,
                radius=0.1, detail=3)
    elif name == "WerewolfHead":
        rig.add("Snout", "Skull", at=(0, -0.08, 0.38), mesh="box", colour=accent,
                size=(0.28, 0.22, 0.38), offset=(0, 0, 0.15))
        rig.add("Nose", "Snout", at=(0, 0.08, 0.33), mesh="sphere", colour=DARK, radius=0.06,
                detail=3)
        for side, sx in (("L", -1), ("R", 1)):
            rig.add("Ear" + side, "Skull", at=(sx * 0.25, 0.35, -0.05), turn=(-10, 0, -sx * 20),
                    mesh="cone", colour=body, radius=0.1, height=0.32, offset=(0, 0.12, 0))
            rig.add("Ruff" + side, "Skull", at=(sx * 0.38, -0.22, -0.05), turn=(0, 0, sx * 120),
                    mesh="cone", colour=shade(body, 0.8), radius=0.12, height=0.25, detail=2)
    elif name == "MummyHead":
        for i, y in enumerate((0.28, 0.08, -0.12)):
            rig.add(f"Band{i}", "Skull", at=(0, y, 0), turn=(0, 0, 8 - i * 9), mesh="cylinder",
                    colour=shade(accent, 0.85), radius=0.46, height=0.07, detail=1 if i else 2)
        rig.add("Tatter", "Skull", at=(0.2, -0.3, -0.3), turn=(30, 0, 20), mesh="box",
                colour=accent, size=(0.12, 0.35, 0.03), offset=(0, -0.15, 0), detail=3)
    elif name == "ZombieHead":
        rig.add("Brain", "Skull", at=(0.1, 0.32, -0.05), mesh="sphere", colour=(0.9, 0.5, 0.55),
                radius=0.2)
        rig.add("Stitch", "Skull", at=(-0.2, 0.15, 0.38), turn=(0, 0, 40), mesh="box",
                colour=DARK, size=(0.2, 0.03, 0.03), detail=3)
    elif name == "GhostHead":
        for i, (x, z) in enumerate(((0, -0.3), (-0.2, -0.2), (0.2, -0.2))):
            rig.add(f"Wisp{i}", "Skull", at=(x, -0.3, z), turn=(-30 + 10 * i, 0, 0),
                    mesh="cone", colour=body, alpha=alpha, radius=0.14, height=0.45,
                    offset=(0, -0.18, 0), mesh_turn=(180, 0, 0), detail=1 if i == 0 else 2)
    elif name == "SkeletonHead":
        rig.add("Cheek", "Skull", at=(0, -0.15, 0.3), mesh="box", colour=BONE,
                size=(0.5, 0.1, 0.2), detail=2)
    return rig


# --- flyers -----------------------------------------------------------------------------------

def flyer(name):
    body, accent, weapon_colour, _, _ = kind_entry(name)
    rig = Rig("flyer")
    rig.add("Root")
    if name == "OneEyedBatDark":
        rig.add("Float", "Root", at=(0, 1.0, 0))
        rig.add("Body", "Float", mesh="sphere", colour=body, radius=0.34)
        rig.add("EyeWhite", "Body", at=(0, 0.05, 0.24), mesh="sphere", colour=(1.0, 0.98, 0.9),
                radius=0.17)
        rig.add("Pupil", "EyeWhite", at=(0, 0, 0.13), mesh="sphere", colour=accent, radius=0.08)
        span, wing_colour = 0.75, shade(body, 0.7)
    elif name == "FatBatUndead":
        rig.add("Float", "Root", at=(0, 1.0, 0))
        rig.add("Body", "Float", mesh="sphere", colour=body, radius=0.62)
        for side, sx in (("L", -1), ("R", 1)):
            rig.add("Eye" + side, "Body", at=(sx * 0.2, 0.18, 0.52), mesh="sphere",
                    colour=EYE_GLOW, radius=0.08)
            rig.add("Fang" + side, "Body", at=(sx * 0.1, -0.12, 0.56), turn=(180, 0, 0),
                    mesh="cone", colour=WHITE, radius=0.035, height=0.12, detail=2)
        span, wing_colour = 1.1, shade(accent, 0.8)
    else:  # BatThirstyBlock
        rig.add("Float", "Root", at=(0, 1.05, 0))
        rig.add("Body", "Float", mesh="box", colour=body, size=(0.8, 0.75, 0.75))
        rig.add("Mouth", "Body", at=(0, -0.12, 0.38), mesh="box", colour=accent,
                size=(0.5, 0.14, 0.02))
        for side, sx in (("L", -1), ("R", 1)):
            rig.add("Eye" + side, "Body", at=(sx * 0.2, 0.14, 0.38), mesh="box",
                    colour=(2.4, 0.4, 0.3), size=(0.12, 0.08, 0.02))
            rig.add("Fang" + side, "Body", at=(sx * 0.14, -0.2, 0.4), turn=(180, 0, 0),
                    mesh="cone", colour=weapon_colour or WHITE, radius=0.05, height=0.16)
        span, wing_colour = 0.9, shade(body, 0.8)
    for side, sx in (("L", -1), ("R", 1)):
        rig.add("Wing" + side, "Body", at=(sx * 0.28, 0.08, -0.05), turn=(0, 0, sx * 28))
        rig.add("WingInner" + side, "Wing" + side, mesh="box", colour=wing_colour,
                size=(span * 0.55, 0.03, 0.4), offset=(sx * span * 0.28, 0, 0))
        rig.add("WingTip" + side, "Wing" + side, at=(sx * span * 0.55, 0, 0), turn=(0, 0, -sx * 20),
                mesh="box", colour=wing_colour, size=(span * 0.5, 0.03, 0.3),
                offset=(sx * span * 0.25, 0, -0.03))
        if name != "BatThirstyBlock":
            rig.add("Ear" + side, "Body", at=(sx * 0.14, 0.28 if name != "FatBatUndead" else 0.5,
                                              0), turn=(0, 0, -sx * 20), mesh="cone",
                    colour=body, radius=0.07, height=0.2, offset=(0, 0.08, 0), detail=2)
        rig.add("Foot" + side, "Body", at=(sx * 0.12, -0.35, 0), mesh="cone",
                colour=shade(body, 0.6), radius=0.04, height=0.12, mesh_turn=(180, 0, 0),
                detail=4)
    return rig


# --- blobs, the spider, block monsters --------------------------------------------------------

def blob(name):
    body, accent, _, _, _ = kind_entry(name)
    rig = Rig("blob")
    rig.add("Root")
    if name == "EggGolden":
        rig.add("Body", "Root", at=(0, 0.5, 0), mesh="sphere", colour=body, radius=0.4,
                mesh_turn=(0, 0, 0))
        rig.add("Shell", "Body", at=(0, 0.18, 0), mesh="sphere", colour=accent, radius=0.33)
        rig.add("Crack", "Body", at=(0, 0.1, 0.36), turn=(0, 0, 30), mesh="box", colour=DARK,
                size=(0.25, 0.03, 0.03), detail=3)
        for side, sx in (("L", -1), ("R", 1)):
            rig.add("Eye" + side, "Body", at=(sx * 0.13, 0.08, 0.34), mesh="sphere",
                    colour=DARK, radius=0.045)
            rig.add("Foot" + side, "Root", at=(sx * 0.15, 0.06, 0.05), mesh="sphere",
                    colour=(0.95, 0.6, 0.15), radius=0.09, lower=True)
    else:  # FatGhostSoul
        alpha = GHOST_ALPHA
        rig.add("Float", "Root", at=(0, 0.4, 0))
        rig.add("Body", "Float", at=(0, 0.55, 0), mesh="sphere", colour=body, alpha=alpha,
                radius=0.68)
        rig.add("Wisp", "Body", at=(0, -0.5, -0.15), turn=(-30, 0, 0), mesh="cone",
                colour=body, alpha=alpha, radius=0.38, height=0.7, offset=(0, -0.3, 0),
                mesh_turn=(180, 0, 0))
        for side, sx in (("L", -1), ("R", 1)):
            rig.add("Socket" + side, "Body", at=(sx * 0.22, 0.15, 0.56), mesh="sphere",
                    colour=DARK, radius=0.12)
            rig.add("Eye" + side, "Socket" + side, at=(0, 0, 0.05), mesh="sphere",
                    colour=(0.6, 1.6, 2.4), radius=0.05, detail=2)
            rig.add("Arm" + side, "Body", at=(sx * 0.62, -0.05, 0.1), turn=(0, 0, sx * 40),
                    mesh="capsule", colour=body, alpha=alpha, radius=0.1, height=0.45,
                    offset=(0, -0.18, 0))
        rig.add("Mouth", "Body", at=(0, -0.15, 0.62), mesh="sphere", colour=DARK, radius=0.1,
                detail=2)
    return rig


def spider(name):
    body, accent, _, _, _ = kind_entry(name)
    rig = Rig("spider")
    rig.add("Root")
    rig.add("Body", "Root", at=(0, 0.8, -0.15), mesh="sphere", colour=body, radius=0.5)
    rig.add("Marking", "Body", at=(0, 0.38, -0.15), mesh="sphere", colour=accent, radius=0.22,
            detail=2)
    rig.add("Head", "Body", at=(0, -0.12, 0.52))
    rig.add("Skull", "Head", mesh="sphere", colour=shade(body, 0.8), radius=0.26)
    for i, x in enumerate((-0.1, -0.03, 0.03, 0.1)):
        rig.add(f"Eye{i}", "Head", at=(x, 0.1, 0.22), mesh="sphere", colour=(2.0, 0.4, 0.3),
                radius=0.04, detail=2 if i in (1, 2) else 3)
    for side, sx in (("L", -1), ("R", 1)):
        rig.add("Fang" + side, "Head", at=(sx * 0.07, -0.15, 0.18), turn=(160, 0, 0),
                mesh="cone", colour=accent, radius=0.03, height=0.14, detail=2)
        for i, z in enumerate((0.35, 0.1, -0.15, -0.4)):
            leg = f"Leg{side}{i}"
            # Each leg rises out and up from the body, then its shin drops to the ground.
            rig.add(leg, "Body", at=(sx * 0.42, -0.1, z), turn=(0, sx * (40 - i * 25), sx * 120),
                    mesh="capsule", colour=mix(body, accent, 0.35), radius=0.075, height=0.65,
                    offset=(0, -0.3, 0), lower=True, detail=1 if i in (0, 3) else 2)
            rig.add(f"Shin{side}{i}", leg, at=(0, -0.6, 0), turn=(0, 0, -sx * 95),
                    mesh="capsule", colour=mix(body, accent, 0.2), radius=0.06, height=0.85,
                    offset=(0, -0.38, 0), lower=True, detail=1 if i in (0, 3) else 2)
    return rig


def block(name):
    body, accent, weapon_colour, _, _ = kind_entry(name)
    rig = Rig("block")
    ghost = name in GHOSTS
    alpha = GHOST_ALPHA if ghost else 1.0
    rig.add("Root")
    rig.add("Hips", "Root", at=(0, 0.55 if not ghost else 0.75, 0))
    if ghost:
        rig.add("Wisp", "Hips", at=(0, 0.05, 0), mesh="cone", colour=body, alpha=alpha,
                radius=0.45, height=0.7, offset=(0, -0.3, 0), mesh_turn=(180, 0, 0))
    else:
        for side, sx in (("L", -1), ("R", 1)):
            rig.add("Leg" + side, "Hips", at=(sx * 0.28, 0, 0), mesh="box",
                    colour=shade(body, 0.8), size=(0.26, 0.55, 0.3), offset=(0, -0.27, 0),
                    lower=True)
    rig.add("Torso", "Hips", at=(0, 0.05, 0), mesh="box", colour=body, alpha=alpha,
            size=(1.05, 1.05, 0.85), offset=(0, 0.52, 0))
    rig.add("Head", "Torso", at=(0, 1.05, 0))
    if name == "DeathKnightBlock":
        rig.add("Helm", "Head", mesh="box", colour=shade(body, 1.3), size=(0.62, 0.52, 0.6),
                offset=(0, 0.24, 0))
        rig.add("Slit", "Helm", at=(0, 0.28, 0.3), mesh="box", colour=(1.6, 0.5, 2.4),
                size=(0.42, 0.06, 0.02))
        rig.add("Crest", "Helm", at=(0, 0.55, 0), mesh="box", colour=accent,
                size=(0.06, 0.2, 0.5), detail=3)
    else:
        rig.add("Face", "Head", mesh="box", colour=accent, alpha=alpha, size=(0.55, 0.45, 0.55),
                offset=(0, 0.22, 0))
        for side, sx in (("L", -1), ("R", 1)):
            rig.add("Eye" + side, "Head", at=(sx * 0.13, 0.28, 0.28), mesh="sphere",
                    colour=DARK, radius=0.08)
    for side, sx in (("L", -1), ("R", 1)):
        rig.add("Arm" + side, "Torso", at=(sx * 0.62, 0.85, 0), turn=(0, 0, sx * 10), mesh="box",
                colour=shade(body, 0.9), alpha=alpha, size=(0.24, 0.7, 0.28),
                offset=(0, -0.32, 0))
    if name == "DeathKnightBlock":
        rig.add("HandR", "ArmR", at=(0, -0.65, 0))
        gear_item(rig, "HandR", "greatsword", weapon_colour or STEEL, name, body)
        rig.add("Shield", "ArmL", at=(-0.15, -0.35, 0.05), mesh="box", colour=shade(accent, 1.2),
                size=(0.06, 0.7, 0.5), detail=2)
    return rig


def golem(name):
    body, accent, _, _, _ = kind_entry(name)
    rig = Rig("golem")
    rig.add("Root")
    rig.add("Hips", "Root", at=(0, 0.5, 0))
    for side, sx in (("L", -1), ("R", 1)):
        rig.add("Leg" + side, "Hips", at=(sx * 0.3, 0, 0), mesh="box", colour=shade(body, 0.85),
                size=(0.34, 0.5, 0.36), offset=(0, -0.24, 0), lower=True)
    rig.add("Torso", "Hips", at=(0, 0.05, 0), mesh="box", colour=body, size=(1.1, 0.9, 0.75),
            offset=(0, 0.45, 0), mesh_turn=(0, 8, 0))
    rig.add("Chest", "Torso", at=(0, 0.62, 0.1), mesh="box", colour=shade(body, 1.1),
            size=(1.3, 0.5, 0.8), mesh_turn=(0, -6, 3))
    rig.add("Moss", "Torso", at=(0.2, 0.9, -0.1), mesh="sphere", colour=(0.3, 0.55, 0.25),
            radius=0.2, detail=3)
    rig.add("Head", "Torso", at=(0, 0.95, 0.25))
    rig.add("Face", "Head", mesh="box", colour=accent, size=(0.42, 0.36, 0.4),
            offset=(0, 0.12, 0))
    for side, sx in (("L", -1), ("R", 1)):
        rig.add("Eye" + side, "Head", at=(sx * 0.1, 0.14, 0.2), mesh="sphere",
                colour=(2.4, 1.4, 0.3), radius=0.05)
        rig.add("Arm" + side, "Torso", at=(sx * 0.72, 0.75, 0.05), turn=(0, 0, sx * 12),
                mesh="box", colour=shade(body, 0.95), size=(0.34, 0.7, 0.36),
                offset=(0, -0.3, 0))
        rig.add("Fist" + side, "Arm" + side, at=(0, -0.75, 0.05), mesh="sphere",
                colour=shade(body, 0.8), radius=0.3)
    return rig


# --- plants and the chest ---------------------------------------------------------------------

def plant(name):
    body, accent, _, _, _ = kind_entry(name)
    rig = Rig("plant")
    rig.add("Root")
    for i in range(3):
        a = math.radians(120 * i + 30)
        rig.add(f"Leaf{i}", "Root", at=(0, 0.04, 0), turn=(-70, 120 * i + 30, 0), mesh="box",
                colour=shade(body, 0.85), size=(0.22, 0.5, 0.03), offset=(0, 0.22, 0),
                detail=1 if i == 0 else 2)
    rig.add("Stem", "Root", at=(0, 0.05, 0), mesh="cylinder", colour=body, radius=0.09,
            height=0.6, offset=(0, 0.3, 0))
    rig.add("Neck", "Stem", at=(0, 0.58, 0), mesh="cylinder", colour=body, radius=0.07,
            height=0.5, offset=(0, 0.25, 0))
    rig.add("Head", "Neck", at=(0, 0.55, 0))
    rig.add("Bulb", "Head", mesh="sphere", colour=accent, radius=0.34, offset=(0, 0.1, 0))
    rig.add("Jaw", "Head", at=(0, -0.06, -0.1))
    rig.add("Lip", "Jaw", mesh="sphere", colour=shade(accent, 0.8), radius=0.26,
            offset=(0, -0.02, 0.2))
    rig.add("Mouth", "Head", at=(0, 0.0, 0.26), mesh="box", colour=(0.45, 0.05, 0.1),
            size=(0.34, 0.08, 0.12))
    for i, x in enumerate((-0.12, 0.0, 0.12)):
        rig.add(f"Tooth{i}", "Head", at=(x, 0.03, 0.3), turn=(180, 0, 0), mesh="cone",
                colour=WHITE, radius=0.03, height=0.08, detail=3)
    for i in range(3):
        rig.add(f"Spot{i}", "Bulb", at=(0.18 * math.cos(i * 2.1), 0.3, 0.18 * math.sin(i * 2.1)),
                mesh="sphere", colour=WHITE, radius=0.05, detail=4)
    return rig


def treant(name):
    body, accent, weapon_colour, _, _ = kind_entry(name)
    rig = Rig("treant")
    rig.add("Root")
    for i in range(4):
        rig.add(f"RootFoot{i}", "Root", at=(0, 0.05, 0), turn=(-75, 90 * i + 45, 0),
                mesh="cylinder", colour=shade(body, 0.8), radius=0.08, height=0.5,
                offset=(0, 0.22, 0), lower=True, detail=1 if i % 2 == 0 else 2)
    rig.add("Hips", "Root", at=(0, 0.1, 0))
    rig.add("Trunk", "Hips", mesh="cylinder", colour=body, radius=0.32, height=1.1,
            offset=(0, 0.55, 0))
    rig.add("Torso", "Hips", at=(0, 1.05, 0))
    rig.add("Crown", "Torso", at=(0, 0.35, 0), mesh="sphere", colour=accent, radius=0.62)
    for i, (x, y, z) in enumerate(((-0.45, 0.2, 0.1), (0.45, 0.25, -0.1), (0, 0.55, -0.2))):
        rig.add(f"Leaves{i}", "Crown", at=(x, y, z), mesh="sphere", colour=shade(accent, 0.85),
                radius=0.38, detail=2)
    for side, sx in (("L", -1), ("R", 1)):
        rig.add("Eye" + side, "Torso", at=(sx * 0.13, -0.2, 0.3), mesh="sphere",
                colour=(2.2, 1.8, 0.4), radius=0.06)
        rig.add("Arm" + side, "Torso", at=(sx * 0.3, -0.25, 0), turn=(0, 0, sx * 35),
                mesh="cylinder", colour=shade(body, 0.95), radius=0.08, height=0.8,
                offset=(0, -0.38, 0))
        for j, a in enumerate((-35, 30)):
            rig.add(f"Twig{side}{j}", "Arm" + side, at=(0, -0.72, 0), turn=(a, 0, 0),
                    mesh="cone", colour=weapon_colour or body, radius=0.05, height=0.3,
                    offset=(0, -0.12, 0), mesh_turn=(180, 0, 0), detail=2)
    rig.add("Mouth", "Torso", at=(0, -0.45, 0.3), mesh="box", colour=DARK,
            size=(0.25, 0.08, 0.05), detail=3)
    return rig


def chest(name):
    body, accent, _, _, _ = kind_entry(name)
    rig = Rig("chest")
    rig.add("Root")
    rig.add("Base", "Root", at=(0, 0.1, 0))
    rig.add("Box", "Base", mesh="box", colour=body, size=(0.95, 0.55, 0.7), offset=(0, 0.28, 0))
    rig.add("Band", "Base", at=(0, 0.3, 0), mesh="box", colour=accent, size=(0.98, 0.08, 0.73),
            detail=3)
    rig.add("Tongue", "Base", at=(0, 0.56, 0.08), turn=(-20, 0, 0), mesh="box",
            colour=(0.9, 0.25, 0.35), size=(0.3, 0.05, 0.45), offset=(0, 0, 0.15))
    for i, x in enumerate((-0.3, -0.1, 0.1, 0.3)):
        rig.add(f"Tooth{i}", "Base", at=(x, 0.58, 0.34), mesh="cone", colour=WHITE,
                radius=0.04, height=0.1, detail=2)
    for side, sx in (("L", -1), ("R", 1)):
        rig.add("Foot" + side, "Base", at=(sx * 0.35, 0.02, 0), mesh="box",
                colour=shade(body, 0.7), size=(0.16, 0.12, 0.5), lower=True, detail=2)
    rig.add("Lid", "Base", at=(0, 0.56, -0.35), turn=(-25, 0, 0))
    rig.add("LidTop", "Lid", mesh="cylinder", colour=body, radius=0.35, height=0.95,
            offset=(0, 0.02, 0.35), mesh_turn=(0, 0, 90))
    rig.add("LidBand", "Lid", at=(0, 0.02, 0.35), mesh="cylinder", colour=accent, radius=0.36,
            height=0.1, mesh_turn=(0, 0, 90), detail=2)
    rig.add("Lock", "Lid", at=(0, 0.0, 0.71), mesh="box", colour=accent, size=(0.12, 0.16, 0.05))
    for side, sx in (("L", -1), ("R", 1)):
        rig.add("Eye" + side, "Lid", at=(sx * 0.18, -0.05, 0.55), mesh="sphere",
                colour=EYE_GLOW, radius=0.06)
    return rig


BUILDERS = {"biped": lambda n: biped(n, BIPEDS[n]), "mounted": mounted, "beast": beast,
            "critter": critter, "head": head, "flyer": flyer, "blob": blob, "spider": spider,
            "block": block, "golem": golem, "plant": plant, "treant": treant, "chest": chest}


def model(name):
    """The model record of a kind, scaled by its size."""
    family = FAMILIES[name]
    rig = BUILDERS[family](name)
    size = kind_entry(name)[3]
    shadow = {"biped": 0.42, "mounted": 0.75, "beast": 0.55, "critter": 0.32, "head": 0.45,
              "flyer": 0.45, "blob": 0.6, "spider": 0.8, "block": 0.7, "golem": 0.8,
              "plant": 0.4, "treant": 0.7, "chest": 0.55}[family]
    if name == "Bear":
        shadow = 0.7
    return {"family": family, "shadowRadius": r(shadow * size), "parts": scaled(rig.parts, size)}


# --- poses ------------------------------------------------------------------------------------

def ease(t):
    return t * t * (3 - 2 * t)


class Track:
    """Keyframes of one clip: part -> curve -> [(time, value)], values as 3-tuples (or 1 for
    alpha). Keys between two given ones are eased (smoothstep) and written as a few linear
    keys."""

    def __init__(self, length):
        self.length = length
        self.keys = {}

    def key(self, part, curve, frames):
        """frames: [(time, value)], times within the clip; values are added to what is there."""
        store = self.keys.setdefault(part, {}).setdefault(curve, [])
        store.append(sorted((min(max(t, 0.0), self.length), v) for t, v in frames))

    def wave(self, part, curve, amp, cycles=1, phase=0.0, steps=8, bias=(0, 0, 0)):
        """A sine of `cycles` full periods over the clip (a seamless loop)."""
        n = steps * cycles
        frames = []
        for i in range(n + 1):
            t = self.length * i / n
            s = math.sin(2 * math.pi * (cycles * i / n + phase))
            frames.append((t, tuple(b + a * s for a, b in zip(amp, bias))))
        store = self.keys.setdefault(part, {}).setdefault(curve, [])
        store.append(("linear", frames))

    def record(self):
        out = {}
        for part, curves in self.keys.items():
            rec = {}
            for curve, layers in curves.items():
                rec[curve] = self.merge(curve, layers)
            out[part] = rec
        return out

    def merge(self, curve, layers):
        times = set()
        sampled = []
        for layer in layers:
            if isinstance(layer, tuple) and layer[0] == "linear":
                frames = layer[1]
                times.update(t for t, _ in frames)
                sampled.append(("linear", frames))
            else:
                frames = layer
                times.update(t for t, _ in frames)
                # Eased segments: two inner keys each.
                for (t0, _), (t1, _) in zip(frames, frames[1:]):
                    times.update((t0 + (t1 - t0) / 3, t0 + 2 * (t1 - t0) / 3))
                sampled.append(("eased", frames))
        width = 1 if curve == "alpha" else 3
        base = 1.0 if curve in ("scale", "alpha") else 0.0
        keys = []
        for t in sorted(times):
            value = [base] * width
            for mode, frames in sampled:
                v = sample(frames, t, mode == "eased")
                for i in range(width):
                    if curve in ("scale", "alpha"):
                        value[i] *= v[i]
                    else:
                        value[i] += v[i]
            keys.append([r(t)] + [r(x) for x in value])
        # Drop keys that a straight line through their neighbours already gives.
        kept = [keys[0]]
        for i in range(1, len(keys) - 1):
            a, b, c = kept[-1], keys[i], keys[i + 1]
            span = c[0] - a[0]
            f = (b[0] - a[0]) / span if span > 0 else 0
            if any(abs(a[j] + (c[j] - a[j]) * f - b[j]) > 0.05 for j in range(1, width + 1)):
                kept.append(b)
        if len(keys) > 1:
            kept.append(keys[-1])
        return kept


def sample(frames, t, eased):
    if t <= frames[0][0]:
        return frames[0][1]
    if t >= frames[-1][0]:
        return frames[-1][1]
    for (t0, v0), (t1, v1) in zip(frames, frames[1:]):
        if t0 <= t <= t1:
            f = (t - t0) / (t1 - t0) if t1 > t0 else 1.0
            if eased:
                f = ease(f)
            return tuple(a + (b - a) * f for a, b in zip(v0, v1))
    return frames[-1][1]


Z = (0, 0, 0)


def hits_of(clip):
    """The strike times of a clip: its Touch events and named hit events, merged when close."""
    times = sorted(e["time"] for e in clip.get("events", []) if e["op"] not in ("Spell", "Die"))
    merged = []
    for t in times:
        if merged and t - merged[-1] < 0.12:
            continue
        merged.append(t)
    return merged


def spell_of(clip):
    for e in clip.get("events", []):
        if e["op"] == "Spell":
            return e["time"]
    return None


def strike(track, hit, length, part, curve, rest, wind, blow, windup_share=0.55):
    """A blow: from rest to the wind-up, to the blow's extreme exactly at `hit`, then back."""
    start = max(0.0, hit * (1 - windup_share) - 0.02)
    track.key(part, curve, [(0, rest), (start, rest), (hit * 0.82, wind), (hit, blow),
                            (hit + (length - hit) * 0.35, blow), (length, rest)])


# Weapon of a biped kind, to choose its attack.
def biped_weapon(name):
    gear = BIPEDS.get(name) or MOUNTED.get(name)
    right, left = gear[2], gear[3]
    if left == "bow":
        return "bow"
    if right == "crossbow":
        return "crossbow"
    if right in ("staff", "wand", "book"):
        return "cast"
    if right in ("spear", "halberd", "lance", "pitchfork"):
        return "thrust"
    if right == "claws":
        return "claws"
    return "chop"


def biped_tracks(name, key, clip, family):
    length = clip["length"]
    t = Track(length)
    mounted_rider = family == "mounted"
    floating = name in FLOATING
    weapon = biped_weapon(name)
    hits = hits_of(clip)
    spell = spell_of(clip)
    gait = {"run": (38, 30, 2), "walk": (22, 16, 2), "dash": (50, 40, 2)}
    if key == "idle":
        t.wave("Torso", "rotation", (2.5, 0, 0), 1)
        t.wave("Head", "rotation", (-2, 3, 0), 1, 0.25)
        t.wave("ArmL", "rotation", (3, 0, -2), 1, 0.1)
        t.wave("ArmR", "rotation", (3, 0, 2), 1, 0.1)
        t.wave("Hips", "position", (0, 0.012, 0), 2)
        if floating:
            t.wave("Root", "position", (0, 0.06, 0), 1, bias=(0, 0.18, 0))
        if name in GHOSTS:
            t.wave("Root", "rotation", (0, 0, 5), 1, 0.3)
            t.wave("Wisp", "rotation", (12, 0, 8), 1, 0.5)
        if "Cape" in PARTS[name]:
            t.wave("Cape", "rotation", (4, 0, 0), 1, 0.4)
        if "Tail" in PARTS[name]:
            t.wave("Tail", "rotation", (10, 20, 0), 1)
        if mounted_rider:
            horse_idle(t)
        return t
    if key in gait:
        leg, arm, cycles = gait[key]
        cycles = 1
        if floating:
            t.wave("Root", "position", (0, 0.05, 0), 2, bias=(0, 0.2, 0))
            t.wave("Root", "rotation", (0, 0, 4), 1)
            t.key("Torso", "rotation", [(0, (14, 0, 0)), (length, (14, 0, 0))])
            t.wave("Wisp", "rotation", (20, 0, 10), 1, 0.25)
            t.wave("ArmL", "rotation", (arm * 0.4, 0, 0), cycles, 0.5)
            t.wave("ArmR", "rotation", (arm * 0.4, 0, 0), cycles)
        elif mounted_rider:
            horse_gait(t, key)
            t.wave("Hips", "position", (0, 0.05, 0), 2)
            t.wave("Torso", "rotation", (5, 0, 0), 2, bias=(6, 0, 0))
        else:
            t.wave("LegL", "rotation", (leg, 0, 0), cycles)
            t.wave("LegR", "rotation", (leg, 0, 0), cycles, 0.5)
            t.wave("FootL", "rotation", (leg * 0.4, 0, 0), cycles, 0.1)
            t.wave("FootR", "rotation", (leg * 0.4, 0, 0), cycles, 0.6)
            t.wave("ArmL", "rotation", (arm, 0, 0), cycles, 0.5)
            t.wave("ArmR", "rotation", (arm * (0.5 if weapon in ("thrust", "cast") else 1), 0, 0),
                   cycles)
            t.wave("Hips", "position", (0, 0.04, 0), 2 * cycles, 0.25, bias=(0, -0.02, 0))
            t.key("Torso", "rotation", [(0, (leg * 0.25, 0, 0)), (length, (leg * 0.25, 0, 0))])
            t.wave("Torso", "rotation", (0, 6, 0), cycles)
            t.wave("Head", "rotation", (-leg * 0.15, 0, 0), 2 * cycles)
            if "pole" in PARTS_FLAGS.get(name, ()):
                # The scarecrow hops on its pole.
                t.wave("Root", "position", (0, 0.12, 0), 2, 0.25, bias=(0, 0.1, 0))
        if "Cape" in PARTS[name]:
            t.key("Cape", "rotation", [(0, (-25, 0, 0)), (length, (-25, 0, 0))])
            t.wave("Cape", "rotation", (6, 0, 0), 2)
        return t
    if key == "death":
        fall = length * 0.45
        t.key("Root", "rotation", [(0, Z), (fall * 0.3, (-8, 0, 0)), (fall, (-88, 0, 6))])
        t.key("Root", "position", [(0, Z), (fall, (0, 0.1 if not mounted_rider else 0.4, -0.3))])
        t.key("ArmL", "rotation", [(0, Z), (fall, (-20, 0, -60))])
        t.key("ArmR", "rotation", [(0, Z), (fall, (-20, 0, 60))])
        t.key("Head", "rotation", [(0, Z), (fall, (-20, 0, 10))])
        t.key("Root", "alpha", [(0, (1,)), (length * 0.55, (1,)), (length, (0,))])
        if mounted_rider:
            t.key("Horse", "rotation", [(0, Z), (fall, (0, 0, 80))])
            t.key("Horse", "position", [(0, Z), (fall, (0.2, -0.55, 0))])
        return t
    if key in ("gethit", "recoil"):
        back = 1.0 if key == "gethit" else 0.7
        peak = min(0.08, length * 0.3)
        t.key("Torso", "rotation", [(0, Z), (peak, (-16 * back, 0, 5)), (length, Z)])
        t.key("Head", "rotation", [(0, Z), (peak, (-14 * back, 0, 0)), (length, Z)])
        t.key("Root", "position", [(0, Z), (peak, (0, 0, -0.08 * back)), (length, Z)])
        t.key("ArmL", "rotation", [(0, Z), (peak, (-20 * back, 0, -25 * back)), (length, Z)])
        t.key("ArmR", "rotation", [(0, Z), (peak, (-20 * back, 0, 25 * back)), (length, Z)])
        return t
    # Casts: attack, attack1, attack2, skill, ultimate, item, passive.
    if not hits:
        hits = [length * 0.5]
    big = key in ("ultimate", "skill")
    if key in ("item", "passive") and weapon not in ("cast",):
        # A quick rally: the off hand raised, the body straightening.
        h = hits[0]
        strike(t, h, length, "ArmL", "rotation", Z, (-150, 0, -20), (-170, 0, -10))
        strike(t, h, length, "Torso", "rotation", Z, (-6, 0, 0), (-10, 0, 0))
        return t
    if spell is not None and weapon != "cast":
        # The cast takes shape: the free hand gathers it in front.
        t.key("ArmL", "rotation", [(0, Z), (spell, (-70, -25, 0)), (hits[0], (-80, -15, 0)),
                                   (length, Z)])
    for i, h in enumerate(hits):
        seg_start = 0.0 if i == 0 else hits[i - 1]
        seg_end = length if i == len(hits) - 1 else hits[i + 1]
        local = Track(seg_end - seg_start)
        side = "R" if i % 2 == 0 else "L"
        attack_pose(local, weapon, key, h - seg_start, seg_end - seg_start, side, big)
        for part, curves in local.keys.items():
            for curve, layers in curves.items():
                for layer in layers:
                    shifted = [(tt + seg_start, v) for tt, v in layer]
                    t.keys.setdefault(part, {}).setdefault(curve, []).append(shifted)
    if floating and name in GHOSTS:
        t.wave("Root", "position", (0, 0.04, 0), 1, bias=(0, 0.2, 0))
    if mounted_rider:
        horse_idle(t)
        if hits:
            h = hits[0]
            t.key("Horse", "rotation", [(0, Z), (h * 0.7, (-8, 0, 0)), (h, (4, 0, 0)),
                                        (length, Z)])
    return t


def attack_pose(t, weapon, key, hit, length, side, big):
    """One blow of a biped, landing at `hit` (clip seconds of this segment)."""
    arm = "Arm" + side
    other = "ArmL" if side == "R" else "ArmR"
    sign = 1 if side == "R" else -1
    if weapon == "chop":
        if key == "attack1":  # a sweep from the right to the left
            strike(t, hit, length, arm, "rotation", Z, (-85, sign * 75, sign * 20),
                   (-80, -sign * 55, sign * 10))
            strike(t, hit, length, "Torso", "rotation", Z, (2, sign * 25, 0), (6, -sign * 30, 0))
        else:
            wind = (-205, 0, sign * 10) if not big else (-215, 0, sign * 5)
            strike(t, hit, length, arm, "rotation", Z, wind, (-55, 0, sign * 5))
            strike(t, hit, length, "Torso", "rotation", Z, (-8, sign * -15, 0),
                   (16 if big else 12, sign * 18, 0))
        strike(t, hit, length, other, "rotation", Z, (-30, 0, -sign * 20), (10, 0, -sign * 15))
        strike(t, hit, length, "Root", "position", Z, (0, 0, -0.04), (0, 0, 0.16))
        strike(t, hit, length, "LegL", "rotation", Z, (10, 0, 0), (-28, 0, 0))
        strike(t, hit, length, "LegR", "rotation", Z, (-5, 0, 0), (18, 0, 0))
        if big or key == "attack2":
            strike(t, hit, length, "Root", "position", Z, (0, 0.28, 0), (0, 0, 0.1))
    elif weapon == "thrust":
        strike(t, hit, length, arm, "rotation", Z, (25, 0, sign * 5), (-15, 0, sign * 2))
        strike(t, hit, length, "Torso", "rotation", Z, (-10, sign * 20, 0), (18, -sign * 5, 0))
        strike(t, hit, length, "Root", "position", Z, (0, 0, -0.1), (0, 0, 0.3 if big else 0.22))
        strike(t, hit, length, other, "rotation", Z, (-60, 0, 0), (-75, 0, 0))
        strike(t, hit, length, "LegL", "rotation", Z, (10, 0, 0), (-35, 0, 0))
        strike(t, hit, length, "LegR", "rotation", Z, (-5, 0, 0), (22, 0, 0))
    elif weapon == "claws":
        strike(t, hit, length, arm, "rotation", Z, (-150, sign * 40, sign * 30),
               (-45, -sign * 30, sign * 5))
        strike(t, hit, length, "Torso", "rotation", Z, (-6, -sign * 20, 0), (18, sign * 20, 0))
        strike(t, hit, length, "Root", "position", Z, (0, 0.1, -0.06), (0, 0, 0.25))
    elif weapon == "bow":
        # The bow arm rises to aim, the string hand draws back and lets go at the hit.
        t.key("ArmL", "rotation", [(0, Z), (hit * 0.45, (-88, 10, 0)), (hit, (-90, 8, 0)),
                                   (hit + (length - hit) * 0.5, (-85, 8, 0)), (length, Z)])
        t.key("ArmR", "rotation", [(0, Z), (hit * 0.45, (-85, -25, 0)), (hit * 0.95, (-80, -45, 0)),
                                   (hit, (-95, -10, 20)), (length, Z)])
        t.key("ArmR", "position", [(0, Z), (hit * 0.45, Z), (hit * 0.95, (0, 0, -0.18)),
                                   (hit, (0, 0, -0.05)), (length, Z)])
        t.key("Torso", "rotation", [(0, Z), (hit * 0.45, (0, -35, 0)), (hit, (0, -40, 0)),
                                    (hit * 1.02, (-5, -38, 0)), (length, Z)])
    elif weapon == "crossbow":
        t.key("ArmR", "rotation", [(0, Z), (hit * 0.5, (-80, 0, 0)), (hit, (-82, 0, 0)),
                                   (hit * 1.05, (-100, 0, 0)), (length, Z)])
        t.key("ArmL", "rotation", [(0, Z), (hit * 0.5, (-78, 0, 25)), (hit, (-80, 0, 25)),
                                   (hit * 1.05, (-95, 0, 25)), (length, Z)])
        t.key("Torso", "rotation", [(0, Z), (hit, (4, 0, 0)), (hit * 1.05, (-6, 0, 0)),
                                    (length, Z)])
    else:  # cast: staff and wand thrust forward at the hit
        strike(t, hit, length, "ArmR", "rotation", Z, (-150, 0, 10), (-80, 0, 0))
        strike(t, hit, length, "ArmL", "rotation", Z, (-100, -30, -10), (-70, -10, 0))
        strike(t, hit, length, "Torso", "rotation", Z, (-10, 0, 0), (12, 0, 0))
        if big:
            strike(t, hit, length, "Root", "position", Z, (0, 0.12, 0), (0, 0, 0.05))


def horse_idle(t):
    t.wave("Neck", "rotation", (4, 0, 0), 1)
    t.wave("Tail", "rotation", (0, 15, 0), 1, 0.3)


def horse_gait(t, key):
    amp = {"walk": 20, "run": 32, "dash": 42}[key]
    for leg, phase in (("LegFL", 0), ("LegBR", 0.05), ("LegFR", 0.5), ("LegBL", 0.55)):
        t.wave(leg, "rotation", (amp, 0, 0), 1, phase)
    t.wave("Horse", "position", (0, 0.06, 0), 2)
    t.wave("Horse", "rotation", (3, 0, 0), 1)
    t.wave("Neck", "rotation", (6, 0, 0), 2, 0.25)
    t.key("Tail", "rotation", [(0, (30, 0, 0)), (t.length, (30, 0, 0))])


def quad_tracks(name, key, clip, family):
    """Beasts, critters and the spider: gait by legs, attacks by lunge."""
    length = clip["length"]
    t = Track(length)
    hits = hits_of(clip) or [length * 0.5]
    spell = spell_of(clip)
    legs = [p for p in ("LegFL", "LegBR", "LegFR", "LegBL") if p in PARTS[name]]
    body = "Body"
    if key == "idle":
        t.wave(body, "scale", (0.0, 0.03, 0.0), 1, bias=(1, 1, 1))
        t.wave("Head", "rotation", (4, 6, 0), 1, 0.2)
        t.wave("Tail", "rotation", (0, 25, 0), 2)
        t.wave("EarL", "rotation", (0, 0, 6), 1, 0.6)
        t.wave("WingL", "rotation", (0, 0, 8), 1)
        t.wave("WingR", "rotation", (0, 0, -8), 1)
        if family == "spider":
            for p in PARTS[name]:
                if p.startswith("Leg"):
                    t.wave(p, "rotation", (0, 0, 5), 1, 0.1 * len(p))
        return t
    if key in ("run", "walk", "dash"):
        amp = {"walk": 22, "run": 36, "dash": 46}[key]
        phases = {"LegFL": 0, "LegBR": 0.05, "LegFR": 0.5, "LegBL": 0.55}
        for leg in legs:
            t.wave(leg, "rotation", (amp, 0, 0), 1, phases[leg])
        if family == "critter":
            # Small animals hop.
            t.wave("Root", "position", (0, 0.08, 0), 2, 0.25, bias=(0, 0.08, 0))
            t.wave(body, "scale", (0.06, -0.08, 0.0), 2, 0.5, bias=(1, 1, 1))
            for p in ("LegL", "LegR", "FootL", "FootR", "ClawL", "ClawR"):
                if p in PARTS[name]:
                    t.wave(p, "rotation", (30, 0, 0), 2, 0.5 if p.endswith("R") else 0)
            t.wave("WingL", "rotation", (0, 0, 25), 4)
            t.wave("WingR", "rotation", (0, 0, -25), 4)
        elif family == "spider":
            for p in PARTS[name]:
                if p.startswith("Leg"):
                    i = int(p[-1])
                    t.wave(p, "rotation", (0, 20, 10), 2, (i % 2) * 0.5 + (0.25 if "R" in p else 0))
            t.wave(body, "position", (0, 0.04, 0), 4)
        else:
            t.wave(body, "position", (0, 0.05, 0), 2, 0.25)
            t.wave(body, "rotation", (3, 0, 0), 1)
            t.wave("Head", "rotation", (5, 0, 0), 2, 0.1)
            t.key("Tail", "rotation", [(0, (30, 0, 0)), (length, (30, 0, 0))])
            t.wave("Tail", "rotation", (0, 12, 0), 2)
        return t
    if key == "death":
        fall = length * 0.4
        t.key("Root", "rotation", [(0, Z), (fall, (0, 0, 85))])
        t.key("Root", "position", [(0, Z), (fall, (0.15, 0.05, 0))])
        for leg in legs:
            t.key(leg, "rotation", [(0, Z), (fall, (-25, 0, 0))])
        t.key("Root", "alpha", [(0, (1,)), (length * 0.55, (1,)), (length, (0,))])
        return t
    if key in ("gethit", "recoil"):
        peak = min(0.08, length * 0.3)
        t.key(body, "rotation", [(0, Z), (peak, (-10, 0, 6)), (length, Z)])
        t.key("Root", "position", [(0, Z), (peak, (0, 0, -0.1)), (length, Z)])
        t.key("Head", "rotation", [(0, Z), (peak, (-15, 0, 0)), (length, Z)])
        return t
    # A lunge and a bite (or, for big casts, rearing up and slamming down).
    big = key in ("skill", "ultimate")
    for i, h in enumerate(hits):
        if big:
            t.key("Root", "rotation", [(0, Z), (h * 0.75, (-28, 0, 0)), (h, (6, 0, 0)),
                                       (length, Z)])
            t.key("Root", "position", [(0, Z), (h * 0.75, (0, 0.15, -0.05)), (h, (0, 0, 0.2)),
                                       (length, Z)])
            for leg in ("LegFL", "LegFR"):
                strike(t, h, length, leg, "rotation", Z, (-55, 0, 0), (10, 0, 0))
        else:
            lunge = 0.15 if family == "critter" else 0.35
            strike(t, h, length, "Root", "position", Z, (0, 0, -lunge / 3), (0, 0.04, lunge))
            strike(t, h, length, "Head", "rotation", Z, (-25, 0, 0), (22, 0, 0))
            strike(t, h, length, body, "rotation", Z, (-6, 0, 0), (8, 0, 0))
            if family == "spider":
                strike(t, h, length, "FangL", "rotation", Z, (-30, 0, 0), (20, 0, 0))
                strike(t, h, length, "FangR", "rotation", Z, (-30, 0, 0), (20, 0, 0))
            for leg in ("LegFL", "LegFR", "ClawL", "ClawR", "WingL", "WingR"):
                if leg in PARTS[name]:
                    strike(t, h, length, leg, "rotation", Z, (-30, 0, 0), (-10, 0, 0))
        break
    if spell is not None:
        t.key("Head", "rotation", [(0, Z), (spell, (-20, 0, 0)), (hits[0], Z), (length, Z)])
    return t


def float_tracks(name, key, clip, family):
    """Floating heads, flyers, blobs: bob, sway, flap, snap."""
    length = clip["length"]
    t = Track(length)
    hits = hits_of(clip) or [length * 0.5]
    spell = spell_of(clip)
    has = PARTS[name]
    mover = "Float" if "Float" in has else "Body"
    flaps = "WingL" in has
    ghost = name in GHOSTS
    jaw = "Jaw" if "Jaw" in has else ("Lid" if "Lid" in has else None)
    if key in ("idle", "run", "walk", "dash"):
        moving = key != "idle"
        if family == "blob" and not ghost:
            # The egg waddles and squashes.
            t.wave("Body", "scale", (0.05, -0.06 if moving else -0.03, 0.05), 2 if moving else 1,
                   bias=(1, 1, 1))
            t.wave("Body", "rotation", (0, 0, 8 if moving else 3), 1)
            t.wave("FootL", "position", (0, 0.06, 0), 1) if moving else None
            t.wave("FootR", "position", (0, 0.06, 0), 1, 0.5) if moving else None
            if moving:
                t.wave("Root", "position", (0, 0.06, 0), 2, 0.25, bias=(0, 0.06, 0))
            return t
        cycles = 2 if moving else 1
        t.wave(mover, "position", (0, 0.08 if not moving else 0.05, 0), cycles)
        if moving:
            t.key(mover, "rotation", [(0, (12, 0, 0)), (length, (12, 0, 0))])
        if ghost:
            t.wave(mover, "rotation", (0, 0, 7), 1, 0.3)
            for p in has:
                if p.startswith("Wisp"):
                    t.wave(p, "rotation", (14, 0, 10), 1, 0.4)
        if flaps:
            flap_cycles = 4 if moving else 3
            t.wave("WingL", "rotation", (0, 0, 35), flap_cycles)
            t.wave("WingR", "rotation", (0, 0, -35), flap_cycles)
            t.wave("WingTipL", "rotation", (0, 0, 20), flap_cycles, 0.1)
            t.wave("WingTipR", "rotation", (0, 0, -20), flap_cycles, 0.1)
        if jaw == "Jaw" and not moving:
            t.wave("Jaw", "rotation", (4, 0, 0), 2, bias=(4, 0, 0))
        for p in ("ArmL", "ArmR"):
            if p in has:
                t.wave(p, "rotation", (10, 0, 6), 1, 0.5 if p == "ArmR" else 0)
        return t
    if key == "death":
        fall = length * 0.45
        t.key("Root", "position", [(0, Z), (fall, (0, -0.6 if mover == "Float" else -0.1, 0))])
        t.key("Root", "rotation", [(0, Z), (fall, (25, 0, 30))])
        if flaps:
            t.key("WingL", "rotation", [(0, Z), (fall, (0, 0, -50))])
            t.key("WingR", "rotation", [(0, Z), (fall, (0, 0, 50))])
        if jaw:
            t.key(jaw, "rotation", [(0, Z), (fall, (30, 0, 0))])
        t.key("Root", "alpha", [(0, (1,)), (length * 0.5, (1,)), (length, (0,))])
        return t
    if key in ("gethit", "recoil"):
        peak = min(0.08, length * 0.3)
        t.key(mover, "rotation", [(0, Z), (peak, (-18, 0, 8)), (length, Z)])
        t.key(mover, "position", [(0, Z), (peak, (0, 0.05, -0.12)), (length, Z)])
        if family == "blob":
            t.key("Body", "scale", [(0, (1, 1, 1)), (peak, (1.12, 0.86, 1.12)), (length, (1, 1, 1))])
        return t
    h = hits[0]
    big = key in ("skill", "ultimate")
    strike(t, h, length, mover, "position", Z, (0, 0.12, -0.18), (0, -0.02, 0.35 if not big else 0.5))
    strike(t, h, length, mover, "rotation", Z, (-20, 0, 0), (18, 0, 0))
    if jaw:
        # The jaw gapes during the wind-up and snaps shut on the hit.
        t.key(jaw, "rotation", [(0, Z), (h * 0.8, (38, 0, 0)), (h, (-4, 0, 0)),
                                (h + (length - h) * 0.3, Z), (length, Z)])
    if flaps:
        t.wave("WingL", "rotation", (0, 0, 40), 3)
        t.wave("WingR", "rotation", (0, 0, -40), 3)
    if family == "blob":
        strike(t, h, length, "Body", "scale", (1, 1, 1), (0.85, 1.2, 0.85), (1.2, 0.8, 1.2))
    for p, s in (("ArmL", -1), ("ArmR", 1)):
        if p in has:
            strike(t, h, length, p, "rotation", Z, (-140, 0, s * 20), (-50, 0, s * 10))
    if spell is not None and "Float" in has:
        t.key("Float", "scale", [(0, (1, 1, 1)), (spell, (1.1, 1.1, 1.1)), (h, (1, 1, 1)),
                                 (length, (1, 1, 1))])
    return t


def heavy_tracks(name, key, clip, family):
    """Block monsters, the golem, the treant, the plant and the chest."""
    length = clip["length"]
    t = Track(length)
    hits = hits_of(clip) or [length * 0.5]
    has = PARTS[name]
    ghost = name in GHOSTS
    if key in ("idle", "run", "walk", "dash"):
        moving = key != "idle"
        if family == "chest":
            if moving:
                t.wave("Root", "position", (0, 0.12, 0), 2, 0.25, bias=(0, 0.12, 0))
                t.wave("Lid", "rotation", (-12, 0, 0), 2)
            else:
                t.wave("Lid", "rotation", (-6, 0, 0), 1, bias=(-4, 0, 0))
            return t
        if family == "plant":
            t.wave("Stem", "rotation", (0, 0, 6 if not moving else 10), 1)
            t.wave("Neck", "rotation", (6, 0, -4), 1, 0.3)
            t.wave("Jaw", "rotation", (6, 0, 0), 2, bias=(6, 0, 0))
            for i in range(3):
                t.wave(f"Leaf{i}", "rotation", (8, 0, 0), 1, i / 3)
            return t
        if ghost:
            t.wave("Root", "position", (0, 0.08, 0), 1 if not moving else 2)
            t.wave("Root", "rotation", (0, 0, 6), 1, 0.3)
            t.wave("Wisp", "rotation", (12, 0, 10), 1, 0.5)
        elif moving:
            amp = {"walk": 16, "run": 24, "dash": 30}[key]
            legs = [p for p in has if p.startswith("Leg") or p.startswith("RootFoot")]
            for i, p in enumerate(legs):
                t.wave(p, "rotation", (amp, 0, 0), 1, 0.5 * (i % 2))
            t.wave("Hips", "position", (0, 0.05, 0), 2, 0.25)
            t.wave("Torso", "rotation", (0, 0, 4), 1)
        else:
            t.wave("Torso", "scale", (0.0, 0.02, 0.0), 1, bias=(1, 1, 1))
        for p, s in (("ArmL", 1), ("ArmR", -1)):
            if p in has:
                t.wave(p, "rotation", (12 if moving else 3, 0, 0), 1, 0.5 if s > 0 else 0)
        if family == "treant":
            t.wave("Crown", "rotation", (0, 0, 3), 1)
        return t
    if key == "death":
        fall = length * 0.5
        t.key("Root", "rotation", [(0, Z), (fall, (-70 if family != "chest" else 0, 0, 15))])
        t.key("Root", "position", [(0, Z), (fall, (0, -0.05, -0.2))])
        if family == "chest":
            t.key("Lid", "rotation", [(0, Z), (fall * 0.4, (-60, 0, 0)), (fall, (20, 0, 0))])
        t.key("Root", "alpha", [(0, (1,)), (length * 0.55, (1,)), (length, (0,))])
        return t
    if key in ("gethit", "recoil"):
        peak = min(0.08, length * 0.3)
        target = "Torso" if "Torso" in has else ("Base" if "Base" in has else "Head")
        t.key(target, "rotation", [(0, Z), (peak, (-10, 0, 5)), (length, Z)])
        t.key("Root", "position", [(0, Z), (peak, (0, 0, -0.08)), (length, Z)])
        return t
    h = hits[0]
    big = key in ("skill", "ultimate")
    if family == "chest":
        t.key("Lid", "rotation", [(0, Z), (h * 0.75, (-75, 0, 0)), (h, (18, 0, 0)),
                                  (h + (length - h) * 0.3, (10, 0, 0)), (length, Z)])
        strike(t, h, length, "Root", "position", Z, (0, 0.15, -0.05), (0, 0, 0.3))
        return t
    if family == "plant":
        strike(t, h, length, "Neck", "rotation", Z, (-40, 0, 0), (45, 0, 0))
        strike(t, h, length, "Stem", "rotation", Z, (-12, 0, 0), (15, 0, 0))
        t.key("Jaw", "rotation", [(0, Z), (h * 0.8, (40, 0, 0)), (h, (-5, 0, 0)), (length, Z)])
        return t
    # Two-handed smash (golem, treant, block monsters).
    strike(t, h, length, "ArmL", "rotation", Z, (-170, 0, -10), (-40, 0, -5))
    strike(t, h, length, "ArmR", "rotation", Z, (-170, 0, 10), (-40, 0, 5))
    strike(t, h, length, "Torso", "rotation", Z, (-12, 0, 0), (22 if big else 16, 0, 0))
    strike(t, h, length, "Root", "position", Z, (0, 0.2 if big else 0.05, -0.05), (0, 0, 0.15))
    return t


TRACKS = {"biped": biped_tracks, "mounted": biped_tracks, "beast": quad_tracks,
          "critter": quad_tracks, "spider": quad_tracks, "head": float_tracks,
          "flyer": float_tracks, "blob": float_tracks, "block": heavy_tracks,
          "golem": heavy_tracks, "treant": heavy_tracks, "plant": heavy_tracks,
          "chest": heavy_tracks}

# Part names of every kind's model, filled by models().
PARTS = {}
PARTS_FLAGS = {name: gear[4] for name, gear in BIPEDS.items()}

# Clip keys posed beyond those of the clip set: the renderer plays "recoil" over the pose when
# the unit flashes from a hit.
RECOIL_LENGTH = 0.3


def models(order):
    """Every kind's model record, by kind."""
    out = {}
    for name in order:
        record = model(name)
        PARTS[name] = [p["name"] for p in record["parts"]]
        out[name] = record
    return out


def pose_clip_set(name, record, base_clips):
    """Adds part tracks to every clip of a kind's clip set record (in place). Clips the set takes
    from its base are copied in with their events so that they can carry tracks; the idle clip
    is two seconds long (a breath), and a "recoil" clip is added."""
    family = FAMILIES[name]
    clips = record.setdefault("clips", {})
    for key, clip in base_clips.items():
        if key not in clips:
            clips[key] = {k: v for k, v in clip.items() if k != "parts"}
    clips["idle"] = {"length": 2.0}
    clips["recoil"] = {"length": RECOIL_LENGTH}
    for key in list(clips):
        clip = clips[key]
        clip.pop("parts", None)
        track = TRACKS[family](name, key, clip, family)
        parts = {p: c for p, c in track.record().items() if p in PARTS[name]}
        if parts:
            clip["parts"] = parts
    return record
