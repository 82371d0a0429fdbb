"""The laboratory: a backdrop of ten bays (an end wall on each side and one bay behind each of the eight
tables), the work table with one decoration per profession, and the small world sprites of a table (icon
background, lock, finished bubble, countdown background)."""

import math

from . import palette as P
from . import symbols as S
from .items import coin
from .svg import Svg, circle, ellipse, gear_path, group, line, linear_gradient, num, path, polygon, rect, \
    rotate, rounded_star_path, stroke_path, translate

BAY_WIDTH = 256
BAY_HEIGHT = 384
BAYS = 10
CEILING_BOTTOM = 36
TRIM = 236
FLOOR_TOP = 300


# ---------------------------------------------------------------- backdrop

def continuous(x0, x1):
    """Bands that run through every bay: ceiling, wall, wainscot, floor and the ceiling pipes."""
    w = x1 - x0
    items = [rect(x0, 0, w, CEILING_BOTTOM, P.CEILING),
             rect(x0, CEILING_BOTTOM, w, TRIM - CEILING_BOTTOM, P.WALL),
             rect(x0, TRIM, w, 6, P.WALL_TRIM),
             rect(x0, TRIM + 6, w, FLOOR_TOP - TRIM - 6, P.WALL_DARK),
             rect(x0, FLOOR_TOP - 6, w, 8, "#1f2b3d"),
             rect(x0, FLOOR_TOP + 2, w, BAY_HEIGHT - FLOOR_TOP - 2, P.FLOOR)]
    for y in (322, 348, 372):
        items.append(rect(x0, y, w, 7, P.FLOOR_STRIPE))
    items.append(rect(x0, 14, w, 9, P.METAL_DARK))
    items.append(rect(x0, 15, w, 3, P.METAL))
    items.append(rect(x0, 26, w, 5, "#5a6a80"))
    start = int(math.floor(x0 / 64)) * 64
    for x in range(start, x1 + 1, 64):
        if x0 <= x <= x1:
            items.append(rect(x - 4, 12, 8, 13, P.METAL, rx=2))
    return items


def lamp(cx):
    return [line(cx, CEILING_BOTTOM, cx, 54, "#1f2b3d", 3),
            polygon([(cx - 22, 74), (cx + 22, 74), (cx + 12, 54), (cx - 12, 54)], P.METAL_DARK),
            ellipse(cx, 74, 22, 4, P.YELLOW_LIGHT),
            polygon([(cx - 22, 76), (cx + 22, 76), (cx + 70, TRIM), (cx - 70, TRIM)], P.YELLOW_LIGHT,
                    fill_opacity=0.06)]


