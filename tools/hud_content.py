"""The HUD's content: the unit bar (template NpcBar), the floating combat text (TextDamage) and
the HUD the UI manager builds under itself (template Hud: the tip line, the room banner, the
texts' canvas and the option screen). Run through tools/gen_content.py, after the defaults.

Layout is in canvas units on a 720 x 1280 reference that follows width and height equally, so
the same layout reads at the portrait default size and at 1280 x 720.
"""

WHITE = [1, 1, 1, 1]
PANEL = [0.10, 0.11, 0.16, 0.96]
ROW = [0.20, 0.22, 0.30, 1]
ACCENT = [0.98, 0.78, 0.30, 1]
CHOSEN = [0.26, 0.45, 0.85, 1]  # the toggle that is on; white labels read on it
DIM = [0, 0, 0, 0.6]
TEXT = [0.95, 0.95, 0.98, 1]
MUTED = [0.70, 0.72, 0.80, 1]

# The HUD's screen: width and height count equally, so landscape and portrait both fit.
CANVAS = {"type": "Canvas", "scaleMode": "scaleWithScreen", "referenceResolution": [720, 1280],
          "matchWidthOrHeight": 0.5}


def rect(anchor=(0.5, 0.5), pos=(0, 0), size=(100, 100), pivot=None, anchor_max=None):
    r = {"type": "RectTransform", "anchorMin": list(anchor),
         "anchorMax": list(anchor_max if anchor_max else anchor),
         "anchoredPosition": list(pos), "sizeDelta": list(size)}
    if pivot:
        r["pivot"] = list(pivot)
    return r


def stretch(inset=0, pos=(0, 0)):
    return rect((0, 0), pos, (-2 * inset, -2 * inset), anchor_max=(1, 1))


def image(colour, touch=False):
    return {"type": "Image", "color": colour, "raycastTarget": touch}


def text(string, size, alignment="middleCenter", colour=TEXT):
    return {"type": "Text", "text": string, "fontSize": size, "alignment": alignment,
            "color": colour, "raycastTarget": False}


def node(name, components, children=None, active=True):
    n = {"name": name, "components": components}
    if children:
        n["children"] = children
    if not active:
        n["active"] = False
    return n


# --- unit bar ---------------------------------------------------------------------------------

def bar_slider(name, path, anchor, anchor_max, fill):
    """A display-only slider whose fill (FillArea/Fill, two levels below it) is `fill`."""
    return node(name, [rect(anchor, size=(0, 0), anchor_max=anchor_max),
                       {"type": "Slider", "minValue": 0, "maxValue": 100, "value": 100,
                        "fillRect": f"{path}/FillArea/Fill", "interactable": False}],
                [node("FillArea", [stretch()], [node("Fill", [stretch()] + fill)])])


def npc_bar():
    frame = "Frame"
    hp_fill = [{"type": "TiledImage", "color": [0, 1, 0, 1], "raycastTarget": False},
               {"type": "NpcBarGird"}]
    return {
        "components": [
            dict(CANVAS, sortOrder=-10),
            {"type": "NpcBarBase", "sliderHp": f"{frame}/Hp", "sliderHpAni": f"{frame}/HpAni",
             "sliderMp": f"{frame}/Mp", "hpBar": f"{frame}/Hp/FillArea/Fill", "frame": frame},
        ],
        "children": [node(frame, [rect((0, 0), (0, 0), (132, 24), pivot=(0.5, 0)),
                                  {"type": "CanvasGroup", "blocksRaycasts": False}], [
            node("Back", [rect((0, 0), (0, 0), (4, 4), anchor_max=(1, 1)),
                          image([0.04, 0.04, 0.05, 0.9])]),
            bar_slider("HpAni", f"{frame}/HpAni", (0, 0.36), (1, 1),
                       [image([1.0, 0.93, 0.62, 1])]),
            bar_slider("Hp", f"{frame}/Hp", (0, 0.36), (1, 1), hp_fill),
            bar_slider("Mp", f"{frame}/Mp", (0, 0), (1, 0.28), [image([0.25, 0.55, 1.0, 1])]),
        ])],
    }


# --- floating combat text ---------------------------------------------------------------------

def text_damage():
    # Pivot at the bottom centre: the text stands on the point over its unit.
    return {
        "components": [
            rect((0.5, 0.5), (0, 0), (420, 120), pivot=(0.5, 0)),
            {"type": "CanvasGroup", "blocksRaycasts": False},
            {"type": "ClipPlayer", "clip": "UI/TextRise"},
            {"type": "TextDamage", "text": "Text", "shadow": "Shadow"},
        ],
        "children": [
            node("Shadow", [stretch(pos=(3, -3)), text("", 50, "lowerCenter", [0, 0, 0, 0.75])]),
            node("Text", [stretch(), text("", 50, "lowerCenter", WHITE)]),
        ],
    }


# --- tip line and room banner -----------------------------------------------------------------

def tips():
    # Under the rune bar and the auto toggles, narrow enough to miss the skill buttons at 16:9.
    return node("Tips", [rect((0.5, 1), (0, -330), (570, 110), pivot=(0.5, 1)),
                         image([0, 0, 0, 0.55])],
                [node("Text", [stretch(inset=16), text("", 30)])], active=False)


