"""The full-screen backgrounds of the level map and of the quiz levels.

The quiz covers the middle of the screen with its picture card and the bottom
with its buttons, so each scene puts its theme in the sky, along the sides
and in the ground, and keeps its middle calm."""

from __future__ import annotations

import random

from art import document, gradient, shade, tint
from common import Output, PALETTE
from quiz import scenery as sc

QUIZ_W, QUIZ_H = 320, 480
# The level map shows its backdrop larger than any content area, so that it
# fills the spare strips of letterboxed screens.
MAP_W, MAP_H = 380, 570
SCALES = (1, 2, 4)
JPEG_QUALITY = 85


def starry_night(w: float, h: float) -> str:
    rng = random.Random("bg_star")
    body = [gradient("night", [(0, PALETTE["ink"], 1), (0.6, PALETTE["purple"], 1),
                               (1, PALETTE["pink"], 1)]),
            f'<rect width="{w}" height="{h}" fill="url(#night)"/>',
            sc.sparkles("bg_star dust", w, h * 0.8, 140)]
    moon = PALETTE["sun"]
    cx, cy, r = w - 70, 70, 30
    body.append(f'<circle cx="{cx}" cy="{cy}" r="{r + 14}" fill="{moon}" fill-opacity="0.18"/>'
                f'<path d="M{cx},{cy - r} A{r},{r} 0 1,0 {cx},{cy + r} A{r * 1.2},{r * 1.2} 0 1,1 {cx},{cy - r} Z" '
                f'fill="{moon}" stroke="{shade(moon, 0.25)}" stroke-width="3" stroke-linejoin="round"/>')
    # Stars on a loose grid, so they spread evenly without clumping.
    for row in range(7):
        for col in range(4):
            x = (col + 0.5) * w / 4 + rng.uniform(-30, 30)
            y = (row + 0.5) * h * 0.78 / 7 + rng.uniform(-18, 18)
            r = rng.uniform(5, 11)
            body.append(f'<circle cx="{x:.1f}" cy="{y:.1f}" r="{r * 1.6:.1f}" fill="#FFFFFF" fill-opacity="0.12"/>')
            body.append(sc.star(x, y, r, outline=1.2))
    for cx, cy, s in ((60, h - 70, 46), (200, h - 40, 60), (w - 50, h - 80, 44)):
        body.append(sc.cloud(cx, cy, s))
    return "".join(body)


def sunny_meadow(w: float, h: float) -> str:
    body = [sc.sky("sky1", w, h, "#7FD0F2", "#E3F6FD"),
            sc.sun(w - 34, 150, 24)]
    for i, colour in enumerate((PALETTE["red"], PALETTE["orange"], PALETTE["sun"], PALETTE["grass"],
                                PALETTE["sky_dark"], PALETTE["purple"])):
        r = 170 - i * 10
        body.append(f'<path d="M{w / 2 - r},{h * 0.7} A{r},{r} 0 0,1 {w / 2 + r},{h * 0.7}" fill="none" '
                    f'stroke="{colour}" stroke-width="10" stroke-opacity="0.8"/>')
    body += [sc.cloud(70, 120, 30), sc.cloud(250, 250, 24), sc.cloud(40, 300, 20),
             sc.hill(w, h, h * 0.7, 22, tint(PALETTE["grass"], 0.25)),
             sc.hill(w, h, h * 0.8, 18, PALETTE["grass"], phase=1),
             sc.round_tree(28, h * 0.74, 34), sc.round_tree(w - 26, h * 0.76, 30),
             sc.flowers("meadow", 8, w - 8, h * 0.84, h - 6, 26)]
    return "".join(body)


