"""The app's name for the home screen, one image per interface language:
bouncing letters in the palette's colours, each with a white sticker edge so
the name stands out on the chalkboard behind it."""

from __future__ import annotations

from art import document, shade, shadow_fill
from common import LATIN_FAMILY, PALETTE, Output
from lettering import andika_bold

WIDTH, HEIGHT = 246, 83

# The Chinese name reads "Little Pebble School".
NAMES = {
    "en": ("Pebbleward", LATIN_FAMILY),
    "zh-Hant": ("小石子學堂", "Noto Sans CJK TC"),
    "zh-Hans": ("小石子学堂", "Noto Sans CJK SC"),
}
LETTER_COLOURS = ["red", "orange", "sun", "grass", "sky", "purple", "pink"]


def _advances(text: str, family: str, size: float) -> list[float]:
    if family == LATIN_FAMILY:
        return [andika_bold().width(c, size) for c in text]
    return [size] * len(text)  # CJK characters are square


def title_svg(text: str, family: str) -> str:
    margin = 10
    size = min(52.0, (WIDTH - 2 * margin) / (sum(_advances(text, family, 1.0)) * 1.04))
    advances = _advances(text, family, size)
    spacing = size * 0.04
    x = (WIDTH - sum(advances) - spacing * (len(text) - 1)) / 2
    baseline = HEIGHT / 2 + size * 0.33
    # Dense Chinese strokes would fill in under a thick outline.
    face_outline = size * (0.045 if family == LATIN_FAMILY else 0.02)
    layers = {"shadow": [], "edge": [], "face": []}
    for i, (char, advance) in enumerate(zip(text, advances)):
        colour = PALETTE[LETTER_COLOURS[i % len(LETTER_COLOURS)]]
        cx = x + advance / 2
        lift = -3 if i % 2 else 2  # letters bounce up and down
        turn = -5 if i % 2 else 4
        placed = (f'x="{cx:.2f}" y="{baseline + lift:.2f}" '
                  f'transform="rotate({turn} {cx:.2f} {baseline - size * 0.3:.2f})"')
        text_attrs = (f'font-family="{family}" font-weight="bold" font-size="{size:.2f}" '
                      f'text-anchor="middle" stroke-linejoin="round"')
        layers["shadow"].append(f'<text {placed} dy="3" {text_attrs} {shadow_fill()} '
                                f'stroke="#000000" stroke-opacity="0.2" stroke-width="{size * 0.2:.2f}">{char}</text>')
        layers["edge"].append(f'<text {placed} {text_attrs} fill="#FFFFFF" stroke="#FFFFFF" '
                              f'stroke-width="{size * 0.2:.2f}">{char}</text>')
        layers["face"].append(f'<text {placed} {text_attrs} fill="{colour}" stroke="{shade(colour, 0.35)}" '
                              f'stroke-width="{face_outline:.2f}" paint-order="stroke">{char}</text>')
        x += advance + spacing
    # Every letter's edge lies beneath every face, so neighbours never cut into each other.
    return document(WIDTH, HEIGHT, "".join("".join(layers[k]) for k in ("shadow", "edge", "face")))


def write(out: Output) -> None:
    for lang, (text, family) in sorted(NAMES.items()):
        out.write_svg_variants(f"images/title_{lang}.png", title_svg(text, family), WIDTH, HEIGHT)
