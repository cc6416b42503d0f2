#!/usr/bin/env python3
"""Generates the lobby (data/scenes/lobby.json, build 0, laid out by tools/lobby_scene.py), the
eight stage scenes (data/scenes/stage<N>.json, build numbers 1 to 8) and their floor and wall
materials (data/materials/Lobby*.json, Stage<N>*.json) from the tables below. Every scene's
persistent root is the template GameRoot (tools/gen_controls.py).

Every stage scene is one adventure map of twelve rooms in four rows of three: in row r the middle
room is 3r and the side rooms 3r + 1 (west) and 3r + 2 (east); rows run north (+z). Rooms that
touch across a side share one door in the middle of the corridor between them, numbered as the
map manager's default wiring expects (door 0 joins rooms 0-3, 1 joins 0-1, ...), so the rooms
name no doors of their own. Room n's floor, with its half of each of its corridors, is
navigation area n + 3; the strip under each door is one of the shared areas 2, 15, 16 and 17.
A room's battle mask (its own area and the shared ones) therefore ends at its doors.

Run from the repository root: python3 tools/gen_scenes.py [--out DIR] [--check]
  --out DIR  write into DIR (its scenes/ and materials/) instead of data/
  --check    regenerate into a temporary folder and compare with data/: lists differing and
             missing files, exits 1 when anything differs
"""

import argparse
import filecmp
import json
import math
import os
import sys
import tempfile

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
DATA = os.path.join(ROOT, "data")

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import lobby_scene  # noqa: E402
from unit_kinds import CASTERS, FAMILY  # noqa: E402

# --- geometry ---------------------------------------------------------------------------------
ROOM = 18.0          # a room's floor is ROOM x ROOM
GAP = 6.0            # corridor length between two rooms
PITCH = ROOM + GAP   # distance between room centres
CORRIDOR = 4.0       # corridor and doorway width
DOOR_STRIP = 0.8     # the shared floor under a door, across the corridor
WALL = 0.6           # wall thickness
WALL_HEIGHT = 1.6
SPAWN_RING = 7.0     # spawn points stand on a ring about the room's centre
SPAWNS = 10          # per room; the largest wave is 9
SHARED_AREAS = [2, 15, 16, 17]

# door number -> (room a, room b), as the map manager's default wiring numbers them
DOORS = [(0, 3), (0, 1), (0, 2), (1, 4), (2, 5), (3, 6), (3, 4), (3, 5), (4, 7), (5, 8),
         (6, 9), (6, 7), (6, 8), (7, 10), (8, 11), (9, 10), (9, 11)]

TRIGGER_LAYER = 12   # room entry areas and the portal: they meet only units (data/physics.json)


def room_centre(n):
    row, slot = divmod(n, 3)
    column = {0: 0, 1: -1, 2: 1}[slot]
    return (column * PITCH, row * PITCH)


def r3(v):
    return round(v, 3)


