"""The quiz screen's frames and signs: the clock, the score and life frames,
the start lights, the life icon and the level-up banner."""

from __future__ import annotations

import art
from common import Output, PALETTE
from lettering import fit_size, label


def stopwatch() -> str:
    """44 x 59. The game writes the seconds over the face, centred 5 units
    below the image's centre, so the face is centred there."""
    ring, face = PALETTE["sky"], PALETTE["cream"]
    cx, cy, r = 22, 34.5, 19.5
    dark = art.shade(ring, 0.35)
    return art.document(44, 59, "".join([
        f'<circle cx="{cx}" cy="{cy + 2.5}" r="{r}" {art.shadow_fill()}/>',
        f'<rect x="18.5" y="8" width="7" height="8" fill="{ring}" stroke="{dark}" stroke-width="2"/>',
        f'<rect x="14" y="2" width="16" height="7" rx="3.5" fill="{PALETTE["red"]}" '
        f'stroke="{art.shade(PALETTE["red"])}" stroke-width="2"/>',
        f'<rect x="33" y="11" width="7" height="6" rx="2" fill="{ring}" stroke="{dark}" stroke-width="1.6" '
        f'transform="rotate(45 36.5 14)"/>',
        f'<circle cx="{cx}" cy="{cy}" r="{r - 1.2}" fill="{ring}" stroke="{dark}" stroke-width="2.4"/>',
        f'<circle cx="{cx}" cy="{cy}" r="{r - 5}" fill="{face}" stroke="{art.shade(ring, 0.2)}" stroke-width="1.2"/>',
        "".join(f'<rect x="{cx - 0.7}" y="{cy - r + 5.6}" width="1.4" height="2.6" fill="{art.shade(ring, 0.2)}" '
                f'transform="rotate({a} {cx} {cy})"/>' for a in range(0, 360, 30)),
        f'<path d="M{cx - 12},{cy - 6} A14,14 0 0,1 {cx - 3},{cy - 14}" fill="none" stroke="#FFFFFF" '
        f'stroke-width="2.4" stroke-linecap="round" stroke-opacity="0.8"/>',
    ]))


def counter_frame(gid: str, rim: str) -> str:
    """86 x 35: a rounded frame with a light window for the game's text or icons."""
    return art.document(86, 35, art.panel(gid, 1, 1, 84, 31, 15.5, rim, outline=2.5, shadow=3)
                        + f'<rect x="6" y="6" width="74" height="21" rx="10.5" fill="{PALETTE["cream"]}" '
                          f'stroke="{art.shade(rim, 0.25)}" stroke-width="1.5"/>')


def traffic_light(lit: int) -> str:
    """250 x 54, lamp `lit` (0 red, 1 yellow, 2 green) shining. The game centres
    the image 80 units left of the right edge, so the housing fills the left 210
    units and the rest stays clear; all three lamps stay on screen."""
    body = art.panel(f"housing{lit}", 2, 3, 206, 47, 23.5, PALETTE["ink"], outline=3, shadow=3)
    for i, colour in enumerate((PALETTE["red"], PALETTE["sun"], PALETTE["grass"])):
        cx, cy = 38 + i * 67, 26
        if i == lit:
            body += (f'<circle cx="{cx}" cy="{cy}" r="24" fill="{colour}" fill-opacity="0.35"/>'
                     f'<circle cx="{cx}" cy="{cy}" r="17" fill="{colour}" stroke="{art.tint(colour, 0.5)}" '
                     f'stroke-width="2.5"/>'
                     f'<circle cx="{cx - 5}" cy="{cy - 6}" r="5" fill="#FFFFFF" fill-opacity="0.75"/>')
        else:
            body += (f'<circle cx="{cx}" cy="{cy}" r="17" fill="{art.shade(colour, 0.55)}" '
                     f'stroke="{art.shade(PALETTE["ink"], 0.35)}" stroke-width="2"/>')
    return art.document(250, 54, body)


def clown_life() -> str:
    """13 x 17: a clown face under a little party hat."""
    hat = PALETTE["purple"]
    return art.document(13, 17, art.emoji("1f921", 6.5, 10.5, 13)
                        + f'<path d="M3.2,5.6 L6.5,0.9 L9.8,5.6 Z" fill="{hat}" stroke="{art.shade(hat)}" '
                          f'stroke-width="0.7" stroke-linejoin="round"/>'
                          f'<circle cx="6.5" cy="1.1" r="1" fill="{PALETTE["sun"]}"/>')


def level_up_banner() -> str:
    """112 x 33: a ribbon with its ends folded back."""
    ribbon, tail = PALETTE["red"], art.shade(PALETTE["red"], 0.2)
    dark = art.shade(ribbon, 0.35)
    text = "LEVEL UP!"
    return art.document(112, 33, "".join([
        f'<path d="M1,9 L16,9 L16,30 L1,30 L7,19.5 Z" fill="{tail}" stroke="{dark}" stroke-width="1.6" '
        f'stroke-linejoin="round"/>',
        f'<path d="M111,9 L96,9 L96,30 L111,30 L105,19.5 Z" fill="{tail}" stroke="{dark}" stroke-width="1.6" '
        f'stroke-linejoin="round"/>',
        art.panel("ribbon", 10, 2, 92, 25, 7, ribbon, outline=2, shadow=2.5),
        label(text, 56, 14.5, fit_size(text, 80, 17), PALETTE["sun"], art.shade(ribbon, 0.45), 1.4),
    ]))


def write(out: Output) -> None:
    art.write_png(out, "images/timer_img.png", stopwatch(), 44, 59)
    art.write_png(out, "images/score_img.png", counter_frame("score", PALETTE["sun"]), 86, 35)
    art.write_png(out, "images/life_img.png", counter_frame("life", PALETTE["pink"]), 86, 35)
    for i, name in enumerate(("red", "yellow", "green")):
        art.write_png(out, f"images/{name}_light.png", traffic_light(i), 250, 54)
    art.write_png(out, "images/small_clown.png", clown_life(), 13, 17)
    art.write_png(out, "images/level_up.png", level_up_banner(), 112, 33)
