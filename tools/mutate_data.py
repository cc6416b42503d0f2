#!/usr/bin/env python3
"""Runs the game over corrupted copies of its data folder, one corruption per run.

Each run copies data/ to a scratch folder, applies one corruption to one file or folder of the
copy (a value of another kind or out of range, a member removed, added or misspelt, a list
emptied or blown up, nesting without end, the text cut or garbled, or the file replaced by a
folder, a FIFO, a link to itself or to an endless device, or removed), and runs the program on
it under a wall-clock limit, headless in the lobby, in the arena or in a stage scene. A run
passes when the program exits 0 or 1 in time, without a sanitizer report, and every exit 1
names the file that was corrupted (for a removed file, the name others know it by; for a
folder, itself or a file it held).

    tools/mutate_data.py --runs 2000 --jobs 4          # the full loop (sanitizer build)
    tools/mutate_data.py --runs 20 --seed 1            # a quick sample (the tests run this)

The same --seed gives the same corruptions. Failing runs are listed with what was done, and
with --keep their scratch folders stay for a closer look. Exit status 1 when any run failed.
"""

import argparse
import collections
import concurrent.futures
import json
import os
import random
import re
import shutil
import stat
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DATA = os.path.join(ROOT, "data")
DEFAULT_BINARY = os.path.join(ROOT, "build", "test", "isekai")

NUMBERS = [2147483647, -2147483648, 4294967307, 99999999999, 18446744073709551615, -1, 0,
           0.5, 2.7, -0.25, 1e-300]
RAW_NUMBERS = ["1e39", "-1e39", "1e300", "1e400", "-0", "1E5"]
OTHER_VALUES = ["text", "", True, False, None, [], {}, 3, [1, 2, 3], {"x": 1}]
SANITIZER_MARKS = ("AddressSanitizer", "LeakSanitizer", "runtime error:",
                   "UndefinedBehaviorSanitizer")


def data_files():
    files = []
    for folder, _, names in os.walk(DATA):
        for name in names:
            if name.endswith(".json"):
                files.append(os.path.relpath(os.path.join(folder, name), DATA))
    return sorted(files)


def data_folders():
    folders = []
    for folder, subfolders, _ in os.walk(DATA):
        for name in subfolders:
            folders.append(os.path.relpath(os.path.join(folder, name), DATA))
    return sorted(folders)


def walk_values(value, path=()):
    """Every (container, key) pair below `value`, for picking a place to corrupt."""
    places = []
    if isinstance(value, dict):
        for key, child in value.items():
            places.append((value, key, path + (key,)))
            places.extend(walk_values(child, path + (key,)))
    elif isinstance(value, list):
        for i, child in enumerate(value):
            places.append((value, i, path + (i,)))
            places.extend(walk_values(child, path + (i,)))
    return places


class Marker:
    """A value written as raw text (numbers JSON cannot give from Python, deep nesting)."""

    def __init__(self, text):
        self.text = text


def dump_with_markers(value):
    markers = {}

    def replace(v):
        if isinstance(v, Marker):
            key = f"@@MARK{len(markers)}@@"
            markers[key] = v.text
            return key
        if isinstance(v, dict):
            return {k: replace(c) for k, c in v.items()}
        if isinstance(v, list):
            return [replace(c) for c in v]
        return v

    text = json.dumps(replace(value), ensure_ascii=False, indent=2)
    for key, raw in markers.items():
        text = text.replace(json.dumps(key), raw)
    return text


def json_mutation(rng, document):
    """Corrupts one place of the parsed document; returns (new document, what was done)."""
    places = walk_values(document)
    if not places:
        return Marker(rng.choice(RAW_NUMBERS)), "document replaced by a number"
    container, key, path = rng.choice(places)
    where = "/".join(str(p) for p in path)
    old = container[key]
    kind = rng.choice(["number", "number", "raw-number", "kind", "delete", "unknown", "typo",
                       "list", "string", "deep"])
    if kind == "number" and isinstance(old, (int, float)) and not isinstance(old, bool):
        container[key] = rng.choice(NUMBERS)
        return document, f"{where}: number {old} -> {container[key]}"
    if kind in ("number", "raw-number"):
        raw = rng.choice(RAW_NUMBERS)
        container[key] = Marker(raw)
        return document, f"{where}: -> {raw}"
    if kind == "kind":
        container[key] = rng.choice(OTHER_VALUES)
        return document, f"{where}: {type(old).__name__} -> {json.dumps(container[key])}"
    if kind == "delete":
        del container[key]
        return document, f"{where}: removed"
    if kind == "unknown" and isinstance(old, dict):
        old["bogusField"] = 1
        return document, f"{where}: unknown member added"
    if kind == "typo" and isinstance(container, dict) and len(str(key)) > 1:
        new_key = str(key)[:-1] if rng.random() < 0.5 else str(key) + str(key)[-1]
        container[new_key] = container.pop(key)
        return document, f"{where}: member renamed to {new_key}"
    if kind == "list" and isinstance(old, list):
        if old and rng.random() < 0.5:
            container[key] = old * rng.choice([50, 1000])
            return document, f"{where}: list repeated"
        container[key] = []
        return document, f"{where}: list emptied"
    if kind == "string" and isinstance(old, str):
        container[key] = rng.choice(["", "???", old + "x", old[:-1], "x" * 5000, "日本語"])
        return document, f"{where}: text {old!r} changed"
    if kind == "deep":
        levels = rng.choice([100, 1000, 100000])
        container[key] = Marker("[" * levels + "0" + "]" * levels)
        return document, f"{where}: {levels} nested lists"
    container[key] = rng.choice(OTHER_VALUES)
    return document, f"{where}: -> {json.dumps(container[key])}"