# --- the scenes -------------------------------------------------------------------------------
# Door kinds: "down" and "left"/"right" (DoorMove), "up" (DoorMoveUp), "fade"
# (DoorMoveColorMater), "none" (DoorMoveNone). Each scene mixes two or three of them: door i
# takes doors[i % len(doors)].
# Decor: per-room obstacles ("pillars": four at the corners of the inner square, "cross": four
# beside the middle, "rocks": three loose ones, "none").
# Tables: (kind, weight, able) with able the slots the AI may cast beyond its attack:
# "" (attack only), "s" (skill), "su" (skill and ultimate).
# hpPara, attackPara: every enemy's hit points and attack, set with the balance lab
# (tools/balance, docs/balance.md) so that a full-auto first run is won by a good share of runs
# and lasts long enough to be a run. The third stage hits far harder than the second:
# by then a hero holds the life steal and aftershocks of its middle presets and heals many times
# what it takes, so a softer third stage never ended a run (more hit points only feed the
# life steal; attack is what tells there).
SCENES = {
    1: {
        "name": "GrassPlains", "tier": 1,
        "maps": ["始まりの草原", "風吹く丘"],
        "floor": (0.42, 0.62, 0.3), "corridor": (0.58, 0.5, 0.34), "wall": (0.45, 0.36, 0.24),
        "accent": (0.85, 0.75, 0.4), "doors": ["down", "down", "none"], "decor": "rocks",
        "enemies": [("Chick", 3, ""), ("Chicken", 3, ""), ("RabbitRed", 3, ""), ("WolfCub", 2, ""),
                    ("FoxCub", 2, ""), ("Burrow", 2, ""), ("KingdomPeasant", 2, "")],
        "bosses": [("Bear", 2, "su"), ("Boar", 1, "su")],
        "hpPara": 8.0, "attackPara": 3.0,
        "grass": (0.2, 0.48, 0.14),
        "hazards": {"grass": [0, 1, 2, 4, 5, 7, 9, 10], "fields": [3, 8], "props": [1, 2, 6, 11],
                    "crystals": [5], "fountains": {0: "Hp", 4: "Mp", 7: "Hp", 9: "Hp"},
                    "coins": [2, 10]},
    },
    4: {
        "name": "HauntedCrypt", "tier": 1,
        "maps": ["骸骨の地下墓地", "囁く納骨堂"],
        "floor": (0.36, 0.34, 0.4), "corridor": (0.3, 0.28, 0.33), "wall": (0.22, 0.2, 0.26),
        "accent": (0.55, 0.45, 0.85), "doors": ["up", "down"], "decor": "pillars",
        "enemies": [("SkeletonHead", 3, ""), ("ZombieHead", 3, ""), ("GhostHead", 2, ""),
                    ("SkeletonAngry", 2, ""), ("EggGolden", 2, ""), ("KingdomPriest", 2, "")],
        "bosses": [("TreasureChestMonster", 1, "su"), ("WerewolfHead", 1, "su")],
        "hpPara": 8.0, "attackPara": 3.0,
        "grass": (0.38, 0.42, 0.3),
        "hazards": {"grass": [1, 2, 6, 9, 10, 11], "spikes": [0, 3, 4, 5, 7, 8],
                    "warps": [6], "props": [1, 2, 10, 11], "crystals": [9],
                    "fountains": {3: "Mp", 8: "Hp"}},
    },
    5: {
        "name": "FarmVillage", "tier": 1,
        "maps": ["辺境の農村", "収穫の畑"],
        "floor": (0.6, 0.52, 0.32), "corridor": (0.5, 0.42, 0.28), "wall": (0.55, 0.35, 0.2),
        "accent": (0.9, 0.55, 0.25), "doors": ["left", "right", "none"], "decor": "cross",
        "enemies": [("KingdomPeasant", 3, ""), ("Chicken", 3, ""), ("OrcHead", 2, ""),
                    ("CougarCub", 2, ""), ("WolfCub", 2, ""), ("RabbitRed", 2, ""),
                    ("CatMagician", 1, "s")],
        "bosses": [("Boar", 2, "su"), ("Bear", 1, "su")],
        "hpPara": 8.0, "attackPara": 3.0,
        "grass": (0.42, 0.55, 0.16),
        "hazards": {"grass": [0, 3, 4, 5, 6, 8, 11], "fields": [1, 2, 9], "props": [0, 4, 5, 7, 10],
                    "crystals": [6], "fountains": {1: "Hp", 5: "Hp", 10: "Mp"},
                    "coins": [3, 7, 8]},
    },
    2: {
        "name": "KingdomFort", "tier": 2,
        "maps": ["王国の砦", "兵舎の回廊"],
        "floor": (0.55, 0.55, 0.58), "corridor": (0.45, 0.45, 0.5), "wall": (0.35, 0.36, 0.42),
        "accent": (0.3, 0.4, 0.85), "doors": ["down", "fade"], "decor": "pillars",
        "enemies": [("KingdomSwordman", 3, "s"), ("KingdomSpearman", 3, "s"),
                    ("KingdomArcher", 2, "s"), ("KingdomScout", 2, "s"),
                    ("KingdomLightInfantry", 2, "s"), ("KingdomHalberdier", 2, "s"),
                    ("KingdomHighPriest", 1, "s")],
        "bosses": [("KingdomCommander", 2, "su"), ("KingdomHeavySwordman", 1, "su")],
        "hpPara": 9.0, "attackPara": 3.5,
        "grass": (0.4, 0.55, 0.3),
        "hazards": {"grass": [1, 2, 4, 5, 10, 11], "spikes": [0, 3, 6, 9], "fields": [7, 8],
                    "warps": [3, 9], "props": [1, 2, 4, 5, 7, 8], "crystals": [10],
                    "fountains": {0: "Hp", 6: "Mp"}},
    },
    6: {
        "name": "DarkForest", "tier": 2,
        "maps": ["闇の森", "毒沼の奥地"],
        "floor": (0.2, 0.33, 0.2), "corridor": (0.25, 0.28, 0.18), "wall": (0.18, 0.22, 0.12),
        "accent": (0.5, 0.85, 0.3), "doors": ["fade", "up", "none"], "decor": "rocks",
        "enemies": [("Wolf", 3, "s"), ("Deer", 2, "s"), ("PlantOneHead", 2, "s"),
                    ("OneEyedBatDark", 2, "s"), ("ScarecrowBlue", 2, "s"),
                    ("FatSpiderPosion", 1, "s"), ("MummyHead", 2, "s"),
                    ("BakuenMahotukai", 1, "s")],
        "bosses": [("DarkTreant", 2, "su"), ("FatSpiderPosion", 1, "su")],
        "hpPara": 9.0, "attackPara": 3.5,
        "grass": (0.2, 0.45, 0.16),
        "hazards": {"grass": [0, 1, 2, 3, 4, 5, 7, 8, 10, 11], "fields": [6, 9],
                    "props": [3, 4, 5], "crystals": [1, 11],
                    "fountains": {0: "Hp", 7: "Hp", 8: "Mp"}},
    },
    8: {
        "name": "IceCavern", "tier": 2,
        "maps": ["氷結の洞窟", "凍てつく深淵"],
        "floor": (0.72, 0.82, 0.9), "corridor": (0.6, 0.7, 0.8), "wall": (0.45, 0.55, 0.7),
        "accent": (0.5, 0.8, 1.0), "doors": ["right", "fade", "left"], "decor": "cross",
        "enemies": [("SkeletonIceWarrior", 3, "s"), ("SkeletonLithingArcher", 2, "s"),
                    ("SkeletonBigHead", 2, "s"), ("GhostPhantomBlock", 1, "s"),
                    ("DragonHead", 2, "s"), ("FatGhostSoul", 2, "s"), ("KingdomMage", 2, "s"),
                    ("CatMagician", 1, "su")],
        "bosses": [("DeathKnightBlock", 1, "su"), ("FatGhostSoul", 1, "su")],
        "hpPara": 9.0, "attackPara": 3.5,
        "grass": (0.55, 0.75, 0.8),
        "hazards": {"grass": [0, 4, 5, 6, 9, 10], "spikes": [1, 2, 3, 7, 8, 11],
                    "warps": [4, 11], "props": [0, 6, 9], "crystals": [2, 10],
                    "fountains": {5: "Mp", 9: "Hp"}},
    },
    3: {
        "name": "RoyalCastle", "tier": 3,
        "maps": ["王城の大広間", "玉座への道"],
        "floor": (0.62, 0.22, 0.22), "corridor": (0.5, 0.18, 0.2), "wall": (0.75, 0.65, 0.4),
        "accent": (0.95, 0.8, 0.3), "doors": ["fade", "down", "up", "none"], "decor": "pillars",
        "enemies": [("KingdomKnight", 3, "su"), ("KingdomPaladin", 2, "su"),
                    ("KingdomHeavyInfantry", 2, "su"), ("KingdomMountedPaladin", 2, "su"),
                    ("KingdomHeavyCavalry", 2, "su"), ("KingdomCrossbowman", 2, "su"),
                    ("KingdomHolyFather", 1, "su"), ("KingdomMountedMage", 1, "su")],
        "bosses": [("KingdomPrince", 2, "su"), ("KingdomCommander", 1, "su")],
        "hpPara": 10.0, "attackPara": 16.0,
        "grass": (0.35, 0.5, 0.25),
        "hazards": {"grass": [1, 2, 4, 5, 7, 8], "spikes": [0, 3, 6, 9, 10, 11],
                    "fields": [4, 5], "warps": [6], "props": [1, 2, 7, 8, 10, 11],
                    "crystals": [3, 9], "fountains": {0: "Hp", 4: "Mp", 11: "Hp"}},
    },
    7: {
        "name": "VolcanoDepths", "tier": 3,
        "maps": ["灼熱の火山", "溶岩の心臓部"],
        "floor": (0.3, 0.22, 0.2), "corridor": (0.45, 0.2, 0.12), "wall": (0.2, 0.15, 0.14),
        "accent": (1.0, 0.4, 0.1), "doors": ["up", "left", "fade", "right"], "decor": "rocks",
        "enemies": [("BatThirstyBlock", 3, "su"), ("DeathKnightBlock", 2, "su"),
                    ("FatBatUndead", 2, "su"), ("GolemRock", 1, "su"),
                    ("KingdomMountedCrossbowman", 2, "su"), ("KingdomMountedScout", 2, "su"),
                    ("KingdomMountedPriest", 1, "su"), ("KingdomLightCavalry", 2, "su"),
                    ("BakuenMahotukai", 2, "su")],
        "bosses": [("GolemRock", 2, "su"), ("KingdomPrince", 1, "su")],
        "hpPara": 10.0, "attackPara": 16.0,
        "grass": (0.5, 0.32, 0.18),
        "hazards": {"grass": [0, 2, 3, 6, 8, 11], "spikes": [1, 4, 5, 7, 9, 10],
                    "fields": [2, 3, 11], "props": [0, 6, 8], "crystals": [4],
                    "fountains": {1: "Hp", 6: "Mp", 9: "Hp"}, "light": True},
    },
}


