"""The HUD and the screens: the top bar, counters, round buttons with their icons, notification marks,
popup pieces, the mission card and slots, reward backgrounds."""

from . import palette as P
from . import symbols as S
from .items import star
from .svg import Svg, circle, line, linear_gradient, num, path, rect, rounded_star_path

# Round buttons: colour name -> (face, rim).
BUTTON_COLOURS = {
    "Blue": (P.BLUE, P.BLUE_DARK),
    "Green": (P.GREEN, P.GREEN_DARK),
    "Orange": (P.ORANGE, P.ORANGE_DARK),
    "Violet": (P.VIOLET, P.VIOLET_DARK),
    "Red": (P.RED, P.RED_DARK),
    "Locked": ("#9aa5b5", "#7d8899"),
}

# Button icon name -> glyph drawer (white on a coloured face), and the HUD button each one makes.
BUTTON_ICONS = {
    "Dogs": lambda c, s: S.dog_head(c, c + s * 0.02, s * 0.86, P.WHITE, P.BLUE_DARK),
    "Missions": lambda c, s: S.clipboard(c, c, s * 0.84, P.WHITE, P.GREEN_DARK),
    "Rocket": lambda c, s: S.rocket(c, c - s * 0.02, s * 0.84, P.WHITE, P.ORANGE_DARK),
    "Items": lambda c, s: S.box(c, c + s * 0.02, s * 0.8, P.WHITE, P.VIOLET_DARK),
    "Offers": lambda c, s: S.gift(c, c + s * 0.06, s * 0.78, P.WHITE, P.RED_DARK),
    "Video": lambda c, s: S.play(c, c, s * 0.84, P.WHITE, P.VIOLET_DARK),
    "SoundOn": lambda c, s: S.speaker(c, c, s * 0.84, P.WHITE, True),
    "SoundOff": lambda c, s: S.speaker(c, c, s * 0.84, P.WHITE, False),
    "Close": lambda c, s: S.cross(c, c, s, P.WHITE),
    "Plus": lambda c, s: S.plus(c, c, s, P.WHITE),
    "Speedup": lambda c, s: S.fast_forward(c, c, s * 0.8, P.WHITE),
    "Skip": lambda c, s: S.skip(c, c, s * 0.8, P.WHITE),
    "Timer": lambda c, s: S.clock(c, c, s * 0.84, P.WHITE, P.INK),
    "Upgrade": lambda c, s: [path(f"M{num(c)} {num(c - s * 0.36)} L{num(c + s * 0.32)} {num(c + s * 0.02)} "
                                  f"H{num(c + s * 0.14)} V{num(c + s * 0.34)} H{num(c - s * 0.14)} V{num(c + s * 0.02)} "
                                  f"H{num(c - s * 0.32)} Z", P.WHITE, stroke=P.WHITE, stroke_width=s * 0.05,
                                  stroke_linejoin="round")],
    "Check": lambda c, s: S.check(c, c, s, P.WHITE),
    "Info": lambda c, s: [circle(c, c - s * 0.26, s * 0.08, P.WHITE),
                          line(c, c - s * 0.06, c, c + s * 0.28, P.WHITE, s * 0.14)],
}

HUD_BUTTONS = {
    "Dogs": "Blue", "Missions": "Green", "Rocket": "Orange", "Items": "Violet", "Offers": "Red", "Video": "Violet",
    "SoundOn": "Blue", "SoundOff": "Locked",
}


def button_icon(name):
    return Svg(128, 128).add(BUTTON_ICONS[name](64, 128))


def round_button(colour):
    face, rim = BUTTON_COLOURS[colour]
    return Svg(128, 128).add(circle(64, 70, 58, "#000000", fill_opacity=0.18), circle(64, 66, 58, rim),
                             circle(64, 60, 58, face),
                             path("M26 40 Q64 -2 102 40", stroke=P.WHITE, stroke_width=6, stroke_linecap="round",
                                  stroke_opacity=0.3))


