"""The dogs: one look per graphics name (fur, markings, ears, tail, snout) plus an accessory and collar
for the dog's first profession. Every dog is drawn from the same rig of parts, so the large picture, the
icon and the separately animated parts always agree.

Rig: all parts are drawn in one 256 x 256 "rig frame" (the frame of the large picture, y down). Each part's
sprite is a square view of that frame centred on the part's joint, so rotating a part's sprite about its
centre turns it about its joint. RIG below gives the joints and the sprite sizes; generate.py writes them
to Sprites/Dogs/DogRig.json."""

import math

from . import palette as P
from .svg import Svg, circle, ellipse, group, line, num, path, polygon, rect, rotate, rounded_star_path, \
    stroke_path

FRAME = 256
NECK = (128, 128)
BODY = (128, 184)
TAIL = (168, 206)
PAW_LEFT = (106, 158)
PAW_RIGHT = (150, 158)

# Part name -> (joint, sprite size in rig units, draw order). The paw sprite serves both front legs.
RIG = {
    "Tail": (TAIL, 128, 0),
    "Body": (BODY, 176, 1),
    "Paw": (PAW_LEFT, 176, 2),
    "Head": (NECK, 256, 3),
}
RIG_INSTANCES = [("Tail", TAIL), ("Body", BODY), ("Paw", PAW_LEFT), ("Paw", PAW_RIGHT), ("Head", NECK)]

DARK_NOSE = "#2b2118"

# Graphics name -> look. Keys: fur, fur2 (muzzle, chest), ear (ear colour), ears (style), tail (style),
# snout (short/normal/long), plus optional markings.
BREEDS = {
    "dog_01": dict(breed="Beagle", fur="#c98a4b", fur2="#fbf6ef", ear="#7a4a2a", ears="floppy", tail="wag",
                   tail_tip=True, blaze=True, saddle="#3b3330", socks=True, chest=True),
    "dog_02": dict(breed="Siberian Husky", fur="#7d8a9c", fur2="#f5f7fa", ear="#6a7789", ears="pointy", tail="curl",
                   tail_tip=True, husky_mask=True, eye_colour="#4aa8ff", chest=True, socks=True),
    "dog_03": dict(breed="Dachshund", fur="#a4532b", fur2="#c97a4f", ear="#7e3d1f", ears="long", tail="thin",
                   snout="long", body_width=0.86),
    "dog_04": dict(breed="Bernese Mountain Dog", fur="#2f2a2d", fur2="#fbf6ef", ear="#2f2a2d", ears="floppy",
                   tail="plume", tail_tip=True, blaze=True, chest=True, tan="#c27a3c", socks=True),
    "dog_05": dict(breed="Jack Russell Terrier", fur="#f7f3ec", fur2="#fffdf8", ear="#b06a35", ears="folded",
                   tail="stub", eye_patch="#b06a35", head_patch="#b06a35"),
    "dog_06": dict(breed="Border Collie", fur="#2e2b30", fur2="#fbf6ef", ear="#2e2b30", ears="semi", tail="plume",
                   tail_tip=True, blaze=True, chest=True, socks=True),
    "dog_07": dict(breed="Afghan Hound", fur="#e3c08a", fur2="#f4e2c0", ear="#cfa262", ears="silky", tail="curl",
                   snout="long", muzzle="#b08855", topknot="#d6ad6d", body_width=0.9),
    "dog_08": dict(breed="Greyhound", fur="#8c93a0", fur2="#eceef1", ear="#737a88", ears="rose", tail="thin",
                   snout="long", chest=True, body_width=0.82),
    "dog_09": dict(breed="Golden Retriever", fur="#e0a64e", fur2="#f3cf8e", ear="#c98a35", ears="floppy",
                   tail="plume", tongue=True, chest=True),
    "dog_10": dict(breed="Great Dane", fur="#d9a86a", fur2="#e9c595", ear="#b5834c", ears="floppy", tail="thin",
                   muzzle="#3a302c", body_width=1.08),
    "dog_11": dict(breed="Pug", fur="#e6c48f", fur2="#f0d6aa", ear="#3b3331", ears="folded", tail="curl",
                   snout="short", muzzle="#3b3331", wrinkles=True, tongue=True, body_width=1.05),
    "dog_12": dict(breed="Basset Hound", fur="#b8733c", fur2="#fbf6ef", ear="#7a4524", ears="long", tail="wag",
                   tail_tip=True, blaze=True, sleepy=True, saddle="#3b3330", chest=True, socks=True),
    "dog_13": dict(breed="Dalmatian", fur="#fbfbfb", fur2="#ffffff", ear="#fbfbfb", ears="floppy", tail="thin",
                   spots="#2b2b2b"),
    "dog_14": dict(breed="Standard Poodle", fur="#f1c9a0", fur2="#f8dcc0", ear="#e8b886", ears="pompom",
                   tail="pompom", snout="long", topknot="#e8b886", body_width=0.9),
    "dog_15": dict(breed="Miniature Schnauzer", fur="#8b8f96", fur2="#dfe1e4", ear="#6f737a", ears="folded",
                   tail="stub", beard=True, brows=True),
    "dog_16": dict(breed="Samoyed", fur="#fdfdfd", fur2="#f2f3f7", ear="#f2f3f7", ears="pointy", tail="curl",
                   fluffy=True, tongue=True, inner_ear="#ffd3dc"),
    "dog_17": dict(breed="English Bulldog", fur="#f3ede4", fur2="#fffaf2", ear="#a0704a", ears="rose", tail="stub",
                   snout="short", jowls=True, head_patch="#a0704a", body_width=1.12, underbite=True),
    "dog_18": dict(breed="Pembroke Welsh Corgi", fur="#e48b3a", fur2="#fffaf2", ear="#e48b3a", ears="big_pointy",
                   tail="stub", blaze=True, chest=True, socks=True, inner_ear="#ffd3dc", body_width=1.02),
}


