#!/usr/bin/env python3
"""Generates the game's placeholder content from the tables below: the asset catalogue
(data/GameConf.json), the sprite list, the unit templates and
their clip sets, and a simple primitive template for every other catalogue entry.

    python3 tools/gen_content.py            # writes into data/
    python3 tools/gen_content.py --out DIR  # writes the same files into DIR instead
    python3 tools/gen_content.py --check    # regenerates into a temporary folder and compares

Hand-tuned files are not touched: only the files this script names are written. --check exits
with status 1 when a generated file differs from data/ or is missing there, or when data/ holds
a file in the folders this script writes that neither it, another content generator (one whose
--help offers --out) nor a hand-made list accounts for (an orphan, say a template of a kind no
longer in the tables); it then runs the check of every other content generator (tools/gen_*.py
whose --help offers --check).
"""

import argparse
import filecmp
import glob
import os
import subprocess
import sys
import tempfile

import json

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
DATA = os.path.join(ROOT, "data")
# Where write() puts files (--out), and the data/-relative paths written so far.
OUT = DATA
WRITTEN = set()

# --- unit kinds -------------------------------------------------------------------------------
# The per-kind table (statistics, look, clip timing) lives in tools/unit_kinds.py.
from unit_kinds import CASTERS, FAMILY, HEROES, ORDER, ROLES  # noqa: E402

# The models of the kinds and the part tracks of their clips live in tools/unit_models.py.
import unit_models  # noqa: E402