def barn(x: float, ground: float, s: float) -> str:
    red, white = PALETTE["red"], PALETTE["white"]
    top = ground - 1.6 * s
    return (f'<path d="M{x},{ground} L{x},{top + 0.5 * s} L{x + 0.6 * s},{top} L{x + 1.2 * s},{top + 0.5 * s} '
            f'L{x + 1.2 * s},{ground} Z" fill="{red}" stroke="{shade(red)}" stroke-width="3" stroke-linejoin="round"/>'
            f'<path d="M{x - 0.08 * s},{top + 0.56 * s} L{x + 0.6 * s},{top - 0.06 * s} '
            f'L{x + 1.28 * s},{top + 0.56 * s}" fill="none" stroke="{shade(red, 0.45)}" stroke-width="{0.1 * s:.1f}" '
            f'stroke-linecap="round" stroke-linejoin="round"/>'
            f'<rect x="{x + 0.35 * s}" y="{ground - 0.75 * s}" width="{0.5 * s}" height="{0.75 * s}" fill="{white}" '
            f'stroke="{shade(red)}" stroke-width="2"/>'
            f'<path d="M{x + 0.35 * s},{ground - 0.75 * s} L{x + 0.85 * s},{ground} M{x + 0.85 * s},{ground - 0.75 * s} '
            f'L{x + 0.35 * s},{ground}" stroke="{shade(red)}" stroke-width="2"/>'
            f'<circle cx="{x + 0.6 * s}" cy="{top + 0.55 * s}" r="{0.14 * s}" fill="{white}" stroke="{shade(red)}" '
            f'stroke-width="2"/>')


def fence(y: float, w: float) -> str:
    wood = tint(PALETTE["wood"], 0.35)
    posts = "".join(f'<rect x="{x}" y="{y - 26}" width="10" height="36" rx="3"/>' for x in range(4, int(w), 26))
    rails = (f'<rect x="0" y="{y - 18}" width="{w}" height="6" rx="2"/>'
             f'<rect x="0" y="{y - 4}" width="{w}" height="6" rx="2"/>')
    return f'<g fill="{wood}" stroke="{shade(wood, 0.35)}" stroke-width="2">{rails}{posts}</g>'


def farm(w: float, h: float) -> str:
    return "".join([
        sc.sky("sky2", w, h, "#6CC7EE", "#E8F7FC"),
        sc.sun(46, 140, 22),
        sc.cloud(250, 120, 28), sc.cloud(120, 230, 18),
        sc.hill(w, h, h * 0.62, 16, tint(PALETTE["grass"], 0.35), phase=1),
        barn(w - 92, h * 0.66, 60),
        sc.round_tree(26, h * 0.66, 30),
        sc.hill(w, h, h * 0.72, 10, PALETTE["grass"]),
        fence(h * 0.74, w),
        f'<rect x="0" y="{h * 0.82}" width="{w}" height="{h * 0.18}" fill="{tint(PALETTE["grass_dark"], 0.15)}"/>',
        sc.flowers("farm", 6, w - 6, h * 0.84, h - 6, 18, size=3.5),
    ])


def forest(w: float, h: float) -> str:
    body = [sc.sky("sky4", w, h, "#9EDFC8", "#F2FBE9"),
            gradient("beam", [(0, "#FFFFFF", 0.5), (1, "#FFFFFF", 0)])]
    for x in (60, 150, 250):
        body.append(f'<path d="M{x},0 L{x + 40},0 L{x + 110},{h * 0.7} L{x + 40},{h * 0.7} Z" fill="url(#beam)"/>')
    far = tint(PALETTE["grass_dark"], 0.45)
    for i, x in enumerate(range(-10, w + 20, 34)):
        body.append(sc.pine_tree(x, h * 0.62 + (i % 2) * 8, 52, far))
    body.append(sc.hill(w, h, h * 0.66, 10, tint(PALETTE["grass"], 0.1)))
    for x, s in ((22, 62), (w - 20, 66)):
        body.append(sc.pine_tree(x, h * 0.8, s))
    body.append(sc.round_tree(w - 62, h * 0.74, 34))
    body.append(sc.round_tree(58, h * 0.72, 30, PALETTE["grass"]))
    body.append(sc.hill(w, h, h * 0.82, 12, PALETTE["grass_dark"], phase=1))
    for x, y in ((36, h * 0.88), (w - 40, h * 0.9), (150, h * 0.95)):
        cap = PALETTE["red"]
        body.append(f'<rect x="{x - 3}" y="{y - 8}" width="6" height="10" rx="2" fill="{PALETTE["cream"]}"/>'
                    f'<path d="M{x - 10},{y - 7} Q{x},{y - 22} {x + 10},{y - 7} Z" fill="{cap}" '
                    f'stroke="{shade(cap)}" stroke-width="1.5"/>'
                    f'<circle cx="{x - 3}" cy="{y - 12}" r="1.8" fill="#FFFFFF"/>')
    return "".join(body)


