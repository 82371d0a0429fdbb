"""Glyphs drawn in one colour inside a box (centre cx, cy and size s): the profession symbols and the
button icons share them so that a symbol looks the same everywhere."""

import math

from .svg import circle, ellipse, gear_path, line, num, path, polygon, rect, rotate, rounded_star_path, \
    stroke_path


def planet(cx, cy, s, colour, accent=None):
    r = s * 0.22
    ring = stroke_path(f"M{num(cx - s * 0.42)} {num(cy + s * 0.1)} Q{num(cx)} {num(cy - s * 0.05)} "
                       f"{num(cx + s * 0.42)} {num(cy - s * 0.1)}", colour, s * 0.07)
    ring_back = stroke_path(f"M{num(cx - s * 0.42)} {num(cy + s * 0.1)} Q{num(cx)} {num(cy + s * 0.3)} "
                            f"{num(cx + s * 0.42)} {num(cy - s * 0.1)}", colour, s * 0.07)
    star = path(rounded_star_path(cx + s * 0.3, cy - s * 0.3, s * 0.12, s * 0.05, 4, -90), accent or colour)
    return [ring, circle(cx, cy, r, colour), ring_back, star]


def flask(cx, cy, s, colour, liquid=None):
    neck_w = s * 0.16
    top = cy - s * 0.4
    shoulder = cy - s * 0.08
    bottom = cy + s * 0.38
    half = s * 0.34
    body = (f"M{num(cx - neck_w)} {num(top)} H{num(cx + neck_w)} V{num(shoulder)} "
            f"L{num(cx + half)} {num(bottom - s * 0.08)} Q{num(cx + half + s * 0.03)} {num(bottom)} "
            f"{num(cx + half - s * 0.08)} {num(bottom)} H{num(cx - half + s * 0.08)} "
            f"Q{num(cx - half - s * 0.03)} {num(bottom)} {num(cx - half)} {num(bottom - s * 0.08)} "
            f"L{num(cx - neck_w)} {num(shoulder)} Z")
    items = [path(body, colour),
             rect(cx - neck_w * 1.5, top - s * 0.04, neck_w * 3, s * 0.09, colour, rx=s * 0.04)]
    if liquid:
        level = cy + s * 0.1
        t = (level - shoulder) / (bottom - s * 0.08 - shoulder)
        lx = neck_w + (half - neck_w) * t
        items.append(path(f"M{num(cx - lx)} {num(level)} H{num(cx + lx)} L{num(cx + half - s * 0.02)} "
                          f"{num(bottom - s * 0.09)} Q{num(cx + half)} {num(bottom - s * 0.04)} "
                          f"{num(cx + half - s * 0.09)} {num(bottom - s * 0.04)} H{num(cx - half + s * 0.09)} "
                          f"Q{num(cx - half)} {num(bottom - s * 0.04)} {num(cx - half + s * 0.02)} "
                          f"{num(bottom - s * 0.09)} Z", liquid))
        items.append(circle(cx - s * 0.08, cy + s * 0.22, s * 0.04, colour))
        items.append(circle(cx + s * 0.1, cy + s * 0.16, s * 0.03, colour))
    return items


def atom(cx, cy, s, colour):
    w = s * 0.07
    orbit = []
    for angle in (0, 60, 120):
        orbit.append(ellipse(cx, cy, s * 0.42, s * 0.16, "none", stroke=colour, stroke_width=w,
                             transform=rotate(angle, cx, cy)))
    return orbit + [circle(cx, cy, s * 0.1, colour)]


def gear(cx, cy, s, colour, hole_colour=None):
    items = [path(gear_path(cx, cy, s * 0.44, s * 0.33, 8, 0 if hole_colour else s * 0.13), colour,
                  fill_rule="evenodd")]
    if hole_colour:
        items.append(circle(cx, cy, s * 0.13, hole_colour))
    return items


