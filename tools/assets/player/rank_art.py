"""The ranking board: the board card (also behind the profile form), the
title ribbon, the row bars with medals for the first three places, the status
bar, the loading sign and the five list buttons.

Row bars carry the engine's texts: a black place number near the left end, a
black name in the upper half, a small white country name in the lower half and
a white score near the right end. So the bar is light above and deeper below,
the number sits on a pale disc and the score on a dark badge."""

from __future__ import annotations

from art import document, gradient, panel, shade, shadow_fill, tint
from common import PALETTE, Output
from lettering import label
from shell import icons
from shell.button_art import button

P = PALETTE
BAR_W, BAR_H = 300, 23
# Where the engine writes on a bar, in the bar's own units.
NUMBER_X, SCORE_X = 15, 265
MEDALS = {1: "#F9C623", 2: "#C3CED8", 3: "#DE8F4E"}  # gold, silver, bronze
ROW = P["sky"]


def board_svg(width: int, height: int) -> str:
    stitch = (f'<rect x="9" y="9" width="{width - 18}" height="{height - 22}" rx="12" fill="none" '
              f'stroke="{P["wood"]}" stroke-width="1.5" stroke-dasharray="5 4" stroke-opacity="0.6"/>')
    return document(width, height, panel("board", 0, 0, width, height - 4, 18, P["cream"], 5, 4) + stitch)


def bar_svg(colour: str, place: int | None) -> str:
    """A row bar; place gives a medal with its number, None a disc for the engine's number."""
    r = BAR_H / 2
    body = (gradient("bar", [(0, tint(colour, 0.45), 1), (0.55, colour, 1), (1, shade(colour, 0.25), 1)])
            + f'<rect x="0.75" y="0.75" width="{BAR_W - 1.5}" height="{BAR_H - 1.5}" rx="{r - 0.75}" '
              f'fill="url(#bar)" stroke="{shade(colour, 0.35)}" stroke-width="1.5"/>'
            + f'<rect x="{SCORE_X - 22}" y="3.5" width="44" height="{BAR_H - 7}" rx="{(BAR_H - 7) / 2}" '
              f'fill="{shade(ROW if place is None else colour, 0.45)}"/>')
    if place is None:
        badge = f'<circle cx="{NUMBER_X}" cy="{r}" r="8.5" fill="#FFFFFF" fill-opacity="0.85"/>'
    else:
        medal = MEDALS[place]
        badge = (f'<path d="M{NUMBER_X - 6} 0 l3 8 M{NUMBER_X + 6} 0 l-3 8" stroke="{P["red"]}" stroke-width="3.5"/>'
                 f'<circle cx="{NUMBER_X}" cy="{r + 1}" r="9.5" fill="{medal}" stroke="{shade(medal, 0.35)}" stroke-width="1.5"/>'
                 f'<circle cx="{NUMBER_X}" cy="{r + 1}" r="6.5" fill="none" stroke="{tint(medal, 0.5)}" stroke-width="1"/>'
                 + label(str(place), NUMBER_X, r + 1, 10.5, shade(medal, 0.55)))
    return document(BAR_W, BAR_H, body + badge)


def title_svg() -> str:
    w, h = 300, 28
    band = P["red"]
    tails = "".join(
        f'<path d="M{x0} 6 H{x0 + dx * 34} L{x0 + dx * 26} 15 L{x0 + dx * 34} 24 H{x0} Z" fill="{shade(band, 0.2)}" '
        f'stroke="{shade(band, 0.4)}" stroke-width="1.5" stroke-linejoin="round"/>'
        for x0, dx in ((36, -1), (264, 1)))
    stars = "".join(f'<path transform="translate({x} 12) scale(0.5)" d="M0 -10 L3 -3 L10 -3 L4 1.5 L6 9 L0 4.5 '
                    f'L-6 9 L-4 1.5 L-10 -3 L-3 -3 Z" fill="{P["sun"]}" stroke="{shade(P["sun"], 0.35)}"/>'
                    for x in (52, 248))
    return document(w, h, tails + panel("ribbon", 30, 0, 240, 24, 6, band, 2, 3) + stars
                    + label("Top Players", 150, 12, 15, "#FFFFFF", shade(band, 0.45), 1.4))


def statusbar_svg() -> str:
    w, h = 320, 32
    return document(w, h, gradient("bar", [(0, "#FFFFFF", 1), (1, P["cream"], 1)])
                    + f'<rect width="{w}" height="{h}" fill="url(#bar)"/>'
                    + f'<rect width="{w}" height="3" fill="{P["wood"]}"/><rect y="3" width="{w}" height="2" {shadow_fill()}/>')


# (file, colour, face) for the five list buttons, shown 48 x 48.
LIST_BUTTONS = [
    ("images/btn_leaderboard_0.png", P["grass"], icons.words("0-6")),
    ("images/btn_leaderboard_6.png", P["sky_dark"], icons.words("7-12")),
    ("images/btn_leaderboard_12.png", P["purple"], icons.words("13+")),
    # The player's own flag is laid over this one.
    ("images/btn_leaderboard.png", P["orange"], icons.picture("1f30d", 0.62)),
    ("images/btn_leaderboard_all.png", P["red"], icons.words("All")),
]


def write(out: Output) -> None:
    # Shown 300 x 340 behind the profile form and 320 x 300 behind the list.
    out.write_svg_variants("images/bg_rank.png", board_svg(320, 340), 320, 340)
    for place in (1, 2, 3):
        out.write_svg_variants(f"images/rank_{place}.png", bar_svg(MEDALS[place], place), BAR_W, BAR_H)
    out.write_svg_variants("images/rank_4.png", bar_svg(ROW, None), BAR_W, BAR_H)
    out.write_svg_variants("images/rank_title.png", title_svg(), 300, 28)
    out.write_svg_variants("images/statusbar.png", statusbar_svg(), 320, 32)
    out.write_svg_variants("images/loading_en.png",
                           button(150, 44, P["sky_dark"], icons.words("Loading..."), shape="pill"), 150, 44)
    for rel, colour, face in LIST_BUTTONS:
        out.write_svg_variants(rel, button(48, 48, colour, face), 48, 48)
