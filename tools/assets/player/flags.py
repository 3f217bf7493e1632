"""A small flag for every country code: "country/XX.png", shown 30 x 20 beside
a player's name. The 4:3 artwork is cropped to fill 3:2, its corners rounded
and edged faintly, so that a white flag still shows on a white row."""

from __future__ import annotations

import json
import re
from pathlib import Path

from art import document, svg_inner
from common import NODE_MODULES, Output

FLAGS = NODE_MODULES / "flag-icons" / "flags" / "4x3"
ISO_3166 = Path("/usr/share/iso-codes/json/iso_3166-1.json")
WIDTH, HEIGHT = 30, 20
RADIUS = 2.5


def country_codes() -> list[str]:
    """The ISO 3166-1 alpha-2 codes (upper case), as iso-codes lists them."""
    return sorted(c["alpha_2"] for c in json.loads(ISO_3166.read_text())["3166-1"])


def flag_svg(code: str) -> str:
    art = (FLAGS / f"{code.lower()}.svg").read_text()
    view_box = re.search(r'viewBox="([^"]+)"', art).group(1)
    edge = f'x="0.4" y="0.4" width="{WIDTH - 0.8}" height="{HEIGHT - 0.8}" rx="{RADIUS}"'
    svg = document(WIDTH, HEIGHT,
                    f'<defs><clipPath id="corner"><rect {edge}/></clipPath></defs>'
                    f'<g clip-path="url(#corner)"><svg width="{WIDTH}" height="{HEIGHT}" viewBox="{view_box}" '
                    f'preserveAspectRatio="xMidYMid slice">{svg_inner(art)}</svg></g>'
                    f'<rect {edge} fill="none" stroke="#000000" stroke-opacity="0.28" stroke-width="0.8"/>')
    # Some artwork links its parts with xlink:href.
    return svg.replace("<svg ", '<svg xmlns:xlink="http://www.w3.org/1999/xlink" ', 1)


def write(out: Output) -> None:
    for code in country_codes():
        out.write_svg_variants(f"country/{code}.png", flag_svg(code), WIDTH, HEIGHT)
