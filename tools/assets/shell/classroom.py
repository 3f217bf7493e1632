"""The classroom behind the home screen and the practice chooser: a warm wall
with a chalkboard that holds the title, bunting, a window on a sunny day, a
clock and letter blocks on a wooden floor. The middle of the wall stays calm,
since the menu's buttons sit there."""

from __future__ import annotations

from art import document, gradient, shade, shadow_fill, tint
from common import PALETTE, Output

# Larger than every content area, so it reaches into the letterbox strips.
WIDTH, HEIGHT = 380, 570
P = PALETTE
FLOOR_Y = 440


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
    x, y, w, h = 34, 72, 312, 128
    chalk = 'fill="none" stroke="#FFFFFF" stroke-opacity="0.55" stroke-width="2.5" stroke-linecap="round"'
    doodles = (f'<path d="M62 178 l6 -14 l6 14 l-14 -9 h16 z" {chalk}/>'  # a star
               f'<path d="M300 170 q10 -16 20 0 q10 16 20 0" {chalk}/>'  # a wave
               f'<circle cx="318" cy="100" r="9" {chalk}/><path d="M313 102 q5 5 10 0" {chalk}/>')
    return (f'<rect x="{x - 8}" y="{y - 8 + 4}" width="{w + 16}" height="{h + 16}" rx="10" {shadow_fill()}/>'
            f'<rect x="{x - 8}" y="{y - 8}" width="{w + 16}" height="{h + 16}" rx="10" fill="{P["wood"]}" '
            f'stroke="{P["wood_dark"]}" stroke-width="3"/>'
            f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="5" fill="#3E7D5A" stroke="#2C5E43" stroke-width="2"/>'
            + gradient("board", [(0, "#FFFFFF", 0.14), (0.6, "#FFFFFF", 0)])
            + f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="5" fill="url(#board)"/>' + doodles
            # the chalk ledge with two sticks of chalk
            + f'<rect x="{x + 20}" y="{y + h + 6}" width="{w - 40}" height="7" rx="3" fill="{P["wood_dark"]}"/>'
            f'<rect x="{x + 50}" y="{y + h + 2}" width="18" height="5" rx="2" fill="#FFFFFF"/>'
            f'<rect x="{x + 76}" y="{y + h + 2}" width="14" height="5" rx="2" fill="{P["pink"]}"/>')


def _bunting() -> str:
    colours = ["red", "orange", "sun", "grass", "sky", "purple", "pink"]
    flags = []
    for i in range(12):
        x = 8 + i * 31
        sag = 12 * (1 - ((x - 190) / 190) ** 2)  # the string hangs lower in the middle
        c = P[colours[i % len(colours)]]
        flags.append(f'<path d="M{x} {18 + sag:.1f} l26 0 l-13 24 z" fill="{c}" stroke="{shade(c)}" '
                     f'stroke-width="1.5" stroke-linejoin="round"/>')
    return f'<path d="M0 16 Q190 44 380 16" fill="none" stroke="{P["wood_dark"]}" stroke-width="2"/>' + "".join(flags)


def _window() -> str:
    x, y, w, h = 14, 236, 64, 84
    frame = P["wood"]
    return (f'<rect x="{x - 5}" y="{y - 5}" width="{w + 10}" height="{h + 10}" rx="6" fill="{frame}" '
            f'stroke="{P["wood_dark"]}" stroke-width="2.5"/>'
            + gradient("sky", [(0, P["sky"], 1), (1, tint(P["sky"], 0.6), 1)])
            + f'<rect x="{x}" y="{y}" width="{w}" height="{h}" fill="url(#sky)"/>'
            f'<circle cx="{x + 46}" cy="{y + 20}" r="11" fill="{P["sun"]}" stroke="{shade(P["sun"], 0.15)}" stroke-width="2"/>'
            f'<g fill="#FFFFFF"><circle cx="{x + 16}" cy="{y + 44}" r="8"/><circle cx="{x + 27}" cy="{y + 40}" r="10"/>'
            f'<circle cx="{x + 38}" cy="{y + 45}" r="7"/></g>'
            f'<path d="M{x} {y + h - 12} Q{x + 32} {y + h - 30} {x + w} {y + h - 14} V{y + h} H{x} Z" fill="{P["grass"]}"/>'
            f'<path d="M{x + w / 2} {y} V{y + h} M{x} {y + h / 2} H{x + w}" stroke="{frame}" stroke-width="4"/>'
            f'<rect x="{x - 8}" y="{y + h + 4}" width="{w + 16}" height="7" rx="3" fill="{P["wood_dark"]}"/>')


def _clock() -> str:
    cx, cy, r = 336, 262, 22
    ticks = "".join(f'<rect x="{cx - 1.2}" y="{cy - r + 4}" width="2.4" height="5" rx="1" fill="{P["ink"]}" '
                    f'transform="rotate({a} {cx} {cy})"/>' for a in range(0, 360, 30))
    return (f'<circle cx="{cx}" cy="{cy + 3}" r="{r + 3}" {shadow_fill()}/>'
            f'<circle cx="{cx}" cy="{cy}" r="{r + 3}" fill="{P["red"]}" stroke="{shade(P["red"])}" stroke-width="2"/>'
            f'<circle cx="{cx}" cy="{cy}" r="{r - 2}" fill="#FFFFFF"/>{ticks}'
            f'<path d="M{cx} {cy} V{cy - 13} M{cx} {cy} L{cx + 9} {cy + 4}" stroke="{P["ink"]}" '
            f'stroke-width="2.6" stroke-linecap="round"/><circle cx="{cx}" cy="{cy}" r="2.5" fill="{P["ink"]}"/>')


def _blocks() -> str:
    """Three letter blocks on the floor, bottom left, and a ball on the right."""
    parts = []
    for (x, y, letter, colour) in [(22, 492, "A", "red"), (62, 492, "B", "sky"), (42, 454, "C", "grass")]:
        c = P[colour]
        parts.append(f'<rect x="{x}" y="{y + 4}" width="38" height="38" rx="6" {shadow_fill()}/>'
                     f'<rect x="{x}" y="{y}" width="38" height="38" rx="6" fill="{c}" stroke="{shade(c)}" stroke-width="2.5"/>'
                     f'<text x="{x + 19}" y="{y + 29}" font-family="Andika" font-weight="bold" font-size="28" '
                     f'text-anchor="middle" fill="#FFFFFF">{letter}</text>')
    bx, by = 330, 510
    parts.append(f'<ellipse cx="{bx}" cy="{by + 24}" rx="24" ry="6" {shadow_fill()}/>'
                 f'<circle cx="{bx}" cy="{by}" r="26" fill="{P["sun"]}" stroke="{shade(P["sun"], 0.3)}" stroke-width="2.5"/>'
                 f'<path d="M{bx - 26} {by} Q{bx} {by - 14} {bx + 26} {by}" fill="none" stroke="{P["red"]}" stroke-width="6"/>'
                 f'<path d="M{bx} {by - 26} Q{bx + 14} {by} {bx} {by + 26}" fill="none" stroke="{P["sky"]}" stroke-width="6"/>')
    return "".join(parts)


def classroom_svg() -> str:
    return document(WIDTH, HEIGHT, _wall() + _floor() + _bunting() + _chalkboard()
                    + _window() + _clock() + _blocks())


def write(out: Output) -> None:
    out.write_svg_variants("images/bg_classroom.jpg", classroom_svg(), WIDTH, HEIGHT,
                           scales=(1, 2, 4), quality=85)
