"""The level map's title, its nine level cards and lock, and the progress
seed that the map reads on first use."""

from __future__ import annotations

import json

import art
from common import Output, PALETTE
from lettering import fit_size, label
from quiz import scenery

CARD_W, CARD_H = 130, 164
# Each card shows its level's theme: colour and emoji (a Twemoji file name).
CARD_THEMES = {
    1: ("sun", "1f308"),        # meadow: first words
    2: ("wood", "1f404"),       # farm animals
    3: ("pink", "1f9d2"),       # the body
    4: ("grass", "1f98a"),      # forest
    5: ("sky", "26bd"),         # stadium
    6: ("purple", "1f457"),     # fashion
    7: ("sky_dark", "1f420"),   # sea
    8: ("orange", "1f68c"),     # town
    9: ("red", "1f34e"),        # fruit from the farm
}


def card(level: int) -> str:
    colour = PALETTE[CARD_THEMES[level][0]]
    dark = art.shade(colour, 0.35)
    window = art.tint(colour, 0.75)
    return art.document(CARD_W, CARD_H, "".join([
        art.panel(f"card{level}", 2, 2, CARD_W - 4, CARD_H - 8, 20, colour, outline=4, shadow=5),
        f'<rect x="13" y="13" width="{CARD_W - 26}" height="96" rx="14" fill="{window}" '
        f'stroke="{art.shade(colour, 0.2)}" stroke-width="2.5"/>',
        f'<circle cx="{CARD_W / 2}" cy="61" r="38" fill="#FFFFFF" fill-opacity="0.6"/>',
        art.emoji(CARD_THEMES[level][1], CARD_W / 2, 61, 70),
        label("Level", 45, 134, 19, "#FFFFFF", dark, 2),
        f'<circle cx="98" cy="133" r="17" fill="{PALETTE["white"]}" stroke="{dark}" stroke-width="3"/>',
        label(str(level), 98, 133, 24, dark),
    ]))


def title() -> str:
    """240 x 77: the quiz's name on a plaque between two stars."""
    text = "Word Quiz"
    plaque = PALETTE["orange"]
    return art.document(240, 77, "".join([
        art.panel("plaque", 22, 8, 196, 60, 26, plaque, outline=4, shadow=5),
        f'<rect x="32" y="17" width="176" height="42" rx="18" fill="{PALETTE["cream"]}" '
        f'stroke="{art.shade(plaque, 0.2)}" stroke-width="2"/>',
        label(text, 120, 38, fit_size(text, 160, 34), PALETTE["red"], "#FFFFFF", 2.5),
        scenery.star(20, 38, 17, outline=2.5),
        scenery.star(220, 38, 17, outline=2.5),
    ]))


def lock() -> str:
    """45 x 66: a padlock, shown over a card whose level is still locked."""
    body, metal = PALETTE["sun"], "#B9B6CF"
    return art.document(45, 66, "".join([
        f'<path d="M10,32 L10,20 A12.5,12.5 0 0,1 35,20 L35,32" fill="none" stroke="{art.shade(metal, 0.35)}" '
        f'stroke-width="9" stroke-linecap="round"/>',
        f'<path d="M10,32 L10,20 A12.5,12.5 0 0,1 35,20 L35,32" fill="none" stroke="{metal}" '
        f'stroke-width="5" stroke-linecap="round"/>',
        art.panel("lock", 2, 28, 41, 35, 9, body, outline=3, shadow=3),
        f'<circle cx="22.5" cy="42" r="5" fill="{art.shade(body, 0.55)}"/>'
        f'<path d="M20.5,44 L24.5,44 L25.5,53 L19.5,53 Z" fill="{art.shade(body, 0.55)}"/>',
    ]))


def seed() -> str:
    """Only level 1 is open at first; winning a level opens the next."""
    records = [{"complete": n == 1, "highscore": 0, "score": 0, "star": 0} for n in range(1, 10)]
    return json.dumps(records, indent=1) + "\n"


def write(out: Output) -> None:
    art.write_png(out, "images/bg_title.png", title(), 240, 77)
    art.write_png(out, "images/lock.png", lock(), 45, 66)
    for level in CARD_THEMES:
        art.write_png(out, f"images/level_{level}.png", card(level), CARD_W, CARD_H)
    out.write_text("levels.json", seed())
