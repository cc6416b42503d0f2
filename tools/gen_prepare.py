#!/usr/bin/env python3
"""Writes the "prepare" section of the scenes that have rehearsals below: how many copies of
each template the pool makes ready when the scene loads, so that its fights make no new copy
and allocate nothing from their first frame.

Every rehearsal is a headless run of the game (a release build) on a copy of data/, once per
seed: the arena's fights, and adventure runs started in each stage scene (a run goes on through
the portals, so one run rehearses several stages). The "pool" event written when a scene is left
and at the end of the run gives the copies the pool made of each template while that scene was
loaded; a scene's list takes, for every template, the most any rehearsal made there, with some
room on top (with_room). Copies made
ready change the order things happen in, and so the fights, so the rehearsals start with no
lists and run again with the lists so far until none of them needs a copy its scene's list does
not hold. The same binary, data and rehearsals give the same lists.

    tools/gen_prepare.py [--binary build/release/isekai]

Run it after changing a unit kind, a kit or a fight below; check in the scene files it writes.
"""

import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SEEDS = [20240501, 1, 2, 3, 4]
MAX_ROUNDS = 8


def with_room(made):
    """The copies listed for a template the rehearsals took `made` of: two more, and an eighth
    more again, for a fight that goes a little otherwise (another seed, another party, a test's
    world set up without the program's start)."""
    return made + 2 + made // 8

KITS = ["RookieNight", "DarkMage", "GoblinArcher", "SkeletonFireKing", "SkeletonPoisonMage",
        "GhostAcidClaw"]
ROYAL = ["KingdomSwordman", "KingdomSpearman", "KingdomArcher", "KingdomMage", "KingdomKnight",
         "KingdomPriest"]
MIXED = ["Wolf", "KingdomArcher", "FatGhostSoul", "WerewolfHead", "SkeletonAngry", "KingdomMage",
         "FatGhostSoul", "KingdomSpearman"]
# The fights of tests/control/arena_battle_test.cpp (each kit leading two others at level 30).
LEVEL30_ENEMIES = ["OrcHead", "OrcHead", "GolemRock", "GolemRock", "SkeletonAngry",
                   "KingdomArcher", "KingdomMage", "FatGhostSoul", "WerewolfHead",
                   "KingdomSpearman", "GolemRock", "GolemRock", "KingdomSpearman", "OrcHead"]


def arena(hero, enemies, friends=None, allies=(), level=1):
    args = ["--arena", "--hero", hero, "--enemies", ",".join(enemies), "--level", str(level)]
    if friends:
        args += ["--friends", ",".join(friends)]
    if allies:
        args += ["--allies", ",".join(allies)]
    return args


def arena_rehearsals():
    fights = [arena("RookieNight", ["Wolf", "Wolf", "KingdomArcher"])]
    # The arena benchmark: 20 a side.
    fights.append(arena("RookieNight", [MIXED[i % len(MIXED)] for i in range(20)],
                        ["DarkMage", "GoblinArcher"], [ROYAL[i % len(ROYAL)] for i in range(17)]))
    for i, kit in enumerate(KITS):
        friends = [KITS[(i + 1) % len(KITS)], KITS[(i + 2) % len(KITS)]]
        fights.append(arena(kit, LEVEL30_ENEMIES, friends,
                            ["KingdomSwordman", "KingdomArcher", "KingdomMage"], 30))
    return fights


STAGES = range(1, 9)
# Seconds of game time an adventure rehearsal plays at most (it ends sooner when the party falls).
STAGE_SECONDS = 900


def stage_rehearsals():
    """Runs from every stage scene, each with a hero kit leading the next two as companions."""
    runs = []
    for build in STAGES:
        for k in range(2):
            i = (2 * build + k) % len(KITS)
            friends = [KITS[(i + 1) % len(KITS)], KITS[(i + 2) % len(KITS)]]
            runs.append(["--scene", str(build), "--hero", KITS[i], "--friends", ",".join(friends),
                         "--time-limit", str(STAGE_SECONDS)])
    return runs


# The scene files (under data/scenes) whose lists are written, and the runs that rehearse them.
SCENES = ["arena.json"] + ["stage%d.json" % build for build in STAGES]
REHEARSALS = arena_rehearsals() + stage_rehearsals()


