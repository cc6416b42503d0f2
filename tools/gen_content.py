#!/usr/bin/env python3
"""Generates the game's placeholder content from the tables below: the asset catalogue
(data/GameConf.json), the sprite list, the unit templates and
their clip sets, and a simple primitive template for every other catalogue entry.

Run from the repository root: python3 tools/gen_content.py
Hand-tuned files are not touched: only the files this script names are written.
"""

import json
import os
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
DATA = os.path.join(ROOT, "data")

# --- unit kinds -------------------------------------------------------------------------------
# The per-kind table (statistics, look, clip timing) lives in tools/unit_kinds.py.
from unit_kinds import CASTERS, FAMILY, HEROES, ORDER, ROLES  # noqa: E402

# The hero kits: each writes its kind's own content over the defaults (write_content(gen)).
import kit_dark_mage  # noqa: E402
import kit_ghost_acid_claw  # noqa: E402
import kit_goblin_archer  # noqa: E402
import kit_rookie_night  # noqa: E402
import kit_skeleton_fire_king  # noqa: E402
import kit_skeleton_poison_mage  # noqa: E402
import hud_content  # noqa: E402
KITS = [
    kit_dark_mage,
    kit_ghost_acid_claw,
    kit_goblin_archer,
    kit_rookie_night,
    kit_skeleton_fire_king,
    kit_skeleton_poison_mage,
    hud_content,
]

# --- catalogue --------------------------------------------------------------------------------
# Groups in catalogue order; each entry names its asset by the entry's own name.
GROUPS = {
    "bullets": ["ArrowMagicArrowLight", "DarkFlame", "ArrowGoblinArcher", "ArrowGoblinArcherBig",
                "ArrowGoblinArcherMagic", "Fireball", "Bullet_Slash_red", "PoisonFlame",
                "Bullet_Slash_Green", "MissileCircleRed", "MissileCircleRedTail",
                "MissileConeRed", "MissileConeRedTail", "MissileStarRed", "MissileStarRedTail",
                "ArrowCommon"],
    "i_Effects": ["i_DarkFlame", "i_PoisonFlame", "i_Slash_red", "i_ArrowGoblinArcher",
                  "i_ArrowGoblinArcherBig", "i_ArrowGoblinArcherBigMagic"],
    "o_Effects": ["o_DarkFlame", "o_DarkFlame_small", "o_PoisonFlame_small", "o_Slash_red",
                  "o_MissileRedSmall", "o_MissileRedMiddle", "o_MissileRedLarge",
                  "o_ArrowGoblinArcher", "o_ArrowGoblinArcherBig"],
    "h_Effects": ["h_Hit_block", "h_Slash_red", "h_Hit_blue", "h_DarkFlame", "h_PoisonFlame",
                  "h_ArrowGoblinArcherBigMagic"],
    "s_Effects": ["s_ArrowGoblinArcher"],
    "effects": ["HpRestore", "MpRestore", "DeBUg", "CoinsPickup", "LvUp", "SpawnMagic",
                "SpawnMagicShort", "DieMagic", "RuneMagic", "Slash_blue", "Slash_red",
                "DarkMageUltimate", "DarkMageUltimateBirth", "PoisonBlast", "FireCleaveRed",
                "FireFieldRed", "AcidArea", "ExpandAura", "FireBlast", "StarCleave"],
    "effectsItem": ["HpSpawn", "HPoint", "MpSpawn", "MPoint"],
    "effectsKeep": ["DarkMageUltimateKeep"],
    "runeEffects": ["AftershockAura", "DarkBlast", "RevivalOK", "SacrificeMagic",
                    "AttackEnchant", "IceArea", "Thunderbolt"],
    "buff": ["Slow", "ArmorBreak", "AttackUp", "RookieNightSkill", "RookieNightPassive",
             "RookieNightUltimate", "DarkMagePassive", "DarkAuraSlow", "GoblinArcherUltimate",
             "GoblinArcherPassive", "SkeletonFireKingPassive", "FirebustSparkles",
             "SkeletonPoisonMagePassivePoison", "SkeletonPoisonMagePassive",
             "SkeletonPoisonMageUltimate", "GhostAcidClawPassive", "GhostAcidClawSkill"],
    "runeBuff": ["RuneManaAura", "RuneDeathControl", "RuneDoppelganger", "RuneManaMax",
                 "RuneBattleRhythm", "RuneBerserker", "RuneAlert", "RuneAttackAftershock",
                 "RuneMagicArrow", "RuneEyesAbyss", "RuneEyesTime", "RuneRevival",
                 "RuneDoubleMagic", "RuneSacrifice", "RuneAttackCoolDown", "RuneAttackEnchant",
                 "RuneIceArea", "RuneIceAreaSlow", "RuneThunderbolt"],
    "imageRunes": ["attack", "magic", "hp", "mp", "attackSpeed", "armor", "restoreHp",
                   "critAttack", "critDamage", "dodge", "moveSpeed", "restoreMp", "coolDown",
                   "skillSpeed", "armorBreak", "armorThorns", "attackSuck", "magicSuck",
                   "deathControl", "doppelganger", "manaAura", "firendsTimes", "itemTimes",
                   "itemReset", "manaMax", "eyesAbyss", "magicArrow", "attackAftershock",
                   "revival", "doubleMagic", "alert", "berserker", "battleRhythm", "sacrifice",
                   "attackCoolDown", "attackEnchant", "iceArea", "thunderbolt"],
    "sounds": ["EFAudio", "ButtonClick", "CoinsPickup", "DamageHit", "SwordSound",
               "MagicBulltsMany", "MagicStay", "MagicBurst", "WaterSpawn", "WaterHeal",
               "WaterDown", "DoorOC"],
}
TOP_LEVEL = ["Gold", "NpcBar", "NpcShadow", "TextDamage", "AdventureBGM", "WinMusic", "LoseMusic"]

