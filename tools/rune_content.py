"""Content of the runes: the rune buff templates with their buff classes and parts, and the rune
canvas (template RuneCanvas: the rune bar, the rune pop-up, the rune choice screen, the
game-over screen and the save-slot dialog).

gen_content.py calls `write_content(gen)` after writing the defaults, so the buff templates here
replace the generic rings. Layout units are canvas units of the 720 x 1280 portrait reference.
"""

import os

import rune_icons

GOLD = (1.0, 0.8, 0.3)
PANEL = (0.07, 0.05, 0.12, 0.94)
ROW = (0.16, 0.12, 0.24, 1.0)
SLOT = (0.12, 0.1, 0.18, 0.9)
WHITE = (1.0, 1.0, 1.0)
PALE = (0.85, 0.85, 0.95)
RED = (1.0, 0.35, 0.3)

# --- rune buffs -------------------------------------------------------------------------------

PURPLE = (0.55, 0.25, 0.85)
BLUE = (0.3, 0.55, 1.0)
CYAN = (0.5, 0.9, 1.0)


def _mark(renderer, colour, name, position, radius, active=True, alpha=0.8):
    node = {"name": name, "position": position,
            "components": [renderer("sphere", colour, alpha, radius=radius)]}
    if not active:
        node["active"] = False
    return node


def _mana_aura(gen):
    """The aura strikes through an area effect on the buff's own object (radius 2.5)."""
    return {"components": [gen.trigger_sphere(2.5),
                           {"type": "EffectsBase", "destroyTime": 0, "disAbleTime": 0,
                            "ableTime": 0},
                           {"type": "BuffRuneManaAura"}],
            "children": [{"name": "Look", "position": [0, 0.05, 0], "components": [
                gen.renderer("cylinder", BLUE, 0.25, radius=2.5, height=0.02)]},
                {"name": "Particles", "components": [
                    gen.emitter(BLUE, True, radius=2.5, shape="circle", burstCount=1)]}]}


def _eyes_time(gen):
    """The evil eye's mark: the generator's glowing ring, shrinking as the mark's time runs
    out."""
    record = gen.buff_template("RuneEyesTime")
    record["components"] = [{"type": "BuffRuneEyesTime", "circle": "Ring"}]
    return record


def _magic_arrow(gen):
    """Two launch points at the shoulders, the second shown from level 2."""
    return {"components": [{"type": "BuffRuneMagicArrow", "Point1": "Point1",
                            "Point2": "Point2"}],
            "children": [_mark(gen.renderer, CYAN, "Point1", [-0.6, 1.7, 0], 0.12),
                         _mark(gen.renderer, CYAN, "Point2", [0.6, 1.7, 0], 0.12)]}


def _double_magic(gen):
    """Four gauge pips above the head, hidden until charged."""
    pips = [_mark(gen.renderer, GOLD, name, [-0.45 + 0.3 * i, 0, 0], 0.09, active=False,
                  alpha=0.9)
            for i, name in enumerate(("circle", "circle1", "circle2", "circle3"))]
    return {"components": [{"type": "BuffRuneDoubleMagic", "circleTrs": "Gauge",
                            "circle": "Gauge/circle", "circle1": "Gauge/circle1",
                            "circle2": "Gauge/circle2", "circle3": "Gauge/circle3"}],
            "children": [{"name": "Gauge", "position": [0, 2.3, 0], "children": pips}]}


def _revival(gen):
    """A shield while a revival is ready, a rising glow while reviving."""
    return {"components": [{"type": "BuffRuneRevival", "shiled": "Shield", "revival": "Revival"}],
            "children": [
                {"name": "Shield", "position": [0, 0.9, 0], "components": [
                    gen.renderer("sphere", GOLD, 0.18, radius=0.9)]},
                {"name": "Revival", "active": False, "position": [0, 0.1, 0], "components": [
                    gen.renderer("cylinder", GOLD, 0.5, radius=1.0, height=0.05),
                    gen.emitter(GOLD, True, radius=0.8, shape="circle", startSpeed=1.5)]}]}


