"""The house drawing style shared by every module: colour shades, gradients,
the drop shadow, stars, soft panels, nested emoji art, and PNGs in 256 colours.
Drawing that belongs to one screen stays in its module."""

from __future__ import annotations

import math

from PIL import Image

from common import NODE_MODULES, PALETTE, Output, svg_to_image


def document(width: float, height: float, body: str) -> str:
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}">{body}</svg>')


def _rgb(hex_colour: str) -> tuple[int, int, int]:
    h = hex_colour.lstrip("#")
    return int(h[0:2], 16), int(h[2:4], 16), int(h[4:6], 16)


def _hex(rgb) -> str:
    return "#" + "".join(f"{max(0, min(255, round(c))):02X}" for c in rgb)


def mix(colour: str, other: str, amount: float) -> str:
    """colour moved towards other by amount (0 keeps colour, 1 gives other)."""
    return _hex(a + (b - a) * amount for a, b in zip(_rgb(colour), _rgb(other)))


def shade(colour: str, amount: float = 0.3) -> str:
    """The colour darkened by amount (0 keeps it, 1 is black): outlines are a
    deeper shade of their fill, never black."""
    return _hex(c * (1 - amount) for c in _rgb(colour))


def tint(colour: str, amount: float) -> str:
    """The colour mixed with white by amount (0 keeps it, 1 is white)."""
    return mix(colour, "#FFFFFF", amount)


def shadow_fill() -> str:
    """PALETTE's shadow (#RRGGBBAA) as SVG 1.1 fill attributes."""
    h = PALETTE["shadow"].lstrip("#")
    return f'fill="#{h[:6]}" fill-opacity="{int(h[6:8], 16) / 255:.3f}"'


def gradient_stops(stops) -> str:
    """<stop> tags from (offset 0..1, colour) or (offset, colour, opacity)."""
    tags = []
    for offset, colour, *opacity in stops:
        alpha = f' stop-opacity="{opacity[0]}"' if opacity else ""
        tags.append(f'<stop offset="{offset}" stop-color="{colour}"{alpha}/>')
    return "".join(tags)


def gradient(gid: str, stops, x2: float = 0, y2: float = 1,
             user_box: tuple[float, float, float, float] | None = None) -> str:
    """A linear gradient through stops, top to bottom unless x2/y2 say
    otherwise. user_box (x1, y1, x2, y2) fixes it in drawing units, so that
    thin strokes share one light."""
    if user_box:
        x1, y1, bx2, by2 = user_box
        geometry = f'gradientUnits="userSpaceOnUse" x1="{x1}" y1="{y1}" x2="{bx2}" y2="{by2}"'
    else:
        geometry = f'x1="0" y1="0" x2="{x2}" y2="{y2}"'
    return f'<defs><linearGradient id="{gid}" {geometry}>{gradient_stops(stops)}</linearGradient></defs>'


def star_points(cx: float, cy: float, outer: float, inner: float) -> str:
    """The ten corners of a five-pointed star, its top point straight up."""
    pts = []
    for i in range(10):
        r = outer if i % 2 == 0 else inner
        a = math.radians(-90 - 36 * i)
        pts.append(f"{cx + r * math.cos(a):.2f},{cy + r * math.sin(a):.2f}")
    return " ".join(pts)


def panel(gid: str, x: float, y: float, w: float, h: float, r: float, fill: str,
          outline: float = 3, shadow: float = 3, outline_colour: str | None = None) -> str:
    """A rounded box: shadow below, fill with a soft top highlight, outline in a
    deeper shade (or outline_colour). The outline is drawn inside the box so
    nothing is clipped."""
    inset = outline / 2
    parts = []
    if shadow:
        parts.append(f'<rect x="{x}" y="{y + shadow}" width="{w}" height="{h}" rx="{r}" {shadow_fill()}/>')
    box = (f'x="{x + inset}" y="{y + inset}" width="{w - outline}" height="{h - outline}" '
           f'rx="{max(0, r - inset)}"')
    parts.append(f'<rect {box} fill="{fill}"/>')
    parts.append(gradient(gid, [(0, "#FFFFFF", 0.55), (0.5, "#FFFFFF", 0.0)]))
    parts.append(f'<rect {box} fill="url(#{gid})"/>')
    if outline:
        parts.append(f'<rect {box} fill="none" stroke="{outline_colour or shade(fill)}" '
                     f'stroke-width="{outline}"/>')
    return "".join(parts)


def svg_inner(svg: str) -> str:
    """The content of an <svg> element, to nest it inside a larger drawing."""
    start = svg.index(">", svg.index("<svg")) + 1
    return svg[start:svg.rindex("</svg>")]


def emoji_svg(codepoints: str) -> str:
    """The Twemoji artwork for an emoji, by its file name without '.svg'
    (lower-case hex code points joined by '-', e.g. '1f34e' for an apple)."""
    return (NODE_MODULES / "@twemoji" / "svg" / f"{codepoints}.svg").read_text()


# Twemoji art whose pale body would melt into the pale skies and cards behind
# it (file name -> the body's colour) is edged in a deeper shade of the body,
# as the house outlines are.
PALE_ART = {
    "1f404": "#CCD6DD",  # the cow
}


def edged(body: str, colour: str, width: float, gid: str) -> str:
    """body with a solid edge of colour, width units wide, around its outer
    silhouette only (inner shapes keep their own lines). gid names the filter,
    one per look within a drawing."""
    return (f'<defs><filter id="{gid}" x="-10%" y="-10%" width="120%" height="120%">'
            f'<feMorphology in="SourceAlpha" operator="dilate" radius="{width:.2f}" result="grown"/>'
            f'<feFlood flood-color="{colour}"/><feComposite in2="grown" operator="in" result="edge"/>'
            f'<feMerge><feMergeNode in="edge"/><feMergeNode in="SourceGraphic"/></feMerge></filter></defs>'
            f'<g filter="url(#{gid})">{body}</g>')


def emoji(code: str, cx: float, cy: float, size: float) -> str:
    """Twemoji art (drawn on a 36 x 36 grid) centred at (cx, cy), size units wide."""
    s = size / 36
    art = (f'<g transform="translate({cx - size / 2:.3f},{cy - size / 2:.3f}) scale({s:.5f})">'
           f'{svg_inner(emoji_svg(code))}</g>')
    if code in PALE_ART:
        width = size / 56
        art = edged(art, shade(PALE_ART[code], 0.5), width, f"edge{code}w{round(width * 100)}")
    return art


def png_palette(image: Image.Image) -> Image.Image:
    """Flat art keeps its look in 256 colours at a third of the file size."""
    return image.quantize(colors=256, method=Image.Quantize.LIBIMAGEQUANT, dither=Image.Dither.NONE)


def write_png(out: Output, rel: str, image_svg: str, width: int, height: int,
              scales=(1, 2), palette: bool = True) -> None:
    """Rasterises the drawing per scale; palette=False keeps full colour for
    soft gradients that 256 colours would band."""
    def render(scale):
        image = svg_to_image(image_svg, width * scale, height * scale)
        return png_palette(image) if palette else image
    out.write_variants(rel, render, scales)