def _is_dark(colour):
    r, g, b = (int(colour[i:i + 2], 16) for i in (1, 3, 5))
    return (r * 299 + g * 587 + b * 114) / 1000 < 90


# ---------------------------------------------------------------- tail

def draw_tail(look):
    fur, fur2 = look["fur"], look["fur2"]
    x, y = TAIL
    style = look["tail"]
    outline = P.shade(fur, 0.82)
    if style == "curl":
        d = f"M{x} {y} Q{x + 46} {y} {x + 40} {y - 34} Q{x + 34} {y - 56} {x + 16} {y - 40}"
        width = 16 if look.get("fluffy") else 13
        tip_d = f"M{x + 30} {y - 48} Q{x + 24} {y - 50} {x + 16} {y - 40}"
    elif style == "stub":
        d = f"M{x} {y} Q{x + 16} {y - 6} {x + 22} {y - 18}"
        width = 15
        tip_d = None
    elif style == "plume":
        d = f"M{x} {y} Q{x + 38} {y - 6} {x + 46} {y - 46}"
        width = 20
        tip_d = f"M{x + 43} {y - 34} Q{x + 46} {y - 42} {x + 46} {y - 46}"
    elif style == "thin":
        d = f"M{x} {y} Q{x + 44} {y + 8} {x + 52} {y - 28}"
        width = 8
        tip_d = f"M{x + 51} {y - 18} Q{x + 52} {y - 24} {x + 52} {y - 28}"
    elif style == "pompom":
        d = f"M{x} {y} Q{x + 26} {y - 4} {x + 34} {y - 30}"
        width = 8
        tip_d = None
    else:  # wag
        d = f"M{x} {y} Q{x + 32} {y - 8} {x + 38} {y - 42}"
        width = 12
        tip_d = f"M{x + 36} {y - 30} Q{x + 38} {y - 36} {x + 38} {y - 42}"
    items = [stroke_path(d, outline, width + 3), stroke_path(d, fur, width)]
    if style == "pompom":
        items.append(circle(x + 34, y - 34, 15, look["topknot"]))
        items.append(circle(x + 30, y - 38, 6, P.shade(look["topknot"], 1.25)))
    if look.get("spots"):
        items.append(circle(x + 30, y - 2, 3.5, look["spots"]))
        items.append(circle(x + 46, y - 14, 3, look["spots"]))
    if look.get("tail_tip") and tip_d:
        items.append(stroke_path(tip_d, fur2, width))
    return items