# --- pieces -----------------------------------------------------------------------------------
def box(name, position, size, material, rotation=None):
    node = {"name": name, "position": [r3(v) for v in position],
            "components": [{"type": "MeshRenderer", "mesh": "box",
                            "size": [r3(v) for v in size], "castShadow": False,
                            "material": material}]}
    if rotation:
        node["rotation"] = rotation
    return node


def decor_points(style):
    """Obstacle footprints in a room, relative to its centre: (x, z, half size, mesh)."""
    if style == "pillars":
        return [(x, z, 0.7, "box") for x in (-3.0, 3.0) for z in (-3.0, 3.0)]
    if style == "cross":
        return [(0.0, 4.2, 0.6, "cylinder"), (0.0, -4.2, 0.6, "cylinder"),
                (4.2, 0.0, 0.6, "cylinder"), (-4.2, 0.0, 0.6, "cylinder")]
    if style == "rocks":
        return [(-3.6, 2.8, 0.8, "sphere"), (3.9, 1.6, 0.6, "sphere"), (0.8, -4.4, 0.7, "sphere")]
    return []


def spawn_points():
    points = []
    for k in range(SPAWNS):
        angle = math.radians(18.0 + 36.0 * k)
        x, z = SPAWN_RING * math.sin(angle), SPAWN_RING * math.cos(angle)
        yaw = math.degrees(math.atan2(-x, -z))  # facing the middle
        points.append((x, z, yaw))
    return points


def check_layout(style):
    """Spawn points, the middle (where the hero arrives) and obstacles keep clear of each
    other, and everything stays inside the room."""
    spots = [(x, z) for x, z, _ in spawn_points()] + [(0.0, 0.0)]
    for ox, oz, half, _ in decor_points(style):
        for sx, sz in spots:
            assert math.hypot(ox - sx, oz - sz) > half * 1.5 + 1.2, (style, ox, oz, sx, sz)
    for x, z in spots:
        assert abs(x) < ROOM / 2 - 1 and abs(z) < ROOM / 2 - 1


def door_geometry(door):
    """Centre, whether the corridor runs along z, and the corridor's rectangle [x0, z0, x1, z1]."""
    a, b = DOORS[door]
    (ax, az), (bx, bz) = room_centre(a), room_centre(b)
    cx, cz = (ax + bx) / 2, (az + bz) / 2
    along_z = abs(bz - az) > abs(bx - ax)
    half_len, half_w = GAP / 2 + 0.2, CORRIDOR / 2
    if along_z:
        rect = [cx - half_w, cz - half_len, cx + half_w, cz + half_len]
    else:
        rect = [cx - half_len, cz - half_w, cx + half_len, cz + half_w]
    return (cx, cz), along_z, rect


def openings(n):
    """The sides of room n with a doorway: 'n', 's', 'e', 'w'."""
    sides = set()
    cx, cz = room_centre(n)
    for a, b in DOORS:
        if n not in (a, b):
            continue
        ox, oz = room_centre(b if a == n else a)
        if abs(oz - cz) > abs(ox - cx):
            sides.add("n" if oz > cz else "s")
        else:
            sides.add("e" if ox > cx else "w")
    return sides


def room_walls(n, material):
    cx, cz = room_centre(n)
    half = ROOM / 2
    gap = CORRIDOR / 2
    sides = openings(n)
    walls = []
    y = WALL_HEIGHT / 2
    for side in "nsew":
        horizontal = side in "ns"
        offset = (half + WALL / 2) * (1 if side in "ne" else -1)
        length = ROOM + 2 * WALL
        if side not in sides:
            pieces = [(0.0, length)]
        else:
            piece = (length - CORRIDOR) / 2
            pieces = [(-(gap + piece / 2), piece), (gap + piece / 2, piece)]
        for i, (along, size) in enumerate(pieces):
            if horizontal:
                walls.append(box(f"Wall{side}{i}", (cx + along, y, cz + offset),
                                 (size, WALL_HEIGHT, WALL), material))
            else:
                walls.append(box(f"Wall{side}{i}", (cx + offset, y, cz + along),
                                 (WALL, WALL_HEIGHT, size), material))
    return walls


