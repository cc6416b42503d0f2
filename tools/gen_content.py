#!/usr/bin/env python3
"""Generates the game's placeholder content from the tables below: the asset catalogue
(data/GameConf.json), the sprite list, the unit templates and
their clip sets, and a simple primitive template for every other catalogue entry.

Run from the repository root: python3 tools/gen_content.py
Hand-tuned files are not touched: only the files this script names are written.
"""

import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
DATA = os.path.join(ROOT, "data")

# --- unit kinds -------------------------------------------------------------------------------
# name: (lv, hpIn, hpLv, attackIn, attackLv, mpIn, magicIn, armorIn, moveIn, attackDistanceIn,
#        isHero, body colour, head colour, weapon (mesh, colour), scale, attack clip length)
UNITS = {
    # The six kit kinds: heroes at level 1.
    "RookieNight": (1, 560, 60, 42, 9, 200, 20, 10, 320, 1.6, True,
                    (0.2, 0.3, 0.8), (0.95, 0.8, 0.65), ("box", (0.85, 0.85, 0.9)), 1.0, 0.8),
    "DarkMage": (1, 440, 50, 30, 7, 300, 45, 6, 300, 8.0, True,
                 (0.25, 0.1, 0.35), (0.75, 0.65, 0.8), ("cylinder", (0.4, 0.1, 0.6)), 1.0, 0.9),
    "GoblinArcher": (1, 460, 52, 36, 8, 220, 15, 6, 330, 9.0, True,
                     (0.25, 0.55, 0.2), (0.5, 0.75, 0.35), ("cone", (0.55, 0.35, 0.15)), 0.9, 0.85),
    "SkeletonFireKing": (1, 600, 64, 40, 9, 220, 25, 12, 290, 1.8, True,
                         (0.85, 0.82, 0.75), (0.95, 0.95, 0.9), ("box", (0.9, 0.3, 0.1)), 1.15, 1.0),
    "SkeletonPoisonMage": (1, 430, 48, 28, 7, 320, 48, 5, 300, 8.0, True,
                           (0.8, 0.8, 0.7), (0.9, 0.9, 0.85), ("cylinder", (0.3, 0.8, 0.2)), 1.0, 0.9),
    "GhostAcidClaw": (1, 500, 55, 38, 9, 240, 30, 7, 340, 1.6, True,
                      (0.55, 0.85, 0.75), (0.8, 1.0, 0.9), ("cone", (0.6, 0.95, 0.2)), 1.0, 0.7),
    # First-stage family kinds: ordinary enemies at level 0.
    "DragonHead": (0, 150, 40, 12, 4, 100, 0, 2, 260, 6.0, False,
                   (0.7, 0.2, 0.15), (0.85, 0.3, 0.2), ("cone", (1.0, 0.6, 0.1)), 0.8, 0.9),
    "GhostHead": (0, 140, 38, 13, 4, 100, 0, 2, 300, 1.5, False,
                  (0.8, 0.8, 0.95), (0.95, 0.95, 1.0), ("box", (0.5, 0.5, 0.7)), 0.8, 0.8),
    "MummyHead": (0, 160, 42, 11, 4, 100, 0, 3, 240, 10.0, False,
                  (0.85, 0.8, 0.6), (0.9, 0.85, 0.7), ("cylinder", (0.6, 0.5, 0.3)), 0.8, 1.0),
    "OrcHead": (0, 180, 45, 14, 5, 100, 0, 3, 260, 1.5, False,
                (0.35, 0.5, 0.25), (0.45, 0.6, 0.3), ("box", (0.4, 0.3, 0.2)), 0.9, 0.9),
    "SkeletonHead": (0, 140, 38, 12, 4, 100, 0, 2, 280, 1.5, False,
                     (0.9, 0.9, 0.85), (1.0, 1.0, 0.95), ("box", (0.6, 0.6, 0.65)), 0.8, 0.8),
    "ZombieHead": (0, 170, 44, 12, 4, 100, 0, 2, 220, 1.5, False,
                   (0.4, 0.55, 0.4), (0.5, 0.65, 0.45), ("box", (0.45, 0.3, 0.3)), 0.85, 1.0),
}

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
    "NpcBar": {"children": [
        {"name": "Back", "components": [renderer("quad", (0.1, 0.1, 0.1), size=[1.0, 0.12, 1])]},
        {"name": "Fill", "position": [0, 0, -0.01],
         "components": [renderer("quad", (0.2, 0.9, 0.2), size=[0.96, 0.08, 1])]}]},
    "NpcShadow": {"components": [renderer("cylinder", (0.1, 0.3, 0.9), 0.5, radius=0.55,
                                          height=0.02)]},
    "TextDamage": {"components": [renderer("quad", WHITE, size=[0.5, 0.25, 1])]},
}