def night_window(x0, ident, scene):
    """A tall window onto the night outside: stars, hills and what the humans left behind."""
    wx, wy, ww, wh = x0 + 40, 70, 176, 150
    items = [rect(wx - 8, wy - 8, ww + 16, wh + 16, P.WALL_TRIM, rx=14),
             rect(wx, wy, ww, wh, f"url(#{ident})", rx=8)]
    for i, (sx, sy, r) in enumerate(((20, 18, 1.6), (60, 34, 1.2), (96, 14, 1.8), (140, 30, 1.3), (160, 12, 1.1),
                                     (30, 56, 1.1), (118, 52, 1.5), (76, 70, 1.0), (150, 64, 1.2))):
        items.append(circle(wx + sx, wy + sy, r, P.WHITE, fill_opacity=0.9 if i % 2 else 0.6))
    hills = (f"M{wx} {wy + wh - 30} Q{wx + 40} {wy + wh - 52} {wx + 80} {wy + wh - 34} "
             f"Q{wx + 130} {wy + wh - 60} {wx + ww} {wy + wh - 36} V{wy + wh} H{wx} Z")
    if scene == "moon":
        items += [circle(wx + 130, wy + 42, 20, "#f3f0d8"), circle(wx + 124, wy + 36, 5, "#dcd6b4"),
                  circle(wx + 138, wy + 50, 3.5, "#dcd6b4"),
                  path(hills, "#1d3a4a"),
                  rect(wx + 20, wy + wh - 52, 14, 30, "#15293a"), rect(wx + 38, wy + wh - 44, 10, 22, "#15293a"),
                  rect(wx + 24, wy + wh - 46, 3, 4, P.YELLOW, fill_opacity=0.8)]
    elif scene == "launch":
        # The launch pad the humans left from: tower, a rocket climbing away, smoke at the pad.
        base = wy + wh
        items += [path(hills, "#1d3a4a"),
                  rect(wx + 100, base - 92, 8, 80, "#8a5a3a"),
                  stroke_path(f"M{wx + 100} {base - 86} L{wx + 108} {base - 74} M{wx + 108} {base - 86} "
                              f"L{wx + 100} {base - 74} M{wx + 100} {base - 62} L{wx + 108} {base - 50} "
                              f"M{wx + 108} {base - 62} L{wx + 100} {base - 50} M{wx + 100} {base - 38} "
                              f"L{wx + 108} {base - 26} M{wx + 108} {base - 38} L{wx + 100} {base - 26}", "#c98a55",
                              1.5),
                  rect(wx + 86, base - 14, 52, 6, "#5b6b82"),
                  stroke_path(f"M{wx + 120} {base - 20} Q{wx + 122} {wy + 80} {wx + 138} {wy + 36}", P.WHITE, 5,
                              stroke_opacity=0.35),
                  *[circle(wx + 104 + dx, base - 16 + dy, r, "#c9d3e0", fill_opacity=0.8)
                    for dx, dy, r in ((0, 0, 9), (16, -4, 11), (34, 0, 9), (24, 4, 8))],
                  group(S.rocket(wx + 140, wy + 28, 30, P.WHITE, P.SKY_BLUE), transform=rotate(20, wx + 140, wy + 28)),
                  polygon([(wx + 133, wy + 40), (wx + 138, wy + 56), (wx + 142, wy + 42)], P.ORANGE)]
    elif scene == "earth":
        items += [circle(wx + 52, wy + 48, 26, "#3d7eff"),
                  path(f"M{wx + 36} {wy + 34} q10 -6 16 2 q6 10 -4 14 q-8 4 -12 -4 Z", P.GREEN),
                  path(f"M{wx + 58} {wy + 56} q10 -4 14 4 q-2 10 -12 8 Z", P.GREEN),
                  path(hills, "#1d3a4a"),
                  stroke_path(f"M{wx + 120} {wy + wh - 40} Q{wx + 130} {wy + 80} {wx + 160} {wy + 20}", P.WHITE,
                              3, stroke_opacity=0.3, stroke_dasharray="6 6")]
    # Window bars and sill.
    items += [rect(wx + ww / 2 - 3, wy, 6, wh, P.WALL_TRIM), rect(wx, wy + wh / 2 - 3, ww, 6, P.WALL_TRIM),
              rect(wx - 14, wy + wh + 6, ww + 28, 10, P.METAL, rx=4)]
    return items


def door(x0):
    return [rect(x0 + 70, 96, 120, 204, "#3a4c66", rx=8), rect(x0 + 78, 104, 104, 196, "#46597a", rx=6),
            circle(x0 + 130, 150, 22, P.WALL_TRIM), circle(x0 + 130, 150, 16, "#6fa3d8"),
            rect(x0 + 160, 200, 14, 6, P.METAL_LIGHT, rx=3),
            rect(x0 + 98, 68, 64, 18, P.GREEN, rx=4), polygon([(x0 + 120, 72), (x0 + 112, 77), (x0 + 120, 82)],
                                                              P.WHITE),
            rect(x0 + 124, 75, 24, 4, P.WHITE, rx=2),
            rect(x0 + 196, 150, 22, 30, P.METAL_DARK, rx=4), circle(x0 + 207, 160, 4, P.RED),
            circle(x0 + 207, 171, 4, P.GREEN)]


