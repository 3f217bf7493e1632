"""The tracing screens' own furniture: the three backgrounds, the practice
grid behind Chinese characters, the photo frame, the markers, the falling
star, the voice buttons, and the guides (numbered starts, the direction
arrow, the demonstrating hand and its "show me" button). Each returns SVG
text for its size."""

from __future__ import annotations

import math

from art import document, edged, emoji_svg, gradient, gradient_stops, shade, shadow_fill, star_points, svg_inner, tint
from common import CJK_FAMILY, LATIN_FAMILY, PALETTE
from shell.button_art import button

from .style import EDGE_SHADE, tile

# Backgrounds cover the widest and tallest content areas, centred on them.
BACKGROUND = (380, 570)
# Where the character's centre falls on a background centred on the content
# area (the board puts it 40 units above the middle), whatever the area's size.
CHARACTER_ON_BACKGROUND = (BACKGROUND[0] / 2, BACKGROUND[1] / 2 - 40)

WORD_BG = (225, 235)
PHOTO_FRAME = (230, 136)
STAR, FALLING_STAR, MARKER = 16, 20, 14
VOICE_BUTTON = (40, 35)

# The voice buttons and the back button stand in a column at x = W - 30 of
# the content area; on the narrowest area (320 wide, centred on the 380 wide
# background) the back button's box begins 102.5 units right of the
# character's centre and the voice buttons' 110. The card ends a little short
# of that, so the buttons stand beside it on every area.
CARD_HALF_WIDTH = 97
CARD_HEIGHT = 280
# The practice square lies on the card with a margin of the card around it;
# its face is drawn inside the WORD_BG image, centred on the character.
SQUARE_FACE = (181, 189)


def _cloud(cx: float, cy: float, s: float) -> str:
    puffs = [(-1.2, 0.3, 0.8), (-0.4, -0.3, 1.0), (0.6, -0.1, 0.9), (1.3, 0.35, 0.65), (0.1, 0.45, 0.9)]
    return "".join(f'<circle cx="{cx + dx * 22 * s:.1f}" cy="{cy + dy * 22 * s:.1f}" r="{r * 20 * s:.1f}"/>'
                   for dx, dy, r in puffs)


def _hill(y: float, amp: float, phase: float, colour: str) -> str:
    w, h = BACKGROUND
    pts = " ".join(f"L{x} {y + amp * math.sin(x / 60 + phase):.1f}" for x in range(0, w + 10, 10))
    return f'<path d="M0 {h} {pts} L{w} {h} Z" fill="{colour}" stroke="{shade(colour, 0.12)}" stroke-width="3"/>'


def _sky(top: str, bottom: str) -> str:
    w, h = BACKGROUND
    return gradient("sky", [(0, top), (1, bottom)]) + f'<rect width="{w}" height="{h}" fill="url(#sky)"/>'


def chooser_background() -> str:
    """Meadow under a bright sky: calm enough for the letter tiles to stand out."""
    sun = PALETTE["sun"]
    body = (_sky(tint(PALETTE["sky"], 0.25), tint(PALETTE["sky"], 0.8))
            + '<circle cx="330" cy="40" r="68" fill="#FFFFFF" opacity="0.35"/>'
            + f'<circle cx="330" cy="40" r="44" fill="{sun}" stroke="{shade(sun, 0.12)}" stroke-width="3"/>'
            + f'<g fill="#FFFFFF" opacity="0.85">{_cloud(70, 70, 1.1)}{_cloud(250, 150, 0.8)}{_cloud(110, 300, 0.7)}</g>'
            + _hill(470, 14, 0.5, tint(PALETTE["grass"], 0.35))
            + _hill(505, 10, 2.5, PALETTE["grass"]))
    return document(*BACKGROUND, body)


