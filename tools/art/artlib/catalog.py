"""The list of every sprite: its name (the name screens fetch from the atlas), its group and its drawing."""

import json
from dataclasses import dataclass

from . import dogs, hud, items, lab, rocket
from .svg import Svg


@dataclass
class Entry:
    name: str
    group: str
    svg: Svg


def load_dogs(path):
    """(graphics name, first profession) of every dog row, in file order."""
    try:
        with open(path, encoding="utf-8") as handle:
            rows = json.load(handle)["Dogs"]
    except json.JSONDecodeError as error:
        raise ValueError(f"{path} is not JSON: {error}") from error
    result = []
    for row in rows:
        graphics = row["Graphics"]
        if graphics not in dogs.BREEDS:
            raise ValueError(f"dog graphics {graphics!r} has no look in tools/art/artlib/dogs.py")
        profession = row["Skill1"]
        if profession not in items.PROFESSIONS:
            raise ValueError(f"dog graphics {graphics!r} has the unknown first profession {profession!r}")
        result.append((graphics, profession))
    return result


# Longest side of every sprite's authored pixel size. The engine decodes each atlas sprite once at this size
# when the atlas loads and rasterises it again at the size it is drawn at, so the authored size only sets
# the aspect; keeping it small keeps loading the whole atlas cheap.
NATIVE_SIZE = 64


def build(dog_rows):
    entries = []

    def add(name, group, svg):
        view_w, view_h = svg.view[2], svg.view[3]
        k = NATIVE_SIZE / max(view_w, view_h)
        svg.width = max(1, round(view_w * k))
        svg.height = max(1, round(view_h * k))
        entries.append(Entry(name, group, svg))

    for graphics, profession in dog_rows:
        add(f"{graphics}DogFull", "Dogs", dogs.full_sprite(graphics, profession))
        add(f"{graphics}DogAction", "Dogs", dogs.full_sprite(graphics, profession, "action"))
        add(f"{graphics}DogIcon", "Dogs", dogs.icon_sprite(graphics, profession))
        for part in dogs.RIG:
            add(f"{graphics}DogPart{part}", "DogParts", dogs.part_sprite(graphics, profession, part))

    for item_type in items.ITEM_TYPES:
        add(f"{item_type}ItemIcon", "Items", items.item_icon(item_type))
    for profession in items.PROFESSIONS:
        add(f"{profession}ProfessionIcon", "Professions", items.profession_icon(profession))
    add("RarityStar", "Rarity", items.rarity_star(True))
    add("RarityStarEmpty", "Rarity", items.rarity_star(False))
    for count in (1, 2, 3):
        add(f"RarityStars{count}", "Rarity", items.rarity_stars(count))

    add("LabBackdrop", "Laboratory", lab.backdrop_whole())
    for index in range(lab.BAYS):
        add(f"LabBackdropBay{index}", "Laboratory", lab.backdrop_bay(index))
    add("LabTable", "Laboratory", lab.table())
    for profession in items.PROFESSIONS:
        add(f"{profession}TableAddon", "Laboratory", lab.table_addon(profession))
        add(f"{profession}Table", "Laboratory", lab.table_with_addon(profession))
    add("LabFan", "Laboratory", lab.fan())
    add("TableIconBackground", "Laboratory", lab.icon_background())
    add("TableLock", "Laboratory", lab.lock())
    add("TableFinishedBubble", "Laboratory", lab.finished_bubble())
    add("TableCountdownBackground", "Laboratory", lab.countdown_background())

    add("HudBar", "Hud", hud.hud_bar())
    add("HudCounterBackground", "Hud", hud.counter_background())
    add("HudLevelBadge", "Hud", hud.level_badge())
    add("HudXpBarFrame", "Hud", hud.xp_bar_frame())
    for icon in hud.HUD_BUTTONS:
        add(f"Hud{icon}Button", "Hud", hud.hud_button(icon))
    for colour in hud.BUTTON_COLOURS:
        add(f"RoundButton{colour}", "Buttons", hud.round_button(colour))
        add(f"PillButton{colour}", "Buttons", hud.pill_button(colour))
    for icon in hud.BUTTON_ICONS:
        add(f"{icon}ButtonIcon", "Buttons", hud.button_icon(icon))
    for colour in ("Green", "Blue", "Orange", "Violet"):
        add(f"ProgressFill{colour}", "Buttons", hud.progress_fill(colour))
    add("NotifyMark", "Marks", hud.notify_mark())
    add("CheckedMark", "Marks", hud.checked_mark())
    add("NewMark", "Marks", hud.new_mark())
    add("PopupPanel", "Popups", hud.popup_panel())
    add("PopupRibbon", "Popups", hud.popup_ribbon())
    add("SpeechBubble", "Popups", hud.speech_bubble())
    add("MissionCard", "Missions", hud.mission_card())
    add("MissionSlotEmpty", "Missions", hud.mission_slot_empty())
    add("MissionSlotFilled", "Missions", hud.mission_slot_filled())
    add("RewardBackground", "Rewards", hud.reward_background())
    add("RewardRays", "Rewards", hud.reward_rays())
    add("RewardStar", "Rewards", hud.star_badge())
    for stage in range(1, rocket.STAGES + 1):
        add(f"RocketStage{stage}", "Rocket", rocket.rocket_stage(stage))
    add("RocketBlueprint", "Rocket", rocket.blueprint())
    for name in rocket.OFFER_COLOURS:
        add(name, "Shop", rocket.offer_art(name))
    add("TutorialArrow", "Tutorial", rocket.tutorial_arrow())
    for direction in ("Up", "Left", "Right"):
        add("TutorialArrow" + direction, "Tutorial", rocket.tutorial_arrow_turned(direction))
    add("TutorialMask", "Tutorial", rocket.tutorial_mask())
    add("NarratorDogPortrait", "Tutorial", rocket.narrator_portrait())
    add("MissingSprite", "Other", hud.missing_sprite())

    names = [e.name for e in entries]
    duplicates = {n for n in names if names.count(n) > 1}
    if duplicates:
        raise ValueError(f"sprite names drawn twice: {sorted(duplicates)}")
    return entries


def rig_manifest():
    return dogs.rig_manifest()
