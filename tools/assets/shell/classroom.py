"""The classroom behind the home screen and the practice chooser: a warm wall
with a chalkboard that holds the title, bunting, a window on a sunny day, a
clock and letter blocks on a wooden floor.

The picture is centred on the content area while the title keeps a fixed
distance from the top, so on the background the title's middle falls at
y = 90 on the tallest area (570) and at 135 on the shortest (480). The
chalkboard spans both, and everything else keeps clear of where the menu's
buttons sit on every area."""

from __future__ import annotations

from art import document, gradient, shade, shadow_fill, tint
from common import PALETTE, Output

# Larger than every content area, so it reaches into the letterbox strips.
WIDTH, HEIGHT = 380, 570
P = PALETTE
FLOOR_Y = 440

# The chalkboard's face: it holds the 246 x 83 title at every height, from
# its top on the tallest area (y 48.5) to its foot on the shortest (176.5),
# and ends where the pulsing champion button below it begins.
BOARD = (46, 41, 288, 139)  # x, y, width, height
BOARD_FRAME = 7


def _wall() -> str:
    dots = "".join(f'<circle cx="{x}" cy="{y}" r="3" fill="{tint(P["orange"], 0.8)}"/>'
                   for y in range(30, FLOOR_Y - 60, 36) for x in range(18 + (y // 36 % 2) * 18, WIDTH, 36))
    return (gradient("wall", [(0, P["cream"], 1), (1, tint(P["orange"], 0.72), 1)])
            + f'<rect width="{WIDTH}" height="{FLOOR_Y}" fill="url(#wall)"/>' + dots
            # a wainscot rail where wall meets floor
            + f'<rect y="{FLOOR_Y - 54}" width="{WIDTH}" height="54" fill="{tint(P["grass"], 0.55)}"/>'
            + f'<rect y="{FLOOR_Y - 60}" width="{WIDTH}" height="8" rx="3" fill="{P["wood"]}" '
              f'stroke="{P["wood_dark"]}" stroke-width="2"/>')


def _floor() -> str:
    planks = "".join(
        f'<rect x="{-150 + (row % 3) * 50 + col * 150}" y="{FLOOR_Y + row * 26}" width="150" height="26" '
        f'fill="{tint(P["wood"], 0.08 * ((row + col) % 3))}" stroke="{P["wood_dark"]}" stroke-width="1.5"/>'
        for row in range(6) for col in range(5))
    return planks + f'<rect y="{FLOOR_Y}" width="{WIDTH}" height="6" {shadow_fill()}/>'


def _chalkboard() -> str:
    x, y, w, h = BOARD
    f = BOARD_FRAME
    chalk = 'fill="none" stroke="#FFFFFF" stroke-opacity="0.55" stroke-width="2" stroke-linecap="round"'
    # Small doodles in the corners, beside the title at every height.
    doodles = (f'<path d="M{x + 8} {y + 20} l5 -12 l5 12 l-12 -8 h14 z" {chalk} stroke-linejoin="round"/>'
               f'<circle cx="{x + w - 13}" cy="{y + h - 16}" r="7" {chalk}/>'
               f'<path d="M{x + w - 17} {y + h - 15} q4 4 8 0" {chalk}/>')
    tray_x, tray_w = x + 8, 76  # the chalk tray, left of the champion button
    return (f'<rect x="{x - f}" y="{y - f + 4}" width="{w + 2 * f}" height="{h + 2 * f}" rx="10" {shadow_fill()}/>'
            f'<rect x="{x - f}" y="{y - f}" width="{w + 2 * f}" height="{h + 2 * f}" rx="10" fill="{P["wood"]}" '
            f'stroke="{P["wood_dark"]}" stroke-width="3"/>'
            f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="5" fill="#3E7D5A" stroke="#2C5E43" stroke-width="2"/>'
            + gradient("board", [(0, "#FFFFFF", 0.14), (0.6, "#FFFFFF", 0)])
            + f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="5" fill="url(#board)"/>' + doodles
            + f'<rect x="{tray_x}" y="{y + h + 3}" width="{tray_w}" height="8" rx="3" fill="{P["wood_dark"]}"/>'
            f'<rect x="{tray_x + 14}" y="{y + h}" width="18" height="5" rx="2" fill="#FFFFFF"/>'
            f'<rect x="{tray_x + 40}" y="{y + h}" width="14" height="5" rx="2" fill="{P["pink"]}"/>')


def _bunting() -> str:
    """Above the board, on the tallest areas only: it ends above the top of
    the 512 high one, so that no flag tips peek in there."""
    colours = ["red", "orange", "sun", "grass", "sky", "purple", "pink"]
    flags = []
    for i in range(12):
        x = 8 + i * 31
        sag = 6 * (1 - ((x + 13 - 190) / 190) ** 2)  # the string hangs lower in the middle
        c = P[colours[i % len(colours)]]
        flags.append(f'<path d="M{x} {3 + sag:.1f} l26 0 l-13 18 z" fill="{c}" stroke="{shade(c)}" '
                     f'stroke-width="1.5" stroke-linejoin="round"/>')
    return f'<path d="M0 2 Q190 14 380 2" fill="none" stroke="{P["wood_dark"]}" stroke-width="2"/>' + "".join(flags)


def _window() -> str:
    """On the right, between the board and the player button."""
    x, y, w, h = 268, 208, 60, 76
    frame = P["wood"]
    return (f'<rect x="{x - 5}" y="{y - 5}" width="{w + 10}" height="{h + 10}" rx="6" fill="{frame}" '
            f'stroke="{P["wood_dark"]}" stroke-width="2.5"/>'
            + gradient("sky", [(0, P["sky"], 1), (1, tint(P["sky"], 0.6), 1)])
            + f'<rect x="{x}" y="{y}" width="{w}" height="{h}" fill="url(#sky)"/>'
            f'<circle cx="{x + 44}" cy="{y + 18}" r="10" fill="{P["sun"]}" stroke="{shade(P["sun"], 0.15)}" stroke-width="2"/>'
            f'<g fill="#FFFFFF"><circle cx="{x + 15}" cy="{y + 40}" r="7"/><circle cx="{x + 25}" cy="{y + 36}" r="9"/>'
            f'<circle cx="{x + 35}" cy="{y + 41}" r="6"/></g>'
            f'<path d="M{x} {y + h - 11} Q{x + 30} {y + h - 28} {x + w} {y + h - 13} V{y + h} H{x} Z" fill="{P["grass"]}"/>'
            f'<path d="M{x + w / 2} {y} V{y + h} M{x} {y + h / 2} H{x + w}" stroke="{frame}" stroke-width="4"/>'
            f'<rect x="{x - 8}" y="{y + h + 4}" width="{w + 16}" height="7" rx="3" fill="{P["wood_dark"]}"/>')


def _clock() -> str:
    """On the left, between the board and the play button."""
    cx, cy, r = 70, 228, 20
    ticks = "".join(f'<rect x="{cx - 1.2}" y="{cy - r + 4}" width="2.4" height="5" rx="1" fill="{P["ink"]}" '
                    f'transform="rotate({a} {cx} {cy})"/>' for a in range(0, 360, 30))
    return (f'<circle cx="{cx}" cy="{cy + 3}" r="{r + 3}" {shadow_fill()}/>'
            f'<circle cx="{cx}" cy="{cy}" r="{r + 3}" fill="{P["red"]}" stroke="{shade(P["red"])}" stroke-width="2"/>'
            f'<circle cx="{cx}" cy="{cy}" r="{r - 2}" fill="#FFFFFF"/>{ticks}'
            f'<path d="M{cx} {cy} V{cy - 12} M{cx} {cy} L{cx + 8} {cy + 4}" stroke="{P["ink"]}" '
            f'stroke-width="2.6" stroke-linecap="round"/><circle cx="{cx}" cy="{cy}" r="2.5" fill="{P["ink"]}"/>')


def _blocks() -> str:
    """Three letter blocks on the floor and a ball, inside the narrowest area
    and above the foot of the shortest. The practice chooser squeezes the
    picture to its area and covers these two spots with its lower buttons, so
    each lies wholly under a button there and nothing peeks out."""
    parts = []
    for (x, letter, colour) in [(52, "A", "red"), (87, "B", "sky"), (122, "C", "grass")]:
        c, y, s = P[colour], 454, 32
        parts.append(f'<rect x="{x}" y="{y + 4}" width="{s}" height="{s}" rx="5" {shadow_fill()}/>'
                     f'<rect x="{x}" y="{y}" width="{s}" height="{s}" rx="5" fill="{c}" stroke="{shade(c)}" stroke-width="2.5"/>'
                     f'<text x="{x + s / 2}" y="{y + 24.5}" font-family="Andika" font-weight="bold" font-size="24" '
                     f'text-anchor="middle" fill="#FFFFFF">{letter}</text>')
    bx, by, r = 296, 470, 16
    parts.append(f'<ellipse cx="{bx}" cy="{by + r - 1}" rx="{r - 2}" ry="4" {shadow_fill()}/>'
                 f'<circle cx="{bx}" cy="{by}" r="{r}" fill="{P["sun"]}" stroke="{shade(P["sun"], 0.3)}" stroke-width="2"/>'
                 f'<path d="M{bx - r} {by} Q{bx} {by - 9} {bx + r} {by}" fill="none" stroke="{P["red"]}" stroke-width="4.5"/>'
                 f'<path d="M{bx} {by - r} Q{bx + 9} {by} {bx} {by + r}" fill="none" stroke="{P["sky"]}" stroke-width="4.5"/>')
    return "".join(parts)


def classroom_svg() -> str:
    return document(WIDTH, HEIGHT, _wall() + _floor() + _bunting() + _chalkboard()
                    + _window() + _clock() + _blocks())


def write(out: Output) -> None:
    out.write_svg_variants("images/bg_classroom.jpg", classroom_svg(), WIDTH, HEIGHT,
                           scales=(1, 2, 4), quality=85)