RED, BLUE, GREEN, PURPLE, WHITE, GOLD = ((1, 0.25, 0.15), (0.3, 0.55, 1), (0.4, 0.9, 0.3),
                                         (0.55, 0.25, 0.85), (0.95, 0.95, 1), (1, 0.8, 0.2))


def colour_of(name):
    """A colour by theme: a name's words pick it so related assets look alike."""
    n = name.lower()
    for words, colour in ((("poison", "acid", "green", "goblin"), GREEN),
                          (("dark", "abyss", "death", "sacrifice"), PURPLE),
                          (("ice", "blue", "mp", "mana", "slow", "thunder"), BLUE),
                          (("gold", "coin", "rune", "lvup", "star"), GOLD),
                          (("red", "fire", "hp", "slash", "blast", "baku", "sparkles"), RED)):
        if any(w in n for w in words):
            return colour
    return WHITE


def material(colour, alpha=1.0):
    return {"color": [*colour, alpha]}


def renderer(mesh, colour, alpha=1.0, **extra):
    record = {"type": "MeshRenderer", "mesh": mesh, "castShadow": False,
              "material": material(colour, alpha)}
    record.update(extra)
    return record


def trigger_sphere(radius):
    return {"type": "SphereCollider", "isTrigger": True, "radius": radius}


def emitter(colour, looping, **extra):
    record = {"type": "ParticleEmitter", "startColor": [*colour, 1], "looping": looping,
              "playOnAwake": True, "maxParticles": 40 if looping else 24,
              "burstCount": 0 if looping else 12, "emissionRate": 30.0 if looping else 0.0,
              "startLifetime": 0.5, "duration": 0.5, "shape": "sphere", "radius": 0.3}
    record.update(extra)
    return record


def bullet_template(name):
    """A projectile: a small trigger sphere, a glowing head and a looping trail whose start
    colour follows the caster's faction."""
    arrow = "Arrow" in name
    shape = renderer("cone", colour_of(name), radius=0.08, height=0.6) if arrow else \
        renderer("sphere", colour_of(name), radius=0.25 if "Big" in name or "Star" in name else 0.18)
    return {"layer": 0, "components": [trigger_sphere(0.3),
                                       {"type": "Rigidbody", "isKinematic": True,
                                        "useGravity": False},
                                       {"type": "BulletBase",
                                        "defaultColor": [*colour_of(name), 1]}],
            "children": [{"name": "Look", "rotation": [90, 0, 0] if arrow else [0, 0, 0],
                          "components": [shape]},
                         {"name": "Trail",
                          "components": [emitter(colour_of(name), True, startSpeed=0.2,
                                                 startSize=0.15, radius=0.1)]}]}