def _great_wall(ridge) -> str:
    """A wall with battlements along a ridge line y = ridge(x), and watchtowers."""
    w, _ = BACKGROUND
    stone, edge = "#E3C08F", "#A8784A"
    xs = list(range(-10, w + 20, 10))
    top = " ".join(f"L{x} {ridge(x):.1f}" for x in xs)
    base = " ".join(f"L{x} {ridge(x) + 20:.1f}" for x in reversed(xs))
    wall = f'<path d="M{xs[0]} {ridge(xs[0]):.1f} {top} {base} Z" fill="{stone}" stroke="{edge}" stroke-width="2"/>'
    merlons = "".join(f'<rect x="{x - 3}" y="{ridge(x) - 6:.1f}" width="6" height="7" fill="{stone}" '
                      f'stroke="{edge}" stroke-width="1.5"/>' for x in range(-5, w + 10, 12))
    towers = "".join(
        f'<rect x="{x - 14}" y="{ridge(x) - 30:.1f}" width="28" height="46" rx="2" fill="{stone}" stroke="{edge}" stroke-width="2"/>'
        f'<path d="M{x - 18} {ridge(x) - 30:.1f} L{x} {ridge(x) - 46:.1f} L{x + 18} {ridge(x) - 30:.1f} Z" '
        f'fill="{PALETTE["red"]}" stroke="{shade(PALETTE["red"], EDGE_SHADE)}" stroke-width="2" '
        f'stroke-linejoin="round"/>'
        f'<rect x="{x - 5}" y="{ridge(x) - 18:.1f}" width="10" height="14" rx="5" fill="{edge}"/>'
        for x in (70, 300))
    return wall + merlons + towers


def chinese_background() -> str:
    """Soft hills with a wall winding over them, under a warm sky."""
    w, h = BACKGROUND
    far = tint(PALETTE["sky_dark"], 0.55)
    body = (_sky(tint(PALETTE["sky"], 0.35), tint(PALETTE["orange"], 0.8))
            + f'<g fill="#FFFFFF" opacity="0.8">{_cloud(80, 60, 0.9)}{_cloud(290, 110, 0.7)}</g>'
            + f'<path d="M0 440 L60 380 L120 420 L190 360 L260 415 L330 370 L380 400 L380 {h} L0 {h} Z" '
              f'fill="{far}" stroke="{shade(far, 0.12)}" stroke-width="3" stroke-linejoin="round"/>'
            + _hill(470, 18, 1.0, tint(PALETTE["grass"], 0.25))
            + _great_wall(lambda x: 455 + 18 * math.sin(x / 60 + 1.0) - 12)
            + _hill(520, 10, 3.0, PALETTE["grass"]))
    return document(w, h, body)


def board_background() -> str:
    """A sheet of paper on a sunny desk, centred behind the character, with
    the button column beside it on the right."""
    w, h = BACKGROUND
    cx, cy = CHARACTER_ON_BACKGROUND
    pw, ph = 2 * CARD_HALF_WIDTH, CARD_HEIGHT
    sheet = (f'<rect x="{cx - pw / 2}" y="{cy - ph / 2 + 5}" width="{pw}" height="{ph}" rx="22" {shadow_fill()}/>'
             f'<rect x="{cx - pw / 2}" y="{cy - ph / 2}" width="{pw}" height="{ph}" rx="22" fill="#FFFDF6" '
             f'stroke="{tint(PALETTE["wood"], 0.35)}" stroke-width="3"/>')
    # Confetti in the corners, clear of the card and of the button column.
    dots = "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="{PALETTE[c]}" opacity="0.45"/>'
                   for x, y, r, c in [(52, 72, 9, "pink"), (332, 92, 7, "sky"), (54, 505, 8, "sun"),
                                      (330, 512, 10, "grass"), (56, 300, 6, "orange"), (334, 420, 6, "purple")])
    body = (_sky(tint(PALETTE["sun"], 0.75), tint(PALETTE["orange"], 0.75)) + dots + sheet)
    return document(w, h, body)


def word_backing() -> str:
    """The Chinese practice square: a card split into quarters by dashed
    guides (and fainter diagonals) that help place each stroke. The image is
    the character's size; the square inside it is smaller, so that it stays
    on the board's card, clear of the buttons beside it."""
    w, h = WORD_BG
    red = PALETTE["red"]
    guide = tint(red, 0.45)
    outline, shadow = 3, 4
    fw, fh = SQUARE_FACE
    tw, th = fw + outline, fh + outline + shadow
    # The face's middle is the character's middle.
    ox, oy = (w - tw) / 2, h / 2 - outline / 2 - fh / 2
    face = tile(tw, th, PALETTE["cream"], 16, outline=outline, shadow=shadow, edge=tint(red, 0.3))
    left, top = ox + outline / 2, oy + outline / 2
    right, bottom = left + fw, top + fh
    cx, cy = w / 2, h / 2
    lines = (f'<path d="M{cx} {top + 8} V{bottom - 8} M{left + 8} {cy} H{right - 8}" stroke="{guide}" '
             f'stroke-width="2" stroke-dasharray="8 6"/>'
             f'<path d="M{left + 10} {top + 10} L{right - 10} {bottom - 10} M{right - 10} {top + 10} '
             f'L{left + 10} {bottom - 10}" stroke="{guide}" stroke-width="1.5" stroke-dasharray="4 7" opacity="0.6"/>')
    return document(w, h, f'<g transform="translate({ox} {oy})">{face}</g>' + lines)


