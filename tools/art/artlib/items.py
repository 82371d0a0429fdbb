"""Item icons, profession icons and rarity stars."""

from . import palette as P
from . import symbols as S
from .svg import Svg, circle, line, num, path, rect, rotate, rounded_star_path, stroke_path

ITEM_TYPES = ["Gems", "Coins", "XP", "RocketParts", "TableNails"]
PROFESSIONS = ["Astronomy", "Chemistry", "Physics", "Engineering", "History"]


def gem(cx, cy, s):
    top = cy - s * 0.3
    mid = cy - s * 0.08
    bottom = cy + s * 0.42
    w = s * 0.44
    inner = s * 0.22
    return [path(f"M{num(cx - inner)} {num(top)} H{num(cx + inner)} L{num(cx + w)} {num(mid)} L{num(cx)} "
                 f"{num(bottom)} L{num(cx - w)} {num(mid)} Z", P.CYAN),
            path(f"M{num(cx - inner)} {num(top)} H{num(cx + inner)} L{num(cx + w)} {num(mid)} H{num(cx - w)} Z",
                 P.CYAN_LIGHT),
            path(f"M{num(cx - s * 0.12)} {num(mid)} L{num(cx)} {num(top)} L{num(cx + s * 0.12)} {num(mid)} "
                 f"L{num(cx)} {num(bottom)} Z", "#4ccaf5"),
            path(f"M{num(cx - inner)} {num(top)} L{num(cx - s * 0.12)} {num(mid)} H{num(cx - w)} Z", "#b5ecff"),
            circle(cx - s * 0.2, cy - s * 0.2, s * 0.035, P.WHITE)]


def coin(cx, cy, s):
    r = s * 0.42
    return [circle(cx, cy + s * 0.03, r, P.GOLD),
            circle(cx, cy, r, "#f5b400"),
            circle(cx, cy, r * 0.8, P.YELLOW),
            *S.paw(cx, cy + s * 0.02, s * 0.5, P.GOLD),
            path(f"M{num(cx - r * 0.55)} {num(cy - r * 0.45)} Q{num(cx - r * 0.2)} {num(cy - r * 0.75)} "
                 f"{num(cx + r * 0.2)} {num(cy - r * 0.72)}", stroke=P.YELLOW_LIGHT, stroke_width=s * 0.04,
                 stroke_linecap="round")]


def bulb(cx, cy, s):
    """Experience: a bright idea."""
    rays = []
    for angle in (-60, -30, 0, 30, 60):
        rays.append(line(cx, cy - s * 0.39, cx, cy - s * 0.47, P.YELLOW, s * 0.05,
                         transform=rotate(angle, cx, cy - s * 0.08)))
    glass = (f"M{num(cx - s * 0.1)} {num(cy + s * 0.18)} Q{num(cx - s * 0.12)} {num(cy + s * 0.06)} "
             f"{num(cx - s * 0.2)} {num(cy - s * 0.02)} A{num(s * 0.25)} {num(s * 0.25)} 0 1 1 {num(cx + s * 0.2)} "
             f"{num(cy - s * 0.02)} Q{num(cx + s * 0.12)} {num(cy + s * 0.06)} {num(cx + s * 0.1)} "
             f"{num(cy + s * 0.18)} Z")
    return rays + [path(glass, P.YELLOW),
                   path(f"M{num(cx - s * 0.12)} {num(cy - s * 0.16)} Q{num(cx - s * 0.1)} {num(cy - s * 0.26)} "
                        f"{num(cx)} {num(cy - s * 0.28)}", stroke=P.YELLOW_LIGHT, stroke_width=s * 0.05,
                        stroke_linecap="round"),
                   stroke_path(f"M{num(cx - s * 0.06)} {num(cy + s * 0.16)} V{num(cy + s * 0.02)} "
                               f"L{num(cx)} {num(cy - s * 0.04)} L{num(cx + s * 0.06)} {num(cy + s * 0.02)} "
                               f"V{num(cy + s * 0.16)}", P.ORANGE_DARK, s * 0.035),
                   rect(cx - s * 0.12, cy + s * 0.2, s * 0.24, s * 0.08, P.METAL, rx=s * 0.03),
                   rect(cx - s * 0.11, cy + s * 0.29, s * 0.22, s * 0.07, P.METAL_DARK, rx=s * 0.03),
                   rect(cx - s * 0.06, cy + s * 0.37, s * 0.12, s * 0.06, P.METAL_DARK, rx=s * 0.03)]