def book(cx, cy, s, colour, page=None):
    """An open book seen from the front."""
    w = s * 0.44
    h = s * 0.3
    left = (f"M{num(cx)} {num(cy - h + s * 0.06)} Q{num(cx - w * 0.5)} {num(cy - h - s * 0.04)} "
            f"{num(cx - w)} {num(cy - h + s * 0.02)} V{num(cy + h)} Q{num(cx - w * 0.5)} {num(cy + h - s * 0.08)} "
            f"{num(cx)} {num(cy + h + s * 0.04)} Z")
    right = (f"M{num(cx)} {num(cy - h + s * 0.06)} Q{num(cx + w * 0.5)} {num(cy - h - s * 0.04)} "
             f"{num(cx + w)} {num(cy - h + s * 0.02)} V{num(cy + h)} Q{num(cx + w * 0.5)} {num(cy + h - s * 0.08)} "
             f"{num(cx)} {num(cy + h + s * 0.04)} Z")
    items = [path(left, colour), path(right, colour)]
    if page:
        for i in range(3):
            y = cy - h * 0.45 + i * s * 0.12
            items.append(line(cx - w * 0.78, y, cx - w * 0.22, y - s * 0.02, page, s * 0.04))
            items.append(line(cx + w * 0.22, y - s * 0.02, cx + w * 0.78, y, page, s * 0.04))
    return items


def profession_symbol(name, cx, cy, s, colour, detail=None):
    if name == "Astronomy":
        return planet(cx, cy, s, colour, detail)
    if name == "Chemistry":
        return flask(cx, cy, s, colour, detail)
    if name == "Physics":
        return atom(cx, cy, s, colour)
    if name == "Engineering":
        return gear(cx, cy, s, colour, detail)
    if name == "History":
        return book(cx, cy, s, colour, detail)
    raise ValueError(name)


def dog_head(cx, cy, s, colour, face=None):
    """A dog's head silhouette with floppy ears; face details cut in a second colour when given."""
    items = [ellipse(cx - s * 0.3, cy - s * 0.05, s * 0.13, s * 0.26, colour, transform=rotate(18, cx - s * 0.3, cy)),
             ellipse(cx + s * 0.3, cy - s * 0.05, s * 0.13, s * 0.26, colour, transform=rotate(-18, cx + s * 0.3, cy)),
             ellipse(cx, cy + s * 0.04, s * 0.31, s * 0.33, colour)]
    if face:
        items += [circle(cx - s * 0.12, cy - s * 0.02, s * 0.05, face), circle(cx + s * 0.12, cy - s * 0.02, s * 0.05, face),
                  ellipse(cx, cy + s * 0.14, s * 0.08, s * 0.055, face)]
    return items


def clipboard(cx, cy, s, colour, detail):
    items = [rect(cx - s * 0.3, cy - s * 0.36, s * 0.6, s * 0.76, colour, rx=s * 0.08),
             rect(cx - s * 0.14, cy - s * 0.44, s * 0.28, s * 0.14, colour, rx=s * 0.05, stroke=detail,
                  stroke_width=s * 0.04)]
    for i in range(3):
        y = cy - s * 0.12 + i * s * 0.16
        items.append(stroke_path(f"M{num(cx - s * 0.2)} {num(y)} l{num(s * 0.05)} {num(s * 0.05)} "
                                 f"l{num(s * 0.08)} {num(-s * 0.09)}", detail, s * 0.045))
        items.append(line(cx + s * 0.0, y, cx + s * 0.18, y, detail, s * 0.045))
    return items


def rocket(cx, cy, s, colour, window=None):
    body = (f"M{num(cx)} {num(cy - s * 0.46)} Q{num(cx + s * 0.22)} {num(cy - s * 0.22)} {num(cx + s * 0.17)} "
            f"{num(cy + s * 0.24)} H{num(cx - s * 0.17)} Q{num(cx - s * 0.22)} {num(cy - s * 0.22)} {num(cx)} "
            f"{num(cy - s * 0.46)} Z")
    fins = (f"M{num(cx - s * 0.17)} {num(cy + s * 0.02)} L{num(cx - s * 0.34)} {num(cy + s * 0.3)} "
            f"H{num(cx - s * 0.15)} Z M{num(cx + s * 0.17)} {num(cy + s * 0.02)} L{num(cx + s * 0.34)} "
            f"{num(cy + s * 0.3)} H{num(cx + s * 0.15)} Z")
    flame = (f"M{num(cx - s * 0.1)} {num(cy + s * 0.28)} Q{num(cx)} {num(cy + s * 0.56)} {num(cx + s * 0.1)} "
             f"{num(cy + s * 0.28)} Z")
    items = [path(fins, colour), path(body, colour), path(flame, colour)]
    if window:
        items.append(circle(cx, cy - s * 0.1, s * 0.08, window))
    return items