def _attack_enchant(gen):
    """The hand glow: its emitter's budget is the largest the buff sets (10)."""
    return {"components": [{"type": "BuffRuneAttackEnchant"}],
            "children": [{"name": "Glow", "components": [
                gen.emitter(PURPLE, True, maxParticles=10, startSpeed=0.3, startSize=0.12,
                            radius=0.15)]}]}


def _plain(cls, name):
    """The generator's glowing ring at the bearer's feet, with the buff's class."""
    def build(gen):
        record = gen.buff_template(name)
        record["components"] = [{"type": cls}]
        return record
    return build


def _bare(cls):
    return lambda gen: {"components": [{"type": cls}]}


BUFFS = {
    "RuneManaAura": _mana_aura,
    "RuneDeathControl": _plain("BuffRuneDeathControl", "RuneDeathControl"),
    "RuneDoppelganger": _plain("BuffRuneDoppelganger", "RuneDoppelganger"),
    "RuneManaMax": _plain("BuffRuneManaMax", "RuneManaMax"),
    "RuneBattleRhythm": _plain("BuffRuneBattleRhythm", "RuneBattleRhythm"),
    "RuneBerserker": _plain("BuffRuneBerserker", "RuneBerserker"),
    "RuneAlert": _plain("BuffRuneAlert", "RuneAlert"),
    "RuneAttackAftershock": _bare("BuffRuneAttackAftershock"),
    "RuneMagicArrow": _magic_arrow,
    "RuneEyesAbyss": _bare("BuffRuneEyesAbyss"),
    "RuneEyesTime": _eyes_time,
    "RuneRevival": _revival,
    "RuneDoubleMagic": _double_magic,
    "RuneSacrifice": _bare("BuffRuneSacrifice"),
    "RuneAttackCoolDown": _bare("BuffRuneAttackCoolDown"),
    "RuneAttackEnchant": _attack_enchant,
    "RuneIceArea": _bare("BuffRuneIceArea"),
    "RuneIceAreaSlow": _plain("BuffRuneIceAreaSlow", "RuneIceAreaSlow"),
    "RuneThunderbolt": _bare("BuffRuneThunderbolt"),
}

# --- the rune canvas --------------------------------------------------------------------------


def rect(anchor=(0.5, 0.5), pos=(0, 0), size=(100, 100), pivot=None, anchor_max=None):
    record = {"type": "RectTransform", "anchorMin": list(anchor),
              "anchorMax": list(anchor_max or anchor), "anchoredPosition": list(pos),
              "sizeDelta": list(size)}
    record["pivot"] = list(pivot or anchor)
    return record


def image(colour, sprite=None, touch=False):
    record = {"type": "Image", "color": list(colour), "raycastTarget": touch}
    if sprite:
        record["sprite"] = sprite
    return record


def text(string, size, alignment="middleLeft", colour=WHITE):
    return {"type": "Text", "text": string, "fontSize": size, "alignment": alignment,
            "color": list(colour), "raycastTarget": False}


def node(name, components, children=None, active=True):
    n = {"name": name, "components": components}
    if children:
        n["children"] = children
    if not active:
        n["active"] = False
    return n


def stretch():
    return rect((0, 0), (0, 0), (0, 0), pivot=(0.5, 0.5), anchor_max=(1, 1))


