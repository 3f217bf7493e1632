"""Drawing of the tracing screens' own: the character colours, the rounded
tiles of the chooser and the picture cards."""

from __future__ import annotations

from art import document, gradient, shade, shadow_fill, tint
from common import PALETTE

# Characters cycle through these, so neighbours in a chooser grid differ.
CHARACTER_COLOURS = ["red", "orange", "grass", "sky", "purple", "rose"]

# How much deeper than its fill a tracing outline is.
EDGE_SHADE = 0.35


def character_colour(index: int) -> str:
    return PALETTE[CHARACTER_COLOURS[index % len(CHARACTER_COLOURS)]]


def tile(w: float, h: float, colour: str, radius: float, outline: float = 2.5,
         shadow: float = 3, edge: str | None = None, pressed: bool = False) -> str:
    """A rounded button face filling w x h: a shadow below, the face with a
    light top and an outline (by default a deeper shade of its colour).
    Pressed, the face sinks onto its shadow and darkens a little, as the
    house buttons do under a finger."""
    inset = outline / 2
    face_h = h - shadow - outline
    top = inset + (shadow if pressed else 0)
    colour = shade(colour, 0.12) if pressed else colour
    box = f'x="{inset}" y="{top}" width="{w - outline}" height="{face_h}" rx="{radius}"'
    return (f'<rect x="{inset}" y="{inset + shadow}" width="{w - outline}" height="{face_h}" '
            f'rx="{radius}" {shadow_fill()}/>'
            + gradient("tileface", [(0, tint(colour, 0.45)), (0.55, colour), (1, shade(colour, 0.08))])
            + f'<rect {box} fill="url(#tileface)" stroke="{edge or shade(colour, EDGE_SHADE)}" '
              f'stroke-width="{outline}"/>')


def picture_card(w: float, h: float, top: str, bottom: str, body: str) -> str:
    """The picture that slides into the photo frame: a soft two-tone sky over
    a gentle ground, with the art on top; edges run under the frame."""
    ground = h * 0.74
    return document(w, h, gradient("cardsky", [(0, top), (1, bottom)])
                    + f'<rect width="{w}" height="{h}" fill="url(#cardsky)"/>'
                    + f'<ellipse cx="{w / 2}" cy="{ground + h * 0.5}" rx="{w * 0.75}" ry="{h * 0.52}" '
                      f'fill="{tint(PALETTE["grass"], 0.55)}"/>'
                    + body)