def hud_button(icon):
    svg = round_button(HUD_BUTTONS[icon])
    c = 64
    svg.add(_scaled(BUTTON_ICONS[icon], c, 60, 76))
    return svg


def _scaled(drawer, cx, cy, size):
    """A glyph drawn for a 128 box, placed at another centre and size."""
    k = size / 128
    from .svg import group
    return group(drawer(64, 128), transform=f"translate({num(cx - 64 * k)} {num(cy - 64 * k)}) scale({num(k)})")


def pill_button(colour):
    face, rim = BUTTON_COLOURS[colour]
    return Svg(256, 96).add(rect(0, 10, 256, 84, "#000000", rx=42, fill_opacity=0.15),
                            rect(0, 8, 256, 82, rim, rx=41), rect(0, 0, 256, 82, face, rx=41),
                            path("M30 18 H226", stroke=P.WHITE, stroke_width=6, stroke_linecap="round",
                                 stroke_opacity=0.28))


# ---------------------------------------------------------------- marks

def notify_mark():
    return Svg(64, 64).add(circle(32, 34, 28, P.RED_DARK), circle(32, 32, 28, P.RED),
                           circle(32, 32, 24, "none", stroke=P.WHITE, stroke_width=3),
                           S.exclamation(32, 32, 44, P.WHITE))


def checked_mark():
    return Svg(64, 64).add(circle(32, 34, 28, P.GREEN_DARK), circle(32, 32, 28, P.GREEN),
                           circle(32, 32, 24, "none", stroke=P.WHITE, stroke_width=3),
                           S.check(32, 32, 44, P.WHITE))


def new_mark():
    return Svg(64, 64).add(path(rounded_star_path(32, 33, 30, 22, 10), P.ORANGE_DARK),
                           path(rounded_star_path(32, 31, 30, 22, 10), P.YELLOW),
                           S.exclamation(32, 31, 38, P.ORANGE_DARK))


# ---------------------------------------------------------------- HUD

def hud_bar():
    svg = Svg(1080, 176)
    svg.define(linear_gradient("HudShade", [(0, "#1b2638", 0.96), (1, "#233247", 0.9)]))
    svg.add(rect(0, 0, 1080, 176, "#000000", rx=36, fill_opacity=0.15),
            path("M0 0 H1080 V132 Q1080 168 1044 168 H36 Q0 168 0 132 Z", "url(#HudShade)"),
            path("M36 160 H1044", stroke=P.WALL_TRIM, stroke_width=4, stroke_linecap="round"))
    return svg


def counter_background():
    return Svg(320, 88).add(rect(0, 6, 320, 80, "#000000", rx=40, fill_opacity=0.2),
                            rect(0, 0, 320, 80, P.CARD, rx=40), rect(6, 6, 68, 68, P.WELL, rx=34))


def level_badge():
    return Svg(128, 128).add(path(rounded_star_path(64, 68, 60, 46, 12), P.VIOLET_DARK),
                             path(rounded_star_path(64, 64, 60, 46, 12), P.VIOLET),
                             circle(64, 64, 38, P.VIOLET_DARK), circle(64, 64, 34, "#a58af5"))


def xp_bar_frame():
    # The bar's background: a light rim round a dark track, so that the yellow fill drawn over it stands out.
    return Svg(320, 40).add(rect(0, 4, 320, 36, "#000000", rx=18, fill_opacity=0.2),
                            rect(0, 0, 320, 36, P.TRACK, rx=18), rect(4, 4, 312, 28, P.SKY, rx=14))


# ---------------------------------------------------------------- popups and cards

def popup_panel():
    return Svg(320, 400).add(rect(0, 10, 320, 390, "#000000", rx=40, fill_opacity=0.2),
                             rect(0, 0, 320, 390, P.CARD, rx=40),
                             rect(0, 0, 320, 84, P.BLUE, rx=40), rect(0, 44, 320, 40, P.BLUE),
                             rect(0, 84, 320, 6, P.BLUE_DARK))


