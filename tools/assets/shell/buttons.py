"""Every button image of the app, in the one family of button_art: the menu
and game buttons under images/button/, the chooser's activity buttons and home
button, and the two faces of the sound switch."""

from __future__ import annotations

from common import PALETTE, Output
from shell import icons
from shell.button_art import button

P = PALETTE

# (file, width, height, colour, icon, shape, with a pressed "_ovr" look).
# Sizes are the largest each image is shown at.
BUTTONS = [
    ("images/button/btn_play.png", 100, 109, P["grass"], icons.play, "round", True),
    ("images/button/btn_champion.png", 100, 100, P["orange"], icons.picture("1f3c6"), "round", False),
    ("images/button/btn_player.png", 56, 56, P["pink"], icons.picture("1f9d2"), "round", False),
    ("images/button/btn_home.png", 64, 64, P["sky"], icons.house, "round", True),
    ("images/button/btn_save.png", 64, 64, P["grass"], icons.check, "round", True),
    ("images/button/btn_left.png", 60, 54, P["orange"], icons.arrow(-1), "round", False),
    ("images/button/btn_right.png", 60, 54, P["orange"], icons.arrow(1), "round", False),
    # The quiz writes its answer words on this one.
    ("images/button/btn_blank.png", 120, 40, P["sun"], None, "pill", False),
    ("images/button/btn_tryagain.png", 82, 34, P["grass"], icons.words("Try again"), "pill", False),
    ("images/button/btn_no.png", 82, 34, P["red"], icons.words("No"), "pill", False),
    ("images/btn_home.png", 60, 55, P["sky"], icons.house, "round", False),
    ("images/sound_on.png", 56, 56, P["purple"], icons.sound_on, "round", False),
    ("images/sound_off.png", 56, 56, P["purple"], icons.sound_off, "round", False),
    # The practice chooser's activities carry their words in the image.
    ("images/btn_abc1.png", 120, 72, P["red"], icons.words("ABC"), "card", False),
    ("images/btn_abc2.png", 120, 72, P["orange"], icons.words("abc"), "card", False),
    ("images/btn_123.png", 120, 72, P["grass"], icons.words("123"), "card", False),
    ("images/btn_chn.png", 120, 72, P["sky_dark"], icons.chinese_words("中文"), "card", False),
]


def pressed_name(rel: str) -> str:
    stem, _, ext = rel.rpartition(".")
    return f"{stem}_ovr.{ext}"


def write(out: Output) -> None:
    for rel, w, h, colour, icon, shape, with_pressed in BUTTONS:
        out.write_svg_variants(rel, button(w, h, colour, icon, shape=shape), w, h)
        if with_pressed:
            out.write_svg_variants(pressed_name(rel), button(w, h, colour, icon, True, shape), w, h)