# Delivery effects by role: (component, trigger radius or None, destroyTime, disAbleTime,
# ableTime, looping particles). Area effects strike at their start (a short disAbleTime); loops
# and carried effects live until whoever set them up ends them (destroyTime 0), or Init gives
# the lifetime.
SPARK = ("EffectsBase", None, 0.6, 0.0, 0.0, False)
EFFECT_ROLES = {
    "i_Effects": ("EffectsBase", None, 0.4, 0.0, 0.0, False),
    "o_Effects": ("EffectsBase", 1.2, 0.6, 0.15, 0.0, False),
    "h_Effects": ("EffectsBase", None, 0.5, 0.0, 0.0, False),
    "s_Effects": ("EffectsLoop", None, 0.0, 0.0, 0.0, True),
    "effectsKeep": ("EffectsLoop", None, 0.0, 0.0, 0.0, True),
}
EFFECT_ENTRIES = {
    "o_MissileRedLarge": ("EffectsBase", 2.0, 0.8, 0.15, 0.0, False),
    "Slash_blue": ("EffectsBase", 1.8, 0.5, 0.15, 0.0, False),
    "Slash_red": ("EffectsBase", 1.8, 0.5, 0.15, 0.0, False),
    "StarCleave": ("EffectsBase", 1.8, 0.5, 0.15, 0.0, False),
    "FireCleaveRed": ("EffectsBase", 2.0, 0.6, 0.15, 0.0, False),
    "ExpandAura": ("EffectsBase", 3.0, 1.0, 0.2, 0.0, False),
    "FireBlast": ("EffectsBase", 2.5, 1.2, 0.2, 0.2, False),
    "PoisonBlast": ("EffectsBase", 2.5, 1.0, 0.2, 0.0, False),
    "DarkBlast": ("EffectsBase", 2.5, 1.0, 0.2, 0.0, False),
    "AftershockAura": ("EffectsBase", 2.0, 0.6, 0.15, 0.0, False),
    "Thunderbolt": ("EffectsBase", 1.5, 0.8, 0.2, 0.3, False),
    "AttackEnchant": ("EffectsBase", 1.5, 0.6, 0.15, 0.0, False),
    "FireFieldRed": ("EffectsLoop", 2.5, 4.0, 4.0, 0.0, True),
    "AcidArea": ("EffectsLoop", 2.5, 4.0, 4.0, 0.0, True),
    "DarkMageUltimate": ("EffectsLoop", 3.0, 4.0, 4.0, 0.0, True),
    "IceArea": ("EffectsIceArea", 3.0, 6.0, 6.0, 0.0, True),
    "HpSpawn": ("EffectsBase", None, 1.0, 0.0, 0.0, False),
    "MpSpawn": ("EffectsBase", None, 1.0, 0.0, 0.0, False),
}
DELIVERY_GROUPS = {"i_Effects", "o_Effects", "h_Effects", "s_Effects", "effects",
                   "effectsItem", "effectsKeep", "runeEffects"}


def effect_template(group, name):
    """A delivery effect: its component with its timing, a trigger volume sized for its reach
    when it strikes, a tinted emitter, and a flat disc (areas) or a small glow (sparks)."""
    kind, radius, destroy, disable, able, looping = EFFECT_ENTRIES.get(
        name, EFFECT_ROLES.get(group, SPARK))
    colour = colour_of(name)
    effect = {"type": kind, "destroyTime": destroy, "disAbleTime": disable, "ableTime": able}
    components = [effect]
    children = []
    if radius is not None:
        components.insert(0, trigger_sphere(radius))
        look = renderer("cylinder", colour, 0.6, radius=radius, height=0.05)
        children.append({"name": "Look", "position": [0, 0.05, 0], "components": [look]})
    else:
        children.append({"name": "Look", "components": [renderer("sphere", colour, 0.7,
                                                                 radius=0.3)]})
    children.append({"name": "Particles", "components": [
        emitter(colour, looping, radius=radius or 0.3, shape="circle" if radius else "sphere")]})
    if kind == "EffectsIceArea":
        effect["objIce"] = "Ice"
        children.append({"name": "Ice", "position": [0, 0.02, 0], "components": [
            renderer("cylinder", (0.7, 0.9, 1.0), 0.8, radius=radius, height=0.04)]})
    return {"components": components, "children": children}


