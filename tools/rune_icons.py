#!/usr/bin/env python3
"""Draws the 38 rune icons (64 x 64 RGBA PNG, one per imageRunes entry) into data/sprites/.

Each icon is a rounded tile in the colour of its group (blue: statistics, green: item skills,
purple: triggered effects) with a white-rimmed symbol of its own, drawn from simple shapes with
3 x 3 supersampling. Deterministic: the same script writes the same bytes.

Run from the repository root: python3 tools/rune_icons.py (gen_content.py runs it too).
"""

import math
import os
import struct
import zlib

SIZE = 64
SS = 3  # samples per pixel along each axis

# --- shapes: each is (bbox, inside(x, y)) in pixel units, y downwards -------------------------


def circle(cx, cy, r):
    return ((cx - r, cy - r, cx + r, cy + r),
            lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r)


def ring(cx, cy, r_out, r_in):
    return ((cx - r_out, cy - r_out, cx + r_out, cy + r_out),
            lambda x, y: r_in * r_in <= (x - cx) ** 2 + (y - cy) ** 2 <= r_out * r_out)


def rect(x0, y0, x1, y1):
    return ((x0, y0, x1, y1), lambda x, y: x0 <= x <= x1 and y0 <= y <= y1)


def line(x0, y0, x1, y1, width):
    dx, dy = x1 - x0, y1 - y0
    length2 = dx * dx + dy * dy or 1e-9
    h = width / 2

    def inside(x, y):
        t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / length2))
        px, py = x0 + t * dx - x, y0 + t * dy - y
        return px * px + py * py <= h * h
    return ((min(x0, x1) - h, min(y0, y1) - h, max(x0, x1) + h, max(y0, y1) + h), inside)


def polyline(points, width):
    return union(*[line(*a, *b, width) for a, b in zip(points, points[1:])])


def polygon(points):
    xs, ys = [p[0] for p in points], [p[1] for p in points]

    def inside(x, y):
        hit = False
        j = len(points) - 1
        for i, (xi, yi) in enumerate(points):
            xj, yj = points[j]
            if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                hit = not hit
            j = i
        return hit
    return ((min(xs), min(ys), max(xs), max(ys)), inside)


def arc(cx, cy, r, width, a0, a1):
    """A band of radius r between angles a0 and a1 (degrees, clockwise from +x on screen)."""
    h = width / 2

    def inside(x, y):
        d = math.hypot(x - cx, y - cy)
        if abs(d - r) > h:
            return False
        a = math.degrees(math.atan2(y - cy, x - cx)) % 360
        lo, hi = a0 % 360, a1 % 360
        return lo <= a <= hi if lo <= hi else a >= lo or a <= hi
    return ((cx - r - h, cy - r - h, cx + r + h, cy + r + h), inside)


def union(*shapes):
    box = (min(s[0][0] for s in shapes), min(s[0][1] for s in shapes),
           max(s[0][2] for s in shapes), max(s[0][3] for s in shapes))
    return (box, lambda x, y: any(s[1](x, y) for s in shapes))


def both(a, b):
    return (a[0], lambda x, y: a[1](x, y) and b[1](x, y))


def star(cx, cy, r_out, r_in, points=5, turn=-90):
    pts = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(turn + 180 * i / points)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return polygon(pts)


def moved(shape, dx, dy, k=1.0, cx=32, cy=32):
    """The shape scaled by k about (cx, cy) and moved by (dx, dy)."""
    (x0, y0, x1, y1), inside = shape
    f = lambda v, c, d: (v - c) * k + c + d  # noqa: E731
    return ((f(x0, cx, dx), f(y0, cy, dy), f(x1, cx, dx), f(y1, cy, dy)),
            lambda x, y: inside((x - dx - cx) / k + cx, (y - dy - cy) / k + cy))


# --- symbols ----------------------------------------------------------------------------------

