"""Draws a character three ways from its geometry: the filled image (bright
ink with a soft darker outline and a glossy top), the outline image the child
traces over (the same shape, pale), and the face of a chooser tile."""

from __future__ import annotations

from art import gradient, shade, tint

from . import hanzi as hz
from .strokes import Stroke, svg_path
from .style import EDGE_SHADE

# Letters and digits: ink width and outline width in box units.
INK_WIDTH = 26
OUTLINE_WIDTH = 3


def _round_strokes(d: str, colour: str, width: float, extra: str = "") -> str:
    return (f'<path d="{d}" fill="none" stroke="{colour}" stroke-width="{width}" '
            f'stroke-linecap="round" stroke-linejoin="round" {extra}/>')


def latin(strokes: list[Stroke], colour: str, filled: bool, box_height: float) -> str:
    """SVG body for a skeleton in its own box. Filled: a glossy tube of colour;
    otherwise a pale tube with a light outline, to be traced over."""
    d = "".join(svg_path(s) for s in strokes)
    outer = INK_WIDTH + 2 * OUTLINE_WIDTH
    if not filled:
        return (_round_strokes(d, tint(colour, 0.3), outer)
                + _round_strokes(d, tint(colour, 0.86), INK_WIDTH))
    shine = INK_WIDTH * 0.22
    return (gradient("ink", [(0, tint(colour, 0.35)), (0.5, colour), (1, shade(colour, 0.1))],
                     user_box=(0, 0, 0, box_height))
            + _round_strokes(d, shade(colour, EDGE_SHADE), outer)
            + _round_strokes(d, "url(#ink)", INK_WIDTH)
            + _round_strokes(d, "#FFFFFF", shine,
                             f'stroke-opacity="0.35" transform="translate({-INK_WIDTH * 0.17} {-INK_WIDTH * 0.2})"'))


def latin_tile_face(strokes: list[Stroke], colour: str, ink_width: float) -> str:
    """White strokes outlined in the tile's deeper shade, for a chooser tile."""
    d = "".join(svg_path(s) for s in strokes)
    return (_round_strokes(d, shade(colour, 0.45), ink_width + 2 * OUTLINE_WIDTH)
            + _round_strokes(d, "#FFFFFF", ink_width))


def chinese(char: hz.Hanzi, colour: str, filled: bool) -> str:
    """SVG body for a character's stroke outlines in the character box."""
    d = " ".join(char.outlines)
    if filled:
        edge, face = shade(colour, EDGE_SHADE), "url(#ink)"
        defs = gradient("ink", [(0, tint(colour, 0.3)), (0.5, colour), (1, shade(colour, 0.12))],
                        user_box=(0, hz.DATA_BASELINE, 0, hz.DATA_BASELINE - hz.DATA_EM))
    else:
        edge, face, defs = tint(colour, 0.3), tint(colour, 0.86), ""
    return defs + hz.svg_group(
        f'<path d="{d}" fill="{edge}" stroke="{edge}" stroke-width="30" stroke-linejoin="round"/>'
        f'<path d="{d}" fill="{face}"/>')