# The hero kits: each writes its kind's own content over the defaults (write_content(gen)).
import kit_casters  # noqa: E402
import kit_dark_mage  # noqa: E402
import kit_ghost_acid_claw  # noqa: E402
import kit_goblin_archer  # noqa: E402
import kit_rookie_night  # noqa: E402
import kit_skeleton_fire_king  # noqa: E402
import kit_skeleton_poison_mage  # noqa: E402
import rune_content  # noqa: E402
import hud_content  # noqa: E402
KITS = [
    kit_casters,
    kit_dark_mage,
    kit_ghost_acid_claw,
    kit_goblin_archer,
    kit_rookie_night,
    kit_skeleton_fire_king,
    kit_skeleton_poison_mage,
    rune_content,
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


def glowing(colour, factor=2.2):
    """An over-bright copy of a colour: the renderer shows it as light."""
    return tuple(c * factor for c in colour)


def flash(colour, radius, grow=0.1, fade_after=0.05, fade=0.3, **extra):
    """A burst of light: a sphere that swells from a third of its size and fades out."""
    return renderer("sphere", glowing(colour), 0.7, radius=radius, growFrom=0.3, growTime=grow,
                    fadeDelay=fade_after, fadeTime=fade, **extra)


def area_decal(colour, radius=None, size=None, **extra):
    """The shape of an area on the ground: a disc of `radius` or a box of `size` (x, z), in the
    colour its particles are given (red for the enemies, blue for the player's side)."""
    record = {"type": "AreaDecal", "color": [*colour, 0.55], "emitterColor": True}
    if size is not None:
        record.update({"shape": "box", "size": list(size)})
    else:
        record.update({"shape": "circle", "radius": radius})
    record.update(extra)
    return record


def trail(colour, width, time=0.25):
    return {"type": "TrailRenderer", "time": time, "startWidth": width, "endWidth": 0.0,
            "startColor": [*colour, 0.9], "endColor": [*colour, 0.0], "minDistance": 0.15,
            "maxPoints": 16, "emitterColor": True}


def bullet_template(name):
    """A projectile: a small trigger sphere, its look (an arrow, or a glowing orb inside a halo)
    and a trail of particles and a ribbon whose colour follows the caster's faction."""
    arrow = "Arrow" in name
    colour = colour_of(name)
    big = "Big" in name or "Star" in name
    if arrow:
        look = [{"type": "MeshRenderer", "model": "Arrow", "castShadow": False,
                 "material": material(WHITE)}]
        children = [{"name": "Look", "components": look}]
    else:
        core = 0.25 if big else 0.18
        children = [{"name": "Look", "components": [renderer("sphere", glowing(colour, 1.6),
                                                              radius=core)]},
                    {"name": "Halo", "components": [renderer(
                        "sphere", glowing(colour), 0.35, radius=core * 1.7, pulse=0.15,
                        pulsePeriod=0.3)]}]
    children.append({"name": "Trail", "components": [
        emitter(colour, True, startSpeed=0.2, startSize=0.15, radius=0.1),
        trail(colour, 0.12 if arrow else (0.45 if big else 0.32), 0.2 if arrow else 0.3)]})
    return {"layer": 0, "components": [trigger_sphere(0.3),
                                       {"type": "Rigidbody", "isKinematic": True,
                                        "useGravity": False},
                                       {"type": "BulletBase",
                                        "defaultColor": [*colour, 1]}],
            "children": children}


# The arrow's model: along its flight (+z), a shaft, a head and the fletching.
ARROW_MODEL = {"shadowRadius": 0.0, "parts": [
    {"name": "Shaft", "position": [0, 0, 0], "mesh": "cylinder", "radius": 0.018, "height": 0.7,
     "meshRotation": [90, 0, 0], "color": [0.6, 0.42, 0.2, 1]},
    {"name": "Head", "position": [0, 0, 0.38], "mesh": "cone", "radius": 0.045, "height": 0.12,
     "meshRotation": [90, 0, 0], "color": [0.85, 0.85, 0.9, 1]},
    {"name": "FletchA", "position": [0, 0, -0.3], "mesh": "box", "size": [0.12, 0.01, 0.12],
     "color": [0.95, 0.95, 0.95, 1]},
    {"name": "FletchB", "position": [0, 0, -0.3], "mesh": "box", "size": [0.01, 0.12, 0.12],
     "color": [0.95, 0.95, 0.95, 1], "detail": 3}]}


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
# The heroes' melee swings reach the 3.5 units their AI casts them from (muzzle + radius).
EFFECT_ENTRIES = {
    "o_MissileRedLarge": ("EffectsBase", 2.0, 0.8, 0.15, 0.0, False),
    "Slash_blue": ("EffectsBase", 3.0, 0.5, 0.15, 0.0, False),
    "Slash_red": ("EffectsBase", 1.8, 0.5, 0.15, 0.0, False),
    "StarCleave": ("EffectsBase", 1.8, 0.5, 0.15, 0.0, False),
    "FireCleaveRed": ("EffectsBase", 3.0, 0.6, 0.15, 0.0, False),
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
    """A delivery effect: its component with its timing and its look. One that strikes has a
    trigger volume sized for its reach and shows that reach as a decal on the ground; a hit
    spark bursts where it lands; loops glow while they last. The first particle emitter carries
    the effect's colour (the game recolours it by faction; the decal follows it)."""
    kind, radius, destroy, disable, able, looping = EFFECT_ENTRIES.get(
        name, EFFECT_ROLES.get(group, SPARK))
    colour = colour_of(name)
    effect = {"type": kind, "destroyTime": destroy, "disAbleTime": disable, "ableTime": able}
    components = [effect]
    children = [{"name": "Particles", "components": [
        emitter(colour, looping, radius=radius or 0.3, shape="circle" if radius else "sphere")]}]
    if radius is not None:
        components.insert(0, trigger_sphere(radius))
        components.append(area_decal(colour, radius=radius))
        if not looping:
            children.append({"name": "Look", "position": [0, 0.3, 0],
                             "components": [flash(colour, radius * 0.45, grow=0.12, fade=0.35)]})
    elif group == "h_Effects":
        # A hit: sparks flying out of a bright flash.
        children[0]["components"][0].update({"burstCount": 14, "startSpeed": 3.5,
                                             "startLifetime": 0.3, "startSize": 0.14,
                                             "gravity": 6.0})
        children.append({"name": "Look", "components": [flash(colour, 0.38)]})
    elif looping:
        children.append({"name": "Look", "components": [renderer(
            "sphere", glowing(colour, 1.5), 0.45, radius=0.3, pulse=0.2, pulsePeriod=0.6)]})
    else:
        children.append({"name": "Look", "components": [flash(colour, 0.3, fade=0.25)]})
    if kind == "EffectsIceArea":
        effect["objIce"] = "Ice"
        children.append({"name": "Ice", "position": [0, 0.02, 0], "components": [
            renderer("cylinder", (0.7, 0.9, 1.0), 0.8, radius=radius, height=0.04)]})
    return {"components": components, "children": children}


def buff_template(name):
    """A buff: a glowing ring around its bearer's feet that swells and shrinks."""
    return {"children": [{"name": "Ring", "position": [0, 0.05, 0],
                          "components": [renderer("cylinder", glowing(colour_of(name), 1.6), 0.5,
                                                  radius=0.7, height=0.02, pulse=0.08,
                                                  pulsePeriod=1.2)]}]}


def pickup_template(name):
    """A healing point: a trigger on the room-trigger layer (it meets only units) and its look, a
    glowing drop that bobs gently over the floor."""
    item = "Mp" if name == "MPoint" else "Hp"
    return {"layer": 12,
            "components": [trigger_sphere(0.6), {"type": "PointBase", "itemType": item}],
            "children": [{"name": "Look", "position": [0, 0.4, 0],
                          "components": [renderer("sphere", glowing(colour_of(name), 1.4),
                                                  radius=0.3, growFrom=0.2, growTime=0.25,
                                                  pulse=0.12, pulsePeriod=1.0)]}]}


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


# Clip sets of the animation-event casters, which raise their own named hit events: written by
# kit_casters.py.
HAND_TIMED_CLIPS = {"CatMagician", "BakuenMahotukai"}

# look: the unit's height and radius at size 1 (its volumes, agent and anchors follow them;
# the model of each kind is drawn to about the same size).
LOOKS = {"humanoid": (1.8, 0.4), "head": (1.4, 0.45), "beast": (1.2, 0.5), "block": (2.0, 0.6),
         "fat": (1.8, 0.7), "mounted": (2.4, 0.7), "plant": (1.6, 0.45), "chest": (1.0, 0.55),
         "egg": (1.0, 0.45), "critter": (0.6, 0.3)}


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


MIN_HIT_HEIGHT = 1.5  # above the highest muzzle (1.3) plus a shot's radius


def unit_template(name):
    if name in HEROES:
        h = HEROES[name]
        look, size, move = "humanoid", h.size, h.move
    else:
        k = FAMILY.get(name) or CASTERS[name]
        look, size = k.look, k.size
        move = ROLES[k.role].move
    base_height, base_radius = LOOKS[look]
    height, radius = base_height * size, base_radius * size
    # The visible unit is one model (data/models/<kind>.json); its material carries the tint.
    children = [{"name": "Model", "components": [
        {"type": "MeshRenderer", "model": name, "castShadow": True,
         "material": {"color": [1, 1, 1, 1]}}]}]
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
    # The hit volume reaches shot height even on small kinds: projectiles fly level from the
    # muzzle of whoever fires them, and would pass over a rabbit's back.
    hit_height = max(height, MIN_HIT_HEIGHT)
    hit_centre = [0, round(hit_height / 2, 3), 0]
    style, _ = kind_style(name)
    return {
        "tag": "unit", "layer": 8,
        "components": [
            unit,
            {"type": "BoxCollider", "isTrigger": True, "center": hit_centre,
             "size": [round(2 * radius, 3), round(hit_height, 3), round(2 * radius, 3)]},
            {"type": "CapsuleCollider", "isTrigger": True, "center": centre,
             "radius": round(radius, 3), "height": round(max(height, 2 * radius), 3)},
            {"type": "NavMeshAgent", "speed": move / 100.0, "acceleration": 12,
             "radius": round(radius, 3), "height": round(height, 3),
             "stoppingDistance": 0.5 if style in ("melee", "kit") else 1.0, "angularSpeed": 720},
            {"type": "Animator", "controller": "Unit", "clips": name},
        ],
        "children": children,
    }


def write_compact(path, record):
    """Writes `record` pretty-printed, but with every list of numbers on one line (the keys of
    the part tracks and the vectors of the models would take a line per number otherwise)."""
    def dump(value, indent):
        pad = " " * indent
        if isinstance(value, dict):
            if not value:
                return "{}"
            items = [f'{pad}  {json.dumps(k, ensure_ascii=False)}: {dump(v, indent + 2)}'
                     for k, v in value.items()]
            return "{\n" + ",\n".join(items) + "\n" + pad + "}"
        if isinstance(value, list):
            if all(isinstance(v, (int, float)) and not isinstance(v, bool) for v in value):
                return "[" + ", ".join(json.dumps(v) for v in value) + "]"
            if all(isinstance(v, list) for v in value) and value and all(
                    all(isinstance(x, (int, float)) for x in v) for v in value):
                inner = ", ".join("[" + ", ".join(json.dumps(x) for x in v) + "]" for v in value)
                if len(inner) < 90:
                    return "[" + inner + "]"
            if not value:
                return "[]"
            items = [f"{pad}  {dump(v, indent + 2)}" for v in value]
            return "[\n" + ",\n".join(items) + "\n" + pad + "]"
        return json.dumps(value, ensure_ascii=False)
    full = os.path.join(OUT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        f.write(dump(record, 0) + "\n")
    WRITTEN.add(path)


def read_back(path):
    """A record as this run wrote it, or, for a hand-made file, as data/ holds it."""
    written = os.path.join(OUT, path)
    with open(written if path in WRITTEN else os.path.join(DATA, path), encoding="utf-8") as f:
        return json.load(f)


def write_looks():
    """The models of every kind, and the part tracks of every clip set of a kind (the generic
    ones, the kits' and the hand-timed ones alike, read back as written or from data/clips)."""
    models = unit_models.models(ORDER)
    for name, record in models.items():
        record.pop("family")
        write_compact(f"models/{name}.json", record)
    base = read_back("clips/Unit.json")["clips"]
    for name in ORDER:
        record = read_back(f"clips/{name}.json")
        write_compact(f"clips/{name}.json", unit_models.pose_clip_set(name, record, base))


def write(path, record):
    full = os.path.join(OUT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        json.dump(record, f, ensure_ascii=False, indent=2)
        f.write("\n")
    WRITTEN.add(path)


# Buff templates written by hand in templates/buffs/ (they carry their buff classes).
HAND_WRITTEN = {"Slow", "ArmorBreak", "DarkAuraSlow", "FirebustSparkles"}


# The folders and files this script writes, relative to data/: a file there that it does not
# write is an orphan unless HAND_MADE names it.
OWNED = ["templates/", "clips/", "models/", "sprites/", "GameConf.json", "sprites.json"]
HAND_MADE = (
    [f"templates/buffs/{name}.json" for name in sorted(HAND_WRITTEN)]
    + [f"clips/{name}.json" for name in sorted(HAND_TIMED_CLIPS)]
    # The clip sets of the shared unit controller and of the interface, and the lobby's portal.
    + ["clips/Unit.json", "clips/UI.json", "clips/SkillButton.json", "templates/Portal.json"]
)


def generate():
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
    write_compact("models/Arrow.json", ARROW_MODEL)
    write_looks()


def relative_files(folder):
    found = []
    for path in glob.glob(os.path.join(folder, "**", "*"), recursive=True):
        if os.path.isfile(path):
            found.append(os.path.relpath(path, folder).replace(os.sep, "/"))
    return sorted(found)


def owned(path):
    return any(path == o or (o.endswith("/") and path.startswith(o)) for o in OWNED)


def check():
    """Regenerates into a temporary folder and compares it with data/; returns the exit status."""
    global OUT
    problems = []
    with tempfile.TemporaryDirectory(prefix="gen_content_") as tmp:
        OUT = tmp
        generate()
        OUT = DATA
        for path in sorted(WRITTEN):
            target = os.path.join(DATA, path)
            if not os.path.exists(target):
                problems.append(f"missing from data/: {path}")
            elif not filecmp.cmp(os.path.join(tmp, path), target, shallow=False):
                problems.append(f"differs from what the tools make: data/{path}")
    hand_made = set(HAND_MADE)
    # Files of data/ the other generators write are theirs to check, not orphans.
    others = files_of_other_generators()
    for path in relative_files(DATA):
        if owned(path) and path not in WRITTEN and path not in hand_made and path not in others:
            problems.append(f"orphaned (no tool writes it, not listed as hand-made): data/{path}")
    for problem in problems:
        print(f"gen_content --check: {problem}", file=sys.stderr)
    if problems:
        print("gen_content --check: run python3 tools/gen_content.py and commit data/, or "
              "remove the orphans", file=sys.stderr)
    status = 1 if problems else 0
    return max(status, check_other_generators())


def other_generators(flag):
    """The other tools/gen_*.py whose --help offers `flag`."""
    here = os.path.abspath(__file__)
    found = []
    for tool in sorted(glob.glob(os.path.join(ROOT, "tools", "gen_*.py"))):
        if os.path.abspath(tool) == here:
            continue
        usage = subprocess.run([sys.executable, tool, "--help"], capture_output=True, text=True)
        if flag in usage.stdout + usage.stderr:
            found.append(tool)
    return found


def files_of_other_generators():
    """The data/ paths the other generators write (those that offer --out)."""
    files = set()
    for tool in other_generators("--out"):
        with tempfile.TemporaryDirectory(prefix="gen_other_") as tmp:
            subprocess.run([sys.executable, tool, "--out", tmp], check=True,
                           stdout=subprocess.DEVNULL)
            files.update(relative_files(tmp))
    return files


def check_other_generators():
    """Runs --check of every other tools/gen_*.py that offers it."""
    status = 0
    for tool in other_generators("--check"):
        if subprocess.run([sys.executable, tool, "--check"]).returncode != 0:
            status = 1
    return status


def main():
    global OUT
    parser = argparse.ArgumentParser(description="Generates the game's placeholder content.")
    parser.add_argument("--out", metavar="DIR", help="write into DIR instead of data/")
    parser.add_argument("--check", action="store_true",
                        help="regenerate into a temporary folder and compare with data/")
    args = parser.parse_args()
    if args.check:
        sys.exit(check())
    if args.out:
        OUT = os.path.abspath(args.out)
    generate()


if __name__ == "__main__":
    main()
