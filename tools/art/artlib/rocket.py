"""The rocket in its five building stages and its blueprint, the shop's offer art, the tutorial arrow,
mask and the narrator's portrait."""

from . import dogs
from . import palette as P
from . import symbols as S
from .items import coin, gem, rocket_part
from .svg import Svg, circle, ellipse, group, line, linear_gradient, path, polygon, rect, rounded_star_path, scale, \
    stroke_path, translate

CX = 140
STAGES = 5


def nose_d():
    return f"M{CX} 56 Q{CX + 44} 100 {CX + 40} 180 H{CX - 40} Q{CX - 44} 100 {CX} 56 Z"


def mid_d():
    return f"M{CX - 40} 180 H{CX + 40} V300 H{CX - 40} Z"


def lower_d():
    return f"M{CX - 40} 300 H{CX + 40} L{CX + 34} 430 H{CX - 34} Z"


def fins_d():
    return (f"M{CX - 38} 340 L{CX - 78} 444 Q{CX - 60} 440 {CX - 35} 424 Z "
            f"M{CX + 38} 340 L{CX + 78} 444 Q{CX + 60} 440 {CX + 35} 424 Z")


def nozzle_d():
    return f"M{CX - 24} 430 H{CX + 24} L{CX + 32} 458 H{CX - 32} Z"


def pad_and_tower(stage):
    items = [rect(20, 458, 236, 18, P.METAL_DARK, rx=6), rect(20, 458, 236, 6, P.METAL, rx=3),
             rect(40, 476, 20, 20, P.METAL_DARK), rect(216, 476, 20, 20, P.METAL_DARK),
             ellipse(138, 500, 120, 8, "#000000", fill_opacity=0.15)]
    top = 110
    items += [rect(26, top, 8, 348, "#c0674a"), rect(58, top, 8, 348, "#c0674a")]
    d = []
    for y in range(top, 458 - 20, 36):
        d.append(f"M30 {y} L62 {y + 36} M62 {y} L30 {y + 36} M30 {y} H62")
    items.append(stroke_path(" ".join(d), "#e08a66", 3))
    items += [rect(20, top - 12, 52, 14, "#9a4d35", rx=4), circle(46, top - 18, 5, P.RED if stage < 5 else P.GREEN)]
    arm_y = 210 if stage < 5 else 150
    items += [rect(66, arm_y, 34 if stage < 5 else 14, 10, "#9a4d35", rx=3)]
    return items


def skeleton():
    """The bare frame of ribs before any panel is on."""
    items = [stroke_path(f"M{CX - 40} 430 V180 Q{CX - 44} 100 {CX} 56 Q{CX + 44} 100 {CX + 40} 180 V430",
                         P.METAL_LIGHT, 5, stroke_dasharray="10 8"),
             line(CX, 70, CX, 430, P.METAL_LIGHT, 3, stroke_dasharray="6 10")]
    for y in (180, 240, 300, 360, 430):
        items.append(line(CX - 40, y, CX + 40, y, P.METAL, 6))
    return items


def rocket_items(stage):
    items = pad_and_tower(stage) + skeleton()
    hull = "#eef2f7"
    edge = P.METAL
    if stage >= 2:
        items += [path(lower_d(), hull, stroke=edge, stroke_width=3), path(nozzle_d(), P.METAL_DARK),
                  *[circle(CX + dx, 320 + dy, 3, P.METAL) for dx in (-28, 28) for dy in (0, 90)]]
    if stage >= 3:
        items += [path(mid_d(), hull, stroke=edge, stroke_width=3), path(fins_d(), P.RED, stroke=P.RED_DARK,
                                                                         stroke_width=3, stroke_linejoin="round"),
                  rect(CX - 40, 296, 80, 8, P.METAL_LIGHT)]
    if stage >= 4:
        items += [path(nose_d(), hull if stage < 5 else P.RED, stroke=edge if stage < 5 else P.RED_DARK,
                       stroke_width=3),
                  circle(CX, 226, 22, P.SKY_BLUE, stroke="#2d6fb3", stroke_width=6),
                  path(f"M{CX - 10} 216 Q{CX - 4} 210 {CX + 4} 212", stroke=P.WHITE, stroke_width=4,
                       stroke_linecap="round")]
    if stage >= 5:
        items += [rect(CX - 40, 330, 80, 14, P.BLUE), rect(CX - 40, 350, 80, 6, P.BLUE),
                  *S.paw(CX, 392, 34, P.ORANGE),
                  line(CX, 56, CX, 24, P.METAL_DARK, 3), path(f"M{CX} 24 H{CX + 28} L{CX + 22} 31 L{CX + 28} 38 "
                                                              f"H{CX} Z", P.GREEN),
                  path(rounded_star_path(206, 92, 12, 5, 4), P.YELLOW), path(rounded_star_path(78, 60, 9, 4, 4),
                                                                              P.YELLOW),
                  path(rounded_star_path(220, 250, 8, 3.5, 4), P.YELLOW)]
    if 2 <= stage <= 4:
        # Work in progress: a crane hook and a crate of parts at the pad.
        items += [rect(196, 426, 44, 32, P.WOOD, rx=4), line(196, 442, 240, 442, P.WOOD_DARK, 3),
                  group(S.gear(218, 416, 26, P.METAL, P.METAL_DARK))]
    return items


