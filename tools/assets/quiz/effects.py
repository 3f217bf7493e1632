"""The win rocket and the particles of its jet."""

from __future__ import annotations

import art
from common import Output, PALETTE

ROCKET_W, ROCKET_H = 80, 75
# The rocket climbs to the right; the game emits its jet 30 units left of and
# 20 below the image's centre, so the nozzle is drawn there.
ROCKET_TILT = -37


def rocket() -> str:
    """Drawn along +x around its centre, then tilted and moved to the image centre."""
    body, trim, glass = PALETTE["cream"], PALETTE["red"], PALETTE["sky"]
    dark_trim = art.shade(trim)
    shape = "".join([
        f'<path d="M-25,-11 L-35,-23 Q-31,-25 -26,-23 L-10,-11 Z M-25,11 L-35,23 Q-31,25 -26,23 L-10,11 Z" '
        f'fill="{trim}" '
        f'stroke="{dark_trim}" stroke-width="2.5" stroke-linejoin="round"/>',
        f'<path d="M-32,-7 L-26,-9 L-26,9 L-32,7 Z" fill="#9C99B8" stroke="{art.shade("#9C99B8")}" '
        f'stroke-width="2" stroke-linejoin="round"/>',
        f'<path d="M-26,-12 L10,-12 Q28,-9 34,0 Q28,9 10,12 L-26,12 Q-29,0 -26,-12 Z" fill="{body}" '
        f'stroke="{art.shade(body, 0.35)}" stroke-width="2.5" stroke-linejoin="round"/>',
        f'<path d="M14,-11.4 Q28,-9 34,0 Q28,9 14,11.4 Q18,0 14,-11.4 Z" fill="{trim}" stroke="{dark_trim}" '
        f'stroke-width="2.2" stroke-linejoin="round"/>',
        '<path d="M-24,-8 L8,-8" stroke="#FFFFFF" stroke-width="3" stroke-linecap="round" stroke-opacity="0.8"/>',
        f'<circle cx="0" cy="0" r="7" fill="{glass}" stroke="{art.shade(glass, 0.35)}" stroke-width="2.5"/>',
        '<circle cx="-2" cy="-2" r="2.3" fill="#FFFFFF" fill-opacity="0.85"/>',
        f'<path d="M-20,0 L-11,0" stroke="{dark_trim}" stroke-width="3" stroke-linecap="round"/>',
    ])
    return art.document(ROCKET_W, ROCKET_H,
                        f'<g transform="translate({ROCKET_W / 2},{ROCKET_H / 2}) rotate({ROCKET_TILT}) scale(0.86)">'
                        f'{shape}</g>')


def radial_glow(gid: str, w: float, h: float, stops: list[tuple[float, str, float]]) -> str:
    """An ellipse filling the w x h box, its colour fading out by the stops."""
    return (f'<defs><radialGradient id="{gid}">{art.gradient_stops(stops)}</radialGradient></defs>'
            f'<rect width="{w}" height="{h}" fill="url(#{gid})"/>')


def jet_flame() -> str:
    """32 x 8, blended additively: a hot white core fading through gold to nothing."""
    return art.document(32, 8, radial_glow("flame", 32, 8, [
        (0, "#FFFFFF", 1), (0.3, PALETTE["sun"], 0.95), (0.7, PALETTE["orange"], 0.6), (1, PALETTE["red"], 0)]))


def jet_smoke() -> str:
    """32 x 32: a soft, pale puff; the particle step tints it by fading."""
    return art.document(32, 32, radial_glow("smoke", 32, 32, [
        (0, "#FFFFFF", 0.95), (0.45, "#F1EFF8", 0.75), (0.8, "#DCD8EA", 0.3), (1, "#DCD8EA", 0)]))


def write(out: Output) -> None:
    art.write_png(out, "images/rocket.png", rocket(), ROCKET_W, ROCKET_H)
    # Soft glows band in 256 colours, so these keep full colour.
    art.write_png(out, "images/jetBurst.png", jet_flame(), 32, 8, palette=False)
    art.write_png(out, "images/jetSmoke.png", jet_smoke(), 32, 32, palette=False)