def _rounded_rect(x: float, y: float, w: float, h: float, r: float) -> str:
    """Path data of a rounded rectangle, to cut windows with fill-rule evenodd."""
    return (f"M{x + r} {y} H{x + w - r} A{r} {r} 0 0 1 {x + w} {y + r} V{y + h - r} "
            f"A{r} {r} 0 0 1 {x + w - r} {y + h} H{x + r} A{r} {r} 0 0 1 {x} {y + h - r} "
            f"V{y + r} A{r} {r} 0 0 1 {x + r} {y} Z")


def photo_frame() -> str:
    """A wooden frame whose window shows the picture sliding in beneath it."""
    w, h = PHOTO_FRAME
    b = 12
    wood = PALETTE["wood"]
    ring = _rounded_rect(1.5, 1.5, w - 3, h - 3, 12) + _rounded_rect(b, b, w - 2 * b, h - 2 * b, 4)
    studs = "".join(f'<circle cx="{x}" cy="{y}" r="3" fill="{PALETTE["sun"]}" '
                    f'stroke="{shade(PALETTE["orange"], 0.1)}" stroke-width="1"/>'
                    for x in (b / 2 + 1, w - b / 2 - 1) for y in (b / 2 + 1, h - b / 2 - 1))
    return document(w, h, gradient("wood", [(0, tint(wood, 0.35)), (1, shade(wood, 0.08))])
                    + f'<path d="{ring}" fill="url(#wood)" fill-rule="evenodd" stroke="{shade(wood, EDGE_SHADE)}" '
                      f'stroke-width="3" stroke-linejoin="round"/>'
                    + studs)


def star(size: float, fill: str) -> str:
    """A plump five-pointed star with a soft outline and a light top."""
    c = size / 2
    return document(size, size, gradient("starface", [(0, tint(fill, 0.5)), (1, fill)])
                    + f'<polygon points="{star_points(c, c + size * 0.04, size * 0.46, size * 0.23)}" '
                      f'fill="url(#starface)" stroke="{shade(PALETTE["orange"], 0.1)}" stroke-width="{size / 14:.2f}" '
                      f'stroke-linejoin="round"/>')


def marker() -> str:
    """The trail marker: a round glossy bead, the same from every direction
    since markers are never turned to face the way of the stroke."""
    s = MARKER
    fill = PALETTE["orange"]
    return document(s, s, gradient("bead", [(0, tint(fill, 0.4)), (1, shade(fill, 0.1))])
                    + f'<circle cx="{s / 2}" cy="{s / 2}" r="{s / 2 - 1}" fill="url(#bead)" '
                      f'stroke="{shade(fill, EDGE_SHADE)}" stroke-width="1.4"/>'
                    + f'<ellipse cx="{s * 0.4}" cy="{s * 0.33}" rx="{s * 0.16}" ry="{s * 0.1}" fill="#FFFFFF" opacity="0.8"/>')


# The voice buttons: who speaks, shown as the language's own short name.
VOICES = {
    "lang_eng": ("EN", LATIN_FAMILY, 15, "sky_dark"),
    "lang_chn": ("普", CJK_FAMILY, 19, "red"),
    "lang_hk": ("粵", CJK_FAMILY, 19, "purple"),
}


def voice_button(name: str, pressed: bool = False) -> str:
    """The face and its label; pressed, both sink onto the shadow together."""
    label, family, size, colour = VOICES[name]
    w, h = VOICE_BUTTON
    fill = PALETTE[colour]
    sink = 3 if pressed else 0
    text = (f'<text x="{w / 2}" y="{(h - 3) / 2 + sink + size * 0.36:.1f}" text-anchor="middle" '
            f'font-family="{family}" font-weight="bold" font-size="{size}" fill="#FFFFFF" '
            f'stroke="{shade(fill, 0.4)}" stroke-width="2.5" paint-order="stroke" stroke-linejoin="round">'
            f'{label}</text>')
    return document(w, h, tile(w, h, fill, 10, pressed=pressed) + text)


