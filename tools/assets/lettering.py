"""Lettering as SVG outlines taken straight from the font file, so that every
image's lettering has exact, known metrics and needs no font at render time."""

from __future__ import annotations

from functools import lru_cache

from fontTools.pens.svgPathPen import SVGPathPen
from fontTools.pens.transformPen import TransformPen
from fontTools.ttLib import TTFont

ANDIKA_BOLD = "/usr/share/fonts/truetype/andika/Andika-Bold.ttf"


class Face:
    def __init__(self, path: str):
        self.font = TTFont(path)
        self.units = self.font["head"].unitsPerEm
        self.cap_height = self.font["OS/2"].sCapHeight
        self.cmap = self.font.getBestCmap()
        self.glyphs = self.font.getGlyphSet()
        self.metrics = self.font["hmtx"].metrics

    def glyph_name(self, char: str) -> str:
        if ord(char) not in self.cmap:
            raise ValueError(f"font lacks {char!r}")
        return self.cmap[ord(char)]

    def advance(self, char: str) -> int:
        """In font units."""
        return self.metrics[self.glyph_name(char)][0]

    def outline(self, char: str, x: float, baseline: float, size: float) -> str:
        """The glyph's path 'd' in image units (y down), its origin at (x, baseline)."""
        pen = SVGPathPen(self.glyphs, ntos=lambda v: f"{v:.2f}".rstrip("0").rstrip("."))
        s = size / self.units
        self.glyphs[self.glyph_name(char)].draw(TransformPen(pen, (s, 0, 0, -s, x, baseline)))
        return pen.getCommands()

    def bounds(self, char: str) -> tuple[int, int, int, int]:
        """(xMin, yMin, xMax, yMax) in font units, y up; zeros for a blank glyph."""
        g = self.font["glyf"][self.glyph_name(char)]
        if g.numberOfContours == 0:
            return 0, 0, 0, 0
        return g.xMin, g.yMin, g.xMax, g.yMax

    def width(self, text: str, size: float) -> float:
        return sum(self.advance(c) for c in text) * size / self.units

    def path(self, text: str, x: float, baseline: float, size: float) -> str:
        """One SVG path 'd' for the text, starting at x on the baseline."""
        pieces = []
        for c in text:
            if c != " ":
                pieces.append(self.outline(c, x, baseline, size))
            x += self.advance(c) * size / self.units
        return " ".join(pieces)


@lru_cache(maxsize=None)
def andika_bold() -> Face:
    return Face(ANDIKA_BOLD)


def fit_size(text: str, max_width: float, max_size: float) -> float:
    """The largest size up to max_size at which text fits max_width."""
    return min(max_size, max_size * max_width / andika_bold().width(text, max_size))


def label(text: str, cx: float, cy: float, size: float, fill: str,
          outline: str | None = None, outline_width: float = 0) -> str:
    """Text centred on (cx, cy), capitals centred vertically; an optional
    outline is drawn beneath the fill so the letters keep their full shape."""
    face = andika_bold()
    x = cx - face.width(text, size) / 2
    baseline = cy + face.cap_height * size / face.units / 2
    d = face.path(text, x, baseline, size)
    parts = []
    if outline:
        parts.append(f'<path d="{d}" fill="{outline}" stroke="{outline}" stroke-width="{outline_width * 2}" '
                     f'stroke-linejoin="round"/>')
    parts.append(f'<path d="{d}" fill="{fill}"/>')
    return "".join(parts)