# ---------------------------------------------------------------- body

def draw_body(look, profession):
    fur, fur2 = look["fur"], look["fur2"]
    bw = look.get("body_width", 1.0)
    cx = BODY[0]
    outline = P.shade(fur, 0.82)
    items = []
    # Hind legs: thighs at the sides and feet pointing forward.
    for side in (-1, 1):
        tx = cx + side * 34 * bw
        items.append(ellipse(tx, 214, 26 * bw, 26, outline))
        items.append(ellipse(tx, 213, 24 * bw, 24, fur))
        foot = fur2 if look.get("socks") else fur
        items.append(ellipse(cx + side * 38 * bw, 238, 20, 10, P.shade(foot, 0.86)))
        items.append(ellipse(cx + side * 38 * bw, 237, 19, 9, foot))
    # Torso, chest patch and markings.
    items.append(ellipse(cx, 190, 46 * bw, 56, outline))
    items.append(ellipse(cx, 189, 44 * bw, 54, fur))
    if look.get("saddle"):
        items.append(path(f"M{num(cx - 44 * bw)} 186 Q{num(cx - 40 * bw)} 150 {num(cx - 22 * bw)} 142 "
                          f"Q{num(cx - 30 * bw)} 176 {num(cx - 34 * bw)} 214 Q{num(cx - 44 * bw)} 204 "
                          f"{num(cx - 44 * bw)} 186 Z", look["saddle"]))
        items.append(path(f"M{num(cx + 44 * bw)} 186 Q{num(cx + 40 * bw)} 150 {num(cx + 22 * bw)} 142 "
                          f"Q{num(cx + 30 * bw)} 176 {num(cx + 34 * bw)} 214 Q{num(cx + 44 * bw)} 204 "
                          f"{num(cx + 44 * bw)} 186 Z", look["saddle"]))
    if look.get("chest") or look.get("fluffy"):
        items.append(ellipse(cx, 196, 25 * bw, 38, fur2))
    if look.get("tan"):
        items.append(ellipse(cx - 34 * bw, 222, 10, 8, look["tan"]))
        items.append(ellipse(cx + 34 * bw, 222, 10, 8, look["tan"]))
    if look.get("spots"):
        for sx, sy, r in ((-30, 170, 5), (24, 160, 4), (32, 198, 5), (-14, 214, 4), (-38, 208, 4.5), (8, 230, 3.5),
                          (40, 226, 4)):
            items.append(circle(cx + sx * bw, sy, r, look["spots"]))
    if look.get("head_patch") and look.get("jowls"):
        items.append(ellipse(cx + 28 * bw, 170, 14, 18, look["head_patch"]))
    if look.get("fluffy"):
        for sx in (-36, -18, 0, 18, 36):
            items.append(circle(cx + sx * bw, 150, 14, fur))
    # Collar in the profession's colour with a round tag.
    colour, dark = P.PROFESSIONS[profession]
    items.append(rect(cx - 30, 136, 60, 13, dark, rx=6.5))
    items.append(rect(cx - 30, 135, 60, 11, colour, rx=5.5))
    items.append(circle(cx, 154, 8, P.STAR_EDGE))
    items.append(circle(cx, 153, 7, P.YELLOW))
    items.append(circle(cx, 153, 2.5, P.STAR_EDGE))
    return items


# ---------------------------------------------------------------- front paw

def draw_paw(look, joint):
    fur, fur2 = look["fur"], look["fur2"]
    x, y = joint
    outline = P.shade(fur, 0.82)
    foot = fur2 if look.get("socks") else fur
    items = [rect(x - 13, y - 4, 26, 78, outline, rx=13), rect(x - 12, y - 4, 24, 76, fur, rx=12)]
    if look.get("socks"):
        items.append(rect(x - 12, y + 48, 24, 24, foot, rx=12))
    if look.get("tan"):
        items.append(rect(x - 12, y + 44, 24, 16, look["tan"], rx=6))
    if look.get("spots"):
        items.append(circle(x - 3, y + 22, 3.5, look["spots"]))
        items.append(circle(x + 4, y + 44, 3, look["spots"]))
    items.append(ellipse(x, y + 74, 16, 10, P.shade(foot, 0.86)))
    items.append(ellipse(x, y + 73, 15, 9, foot))
    items.append(line(x - 4, y + 70, x - 4, y + 78, P.shade(foot, 0.7), 2))
    items.append(line(x + 4, y + 70, x + 4, y + 78, P.shade(foot, 0.7), 2))
    return items