def rocket_part(cx, cy, s):
    """A rocket part: a red fin bolted to a strip of hull, in front of a gear."""
    items = S.gear(cx + s * 0.2, cy + s * 0.16, s * 0.56, P.METAL, P.METAL_DARK)
    fin = (f"M{num(cx + s * 0.04)} {num(cy - s * 0.42)} Q{num(cx - s * 0.14)} {num(cy - s * 0.06)} "
           f"{num(cx - s * 0.4)} {num(cy + s * 0.28)} Q{num(cx - s * 0.42)} {num(cy + s * 0.38)} "
           f"{num(cx - s * 0.32)} {num(cy + s * 0.38)} H{num(cx + s * 0.04)} Z")
    items += [path(fin, P.RED, stroke=P.RED_DARK, stroke_width=s * 0.03, stroke_linejoin="round"),
              path(f"M{num(cx - s * 0.02)} {num(cy - s * 0.26)} Q{num(cx - s * 0.14)} {num(cy - s * 0.02)} "
                   f"{num(cx - s * 0.3)} {num(cy + s * 0.22)}", stroke="#ff8a80", stroke_width=s * 0.04,
                   stroke_linecap="round"),
              rect(cx + s * 0.02, cy - s * 0.44, s * 0.14, s * 0.86, "#eef2f7", rx=s * 0.04, stroke=P.METAL,
                   stroke_width=s * 0.025)]
    for dy in (-0.3, -0.04, 0.22):
        items.append(circle(cx + s * 0.09, cy + s * dy, s * 0.03, P.METAL_DARK))
    return items


def nail(x, y, length, angle, s):
    head_w = s * 0.28
    shaft_w = s * 0.11
    edge = dict(stroke=P.METAL_DARK, stroke_width=s * 0.025, stroke_linejoin="round")
    items = [path(f"M{num(x - shaft_w / 2)} {num(y)} V{num(y + length)} L{num(x)} {num(y + length + s * 0.12)} "
                  f"L{num(x + shaft_w / 2)} {num(y + length)} V{num(y)} Z", P.METAL_LIGHT, **edge),
             rect(x - shaft_w / 2 + s * 0.02, y + s * 0.04, shaft_w * 0.3, length - s * 0.06, P.WHITE,
                  fill_opacity=0.7),
             rect(x - head_w / 2, y - s * 0.08, head_w, s * 0.1, P.METAL, rx=s * 0.04, **edge)]
    return [f'<g transform="{rotate(angle, x, y + length / 2)}">' + "".join(items) + "</g>"]


def nails(cx, cy, s):
    return (nail(cx - s * 0.12, cy - s * 0.3, s * 0.5, -30, s) + nail(cx + s * 0.12, cy - s * 0.3, s * 0.5, 30, s)
            + nail(cx, cy - s * 0.36, s * 0.56, 0, s))


def item_icon(item_type, size=128):
    svg = Svg(size, size)
    c = size / 2
    s = size
    if item_type == "Gems":
        svg.add(gem(c, c, s))
    elif item_type == "Coins":
        svg.add(coin(c, c, s))
    elif item_type == "XP":
        svg.add(bulb(c, c, s))
    elif item_type == "RocketParts":
        svg.add(rocket_part(c + s * 0.02, c, s * 0.84))
    elif item_type == "TableNails":
        svg.add(nails(c, c, s))
    else:
        raise ValueError(item_type)
    return svg


def badge(cx, cy, r, colour, dark):
    """A round badge with a darker rim at the bottom, the base of every round icon."""
    return [circle(cx, cy + r * 0.06, r, dark), circle(cx, cy, r, colour),
            path(f"M{num(cx - r * 0.62)} {num(cy - r * 0.55)} Q{num(cx)} {num(cy - r * 1.02)} {num(cx + r * 0.62)} "
                 f"{num(cy - r * 0.55)}", stroke=P.WHITE, stroke_width=r * 0.08, stroke_linecap="round",
                 stroke_opacity=0.35)]


def profession_icon(name, size=128):
    colour, dark = P.PROFESSIONS[name]
    svg = Svg(size, size)
    c = size / 2
    detail = {"Astronomy": P.YELLOW, "Chemistry": P.CYAN_LIGHT, "Engineering": colour, "History": colour}.get(name)
    svg.add(badge(c, c - size * 0.02, size * 0.44, colour, dark))
    svg.add(S.profession_symbol(name, c, c - size * 0.02, size * 0.62, P.WHITE, detail))
    return svg


def star(cx, cy, r, filled=True):
    d = rounded_star_path(cx, cy, r, r * 0.48)
    if filled:
        return [path(d, P.STAR, stroke=P.STAR_EDGE, stroke_width=r * 0.16, stroke_linejoin="round")]
    return [path(d, "#c9d1dd", stroke="#a7b2c2", stroke_width=r * 0.16, stroke_linejoin="round")]


def rarity_star(filled=True):
    return Svg(64, 64).add(star(32, 33, 28, filled))


def rarity_stars(count):
    """A row of `count` stars on a canvas three stars wide, centred, so every group scales alike."""
    svg = Svg(192, 64)
    start = 96 - (count - 1) * 30
    for i in range(count):
        svg.add(star(start + i * 60, 33, 27))
    return svg