def box(cx, cy, s, colour, detail):
    """A crate / backpack of items: a box with a lid and a strap."""
    return [rect(cx - s * 0.38, cy - s * 0.16, s * 0.76, s * 0.52, colour, rx=s * 0.07),
            rect(cx - s * 0.43, cy - s * 0.34, s * 0.86, s * 0.2, colour, rx=s * 0.06),
            rect(cx - s * 0.07, cy - s * 0.34, s * 0.14, s * 0.7, detail),
            rect(cx - s * 0.13, cy - s * 0.06, s * 0.26, s * 0.12, colour, rx=s * 0.03, stroke=detail,
                 stroke_width=s * 0.04)]


def gift(cx, cy, s, colour, detail):
    items = box(cx, cy + s * 0.05, s, colour, detail)
    items.append(ellipse(cx - s * 0.14, cy - s * 0.35, s * 0.15, s * 0.09, "none", stroke=colour,
                         stroke_width=s * 0.07, transform=rotate(20, cx - s * 0.14, cy - s * 0.35)))
    items.append(ellipse(cx + s * 0.14, cy - s * 0.35, s * 0.15, s * 0.09, "none", stroke=colour,
                         stroke_width=s * 0.07, transform=rotate(-20, cx + s * 0.14, cy - s * 0.35)))
    return items


def play(cx, cy, s, colour, detail):
    return [rect(cx - s * 0.42, cy - s * 0.3, s * 0.84, s * 0.6, colour, rx=s * 0.12),
            polygon([(cx - s * 0.1, cy - s * 0.16), (cx - s * 0.1, cy + s * 0.16), (cx + s * 0.17, cy)], detail)]


def speaker(cx, cy, s, colour, on=True):
    body = (f"M{num(cx - s * 0.38)} {num(cy - s * 0.12)} H{num(cx - s * 0.2)} L{num(cx + s * 0.02)} "
            f"{num(cy - s * 0.32)} V{num(cy + s * 0.32)} L{num(cx - s * 0.2)} {num(cy + s * 0.12)} "
            f"H{num(cx - s * 0.38)} Z")
    items = [path(body, colour, stroke=colour, stroke_width=s * 0.06, stroke_linejoin="round")]
    if on:
        items.append(stroke_path(f"M{num(cx + s * 0.14)} {num(cy - s * 0.12)} Q{num(cx + s * 0.22)} {num(cy)} "
                                 f"{num(cx + s * 0.14)} {num(cy + s * 0.12)}", colour, s * 0.07))
        items.append(stroke_path(f"M{num(cx + s * 0.24)} {num(cy - s * 0.24)} Q{num(cx + s * 0.4)} {num(cy)} "
                                 f"{num(cx + s * 0.24)} {num(cy + s * 0.24)}", colour, s * 0.07))
    else:
        items.append(line(cx + s * 0.14, cy - s * 0.13, cx + s * 0.38, cy + s * 0.13, colour, s * 0.08))
        items.append(line(cx + s * 0.38, cy - s * 0.13, cx + s * 0.14, cy + s * 0.13, colour, s * 0.08))
    return items


def cross(cx, cy, s, colour):
    return [line(cx - s * 0.22, cy - s * 0.22, cx + s * 0.22, cy + s * 0.22, colour, s * 0.13),
            line(cx + s * 0.22, cy - s * 0.22, cx - s * 0.22, cy + s * 0.22, colour, s * 0.13)]


def plus(cx, cy, s, colour):
    return [line(cx - s * 0.26, cy, cx + s * 0.26, cy, colour, s * 0.13),
            line(cx, cy - s * 0.26, cx, cy + s * 0.26, colour, s * 0.13)]


def check(cx, cy, s, colour):
    return [stroke_path(f"M{num(cx - s * 0.25)} {num(cy + s * 0.02)} l{num(s * 0.16)} {num(s * 0.16)} "
                        f"l{num(s * 0.34)} {num(-s * 0.34)}", colour, s * 0.13)]


def exclamation(cx, cy, s, colour):
    return [line(cx, cy - s * 0.26, cx, cy + s * 0.06, colour, s * 0.14), circle(cx, cy + s * 0.26, s * 0.08, colour)]