# ---------------------------------------------------------------- head

HX, HY = 128, 86


def _ears_behind(look):
    style = look["ears"]
    ear = look["ear"]
    out = P.shade(ear, 0.8)
    items = []
    if style == "floppy":
        for side in (-1, 1):
            ex = HX + side * 46
            items.append(ellipse(ex, 90, 19, 34, out, transform=rotate(-side * 16, ex, 90)))
            items.append(ellipse(ex, 89, 17, 32, ear, transform=rotate(-side * 16, ex, 89)))
            if look.get("spots"):
                items.append(circle(ex + side * 2, 100, 4, look["spots"]))
                items.append(circle(ex - side * 5, 78, 3, look["spots"]))
    elif style == "long":
        for side in (-1, 1):
            ex = HX + side * 44
            items.append(ellipse(ex, 108, 19, 48, out, transform=rotate(-side * 8, ex, 108)))
            items.append(ellipse(ex, 107, 17, 46, ear, transform=rotate(-side * 8, ex, 107)))
    elif style == "silky":
        for side in (-1, 1):
            ex = HX + side * 44
            items.append(ellipse(ex, 116, 23, 58, out, transform=rotate(-side * 6, ex, 116)))
            items.append(ellipse(ex, 115, 21, 56, ear, transform=rotate(-side * 6, ex, 115)))
            for i in range(3):
                sx = ex + side * (i * 7 - 7)
                items.append(stroke_path(f"M{sx} 80 Q{sx + side * 6} 118 {sx} 158", P.shade(ear, 1.25), 3))
    elif style == "pompom":
        for side in (-1, 1):
            ex = HX + side * 48
            for dx, dy, r in ((0, 92, 20), (side * 4, 112, 19), (-side * 4, 74, 15)):
                items.append(circle(ex + dx, dy + 1, r + 1, P.shade(ear, 0.85)))
                items.append(circle(ex + dx, dy, r, ear))
    elif style in ("pointy", "big_pointy", "semi"):
        big = style == "big_pointy"
        for side in (-1, 1):
            base_in = HX + side * (10 if big else 14)
            base_out = HX + side * (48 if big else 44)
            tip = (HX + side * (42 if big else 36), 6 if big else 22)
            inner = look.get("inner_ear", P.shade(ear, 1.3))
            items.append(polygon([(base_in, 56), tip, (base_out, 78)], ear, stroke=P.shade(ear, 0.8), stroke_width=6,
                                 stroke_linejoin="round"))
            mid = ((base_in + base_out) / 2, 68)
            items.append(polygon([(base_in + (mid[0] - base_in) * 0.3, 60), (tip[0] + (mid[0] - tip[0]) * 0.25,
                                  tip[1] + (mid[1] - tip[1]) * 0.25), (base_out - (base_out - mid[0]) * 0.3, 74)],
                                 inner))
            if style == "semi":
                items.append(polygon([tip, (tip[0] - side * 4, tip[1] + 22), (tip[0] + side * 14, tip[1] + 20)],
                                     P.shade(ear, 0.8), stroke=P.shade(ear, 0.8), stroke_width=5,
                                     stroke_linejoin="round"))
    return items


def _ears_front(look):
    style = look["ears"]
    ear = look["ear"]
    items = []
    if style == "folded":
        for side in (-1, 1):
            pts = [(HX + side * 22, 48), (HX + side * 50, 54), (HX + side * 40, 78)]
            items.append(polygon(pts, ear, stroke=P.shade(ear, 0.8), stroke_width=6, stroke_linejoin="round"))
    elif style == "rose":
        for side in (-1, 1):
            ex = HX + side * 42
            items.append(ellipse(ex, 52, 17, 9, P.shade(ear, 0.8), transform=rotate(side * 28, ex, 52)))
            items.append(ellipse(ex, 51, 15, 7.5, ear, transform=rotate(side * 28, ex, 51)))
    return items