def door_node(door, kind, spec):
    (cx, cz), along_z, _ = door_geometry(door)
    leaf_size = [CORRIDOR, 2.4, 0.4]
    material = f"Stage{spec['build']}Accent"
    node = {"name": f"Door{door}", "position": [r3(cx), 0, r3(cz)],
            "rotation": [0, 0 if along_z else 90, 0]}
    leaf = {"name": "Leaf", "position": [0, 1.2, 0],
            "components": [{"type": "MeshRenderer", "mesh": "box", "size": leaf_size,
                            "castShadow": False, "material": material},
                           {"type": "BoxCollider", "isTrigger": True, "size": leaf_size}]}
    comp = {"door": f"Doors/Door{door}/Leaf", "box": f"Doors/Door{door}/Leaf"}
    if kind in ("down", "left", "right"):
        comp.update({"type": "DoorMove", "moveWay": kind, "speed": 3})
    elif kind == "up":
        # A walkway: flush with the floor when open, sunk when closed.
        leaf["position"] = [0, 0.05, 0]
        leaf["components"][0]["size"] = [CORRIDOR - 0.4, 0.1, GAP]
        leaf["components"][1]["size"] = [CORRIDOR - 0.4, 0.1, GAP]
        comp.update({"type": "DoorMoveUp", "speed": 4})
    elif kind == "fade":
        leaf["components"][0]["material"] = f"Stage{spec['build']}Barrier"
        comp.update({"type": "DoorMoveColorMater", "speed": 10,
                     "materObjList": [f"Doors/Door{door}/Leaf"],
                     "closeColor": [*spec["accent"], 0.85], "openColor": [*spec["accent"], 0.08]})
    else:
        comp.update({"type": "DoorMoveNone"})
        leaf["position"] = [0, 2.6, 0]
        leaf["components"][0]["size"] = [CORRIDOR + 0.8, 0.4, 0.6]
        leaf["components"][1]["size"] = [CORRIDOR + 0.8, 0.4, 0.6]
    node["components"] = [comp]
    node["children"] = [leaf]
    return node


# --- hazards, pickups and grass -------------------------------------------------------------
# Every piece stands at an offset from its room's centre, clear of the spawn ring, the middle
# (where the hero arrives), the doorways and the room's decor, and of the pieces placed before
# it (checked by place()). Trigger volumes of the pieces sit on TRIGGER_LAYER, which meets only
# units, except the breakable props (the game puts them on layer 10, where shots reach them).
HAZARD_ORDER = ["warps", "fields", "fountains", "props", "grass", "crystals", "coins"]
WARP_PADS = [(6.2, 6.2), (6.2, -6.2), (-6.2, -6.2), (-6.2, 6.2)]  # 0 -> 1 -> 2 -> 3 -> 0
PROP_SPOTS = [(7.3, 7.3), (-7.3, 7.3), (7.3, -7.3), (-7.3, -7.3), (7.4, 2.9), (-7.4, -2.9),
              (2.9, -7.4), (-2.9, 7.4)]


def ring_spots(rmin, rmax, start, step=0.5):
    """Spots of a half-unit grid between two distances from the room's centre, going round
    from the bearing `start` (degrees from +z towards +x), nearer the middle distance first at
    each bearing."""
    mid = (rmin + rmax) / 2
    spots = []
    n = int(rmax / step) + 1
    for i in range(-n, n + 1):
        for k in range(-n, n + 1):
            x, z = i * step, k * step
            r = math.hypot(x, z)
            if rmin <= r <= rmax:
                bearing = (math.degrees(math.atan2(x, z)) - start) % 360.0
                spots.append((round(bearing / 15.0), abs(r - mid), x, z))
    return [(x, z) for _, _, x, z in sorted(spots)]


def spread(spots, radius, room_decor, taken, count, apart, spawns=True):
    """`count` free spots at least `apart` from each other; each joins `taken`."""
    out = []
    for x, z in spots:
        if len(out) == count:
            break
        if blocked(x, z, radius, room_decor, taken, spawns):
            continue
        if any(math.hypot(x - ox, z - oz) < apart for ox, oz in out):
            continue
        out.append((x, z))
    assert len(out) == count, ("no room for the pieces", radius, count)
    for x, z in out:
        taken.append((x, z, radius))
    return out


SPIKE_SPOTS = ring_spots(3.2, 5.6, 0.0)
FIELD_SPOTS = ring_spots(3.0, 6.5, 200.0)
FOUNTAIN_SPOTS = ring_spots(3.5, 6.0, 250.0)
GRASS_SPOTS = ring_spots(3.5, 5.5, 300.0)
CRYSTAL_SPOTS = ring_spots(2.0, 3.2, 45.0)
COIN_SPOTS = ring_spots(2.4, 4.0, 135.0)
TUFTS = [(0.0, 0.0), (1.5, 0.6), (0.4, 1.5)]  # a patch: three tufts, offsets from its centre
CLEAR = {"warps": 1.0, "fountains": 1.0, "fields": 0.9, "props": 0.7, "grass": 1.0,
         "crystals": 0.6, "coins": 0.4, "spikes": 0.5}
FIELD_GAP = 1.9  # between the centres of the three fields of a row


def blocked(x, z, radius, room_decor, taken, spawns=True):
    """Whether a piece of `radius` at (x, z) would touch the decor, a spawn point (unless
    `spawns` is false: grass may grow over them), the middle, a doorway, a wall or a piece
    placed already."""
    if abs(x) > ROOM / 2 - 0.8 - radius or abs(z) > ROOM / 2 - 0.8 - radius:
        return True
    if math.hypot(x, z) < 1.6 + radius:
        return True
    for sx, sz, _ in spawn_points() if spawns else []:
        if math.hypot(x - sx, z - sz) < 0.9 + radius:
            return True
    for ox, oz, half, _ in room_decor:
        if math.hypot(x - ox, z - oz) < half * 1.42 + radius + 0.3:
            return True
    for side_x, side_z in ((0, 1), (0, -1), (1, 0), (-1, 0)):  # doorways: the middle of each side
        dx, dz = side_x * (ROOM / 2), side_z * (ROOM / 2)
        if math.hypot(x - dx, z - dz) < CORRIDOR / 2 + 0.5 + radius:
            return True
    for tx, tz, tr in taken:
        if math.hypot(x - tx, z - tz) < radius + tr + 0.2:
            return True
    return False


def trigger_box(size, center=(0, 0, 0)):
    return {"type": "BoxCollider", "isTrigger": True, "size": [r3(v) for v in size],
            "center": [r3(v) for v in center]}