SILVER, GOLD, BROWN = (0.86, 0.9, 0.96), (1.0, 0.8, 0.25), (0.55, 0.35, 0.2)
RED, ORANGE, YELLOW = (0.95, 0.22, 0.2), (1.0, 0.55, 0.15), (1.0, 0.93, 0.3)
BLUE, CYAN, GREEN = (0.3, 0.6, 1.0), (0.55, 0.92, 1.0), (0.35, 0.95, 0.4)
PURPLE, WHITE, DARK = (0.75, 0.4, 1.0), (1.0, 1.0, 1.0), (0.08, 0.06, 0.12)


def sword(k=1.0, dx=0, dy=0):
    parts = [(line(22, 42, 47, 15, 6), SILVER), (line(15, 35, 29, 49, 5), GOLD),
             (line(12, 52, 19, 45, 5), BROWN), (circle(11, 53, 3.2), GOLD)]
    return [(moved(s, dx, dy, k), c) for s, c in parts]


def heart(k=1.0, dx=0, dy=0, colour=RED):
    shape = union(circle(24, 25, 10.5), circle(40, 25, 10.5),
                  polygon([(14.5, 29), (49.5, 29), (32, 51)]))
    return [(moved(shape, dx, dy, k), colour)]


def drop(k=1.0, dx=0, dy=0, colour=BLUE):
    shape = union(circle(32, 38, 13), polygon([(20.5, 33), (43.5, 33), (32, 10)]))
    return [(moved(shape, dx, dy, k), colour)]


def plus(cx, cy, size=8, width=5, colour=GREEN):
    return [(union(line(cx - size, cy, cx + size, cy, width),
                   line(cx, cy - size, cx, cy + size, width)), colour)]


def shield(colour=SILVER):
    outline = polygon([(16, 12), (48, 12), (48, 32), (32, 53), (16, 32)])
    inner = polygon([(21, 17), (43, 17), (43, 31), (32, 46), (21, 31)])
    return [(outline, colour), (inner, (0.55, 0.62, 0.75))]


def hourglass(k=1.0, dx=0, dy=0):
    glass = union(polygon([(19, 14), (45, 14), (32, 32)]), polygon([(19, 50), (45, 50), (32, 32)]))
    frame = union(rect(15, 10, 49, 14), rect(15, 50, 49, 54))
    return [(moved(glass, dx, dy, k), (0.95, 0.82, 0.5)), (moved(frame, dx, dy, k), BROWN)]


def book(colour=(0.85, 0.55, 0.3)):
    return [(rect(14, 14, 46, 50), colour), (rect(14, 14, 19, 50), BROWN),
            (rect(22, 20, 41, 23), (1.0, 0.95, 0.85)), (rect(22, 27, 41, 30), (1.0, 0.95, 0.85))]


def figure(cx, cy, k, colour):
    return [(union(circle(cx, cy - 10 * k, 6 * k),
                   polygon([(cx - 9 * k, cy + 14 * k), (cx + 9 * k, cy + 14 * k),
                            (cx + 6 * k, cy - 2 * k), (cx - 6 * k, cy - 2 * k)])), colour)]


def arrowhead(tipx, tipy, angle, size, colour):
    a = math.radians(angle)
    back = (tipx - size * math.cos(a), tipy - size * math.sin(a))
    side = (-math.sin(a) * size * 0.6, math.cos(a) * size * 0.6)
    return [(polygon([(tipx, tipy), (back[0] + side[0], back[1] + side[1]),
                      (back[0] - side[0], back[1] - side[1])]), colour)]


def sparkle(cx, cy, r, colour=WHITE):
    return [(star(cx, cy, r, r * 0.3, points=4, turn=0), colour)]