def _eyes(look):
    items = []
    dark_fur = _is_dark(look["fur"])
    for side in (-1, 1):
        ex = HX + side * 20
        if dark_fur:
            items.append(circle(ex, 80, 10, P.shade(look["fur"], 1.45)))
        if look.get("eye_colour"):
            items.append(circle(ex, 80, 7.5, look["eye_colour"]))
            items.append(circle(ex, 80, 4, P.EYE))
        else:
            items.append(circle(ex, 80, 7, P.EYE))
        items.append(circle(ex + 2.5, 77.5, 2.4, P.WHITE))
        if look.get("sleepy"):
            items.append(path(f"M{ex - 9} 79 Q{ex} 70 {ex + 9} 79 V72 H{ex - 9} Z", look["fur"]))
            items.append(stroke_path(f"M{ex - 9} 79 Q{ex} 72 {ex + 9} 79", P.shade(look["fur"], 0.7), 2.5))
        if look.get("tan"):
            items.append(ellipse(ex + side * 2, 66, 5, 3.5, look["tan"]))
        if look.get("brows"):
            items.append(path(f"M{ex - 13} 70 Q{ex} 56 {ex + 13} 68 Q{ex} 64 {ex - 13} 70 Z", look["fur2"],
                              stroke=look["fur2"], stroke_width=4, stroke_linejoin="round"))
    return items


def _muzzle(look):
    snout = look.get("snout", "normal")
    colour = look.get("muzzle", look["fur2"])
    items = []
    if look.get("jowls"):
        items.append(ellipse(HX, 108, 44, 24, P.shade(look["fur2"], 0.9)))
        items.append(ellipse(HX, 106, 42, 22, look["fur2"]))
    if snout == "short":
        items.append(ellipse(HX, 103, 25, 15, colour))
    elif snout == "long":
        items.append(ellipse(HX, 106, 21, 21, colour))
    else:
        items.append(ellipse(HX, 104, 24, 17, colour))
    if look.get("wrinkles"):
        wr = P.shade(look["fur"], 0.75)
        items.append(stroke_path(f"M{HX - 12} 62 Q{HX} 56 {HX + 12} 62", wr, 2.5))
        items.append(stroke_path(f"M{HX - 8} 68 Q{HX} 64 {HX + 8} 68", wr, 2.5))
    nose_y = 96 if snout != "long" else 98
    items.append(ellipse(HX, nose_y, 9.5, 7, DARK_NOSE))
    items.append(ellipse(HX - 3, nose_y - 2.5, 3, 1.8, "#5a4a40"))
    mouth = P.shade(colour, 0.45) if not _is_dark(colour) else "#1a1412"
    if look.get("tongue"):
        items.append(ellipse(HX, nose_y + 20, 6.5, 8, P.PINK))
        items.append(line(HX, nose_y + 15, HX, nose_y + 23, "#e06a80", 1.5))
    items.append(stroke_path(f"M{HX} {nose_y + 6} V{nose_y + 11} M{HX - 9} {nose_y + 13} Q{HX} {nose_y + 20} "
                             f"{HX + 9} {nose_y + 13}", mouth, 3))
    if look.get("underbite"):
        items.append(rect(HX - 8, nose_y + 12, 4, 4, P.WHITE, rx=1))
        items.append(rect(HX + 4, nose_y + 12, 4, 4, P.WHITE, rx=1))
    if look.get("beard"):
        items.append(path(f"M{HX - 22} 100 Q{HX - 24} 128 {HX} 132 Q{HX + 24} 128 {HX + 22} 100 "
                          f"Q{HX + 10} 112 {HX} 110 Q{HX - 10} 112 {HX - 22} 100 Z", look["fur2"]))
        items.append(stroke_path(f"M{HX - 6} 104 Q{HX - 16} 104 {HX - 20} 112 M{HX + 6} 104 Q{HX + 16} 104 "
                                 f"{HX + 20} 112", P.shade(look["fur2"], 0.8), 3))
    return items


