"""Pictograms for button faces, drawn on a 100 x 100 grid: white shapes with a
deeper outline of the button's own colour, readable without words.

Each icon is a function (cx, cy, w, h, fill) -> SVG for a face of w x h
centred on (cx, cy), as button() expects."""

from __future__ import annotations

from art import emoji, shade
from common import CJK_FAMILY
from lettering import fit_size, label


def _placed(cx: float, cy: float, size: float, share: float, body: str) -> str:
    """body, drawn on the 100-grid, scaled to share x size and centred on (cx, cy)."""
    s = size * share / 100
    return (f'<g transform="translate({cx - 50 * s:.3f},{cy - 50 * s:.3f}) scale({s:.5f})">'
            f'{body}</g>')


def _white(shapes: str, fill: str, width: float = 9) -> str:
    """White shapes with a rounded outline in the button's deeper shade."""
    return (f'<g fill="#FFFFFF" stroke="{shade(fill, 0.4)}" stroke-width="{width}" '
            f'stroke-linejoin="round" stroke-linecap="round" paint-order="stroke">{shapes}</g>')


def _white_line(d: str, fill: str, width: float) -> str:
    """A thick white stroke with an outline: drawn twice, the wider one beneath."""
    common = 'fill="none" stroke-linejoin="round" stroke-linecap="round"'
    return (f'<path d="{d}" {common} stroke="{shade(fill, 0.4)}" stroke-width="{width + 9}"/>'
            f'<path d="{d}" {common} stroke="#FFFFFF" stroke-width="{width}"/>')


def _square(draw):
    """Pictograms fill a square: the face's smaller side."""
    return lambda cx, cy, w, h, fill: draw(cx, cy, min(w, h), fill)


@_square
def play(cx, cy, size, fill):
    return _placed(cx + size * 0.05, cy, size, 0.62, _white('<path d="M22 12 L86 50 L22 88 Z"/>', fill, 12))


@_square
def house(cx, cy, size, fill):
    shapes = ('<path d="M50 8 L94 46 L81 46 L81 90 L19 90 L19 46 L6 46 Z"/>'
              f'<rect x="40" y="60" width="20" height="30" rx="4" fill="{shade(fill, 0.4)}" stroke="none"/>')
    return _placed(cx, cy, size, 0.56, _white(shapes, fill))


@_square
def check(cx, cy, size, fill):
    return _placed(cx, cy, size, 0.6, _white_line("M14 52 L40 78 L88 24", fill, 16))


def arrow(direction: int):
    """A chunky arrow pointing right (1) or left (-1)."""
    @_square
    def draw(cx, cy, size, fill):
        flip = "" if direction > 0 else ' transform="translate(100 0) scale(-1 1)"'
        shape = f'<path{flip} d="M8 36 L52 36 L52 12 L94 50 L52 88 L52 64 L8 64 Z"/>'
        return _placed(cx, cy, size, 0.62, _white(shape, fill))
    return draw


def _speaker(fill) -> str:
    return _white('<path d="M8 36 L28 36 L52 14 L52 86 L28 64 L8 64 Z"/>', fill)


@_square
def sound_on(cx, cy, size, fill):
    waves = _white_line("M64 34 Q74 50 64 66", fill, 8) + _white_line("M76 22 Q94 50 76 78", fill, 8)
    return _placed(cx, cy, size, 0.6, _speaker(fill) + waves)


@_square
def sound_off(cx, cy, size, fill):
    cross = _white_line("M62 32 L94 68", fill, 10) + _white_line("M94 32 L62 68", fill, 10)
    return _placed(cx, cy, size, 0.6, _speaker(fill) + cross)


def picture(code: str, share: float = 0.5):
    """A Twemoji picture, share of the face wide, on a pale disc so that its own
    colours stay clear of the face's."""
    @_square
    def draw(cx, cy, size, fill):
        disc = f'<circle cx="{cx}" cy="{cy}" r="{size * (share / 2 + 0.11):.2f}" fill="#FFFFFF" fill-opacity="0.75"/>'
        return disc + emoji(code, cx, cy, size * share)
    return draw


def words(text: str):
    """White lettering as large as the face allows."""
    def draw(cx, cy, w, h, fill):
        size = fit_size(text, w * 0.8, h * 0.62)
        return label(text, cx, cy, size, "#FFFFFF", shade(fill, 0.4), max(1.0, size * 0.09))
    return draw


def chinese_words(text: str, family: str = CJK_FAMILY):
    """Like words(), set in the CJK family; the glyphs are square, so the size
    follows from the character count."""
    def draw(cx, cy, w, h, fill):
        size = min(w * 0.8 / len(text), h * 0.66)
        return (f'<text x="{cx:.2f}" y="{cy + size * 0.36:.2f}" font-family="{family}" '
                f'font-weight="bold" font-size="{size:.2f}" text-anchor="middle" fill="#FFFFFF" '
                f'stroke="{shade(fill, 0.4)}" stroke-width="{size * 0.14:.2f}" '
                f'stroke-linejoin="round" paint-order="stroke">{text}</text>')
    return draw