def look(name, mesh, material, position=(0, 0, 0), rotation=None, shadow=False, **shape):
    component = {"type": "MeshRenderer", "mesh": mesh, "castShadow": shadow,
                 "material": material}
    component.update({k: ([r3(x) for x in v] if isinstance(v, (list, tuple)) else r3(v))
                      for k, v in shape.items()})
    node = {"name": name, "position": [r3(v) for v in position], "components": [component]}
    if rotation:
        node["rotation"] = rotation
    return node


STEEL = {"color": [0.78, 0.78, 0.84, 1], "rimColor": [1, 1, 1, 1], "rimSize": 0.2}
PLATE = {"color": [0.2, 0.18, 0.18, 1], "rimSize": 0}


def spike_group(spec, rooms, decor):
    """One group of rising spikes for the whole map: it moves to the room whose battle starts
    (when that room is listed) and shows its spikes; each spike waits a hand's breadth under the
    floor, its tips showing, and shoots up 1 unit under the first unit to step on it."""
    taken = []
    spikes = []
    for i, (x, z) in enumerate(spread(SPIKE_SPOTS, CLEAR["spikes"], decor, taken, 6, 2.2)):
        spikes.append({"name": f"Plate{i}", "position": [r3(x), 0.015, r3(z)],
                       "components": [{"type": "MeshRenderer", "mesh": "box",
                                       "size": [1.0, 0.03, 1.0], "castShadow": False,
                                       "material": PLATE}]})
        cones = [look(f"Tip{k}", "cone", STEEL, (dx, 0.55, dz), radius=0.14, height=1.1)
                 for k, (dx, dz) in enumerate(((-0.22, -0.22), (0.22, -0.2), (0.0, 0.24)))]
        spikes.append({"name": f"Spike{i}", "layer": TRIGGER_LAYER,
                       "position": [r3(x), -1.0, r3(z)],
                       "components": [trigger_box((0.9, 1.2, 0.9), (0, 1.0, 0)),
                                      {"type": "RoomStick", "height": 1.0, "speed": 2.0}],
                       "children": cones})
    return {"name": "Spikes",
            "components": [{"type": "RoomStickGroup", "obj": "Field", "rooms": sorted(rooms)}],
            "children": [{"name": "Field", "children": spikes}]}


def spike_fields(n, decor, taken):
    """A row of three spike fields in one group: standing in any of them costs 10 hit points
    every half second."""
    rows = ([(cx + d * FIELD_GAP, cz) if along_x else (cx, cz + d * FIELD_GAP) for d in (-1, 0, 1)]
            for cx, cz in FIELD_SPOTS for along_x in (abs(cz) >= abs(cx), abs(cz) < abs(cx)))
    for row in rows:
        if all(not blocked(x, z, CLEAR["fields"], decor, taken, spawns=False) for x, z in row):
            for x, z in row:
                taken.append((x, z, CLEAR["fields"]))
            break
    else:
        raise AssertionError(("no room for spike fields", n))
    fields = []
    for i, (x, z) in enumerate(row):
        studs = [look(f"Stud{k}", "cone", STEEL, (dx, 0.12, dz), radius=0.09, height=0.24)
                 for k, (dx, dz) in enumerate(((-0.5, -0.5), (0.5, -0.5), (0.0, 0.0),
                                               (-0.5, 0.5), (0.5, 0.5)))]
        fields.append({"name": f"Field{i}", "layer": TRIGGER_LAYER,
                       "position": [r3(x), 0, r3(z)],
                       "components": [trigger_box((1.8, 1.0, 1.8), (0, 0.5, 0)),
                                      {"type": "SticksItemCtrl"}],
                       "children": [look("Plate", "box", PLATE, (0, 0.015, 0),
                                         size=(1.8, 0.03, 1.8))] + studs})
    return {"name": "SpikeFields", "components": [{"type": "ItemGroup", "damage": 10}],
            "children": fields}


def warp_pads(spec, decor, taken):
    """Four pads in the room's corners, each passing a unit on to the next."""
    pads = []
    for i, (x, z) in enumerate(WARP_PADS):
        assert not blocked(x, z, CLEAR["warps"], decor, taken), ("warp pad", x, z)
        taken.append((x, z, CLEAR["warps"]))
        pads.append({"name": f"Pad{i}", "layer": TRIGGER_LAYER, "position": [r3(x), 0, r3(z)],
                     "components": [trigger_box((1.2, 1.0, 1.2), (0, 0.5, 0)),
                                    {"type": "WarpPointBase"}],
                     "children": [
                         look("Ring", "cylinder", f"Stage{spec['build']}Accent", (0, 0.03, 0),
                              radius=0.8, height=0.06),
                         look("Glow", "cylinder", f"Stage{spec['build']}Barrier", (0, 0.3, 0),
                              radius=0.6, height=0.6)]})
    return {"name": "Warps", "components": [{"type": "ItemGroup"}, {"type": "WarpPointGroup"}],
            "children": pads}


def fountain(spec, kind, decor, taken):
    (x, z), = spread(FOUNTAIN_SPOTS, CLEAR["fountains"], decor, taken, 1, 0)
    water = (0.35, 0.6, 1.0) if kind == "Hp" else (0.55, 0.35, 1.0)
    return {"name": "Fountain", "position": [r3(x), 0, r3(z)],
            "components": [{"type": "SpawnItemCtrl", "itemType": kind}],
            "children": [
                look("Basin", "cylinder", f"Stage{spec['build']}Wall", (0, 0.2, 0), shadow=True,
                     radius=0.75, height=0.4),
                look("Water", "cylinder", {"color": [*water, 0.85], "rimColor": [1, 1, 1, 1],
                                           "rimSize": 0.5}, (0, 0.42, 0), radius=0.6,
                     height=0.04),
                look("Jet", "cylinder", {"color": [*water, 0.55]}, (0, 0.8, 0), radius=0.1,
                     height=0.8)]}