def clock(cx, cy, s, colour, detail):
    return [circle(cx, cy, s * 0.42, colour),
            line(cx, cy, cx, cy - s * 0.26, detail, s * 0.08),
            line(cx, cy, cx + s * 0.18, cy + s * 0.08, detail, s * 0.08),
            circle(cx, cy, s * 0.05, detail)]


def lightning(cx, cy, s, colour):
    return [polygon([(cx + s * 0.06, cy - s * 0.46), (cx - s * 0.26, cy + s * 0.06), (cx - s * 0.02, cy + s * 0.06),
                     (cx - s * 0.1, cy + s * 0.46), (cx + s * 0.26, cy - s * 0.08), (cx + s * 0.02, cy - s * 0.08)],
                    colour, stroke=colour, stroke_width=s * 0.04, stroke_linejoin="round")]


def fast_forward(cx, cy, s, colour):
    a = [(cx - s * 0.36, cy - s * 0.26), (cx - s * 0.36, cy + s * 0.26), (cx, cy)]
    b = [(cx, cy - s * 0.26), (cx, cy + s * 0.26), (cx + s * 0.36, cy)]
    return [polygon(a, colour, stroke=colour, stroke_width=s * 0.06, stroke_linejoin="round"),
            polygon(b, colour, stroke=colour, stroke_width=s * 0.06, stroke_linejoin="round")]


def skip(cx, cy, s, colour):
    return [polygon([(cx - s * 0.3, cy - s * 0.26), (cx - s * 0.3, cy + s * 0.26), (cx + s * 0.12, cy)], colour,
                    stroke=colour, stroke_width=s * 0.06, stroke_linejoin="round"),
            rect(cx + s * 0.16, cy - s * 0.28, s * 0.12, s * 0.56, colour, rx=s * 0.04)]


def paw(cx, cy, s, colour):
    items = [ellipse(cx, cy + s * 0.12, s * 0.22, s * 0.18, colour)]
    for dx, dy, r in ((-0.26, -0.08, 0.09), (-0.1, -0.24, 0.095), (0.1, -0.24, 0.095), (0.26, -0.08, 0.09)):
        items.append(ellipse(cx + s * dx, cy + s * dy, s * r, s * r * 1.2, colour))
    return items


def question(cx, cy, s, colour):
    return [stroke_path(f"M{num(cx - s * 0.16)} {num(cy - s * 0.14)} Q{num(cx - s * 0.16)} {num(cy - s * 0.36)} "
                        f"{num(cx)} {num(cy - s * 0.36)} Q{num(cx + s * 0.18)} {num(cy - s * 0.36)} "
                        f"{num(cx + s * 0.18)} {num(cy - s * 0.17)} Q{num(cx + s * 0.18)} {num(cy - s * 0.04)} "
                        f"{num(cx)} {num(cy + s * 0.04)} V{num(cy + s * 0.1)}", colour, s * 0.12),
            circle(cx, cy + s * 0.3, s * 0.075, colour)]


def arrow_shape(cx, cy, s):
    """A chunky arrow pointing down, as polygon points."""
    return [(cx - s * 0.18, cy - s * 0.46), (cx + s * 0.18, cy - s * 0.46), (cx + s * 0.18, cy - s * 0.02),
            (cx + s * 0.4, cy - s * 0.02), (cx, cy + s * 0.46), (cx - s * 0.4, cy - s * 0.02),
            (cx - s * 0.18, cy - s * 0.02)]


def sunburst(cx, cy, r_in, r_out, rays, colour, **attrs):
    d = []
    for i in range(rays):
        a0 = 2 * math.pi * i / rays
        a1 = a0 + math.pi / rays
        d.append(f"M{num(cx + r_in * math.cos(a0))} {num(cy + r_in * math.sin(a0))} "
                 f"L{num(cx + r_out * math.cos(a0))} {num(cy + r_out * math.sin(a0))} "
                 f"L{num(cx + r_out * math.cos(a1))} {num(cy + r_out * math.sin(a1))} "
                 f"L{num(cx + r_in * math.cos(a1))} {num(cy + r_in * math.sin(a1))} Z")
    return path(" ".join(d), colour, **attrs)
