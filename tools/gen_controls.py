#!/usr/bin/env python3
"""Generates the persistent root of every scene and the player's on-screen controls:

  data/templates/GameRoot.json             the managers' root (UI manager, player manager, rune
                                           manager, audio manager, the game manager's child)
                                           with the controls canvas under it
  data/templates/ui/ControlsCanvas.json    the stick, the five skill buttons and the three auto
                                           toggles, laid out on a 720 x 1280 portrait canvas

The canvas blends width and height (matchWidthOrHeight 0.5), and every control is anchored to a
screen corner, so a landscape window keeps the stick bottom left, the buttons bottom right and
the toggles top right. The top left belongs to the window's speed button (24 to 174 across, 24
to 88 down) and, below it, the rune bar (tools/rune_content.py), which stops short of the
toggles' column on the narrowest phones. Images draw as plain rectangles of their colour.

Run from the repository root: python3 tools/gen_controls.py [--out DIR] [--check]
  --out DIR  write into DIR (its templates/) instead of data/
  --check    regenerate into a temporary folder and compare with data/: lists differing and
             missing files, exits 1 when anything differs
"""

import argparse
import filecmp
import json
import os
import sys
import tempfile

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
DATA = os.path.join(ROOT, "data")

CANVAS = "ControlsCanvas"
SORT_ORDER = 5            # above the world's bars and texts, below modal screens

# --- the stick --------------------------------------------------------------------------------
# The touch area: this share of the screen from the bottom-left corner. It stays clear of the
# skill buttons down to the narrowest phones (9:21, a canvas 628 units wide).
STICK_AREA = (0.45, 0.42)
RING = 240                 # ring size; the knob travels half of it
KNOB = 100

# --- the skill buttons ------------------------------------------------------------------------
MASTER = (440, 400)        # the buttons' group, bottom right, inset by MARGIN
MARGIN = 24
# name, key, size, offset of the button's bottom-right corner from the group's, face colour
BUTTONS = [
    ("Handle (1)", "Q", 170, (0, 0), (0.78, 0.25, 0.22)),
    ("Handle (2)", "W", 120, (-196, 0), (0.22, 0.45, 0.80)),
    ("Handle (3)", "E", 120, (-172, 160), (0.55, 0.28, 0.78)),
    ("Handle (4)", "R", 120, (0, 196), (0.25, 0.62, 0.38)),
    ("Handle (5)", "F", 100, (-140, 290), (0.80, 0.62, 0.20)),
]
# The group reaches 24 + 390 units up: below the toggles' column (24 + 190 down from the top)
# on a 19.5:9 landscape screen, whose canvas is 652 units high.

# --- the auto toggles -------------------------------------------------------------------------
TOGGLES = [("AttackAuto", "オート攻撃", "CheckImageAttack"),
           ("BattleAuto", "オート戦闘", "CheckImageBattle"),
           ("AllAuto", "フルオート", "CheckImageAll")]
TOGGLE = (196, 58)         # the labels' five glyphs of 24 units fit beside the check box
TOGGLE_GAP = 8


def rect(anchor_min=(0.5, 0.5), anchor_max=None, pivot=(0.5, 0.5), position=(0, 0),
         size=(100, 100)):
    return {"type": "RectTransform", "anchorMin": list(anchor_min),
            "anchorMax": list(anchor_max or anchor_min), "pivot": list(pivot),
            "anchoredPosition": list(position), "sizeDelta": list(size)}


def stretch(inset=0):
    """A rectangle filling its parent, grown by `inset` on every side."""
    return rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (2 * inset, 2 * inset))


def image(colour, alpha=1.0, touch=False, **extra):
    record = {"type": "Image", "color": [round(c, 3) for c in colour] + [alpha],
              "raycastTarget": touch}
    record.update(extra)
    return record


def text(value, size, alignment="middleCenter", colour=(1, 1, 1), alpha=1.0, **extra):
    record = {"type": "Text", "text": value, "fontSize": size, "alignment": alignment,
              "color": list(colour) + [alpha], "raycastTarget": False}
    record.update(extra)
    return record


def node(name, components, children=None, active=None):
    record = {"name": name, "components": components}
    if active is not None:
        record["active"] = active
    if children:
        record["children"] = children
    return record


def stick():
    knob = node("Handle", [rect(size=(KNOB, KNOB)), image((1, 1, 1), 0.6)])
    ring = node("Background", [rect((0, 0), pivot=(0.5, 0.5), size=(RING, RING)),
                               image((1, 1, 1), 0.16)], [knob])
    return node("Joystick", [
        rect((0, 0), STICK_AREA, (0, 0), (0, 0), (0, 0)),
        # The touch area itself is invisible; it only takes the presses.
        image((1, 1, 1), 0.0, touch=True),
        {"type": "Joystick",
         **{f"handle{n + 1}": f"ButtonMaster/SkillHandle/{b[0]}" for n, b in enumerate(BUTTONS)},
         "handle": "Joystick/Background/Handle", "skillHandle": "ButtonMaster/SkillHandle",
         "background": "Joystick/Background"},
    ], [ring])


