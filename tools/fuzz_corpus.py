#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets (tests/fuzz/corpus/<target>/).

Each target starts from the game's own files of its kind ("seed-*": templates, clip sets,
controllers, sound files, navigation sections, saves as the game writes them) and from inputs
that once broke a reader ("regression-*": nesting without end, numbers no field can hold,
misspelt fields, unknown event operations). Inputs a fuzzing campaign finds are kept beside
them under their own names ("found-*"); this script never touches those.

    tools/fuzz_corpus.py          # rewrite the seed-* and regression-* files
"""

import json
import os
import shutil

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DATA = os.path.join(ROOT, "data")
CORPUS = os.path.join(ROOT, "tests", "fuzz", "corpus")


def nested(levels, inner="0"):
    """`levels` arrays one inside the other around `inner`."""
    return "[" * levels + inner + "]" * levels


def deep_children(levels):
    text = "{}"
    for _ in range(levels):
        text = '{"children": [' + text + "]}"
    return text


def unit_template(**fields):
    unit = {"type": "UnitBace", "unitName": "Wolf", "hpIn": 130, "hpLv": 36}
    unit.update(fields)
    return json.dumps({"tag": "unit", "layer": 8, "components": [unit]})


SEED_TEMPLATES = [
    "units/Wolf.json", "units/RookieNight.json", "units/DarkMage.json",
    "bullets/DarkFlame.json", "effects/FireBlast.json", "buffs/Slow.json",
    "buff/RookieNightSkill.json",
]

REGRESSIONS = {
    "node": {
        # 1,000 nested children overflowed the parser's stack under the sanitizers.
        "deep-children": deep_children(1000),
        "deep-lists": '{"components": [{"type": "UnitBace", "materObjList": ' + nested(10000, '""')
                      + "}]}",
        # Level scaling overflowed 32 bits.
        "hp-overflow": unit_template(hpIn=2147483647, lv=3),
        "hp-per-level-overflow": unit_template(hpLv=2147483647, lv=3),
        "attack-overflow": unit_template(attackIn=2147483647),
        # A misspelt field passed in silence.
        "misspelt-field": unit_template(hpInn=400),
        # Floats beyond float range became infinity.
        "float-beyond-range": json.dumps({"position": [0, 1e39, 0], "components": [
            {"type": "SphereCollider", "radius": 1e39}]}),
        # An agent this large took seconds per step in the crowd.
        "giant-agent": json.dumps({"components": [{"type": "NavMeshAgent", "radius": 1000,
                                                   "height": 5000, "speed": 1e30}]}),
        "layer-wraps": '{"layer": 4294967307}',
    },
    "record": {
        # 10,000 nested lists inside a settings file.
        "deep-settings": '{"x": ' + nested(10000) + ', "qualityLevel": 3}',
        "quality-beyond-int": '{"qualityLevel": 1e300, "seVolume": 1, "bgmVolume": 1}',
        "quality-wraps": '{"qualityLevel": 99999999999, "seVolume": 1, "bgmVolume": 1}',
        "quality-is-bool": '{"qualityLevel": true, "seVolume": 1, "bgmVolume": 1}',
        "quality-fraction": '{"qualityLevel": 2.7, "seVolume": 1, "bgmVolume": 1}',
        "quality-out-of-range": '{"qualityLevel": 99, "seVolume": -5, "bgmVolume": 7}',
        "volume-beyond-float": '{"qualityLevel": 5, "seVolume": 1e39, "bgmVolume": 1}',
        "rune-out-of-range": '{"npcName": 0, "StartRunes": [{"name": 39}], "MiddleRunes": [],'
                             ' "LaterRunes": [{"name": 4294967297}]}',
        "rune-deep-slot": '{"StartRunes": [{"name": ' + nested(5000) + "}]}",
    },
    "anim": {
        # Sound seeds were cast from floats out of the 32-bit range.
        "seed-negative": '{"clips": {"a": {"length": 0.5, "synth": {"wave": "noise", "seed": -1}}}}',
        "seed-too-large": '{"clips": {"a": {"length": 0.5, "synth": {"seed": 4294967296}}}}',
        "seed-huge": '{"clips": {"a": {"length": 0.5, "synth": {"seed": 1e300}}}}',
        "notes-beyond-float": '{"clips": {"a": {"length": 0.5, "synth": {"notes": [440, 1e39]}}}}',
        "length-beyond-float": '{"clips": {"a": {"length": 1e39}}}',
        # An event naming an operation nothing declares passed in silence.
        "unknown-event": '{"clips": {"attack": {"length": 1, "events": [{"time": 0.4, "op": '
                         '"Tuoch"}]}}}',
        "deep-curve": '{"clips": {"a": {"curves": {"alpha": ' + nested(5000) + "}}}}",
    },
    "nav_section": {
        "point-beyond-float": json.dumps({"polygons": [{"area": 3, "points": [[0, 0], [1e39, 0],
                                                                              [1, 1]]}]}),
        "climb-beyond-float": json.dumps({"agentClimb": 1e39, "polygons": [
            {"area": 3, "points": [[0, 0], [4, 0], [4, 4]]}]}),
        "huge-floor": json.dumps({"cellSize": 0.01, "polygons": [
            {"area": 3, "points": [[0, 0], [1e6, 0], [1e6, 1e6]]}]}),
        "deep-points": '{"polygons": [{"area": 3, "points": ' + nested(5000) + "}]}",
    },
}


def write(target, name, text):
    folder = os.path.join(CORPUS, target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "w", encoding="utf-8") as f:
        f.write(text)


def copy(target, name, source):
    folder = os.path.join(CORPUS, target)
    os.makedirs(folder, exist_ok=True)
    shutil.copyfile(source, os.path.join(folder, name))


def main():
    for target in REGRESSIONS:
        folder = os.path.join(CORPUS, target)
        if os.path.isdir(folder):
            for name in os.listdir(folder):
                if name.startswith(("seed-", "regression-")):
                    os.remove(os.path.join(folder, name))

    for rel in SEED_TEMPLATES:
        copy("node", "seed-" + os.path.basename(rel), os.path.join(DATA, "templates", rel))
    arena = json.load(open(os.path.join(DATA, "scenes", "arena.json"), encoding="utf-8"))
    for i, node in enumerate(arena.get("objects", [])[:6]):
        write("node", f"seed-arena-object{i}.json", json.dumps(node, ensure_ascii=False))

    write("record", "seed-Settings.json",
          json.dumps({"qualityLevel": 5, "seVolume": 1, "bgmVolume": 1}, indent=4))
    write("record", "seed-Settings-low.json",
          json.dumps({"qualityLevel": 1, "seVolume": 0.3, "bgmVolume": 0.8}, indent=4))
    write("record", "seed-RuneRookieNight.json", json.dumps(
        {"npcName": 0, "StartRunes": [{"name": 27}],
         "MiddleRunes": [{"name": 0}, {"name": 17}, {"name": 0}],
         "LaterRunes": [{"name": 0}] * 5}, indent=4))

    for name in ("Unit.json", "CatMagician.json", "RookieNight.json", "UI.json"):
        copy("anim", "seed-clips-" + name, os.path.join(DATA, "clips", name))
    for name in sorted(os.listdir(os.path.join(DATA, "animators"))):
        copy("anim", "seed-animator-" + name, os.path.join(DATA, "animators", name))
    for name in sorted(os.listdir(os.path.join(DATA, "sounds"))):
        copy("anim", "seed-sounds-" + name, os.path.join(DATA, "sounds", name))

    for name in sorted(os.listdir(os.path.join(DATA, "scenes"))):
        if not name.endswith(".json"):
            continue
        scene = json.load(open(os.path.join(DATA, "scenes", name), encoding="utf-8"))
        if "navigation" in scene:
            write("nav_section", "seed-" + name, json.dumps(scene["navigation"]))

    for target, cases in REGRESSIONS.items():
        for name, text in cases.items():
            write(target, f"regression-{name}.json", text)


if __name__ == "__main__":
    main()