def stadium(w: float, h: float) -> str:
    rng = random.Random("stadium crowd")
    body = [sc.sky("sky5", w, h, "#4FB3E8", "#CDEEFB"), sc.cloud(70, 40, 22), sc.cloud(240, 24, 18)]
    stand = PALETTE["ink"]
    body.append(f'<path d="M0,{h * 0.22} Q{w / 2},{h * 0.15} {w},{h * 0.22} L{w},{h * 0.58} L0,{h * 0.58} Z" '
                f'fill="{tint(stand, 0.55)}" stroke="{shade(stand, 0.1)}" stroke-width="3"/>')
    crowd = [PALETTE[c] for c in ("red", "orange", "sun", "pink", "purple", "sky", "white", "grass")]
    for row in range(9):
        y = h * 0.25 + row * 12
        for col in range(24):
            x = col * 14 + (row % 2) * 7 + rng.uniform(-2, 2)
            body.append(f'<circle cx="{x:.1f}" cy="{y + rng.uniform(-1.5, 1.5):.1f}" r="4.6" '
                        f'fill="{rng.choice(crowd)}"/>')
    for x in (22, w - 22):
        pole = PALETTE["white"]
        body.append(f'<rect x="{x - 3}" y="20" width="6" height="{h * 0.55}" fill="{pole}" stroke="{shade(pole, 0.3)}" '
                    f'stroke-width="1.5"/>'
                    f'<rect x="{x - 18}" y="8" width="36" height="22" rx="5" fill="{PALETTE["sun"]}" '
                    f'stroke="{shade(PALETTE["sun"], 0.35)}" stroke-width="2.5"/>'
                    f'<circle cx="{x}" cy="19" r="30" fill="{PALETTE["sun"]}" fill-opacity="0.25"/>')
    grass, dark = PALETTE["grass"], shade(PALETTE["grass"], 0.08)
    body.append(f'<rect x="0" y="{h * 0.58}" width="{w}" height="{h * 0.42}" fill="{grass}"/>')
    for i in range(0, 8, 2):
        body.append(f'<rect x="0" y="{h * 0.58 + i * h * 0.0525:.1f}" width="{w}" height="{h * 0.0525:.1f}" '
                    f'fill="{dark}"/>')
    body.append(f'<path d="M0,{h * 0.58} L{w},{h * 0.58}" stroke="#FFFFFF" stroke-width="4"/>'
                f'<ellipse cx="{w / 2}" cy="{h * 0.8}" rx="70" ry="26" fill="none" stroke="#FFFFFF" '
                f'stroke-width="3.5"/><path d="M0,{h * 0.8} L{w},{h * 0.8}" stroke="#FFFFFF" stroke-width="3.5"/>')
    return "".join(body)