def icon_slot(parent, name, pos, size, touch=False):
    """A RuneShow: frame, icon, level and maximum at the bottom, the in-force overlay. `parent`
    is the path of the slot's parent from the canvas root."""
    p = f"{parent}/{name}"
    components = [rect((0, 1), pos, (size, size), pivot=(0, 1)), image(SLOT, touch=touch),
                  {"type": "RuneShow", "m_Slot": f"{p}/Icon", "m_SlotObj": f"{p}/Icon",
                   "m_CountText": f"{p}/Count", "m_MaxText": f"{p}/Max",
                   "m_Overlay": f"{p}/Overlay"}]
    if touch:
        components.append({"type": "Button"})
    small = max(10, size // 4)
    return node(name, components, [
        node("Icon", [rect((0.5, 0.5), (0, 0), (size - 6, size - 6)), image(WHITE)],
             active=False),
        node("Overlay", [rect((0.5, 0), (0, 0), (size, 4), pivot=(0.5, 0)), image(GOLD)],
             active=False),
        node("Count", [rect((0, 0), (3, 2), (size / 2, small + 2), pivot=(0, 0)),
                       text("0", small, "lowerLeft")]),
        node("Max", [rect((1, 0), (-3, 2), (size / 2, small + 2), pivot=(1, 0)),
                     text("0", small, "lowerRight", PALE)]),
    ])


# The rune bar sits top left under the window's speed button (which ends 88 units down) and
# keeps to a column narrow enough to leave the auto toggles (196 units wide, 24 from the right
# edge) free on a 9:21 phone, whose canvas is 628 units wide: 24 + 356 < 628 - 220.
BAR_TOP = 100
BAR_SLOT = 36
BAR_PITCH = 40
BAR_COLUMNS = 9
BAR_TAKEN = 30


def rune_bar():
    # The presets in their groups of 1, 3 and 5, a small gap between groups.
    presets = [icon_slot("RuneBar/Presets", f"Preset{i}",
                         (BAR_PITCH * i + (6 if i >= 1 else 0) + (6 if i >= 4 else 0), 0),
                         BAR_SLOT)
               for i in range(9)]
    taken = [icon_slot("RuneBar/Taken", f"Taken{i}",
                       (BAR_PITCH * (i % BAR_COLUMNS), -BAR_PITCH * (i // BAR_COLUMNS)), BAR_SLOT)
             for i in range(BAR_TAKEN)]
    rows = -(-BAR_TAKEN // BAR_COLUMNS)
    width = BAR_PITCH * 8 + 12 + BAR_SLOT
    taken_height = BAR_PITCH * rows
    return node("RuneBar", [
        rect((0, 1), (24, -BAR_TOP), (width, BAR_SLOT + 8 + taken_height), pivot=(0, 1)),
        {"type": "RuneInBattlePosManger", "inBattleGroup": "RuneBar/Taken",
         "presetGroup": "RuneBar/Presets"}], [
        node("Presets", [rect((0, 1), (0, 0), (width, BAR_SLOT), pivot=(0, 1))], presets),
        node("Taken", [rect((0, 1), (0, -BAR_SLOT - 8), (width, taken_height), pivot=(0, 1))],
             taken),
    ])


def rune_views(prefix, width, height, icon, name_size, description_size):
    """The children of one rune's views and their paths (relative to the canvas root)."""
    children = [
        node("Icon", [rect((0, 1), (12, -12), (icon, icon), pivot=(0, 1)), image(WHITE)]),
        node("Name", [rect((0, 1), (icon + 28, -12), (width - icon - 150, name_size + 10),
                           pivot=(0, 1)), text("", name_size, "middleLeft", GOLD)]),
        node("Lv", [rect((0, 1), (icon + 28, -name_size - 30), (60, 30), pivot=(0, 1)),
                    text("Lv", 22, "middleLeft", PALE)]),
        node("Count", [rect((0, 1), (icon + 68, -name_size - 30), (40, 30), pivot=(0, 1)),
                       text("", 22, "middleRight")]),
        node("Slash", [rect((0, 1), (icon + 110, -name_size - 30), (20, 30), pivot=(0, 1)),
                       text("/", 22, "middleCenter", PALE)]),
        node("Max", [rect((0, 1), (icon + 132, -name_size - 30), (40, 30), pivot=(0, 1)),
                     text("", 22, "middleLeft", PALE)]),
        node("Value", [rect((1, 1), (-16, -12), (120, name_size + 10), pivot=(1, 1)),
                       text("", name_size - 4, "middleRight")]),
        node("Description", [rect((0, 0), (12, 10), (width - 24, description_size + 12),
                                  pivot=(0, 0)),
                             text("", description_size, "middleLeft", PALE)]),
    ]
    paths = {"m_Slot": f"{prefix}/Icon", "m_NameText": f"{prefix}/Name",
             "m_CountText": f"{prefix}/Count", "m_MaxText": f"{prefix}/Max",
             "m_VauleText": f"{prefix}/Value", "m_DescriptionText": f"{prefix}/Description"}
    return children, paths


def choice_row(i):
    """A row of the choice screen: the whole row takes the click."""
    width, height = 620, 190
    body = f"RuneModal/Panel/Box/Rows/Row{i}/Body"
    children, paths = rune_views(body, width, height, 100, 34, 21)
    row = {"type": "RuneBaceRow", "onClick": "choice", "m_Obj": body, **paths}
    return node(f"Row{i}", [rect((0.5, 1), (0, -10 - (height + 14) * i), (width, height),
                                 pivot=(0.5, 1)), row, {"type": "Button"}], [
        node("Body", [stretch(), image(ROW, touch=True)], children, active=False)])


def rune_modal():
    rows = [choice_row(i) for i in range(3)]
    return node("RuneModal", [
        stretch(),
        {"type": "RuneModal", "obj": "RuneModal/Panel", "trs": "RuneModal/Panel/Box/Rows",
         "runeInBattlePosManger": "RuneBar"}], [
        node("Panel", [stretch(), image((0, 0, 0, 0.5), touch=True)], [
            node("Box", [rect((0.5, 0.5), (0, -80), (660, 760)), image(PANEL, touch=True)], [
                node("Title", [rect((0.5, 1), (0, -16), (640, 60), pivot=(0.5, 1)),
                               text("ルーンを選んでください", 34, "middleCenter", GOLD)]),
                node("Rows", [rect((0.5, 1), (0, -90), (640, 650), pivot=(0.5, 1))], rows),
            ]),
        ], active=False),
    ])


def rune_popup():
    # Narrow enough to pass between the skill buttons on a 4:3 landscape screen.
    width, height = 470, 140
    children, paths = rune_views("RunePopup/Panel", width, height, 76, 28, 19)
    return node("RunePopup", [
        # Below the rune bar and the tip line, above the skill buttons at 16:9.
        rect((0.5, 1), (0, -460), (width, height), pivot=(0.5, 1)),
        {"type": "RuneViewInBattle", "m_Obj": "RunePopup/Panel", **paths}], [
        node("Panel", [stretch(), image(PANEL)], children, active=False)])


def button(name, label, pos, size=(240, 80), colour=ROW):
    return node(name, [rect((0.5, 0), pos, size, pivot=(0.5, 0)), image(colour, touch=True),
                       {"type": "Button"}], [
        node("Label", [stretch(), text(label, 30, "middleCenter", GOLD)])])


def save_row(i):
    """A row of the game-over screen: two columns of six."""
    width, height = 300, 84
    column, line = i % 2, i // 2
    x = 20 + column * (width + 20)
    body = f"GameOver/Panel/Rows/Row{i}/Body"
    row = {"type": "RuneBaceRow", "onClick": "save", "m_Obj": body, "m_Slot": f"{body}/Icon",
           "m_NameText": f"{body}/Name", "m_CountText": f"{body}/Count"}
    return node(f"Row{i}", [rect((0, 1), (x, -(height + 10) * line), (width, height),
                                 pivot=(0, 1)), row, {"type": "Button"}], [
        node("Body", [stretch(), image(ROW, touch=True)], [
            node("Icon", [rect((0, 0.5), (8, 0), (68, 68), pivot=(0, 0.5)), image(WHITE)]),
            node("Name", [rect((0, 0.5), (86, 8), (200, 34), pivot=(0, 0.5)),
                          text("", 24, "middleLeft", GOLD)]),
            node("LvLabel", [rect((0, 0.5), (86, -22), (40, 26), pivot=(0, 0.5)),
                             text("Lv", 18, "middleLeft", PALE)]),
            node("Count", [rect((0, 0.5), (118, -22), (60, 26), pivot=(0, 0.5)),
                           text("", 18, "middleLeft")]),
        ], active=False)])


def game_over():
    rows = [save_row(i) for i in range(12)]
    return node("GameOver", [
        stretch(),
        {"type": "UIGameOver", "obj": "GameOver/Panel", "textWorldOver": "GameOver/Panel/Over",
         "textWorldClear": "GameOver/Panel/Clear", "runesRow": "GameOver/Panel/Rows",
         "restartButton": "GameOver/Panel/Restart", "lobbyButton": "GameOver/Panel/Lobby"}], [
        node("Panel", [stretch(), image((0.03, 0.02, 0.06, 0.9), touch=True)], [
            node("Over", [rect((0.5, 1), (0, -310), (700, 110), pivot=(0.5, 1)),
                          text("ゲームオーバー", 72, "middleCenter", RED)], active=False),
            node("Clear", [rect((0.5, 1), (0, -310), (700, 110), pivot=(0.5, 1)),
                           text("ステージクリア！", 72, "middleCenter", GOLD)], active=False),
            node("Hint", [rect((0.5, 1), (0, -430), (700, 50), pivot=(0.5, 1)),
                          text("次の冒険に残すルーンを一つ選んでください", 28, "middleCenter",
                               PALE)]),
            node("Rows", [rect((0.5, 1), (0, -500), (660, 570), pivot=(0.5, 1))], rows),
            button("Restart", "リスタート", (-150, 110)),
            button("Lobby", "ロビーへ", (150, 110)),
        ], active=False),
    ])


def rune_change():
    width = 660
    children, paths = rune_views("RuneChange/Panel/Box/Rune", 620, 190, 100, 34, 21)
    groups = [("初期", 0, 1), ("中盤", 1, 3), ("終盤", 4, 5)]
    slots, labels = [], []
    x = 10
    for title, first, count in groups:
        labels.append(node(f"Group{first}", [rect((0, 1), (x, -6), (66 * count, 30),
                                                  pivot=(0, 1)),
                                             text(title, 20, "middleCenter", PALE)]))
        for i in range(first, first + count):
            slots.append(icon_slot("RuneChange/Panel/Box/Slots", f"Slot{i}", (x, -40), 60,
                                   touch=True))
            x += 66
        x += 14
    select = node("Select", [rect((0, 1), (10, -40), (60, 60), pivot=(0, 1)),
                             image((1.0, 0.85, 0.3, 0.45))], active=False)
    return node("RuneChange", [
        stretch(),
        {"type": "RuneChangeModal", "obj": "RuneChange/Panel", "m_Obj": "RuneChange/Panel/Box/Rune",
         **paths, "presetGroup": "RuneChange/Panel/Box/Slots",
         "trsOverlaySelect": "RuneChange/Panel/Box/Slots/Select",
         "objOverlaySelect": "RuneChange/Panel/Box/Slots/Select",
         "confirmButton": "RuneChange/Panel/Box/Confirm",
         "cancelButton": "RuneChange/Panel/Box/Cancel"}], [
        node("Panel", [stretch(), image((0, 0, 0, 0.55), touch=True)], [
            node("Box", [rect((0.5, 0.5), (0, 0), (width, 640)), image(PANEL, touch=True)], [
                node("Title", [rect((0.5, 1), (0, -16), (640, 56), pivot=(0.5, 1)),
                               text("ルーンを残すスロットを選んでください", 30, "middleCenter",
                                    GOLD)]),
                node("Rune", [rect((0.5, 1), (0, -84), (620, 190), pivot=(0.5, 1)),
                              image(ROW)], children),
                node("Labels", [rect((0.5, 1), (0, -300), (640, 110), pivot=(0.5, 1))], labels),
                node("Slots", [rect((0.5, 1), (0, -300), (640, 110), pivot=(0.5, 1))],
                     slots + [select]),
                button("Confirm", "決定", (-150, 30)),
                button("Cancel", "キャンセル", (150, 30)),
            ]),
        ], active=False),
    ])


def rune_canvas():
    return {"components": [
        {"type": "RectTransform"},
        {"type": "Canvas", "scaleMode": "scaleWithScreen", "referenceResolution": [720, 1280],
         "matchWidthOrHeight": 0.5, "sortOrder": 20}],
        "children": [rune_bar(), rune_modal(), game_over(), rune_change(), rune_popup()]}


def write_content(gen):
    """Writes the rune buff templates and the rune canvas, through the generator `gen`."""
    for name, build in BUFFS.items():
        gen.write(f"templates/runeBuff/{name}.json", build(gen))
    gen.write("templates/ui/RuneCanvas.json", rune_canvas())
    for name in rune_icons.write_icons(os.path.join(gen.OUT, "sprites")):
        gen.WRITTEN.add(f"sprites/{name}")
