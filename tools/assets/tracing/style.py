"""House-style SVG pieces for the tracing screens: colour shades, gradients,
soft rounded tiles and picture cards."""

from __future__ import annotations

from PIL import Image

from common import PALETTE, emoji_svg, svg_inner

# Characters cycle through these, so neighbours in a chooser grid differ.
CHARACTER_COLOURS = ["red", "orange", "grass", "sky", "purple", "pink"]


def character_colour(index: int) -> str:
    return PALETTE[CHARACTER_COLOURS[index % len(CHARACTER_COLOURS)]]


def mix(colour: str, other: str, amount: float) -> str:
    """colour moved towards other by amount (0 keeps colour, 1 gives other)."""
    a = [int(colour[i:i + 2], 16) for i in (1, 3, 5)]
    b = [int(other[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join(f"{round(x + (y - x) * amount):02X}" for x, y in zip(a, b))


def darker(colour: str, amount: float = 0.35) -> str:
    return mix(colour, "#000000", amount)


def lighter(colour: str, amount: float) -> str:
    return mix(colour, "#FFFFFF", amount)


def shadow_colour() -> tuple[str, float]:
    """PALETTE's #RRGGBBAA shadow as an SVG colour and opacity."""
    h = PALETTE["shadow"]
    return h[:7], int(h[7:9], 16) / 255


def document(width: float, height: float, body: str) -> str:
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}">{body}</svg>')


def gradient(gid: str, stops: list[tuple[float, str]], x2: float = 0, y2: float = 1,
             user_box: tuple[float, float, float, float] | None = None) -> str:
    """A linear gradient (top to bottom unless x2/y2 say otherwise); user_box
    (x1, y1, x2, y2) fixes it in drawing units, so thin strokes share one light."""
    stop_tags = "".join(f'<stop offset="{o}" stop-color="{c}"/>' for o, c in stops)
    if user_box:
        x1, y1, bx2, by2 = user_box
        geometry = f'gradientUnits="userSpaceOnUse" x1="{x1}" y1="{y1}" x2="{bx2}" y2="{by2}"'
    else:
        geometry = f'x1="0" y1="0" x2="{x2}" y2="{y2}"'
    return f'<defs><linearGradient id="{gid}" {geometry}>{stop_tags}</linearGradient></defs>'


def tile(w: float, h: float, colour: str, radius: float, outline: float = 2.5,
         shadow: float = 3, edge: str | None = None) -> str:
    """A rounded button face filling w x h: a shadow below, the face with a
    light top and an outline (by default a deeper shade of its colour)."""
    sc, so = shadow_colour()
    inset = outline / 2
    face_h = h - shadow - outline
    box = f'x="{inset}" y="{inset}" width="{w - outline}" height="{face_h}" rx="{radius}"'
    return (f'<rect x="{inset}" y="{inset + shadow}" width="{w - outline}" height="{face_h}" '
            f'rx="{radius}" fill="{sc}" fill-opacity="{so}"/>'
            + gradient("tileface", [(0, lighter(colour, 0.45)), (0.55, colour), (1, darker(colour, 0.08))])
            + f'<rect {box} fill="url(#tileface)" stroke="{edge or darker(colour)}" stroke-width="{outline}"/>')


def emoji(code: str, cx: float, cy: float, size: float) -> str:
    """Twemoji art (a 36 x 36 drawing) centred at (cx, cy), size units wide."""
    s = size / 36
    return (f'<g transform="translate({cx - size / 2:.3f} {cy - size / 2:.3f}) scale({s:.5f})">'
            f'{svg_inner(emoji_svg(code))}</g>')


def picture_card(w: float, h: float, top: str, bottom: str, body: str) -> str:
    """The picture that slides into the photo frame: a soft two-tone sky over
    a gentle ground, with the art on top; edges run under the frame."""
    ground = h * 0.74
    return document(w, h, gradient("cardsky", [(0, top), (1, bottom)])
                    + f'<rect width="{w}" height="{h}" fill="url(#cardsky)"/>'
                    + f'<ellipse cx="{w / 2}" cy="{ground + h * 0.5}" rx="{w * 0.75}" ry="{h * 0.52}" '
                      f'fill="{lighter(PALETTE["grass"], 0.55)}"/>'
                    + body)


def palette_png(image: Image.Image) -> Image.Image:
    """Flat art keeps its look in 256 colours at a fraction of the size."""
    return image.quantize(colors=256, method=Image.Quantize.LIBIMAGEQUANT, dither=Image.Dither.NONE)