def fashion_shop(w: float, h: float) -> str:
    pink = PALETTE["pink"]
    body = [f'<rect width="{w}" height="{h}" fill="{tint(pink, 0.55)}"/>']
    body += [f'<rect x="{x}" y="0" width="16" height="{h}" fill="{tint(pink, 0.35)}"/>' for x in range(8, int(w), 40)]
    # Curtains at the sides and a scalloped pelmet along the top.
    red = PALETTE["red"]
    for x0, sign in ((0, 1), (w, -1)):
        body.append(f'<path d="M{x0},0 L{x0 + sign * 44},0 Q{x0 + sign * 20},{h * 0.4} {x0 + sign * 30},{h * 0.8} '
                    f'L{x0},{h * 0.8} Z" fill="{red}" stroke="{shade(red)}" stroke-width="3"/>'
                    f'<path d="M{x0 + sign * 14},10 Q{x0 + sign * 6},{h * 0.4} {x0 + sign * 12},{h * 0.75}" '
                    f'fill="none" stroke="{shade(red, 0.2)}" stroke-width="3"/>')
    scallops = "".join(f'<circle cx="{x}" cy="22" r="18"/>' for x in range(0, int(w) + 20, 32))
    body.append(f'<rect x="0" y="0" width="{w}" height="22" fill="{red}"/>'
                f'<g fill="{red}" stroke="{shade(red)}" stroke-width="3" paint-order="stroke">{scallops}</g>')
    # A big gilt mirror keeps the middle light, where the level writes its riddles.
    gold = PALETTE["sun"]
    x0, y0, mw, mh = 16, 118, w - 32, h * 0.56
    body.append(gradient("glass", [(0, "#FFFFFF", 1), (1, tint(PALETTE["sky"], 0.75), 1)])
                + f'<rect x="{x0 - 6}" y="{y0 - 6}" width="{mw + 12}" height="{mh + 12}" rx="46" fill="none" '
                  f'stroke="{shade(gold, 0.3)}" stroke-width="2.5"/>'
                  f'<rect x="{x0}" y="{y0}" width="{mw}" height="{mh}" rx="40" fill="url(#glass)" '
                  f'stroke="{gold}" stroke-width="12"/>'
                  f'<rect x="{x0 + 6}" y="{y0 + 6}" width="{mw - 12}" height="{mh - 12}" rx="34" fill="none" '
                  f'stroke="{shade(gold, 0.3)}" stroke-width="2"/>'
                  f'<path d="M{x0 + 24},{y0 + 70} Q{x0 + 30},{y0 + 30} {x0 + 70},{y0 + 22}" fill="none" '
                  f'stroke="#FFFFFF" stroke-width="8" stroke-linecap="round" stroke-opacity="0.8"/>')
    # Hangers on a rail above the mirror, each with a little garment.
    rail_y = 50
    body.append(f'<rect x="40" y="{rail_y - 3}" width="{w - 80}" height="6" rx="3" fill="{PALETTE["wood"]}" '
                f'stroke="{shade(PALETTE["wood"])}" stroke-width="1.5"/>')
    for i, colour in enumerate((PALETTE["sky"], PALETTE["sun"], PALETTE["purple"], PALETTE["grass"],
                                PALETTE["orange"])):
        x = 64 + i * 48
        if 130 < x < 190:
            continue  # the timer sits here
        body.append(f'<path d="M{x},{rail_y} l0,6 l-16,8 l32,0 l-16,-8" fill="none" stroke="{shade(PALETTE["wood"])}" '
                    f'stroke-width="2"/>'
                    f'<path d="M{x - 16},{rail_y + 14} L{x - 20},{rail_y + 44} L{x + 20},{rail_y + 44} '
                    f'L{x + 16},{rail_y + 14} Z" fill="{colour}" stroke="{shade(colour)}" stroke-width="2" '
                    f'stroke-linejoin="round"/>')
    wood = PALETTE["wood"]
    body.append(f'<rect x="0" y="{h * 0.8}" width="{w}" height="{h * 0.2}" fill="{wood}"/>'
                + "".join(f'<path d="M0,{y} L{w},{y}" stroke="{shade(wood, 0.15)}" stroke-width="2"/>'
                          for y in range(int(h * 0.8) + 16, int(h), 18)))
    return "".join(body)


def under_the_sea(w: float, h: float) -> str:
    rng = random.Random("sea")
    body = [sc.sky("sea", w, h, "#6FD3F5", PALETTE["sky_dark"]),
            gradient("ray", [(0, "#FFFFFF", 0.45), (1, "#FFFFFF", 0)])]
    for x in (20, 120, 220):
        body.append(f'<path d="M{x},0 L{x + 50},0 L{x + 10},{h * 0.75} L{x - 30},{h * 0.75} Z" fill="url(#ray)"/>')
    for _ in range(24):
        x, y, r = rng.uniform(0, w), rng.uniform(0, h * 0.85), rng.uniform(2, 6)
        body.append(f'<circle cx="{x:.1f}" cy="{y:.1f}" r="{r:.1f}" fill="#FFFFFF" fill-opacity="0.25" '
                    f'stroke="#FFFFFF" stroke-opacity="0.7" stroke-width="1"/>')
    sand = "#F6D98B"
    body.append(sc.hill(w, h, h * 0.86, 10, sand))
    for x0, colour in ((14, PALETTE["grass"]), (40, PALETTE["grass_dark"]), (w - 18, PALETTE["grass"]),
                       (w - 44, PALETTE["grass_dark"])):
        d = f"M{x0},{h * 0.9}"
        for k in range(6):
            d += f" q{(-1) ** k * 12},-{h * 0.045:.1f} 0,-{h * 0.09:.1f}"
        body.append(f'<path d="{d}" fill="none" stroke="{shade(colour, 0.2)}" stroke-width="10" stroke-linecap="round"/>'
                    f'<path d="{d}" fill="none" stroke="{colour}" stroke-width="6" stroke-linecap="round"/>')
    for x, y, colour in ((22, 130, PALETTE["orange"]), (w - 26, 190, PALETTE["sun"]), (w - 30, 110, PALETTE["pink"])):
        flip = -1 if x > w / 2 else 1
        body.append(f'<g transform="translate({x},{y}) scale({flip},1)">'
                    f'<path d="M-12,0 Q0,-10 12,0 Q0,10 -12,0 Z M-12,0 L-20,-7 L-20,7 Z" fill="{colour}" '
                    f'stroke="{shade(colour)}" stroke-width="1.5" stroke-linejoin="round"/>'
                    f'<circle cx="6" cy="-1.5" r="1.6" fill="{PALETTE["ink"]}"/></g>')
    for x, colour in ((110, PALETTE["pink"]), (200, PALETTE["orange"]), (260, PALETTE["cream"])):
        body.append(f'<path d="M{x - 9},{h * 0.95} Q{x},{h * 0.91} {x + 9},{h * 0.95} Z" fill="{colour}" '
                    f'stroke="{shade(colour)}" stroke-width="1.5"/>')
    return "".join(body)