def shelves(x0):
    items = []
    for y in (120, 190):
        items.append(rect(x0 + 30, y, 196, 8, P.WOOD, rx=3))
        items.append(rect(x0 + 40, y + 8, 6, 12, P.WOOD_DARK))
        items.append(rect(x0 + 210, y + 8, 6, 12, P.WOOD_DARK))
    colours = [P.GREEN, P.CYAN, P.VIOLET, P.ORANGE, P.PINK]
    for i, x in enumerate(range(44, 120, 26)):
        items.append(group(S.flask(x0 + x, 102, 34, "#dbe7f5", colours[i % len(colours)])))
    for i, (x, h, c) in enumerate(((132, 44, P.RED), (144, 40, P.BLUE), (156, 46, P.YELLOW), (168, 38, P.GREEN),
                                   (180, 42, P.VIOLET))):
        items.append(rect(x0 + x, 120 - h, 11, h, c, rx=2))
    items.append(rect(x0 + 196, 92, 22, 28, P.METAL, rx=4))
    for i, x in enumerate(range(44, 210, 34)):
        items.append(rect(x0 + x, 158, 26, 32, "#cfd8e4", rx=5))
        items.append(rect(x0 + x + 4, 168, 18, 18, colours[(i + 2) % len(colours)], rx=3, fill_opacity=0.7))
    return items


def console(x0):
    items = [rect(x0 + 28, 84, 200, 120, "#24324a", rx=10)]
    for i, (sx, sw) in enumerate(((40, 84), (132, 84))):
        items.append(rect(x0 + sx, 96, sw, 60, "#15314a", rx=6))
        pts = " ".join(f"{num(x0 + sx + 6 + k * 12)},{num(140 - 26 * abs(math.sin((k + i * 3) * 0.9)))}"
                       for k in range(7))
        items.append(f'<polyline points="{pts}" fill="none" stroke="{P.GREEN if i == 0 else P.CYAN}" '
                     f'stroke-width="3" stroke-linejoin="round" stroke-linecap="round"/>')
    for k in range(8):
        items.append(circle(x0 + 48 + k * 22, 178, 5, (P.RED, P.YELLOW, P.GREEN, P.CYAN)[k % 4]))
    items += [rect(x0 + 40, 192, 176, 6, P.METAL_DARK, rx=3),
              rect(x0 + 20, 204, 216, 28, P.METAL_DARK, rx=6), rect(x0 + 20, 204, 216, 8, P.METAL, rx=4)]
    for k in range(10):
        items.append(rect(x0 + 32 + k * 20, 216, 14, 8, "#3b4a60", rx=2))
    return items


def blackboard(x0):
    items = [rect(x0 + 24, 76, 208, 140, P.WOOD_DARK, rx=8), rect(x0 + 32, 84, 192, 124, "#2e5b48", rx=4)]
    chalk = "#e8f3ec"
    items.append(group(S.rocket(x0 + 86, 146, 80, "none"), stroke=chalk, stroke_width=2.5, fill="none"))
    for i in range(4):
        y = 104 + i * 22
        items.append(stroke_path(f"M{x0 + 134} {y} q8 -8 16 0 t16 0 M{x0 + 176} {y - 4} h12 M{x0 + 196} {y - 6} "
                                 f"l8 8 M{x0 + 204} {y - 6} l-8 8", chalk, 2.5))
    items += [stroke_path(f"M{x0 + 50} 196 Q{x0 + 90} 150 {x0 + 120} 188", chalk, 2, stroke_dasharray="4 5"),
              rect(x0 + 150, 210, 24, 6, P.WHITE, rx=2), rect(x0 + 180, 210, 18, 6, P.YELLOW_LIGHT, rx=2)]
    return items


