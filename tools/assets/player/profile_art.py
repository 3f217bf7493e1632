"""The profile screen's pictures: the camera button, the boy and girl figures
beside the gender switches (also shown small in the ranking rows) and the
swiping finger that hints the list scrolls."""

from __future__ import annotations

from art import document, emoji, gradient, shade
from common import PALETTE, Output
from shell import icons
from shell.button_art import button

P = PALETTE
SKIN = "#FFD3B0"
HAIR = "#8D5B3A"


def _outlined(colour: str) -> str:
    return f'fill="{colour}" stroke="{shade(colour, 0.4)}" stroke-width="3" stroke-linejoin="round"'


def child_svg(girl: bool) -> str:
    """A child standing, drawn on a 50 x 100 grid."""
    clothes = P["pink"] if girl else P["sky"]
    legs = (f'<rect x="15" y="70" width="8" height="25" rx="4" {_outlined(SKIN if girl else P["ink"])}/>'
            f'<rect x="27" y="70" width="8" height="25" rx="4" {_outlined(SKIN if girl else P["ink"])}/>')
    arms = (f'<rect x="1" y="40" width="9" height="24" rx="4.5" {_outlined(SKIN)}/>'
            f'<rect x="40" y="40" width="9" height="24" rx="4.5" {_outlined(SKIN)}/>')
    if girl:
        body = f'<path d="M25 36 L44 78 Q25 83 6 78 Z" {_outlined(clothes)}/>'
        hair = (f'<circle cx="8" cy="20" r="7" {_outlined(HAIR)}/><circle cx="42" cy="20" r="7" {_outlined(HAIR)}/>'
                f'<path d="M10 18 Q25 0 40 18 Q25 10 10 18 Z" {_outlined(HAIR)}/>')
    else:
        body = f'<rect x="9" y="36" width="32" height="38" rx="9" {_outlined(clothes)}/>'
        hair = f'<path d="M10 19 Q12 3 25 4 Q38 3 40 19 Q25 11 10 19 Z" {_outlined(HAIR)}/>'
    face = (f'<circle cx="25" cy="20" r="15" {_outlined(SKIN)}/>' + hair
            + f'<circle cx="20" cy="21" r="2" fill="{P["ink"]}"/><circle cx="30" cy="21" r="2" fill="{P["ink"]}"/>'
            f'<path d="M20 27 Q25 31 30 27" fill="none" stroke="{P["ink"]}" stroke-width="2" stroke-linecap="round"/>')
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="50" height="100" viewBox="-2 -2 54 104">'
            f'{legs}{arms}{body}{face}</svg>')


def finger_svg() -> str:
    """A pointing finger with a fading streak above it: the hint slides down
    the list, as a finger would to scroll it."""
    size = 128
    streak = (gradient("streak", [(0, "#FFFFFF", 0), (1, "#FFFFFF", 0.9)])
              + f'<rect x="54" y="6" width="20" height="60" rx="10" fill="url(#streak)" '
                f'stroke="{P["sky_dark"]}" stroke-opacity="0.35" stroke-width="1.5"/>'
              + f'<circle cx="64" cy="60" r="13" fill="{P["sky"]}" fill-opacity="0.45"/>')
    return document(size, size, streak + emoji("1f446", 70, 86, 76))


def write(out: Output) -> None:
    out.write_svg_variants("images/camera.png", button(36, 36, P["sky"], icons.picture("1f4f7", 0.64)), 36, 36)
    # Shown 15 x 30 on the profile and about 8 x 18 in a ranking row.
    out.write_svg_variants("images/male.png", child_svg(False), 15, 30)
    out.write_svg_variants("images/female.png", child_svg(True), 15, 30)
    out.write_svg_variants("images/finger_scrolling.png", finger_svg(), 128, 128)