def buff_template(name):
    """A buff: a thin ring drawn around its bearer."""
    return {"children": [{"name": "Ring", "position": [0, 0.05, 0],
                          "components": [renderer("cylinder", colour_of(name), 0.5, radius=0.7,
                                                  height=0.02)]}]}


def pickup_template(name):
    return {"components": [trigger_sphere(0.6)],
            "children": [{"name": "Look", "position": [0, 0.4, 0],
                          "components": [renderer("sphere", colour_of(name), radius=0.3)]}]}


def template_for(group, name):
    if group == "bullets":
        return bullet_template(name)
    if group in ("buff", "runeBuff"):
        return buff_template(name)
    if name in ("HPoint", "MPoint"):
        return pickup_template(name)
    if group in DELIVERY_GROUPS:
        return effect_template(group, name)
    return {"components": [renderer("sphere", colour_of(name), 0.7, radius=0.3)]}


TOP_TEMPLATES = {
    "Gold": {"components": [renderer("cylinder", GOLD, radius=0.2, height=0.05)]},
    "NpcShadow": {"components": [renderer("cylinder", (0.1, 0.3, 0.9), 0.5, radius=0.55,
                                          height=0.02)]},
}


# Clip sets written by hand: the animation-event casters raise their own named hit events.
HAND_TIMED_CLIPS = {"CatMagician", "BakuenMahotukai"}

HORSE = (0.45, 0.3, 0.2)
WEAPON_SHAPES = {"box": lambda k: {"size": [0.12 * k, 0.9 * k, 0.12 * k]},
                 "cylinder": lambda k: {"radius": 0.05 * k, "height": 1.3 * k},
                 "cone": lambda k: {"radius": 0.12 * k, "height": 0.7 * k}}


def part(name, mesh, position, colour, shadow=False, rotation=None, **dims):
    node = {"name": name, "position": [round(v, 3) for v in position],
            "components": [renderer(mesh, colour, castShadow=shadow,
                                    **{key: (round(v, 3) if isinstance(v, float) else
                                             [round(x, 3) for x in v]) for key, v in dims.items()})]}
    if rotation:
        node["rotation"] = rotation
    return node


# look: (height, radius, parts(k, body, accent)) at size 1; every dimension scales with size k.
LOOKS = {
    "humanoid": (1.8, 0.4, lambda k, b, a: [
        part("Body", "capsule", (0, 0.75 * k, 0), b, True, radius=0.32 * k, height=1.1 * k),
        part("Head", "sphere", (0, 1.55 * k, 0), a, radius=0.26 * k)]),
    "head": (1.4, 0.45, lambda k, b, a: [
        part("Head", "sphere", (0, 0.95 * k, 0), b, True, radius=0.45 * k),
        part("Jaw", "box", (0, 0.55 * k, 0.05 * k), a, size=[0.5 * k, 0.2 * k, 0.45 * k])]),
    "beast": (1.2, 0.5, lambda k, b, a: [
        part("Body", "capsule", (0, 0.6 * k, 0), b, True, rotation=[90, 0, 0], radius=0.3 * k,
             height=1.1 * k),
        part("Head", "sphere", (0, 0.85 * k, 0.55 * k), a, radius=0.22 * k)]),
    "block": (2.0, 0.6, lambda k, b, a: [
        part("Body", "box", (0, 0.7 * k, 0), b, True, size=[1.1 * k, 1.2 * k, 0.9 * k]),
        part("Head", "box", (0, 1.6 * k, 0), a, size=[0.6 * k, 0.5 * k, 0.6 * k])]),
    "fat": (1.8, 0.7, lambda k, b, a: [
        part("Body", "sphere", (0, 0.75 * k, 0), b, True, radius=0.7 * k),
        part("Head", "sphere", (0, 1.5 * k, 0.1 * k), a, radius=0.3 * k)]),
    "mounted": (2.4, 0.7, lambda k, b, a: [
        part("Mount", "box", (0, 0.7 * k, 0), HORSE, True, size=[0.6 * k, 0.7 * k, 1.5 * k]),
        part("Body", "capsule", (0, 1.45 * k, 0), b, True, radius=0.28 * k, height=0.9 * k),
        part("Head", "sphere", (0, 2.1 * k, 0), a, radius=0.22 * k)]),
    "plant": (1.6, 0.45, lambda k, b, a: [
        part("Body", "cylinder", (0, 0.55 * k, 0), b, True, radius=0.2 * k, height=1.1 * k),
        part("Head", "sphere", (0, 1.25 * k, 0), a, radius=0.35 * k)]),
    "chest": (1.0, 0.55, lambda k, b, a: [
        part("Body", "box", (0, 0.35 * k, 0), b, True, size=[1.0 * k, 0.7 * k, 0.7 * k]),
        part("Lid", "box", (0, 0.8 * k, -0.1 * k), a, size=[1.0 * k, 0.25 * k, 0.7 * k])]),
    "egg": (1.0, 0.45, lambda k, b, a: [
        part("Body", "sphere", (0, 0.5 * k, 0), b, True, radius=0.45 * k),
        part("Head", "sphere", (0, 0.85 * k, 0), a, radius=0.2 * k)]),
    "critter": (0.6, 0.3, lambda k, b, a: [
        part("Body", "sphere", (0, 0.28 * k, 0), b, True, radius=0.28 * k),
        part("Head", "sphere", (0, 0.5 * k, 0.18 * k), a, radius=0.16 * k)]),
}