def props(spec, decor, taken, path):
    """Two or three crates along the walls: five hit points each, shattering in the accent
    colour."""
    out = []
    for i, (x, z) in enumerate(spread(PROP_SPOTS, CLEAR["props"], decor, taken, 3, 0)):
        out.append({"name": f"Crate{i}", "position": [r3(x), 0, r3(z)], "children": [
            {"name": "Box", "position": [0, 0.45, 0],
             "components": [{"type": "MeshRenderer", "mesh": "box", "size": [0.9, 0.9, 0.9],
                             "castShadow": True,
                             "material": {"color": [0.62, 0.44, 0.24, 1], "rimSize": 0}},
                            {"type": "BoxCollider", "isTrigger": True, "size": [0.9, 0.9, 0.9]},
                            {"type": "CanBreakItems", "maxhp": 5,
                             "shatterColor": [*spec["accent"], 1],
                             "materObjList": [f"{path}/Crate{i}/Box"],
                             "parent": f"{path}/Crate{i}"}]}]})
    return out


def grass_patch(spec, index, decor, taken):
    """A patch of three tufts of tall grass; units in it are hidden from the other side."""
    for cx, cz in GRASS_SPOTS:
        spots = [(cx + dx, cz + dz) for dx, dz in TUFTS]
        if all(not blocked(x, z, CLEAR["grass"], decor, taken, spawns=False) for x, z in spots):
            break
    else:
        raise AssertionError("no room for a grass patch")
    for x, z in spots:
        taken.append((x, z, CLEAR["grass"]))
    tufts = []
    material = f"Stage{spec['build']}Grass"
    for t, (x, z) in enumerate(spots):
        blades = [look(f"Blade{k}", "cone", material, (dx, 0.55, dz), radius=0.32, height=1.1)
                  for k, (dx, dz) in enumerate(((-0.45, -0.3), (0.4, -0.4), (0.0, 0.1),
                                                (-0.35, 0.45), (0.45, 0.4)))]
        tufts.append({"name": f"Tuft{t}", "layer": TRIGGER_LAYER,
                      "position": [r3(x - cx), 0, r3(z - cz)],
                      "components": [trigger_box((1.8, 2.0, 1.8), (0, 1.0, 0)),
                                     {"type": "GrassItemCtrl", "rotate": "Random"}],
                      "children": blades})
    return {"name": f"Grass{index}", "position": [r3(cx), 0, r3(cz)], "children": tufts}


def crystal(spec, decor, taken):
    (x, z), = spread(CRYSTAL_SPOTS, CLEAR["crystals"], decor, taken, 1, 0)
    return {"name": "RuneCrystal", "layer": TRIGGER_LAYER, "position": [r3(x), 0, r3(z)],
            "components": [trigger_box((0.9, 2.0, 0.9), (0, 1.0, 0)), {"type": "RuneCrystal"}],
            "children": [look("Gem", "cone", {"color": [0.5, 0.85, 1.0, 0.9],
                                              "rimColor": [1, 1, 1, 1], "rimSize": 0.6},
                              (0, 0.7, 0), shadow=True, radius=0.3, height=1.1),
                         look("Base", "cylinder", f"Stage{spec['build']}Accent", (0, 0.05, 0),
                              radius=0.45, height=0.1)]}


def coins(decor, taken):
    """A few gold coins lying on the floor for the player's side to pick up."""
    out = []
    for i, (x, z) in enumerate(spread(COIN_SPOTS, CLEAR["coins"], decor, taken, 2, 2.0)):
        out.append({"name": f"Coin{i}", "layer": TRIGGER_LAYER, "position": [r3(x), 0.3, r3(z)],
                    "rotation": [0, 35 * i, 0],
                    "components": [{"type": "SphereCollider", "isTrigger": True, "radius": 0.35},
                                   {"type": "Coin", "CoinsClip": "CoinsPickup",
                                    "coinsEff": "CoinBurst", "canPickUp": True}],
                    "children": [look("Look", "cylinder", {"color": [1.0, 0.8, 0.2, 1],
                                                           "rimColor": [1, 1, 0.8, 1],
                                                           "rimSize": 0.4},
                                      rotation=[90, 0, 0], shadow=True, radius=0.2,
                                      height=0.05)]})
    return out


def room_items(n, spec, decor, taken):
    """The pieces of room n that belong to the room (children of its Items node): warp pads,
    its fountain, spike fields, props, grass, a rune crystal and coins. `taken` holds the spots
    already in use (the spikes of an armed room)."""
    hazards = spec.get("hazards", {})
    items = []
    for kind in HAZARD_ORDER:
        if kind == "fountains":
            if n in hazards.get("fountains", {}):
                items.append(fountain(spec, hazards["fountains"][n], decor, taken))
            continue
        if n not in hazards.get(kind, []):
            continue
        if kind == "warps":
            items.append(warp_pads(spec, decor, taken))
        elif kind == "fields":
            items.append(spike_fields(n, decor, taken))
        elif kind == "props":
            items.extend(props(spec, decor, taken, f"Rooms/Room{n}/Items"))
        elif kind == "grass":
            items.append(grass_patch(spec, 0, decor, taken))
            items.append(grass_patch(spec, 1, decor, taken))
        elif kind == "crystals":
            items.append(crystal(spec, decor, taken))
        elif kind == "coins":
            items.extend(coins(decor, taken))
    return items


def player_light():
    """The hero's light: a glow over the hero's head and the ring of its sight on the ground;
    enemies 6 units or more away are hidden."""
    return {"name": "PlayerLight", "position": [0, 0.02, 0],
            "components": [{"type": "PlayerLight", "viewRamge": 6},
                           {"type": "AreaDecal", "shape": "circle", "radius": 6,
                            "color": [1.0, 0.85, 0.5, 0.35], "rimWidth": 0.2, "openTime": 0}],
            "children": [look("Glow", "sphere", {"color": [2.2, 1.9, 1.3, 0.55]}, (0, 3.2, 0),
                              radius=0.25)]}


def table(entries, tier, boss):
    out = []
    for kind, weight, able in entries:
        assert kind in FAMILY or kind in CASTERS, kind
        entry = {"enemy": kind, "count": weight}
        if "s" in able:
            entry["skillAble"] = True
        if "u" in able:
            entry["ultimateAble"] = True
        # Later stages think faster between casts; bosses fastest.
        entry["skillColdPlus"] = 1.0 if boss else {1: 2.0, 2: 1.5, 3: 1.0}[tier]
        out.append(entry)
    return out


