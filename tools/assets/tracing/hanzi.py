"""Chinese characters from hanzi-writer-data: stroke outlines to draw and
stroke medians (centre lines, in the standard stroke order) to sample."""

from __future__ import annotations

import json
from dataclasses import dataclass

from common import NODE_MODULES

from .strokes import Stroke

# The data's em box is 1024 units with y pointing up; this transform turns it
# into SVG's y-down box (see hanzi-writer-data's README).
DATA_EM = 1024
DATA_TRANSFORM = "translate(0, 900) scale(1, -1)"
DATA_BASELINE = 900

BOX = (225, 235)
# The em box of the character. Its ink stays inside the practice square drawn
# under it (board_art.SQUARE_FACE), with room for the square's outline.
CHAR_SIZE = 170


@dataclass(frozen=True)
class Hanzi:
    char: str
    outlines: list[str]   # SVG path data in the data's own coordinates
    medians: list[Stroke]  # centre lines in box units, y down


def scale() -> float:
    return CHAR_SIZE / DATA_EM


def origin() -> tuple[float, float]:
    """Where the data's em box sits inside the character box."""
    return (BOX[0] - CHAR_SIZE) / 2, (BOX[1] - CHAR_SIZE) / 2


def svg_group(body: str) -> str:
    """Wraps SVG drawn in data coordinates so it lands in the character box."""
    ox, oy = origin()
    return f'<g transform="translate({ox} {oy}) scale({scale():.6f}) {DATA_TRANSFORM}">{body}</g>'


def load(char: str) -> Hanzi:
    data = json.loads((NODE_MODULES / "hanzi-writer-data" / f"{char}.json").read_text())
    ox, oy = origin()
    s = scale()
    medians = [[(ox + x * s, oy + (DATA_BASELINE - y) * s) for x, y in median]
               for median in data["medians"]]
    return Hanzi(char, data["strokes"], medians)