def kind_style(name):
    if name in HEROES:
        return HEROES[name].style, HEROES[name].attack_clip
    role = ROLES[(FAMILY.get(name) or CASTERS[name]).role]
    return role.style, role.attack_clip


def unit_clips(name):
    """A kind's clip set over the shared unit clips: its own timing of the cast clips, each hit
    frame raising Touch (a melee swing at 45 % of the clip, a shot released at 60 % from the
    right hand, a spell at 55 % from the middle; the second combo strike 10 % later; skill casts
    raise Spell first) and the death clip ending with Die."""
    style, a = kind_style(name)
    touch_at, muzzle = {"melee": (0.45, "middle"), "ranged": (0.6, "right"),
                        "cast": (0.55, "middle"), "kit": (0.45, "middle")}[style]

    def cast(length, spell_at, touch):
        events = []
        if spell_at is not None:
            events.append({"time": round(spell_at, 3), "op": "Spell"})
        events.append({"time": round(touch, 3), "op": "Touch", "text": muzzle})
        return {"length": round(length, 3), "events": events}
    kind = FAMILY.get(name)
    death = 1.5 if kind and kind.size > 1.1 else 1.2
    return {"base": "Unit", "clips": {
        "attack": cast(a, None, a * touch_at),
        "attack1": cast(a, None, a * touch_at),
        "attack2": cast(a * 1.2, None, a * (touch_at + 0.1)),
        "skill": cast(a * 1.3, a * 0.3, a * 0.65),
        "ultimate": cast(a * 1.7, a * 0.5, a * 1.0),
        "death": {"length": death, "events": [{"time": death, "op": "Die"}]},
    }}


def unit_fields(name):
    """The UnitBace record: the kind's class, level, statistics and anchors."""
    if name in HEROES:
        h = HEROES[name]
        stats = {"lv": h.lv, "hpIn": h.hp, "hpLv": h.hp_lv, "attackIn": h.attack,
                 "attackLv": h.attack_lv, "mpIn": h.mp, "mpLv": 10, "magicIn": h.magic,
                 "magicLv": 4, "armorIn": h.armor, "armorLv": 1, "restoreHpIn": 8,
                 "restoreMpIn": 6, "moveIn": h.move, "attackDistanceIn": h.reach,
                 "critAttackIn": 0.1, "canChangeAnim": True}
    else:
        k = FAMILY.get(name) or CASTERS[name]
        r = ROLES[k.role]
        caster = r.style == "cast"
        stats = {"lv": 0, "hpIn": r.hp, "hpLv": r.hp_lv, "attackIn": r.attack,
                 "attackLv": r.attack_lv, "mpIn": 100, "mpLv": 0, "magicIn": 10 if caster else 0,
                 "magicLv": 1, "armorIn": r.armor, "armorLv": 0, "restoreHpIn": 4,
                 "restoreMpIn": 4, "moveIn": r.move, "attackDistanceIn": k.reach,
                 "critAttackIn": 0.0, "canChangeAnim": False}
        if r.style == "melee" and k.weapon and k.weapon[0] == "box":
            stats["weaponAudio"] = "SwordSound"
    # The family kinds and the kit kinds with a kit carry their own class; the others keep the
    # base class until their kits register theirs.
    unit = {"type": name if name in FAMILY else "UnitBace", "unitName": name, "isUnit": True,
            "isHero": name in HEROES}
    unit.update(stats)
    unit.update({"attackMissDistanceIn": 0.5, "critDamageIn": 1.5})
    return unit


