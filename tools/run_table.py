#!/usr/bin/env python3
"""Plays full auto runs headless for a set of seeds and hero kinds, in parallel, and prints a
table of how far each got: the room total at the end ("W" for a won run), "S" for a run that
stalled (a room nobody finished within 10 minutes of game time) and "T" for one that hit the
time limit. Below the table: wins per hero, the slowest room and the scene orders seen.

Each run starts in the first-stage scene the lobby's portal would draw for its seed (1, 4 or 5
in turn), with the hero of its column and companions drawn at random.

Run from the repository root after building the game:
  python3 tools/run_table.py [--binary build/bench/isekai] [--seeds 20] [--jobs 8]
"""

import argparse
import json
import os
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
HEROES = ["RookieNight", "DarkMage", "GoblinArcher", "SkeletonFireKing", "SkeletonPoisonMage",
          "GhostAcidClaw"]
FIRST_STAGE = [1, 4, 5]
STALL_SECONDS = 600.0


def play(binary, seed, hero, limit, folder):
    events = os.path.join(folder, f"{hero}-{seed}.jsonl")
    scene = FIRST_STAGE[seed % 3]
    cmd = [binary, "--headless", "--seed", str(seed), "--scene", str(scene), "--hero", hero,
           "--time-limit", str(limit), "--events", events, "--data-dir",
           os.path.join(folder, "saves")]
    done = subprocess.run(cmd, capture_output=True, text=True)
    result = {"seed": seed, "hero": hero, "exit": done.returncode, "rooms": 0, "won": False,
              "over": False, "slowest": 0.0, "scenes": [], "time": 0.0}
    battle_at = None
    with open(events, encoding="utf-8") as f:
        for line in f:
            event = json.loads(line)
            kind = event["type"]
            if kind == "room_battle":
                battle_at = event["t"]
                result["rooms"] = event["roomLvTotal"]
                if not result["scenes"] or result["scenes"][-1] != event["scene"]:
                    result["scenes"].append(event["scene"])
            elif kind == "room_clear" and battle_at is not None:
                result["slowest"] = max(result["slowest"], event["t"] - battle_at)
                battle_at = None
            elif kind == "game_over":
                result["over"] = True
                result["won"] = event["clear"]
                result["time"] = event["time"]
            elif kind == "end" and battle_at is not None:
                result["slowest"] = max(result["slowest"], event["t"] - battle_at)
    os.remove(events)
    return result


def cell(r):
    if r["exit"] != 0:
        return f"E{r['exit']}"
    if r["slowest"] > STALL_SECONDS:
        return f"S{r['rooms']}"
    if not r["over"]:
        return f"T{r['rooms']}"
    return "W" if r["won"] else str(r["rooms"])


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--binary", default=os.path.join(ROOT, "build", "bench", "isekai"))
    parser.add_argument("--seeds", type=int, default=20)
    parser.add_argument("--first-seed", type=int, default=1)
    parser.add_argument("--jobs", type=int, default=8, help="parallel runs (at most 8)")
    parser.add_argument("--heroes", default=",".join(HEROES))
    parser.add_argument("--time-limit", type=float, default=14400.0)
    args = parser.parse_args()
    heroes = args.heroes.split(",")
    seeds = range(args.first_seed, args.first_seed + args.seeds)
    jobs = max(1, min(args.jobs, 8))

    with tempfile.TemporaryDirectory() as folder, ThreadPoolExecutor(jobs) as pool:
        futures = {(s, h): pool.submit(play, args.binary, s, h, args.time_limit, folder)
                   for s in seeds for h in heroes}
        results = {key: f.result() for key, f in futures.items()}

    width = max(len(h) for h in heroes) + 1
    print("seed " + "".join(h[:width - 1].rjust(width) for h in heroes))
    for s in seeds:
        print(f"{s:>4} " + "".join(cell(results[(s, h)]).rjust(width) for h in heroes))
    print("wins " + "".join(str(sum(results[(s, h)]["won"] for s in seeds)).rjust(width)
                            for h in heroes))
    best = "".join(str(max(results[(s, h)]["rooms"] for s in seeds)).rjust(width) for h in heroes)
    print("best " + best)
    slowest = max(results.values(), key=lambda r: r["slowest"])
    print(f"slowest room: {slowest['slowest']:.1f} s (seed {slowest['seed']}, {slowest['hero']})")
    orders = sorted({"-".join(map(str, r["scenes"])) for r in results.values()})
    print("scene orders: " + ", ".join(orders))
    stalls = [r for r in results.values() if cell(r)[0] in "EST"]
    return 1 if stalls else 0


if __name__ == "__main__":
    sys.exit(main())
