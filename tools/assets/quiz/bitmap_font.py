"""The golden score font: a glyph image and its glyph data.

Glyph data (font_SmokyGlass_Medium_Gold.json) is
    {"image": <png name>, "line_height": H, "characters": <the glyphs in order>,
     "glyphs": {<character>: {"x", "y", "w", "h", "advance"}}}
in units of the plain PNG (the "@2x" image is exactly twice as large). Every
rectangle is H high, with its glyph centred vertically in it; the game then
moves punctuation to the baseline with its own per-character offsets, and
draws consecutive glyphs `advance` apart (plus its letter spacing)."""

from __future__ import annotations

import json
import math

import art
from common import Output, PALETTE
from lettering import andika_bold

NAME = "font_SmokyGlass_Medium_Gold"
CHARACTERS = "0123456789ABCDEFGHIJKLMNOPQRSTU\u2039VWXYZ'*@():,$.!-%+?;#/_"
SIZE = 34
PAD = 5            # room for the outline and the shadow around each glyph
ATLAS_WIDTH = 520
OUTLINE = 2.2
SHADOW_DROP = 2
# Scores like "-100" read better with a minus as wide as a plus than with a hyphen.
DRAWN_AS = {"-": "\u2212"}


def shape(c: str) -> str:
    return DRAWN_AS.get(c, c)


def layout() -> tuple[dict, int, int]:
    """Cells packed in rows: ({char: rect}, line height, atlas height)."""
    face = andika_bold()
    s = SIZE / face.units
    heights = [(face.bounds(shape(c))[3] - face.bounds(shape(c))[1]) * s for c in CHARACTERS]
    line = math.ceil(max(heights) + 2 * PAD)
    rects, x, y = {}, 0, 0
    for c in CHARACTERS:
        x_min, _, x_max, _ = face.bounds(shape(c))
        w = math.ceil((x_max - x_min) * s + 2 * PAD)
        if x + w > ATLAS_WIDTH:
            x, y = 0, y + line
        rects[c] = {"x": x, "y": y, "w": w, "h": line, "advance": w}
        x += w
    return rects, line, y + line


def atlas_svg(rects: dict, height: int) -> str:
    face = andika_bold()
    s = SIZE / face.units
    glyphs = []
    for c, r in rects.items():
        x_min, y_min, _, y_max = face.bounds(shape(c))
        origin_x = r["x"] + PAD - x_min * s
        baseline = r["y"] + r["h"] / 2 + (y_min + y_max) / 2 * s - SHADOW_DROP / 2
        glyphs.append(face.outline(shape(c), origin_x, baseline, SIZE))
    d = " ".join(glyphs)
    gold = [(0, "#FFFBD6", 1), (0.47, PALETTE["sun"], 1), (0.53, "#F6B91F", 1), (1, PALETTE["orange"], 1)]
    rim = PALETTE["wood_dark"]
    return art.document(ATLAS_WIDTH, height, "".join([
        art.gradient("gold", gold),
        f'<g opacity="0.25"><path d="{d}" transform="translate(0,{SHADOW_DROP})" fill="{rim}" stroke="{rim}" '
        f'stroke-width="{OUTLINE * 2}" stroke-linejoin="round"/></g>',
        f'<path d="{d}" fill="{rim}" stroke="{rim}" stroke-width="{OUTLINE * 2}" stroke-linejoin="round"/>',
        # Each glyph gets its own gradient box, so every letter shines the same way.
        "".join(f'<path d="{g}" fill="url(#gold)"/>' for g in glyphs),
    ]))


def glyph_data(rects: dict, line: int) -> str:
    return json.dumps({"image": f"{NAME}.png", "line_height": line, "characters": CHARACTERS,
                       "glyphs": rects}, indent=1, ensure_ascii=False) + "\n"


def write(out: Output) -> None:
    rects, line, height = layout()
    art.write_png(out, f"{NAME}.png", atlas_svg(rects, height), ATLAS_WIDTH, height, palette=False)
    out.write_text(f"{NAME}.json", glyph_data(rects, line))