def rocket_stage(stage):
    return Svg(128, 256, (0, 0, 256, 512)).add(rocket_items(stage))


def blueprint():
    svg = Svg(128, 256, (0, 0, 256, 512))
    svg.add(rect(0, 0, 256, 512, "#1d4f9a", rx=20))
    grid = []
    for x in range(16, 256, 16):
        grid.append(f"M{x} 8 V504")
    for y in range(16, 512, 16):
        grid.append(f"M8 {y} H248")
    svg.add(path(" ".join(grid), stroke="#4f82cf", stroke_width=1, stroke_opacity=0.6))
    ink = "#e6f0ff"
    for d in (nose_d(), mid_d(), lower_d(), fins_d(), nozzle_d()):
        svg.add(path(d, stroke=ink, stroke_width=3, stroke_linejoin="round"))
    svg.add(circle(CX, 226, 22, "none", stroke=ink, stroke_width=3),
            line(CX, 40, CX, 470, ink, 1.5, stroke_dasharray="8 6"),
            line(224, 56, 224, 458, ink, 2), line(216, 56, 232, 56, ink, 2), line(216, 458, 232, 458, ink, 2),
            line(CX - 40, 484, CX + 40, 484, ink, 2), line(CX - 40, 476, CX - 40, 492, ink, 2),
            line(CX + 40, 476, CX + 40, 492, ink, 2),
            circle(CX, 392, 16, "none", stroke=ink, stroke_width=2, stroke_dasharray="4 4"),
            rect(12, 12, 232, 488, "none", rx=14, stroke=ink, stroke_width=3, stroke_opacity=0.7))
    return svg


# ---------------------------------------------------------------- shop

OFFER_COLOURS = {
    "OfferArt1": ("#4aa8ff", "#2c5fcc"),
    "OfferArt2": ("#a58af5", "#6c4fd0"),
    "OfferArt3": ("#ffb86b", "#e07f22"),
    "OfferArtRandomDog": ("#5fd69a", "#23965a"),
}


def _offer_back(name):
    light, dark = OFFER_COLOURS[name]
    svg = Svg(240, 160, (0, 0, 480, 320))
    svg.define(linear_gradient(f"{name}Fill", [(0, light), (1, dark)]))
    svg.add(rect(0, 0, 480, 320, f"url(#{name}Fill)", rx=36),
            S.sunburst(240, 170, 30, 320, 16, P.WHITE, fill_opacity=0.1),
            circle(240, 170, 110, P.WHITE, fill_opacity=0.12))
    return svg


def _at(items, x, y, k):
    return group(items, transform=f"{translate(x, y)} {scale(k)}")


def offer_art(name):
    svg = _offer_back(name)
    if name == "OfferArt1":
        svg.add(_at(coin(0, 0, 120), 150, 210, 1), _at(coin(0, 0, 120), 190, 180, 1),
                _at(gem(0, 0, 180), 300, 160, 1))
    elif name == "OfferArt2":
        svg.add(path("M160 270 Q140 170 210 140 H270 Q340 170 320 270 Z", "#8a5a33"),
                path("M200 140 Q240 110 280 140 Z", "#6e4526"), rect(198, 132, 84, 16, P.YELLOW, rx=8),
                _at(gem(0, 0, 90), 240, 216, 1), _at(gem(0, 0, 70), 160, 90, 1), _at(gem(0, 0, 60), 330, 96, 1),
                _at(rocket_part(0, 0, 90), 370, 230, 1))
    elif name == "OfferArt3":
        svg.add(rect(130, 170, 220, 110, P.WOOD, rx=14), rect(130, 170, 220, 26, P.WOOD_DARK),
                path("M130 170 Q130 100 240 100 Q350 100 350 170 Z", P.WOOD_LIGHT),
                rect(226, 150, 28, 40, P.YELLOW, rx=6), circle(240, 170, 6, P.GOLD),
                _at(gem(0, 0, 80), 180, 110, 1), _at(gem(0, 0, 100), 250, 84, 1), _at(gem(0, 0, 70), 310, 116, 1),
                _at(coin(0, 0, 60), 150, 260, 1), _at(coin(0, 0, 60), 340, 260, 1),
                _at(S.rocket(0, 0, 120, P.WHITE, P.SKY_BLUE), 400, 110, 1))
    elif name == "OfferArtRandomDog":
        svg.add(rect(160, 120, 160, 150, "#3b4a60", rx=18), rect(150, 100, 180, 40, "#4d6280", rx=14),
                rect(228, 100, 24, 170, P.YELLOW), circle(240, 200, 44, P.WHITE), S.question(240, 200, 70, P.INK),
                _at(S.paw(0, 0, 60, P.WHITE), 110, 110, 1), _at(S.paw(0, 0, 50, P.WHITE), 380, 220, 1),
                path(rounded_star_path(380, 90, 16, 7, 4), P.YELLOW_LIGHT),
                path(rounded_star_path(100, 240, 12, 5, 4), P.YELLOW_LIGHT))
    return svg