SYMBOLS = {
    "attack": lambda: sword(),
    "magic": lambda: [(star(32, 33, 21, 8.5), YELLOW)] + sparkle(50, 14, 5),
    "hp": lambda: heart(),
    "mp": lambda: drop(),
    "attackSpeed": lambda: [(polyline([(14, 16), (30, 32), (14, 48)], 7), ORANGE),
                            (polyline([(31, 16), (47, 32), (31, 48)], 7), ORANGE)],
    "armor": lambda: shield(),
    "restoreHp": lambda: heart(0.8, -4, -3) + plus(46, 44),
    "critAttack": lambda: [(ring(32, 32, 18, 14), RED), (line(32, 6, 32, 22, 4), WHITE),
                           (line(32, 42, 32, 58, 4), WHITE), (line(6, 32, 22, 32, 4), WHITE),
                           (line(42, 32, 58, 32, 4), WHITE), (circle(32, 32, 4), RED)],
    "critDamage": lambda: [(star(32, 32, 24, 11, points=8, turn=-90), ORANGE),
                           (circle(32, 32, 8), YELLOW)],
    "dodge": lambda: [(arc(12, 32, 12, 5, -55, 55), CYAN), (arc(12, 32, 21, 5, -50, 50), CYAN),
                      (arc(12, 32, 30, 5, -45, 45), (0.8, 0.97, 1.0))],
    "moveSpeed": lambda: [(polygon([(22, 25), (38, 25), (38, 15), (54, 32), (38, 49), (38, 39),
                                    (22, 39)]), GREEN),
                          (line(8, 22, 17, 22, 4), WHITE), (line(5, 32, 17, 32, 4), WHITE),
                          (line(8, 42, 17, 42, 4), WHITE)],
    "restoreMp": lambda: drop(0.8, -4, -4) + plus(46, 45),
    "coolDown": lambda: hourglass(),
    "skillSpeed": lambda: [(rect(28, 8, 36, 14), SILVER), (ring(32, 35, 18, 14), SILVER),
                           (line(32, 35, 41, 26, 4), YELLOW), (circle(32, 35, 3), YELLOW)],
    "armorBreak": lambda: shield() + [(polyline([(30, 12), (36, 22), (27, 31), (35, 40),
                                                 (31, 53)], 4), DARK)],
    "armorThorns": lambda: shield((0.7, 0.9, 0.75)) + [
        (polygon([(8, 22), (16, 18), (16, 26)]), WHITE),
        (polygon([(56, 22), (48, 18), (48, 26)]), WHITE),
        (polygon([(32, 3), (28, 12), (36, 12)]), WHITE),
        (polygon([(12, 42), (19, 34), (22, 40)]), WHITE),
        (polygon([(52, 42), (45, 34), (42, 40)]), WHITE)],
    "attackSuck": lambda: sword(0.85, -4, 2) + drop(0.45, 14, -14, RED),
    "magicSuck": lambda: [(star(26, 36, 17, 7), YELLOW)] + drop(0.45, 14, -14, RED),
    "deathControl": lambda: [(union(circle(32, 27, 16), rect(23, 33, 41, 48)), (0.92, 0.9, 0.84)),
                             (circle(25, 27, 4.5), DARK), (circle(39, 27, 4.5), DARK),
                             (polygon([(32, 32), (29, 38), (35, 38)]), DARK),
                             (rect(27, 42, 29, 48), DARK), (rect(31, 42, 33, 48), DARK),
                             (rect(35, 42, 37, 48), DARK)],
    "doppelganger": lambda: figure(38, 33, 1.0, (0.45, 0.75, 1.0)) + figure(25, 37, 1.0, WHITE),
    "manaAura": lambda: [(ring(32, 32, 25, 21), (0.35, 0.55, 1.0)),
                         (ring(32, 32, 17, 13), (0.5, 0.7, 1.0)), (circle(32, 32, 8), CYAN)],
    "firendsTimes": lambda: figure(22, 35, 0.9, WHITE) + figure(38, 35, 0.9, SILVER) +
    plus(50, 14, 6, 4),
    "itemTimes": lambda: book() + plus(46, 46, 7, 5),
    "itemReset": lambda: book((0.6, 0.5, 0.85)) + [(arc(44, 44, 9, 4, 200, 90), GREEN)] +
    arrowhead(44, 35, 180, 8, GREEN),
    "manaMax": lambda: drop(1.1, -4, 2) + [(line(50, 40, 50, 16, 5), GREEN)] +
    arrowhead(50, 10, -90, 10, GREEN),
    "eyesAbyss": lambda: [(both(circle(32, 50, 28), circle(32, 14, 28)), WHITE),
                          (circle(32, 32, 11), PURPLE), (circle(32, 32, 5), DARK),
                          (circle(28, 28, 2.5), WHITE)],
    "magicArrow": lambda: [(line(13, 51, 44, 20, 4), CYAN), (line(13, 51, 9, 44, 4), WHITE),
                           (line(13, 51, 20, 55, 4), WHITE)] + arrowhead(50, 14, -45, 14, CYAN),
    "attackAftershock": lambda: [(rect(6, 50, 58, 54), BROWN),
                                 (arc(32, 50, 9, 4, 200, 340), ORANGE),
                                 (arc(32, 50, 18, 4, 205, 335), ORANGE),
                                 (arc(32, 50, 27, 4, 210, 330), YELLOW)],
    "revival": lambda: [(ring(32, 19, 10, 5), GOLD), (line(32, 28, 32, 55, 7), GOLD),
                        (line(17, 34, 47, 34, 7), GOLD)] + sparkle(50, 50, 6),
    "doubleMagic": lambda: [(star(24, 36, 15, 6), YELLOW), (star(42, 26, 15, 6), ORANGE)],
    "alert": lambda: [(polygon([(32, 5), (59, 55), (5, 55)]), YELLOW),
                      (line(32, 22, 32, 39, 6), DARK), (circle(32, 47, 3.5), DARK)],
    "berserker": lambda: [(line(18, 54, 42, 14, 5), BROWN),
                          (polygon([(36, 10), (54, 14), (56, 30), (44, 30)]), RED),
                          (polygon([(36, 10), (30, 22), (44, 30)]), (0.8, 0.2, 0.2))],
    "battleRhythm": lambda: [(circle(22, 46, 7.5), WHITE), (line(28, 46, 28, 12, 4), WHITE),
                             (circle(42, 40, 7.5), WHITE), (line(48, 40, 48, 8, 4), WHITE),
                             (polygon([(28, 10), (48, 6), (48, 14), (28, 18)]), WHITE)],
    "sacrifice": lambda: [(rect(14, 44, 50, 54), (0.6, 0.55, 0.6)), (rect(27, 28, 37, 44),
                                                                     (0.95, 0.9, 0.8)),
                          (union(circle(32, 20, 6), polygon([(26, 19), (38, 19), (32, 5)])),
                           ORANGE), (circle(32, 21, 3), YELLOW)],
    "attackCoolDown": lambda: sword(0.85, -5, 3) + hourglass(0.42, 16, -16),
    "attackEnchant": lambda: sword(0.9, -2, 2) + sparkle(46, 40, 8, PURPLE) +
    sparkle(22, 16, 6, (0.9, 0.7, 1.0)) + sparkle(52, 18, 4),
    "iceArea": lambda: [(line(32, 8, 32, 56, 4), CYAN),
                        (line(11.2, 20, 52.8, 44, 4), CYAN), (line(11.2, 44, 52.8, 20, 4), CYAN),
                        (polyline([(26, 10), (32, 16), (38, 10)], 3), CYAN),
                        (polyline([(26, 54), (32, 48), (38, 54)], 3), CYAN),
                        (circle(32, 32, 5), WHITE)],
    "thunderbolt": lambda: [(polygon([(38, 5), (16, 35), (29, 35), (23, 59), (48, 25), (35, 25),
                                      (44, 5)]), YELLOW)],
}