def town(w: float, h: float) -> str:
    rng = random.Random("town")
    body = [sc.sky("sky8", w, h, "#7CCDF0", "#E4F5FC"), sc.cloud(60, 36, 18), sc.cloud(250, 120, 24)]
    x = -6
    colours = [PALETTE[c] for c in ("orange", "sky_dark", "pink", "purple", "sun", "red")]
    while x < w:
        bw, bh = rng.choice((44, 52, 60)), rng.uniform(h * 0.28, h * 0.5)
        colour = colours[len(body) % len(colours)]
        top = h * 0.75 - bh
        body.append(f'<rect x="{x}" y="{top:.1f}" width="{bw}" height="{bh + 10:.1f}" rx="4" fill="{tint(colour, 0.3)}" '
                    f'stroke="{shade(colour, 0.2)}" stroke-width="3"/>')
        for wy in range(int(top) + 12, int(h * 0.72), 22):
            for wx in range(int(x) + 9, int(x + bw) - 12, 16):
                body.append(f'<rect x="{wx}" y="{wy}" width="9" height="12" rx="2" fill="{PALETTE["cream"]}" '
                            f'stroke="{shade(colour, 0.2)}" stroke-width="1.2"/>')
        x += bw + 4
    road = "#8D8AA8"
    body.append(f'<rect x="0" y="{h * 0.75}" width="{w}" height="14" fill="{PALETTE["cream"]}" '
                f'stroke="{shade(PALETTE["cream"], 0.25)}" stroke-width="2"/>'
                f'<rect x="0" y="{h * 0.75 + 14}" width="{w}" height="{h * 0.25}" fill="{road}"/>'
                + "".join(f'<rect x="{dx}" y="{h * 0.87:.1f}" width="26" height="6" rx="3" fill="#FFFFFF"/>'
                          for dx in range(6, int(w), 48)))
    body += [sc.round_tree(18, h * 0.76, 30), sc.round_tree(w - 20, h * 0.76, 28)]
    return "".join(body)


QUIZ_BACKGROUNDS = {
    "images/bg_1.jpg": sunny_meadow,
    "images/bg_farm.jpg": farm,
    "images/bg_forest.jpg": forest,
    "images/bg_stadium.jpg": stadium,
    "images/bg_fashion.jpg": fashion_shop,
    "images/bg_sea.jpg": under_the_sea,
    "images/bg_level5.jpg": town,
}


def write(out: Output) -> None:
    out.write_svg_variants("images/bg_star.jpg", document(MAP_W, MAP_H, starry_night(MAP_W, MAP_H)),
                           MAP_W, MAP_H, SCALES, JPEG_QUALITY)
    for rel, scene in sorted(QUIZ_BACKGROUNDS.items()):
        out.write_svg_variants(rel, document(QUIZ_W, QUIZ_H, scene(QUIZ_W, QUIZ_H)),
                               QUIZ_W, QUIZ_H, SCALES, JPEG_QUALITY)
