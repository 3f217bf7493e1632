"""Pieces of scenery that the backgrounds are built from. Each returns SVG
markup; sizes are content units. Outlines are deeper shades of their fills."""

from __future__ import annotations

import random

from art import gradient, shade, star_points
from common import PALETTE


def sky(gid: str, w: float, h: float, top: str, bottom: str) -> str:
    return (gradient(gid, [(0, top, 1), (1, bottom, 1)])
            + f'<rect width="{w}" height="{h}" fill="url(#{gid})"/>')


def hill(w: float, h: float, y: float, bump: float, colour: str, phase: float = 0) -> str:
    """A rolling band of land from height y down to the bottom edge."""
    n = 4
    step = w / n
    d = f"M0,{h} L0,{y}"
    for i in range(n):
        x0 = i * step
        up = bump if (i + phase) % 2 == 0 else -bump
        d += f" Q{x0 + step / 2:.1f},{y - up:.1f} {x0 + step:.1f},{y:.1f}"
    d += f" L{w},{h} Z"
    return f'<path d="{d}" fill="{colour}" stroke="{shade(colour, 0.18)}" stroke-width="3"/>'


def cloud(cx: float, cy: float, s: float) -> str:
    puffs = [(-1.0, 0.25, 0.55), (-0.35, -0.15, 0.7), (0.4, 0.0, 0.62), (1.0, 0.3, 0.45)]
    body = "".join(f'<circle cx="{cx + dx * s:.1f}" cy="{cy + dy * s:.1f}" r="{r * s:.1f}"/>'
                   for dx, dy, r in puffs)
    base = (f'<rect x="{cx - 1.1 * s:.1f}" y="{cy + 0.1 * s:.1f}" width="{2.3 * s:.1f}" '
            f'height="{0.6 * s:.1f}" rx="{0.3 * s:.1f}"/>')
    outline = shade("#D6ECF7", 0.15)
    return (f'<g fill="{outline}" transform="translate(0,{s * 0.06:.1f})">{body}{base}</g>'
            f'<g fill="#FFFFFF" stroke="{outline}" stroke-width="2.5" paint-order="stroke">{body}{base}</g>'
            f'<g fill="#FFFFFF">{body}{base}</g>')


def sun(cx: float, cy: float, r: float) -> str:
    rays = "".join(
        f'<rect x="{cx - r * 0.12:.1f}" y="{cy - r * 1.6:.1f}" width="{r * 0.24:.1f}" height="{r * 0.42:.1f}" '
        f'rx="{r * 0.12:.1f}" transform="rotate({a} {cx} {cy})"/>' for a in range(0, 360, 30))
    return (f'<g fill="{PALETTE["orange"]}" fill-opacity="0.85">{rays}</g>'
            f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{PALETTE["sun"]}" stroke="{shade(PALETTE["sun"], 0.25)}" '
            f'stroke-width="3"/>'
            f'<circle cx="{cx - r * 0.3}" cy="{cy - r * 0.3}" r="{r * 0.35}" fill="#FFFFFF" fill-opacity="0.45"/>')


def round_tree(x: float, ground: float, s: float, leaf: str = PALETTE["grass"]) -> str:
    trunk = PALETTE["wood"]
    crown = [(0, -1.55, 0.62), (-0.5, -1.15, 0.5), (0.5, -1.15, 0.5)]
    circles = "".join(f'<circle cx="{x + dx * s:.1f}" cy="{ground + dy * s:.1f}" r="{r * s:.1f}"/>'
                      for dx, dy, r in crown)
    return (f'<rect x="{x - 0.12 * s:.1f}" y="{ground - 0.9 * s:.1f}" width="{0.24 * s:.1f}" height="{0.9 * s:.1f}" '
            f'rx="{0.06 * s:.1f}" fill="{trunk}" stroke="{shade(trunk)}" stroke-width="2.5"/>'
            f'<g fill="{leaf}" stroke="{shade(leaf)}" stroke-width="3" paint-order="stroke">{circles}</g>'
            f'<g fill="{leaf}">{circles}</g>'
            f'<circle cx="{x - 0.2 * s:.1f}" cy="{ground - 1.75 * s:.1f}" r="{0.18 * s:.1f}" fill="#FFFFFF" '
            f'fill-opacity="0.3"/>')


def pine_tree(x: float, ground: float, s: float, leaf: str = PALETTE["grass_dark"]) -> str:
    trunk = PALETTE["wood_dark"]
    tiers = ""
    for i, (top, half) in enumerate([(2.2, 0.45), (1.7, 0.6), (1.15, 0.75)]):
        y0 = ground - top * s
        tiers += (f'<path d="M{x:.1f},{y0:.1f} L{x + half * s:.1f},{y0 + 0.75 * s:.1f} '
                  f'L{x - half * s:.1f},{y0 + 0.75 * s:.1f} Z"/>')
    return (f'<rect x="{x - 0.1 * s:.1f}" y="{ground - 0.5 * s:.1f}" width="{0.2 * s:.1f}" height="{0.5 * s:.1f}" '
            f'fill="{trunk}" stroke="{shade(trunk)}" stroke-width="2"/>'
            f'<g fill="{leaf}" stroke="{shade(leaf, 0.3)}" stroke-width="2.5" stroke-linejoin="round">{tiers}</g>')


def flowers(seed: str, x0: float, x1: float, y0: float, y1: float, count: int, size: float = 4) -> str:
    rng = random.Random(seed)
    colours = [PALETTE["pink"], PALETTE["sun"], PALETTE["white"], PALETTE["orange"], PALETTE["purple"]]
    out = []
    for _ in range(count):
        x, y = rng.uniform(x0, x1), rng.uniform(y0, y1)
        c = rng.choice(colours)
        petals = "".join(f'<circle cx="{x + dx * size:.1f}" cy="{y + dy * size:.1f}" r="{size * 0.6:.1f}"/>'
                         for dx, dy in ((0, -1), (1, 0), (0, 1), (-1, 0)))
        out.append(f'<g fill="{c}" stroke="{shade(c, 0.25)}" stroke-width="0.8">{petals}</g>'
                   f'<circle cx="{x:.1f}" cy="{y:.1f}" r="{size * 0.5:.1f}" fill="{PALETTE["orange"]}"/>')
    return "".join(out)


def star(cx: float, cy: float, r: float, outline: float = 1.5) -> str:
    """A golden five-pointed star with rounded joins."""
    fill = PALETTE["sun"]
    return (f'<polygon points="{star_points(cx, cy, r, r * 0.48)}" fill="{fill}" stroke="{shade(fill, 0.25)}" '
            f'stroke-width="{outline}" stroke-linejoin="round"/>')


def sparkles(seed: str, w: float, h: float, count: int) -> str:
    """Faint white specks scattered over a w x h area."""
    rng = random.Random(seed)
    return "".join(f'<circle cx="{rng.uniform(0, w):.1f}" cy="{rng.uniform(0, h):.1f}" '
                   f'r="{rng.uniform(0.6, 1.6):.2f}" fill="#FFFFFF" fill-opacity="{rng.uniform(0.4, 0.9):.2f}"/>'
                   for _ in range(count))
