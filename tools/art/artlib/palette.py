"""The colours of the game's art, shared with the widget gallery (flat, bright accents on a night-blue lab)."""

INK = "#24324a"
MUTED = "#75839a"
WHITE = "#ffffff"
CARD = "#f6f8fc"
WELL = "#e9eef5"
TRACK = "#dfe5ee"

SKY = "#233247"
BACKDROP = "#1b2638"
WALL = "#31425a"
WALL_DARK = "#2a3950"
WALL_TRIM = "#3d5270"
CEILING = "#26354b"
FLOOR = "#56667e"
FLOOR_STRIPE = "#4d5c73"
METAL = "#9aa7b8"
METAL_LIGHT = "#c9d3e0"
METAL_DARK = "#6b7a90"
WOOD = "#a46a3b"
WOOD_DARK = "#7d4f2b"
WOOD_LIGHT = "#c58a55"

BLUE = "#3d7eff"
BLUE_DARK = "#2c5fcc"
SKY_BLUE = "#4aa8ff"
CYAN = "#2fb7e8"
CYAN_LIGHT = "#7fdcff"
GREEN = "#2fbf71"
GREEN_DARK = "#23965a"
ORANGE = "#ff9f43"
ORANGE_DARK = "#e07f22"
VIOLET = "#8e6cf0"
VIOLET_DARK = "#6c4fd0"
RED = "#e8554e"
RED_DARK = "#c23c36"
YELLOW = "#ffc93c"
YELLOW_LIGHT = "#fff1a8"
GOLD = "#e0a100"
STAR = "#ffcf3f"
STAR_EDGE = "#d99a00"
PINK = "#ff8fa3"
BROWN_RED = "#c0674a"
BROWN_RED_DARK = "#9a4d35"
EYE = "#2b2118"

# One colour per profession, used by its icon, the dogs' collars and the table decorations.
PROFESSIONS = {
    "Astronomy": (VIOLET, VIOLET_DARK),
    "Chemistry": (GREEN, GREEN_DARK),
    "Physics": (BLUE, BLUE_DARK),
    "Engineering": (ORANGE, ORANGE_DARK),
    "History": (BROWN_RED, BROWN_RED_DARK),
}


def shade(colour, factor):
    """The colour darkened (factor < 1) or lightened (factor > 1) towards black or white."""
    r, g, b = (int(colour[i:i + 2], 16) for i in (1, 3, 5))
    if factor < 1:
        r, g, b = (int(c * factor) for c in (r, g, b))
    else:
        t = factor - 1
        r, g, b = (int(c + (255 - c) * t) for c in (r, g, b))
    return f"#{min(r, 255):02x}{min(g, 255):02x}{min(b, 255):02x}"