def scene(build, spec):
    spec = dict(spec, build=build)
    floor, corridor_mat, wall = (f"Stage{build}Floor", f"Stage{build}Corridor",
                                 f"Stage{build}Wall")
    check_layout(spec["decor"])
    objects = [
        # The managers and the on-screen controls (tools/gen_controls.py).
        {"name": "GameRoot", "template": "GameRoot"},
        {"name": "QuestManager", "components": [{"type": "AdModeManager"}]},
        {"name": "MainCamera", "tag": "MainCamera", "position": [0, 20, -15],
         "rotation": [53.13, 0, 0],
         "components": [{"type": "Camera", "fieldOfView": 45, "hiddenLayers": [9]},
                        {"type": "FollowPlayerAdventureScene", "speed": 2}]},
    ]

    # Floors, walls and decor: scenery that only draws.
    floors = []
    polygons = []
    obstacles = []
    for n in range(12):
        cx, cz = room_centre(n)
        floors.append({"name": f"Floor{n}", "position": [r3(cx), 0, r3(cz)],
                       "components": [{"type": "MeshRenderer", "mesh": "plane",
                                       "size": [ROOM, 1, ROOM], "castShadow": False,
                                       "material": floor}]})
        h = ROOM / 2
        polygons.append({"area": n + 3, "y": 0,
                         "points": [[r3(cx - h), r3(cz - h)], [r3(cx + h), r3(cz - h)],
                                    [r3(cx + h), r3(cz + h)], [r3(cx - h), r3(cz + h)]]})
    walls = []
    for n in range(12):
        walls.append({"name": f"Room{n}Walls", "children": room_walls(n, wall)})
    for door in range(len(DOORS)):
        (cx, cz), along_z, rect = door_geometry(door)
        x0, z0, x1, z1 = rect
        floors.append({"name": f"Corridor{door}", "position": [r3(cx), 0.01, r3(cz)],
                       "components": [{"type": "MeshRenderer", "mesh": "plane",
                                       "size": [r3(x1 - x0), 1, r3(z1 - z0)],
                                       "castShadow": False, "material": corridor_mat}]})
        # Each room owns the half of the corridor on its side of the door, so whoever a fight
        # pushes into the corridor stays on the room's own floor, in reach; the strip under the
        # door is shared floor.
        a, b = DOORS[door]
        low, high = sorted((a, b), key=lambda n: room_centre(n)[1 if along_z else 0])
        strip = DOOR_STRIP / 2
        if along_z:
            parts = [(low, [x0, z0, x1, cz - strip]), (None, [x0, cz - strip, x1, cz + strip]),
                     (high, [x0, cz + strip, x1, z1])]
        else:
            parts = [(low, [x0, z0, cx - strip, z1]), (None, [cx - strip, z0, cx + strip, z1]),
                     (high, [cx + strip, z0, x1, z1])]
        for room, (px0, pz0, px1, pz1) in parts:
            area = SHARED_AREAS[door % 4] if room is None else room + 3
            polygons.append({"area": area, "y": 0,
                             "points": [[r3(px0), r3(pz0)], [r3(px1), r3(pz0)], [r3(px1), r3(pz1)],
                                        [r3(px0), r3(pz1)]]})
        # Corridor side walls.
        side = CORRIDOR / 2 + WALL / 2
        length = GAP
        if along_z:
            pieces = [((cx - side, cz), (WALL, WALL_HEIGHT, length)),
                      ((cx + side, cz), (WALL, WALL_HEIGHT, length))]
        else:
            pieces = [((cx, cz - side), (length, WALL_HEIGHT, WALL)),
                      ((cx, cz + side), (length, WALL_HEIGHT, WALL))]
        walls.append({"name": f"Corridor{door}Walls",
                      "children": [box(f"Side{i}", (x, WALL_HEIGHT / 2, z), size, wall)
                                   for i, ((x, z), size) in enumerate(pieces)]})
    decor = []
    for n in range(12):
        cx, cz = room_centre(n)
        pieces = []
        for i, (ox, oz, half, mesh) in enumerate(decor_points(spec["decor"])):
            x, z = cx + ox, cz + oz
            component = {"type": "MeshRenderer", "mesh": mesh, "castShadow": False,
                         "material": wall}
            if mesh == "box":
                component["size"] = [2 * half, 2.2, 2 * half]
                y = 1.1
            elif mesh == "cylinder":
                component["radius"] = half
                component["height"] = 1.8
                y = 0.9
            else:
                component["radius"] = half
                y = half * 0.6
            pieces.append({"name": f"Decor{i}", "position": [r3(x), r3(y), r3(z)],
                           "components": [component]})
            obstacles.append({"points": [[r3(x - half), r3(z - half)], [r3(x + half), r3(z - half)],
                                         [r3(x + half), r3(z + half)], [r3(x - half), r3(z + half)]]})
        if pieces:
            decor.append({"name": f"Room{n}Decor", "children": pieces})
    objects.append({"name": "Floors", "children": floors})
    objects.append({"name": "Walls", "children": walls})
    if decor:
        objects.append({"name": "Decor", "children": decor})

    # The map: manager, rooms with their spawn points and pieces, entry areas, doors and the
    # portal.
    hazards = spec.get("hazards", {})
    room_decor = decor_points(spec["decor"])
    spike_spots = spread(SPIKE_SPOTS, CLEAR["spikes"], room_decor, [], 6, 2.2)
    rooms = []
    for n in range(12):
        cx, cz = room_centre(n)
        children = [{"name": "Spawns", "children": [
            {"name": f"Spawn{k}", "position": [r3(x), 0, r3(z)], "rotation": [0, r3(yaw), 0]}
            for k, (x, z, yaw) in enumerate(spawn_points())]}]
        taken = ([(x, z, CLEAR["spikes"]) for x, z in spike_spots]
                 if n in hazards.get("spikes", []) else [])
        items = room_items(n, spec, room_decor, taken)
        if items:
            children.append({"name": "Items", "children": items})
        rooms.append({"name": f"Room{n}", "position": [r3(cx), 0, r3(cz)],
                      "components": [{"type": "RoomBace", "spawnGroup": f"Rooms/Room{n}/Spawns"}],
                      "children": children})
    areas = []
    for n in range(12):
        cx, cz = room_centre(n)
        areas.append({"name": f"Area{n}", "layer": TRIGGER_LAYER,
                      "position": [r3(cx), 1, r3(cz)],
                      "components": [{"type": "BoxCollider", "isTrigger": True,
                                      "size": [ROOM - 2, 2, ROOM - 2]},
                                     {"type": "RoomArea"}]})
    kinds = spec["doors"]
    doors = [door_node(d, kinds[d % len(kinds)], spec) for d in range(len(DOORS))]
    portal = {"name": "Portal", "active": False, "layer": TRIGGER_LAYER,
              "components": [{"type": "BoxCollider", "isTrigger": True, "size": [2.4, 2, 2.4],
                              "center": [0, 1, 0]},
                             {"type": "LoadNextScene"}],
              "children": [
                  {"name": "Ring", "position": [0, 1.4, 0], "rotation": [90, 0, 0],
                   "components": [{"type": "MeshRenderer", "mesh": "cylinder", "radius": 1.3,
                                   "height": 0.2, "castShadow": False,
                                   "material": f"Stage{build}Barrier"}]},
                  {"name": "Glow", "position": [0, 0.02, 0],
                   "components": [{"type": "MeshRenderer", "mesh": "plane", "size": [2.8, 1, 2.8],
                                   "castShadow": False, "material": f"Stage{build}Accent"}]}]}
    xs = [room_centre(n)[0] for n in range(12)]
    zs = [room_centre(n)[1] for n in range(12)]
    manager = {
        "type": "AdSceneManager",
        "mapNames": spec["maps"],
        "roomGroup": "Rooms", "roomAreaGroup": "RoomAreas", "doorColliderGroup": "Doors",
        "transPort": "Portal",
        # Room framing keeps the whole room in view: the camera stands 15 behind the hero.
        "CameraZMinRoom": -22, "CameraZMaxRoom": -10, "CameraXMinRoom": -3, "CameraXMaxRoom": 3,
        "CameraZMinMap": min(zs) - 22, "CameraZMaxMap": max(zs) - 10,
        "CameraXMinMap": min(xs) + 3, "CameraXMaxMap": max(xs) - 3,
        "hpPara": spec["hpPara"], "attackPara": spec["attackPara"],
        **({"atSpeedPara": spec["atSpeedPara"]} if "atSpeedPara" in spec else {}),
        "enemDate": table(spec["enemies"], spec["tier"], False),
        "enemDateBoss": table(spec["bosses"], spec["tier"], True),
    }
    if hazards.get("spikes"):
        objects.append(spike_group(spec, hazards["spikes"], room_decor))
    if hazards.get("light"):
        objects.append(player_light())
        objects.append({"name": "Lighting", "components": [
            {"type": "SceneLighting", "fogColor": [0.05, 0.02, 0.02, 1], "fogStart": 14,
             "fogEnd": 40, "fogMax": 0.8, "vignette": 0.7}]})
    objects.append({"name": "Map", "components": [manager],
                    "children": [{"name": "Rooms", "children": rooms},
                                 {"name": "RoomAreas", "children": areas},
                                 {"name": "Doors", "children": doors},
                                 portal]})

    record = {
        "build": build,
        "name": spec["name"],
        "objects": objects,
        "navigation": {"cellSize": 0.3, "agentRadius": 0.4, "polygons": polygons,
                       "obstacles": obstacles},
    }
    # The pool copies made ready at load come from rehearsals (tools/gen_prepare.py), which
    # write them into the checked-in scene: they are kept as they stand.
    prepare = kept_prepare(build)
    if prepare is not None:
        record["prepare"] = prepare
    return record