def unit_template(name):
    if name in HEROES:
        h = HEROES[name]
        look, size, body, accent, weapon, move = "humanoid", h.size, h.body, h.accent, h.weapon, h.move
    else:
        k = FAMILY.get(name) or CASTERS[name]
        look, size, body, accent, weapon = k.look, k.size, k.body, k.accent, k.weapon
        move = ROLES[k.role].move
    base_height, base_radius, parts = LOOKS[look]
    height, radius = base_height * size, base_radius * size
    children = parts(size, body, accent)
    if weapon:
        mesh, colour = weapon
        children.append(part("Weapon", mesh, (radius + 0.02, height * 0.52, 0.25 * size), colour,
                             **WEAPON_SHAPES[mesh](size)))
    unit = unit_fields(name)
    unit["materObjList"] = [c["name"] for c in children]
    unit.update({anchor: anchor for anchor in
                 ("bulletPosLeft", "bulletPosRight", "bulletPosMiddle", "beHitPos")})
    muzzle_y, front = round(height * 0.6, 3), round(radius + 0.1, 3)
    side = round(radius * 0.8, 3)
    children += [
        {"name": "bulletPosLeft", "position": [-side, muzzle_y, front]},
        {"name": "bulletPosRight", "position": [side, muzzle_y, front]},
        {"name": "bulletPosMiddle", "position": [0, muzzle_y, front]},
        {"name": "beHitPos", "position": [0, round(height * 0.55, 3), 0]},
    ]
    centre = [0, round(height / 2, 3), 0]
    style, _ = kind_style(name)
    return {
        "tag": "unit", "layer": 8,
        "components": [
            unit,
            {"type": "BoxCollider", "isTrigger": True, "center": centre,
             "size": [round(2 * radius, 3), round(height, 3), round(2 * radius, 3)]},
            {"type": "CapsuleCollider", "isTrigger": True, "center": centre,
             "radius": round(radius, 3), "height": round(max(height, 2 * radius), 3)},
            {"type": "NavMeshAgent", "speed": move / 100.0, "acceleration": 12,
             "radius": round(radius, 3), "height": round(height, 3),
             "stoppingDistance": 0.5 if style in ("melee", "kit") else 1.0, "angularSpeed": 720},
            {"type": "Animator", "controller": "Unit", "clips": name},
        ],
        "children": children,
    }

def write(path, record):
    full = os.path.join(DATA, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        json.dump(record, f, ensure_ascii=False, indent=2)
        f.write("\n")


# Buff templates written by hand in templates/buffs/ (they carry their buff classes).
HAND_WRITTEN = {"Slow", "ArmorBreak", "DarkAuraSlow", "FirebustSparkles"}


def main():
    for name in ORDER:
        write(f"templates/units/{name}.json", unit_template(name))
        if name not in HAND_TIMED_CLIPS:
            write(f"clips/{name}.json", unit_clips(name))
    for group, entries in GROUPS.items():
        if group in ("imageRunes", "sounds"):
            continue
        for name in entries:
            if name in HAND_WRITTEN:
                continue
            write(f"templates/{group}/{name}.json", template_for(group, name))
    for name, record in TOP_TEMPLATES.items():
        write(f"templates/top/{name}.json", record)
    write("templates/sounds/EFAudio.json",
          {"components": [{"type": "AudioSource"}, {"type": "EFAudio"}]})
    write("sprites.json", {"sprites": [f"{name}" for name in GROUPS["imageRunes"]]})

    conf = {"unitList": list(ORDER)}
    for group, entries in GROUPS.items():
        conf[group] = {name: name for name in entries}
    for name in TOP_LEVEL:
        conf[name] = name
    write("GameConf.json", conf)
    for kit in KITS:
        kit.write_content(sys.modules[__name__])


if __name__ == "__main__":
    main()
