#!/usr/bin/env python3
"""Writes the "prepare" section of the scenes that have rehearsals below: how many copies of
each template the pool makes ready when the scene loads, so that its fights make no new copy
and allocate nothing from their first frame.

Every rehearsal is a headless run of the game (a release build) on a copy of data/, once per
seed: the arena's fights, and adventure runs started in each stage scene (a run goes on through
the portals, so one run rehearses several stages). The "pool" event written when a scene is left
and at the end of the run gives the copies the pool made of each template while that scene was
loaded; a scene's list takes, for every template, the most any rehearsal made there, with some
room on top (with_room).

The rounds: the first rehearses with no lists; every later one with the lists as they would be
written (the most made so far, with room), and a template's count grows only where a rehearsal
needed more copies than that list holds. The tool stops at the first round in which no
rehearsal did: the lists written are then exactly those that round proved, which is what
--verify proves again. Copies made ready hardly change a fight (reports and query results are
ordered by when volumes came into play, not by when their objects were made), so it settles in
a few rounds (three for the lists checked in). The same binary, data and rehearsals give the same lists.

    tools/gen_prepare.py [--binary build/release/isekai] [--jobs N]
    tools/gen_prepare.py --verify    # the checked-in lists hold every rehearsal: exit 1 if not

--verify plays the game for minutes in a release build, so it is not one of the quick file
checks tools/gen_content.py --check runs; the tests check the arena's and stage scene 1's
lists on their own fights.

Run it after changing a unit kind, a kit or a fight below; check in the scene files it writes.
"""

import argparse
import concurrent.futures
import json
import os
import shutil
import subprocess
import sys
import tempfile

# The lobby's companion candidates: a run's companions are two of them.
from lobby_scene import FRIENDS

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
    """Runs from every stage scene with every hero kit, each leading two of the lobby's
    companion candidates, so that every candidate companions some hero in every stage."""
    runs = []
    for build in STAGES:
        for i, hero in enumerate(KITS):
            first = (2 * i + build) % len(FRIENDS)
            friends = [FRIENDS[first], FRIENDS[(first + 1) % len(FRIENDS)]]
            runs.append(["--scene", str(build), "--hero", hero, "--friends", ",".join(friends),
                         "--time-limit", str(STAGE_SECONDS)])
    return runs


# The scene files (under data/scenes) whose lists are written, and the runs that rehearse them.
SCENES = ["arena.json"] + ["stage%d.json" % build for build in STAGES]
REHEARSALS = arena_rehearsals() + stage_rehearsals()


def census(binary, content, args, seed, work):
    """The copies made in each scene of the run: {scene build: {template: copies}}."""
    work = tempfile.mkdtemp(dir=work)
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
    shutil.rmtree(work)
    return scenes


def rehearse(binary, content, rehearsals, work, jobs):
    """Every rehearsal with every seed, `jobs` at a time: [(args, seed, census)] in the order of
    the rehearsals (so whatever reads them does not depend on which finished first)."""
    runs = [(args, seed) for args in rehearsals for seed in SEEDS]
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        results = list(pool.map(lambda run: census(binary, content, run[0], run[1], work), runs))
    return [(args, seed, made) for (args, seed), made in zip(runs, results)]


def listed_counts(path):
    with open(path, encoding="utf-8") as f:
        return {entry["template"]: entry["copies"] for entry in json.load(f).get("prepare", [])}


def verify(options, scenes_checked, rehearsals):
    """Rehearses once with the checked-in lists: every copy a rehearsal takes must be listed."""
    with tempfile.TemporaryDirectory() as work:
        content = os.path.join(work, "data")
        shutil.copytree(os.path.join(ROOT, "data"), content,
                        ignore=shutil.ignore_patterns("*.navcache", "*.navcache.part"))
        builds, listed = {}, {}
        for scene in scenes_checked:
            path = os.path.join(content, "scenes", scene)
            with open(path, encoding="utf-8") as f:
                builds[json.load(f)["build"]] = scene
            listed[scene] = listed_counts(path)
        short = []
        for args, seed, made in rehearse(options.binary, content, rehearsals, work, options.jobs):
            for build, copies in made.items():
                scene = builds.get(build)
                if scene is None:
                    continue
                for name, count in sorted(copies.items()):
                    if count > listed[scene].get(name, 0):
                        short.append("%s: %s made %d copies, the list holds %d (seed %d: %s)" % (
                            scene, name, count, listed[scene].get(name, 0), seed,
                            " ".join(args)))
        for line in short:
            print(line)
        if short:
            sys.exit("gen_prepare: %d list entries fall short; run tools/gen_prepare.py" %
                     len(short))
        print("gen_prepare: every rehearsal stays within its scene's list (%s)" %
              ", ".join(scenes_checked))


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
    parser.add_argument("--jobs", type=int, default=max(1, (os.cpu_count() or 2) // 2),
                        help="rehearsals run at once (default: half the cores)")
    parser.add_argument("--verify", action="store_true",
                        help="write nothing: rehearse once with the checked-in lists and fail "
                             "when a rehearsal takes a copy its scene's list does not hold")
    options = parser.parse_args()
    scenes_written = ["arena.json"] if options.arena_only else SCENES
    rehearsals = arena_rehearsals() if options.arena_only else REHEARSALS
    if options.verify:
        verify(options, scenes_written, rehearsals)
        return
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
            listed = {scene: {name: with_room(made) for name, made in counts[scene].items()}
                      for scene in SCENES}
            for scene in SCENES:
                write_copy(os.path.join(content, "scenes", scene), listed[scene])
            grown = False
            for _, _, census_made in rehearse(options.binary, content, rehearsals, work,
                                              options.jobs):
                for build, made in census_made.items():
                    scene = builds.get(build)
                    if scene is None:
                        continue
                    for name, copies in made.items():
                        # The census counts the listed copies too: only more than the list
                        # holds is a need the list missed.
                        if copies > listed[scene].get(name, 0):
                            counts[scene][name] = max(counts[scene].get(name, 0), copies)
                            grown = True
            print("round %d: %s" % (rounds, ", ".join(
                "%s %d" % (scene, sum(counts[scene].values())) for scene in SCENES)))
            if not grown:
                break
        else:
            rounds = None
        for scene in scenes_written:
            if counts[scene]:
                listed = {name: with_room(made) for name, made in counts[scene].items()}
                write_section(os.path.join(ROOT, "data", "scenes", scene), listed)
            print("%s: %d templates, %d copies" %
                  (scene, len(counts[scene]), sum(counts[scene].values())))
        if rounds is None:
            sys.exit("gen_prepare: a rehearsal still needed more than the lists in round %d; "
                     "the lists written are not proven (tools/gen_prepare.py --verify)" %
                     MAX_ROUNDS)

if __name__ == "__main__":
    main()
