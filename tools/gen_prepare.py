#!/usr/bin/env python3
"""Writes the "prepare" section of the scenes that have rehearsals below: how many copies of
each template the pool makes ready when the scene loads, so that its fights make no new copy
and allocate nothing from their first frame.

Every rehearsal is a headless run of the game (a release build) on a copy of data/, once per
seed. The "pool" event at the end of each run's log gives the copies the pool made of each
template; a scene's list takes, for every template, the most any of its rehearsals made. Copies
made ready change the order things happen in, and so the fights, so the rehearsals start with no
list and run again with the list so far until none of them needs a copy the list does not hold.
The same binary, data and rehearsals give the same lists.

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


# scene file (under data/scenes) -> the runs that rehearse its fights
REHEARSALS = {"arena.json": arena_rehearsals()}


def census(binary, content, args, seed, work):
    log = os.path.join(work, "events.jsonl")
    saves = os.path.join(work, "saves")
    command = [binary, "--headless", "--seed", str(seed), "--content", content,
               "--data-dir", saves, "--events", log] + args
    subprocess.run(command, check=True, stdout=subprocess.DEVNULL)
    copies = None
    with open(log, encoding="utf-8") as lines:
        for line in lines:
            event = json.loads(line)
            if event["type"] == "pool":
                copies = event["copies"]
    if copies is None:
        sys.exit("no pool event in the log of: " + " ".join(command))
    return copies


def prepare_block(counts):
    rows = ['    {"template": %s, "copies": %d}' % (json.dumps(name), counts[name])
            for name in sorted(counts)]
    return '  "prepare": [\n' + ",\n".join(rows) + "\n  ]"


def write_section(path, counts):
    """Puts the section last in the scene file, leaving the rest of its text as it stands."""
    with open(path, encoding="utf-8") as f:
        text = f.read()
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
    options = parser.parse_args()
    with tempfile.TemporaryDirectory() as work:
        content = os.path.join(work, "data")
        shutil.copytree(os.path.join(ROOT, "data"), content,
                        ignore=shutil.ignore_patterns("*.navcache", "*.navcache.part"))
        for scene, runs in REHEARSALS.items():
            # Made-ready copies change the order things happen in, and so the fights: rehearse
            # with the list so far until no rehearsal needs a copy it does not hold.
            counts = {}
            for rounds in range(1, MAX_ROUNDS + 1):
                write_copy(os.path.join(content, "scenes", scene), counts)
                grown = False
                for args in runs:
                    for seed in SEEDS:
                        for name, made in census(options.binary, content, args, seed,
                                                 work).items():
                            if made > counts.get(name, 0):
                                counts[name] = made
                                grown = True
                if not grown:
                    break
            else:
                sys.exit("%s: the list still grows after %d rounds" % (scene, MAX_ROUNDS))
            write_section(os.path.join(ROOT, "data", "scenes", scene), counts)
            print("%s: %d templates, %d copies, %d rounds" %
                  (scene, len(counts), sum(counts.values()), rounds))


if __name__ == "__main__":
    main()