def _head_shape(look):
    fur = look["fur"]
    outline = P.shade(fur, 0.82)
    items = []
    if look.get("fluffy"):
        for i in range(14):
            a = math.radians(i * 360 / 14)
            items.append(circle(HX + 50 * math.cos(a), HY + 4 + 44 * math.sin(a), 12, P.shade(fur, 0.93)))
    items.append(ellipse(HX, HY + 1, 50, 46, outline))
    items.append(ellipse(HX, HY, 48, 44, fur))
    if look.get("husky_mask"):
        items.append(path(f"M{HX - 46} 92 Q{HX - 40} 66 {HX - 26} 72 Q{HX - 12} 78 {HX - 6} 62 L{HX} 50 "
                          f"L{HX + 6} 62 Q{HX + 12} 78 {HX + 26} 72 Q{HX + 40} 66 {HX + 46} 92 "
                          f"Q{HX + 36} 128 {HX} 130 Q{HX - 36} 128 {HX - 46} 92 Z", look["fur2"]))
    if look.get("blaze"):
        items.append(path(f"M{HX - 5} 48 Q{HX} 44 {HX + 5} 48 L{HX + 10} 84 Q{HX} 90 {HX - 10} 84 Z", look["fur2"]))
    if look.get("head_patch"):
        items.append(ellipse(HX + 30, 62, 18, 14, look["head_patch"], transform=rotate(-20, HX + 30, 62)))
    if look.get("eye_patch"):
        items.append(ellipse(HX - 20, 80, 15, 13, look["eye_patch"]))
    if look.get("spots"):
        for sx, sy, r in ((-30, 60, 4.5), (26, 56, 4), (34, 96, 3.5), (-36, 98, 3), (6, 52, 3)):
            items.append(circle(HX + sx, sy, r, look["spots"]))
    if look.get("topknot"):
        for dx, dy, r in ((-14, 46, 14), (14, 46, 14), (0, 38, 17)):
            items.append(circle(HX + dx, dy, r, look["topknot"]))
        items.append(circle(HX - 4, 32, 6, P.shade(look["topknot"], 1.25)))
    # Soft cheeks.
    items.append(circle(HX - 36, 100, 7, P.PINK, fill_opacity=0.35))
    items.append(circle(HX + 36, 100, 7, P.PINK, fill_opacity=0.35))
    return items


def draw_accessory(profession):
    colour, dark = P.PROFESSIONS[profession]
    if profession == "Engineering":
        return [path(f"M{HX - 46} 52 Q{HX - 46} 10 {HX} 10 Q{HX + 46} 10 {HX + 46} 52 Z", P.YELLOW,
                     stroke=P.GOLD, stroke_width=3, stroke_linejoin="round"),
                rect(HX - 8, 12, 16, 40, P.GOLD, rx=4),
                rect(HX - 56, 46, 112, 12, P.GOLD, rx=6),
                rect(HX - 56, 45, 112, 8, "#ffd75e", rx=4)]
    if profession == "Chemistry":
        items = [rect(HX - 50, 52, 100, 9, "#3b4658", rx=4.5)]
        for side in (-1, 1):
            gx = HX + side * 18
            items += [circle(gx, 56, 15, "#3b4658"), circle(gx, 56, 11, "#7de3b0"),
                      path(f"M{gx - 6} 52 Q{gx - 4} 48 {gx} 48", stroke=P.WHITE, stroke_width=2.5,
                           stroke_linecap="round")]
        return items
    if profession == "Physics":
        items = []
        for side in (-1, 1):
            gx = HX + side * 20
            items.append(circle(gx, 80, 13, P.WHITE, fill_opacity=0.22, stroke=P.INK, stroke_width=3.5))
        items.append(stroke_path(f"M{HX - 7} 79 Q{HX} 74 {HX + 7} 79", P.INK, 3.5))
        items.append(line(HX - 33, 78, HX - 46, 74, P.INK, 3.5))
        items.append(line(HX + 33, 78, HX + 46, 74, P.INK, 3.5))
        return items
    if profession == "Astronomy":
        return [stroke_path(f"M{HX - 44} 70 Q{HX - 44} 36 {HX} 36 Q{HX + 44} 36 {HX + 44} 70", colour, 6),
                stroke_path(f"M{HX} 38 V18", dark, 4),
                path(rounded_star_path(HX, 14, 12, 5.5), P.YELLOW, stroke=P.STAR_EDGE, stroke_width=2,
                     stroke_linejoin="round"),
                circle(HX - 44, 72, 6, dark), circle(HX + 44, 72, 6, dark)]
    if profession == "History":
        return [path(f"M{HX - 28} 44 Q{HX} 54 {HX + 28} 44 V32 H{HX - 28} Z", "#2f3442"),
                polygon([(HX - 52, 30), (HX, 12), (HX + 52, 30), (HX, 48)], "#3b4252", stroke="#2f3442",
                        stroke_width=3, stroke_linejoin="round"),
                stroke_path(f"M{HX} 30 L{HX + 40} 36 V56", P.ORANGE, 3),
                ellipse(HX + 40, 60, 4.5, 7, P.ORANGE),
                circle(HX, 30, 4, P.ORANGE)]
    raise ValueError(profession)


