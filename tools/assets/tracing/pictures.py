"""The pictures that slide into the photo frame when a character is done:
the word of each letter, a count of things for each number, the meaning of
each Chinese word. Art is Twemoji, plus two drawings Twemoji lacks."""

from __future__ import annotations

import math

from art import emoji, tint
from common import LATIN_FAMILY, PALETTE

from .style import picture_card

SIZE = (220, 124)

# Two words have no emoji; these are drawn on Twemoji's 36 x 36 grid in its flat style.
OSTRICH = (
    '<ellipse cx="6.5" cy="15.5" rx="4" ry="3.2" fill="#F5F8FA"/>'
    '<ellipse cx="15" cy="17" rx="9" ry="6.5" fill="#4A3B35"/>'
    '<ellipse cx="16.5" cy="15.5" rx="5.5" ry="3.6" fill="#6B5650"/>'
    '<path d="M21.5 14.5 C24 11 24 7 25.3 4.2" fill="none" stroke="#F4A98C" stroke-width="2.6" stroke-linecap="round"/>'
    '<circle cx="25.6" cy="4.2" r="2.7" fill="#F4A98C"/>'
    '<circle cx="26.4" cy="3.5" r="0.7" fill="#292F33"/>'
    '<path d="M28 3.3 L31.6 4.6 L28 5.6 Z" fill="#F19020"/>'
    '<path d="M12.5 22 L12 29 L10.5 33.5 M18 22 L19 29 L21.5 33.5 M8.5 33.8 H12 M19.8 33.8 H23.5" '
    'fill="none" stroke="#F4A98C" stroke-width="1.7" stroke-linecap="round" stroke-linejoin="round"/>'
)


def _xylophone() -> str:
    colours = ["#DD2E44", "#F4900C", "#FFCC4D", "#77B255", "#55ACEE", "#AA8DD8"]
    rails = ('<path d="M3 13 L33 15 M3 27 L33 24" stroke="#8D5B3A" stroke-width="1.8" '
             'stroke-linecap="round" fill="none"/>')
    bars = "".join(
        f'<rect x="{4 + i * 4.8:.1f}" y="{8 + i * 1.3:.1f}" width="3.8" height="{24 - i * 2.6:.1f}" '
        f'rx="1.2" fill="{c}"/>' for i, c in enumerate(colours))
    mallets = ('<path d="M22 33 L31 20 M27 34 L34 23" stroke="#C68B59" stroke-width="1.2" stroke-linecap="round"/>'
               '<circle cx="31" cy="20" r="1.8" fill="#E55934"/><circle cx="34" cy="23" r="1.8" fill="#E55934"/>')
    return rails + bars + mallets


CUSTOM_ART = {"ostrich": OSTRICH, "xylophone": _xylophone()}

# The word of each letter, a to z (file names as the sounds use them), and its art.
LETTER_WORDS = [
    ("apple", "1f34e"), ("butterfly", "1f98b"), ("cat", "1f431"), ("dog", "1f436"),
    ("elephant", "1f418"), ("fish", "1f420"), ("giraffe", "1f992"), ("horse", "1f434"),
    ("icecream", "1f366"), ("jellyfish", "1fabc"), ("kangaroo", "1f998"), ("lion", "1f981"),
    ("monkey", "1f435"), ("nest", "1faba"), ("ostrich", "ostrich"), ("parrot", "1f99c"),
    ("queen", "1f478"), ("rabbit", "1f430"), ("squirrel", "1f43f"), ("tortoise", "1f422"),
    ("umbrella", "2602"), ("violin", "1f3bb"), ("wolf", "1f43a"), ("xylophone", "xylophone"),
    ("yacht", "26f5"), ("zebra", "1f993"),
]
# How a word is written under its picture where the file name runs words together.
SHOWN_WORD = {"icecream": "ice cream"}

# Number n shows n of these; zero is an empty nest.
COUNTED_THINGS = {
    0: "1fab9", 1: "1f34e", 2: "1f425", 3: "1f388", 4: "1f353", 5: "2b50",
    6: "1f41e", 7: "1f338", 8: "1f41f", 9: "1f36a", 10: "1f34a",
}

# What each Chinese word means, as art.
WORD_ART = {
    "人": "1f9d2", "口": "1f444", "山": "1f3d4", "日": "2600", "月": "1f319", "水": "1f4a7",
    "火": "1f525", "木": "1f333", "田": "1f33e", "目": "1f441", "耳": "1f442", "手": "270b",
    "牛": "1f404", "羊": "1f411", "花": "1f337", "雨": "1f327",
}


def art(code: str, cx: float, cy: float, size: float) -> str:
    if code in CUSTOM_ART:
        s = size / 36
        return (f'<g transform="translate({cx - size / 2:.3f} {cy - size / 2:.3f}) scale({s:.5f})">'
                f'{CUSTOM_ART[code]}</g>')
    return emoji(code, cx, cy, size)


def _card(body: str) -> str:
    return picture_card(*SIZE, tint(PALETTE["sky"], 0.55), PALETTE["cream"], body)


def letter_picture(word: str, code: str) -> str:
    """The thing above its word, the first letter picked out in colour."""
    shown = SHOWN_WORD.get(word, word)
    text = (f'<text x="110" y="107" text-anchor="middle" font-family="{LATIN_FAMILY}" font-weight="bold" '
            f'font-size="24" fill="{PALETTE["ink"]}" stroke="{PALETTE["white"]}" stroke-width="4" '
            f'paint-order="stroke" stroke-linejoin="round">'
            f'<tspan fill="{PALETTE["red"]}">{shown[0]}</tspan>{shown[1:]}</text>')
    return _card(art(code, 110, 47, 72) + text)


def count_layout(n: int) -> list[tuple[float, float, float]]:
    """(x, y, size) of n things: one row up to four, two rows above that."""
    w, h = SIZE
    if n <= 4:
        size = min(84, 184 / n - 6)
        rows = [n]
    else:
        top = math.ceil(n / 2)
        size = min(44, 196 / top - 4)
        rows = [top, n - top]
    pitch = size + 4
    places = []
    first_y = h / 2 - (len(rows) - 1) * pitch / 2 - 2
    for r, count in enumerate(rows):
        y = first_y + r * pitch
        for i in range(count):
            places.append((w / 2 + (i - (count - 1) / 2) * pitch, y, size))
    return places


def number_picture(n: int) -> str:
    code = COUNTED_THINGS[n]
    if n == 0:
        return _card(art(code, 110, 60, 84))
    return _card("".join(art(code, x, y, s) for x, y, s in count_layout(n)))


def word_picture(code: str) -> str:
    return _card(art(code, 110, 60, 90))