# Groups by their tile colour: the statistics, the item-skill runes, the triggered effects.
ORDER = ["attack", "magic", "hp", "mp", "attackSpeed", "armor", "restoreHp", "critAttack",
         "critDamage", "dodge", "moveSpeed", "restoreMp", "coolDown", "skillSpeed", "armorBreak",
         "armorThorns", "attackSuck", "magicSuck", "deathControl", "doppelganger", "manaAura",
         "firendsTimes", "itemTimes", "itemReset", "manaMax", "eyesAbyss", "magicArrow",
         "attackAftershock", "revival", "doubleMagic", "alert", "berserker", "battleRhythm",
         "sacrifice", "attackCoolDown", "attackEnchant", "iceArea", "thunderbolt"]
TILES = {"stat": ((0.2, 0.33, 0.66), (0.09, 0.14, 0.33)),
         "item": ((0.18, 0.52, 0.3), (0.07, 0.22, 0.12)),
         "effect": ((0.46, 0.2, 0.62), (0.19, 0.07, 0.28))}


def group_of(name):
    index = ORDER.index(name)
    if index < 18:
        return "stat"
    if name in ("firendsTimes", "itemTimes", "itemReset"):
        return "item"
    return "effect"


def coverage(shape):
    """Per-pixel coverage (0..1) of a shape, by supersampling inside its bounding box."""
    (x0, y0, x1, y1), inside = shape
    cov = {}
    for py in range(max(0, int(y0) - 1), min(SIZE, int(math.ceil(y1)) + 1)):
        for px in range(max(0, int(x0) - 1), min(SIZE, int(math.ceil(x1)) + 1)):
            hits = 0
            for sy in range(SS):
                for sx in range(SS):
                    if inside(px + (sx + 0.5) / SS, py + (sy + 0.5) / SS):
                        hits += 1
            if hits:
                cov[(px, py)] = hits / (SS * SS)
    return cov