def racks(x0):
    items = []
    for rx_ in (36, 136):
        items.append(rect(x0 + rx_, 72, 84, 168, "#24324a", rx=8))
        for k in range(6):
            y = 84 + k * 25
            items.append(rect(x0 + rx_ + 8, y, 68, 19, "#34465f", rx=3))
            items.append(circle(x0 + rx_ + 18, y + 9.5, 3.5, (P.GREEN, P.CYAN, P.YELLOW, P.GREEN, P.RED, P.CYAN)[k]))
            items.append(rect(x0 + rx_ + 30, y + 7, 38, 5, "#4d6280", rx=2))
    return items


def poster_and_clock(x0):
    items = [rect(x0 + 30, 84, 110, 140, P.CARD, rx=8), rect(x0 + 38, 92, 94, 96, "#233a66", rx=4),
             circle(x0 + 85, 140, 26, P.ORANGE), *S.paw(x0 + 85, 142, 34, P.WHITE),
             ellipse(x0 + 85, 140, 42, 10, "none", stroke=P.YELLOW, stroke_width=3,
                     transform=rotate(-15, x0 + 85, 140)),
             rect(x0 + 48, 198, 74, 8, P.INK, rx=4), rect(x0 + 56, 210, 58, 6, P.MUTED, rx=3)]
    cx, cy = x0 + 190, 112
    items += [circle(cx, cy, 30, P.METAL_DARK), circle(cx, cy, 25, P.CARD)]
    for k in range(12):
        a = math.radians(k * 30)
        items.append(circle(cx + 19 * math.cos(a), cy + 19 * math.sin(a), 1.8, P.INK))
    items += [line(cx, cy, cx, cy - 16, P.INK, 3), line(cx, cy, cx + 11, cy + 4, P.INK, 3), circle(cx, cy, 3, P.RED),
              rect(x0 + 172, 170, 36, 60, P.GREEN_DARK, rx=8), ellipse(x0 + 190, 170, 26, 14, P.GREEN),
              ellipse(x0 + 178, 158, 10, 18, P.GREEN, transform=rotate(-25, x0 + 178, 158)),
              ellipse(x0 + 202, 156, 10, 18, P.GREEN, transform=rotate(25, x0 + 202, 156))]
    return items


def plant(x):
    return [rect(x - 18, 256, 36, 40, "#c0674a", rx=6), rect(x - 22, 252, 44, 10, "#9a4d35", rx=4),
            ellipse(x - 14, 232, 10, 24, P.GREEN, transform=rotate(-25, x - 14, 232)),
            ellipse(x + 14, 230, 10, 24, P.GREEN, transform=rotate(25, x + 14, 230)),
            ellipse(x, 222, 10, 28, P.GREEN_DARK)]


def lockers(x0):
    items = []
    for k in range(3):
        lx = x0 + 36 + k * 62
        items += [rect(lx, 96, 56, 200, "#4a6285", rx=6), rect(lx + 8, 110, 40, 4, "#3a4f6e", rx=2),
                  rect(lx + 8, 120, 40, 4, "#3a4f6e", rx=2), rect(lx + 8, 130, 40, 4, "#3a4f6e", rx=2),
                  rect(lx + 42, 190, 6, 22, P.METAL_LIGHT, rx=3)]
    items += [rect(x0 + 226, 200, 16, 40, P.RED, rx=6), rect(x0 + 230, 192, 8, 10, P.INK, rx=2)]
    return items


def bay_items(index, ident_prefix):
    x0 = index * BAY_WIDTH
    items = []
    if index == 0:
        items += door(x0)
    elif index == 1:
        items += shelves(x0)
    elif index == 2:
        items += night_window(x0, f"{ident_prefix}Sky", "moon")
    elif index == 3:
        items += console(x0)
    elif index == 4:
        items += blackboard(x0)
    elif index == 5:
        items += night_window(x0, f"{ident_prefix}Sky", "launch")
    elif index == 6:
        items += racks(x0)
    elif index == 7:
        items += poster_and_clock(x0)
    elif index == 8:
        items += night_window(x0, f"{ident_prefix}Sky", "earth") + plant(x0 + 230)
    elif index == 9:
        items += lockers(x0)
    if index in (1, 3, 4, 6, 7):
        items += lamp(x0 + BAY_WIDTH / 2)
    return items