def draw_head(look, profession):
    return (_ears_behind(look) + _head_shape(look) + _eyes(look) + _muzzle(look) + _ears_front(look)
            + draw_accessory(profession))


# ---------------------------------------------------------------- sprites

def part_items(look, profession, part, joint=None):
    if part == "Tail":
        return draw_tail(look)
    if part == "Body":
        return draw_body(look, profession)
    if part == "Paw":
        return draw_paw(look, joint or PAW_LEFT)
    if part == "Head":
        return draw_head(look, profession)
    raise ValueError(part)


def full_items(look, profession, pose="idle"):
    """The whole dog assembled from its parts. The action pose raises the right paw and tilts the head, the
    second frame of a simple two-frame animation."""
    items = []
    for part, joint in RIG_INSTANCES:
        drawn = part_items(look, profession, part, joint)
        if pose == "action" and part == "Paw" and joint == PAW_RIGHT:
            drawn = [group(drawn, transform=rotate(-150, *joint))]
        elif pose == "action" and part == "Head":
            drawn = [group(drawn, transform=rotate(-8, *joint))]
        elif pose == "action" and part == "Tail":
            drawn = [group(drawn, transform=rotate(-18, *joint))]
        items += drawn
    return items


def part_sprite(graphics, profession, part, pixels=None):
    look = BREEDS[graphics]
    joint, size, _ = RIG[part]
    px = pixels or size
    return Svg(px, px, (joint[0] - size / 2, joint[1] - size / 2, size, size)).add(
        part_items(look, profession, part, joint))


def full_sprite(graphics, profession, pose="idle"):
    look = BREEDS[graphics]
    return Svg(192, 192, (0, 0, FRAME, FRAME)).add(full_items(look, profession, pose))


def icon_sprite(graphics, profession):
    """The head alone, framed for round icon slots."""
    look = BREEDS[graphics]
    return Svg(128, 128, (HX - 76, HY - 85, 152, 152)).add(draw_head(look, profession))


def rig_manifest():
    parts = {}
    for name, (joint, size, order) in RIG.items():
        parts[name] = {"Size": size / FRAME, "Order": order}
    instances = []
    for name, joint in RIG_INSTANCES:
        instances.append({"Part": name, "X": round((joint[0] - FRAME / 2) / FRAME, 6),
                          "Y": round((FRAME / 2 - joint[1]) / FRAME, 6)})
    return {
        "About": "2D dog model: each part sprite is <Graphics>DogPart<Part>, square, its centre on the joint. "
                 "Sizes and positions are fractions of the model's width; X right, Y up, from the centre of the "
                 "full picture; draw in list order (later on top).",
        "Parts": parts,
        "Layout": instances,
        "Animations": {
            "Idle": {"Tail": "wag +-12 deg, 1.2 s", "Head": "tilt +-3 deg, 2.4 s"},
            "Action": {"Paw": "second paw swings -40 deg and back, 0.5 s", "Head": "nod 6 deg, 0.5 s",
                       "Tail": "wag +-20 deg, 0.6 s"},
        },
    }
