"""The lobby, scene 0 (data/scenes/lobby.json), and its materials (data/materials/Lobby*.json),
for tools/gen_scenes.py.

The lobby is a walled courtyard that runs north (+z) from the hero candidates to the portal.
The main camera stands 15 behind the hero and only moves along z, so everything that matters
lies within a few units of x = 0:

  z  1    the six hero candidates in a row, facing the camera
  z  4-10 three rows of companion candidates either side of a carpet aisle
  z 12    the locked kinds ("coming soon") on a dais behind dark glass, rim-tinted, never
          choosable
  z 15    the portal: a standing ring between two pillars, on a glowing plate

The courtyard reaches 10 units south of the heroes, so the floor fills the bottom of a portrait
screen where the stick and the buttons are.

Candidates are scene objects under the lobby's groups; a chosen hero and its companions stay
behind when the portal loads a stage scene (the run summons new ones from their templates).
"""

HERO_ROW_Z = 1.0
HEROES = ["RookieNight", "DarkMage", "GoblinArcher", "SkeletonFireKing", "SkeletonPoisonMage",
          "GhostAcidClaw"]
# Companion candidates: every hero kind once more, and sturdy kinds of the roster.
FRIENDS = ["KingdomKnight", "DarkMage", "KingdomPriest", "GoblinArcher",
           "GolemRock", "RookieNight", "KingdomMage", "SkeletonFireKing",
           "Wolf", "SkeletonPoisonMage", "CatMagician", "GhostAcidClaw"]
FRIEND_ROWS_Z = [4.5, 7.0, 9.5]
FRIEND_COLUMNS_X = [-5.4, -3.3, 3.3, 5.4]
LOCKED = ["DragonHead", "KingdomPrince", "DeathKnightBlock", "TreasureChestMonster"]
LOCKED_Z = 12.0
PORTAL_Z = 15.0

# The courtyard's walkable floor and its walls.
X_HALF = 7.0
Z_MIN, Z_MAX = -9.0, 17.5
WALL = 0.6
WALL_HEIGHT = 1.4
AREA = 3  # the floor's navigation area
PILLARS = [(-6.2, -6.0), (6.2, -6.0), (-6.2, -1.5), (6.2, -1.5), (-6.2, 11.0), (6.2, 11.0)]
PILLAR_HALF = 0.4
PORTAL_POSTS = [(-1.9, PORTAL_Z), (1.9, PORTAL_Z)]
POST_HALF = 0.35
TRIGGER_LAYER = 12  # the portal meets only units (data/physics.json)

MATERIALS = {
    "LobbyFloor": {"color": [0.42, 0.4, 0.36], "rimSize": 0},
    "LobbyCarpet": {"color": [0.55, 0.12, 0.14], "rimSize": 0},
    "LobbyWall": {"color": [0.5, 0.46, 0.4], "rimSize": 0},
    "LobbyStone": {"color": [0.62, 0.6, 0.56], "rimSize": 0},
    "LobbyFlame": {"color": [1.0, 0.7, 0.25], "rimSize": 0},
    "LobbyPortalPlate": {"color": [0.25, 0.55, 0.95], "rimSize": 0},
    "LobbyPortalRing": {"color": [0.45, 0.8, 1.0, 0.8], "rimSize": 0, "transparent": True},
    "LobbyCage": {"color": [0.06, 0.06, 0.12, 0.62], "rimSize": 0, "transparent": True},
}


def r3(v):
    return round(v, 3)


def mesh(name, position, shape, material, **dims):
    component = {"type": "MeshRenderer", "mesh": shape, "castShadow": False, "material": material}
    component.update(dims)
    record = {"name": name, "position": [r3(p) for p in position], "components": [component]}
    return record


def box(name, position, size, material):
    return mesh(name, position, "box", material, size=[r3(s) for s in size])


def square(x, z, half):
    return {"points": [[r3(x - half), r3(z - half)], [r3(x + half), r3(z - half)],
                       [r3(x + half), r3(z + half)], [r3(x - half), r3(z + half)]]}


def candidate(kind, x, z):
    # Facing the camera, which looks north.
    return {"name": kind, "template": kind, "position": [r3(x), 0, r3(z)], "rotation": [0, 180, 0]}