def spawn_show():
    return node("SpawnShow", [rect((0.5, 0.5), (0, 230), (620, 150)),
                              {"type": "CanvasGroup", "blocksRaycasts": False},
                              {"type": "ClipPlayer", "clip": "UI/BannerShow"}],
                [node("Back", [stretch(), image([0.05, 0.04, 0.10, 0.7])]),
                 node("Shadow", [stretch(pos=(4, -4)), text("", 72, colour=[0, 0, 0, 0.8])]),
                 node("Text", [stretch(), text("", 72, colour=ACCENT)])],
                active=False)


# --- option screen ----------------------------------------------------------------------------

def toggle(name, path, label, pos, size, group):
    return node(name, [rect((0.5, 1), pos, size), image(ROW, touch=True),
                       {"type": "Toggle", "graphic": f"{path}/On", "group": group}],
                [node("On", [stretch(inset=4), image(CHOSEN)]),
                 node("Label", [stretch(), text(label, 32)])])


def slider(name, path, pos):
    return node(name, [rect((0.5, 1), pos, (420, 44)),
                       {"type": "Slider", "minValue": 0, "maxValue": 1, "value": 1,
                        "fillRect": f"{path}/FillArea/Fill",
                        "handleRect": f"{path}/HandleArea/Handle"}],
                [node("Background", [stretch(), image(ROW, touch=True)]),
                 node("FillArea", [stretch()], [node("Fill", [stretch(), image(ACCENT)])]),
                 node("HandleArea", [stretch()],
                      [node("Handle", [rect((1, 0.5), (0, 0), (28, 60)), image(WHITE)])])])


def label(name, string, pos, size=34, colour=TEXT):
    return node(name, [rect((0.5, 1), pos, (560, 50)), text(string, size, colour=colour)])


def option_modal():
    # Node paths start at the root of the Hud template.
    root = "OptionCanvas"
    win = f"{root}/Panel/Window"
    tabs = f"{win}/Tabs"
    page = f"{win}/OptionPage"
    return node("OptionCanvas", [
        dict(CANVAS, sortOrder=100),
        {"type": "OptionModal", "obj": f"{root}/Panel", "runeoggele": f"{tabs}/RuneTab",
         "optionToggele": f"{tabs}/OptionTab", "qualityHeightToggele": f"{page}/Quality/High",
         "qualityLowToggele": f"{page}/Quality/Low", "bgmSlider": f"{page}/Bgm",
         "seSlider": f"{page}/Se", "runePage": f"{win}/RunePage", "optionPage": page,
         "runeList": f"{win}/RunePage/List", "closeButton": f"{win}/Close"},
    ], [node("Panel", [stretch(), image(DIM, touch=True)], [
        node("Window", [rect((0.5, 0.5), (0, 0), (640, 700)), image(PANEL, touch=True)], [
            label("Title", "一時停止中", (0, -30), 44, ACCENT),
            node("Tabs", [rect((0.5, 1), (0, -110), (560, 70)), {"type": "ToggleGroup"}], [
                toggle("RuneTab", f"{tabs}/RuneTab", "ルーン", (-142, -35), (270, 66), tabs),
                toggle("OptionTab", f"{tabs}/OptionTab", "設定", (142, -35), (270, 66), tabs),
            ]),
            node("RunePage", [rect((0.5, 1), (0, -190), (580, 380), pivot=(0.5, 1))], [
                node("List", [stretch(inset=10), text("", 28, "upperLeft")]),
            ]),
            node("OptionPage", [rect((0.5, 1), (0, -190), (580, 380), pivot=(0.5, 1))], [
                label("QualityLabel", "画質", (0, -10)),
                node("Quality", [rect((0.5, 1), (0, -70), (560, 70)), {"type": "ToggleGroup"}], [
                    toggle("High", f"{page}/Quality/High", "高画質", (-142, -35), (270, 66),
                           f"{page}/Quality"),
                    toggle("Low", f"{page}/Quality/Low", "低画質", (142, -35), (270, 66),
                           f"{page}/Quality"),
                ]),
                label("BgmLabel", "音楽の音量", (0, -160)),
                slider("Bgm", f"{page}/Bgm", (0, -210)),
                label("SeLabel", "効果音の音量", (0, -270)),
                slider("Se", f"{page}/Se", (0, -320)),
            ], active=False),
            node("Close", [rect((0.5, 0), (0, 40), (360, 80), pivot=(0.5, 0)),
                           image(ACCENT, touch=True), {"type": "Button"}],
                 [node("Label", [stretch(), text("ゲームに戻る", 34, colour=[0.1, 0.08, 0.04, 1])])]),
        ]),
    ], active=False)])


def hud():
    return {"children": [
        node("HudCanvas", [dict(CANVAS, sortOrder=0), {"type": "TextDamageManager"}],
             [tips(), spawn_show()]),
        option_modal(),
    ]}


def write_content(gen):
    gen.write("templates/top/NpcBar.json", npc_bar())
    gen.write("templates/top/TextDamage.json", text_damage())
    gen.write("templates/ui/Hud.json", hud())