def sky_gradient(ident):
    return linear_gradient(ident, [(0, "#0f1a30"), (0.6, "#233a66"), (1, "#3d5a8a")])


def backdrop_bay(index):
    x0 = index * BAY_WIDTH
    svg = Svg(128, 192, (x0, 0, BAY_WIDTH, BAY_HEIGHT))
    svg.define(sky_gradient("BaySky"))
    svg.add(continuous(x0, x0 + BAY_WIDTH), bay_items(index, "Bay"))
    return svg


def backdrop_whole():
    svg = Svg(1280, 192, (0, 0, BAY_WIDTH * BAYS, BAY_HEIGHT))
    svg.define(sky_gradient("BaySky"))
    svg.add(continuous(0, BAY_WIDTH * BAYS))
    for index in range(BAYS):
        svg.add(bay_items(index, "Bay"))
    return svg


# ---------------------------------------------------------------- table and decorations

TABLE_W, TABLE_H = 256, 224
TOP = 104  # the table top where decorations stand


def table_items():
    return [ellipse(128, 218, 116, 6, "#000000", fill_opacity=0.18),
            rect(26, TOP + 22, 14, 92, P.METAL_DARK, rx=4), rect(216, TOP + 22, 14, 92, P.METAL_DARK, rx=4),
            rect(36, TOP + 18, 184, 56, "#4d5c73"), rect(36, TOP + 70, 184, 4, "#3f4d62"),
            rect(26, TOP + 82, 204, 8, P.METAL_DARK, rx=4),
            rect(150, TOP + 22, 66, 60, P.METAL, rx=6), rect(156, TOP + 30, 54, 20, P.METAL_LIGHT, rx=4),
            rect(156, TOP + 55, 54, 20, P.METAL_LIGHT, rx=4), rect(175, TOP + 38, 16, 5, P.METAL_DARK, rx=2.5),
            rect(175, TOP + 63, 16, 5, P.METAL_DARK, rx=2.5),
            rect(8, TOP + 4, 240, 20, P.WOOD_DARK, rx=8), rect(8, TOP, 240, 18, P.WOOD, rx=8),
            rect(16, TOP + 3, 224, 4, P.WOOD_LIGHT, rx=2)]