def corrupt(rng, content, files, folders):
    """Applies one corruption to `content`; returns (relative path, kind, description)."""
    roll = rng.random()
    if roll < 0.03:
        rel = rng.choice(folders)
        path = os.path.join(content, rel)
        shutil.rmtree(path)
        if rng.random() < 0.5:
            with open(path, "w") as f:
                f.write("{}")
            return rel, "folder", "folder replaced by a file"
        os.symlink(path, path)
        return rel, "folder", "folder replaced by a link to itself"
    rel = rng.choice(files)
    path = os.path.join(content, rel)
    if roll < 0.18:
        os.remove(path)
        what = rng.choice(["folder", "fifo", "self-link", "zero", "urandom", "removed", "huge"])
        if what == "folder":
            os.mkdir(path)
        elif what == "fifo":
            os.mkfifo(path)
        elif what == "self-link":
            os.symlink(path, path)
        elif what == "zero":
            os.symlink("/dev/zero", path)
        elif what == "urandom":
            os.symlink("/dev/urandom", path)
        elif what == "huge":
            with open(os.path.join(DATA, rel), encoding="utf-8") as f:
                text = f.read()
            with open(path, "w", encoding="utf-8") as f:
                f.write(text + " " * (5 << 20))
        return rel, "entry", f"file {'removed' if what == 'removed' else 'replaced: ' + what}"
    with open(path, "rb") as f:
        raw = f.read()
    if roll < 0.35:
        what = rng.choice(["truncate", "byte", "garbage", "empty", "nul", "bom"])
        if what == "truncate":
            raw = raw[:rng.randrange(len(raw))] if raw else raw
        elif what == "byte" and raw:
            i = rng.randrange(len(raw))
            raw = raw[:i] + bytes([rng.randrange(256)]) + raw[i + 1:]
        elif what == "garbage":
            i = rng.randrange(len(raw) + 1)
            raw = raw[:i] + bytes(rng.randrange(256) for _ in range(rng.randrange(1, 40))) + raw[i:]
        elif what == "empty":
            raw = b""
        elif what == "nul":
            i = rng.randrange(len(raw) + 1)
            raw = raw[:i] + b"\0" + raw[i:]
        elif what == "bom":
            raw = b"\xef\xbb\xbf" + raw
        with open(path, "wb") as f:
            f.write(raw)
        return rel, "bytes", f"text: {what}"
    document = json.loads(raw.decode("utf-8"))
    document, what = json_mutation(rng, document)
    with open(path, "w", encoding="utf-8") as f:
        f.write(dump_with_markers(document))
    return rel, "value", what


def names_its_file(stderr, rel, kind, description):
    if rel in stderr:
        return True
    # A removed file is missed by whatever names it: its name must be in the message. A folder
    # replaced by something else is named, or else one of the files it held is.
    if "removed" in description:
        return os.path.splitext(os.path.basename(rel))[0] in stderr
    if kind == "folder":
        held = [os.path.splitext(name)[0] for _, _, names in os.walk(os.path.join(DATA, rel))
                for name in names if name.endswith(".json")]
        return any(re.search(r"\b" + re.escape(stem) + r"\b", stderr) for stem in held)
    return False