def scenery():
    depth = Z_MAX - Z_MIN
    mid = (Z_MAX + Z_MIN) / 2
    floors = [
        mesh("Floor", (0, 0, mid), "plane", "LobbyFloor", size=[2 * X_HALF + 2 * WALL, 1, depth]),
        mesh("Carpet", (0, 0.01, (HERO_ROW_Z + PORTAL_Z) / 2), "plane", "LobbyCarpet",
             size=[2.6, 1, PORTAL_Z - HERO_ROW_Z]),
    ]
    h = WALL_HEIGHT / 2
    walls = [
        box("West", (-X_HALF - WALL / 2, h, mid), (WALL, WALL_HEIGHT, depth), "LobbyWall"),
        box("East", (X_HALF + WALL / 2, h, mid), (WALL, WALL_HEIGHT, depth), "LobbyWall"),
        box("North", (0, h, Z_MAX + WALL / 2), (2 * X_HALF + 2 * WALL, WALL_HEIGHT, WALL),
            "LobbyWall"),
        box("South", (0, h, Z_MIN - WALL / 2), (2 * X_HALF + 2 * WALL, WALL_HEIGHT, WALL),
            "LobbyWall"),
    ]
    props = []
    for i, (x, z) in enumerate(PILLARS):
        props.append(box(f"Pillar{i}", (x, 1.2, z), (2 * PILLAR_HALF, 2.4, 2 * PILLAR_HALF),
                         "LobbyStone"))
        props.append(mesh(f"Brazier{i}", (x, 2.55, z), "sphere", "LobbyFlame", radius=0.28))
    # The locked kinds stand on a dais, each behind dark glass: not yet to be had.
    props.append(box("LockedDais", (0, 0.03, LOCKED_Z), (13.0, 0.06, 1.8), "LobbyStone"))
    for i, x in enumerate(FRIEND_COLUMNS_X[:len(LOCKED)]):
        props.append(box(f"Cage{i}", (x, 1.1, LOCKED_Z), (1.5, 2.2, 1.5), "LobbyCage"))
    # Low benches along the walls behind the companion rows.
    for i, x in enumerate((-6.5, 6.5)):
        props.append(box(f"Bench{i}", (x, 0.25, 7.0), (0.6, 0.5, 3.0), "LobbyStone"))
    return [{"name": "Floors", "children": floors}, {"name": "Walls", "children": walls},
            {"name": "Props", "children": props}]


def portal():
    posts = [box(f"Post{i}", (x, 1.3, 0), (2 * POST_HALF, 2.6, 2 * POST_HALF), "LobbyStone")
             for i, (x, _) in enumerate(PORTAL_POSTS)]
    return {"name": "Portal", "position": [0, 0, PORTAL_Z], "layer": TRIGGER_LAYER,
            "components": [{"type": "BoxCollider", "isTrigger": True, "size": [2.4, 2, 2.4],
                            "center": [0, 1, 0]},
                           {"type": "LoadNextScene"}, {"type": "LobbyWalkMap"}],
            "children": [
                {"name": "Ring", "position": [0, 1.45, 0], "rotation": [90, 0, 0],
                 "components": [{"type": "MeshRenderer", "mesh": "cylinder", "radius": 1.35,
                                 "height": 0.2, "castShadow": False,
                                 "material": "LobbyPortalRing"}]},
                {"name": "Plate", "position": [0, 0.02, 0],
                 "components": [{"type": "MeshRenderer", "mesh": "plane", "size": [3.0, 1, 3.0],
                                 "castShadow": False, "material": "LobbyPortalPlate"}]},
                {"name": "Posts", "children": posts}]}


def navigation():
    obstacles = [square(x, z, PILLAR_HALF + 0.05) for x, z in PILLARS]
    obstacles += [square(x, z, POST_HALF + 0.05) for x, z in PORTAL_POSTS]
    obstacles += [{"points": [[r3(x - 0.35), 5.5], [r3(x + 0.35), 5.5], [r3(x + 0.35), 8.5],
                              [r3(x - 0.35), 8.5]]} for x in (-6.5, 6.5)]
    return {"cellSize": 0.25, "agentRadius": 0.4,
            "polygons": [{"area": AREA, "y": 0,
                          "points": [[-X_HALF, Z_MIN], [X_HALF, Z_MIN], [X_HALF, Z_MAX],
                                     [-X_HALF, Z_MAX]]}],
            "obstacles": obstacles}


def scene():
    heroes = [candidate(kind, -5 + 2 * i, HERO_ROW_Z) for i, kind in enumerate(HEROES)]
    friends = []
    for i, kind in enumerate(FRIENDS):
        row, column = divmod(i, len(FRIEND_COLUMNS_X))
        friends.append(candidate(kind, FRIEND_COLUMNS_X[column], FRIEND_ROWS_Z[row]))
    locked = [candidate(kind, FRIEND_COLUMNS_X[i], LOCKED_Z) for i, kind in enumerate(LOCKED)]
    lobby = {
        "name": "Lobby",
        "components": [{"type": "Sky", "timeOfDay": 1, "dayColour": [0.55, 0.75, 0.95],
                        "nightColour": [0.05, 0.06, 0.2]}],
        "children": [
            {"name": "HeroGroup", "children": heroes},
            {"name": "FriendsGroup", "children": friends},
            {"name": "LockGroup", "children": locked},
            portal(),
            # Last, so that every candidate is awake when the manager sets them up.
            {"name": "LobbyManager",
             "components": [{"type": "LobbyManager", "sky": "", "timeSped": 0.1,
                             "HeroGroup": "HeroGroup", "friendsGroup": "FriendsGroup",
                             "unitLockGroup": "LockGroup", "transPort": "Portal"}]},
        ],
    }
    objects = [
        {"name": "GameRoot", "template": "GameRoot"},
        {"name": "MainCamera", "tag": "MainCamera", "position": [0, 20, -14],
         "rotation": [53.13, 0, 0],
         "components": [{"type": "Camera", "fieldOfView": 45, "hiddenLayers": [9]},
                        {"type": "FollowPlayerVetircal", "speed": 2, "zMin": -17, "zMax": -1}]},
        *scenery(),
        lobby,
    ]
    return {"build": 0, "name": "Lobby", "objects": objects, "navigation": navigation()}


def materials():
    return MATERIALS