def addon_items(profession):
    colour, dark = P.PROFESSIONS[profession]
    t = TOP
    if profession == "Astronomy":
        return [line(30, t, 44, t - 36, P.INK, 5), line(58, t, 44, t - 36, P.INK, 5), line(44, t, 44, t - 36, P.INK, 4),
                group([rect(20, t - 60, 56, 18, colour, rx=9), rect(70, t - 64, 12, 26, dark, rx=5),
                       rect(14, t - 56, 9, 10, P.METAL_DARK, rx=3)], transform=rotate(-32, 44, t - 44)),
                circle(44, t - 40, 7, P.METAL_DARK),
                rect(186, t - 10, 28, 10, P.METAL_DARK, rx=3), rect(197, t - 26, 6, 18, P.METAL_DARK),
                circle(200, t - 52, 24, "#6c8cff"), path(f"M182 {t - 60} q13 -8 22 4 q-6 13 -20 6 Z", "#9db2ff"),
                ellipse(200, t - 52, 34, 9, "none", stroke=P.YELLOW, stroke_width=4,
                        transform=rotate(-18, 200, t - 52)),
                path(rounded_star_path(236, t - 86, 9, 4), P.YELLOW),
                path(rounded_star_path(176, t - 92, 6, 2.6), P.YELLOW)]
    if profession == "Chemistry":
        return [rect(36, t - 10, 44, 10, P.METAL_DARK, rx=3), path(f"M48 {t - 10} q10 -22 20 0 Z", "#4aa8ff"),
                path(f"M52 {t - 10} q6 -14 12 0 Z", P.CYAN_LIGHT),
                line(42, t - 10, 42, t - 30, P.METAL_DARK, 4), line(74, t - 10, 74, t - 30, P.METAL_DARK, 4),
                rect(38, t - 34, 40, 5, P.METAL_DARK, rx=2),
                *S.flask(58, t - 64, 60, "#dbe7f5", P.GREEN),
                circle(66, t - 98, 4, P.GREEN, fill_opacity=0.6), circle(54, t - 100, 3, P.GREEN, fill_opacity=0.5),
                rect(160, t - 14, 76, 14, P.WOOD, rx=4), rect(160, t - 44, 76, 8, P.WOOD, rx=3),
                *[item for k, c in enumerate((P.PINK, P.CYAN, P.YELLOW))
                  for item in (rect(170 + k * 22, t - 66, 14, 58, "#dbe7f5", rx=7),
                               rect(170 + k * 22, t - 36, 14, 28, c, rx=7))]]
    if profession == "Physics":
        items = [rect(18, t - 8, 78, 8, P.WOOD_DARK, rx=3), rect(22, t - 76, 6, 70, P.METAL_DARK),
                 rect(86, t - 76, 6, 70, P.METAL_DARK), rect(20, t - 80, 74, 7, P.METAL_DARK, rx=3)]
        for k in range(5):
            bx = 40 + k * 11
            if k == 0:
                items += [line(bx + 12, t - 76, bx - 10, t - 34, P.METAL_LIGHT, 1.5), circle(bx - 10, t - 30, 6, P.METAL)]
            else:
                items += [line(bx, t - 76, bx, t - 34, P.METAL_LIGHT, 1.5), circle(bx, t - 28, 6, P.METAL)]
        items += [path(f"M176 {t} V{t - 30} A18 18 0 0 1 212 {t - 30} V{t}", stroke=P.RED, stroke_width=14,
                       stroke_linecap="butt"),
                  rect(169, t - 12, 14, 12, P.METAL_LIGHT), rect(205, t - 12, 14, 12, P.METAL_LIGHT),
                  group(S.atom(194, t - 76, 44, colour))]
        return items
    if profession == "Engineering":
        return [group([rect(68, t - 70, 10, 44, P.METAL, rx=4),
                       path(gear_wrench_head(73, t - 74), P.METAL, fill_rule="evenodd")],
                      transform=rotate(-20, 73, t - 30)),
                rect(20, t - 32, 70, 32, P.RED, rx=6), rect(20, t - 32, 70, 10, P.RED_DARK, rx=5),
                stroke_path(f"M40 {t - 32} V{t - 44} H70 V{t - 32}", P.INK, 5),
                rect(47, t - 20, 16, 8, P.METAL_LIGHT, rx=3),
                path(gear_path(202, t - 38, 34, 26, 10, 9), colour, fill_rule="evenodd"),
                path(gear_path(232, t - 80, 18, 13, 8, 5), dark, fill_rule="evenodd"),
                rect(150, t - 8, 12, 8, P.METAL_DARK, rx=2), rect(222, t - 8, 12, 8, P.METAL_DARK, rx=2)]
    if profession == "History":
        books = []
        for k, (c, w) in enumerate(((P.RED, 74), (P.BLUE, 68), (P.GREEN, 76), (P.VIOLET, 62))):
            y = t - 14 - k * 14
            books += [rect(16 + (k % 2) * 6, y, w - 8, 14, c, rx=3), rect(20 + (k % 2) * 6, y + 3, w - 18, 3, P.CARD,
                                                                           rx=1.5)]
        return books + [rect(178, t - 10, 36, 10, P.WOOD_DARK, rx=3), rect(193, t - 24, 6, 16, P.WOOD_DARK),
                        circle(196, t - 54, 30, "#4aa8ff"),
                        path(f"M174 {t - 64} q12 -10 22 -2 q6 12 -6 18 q-12 4 -16 -16 Z", P.GREEN),
                        path(f"M204 {t - 42} q12 -4 16 6 q-6 10 -16 4 Z", P.GREEN),
                        path(f"M196 {t - 88} A34 34 0 0 1 196 {t - 20}", stroke=P.WOOD, stroke_width=4),
                        group([rect(120, t - 44, 24, 6, P.WOOD, rx=2), rect(120, t - 6, 24, 6, P.WOOD, rx=2),
                               path(f"M124 {t - 38} L140 {t - 38} L132 {t - 22} L140 {t - 6} L124 {t - 6} "
                                    f"L132 {t - 22} Z", P.YELLOW_LIGHT, stroke=P.METAL, stroke_width=1.5),
                               path(f"M127 {t - 10} L137 {t - 10} L132 {t - 18} Z", P.GOLD)],
                              transform=translate(-82, -56))]
    raise ValueError(profession)


