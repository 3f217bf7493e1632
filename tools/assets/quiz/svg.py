"""SVG building blocks in the house style: soft panels with a darker outline,
a drop shadow and a top highlight, colour shades, and nested emoji art."""

from __future__ import annotations

from PIL import Image

from common import PALETTE, Output, emoji_svg, svg_inner, svg_to_image


def document(width: float, height: float, body: str) -> str:
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}">{body}</svg>')


def _rgb(hex_colour: str) -> tuple[int, int, int]:
    h = hex_colour.lstrip("#")
    return int(h[0:2], 16), int(h[2:4], 16), int(h[4:6], 16)


def _hex(rgb) -> str:
    return "#" + "".join(f"{max(0, min(255, round(c))):02X}" for c in rgb)


def shade(colour: str, amount: float = 0.3) -> str:
    """The colour darkened by amount (0 keeps it, 1 is black): outlines are a
    deeper shade of their fill, never black."""
    return _hex(c * (1 - amount) for c in _rgb(colour))


def tint(colour: str, amount: float) -> str:
    """The colour mixed with white by amount (0 keeps it, 1 is white)."""
    return _hex(c + (255 - c) * amount for c in _rgb(colour))


def shadow_fill() -> str:
    """PALETTE's shadow (#RRGGBBAA) as SVG 1.1 fill attributes."""
    h = PALETTE["shadow"].lstrip("#")
    return f'fill="#{h[:6]}" fill-opacity="{int(h[6:8], 16) / 255:.3f}"'


def vertical_gradient(gid: str, stops: list[tuple[float, str, float]]) -> str:
    """A top-to-bottom gradient; stops are (offset 0..1, colour, opacity)."""
    s = "".join(f'<stop offset="{o}" stop-color="{c}" stop-opacity="{a}"/>' for o, c, a in stops)
    return f'<defs><linearGradient id="{gid}" x1="0" y1="0" x2="0" y2="1">{s}</linearGradient></defs>'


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
    parts.append(vertical_gradient(gid, [(0, "#FFFFFF", 0.55), (0.5, "#FFFFFF", 0.0)]))
    parts.append(f'<rect {box} fill="url(#{gid})"/>')
    if outline:
        parts.append(f'<rect {box} fill="none" stroke="{outline_colour or shade(fill)}" '
                     f'stroke-width="{outline}"/>')
    return "".join(parts)


def emoji(code: str, cx: float, cy: float, size: float) -> str:
    """Twemoji art (drawn on a 36 x 36 grid) centred at (cx, cy), size units wide."""
    s = size / 36
    return (f'<g transform="translate({cx - size / 2:.3f},{cy - size / 2:.3f}) scale({s:.5f})">'
            f'{svg_inner(emoji_svg(code))}</g>')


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
