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
from unit_kinds import FAMILY  # noqa: E402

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
SCENES = {
    1: {
        "name": "GrassPlains", "tier": 1,
        "maps": ["始まりの草原", "風吹く丘"],
        "floor": (0.42, 0.62, 0.3), "corridor": (0.58, 0.5, 0.34), "wall": (0.45, 0.36, 0.24),
        "accent": (0.85, 0.75, 0.4), "doors": ["down", "down", "none"], "decor": "rocks",
        "enemies": [("Chick", 3, ""), ("Chicken", 3, ""), ("RabbitRed", 3, ""), ("WolfCub", 2, ""),
                    ("FoxCub", 2, ""), ("Burrow", 2, ""), ("KingdomPeasant", 2, "")],
        "bosses": [("Bear", 2, "su"), ("Boar", 1, "su")],
        "hpPara": 1.0, "attackPara": 1.0,
    },
    4: {
        "name": "HauntedCrypt", "tier": 1,
        "maps": ["骸骨の地下墓地", "囁く納骨堂"],
        "floor": (0.36, 0.34, 0.4), "corridor": (0.3, 0.28, 0.33), "wall": (0.22, 0.2, 0.26),
        "accent": (0.55, 0.45, 0.85), "doors": ["up", "down"], "decor": "pillars",
        "enemies": [("SkeletonHead", 3, ""), ("ZombieHead", 3, ""), ("GhostHead", 2, ""),
                    ("SkeletonAngry", 2, ""), ("EggGolden", 2, ""), ("KingdomPriest", 2, "")],
        "bosses": [("TreasureChestMonster", 1, "su"), ("WerewolfHead", 1, "su")],
        "hpPara": 1.0, "attackPara": 1.0,
    },
    5: {
        "name": "FarmVillage", "tier": 1,
        "maps": ["辺境の農村", "収穫の畑"],
        "floor": (0.6, 0.52, 0.32), "corridor": (0.5, 0.42, 0.28), "wall": (0.55, 0.35, 0.2),
        "accent": (0.9, 0.55, 0.25), "doors": ["left", "right", "none"], "decor": "cross",
        "enemies": [("KingdomPeasant", 3, ""), ("Chicken", 3, ""), ("OrcHead", 2, ""),
                    ("CougarCub", 2, ""), ("WolfCub", 2, ""), ("RabbitRed", 2, "")],
        "bosses": [("Boar", 2, "su"), ("Bear", 1, "su")],
        "hpPara": 1.0, "attackPara": 1.0,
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
        "hpPara": 1.1, "attackPara": 1.05,
    },
    6: {
        "name": "DarkForest", "tier": 2,
        "maps": ["闇の森", "毒沼の奥地"],
        "floor": (0.2, 0.33, 0.2), "corridor": (0.25, 0.28, 0.18), "wall": (0.18, 0.22, 0.12),
        "accent": (0.5, 0.85, 0.3), "doors": ["fade", "up", "none"], "decor": "rocks",
        "enemies": [("Wolf", 3, "s"), ("Deer", 2, "s"), ("PlantOneHead", 2, "s"),
                    ("OneEyedBatDark", 2, "s"), ("ScarecrowBlue", 2, "s"),
                    ("FatSpiderPosion", 1, "s"), ("MummyHead", 2, "s")],
        "bosses": [("DarkTreant", 2, "su"), ("FatSpiderPosion", 1, "su")],
        "hpPara": 1.1, "attackPara": 1.05,
    },
    8: {
        "name": "IceCavern", "tier": 2,
        "maps": ["氷結の洞窟", "凍てつく深淵"],
        "floor": (0.72, 0.82, 0.9), "corridor": (0.6, 0.7, 0.8), "wall": (0.45, 0.55, 0.7),
        "accent": (0.5, 0.8, 1.0), "doors": ["right", "fade", "left"], "decor": "cross",
        "enemies": [("SkeletonIceWarrior", 3, "s"), ("SkeletonLithingArcher", 2, "s"),
                    ("SkeletonBigHead", 2, "s"), ("GhostPhantomBlock", 1, "s"),
                    ("DragonHead", 2, "s"), ("FatGhostSoul", 2, "s"), ("KingdomMage", 2, "s")],
        "bosses": [("DeathKnightBlock", 1, "su"), ("FatGhostSoul", 1, "su")],
        "hpPara": 1.1, "attackPara": 1.05,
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
        "hpPara": 1.2, "attackPara": 1.1,
    },
    7: {
        "name": "VolcanoDepths", "tier": 3,
        "maps": ["灼熱の火山", "溶岩の心臓部"],
        "floor": (0.3, 0.22, 0.2), "corridor": (0.45, 0.2, 0.12), "wall": (0.2, 0.15, 0.14),
        "accent": (1.0, 0.4, 0.1), "doors": ["up", "left", "fade", "right"], "decor": "rocks",
        "enemies": [("BatThirstyBlock", 3, "su"), ("DeathKnightBlock", 2, "su"),
                    ("FatBatUndead", 2, "su"), ("GolemRock", 1, "su"),
                    ("KingdomMountedCrossbowman", 2, "su"), ("KingdomMountedScout", 2, "su"),
                    ("KingdomMountedPriest", 1, "su"), ("KingdomLightCavalry", 2, "su")],
        "bosses": [("GolemRock", 2, "su"), ("KingdomPrince", 1, "su")],
        "hpPara": 1.2, "attackPara": 1.1,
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


def table(entries, tier, boss):
    out = []
    for kind, weight, able in entries:
        assert kind in FAMILY, kind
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

    # The map: manager, rooms with their spawn points, entry areas, doors and the portal.
    rooms = []
    for n in range(12):
        cx, cz = room_centre(n)
        rooms.append({"name": f"Room{n}", "position": [r3(cx), 0, r3(cz)],
                      "components": [{"type": "RoomBace", "spawnGroup": f"Rooms/Room{n}/Spawns"}],
                      "children": [{"name": "Spawns", "children": [
                          {"name": f"Spawn{k}", "position": [r3(x), 0, r3(z)],
                           "rotation": [0, r3(yaw), 0]}
                          for k, (x, z, yaw) in enumerate(spawn_points())]}]})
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
        "enemDate": table(spec["enemies"], spec["tier"], False),
        "enemDateBoss": table(spec["bosses"], spec["tier"], True),
    }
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
