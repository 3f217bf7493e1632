"""The five chooser sets: their characters, geometry, image paths and where
the board shows them, so images and points come from one description."""

from __future__ import annotations

from dataclasses import dataclass
from typing import Callable

from . import glyph_art, hanzi, latin_glyphs
from .strokes import Stroke
from .style import character_colour

# The content area the points are made for, and where the board centres the
# character image on it (40 units above the middle).
CONTENT = (320, 480)
CHARACTER_CENTRE = (CONTENT[0] / 2, CONTENT[1] / 2 - 40)

# Markers are 14 units wide; 16 apart reads as a trail a finger can follow
# and keeps neighbours from covering each other by half. Word markers are
# 10 units, so they sit a little closer.
MARKER_SPACING = 16
WORD_MARKER_SPACING = 14

CHINESE_NUMBERS = "一二三四五六七八九十"
# Words a young child meets first, written alike in simplified and traditional script.
CHINESE_WORDS = "人口山日月水火木田目耳手牛羊花雨"


@dataclass(frozen=True)
class Character:
    key: str                     # the chooser id as text
    stem: str                    # file name stem of its images
    colour: str
    strokes: list[Stroke]        # centre lines in writing order, box units
    draw: Callable[[bool], str]  # SVG body of the filled (True) or outline image


@dataclass(frozen=True)
class CharacterSet:
    points_file: str
    box: tuple[int, int]
    y_offset: float              # what the board adds to each stored y
    marker_spacing: float
    outline_path: str            # formats with {stem}
    filled_path: str
    characters: list[Character]
    chooser_path: str | None = None  # None: the chooser shows the filled image
    chooser_size: tuple[int, int] | None = None

    def to_content(self, x: float, y: float) -> tuple[float, float]:
        """A box point as the stored content point (before the board's offset)."""
        left = CHARACTER_CENTRE[0] - self.box[0] / 2
        top = CHARACTER_CENTRE[1] - self.box[1] / 2
        return left + x, top + y - self.y_offset


def _latin(chars: str, keys: list[str], stems: list[str], glyphs: dict[str, list[Stroke]]) -> list[Character]:
    result = []
    for i, (ch, key, stem) in enumerate(zip(chars, keys, stems)):
        strokes, colour = glyphs[ch], character_colour(i)
        result.append(Character(key, stem, colour, strokes,
                                lambda filled, s=strokes, c=colour:
                                glyph_art.latin(s, c, filled, latin_glyphs.BOX[1])))
    return result


def _chinese(chars: str) -> list[Character]:
    result = []
    for i, ch in enumerate(chars):
        data, colour = hanzi.load(ch), character_colour(i)
        result.append(Character(str(i + 1), str(i + 1), colour, data.medians,
                                lambda filled, d=data, c=colour: glyph_art.chinese(d, c, filled)))
    return result


def _alphabet(name: str, letters: str, glyphs: dict[str, list[Stroke]]) -> CharacterSet:
    keys = [str(n) for n in range(1, 27)]
    stems = [ch.lower() for ch in letters]
    return CharacterSet(f"{name}.json", latin_glyphs.BOX, 40, MARKER_SPACING,
                        f"images/{name}/alphabet/{{stem}}.png", f"images/{name}/fill/{{stem}}.png",
                        _latin(letters, keys, stems, glyphs), f"images/{name}/{{key}}.png", (50, 52))


def all_sets() -> list[CharacterSet]:
    digits = "0123456789"
    return [
        _alphabet("cap_alphabet", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", latin_glyphs.CAPITALS),
        _alphabet("sml_alphabet", "abcdefghijklmnopqrstuvwxyz", latin_glyphs.SMALL),
        CharacterSet("roma_number.json", latin_glyphs.BOX, 40, MARKER_SPACING,
                     "images/number/roma/{stem}.png", "images/number/fill/{stem}.png",
                     _latin(digits, list(digits), list(digits), latin_glyphs.DIGITS),
                     "images/number/{key}.png", (90, 90)),
        CharacterSet("chn_number.json", hanzi.BOX, -20, MARKER_SPACING,
                     "images/chinese/number/word/{stem}.png", "images/chinese/number/fill/{stem}.png",
                     _chinese(CHINESE_NUMBERS)),
        CharacterSet("chn_words.json", hanzi.BOX, 0, WORD_MARKER_SPACING,
                     "images/chinese/words/{stem}.png", "images/chinese/words/fill/{stem}.png",
                     _chinese(CHINESE_WORDS)),
    ]