def one_run(args, index):
    rng = random.Random(f"{args.seed}:{index}")
    scratch = tempfile.mkdtemp(prefix="isekai-mutate-")
    content = os.path.join(scratch, "data")
    shutil.copytree(DATA, content, symlinks=False,
                    ignore=shutil.ignore_patterns("*.navcache", "*.tmp*"))
    files, folders = data_files(), data_folders()
    rel, kind, description = corrupt(rng, content, files, folders)
    mode = rng.choice(["arena", "arena", "lobby", "stage"])
    command = [args.binary, "--headless", "--content", content,
               "--data-dir", os.path.join(scratch, "saves"),
               "--events", os.path.join(scratch, "events.jsonl")]
    if mode == "arena":
        command += ["--arena", "--time-limit", str(args.arena_seconds)]
    elif mode == "stage":
        command += ["--scene", str(rng.randint(1, 8)), "--time-limit", str(args.arena_seconds)]
    else:
        command += ["--time-limit", str(args.lobby_seconds)]
    env = dict(os.environ)
    env["ASAN_OPTIONS"] = "detect_leaks=1:abort_on_error=1"
    env["UBSAN_OPTIONS"] = "print_stacktrace=1:halt_on_error=1:abort_on_error=1"
    started = time.monotonic()
    try:
        done = subprocess.run(command, stdin=subprocess.DEVNULL, capture_output=True,
                              timeout=args.wall_limit, env=env)
        code, stderr = done.returncode, done.stderr.decode("utf-8", "replace")
    except subprocess.TimeoutExpired as e:
        code, stderr = "timeout", (e.stderr or b"").decode("utf-8", "replace")
    seconds = time.monotonic() - started
    problem = None
    if code == "timeout":
        problem = f"no exit within {args.wall_limit} s"
    elif any(mark in stderr for mark in SANITIZER_MARKS):
        problem = "sanitizer report"
    elif code not in (0, 1):
        problem = f"exit {code}"
    elif code == 1 and not names_its_file(stderr, rel, kind, description):
        problem = "exit 1 without naming the file"
    result = {"index": index, "file": rel, "kind": kind, "what": description,
              "mode": mode, "code": code, "seconds": seconds,
              "problem": problem, "stderr": stderr.strip().splitlines()[-3:]}
    if problem and args.keep:
        result["kept"] = scratch
    else:
        make_removable(scratch)
        shutil.rmtree(scratch, ignore_errors=True)
    return result


def make_removable(folder):
    for path, subfolders, names in os.walk(folder):
        for name in subfolders + names:
            full = os.path.join(path, name)
            if not os.path.islink(full):
                try:
                    os.chmod(full, stat.S_IRWXU)
                except OSError:
                    pass


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--runs", type=int, default=2000)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--binary", default=DEFAULT_BINARY,
                        help="the program to run (default: the sanitizer build's)")
    parser.add_argument("--wall-limit", type=float, default=120.0,
                        help="wall-clock seconds a run may take")
    parser.add_argument("--arena-seconds", type=float, default=5.0)
    parser.add_argument("--lobby-seconds", type=float, default=2.0)
    parser.add_argument("--keep", action="store_true", help="keep the folders of failed runs")
    parser.add_argument("--show", type=int, default=0,
                        help="also print this many messages of runs that exited 1")
    args = parser.parse_args()
    if not os.access(args.binary, os.X_OK):
        sys.exit(f"mutate_data: no program at {args.binary} (build it with scripts/test)")

    # The loop runs a copy of the program, so a rebuild meanwhile (which replaces the file or
    # leaves it half linked) neither stops it nor mixes two programs in one loop.
    program_folder = tempfile.mkdtemp(prefix="isekai-mutate-program-")
    program = os.path.join(program_folder, os.path.basename(args.binary))
    shutil.copy2(args.binary, program)
    args.binary = program

    started = time.monotonic()
    results = []
    try:
        with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
            for result in pool.map(lambda i: one_run(args, i), range(args.runs)):
                results.append(result)
                if len(results) % 250 == 0 and len(results) < args.runs:
                    print(f"mutate_data: {len(results)} of {args.runs} runs, "
                          f"{sum(1 for r in results if r['problem'])} failed so far",
                          file=sys.stderr, flush=True)
    finally:
        shutil.rmtree(program_folder, ignore_errors=True)
    wall = time.monotonic() - started

    codes = collections.Counter(str(r["code"]) for r in results)
    kinds = collections.Counter(r["kind"] for r in results)
    failed = [r for r in results if r["problem"]]
    slowest = max(results, key=lambda r: r["seconds"])
    print(f"mutate_data: {len(results)} runs (seed {args.seed}) in {wall:.0f} s, "
          f"{len(failed)} failed")
    print("  exit codes: " + ", ".join(f"{c}: {n}" for c, n in sorted(codes.items())))
    print("  corruptions: " + ", ".join(f"{k}: {n}" for k, n in sorted(kinds.items())))
    print(f"  slowest run: {slowest['seconds']:.1f} s (run {slowest['index']}, "
          f"{slowest['file']}: {slowest['what']})")
    exits = [r for r in results if r["code"] == 1 and not r["problem"]]
    for r in random.Random(args.seed).sample(exits, min(args.show, len(exits))):
        print(f"  run {r['index']} ({r['mode']}) {r['file']}: {r['what'][:80]}")
        print(f"      {(r['stderr'] or [''])[-1][:300]}")
    for r in failed:
        print(f"  FAILED run {r['index']} ({r['mode']}): {r['problem']}: {r['file']}: {r['what']}")
        for line in r["stderr"]:
            print(f"      {line[:300]}")
        if "kept" in r:
            print(f"      kept in {r['kept']}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