def census(binary, content, args, seed, work):
    """The copies made in each scene of the run: {scene build: {template: copies}}."""
    log = os.path.join(work, "events.jsonl")
    saves = os.path.join(work, "saves")
    command = [binary, "--headless", "--seed", str(seed), "--content", content,
               "--data-dir", saves, "--events", log] + args
    subprocess.run(command, check=True, stdout=subprocess.DEVNULL)
    scenes = {}
    with open(log, encoding="utf-8") as lines:
        for line in lines:
            event = json.loads(line)
            if event["type"] == "pool":
                made = scenes.setdefault(event["scene"], {})
                for name, copies in event["copies"].items():
                    made[name] = max(made.get(name, 0), copies)
    if not scenes:
        sys.exit("no pool event in the log of: " + " ".join(command))
    return scenes


def prepare_block(counts):
    rows = ['    {"template": %s, "copies": %d}' % (json.dumps(name), counts[name])
            for name in sorted(counts)]
    return '  "prepare": [\n' + ",\n".join(rows) + "\n  ]"


def write_section(path, counts):
    """Puts the section last in the scene file, leaving the rest of its text as it stands. A
    stage scene is written as tools/gen_scenes.py writes it (which keeps the section)."""
    with open(path, encoding="utf-8") as f:
        text = f.read()
    if os.path.basename(path).startswith("stage"):
        record = json.loads(text)
        record.pop("prepare", None)
        record["prepare"] = [{"template": name, "copies": counts[name]} for name in sorted(counts)]
        with open(path, "w", encoding="utf-8") as f:
            json.dump(record, f, ensure_ascii=False, indent=1)
            f.write("\n")
        return
    block = prepare_block(counts)
    start = text.find('\n  "prepare": [')
    if start >= 0:
        end = text.index("\n  ]", start) + len("\n  ]")
        text = text[:start + 1] + block + text[end:]
    else:
        body = text.rstrip()
        assert body.endswith("}"), path
        text = body[:-1].rstrip() + ",\n" + block + "\n}\n"
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def write_copy(path, counts):
    """The rehearsal copy of a scene file, with the list so far."""
    with open(path, encoding="utf-8") as f:
        record = json.load(f)
    record.pop("prepare", None)
    if counts:
        record["prepare"] = [{"template": name, "copies": counts[name]} for name in sorted(counts)]
    with open(path, "w", encoding="utf-8") as f:
        json.dump(record, f)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--binary", default=os.path.join(ROOT, "build", "release", "isekai"))
    parser.add_argument("--arena-only", action="store_true",
                        help="rehearse and rewrite only the arena's list (the stages' stay)")
    options = parser.parse_args()
    scenes_written = ["arena.json"] if options.arena_only else SCENES
    rehearsals = arena_rehearsals() if options.arena_only else REHEARSALS
    with tempfile.TemporaryDirectory() as work:
        content = os.path.join(work, "data")
        shutil.copytree(os.path.join(ROOT, "data"), content,
                        ignore=shutil.ignore_patterns("*.navcache", "*.navcache.part"))
        builds = {}
        for scene in SCENES:
            with open(os.path.join(content, "scenes", scene), encoding="utf-8") as f:
                builds[json.load(f)["build"]] = scene
        # Made-ready copies change the order things happen in, and so the fights: rehearse with
        # the lists so far until no rehearsal needs a copy its scene's list does not hold.
        counts = {scene: {} for scene in SCENES}
        for rounds in range(1, MAX_ROUNDS + 1):
            for scene in SCENES:
                write_copy(os.path.join(content, "scenes", scene), counts[scene])
            grown = False
            for args in rehearsals:
                for seed in SEEDS:
                    for build, made in census(options.binary, content, args, seed, work).items():
                        scene = builds.get(build)
                        if scene is None:
                            continue
                        for name, copies in made.items():
                            if copies > counts[scene].get(name, 0):
                                counts[scene][name] = copies
                                grown = True
            print("round %d: %s" % (rounds, ", ".join(
                "%s %d" % (scene, sum(counts[scene].values())) for scene in SCENES)))
            if not grown:
                break
        else:
            print("the lists still grew in round %d: the room added covers the rest" % MAX_ROUNDS)
        for scene in scenes_written:
            if counts[scene]:
                listed = {name: with_room(made) for name, made in counts[scene].items()}
                write_section(os.path.join(ROOT, "data", "scenes", scene), listed)
            print("%s: %d templates, %d copies" %
                  (scene, len(counts[scene]), sum(counts[scene].values())))

if __name__ == "__main__":
    main()