def button(name, key, size, offset, colour):
    path = f"ButtonMaster/SkillHandle/{name}"
    big = size >= 150
    parts = [
        node("Select", [stretch(8), image((1.0, 0.88, 0.3), 0.95)]),
        node("Face", [stretch(), image(colour, 0.92, touch=True)]),
        node("Charge", [stretch(), image((0.35, 0.75, 1.0), 0.5, imageType="filled",
                                         fillMethod="vertical", fillOrigin=0, fillAmount=0)]),
        node("Cool", [stretch(), image((0, 0, 0), 0.62, imageType="filled",
                                       fillMethod="radial360", fillOrigin=2, fillClockwise=True,
                                       fillAmount=0)]),
        node("Keep", [rect((0, 0), (1, 0), (0.5, 0), (0, 0), (0, 14)),
                      image((1.0, 0.85, 0.2), 1.0, imageType="filled", fillMethod="horizontal",
                            fillOrigin=0, fillAmount=0)]),
        node("Name", [stretch(-6), text("", 28 if big else 22)]),
        node("Key", [rect((0, 1), pivot=(0, 1), position=(6, -4), size=(30, 30)),
                     text(key, 20, "upperLeft", alpha=0.75)]),
        # The grey overlay takes the presses of an unusable button, so they reach nothing else.
        node("UnAble", [stretch(), image((0.2, 0.2, 0.22), 0.68, touch=True)]),
        node("Times", [rect((1, 1), pivot=(1, 1), position=(6, 6), size=(44, 44)),
                       image((0.08, 0.08, 0.1), 0.9)],
             [node("Count", [stretch(), text("", 24)])]),
    ]
    return node(name, [
        rect((1, 0), pivot=(1, 0), position=offset, size=(size, size)),
        {"type": "JoystickSkill", "image": f"{path}/Face", "imageUnAble": f"{path}/UnAble",
         "imageCool": f"{path}/Cool", "imageCharge": f"{path}/Charge",
         "imageKeep": f"{path}/Keep", "imageSelect": f"{path}/Select",
         "imageTimes": f"{path}/Times", "textTimes": f"{path}/Times/Count",
         "textName": f"{path}/Name"},
        {"type": "Animator", "controller": "SkillButton", "clips": "SkillButton"},
    ], parts)


def buttons():
    group = node("SkillHandle", [stretch()], [button(*b) for b in BUTTONS], active=False)
    return node("ButtonMaster",
                [rect((1, 0), pivot=(1, 0), position=(-MARGIN, MARGIN), size=MASTER)],
                [group], active=False)


def toggles():
    rows = []
    for i, (name, label, _) in enumerate(TOGGLES):
        y = -i * (TOGGLE[1] + TOGGLE_GAP)
        rows.append(node(name, [
            rect((1, 1), pivot=(1, 1), position=(0, y), size=TOGGLE),
            image((0.08, 0.09, 0.14), 0.72, touch=True),
            {"type": "Button"},
        ], [
            node("Box", [rect((0, 0.5), pivot=(0, 0.5), position=(12, 0), size=(38, 38)),
                         image((1, 1, 1), 0.3)]),
            node("Check", [rect((0, 0.5), pivot=(0, 0.5), position=(17, 0), size=(28, 28)),
                           image((0.45, 1.0, 0.55), 1.0)]),
            node("Label", [rect((0, 0), (1, 1), (0, 0.5), (62, 0), (-70, 0)),
                           text(label, 24, "middleLeft")]),
        ]))
    height = len(TOGGLES) * (TOGGLE[1] + TOGGLE_GAP) - TOGGLE_GAP
    checks = {field: f"AutoButtons/{name}/Check" for name, _, field in TOGGLES}
    return node("AutoButtons", [
        rect((1, 1), pivot=(1, 1), position=(-MARGIN, -MARGIN), size=(TOGGLE[0], height)),
        {"type": "AiAutoButton", **checks},
    ], rows, active=False)


def controls_canvas():
    return {
        "components": [
            {"type": "RectTransform"},
            {"type": "Canvas", "scaleMode": "scaleWithScreen",
             "referenceResolution": [720, 1280], "matchWidthOrHeight": 0.5,
             "sortOrder": SORT_ORDER},
        ],
        "children": [stick(), buttons(), toggles()],
    }


def game_root():
    return {
        "components": [
            {"type": "UIManager", "buttonMaster": f"{CANVAS}/ButtonMaster",
             "buttonAuto": f"{CANVAS}/AutoButtons", "joystick": f"{CANVAS}/Joystick",
             "aiAutoButton": f"{CANVAS}/AutoButtons"},
            {"type": "PlayerManager"}, {"type": "RuneManager"}, {"type": "AudioManager"},
        ],
        "children": [
            {"name": CANVAS, "template": CANVAS},
            {"name": "GameManager", "components": [{"type": "GameManager"}]},
        ],
    }


def write(root, path, record):
    full = os.path.join(root, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        json.dump(record, f, ensure_ascii=False, indent=1)
        f.write("\n")
    return path


def generate(root):
    return [write(root, f"templates/ui/{CANVAS}.json", controls_canvas()),
            write(root, "templates/GameRoot.json", game_root())]


def check():
    with tempfile.TemporaryDirectory() as tmp:
        bad = []
        for path in generate(tmp):
            ours = os.path.join(DATA, path)
            if not os.path.exists(ours):
                bad.append(f"missing: data/{path}")
            elif not filecmp.cmp(ours, os.path.join(tmp, path), shallow=False):
                bad.append(f"differs: data/{path}")
        for line in bad:
            print(f"gen_controls: {line}")
        if bad:
            print("gen_controls: run python3 tools/gen_controls.py to regenerate")
            return 1
        print("gen_controls: files up to date")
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