def unit_clips(name, attack_length):
    """A kind's clip set over the shared unit clips: its own timing of the cast clips, each hit
    frame raising Touch (casts also Spell) and the death clip ending with Die."""
    def cast(length, spell_at, touch_at):
        events = []
        if spell_at is not None:
            events.append({"time": round(spell_at, 3), "op": "Spell"})
        events.append({"time": round(touch_at, 3), "op": "Touch", "text": "middle"})
        return {"length": round(length, 3), "events": events}
    a = attack_length
    return {"base": "Unit", "clips": {
        "attack": cast(a, None, a * 0.45),
        "attack1": cast(a, None, a * 0.45),
        "attack2": cast(a * 1.2, None, a * 0.55),
        "skill": cast(a * 1.3, a * 0.3, a * 0.65),
        "ultimate": cast(a * 1.7, a * 0.5, a * 1.0),
        "death": {"length": 1.2, "events": [{"time": 1.2, "op": "Die"}]},
    }}


def unit_template(name, row):
    (lv, hp_in, hp_lv, attack_in, attack_lv, mp_in, magic_in, armor_in, move_in, reach, hero,
     body, head, weapon, scale, _attack_length) = row
    unit = {"type": "UnitBace", "unitName": name, "isUnit": True, "isHero": hero, "lv": lv,
            "hpIn": hp_in, "hpLv": hp_lv, "attackIn": attack_in, "attackLv": attack_lv,
            "mpIn": mp_in, "mpLv": 10 if hero else 0, "magicIn": magic_in,
            "magicLv": 4 if hero else 1, "armorIn": armor_in, "armorLv": 1 if hero else 0,
            "restoreHpIn": 8 if hero else 4, "restoreMpIn": 6 if hero else 4,
            "moveIn": move_in, "attackDistanceIn": reach, "attackMissDistanceIn": 0.5,
            "critAttackIn": 0.1 if hero else 0.0, "critDamageIn": 1.5, "canChangeAnim": hero,
            "materObjList": ["Body", "Head", "Weapon"], "bulletPosLeft": "bulletPosLeft",
            "bulletPosRight": "bulletPosRight", "bulletPosMiddle": "bulletPosMiddle",
            "beHitPos": "beHitPos"}
    weapon_mesh, weapon_colour = weapon
    weapon_shape = {"box": {"size": [0.12, 0.9, 0.12]}, "cylinder": {"radius": 0.05, "height": 1.3},
                    "cone": {"radius": 0.12, "height": 0.7}}[weapon_mesh]
    return {
        "tag": "unit", "layer": 8, "scale": [scale, scale, scale],
        "components": [
            unit,
            {"type": "BoxCollider", "isTrigger": True, "center": [0, 0.9, 0],
             "size": [0.8, 1.8, 0.8]},
            {"type": "CapsuleCollider", "isTrigger": True, "center": [0, 0.9, 0],
             "radius": 0.4, "height": 1.8},
            {"type": "NavMeshAgent", "speed": move_in / 100.0, "radius": 0.4, "height": 1.8,
             "stoppingDistance": 0.5, "angularSpeed": 720},
            {"type": "Animator", "controller": "Unit", "clips": name},
        ],
        "children": [
            {"name": "Body", "position": [0, 0.75, 0],
             "components": [renderer("capsule", body, radius=0.32, height=1.1, castShadow=True)]},
            {"name": "Head", "position": [0, 1.55, 0],
             "components": [renderer("sphere", head, radius=0.26)]},
            {"name": "Weapon", "position": [0.42, 0.95, 0.25],
             "components": [renderer(weapon_mesh, weapon_colour, **weapon_shape)]},
            {"name": "bulletPosLeft", "position": [-0.35, 1.1, 0.5]},
            {"name": "bulletPosRight", "position": [0.35, 1.1, 0.5]},
            {"name": "bulletPosMiddle", "position": [0, 1.1, 0.6]},
            {"name": "beHitPos", "position": [0, 1.0, 0]},
        ],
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
    for name, row in UNITS.items():
        write(f"templates/units/{name}.json", unit_template(name, row))
        write(f"clips/{name}.json", unit_clips(name, row[-1]))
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

    conf = {"unitList": list(UNITS)}
    for group, entries in GROUPS.items():
        conf[group] = {name: name for name in entries}
    for name in TOP_LEVEL:
        conf[name] = name
    write("GameConf.json", conf)


if __name__ == "__main__":
    main()
