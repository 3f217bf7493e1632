"""The quiz's speaker button, which reads the question shown aloud again: the
house button with a speaker sending out its sound, in orange so that it is
not taken for the main menu's purple music switch."""

from __future__ import annotations

from common import PALETTE, Output
from shell import icons
from shell.button_art import button
from shell.buttons import pressed_name

FILE = "images/button/btn_speaker.png"
# As large as the game shows it, beside the home button's size.
SIZE = 50


def write(out: Output) -> None:
    for pressed, rel in ((False, FILE), (True, pressed_name(FILE))):
        out.write_svg_variants(rel, button(SIZE, SIZE, PALETTE["orange"], icons.sound_on, pressed), SIZE, SIZE)