def popup_ribbon():
    return Svg(512, 128).add(path("M0 44 H60 V120 L30 100 L0 120 Z", P.ORANGE_DARK),
                             path("M512 44 H452 V120 L482 100 L512 120 Z", P.ORANGE_DARK),
                             rect(36, 14, 440, 90, P.ORANGE_DARK, rx=20), rect(36, 8, 440, 88, P.ORANGE, rx=20),
                             path("M60 26 H452", stroke=P.WHITE, stroke_width=6, stroke_linecap="round",
                                  stroke_opacity=0.3))


def speech_bubble():
    return Svg(256, 160).add(path("M40 128 L28 158 L80 128 Z", P.WHITE),
                             rect(0, 4, 256, 128, "#000000", rx=36, fill_opacity=0.12),
                             rect(0, 0, 256, 128, P.WHITE, rx=36))


def mission_card():
    svg = Svg(480, 160)
    svg.add(rect(0, 6, 480, 154, "#000000", rx=28, fill_opacity=0.15), rect(0, 0, 480, 152, P.WHITE, rx=28),
            rect(0, 0, 20, 152, P.GREEN, rx=10), rect(10, 0, 14, 152, P.WHITE),
            rect(36, 96, 428, 44, P.WELL, rx=22))
    # No stars here: a mission has no rating, and three grey stars read as an empty one.
    return svg


def mission_slot_empty():
    return Svg(128, 128).add(circle(64, 64, 56, P.WELL),
                             circle(64, 64, 52, "none", stroke="#b3bfce", stroke_width=5, stroke_dasharray="12 9"),
                             S.plus(64, 64, 56, "#b3bfce"))


def mission_slot_filled():
    return Svg(128, 128).add(circle(64, 66, 58, P.GREEN_DARK), circle(64, 64, 58, P.GREEN),
                             circle(64, 64, 50, P.WHITE))


def reward_background():
    svg = Svg(128, 128)
    svg.define(linear_gradient("RewardFill", [(0, "#ffffff"), (1, "#e6ecf5")]))
    svg.add(rect(4, 8, 120, 120, "#000000", rx=26, fill_opacity=0.15), rect(4, 4, 120, 120, "url(#RewardFill)", rx=26),
            rect(4, 92, 120, 32, P.INK, rx=16, fill_opacity=0.85), rect(4, 92, 120, 14, P.INK, fill_opacity=0.85))
    return svg


def reward_rays():
    svg = Svg(256, 256)
    svg.define(linear_gradient("RayFade", [(0, P.YELLOW_LIGHT, 0.9), (1, P.YELLOW, 0.0)]))
    svg.add(S.sunburst(128, 128, 20, 128, 14, P.YELLOW_LIGHT, fill_opacity=0.45),
            circle(128, 128, 60, P.YELLOW_LIGHT, fill_opacity=0.35))
    return svg


def progress_fill(colour):
    face, rim = BUTTON_COLOURS[colour]
    return Svg(256, 40).add(rect(0, 0, 256, 40, rim, rx=20), rect(0, 0, 256, 34, face, rx=17),
                            path("M16 10 H240", stroke=P.WHITE, stroke_width=5, stroke_linecap="round",
                                 stroke_opacity=0.3))


def missing_sprite():
    return Svg(128, 128).add(rect(8, 8, 112, 112, "#f2d2e0", rx=24), rect(8, 8, 112, 112, "none", rx=24,
                                                                          stroke="#d23c7a", stroke_width=6,
                                                                          stroke_dasharray="14 10"),
                             S.question(64, 64, 90, "#d23c7a"))


def star_badge():
    """A big reward star used on the level-up popup."""
    return Svg(128, 128).add(star(64, 66, 58))