def over(pixels, cov, colour, alpha=1.0):
    r, g, b = colour
    for (x, y), c in cov.items():
        a = c * alpha
        pr, pg, pb, pa = pixels[y][x]
        out_a = a + pa * (1 - a)
        if out_a <= 0:
            continue
        pixels[y][x] = ((r * a + pr * pa * (1 - a)) / out_a, (g * a + pg * pa * (1 - a)) / out_a,
                        (b * a + pb * pa * (1 - a)) / out_a, out_a)


def rounded_square(inset, radius):
    lo, hi = inset, SIZE - inset
    return union(rect(lo + radius, lo, hi - radius, hi), rect(lo, lo + radius, hi, hi - radius),
                 circle(lo + radius, lo + radius, radius), circle(hi - radius, lo + radius, radius),
                 circle(lo + radius, hi - radius, radius), circle(hi - radius, hi - radius, radius))


def grown(shape, by):
    """The shape with a rim `by` pixels wide around it (tested at eight offsets)."""
    (x0, y0, x1, y1), inside = shape
    offsets = [(by * math.cos(a), by * math.sin(a)) for a in
               (i * math.pi / 4 for i in range(8))] + [(0, 0)]
    return ((x0 - by, y0 - by, x1 + by, y1 + by),
            lambda x, y: any(inside(x + dx, y + dy) for dx, dy in offsets))


def icon(name):
    pixels = [[(0.0, 0.0, 0.0, 0.0)] * SIZE for _ in range(SIZE)]
    light, dark = TILES[group_of(name)]
    over(pixels, coverage(rounded_square(1, 11)), (0.95, 0.85, 0.55))
    tile = coverage(rounded_square(3.5, 9))
    for (x, y), c in tile.items():  # a vertical gradient, light at the top
        t = y / SIZE
        over(pixels, {(x, y): c}, tuple(light[i] * (1 - t) + dark[i] * t for i in range(3)))
    symbol = SYMBOLS[name]()
    rim = union(*[s for s, _ in symbol])
    over(pixels, coverage(grown(rim, 1.6)), DARK, 0.85)
    for shape, colour in symbol:
        over(pixels, coverage(shape), colour)
    return pixels


def png(pixels):
    raw = b"".join(b"\x00" + bytes(
        int(round(max(0.0, min(1.0, v)) * 255)) for px in row for v in px) for row in pixels)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def write_icons(folder):
    """Writes every rune's icon into `folder`; returns the file names written."""
    os.makedirs(folder, exist_ok=True)
    names = []
    for name in ORDER:
        with open(os.path.join(folder, f"{name}.png"), "wb") as f:
            f.write(png(icon(name)))
        names.append(f"{name}.png")
    return names


if __name__ == "__main__":
    write_icons(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "sprites"))