def kept_prepare(build):
    path = os.path.join(DATA, "scenes", f"stage{build}.json")
    if not os.path.exists(path):
        return None
    with open(path, encoding="utf-8") as f:
        return json.load(f).get("prepare")


def materials(build, spec):
    def mat(colour, **extra):
        record = {"color": [r3(c) for c in colour], "rimSize": 0}
        record.update(extra)
        return record
    return {
        f"Stage{build}Floor": mat(spec["floor"]),
        f"Stage{build}Corridor": mat(spec["corridor"]),
        f"Stage{build}Wall": mat(spec["wall"]),
        f"Stage{build}Accent": mat(spec["accent"]),
        f"Stage{build}Barrier": mat((*spec["accent"], 0.85), transparent=True),
        f"Stage{build}Grass": mat(spec["grass"]),
    }


def write(root, path, record):
    full = os.path.join(root, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        json.dump(record, f, ensure_ascii=False, indent=1)
        f.write("\n")
    return path


def generate(root):
    written = [write(root, "scenes/lobby.json", lobby_scene.scene())]
    for name, record in lobby_scene.materials().items():
        written.append(write(root, f"materials/{name}.json", record))
    for build, spec in sorted(SCENES.items()):
        written.append(write(root, f"scenes/stage{build}.json", scene(build, spec)))
        for name, record in materials(build, spec).items():
            written.append(write(root, f"materials/{name}.json", record))
    return written


def check():
    with tempfile.TemporaryDirectory() as tmp:
        written = generate(tmp)
        bad = []
        for path in written:
            ours = os.path.join(DATA, path)
            if not os.path.exists(ours):
                bad.append(f"missing: data/{path}")
            elif not filecmp.cmp(ours, os.path.join(tmp, path), shallow=False):
                bad.append(f"differs: data/{path}")
        # Stage files nobody generates any more.
        for folder, prefix in (("scenes", "stage"), ("materials", "Stage"), ("materials", "Lobby")):
            for name in sorted(os.listdir(os.path.join(DATA, folder))):
                path = f"{folder}/{name}"
                if name.startswith(prefix) and name.endswith(".json") and path not in written:
                    bad.append(f"orphaned: data/{path}")
        for line in bad:
            print(f"gen_scenes: {line}")
        if bad:
            print("gen_scenes: run python3 tools/gen_scenes.py to regenerate")
            return 1
        print(f"gen_scenes: {len(written)} files up to date")
        return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--out", help="write into this folder instead of data/")
    parser.add_argument("--check", action="store_true",
                        help="compare a fresh generation with data/ and exit 1 on a difference")
    args = parser.parse_args()
    if args.check:
        return check()
    generate(args.out or DATA)
    return 0


if __name__ == "__main__":
    sys.exit(main())