# ---------------------------------------------------------------- tutorial

def tutorial_arrow():
    pts = S.arrow_shape(64, 64, 112)
    shadow = [(x, y + 6) for x, y in pts]
    return Svg(128, 128).add(polygon(shadow, "#000000", fill_opacity=0.2, stroke="#000000", stroke_width=10,
                                     stroke_linejoin="round", stroke_opacity=0.2),
                             polygon(pts, P.YELLOW, stroke=P.WHITE, stroke_width=8, stroke_linejoin="round"),
                             rect(48, 18, 8, 40, P.YELLOW_LIGHT, rx=4, fill_opacity=0.8))


# The same arrow turned to point up, left or right, for an arrow that stands below or beside its control.
_ARROW_TURNS = {
    "Up": lambda x, y: (x, 128 - y),
    "Left": lambda x, y: (128 - y, x),
    "Right": lambda x, y: (y, 128 - x),
}


def tutorial_arrow_turned(direction):
    turn = _ARROW_TURNS[direction]
    pts = [turn(x, y) for x, y in S.arrow_shape(64, 64, 112)]
    shadow = [(x, y + 6) for x, y in pts]
    shine = [turn(x, y) for x, y in ((48, 18), (56, 18), (56, 58), (48, 58))]
    return Svg(128, 128).add(polygon(shadow, "#000000", fill_opacity=0.2, stroke="#000000", stroke_width=10,
                                     stroke_linejoin="round", stroke_opacity=0.2),
                             polygon(pts, P.YELLOW, stroke=P.WHITE, stroke_width=8, stroke_linejoin="round"),
                             polygon(shine, P.YELLOW_LIGHT, fill_opacity=0.8))


def tutorial_mask():
    """A dark sheet with a round hole to lay over the screen around the control to tap, open upwards in a
    column where the tutorial's arrow points down at the control (the ring stops at the column)."""
    return Svg(256, 256).add(path("M0 0 H256 V256 H0 Z M63 0 V102 A70 70 0 1 0 193 102 V0 Z",
                                  "#0b1220", fill_opacity=0.72, fill_rule="evenodd"),
                             path("M63 97 A72 72 0 1 0 193 97", stroke=P.YELLOW, stroke_width=6))


NARRATOR = dict(breed="Narrator", fur="#b7bcc4", fur2="#f5f6f8", ear="#8f96a1", ears="floppy", tail="wag",
                brows=True, beard=True)


def narrator_portrait():
    svg = Svg(256, 256)
    svg.define(linear_gradient("NarratorSky", [(0, "#4aa8ff"), (1, "#2c5fcc")]))
    svg.add(circle(128, 128, 124, "url(#NarratorSky)"), circle(128, 128, 116, "none", stroke=P.WHITE,
                                                                stroke_width=8, stroke_opacity=0.6))
    coat = [path("M35 210 Q56 172 128 168 Q200 172 221 210 A124 124 0 0 1 35 210 Z", P.WHITE),
            path("M128 172 L100 178 L124 236 Z", P.WELL), path("M128 172 L156 178 L132 236 Z", P.WELL),
            path("M112 176 L128 204 L144 176 Z", P.BLUE), rect(160, 206, 26, 6, P.RED, rx=3),
            rect(162, 196, 4, 16, P.INK, rx=2), rect(170, 192, 4, 20, P.GREEN, rx=2)]
    head = dogs.draw_head(NARRATOR, "Physics")
    svg.add(group(coat), group(head, transform=f"{translate(128 - 128 * 1.1, 150 - 128 * 1.1 - 10)} {scale(1.1)}"))
    return svg