# The guides' sizes: a numbered start covers the start marker (16) whole;
# the arrow is drawn on a trail marker (14); the hand's fingertip is the
# middle of its image; the "show me" button stands in the board's button
# column; the star of a traced character sits on its chooser button's corner.
START_NUMBER = 20
DIRECTION = 14
HAND = 64
SHOW_ME = 40
TRACED_STAR = 26


def start_number(number: int) -> str:
    """A gold disc, like the start star, with the stroke's number in a deep
    warm brown that a child can read at a glance."""
    s = START_NUMBER
    gold, edge = PALETTE["sun"], shade(PALETTE["orange"], 0.1)
    ink = shade(PALETTE["orange"], 0.55)
    size = s * 0.72
    return document(s, s, gradient("startface", [(0, tint(gold, 0.5)), (1, gold)])
                    + f'<circle cx="{s / 2}" cy="{s / 2}" r="{s / 2 - 1}" fill="url(#startface)" '
                      f'stroke="{edge}" stroke-width="1.6"/>'
                    + f'<text x="{s / 2}" y="{s / 2 + size * 0.36:.2f}" text-anchor="middle" '
                      f'font-family="{LATIN_FAMILY}" font-weight="bold" font-size="{size:.2f}" '
                      f'fill="{ink}">{number}</text>')


def direction_arrow() -> str:
    """A white chevron pointing right (the board turns it along the stroke),
    edged so it reads on the orange trail markers and on any character."""
    d = DIRECTION
    chevron = "M4.5 2.8 L10.5 7 L4.5 11.2"
    common = 'fill="none" stroke-linecap="round" stroke-linejoin="round"'
    return document(d, d, f'<path d="{chevron}" {common} stroke="{shade(PALETTE["orange"], 0.5)}" stroke-width="4.4"/>'
                          f'<path d="{chevron}" {common} stroke="#FFFFFF" stroke-width="2.4"/>')


# Twemoji's backhand index pointing up: its fingertip on the 36-unit grid.
HAND_EMOJI = "1f446"
HAND_TIP = (13.5, 0.4)


def demonstrating_hand() -> str:
    """A small hand whose fingertip, in a soft glow, is the middle of the
    image: the board moves that point along the stroke."""
    h = HAND
    c = h / 2
    size = h * 0.55
    s = size / 36
    x, y = c - HAND_TIP[0] * s, c - HAND_TIP[1] * s
    skin = "#FFDC5D"
    glow = gradient_stops([(0, "#FFFFFF", 1), (0.5, tint(PALETTE["sun"], 0.2), 0.85), (1, PALETTE["sun"], 0)])
    hand = (f'<g transform="translate({x:.3f},{y:.3f}) scale({s:.5f})">{svg_inner(emoji_svg(HAND_EMOJI))}</g>')
    return document(h, h, f'<defs><radialGradient id="glow">{glow}</radialGradient></defs>'
                          f'<circle cx="{c}" cy="{c}" r="{h * 0.22:.2f}" fill="url(#glow)"/>'
                          + edged(hand, shade(skin, 0.45), 1.0, "handedge"))


def show_me(pressed: bool) -> str:
    """The house's round button in green with a white dotted trail that
    curves to an arrowhead: "watch the way this goes"."""
    def icon(cx, cy, w, h, fill):
        k = min(w, h) / 100
        edge = shade(fill, 0.4)
        trail = "M22 72 C26 30, 60 22, 68 52"
        head = "56,55 82,47 73,70"  # along the trail's last direction
        dots = 'fill="none" stroke-linecap="round" stroke-dasharray="0.1 15"'
        body = (f'<path d="{trail}" {dots} stroke="{edge}" stroke-width="21"/>'
                f'<path d="{trail}" {dots} stroke="#FFFFFF" stroke-width="13"/>'
                f'<polygon points="{head}" fill="#FFFFFF" stroke="{edge}" stroke-width="8" '
                f'stroke-linejoin="round" paint-order="stroke"/>')
        return f'<g transform="translate({cx - 50 * k:.3f},{cy - 50 * k:.3f}) scale({k:.5f})">{body}</g>'
    return button(SHOW_ME, SHOW_ME, PALETTE["grass"], icon, pressed, "round")
