"""A tiny SVG writer. Output is deterministic: numbers are rounded to two decimals and attributes keep
the order they are given in. Only what SDL2_image's rasteriser reads is used: paths, basic shapes, groups
with transforms, linear and radial gradients, fill and stroke opacity. No text, clip paths, masks,
filters or <use>."""

import math


def num(value):
    """A number as short, stable text."""
    value = round(float(value), 2)
    if value == int(value):
        return str(int(value))
    return f"{value:.2f}".rstrip("0").rstrip(".")


def _attrs(attrs):
    parts = []
    for key, value in attrs.items():
        if value is None:
            continue
        key = key.rstrip("_").replace("_", "-")
        if isinstance(value, (int, float)):
            value = num(value)
        parts.append(f'{key}="{value}"')
    return (" " + " ".join(parts)) if parts else ""


def element(tag, children=None, **attrs):
    if not children:
        return f"<{tag}{_attrs(attrs)}/>"
    inner = "".join(children)
    return f"<{tag}{_attrs(attrs)}>{inner}</{tag}>"


def circle(cx, cy, r, fill, **attrs):
    return element("circle", cx=cx, cy=cy, r=r, fill=fill, **attrs)


def ellipse(cx, cy, rx, ry, fill, **attrs):
    return element("ellipse", cx=cx, cy=cy, rx=rx, ry=ry, fill=fill, **attrs)


def rect(x, y, w, h, fill, rx=0, **attrs):
    return element("rect", x=x, y=y, width=w, height=h, rx=rx if rx else None, fill=fill, **attrs)


def path(d, fill="none", **attrs):
    return element("path", d=d, fill=fill, **attrs)


def polygon(points, fill, **attrs):
    return element("polygon", points=" ".join(f"{num(x)},{num(y)}" for x, y in points), fill=fill, **attrs)


def line(x1, y1, x2, y2, stroke, width, **attrs):
    return element("line", x1=x1, y1=y1, x2=x2, y2=y2, stroke=stroke, stroke_width=width,
                   stroke_linecap=attrs.pop("stroke_linecap", "round"), **attrs)


def stroke_path(d, stroke, width, **attrs):
    attrs.setdefault("stroke_linecap", "round")
    attrs.setdefault("stroke_linejoin", "round")
    return element("path", d=d, fill=attrs.pop("fill", "none"), stroke=stroke, stroke_width=width, **attrs)


def group(children, transform=None, **attrs):
    return element("g", list(children), transform=transform, **attrs)


def translate(x, y):
    return f"translate({num(x)} {num(y)})"


def rotate(angle, cx=0, cy=0):
    return f"rotate({num(angle)} {num(cx)} {num(cy)})"


def scale(sx, sy=None):
    return f"scale({num(sx)} {num(sx if sy is None else sy)})"


def linear_gradient(ident, stops, x1=0, y1=0, x2=0, y2=1):
    """A vertical (by default) gradient in object bounding-box units; stops are (offset, colour[, opacity])."""
    children = []
    for stop in stops:
        offset, colour = stop[0], stop[1]
        opacity = stop[2] if len(stop) > 2 else None
        children.append(element("stop", offset=offset, stop_color=colour, stop_opacity=opacity))
    return element("linearGradient", children, id=ident, x1=x1, y1=y1, x2=x2, y2=y2)


def radial_gradient(ident, stops, cx=0.5, cy=0.5, r=0.5):
    children = []
    for stop in stops:
        offset, colour = stop[0], stop[1]
        opacity = stop[2] if len(stop) > 2 else None
        children.append(element("stop", offset=offset, stop_color=colour, stop_opacity=opacity))
    return element("radialGradient", children, id=ident, cx=cx, cy=cy, r=r)


def star_points(cx, cy, outer, inner, points=5, angle=-90):
    result = []
    for i in range(points * 2):
        radius = outer if i % 2 == 0 else inner
        a = math.radians(angle + i * 180 / points)
        result.append((cx + radius * math.cos(a), cy + radius * math.sin(a)))
    return result


def rounded_star_path(cx, cy, outer, inner, points=5, angle=-90):
    pts = star_points(cx, cy, outer, inner, points, angle)
    return "M" + " L".join(f"{num(x)} {num(y)}" for x, y in pts) + " Z"


def gear_path(cx, cy, outer, inner, teeth, hole=0):
    """A gear outline with flat-topped teeth; a hole is cut with the even-odd rule."""
    pts = []
    step = 2 * math.pi / teeth
    for i in range(teeth):
        a = i * step
        for da, radius in ((-0.30, inner), (-0.18, outer), (0.18, outer), (0.30, inner)):
            pts.append((cx + radius * math.cos(a + da * step), cy + radius * math.sin(a + da * step)))
    d = "M" + " L".join(f"{num(x)} {num(y)}" for x, y in pts) + " Z"
    if hole:
        d += (f" M{num(cx + hole)} {num(cy)} A{num(hole)} {num(hole)} 0 1 0 {num(cx - hole)} {num(cy)}"
              f" A{num(hole)} {num(hole)} 0 1 0 {num(cx + hole)} {num(cy)} Z")
    return d


class Svg:
    """One SVG document: an authored pixel size and a view box in drawing units."""

    def __init__(self, width, height, view=None):
        self.width = width
        self.height = height
        self.view = view if view is not None else (0, 0, width, height)
        self.defs = []
        self.body = []

    def add(self, *items):
        for item in items:
            if isinstance(item, (list, tuple)):
                self.add(*item)
            elif item:
                self.body.append(item)
        return self

    def define(self, *items):
        self.defs.extend(items)
        return self

    def text(self):
        view = " ".join(num(v) for v in self.view)
        head = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{num(self.width)}" height="{num(self.height)}"'
                f' viewBox="{view}">\n')
        lines = []
        if self.defs:
            lines.append("<defs>" + "".join(self.defs) + "</defs>")
        lines.extend(self.body)
        return head + "\n".join(lines) + "\n</svg>\n"