def gear_wrench_head(cx, cy):
    return (f"M{cx - 14} {cy - 4} A16 16 0 1 1 {cx + 14} {cy - 4} L{cx + 6} {cy - 4} L{cx + 6} {cy - 14} "
            f"L{cx - 6} {cy - 14} L{cx - 6} {cy - 4} Z")


def table():
    return Svg(TABLE_W, TABLE_H).add(table_items())


def table_addon(profession):
    return Svg(TABLE_W, TABLE_H).add(addon_items(profession))


def table_with_addon(profession):
    return Svg(TABLE_W, TABLE_H).add(table_items(), addon_items(profession))


def fan():
    svg = Svg(128, 128)
    for k in range(3):
        svg.add(ellipse(64, 34, 16, 30, P.METAL_LIGHT, transform=rotate(k * 120, 64, 64)))
    svg.add(circle(64, 64, 14, P.METAL_DARK), circle(64, 64, 6, P.METAL))
    return svg


# ---------------------------------------------------------------- table icon pieces

def icon_background():
    return Svg(128, 128).add(circle(64, 68, 58, "#000000", fill_opacity=0.2), circle(64, 64, 58, P.WHITE),
                             circle(64, 64, 50, P.WELL))


def lock():
    svg = Svg(128, 128)
    svg.add(path("M40 58 V44 A24 24 0 0 1 88 44 V58", stroke=P.METAL_DARK, stroke_width=12),
            path("M40 58 V44 A24 24 0 0 1 88 44 V58", stroke=P.METAL, stroke_width=6),
            rect(26, 56, 76, 60, P.GOLD, rx=14), rect(26, 52, 76, 56, P.YELLOW, rx=14),
            circle(64, 76, 9, P.INK), rect(60, 78, 8, 18, P.INK, rx=4),
            rect(34, 58, 60, 6, P.YELLOW_LIGHT, rx=3, fill_opacity=0.7))
    return svg


def finished_bubble():
    svg = Svg(128, 144)
    svg.add(ellipse(64, 134, 24, 6, "#000000", fill_opacity=0.15),
            path("M50 112 L64 132 L78 112 Z", P.WHITE),
            circle(64, 64, 56, P.GREEN_DARK), circle(64, 62, 56, P.WHITE), circle(64, 62, 48, "#e8f8ef"),
            *coin(64, 62, 78),
            circle(104, 26, 18, P.GREEN), *S.check(104, 26, 30, P.WHITE))
    return svg


def countdown_background():
    return Svg(192, 56).add(rect(0, 4, 192, 52, "#000000", rx=26, fill_opacity=0.25),
                            rect(0, 0, 192, 52, P.INK, rx=26, fill_opacity=0.92),
                            rect(4, 4, 44, 44, P.WHITE, rx=22, fill_opacity=0.12),
                            *S.clock(26, 26, 36, P.WHITE, P.INK))
