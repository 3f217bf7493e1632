"""Makes everything the tracing screens show: the stroke-point files, the
outline, filled and chooser images of every character, the pictures and the
board's furniture. Run as `python3 -m tracing.generate` from tools/assets."""

from __future__ import annotations

import json
import math

from PIL import Image

from art import document, mix, write_png
from common import ASSETS, PALETTE, Output

from . import board_art, glyph_art, latin_glyphs, pictures
from .character_sets import CHARACTER_CENTRE, CHINESE_WORDS, CharacterSet, all_sets
from .strokes import resample
from .style import tile

ALL_SCALES = (1, 2, 4)
UI_SCALES = (1, 2)
JPEG_QUALITY = 85


def write_jpeg(out: Output, rel: str, svg: str, size: tuple[int, int], scales=UI_SCALES) -> None:
    out.write_svg_variants(rel, svg, *size, scales=scales, quality=JPEG_QUALITY)


def latin_tile(strokes, colour: str, size: tuple[int, int]) -> str:
    """A chooser tile: the character in white on a tile of its colour, drawn
    at one scale for the whole set so the letters keep their relative sizes."""
    w, h = size
    bw, bh = latin_glyphs.BOX
    scale = (h - 16) / (bh - 20)
    ink = glyph_art.INK_WIDTH * 1.3
    tx, ty = w / 2 - bw / 2 * scale, (h - 3) / 2 - bh / 2 * scale
    face = glyph_art.latin_tile_face(strokes, colour, ink)
    return document(w, h, tile(w, h, colour, min(w, h) * 0.24)
                    + f'<g transform="translate({tx:.2f} {ty:.2f}) scale({scale:.4f})">{face}</g>')


def stroke_points(cset: CharacterSet, char) -> list[dict]:
    """The markers of all strokes in order, each with the number of its
    stroke (from 1), which the board shows at the stroke's start: gaps alone
    can't tell strokes apart where one begins at the end of another. A marker
    that would land on one placed before it (where strokes meet, cross or
    close a loop) is left out: no marker hides another."""
    half = cset.marker_spacing / 2
    box_points: list[tuple[float, float, int]] = []
    for number, stroke in enumerate(char.strokes, start=1):
        for p in resample(stroke, cset.marker_spacing):
            if all(math.dist(p, q[:2]) >= half for q in box_points):
                box_points.append((*p, number))
    points = []
    for x, y, number in box_points:
        cx, cy = cset.to_content(x, y)
        points.append({"x": round(cx, 1), "y": round(cy, 1), "stroke": number})
    return points


def check_on_ink(cset: CharacterSet, char, points: list[dict], filled) -> None:
    """Every marker centre, placed as the board places it, must land on ink."""
    left = CHARACTER_CENTRE[0] - cset.box[0] / 2
    top = CHARACTER_CENTRE[1] - cset.box[1] / 2
    alpha = filled.getchannel("A")
    for p in points:
        px, py = int(p["x"] - left), int(p["y"] + cset.y_offset - top)
        if not (0 <= px < cset.box[0] and 0 <= py < cset.box[1]) or alpha.getpixel((px, py)) == 0:
            raise SystemExit(f"{cset.points_file} {char.key}: marker {p} is off the ink")


def points_json(entries: dict[str, list[dict]]) -> str:
    """One character per line, so a change shows as a small diff."""
    lines = [f'  {json.dumps(k)}: {json.dumps(v, separators=(",", ":"))}' for k, v in entries.items()]
    return "{\n" + ",\n".join(lines) + "\n}\n"


def make_character_sets(out: Output) -> None:
    for cset in all_sets():
        entries = {}
        for char in cset.characters:
            filled = cset.filled_path.format(stem=char.stem)
            write_png(out, cset.outline_path.format(stem=char.stem), document(*cset.box, char.draw(False)),
                      *cset.box, scales=ALL_SCALES)
            write_png(out, filled, document(*cset.box, char.draw(True)), *cset.box, scales=ALL_SCALES)
            if cset.chooser_path:
                write_png(out, cset.chooser_path.format(key=char.key),
                          latin_tile(char.strokes, char.colour, cset.chooser_size), *cset.chooser_size)
            points = stroke_points(cset, char)
            check_on_ink(cset, char, points, Image.open(ASSETS / filled).convert("RGBA"))
            entries[char.key] = points
        out.write_text(cset.points_file, points_json(entries))


def make_pictures(out: Output) -> None:
    for word, code in pictures.LETTER_WORDS:
        write_jpeg(out, f"images/letter_image/{word[0]}.jpg", pictures.letter_picture(word, code), pictures.SIZE)
    for n in pictures.COUNTED_THINGS:
        write_png(out, f"images/number/desc/{n}.png", pictures.number_picture(n), *pictures.SIZE)
    for w, char in enumerate(CHINESE_WORDS, start=1):
        write_png(out, f"images/chinese/words/desc/{w}.png", pictures.word_picture(pictures.WORD_ART[char]),
                  *pictures.SIZE)


def make_guides(out: Output) -> None:
    """What guides the finger: the numbered starts of as many strokes as the
    longest character has, the direction arrow, the demonstrating hand, the
    "show me" button and the star of a traced character."""
    strokes = max(len(char.strokes) for cset in all_sets() for char in cset.characters)
    n = board_art.START_NUMBER
    for number in range(1, strokes + 1):
        write_png(out, f"images/start/{number}.png", board_art.start_number(number), n, n, scales=ALL_SCALES)
    d = board_art.DIRECTION
    write_png(out, "images/direction.png", board_art.direction_arrow(), d, d, scales=ALL_SCALES)
    h = board_art.HAND
    write_png(out, "images/demo_hand.png", board_art.demonstrating_hand(), h, h, palette=False)
    s = board_art.SHOW_ME
    for pressed, rel in ((False, "images/button/btn_showme.png"), (True, "images/button/btn_showme_ovr.png")):
        write_png(out, rel, board_art.show_me(pressed), s, s)
    t = board_art.TRACED_STAR
    write_png(out, "images/traced_star.png", board_art.star(t, PALETTE["sun"]), t, t)


def make_furniture(out: Output) -> None:
    bg = board_art.BACKGROUND
    write_jpeg(out, "images/bg.jpg", board_art.chooser_background(), bg, ALL_SCALES)
    write_jpeg(out, "images/greatwall.jpg", board_art.chinese_background(), bg, ALL_SCALES)
    write_jpeg(out, "images/scr_play_640960.jpg", board_art.board_background(), bg, ALL_SCALES)
    write_png(out, "images/word_bg.png", board_art.word_backing(), *board_art.WORD_BG, scales=ALL_SCALES)
    write_png(out, "images/photoframe.png", board_art.photo_frame(), *board_art.PHOTO_FRAME)
    s, f, m = board_art.STAR, board_art.FALLING_STAR, board_art.MARKER
    write_png(out, "images/star.png", board_art.star(s, PALETTE["sun"]), s, s)
    write_png(out, "images/star0.png", board_art.star(f, mix(PALETTE["sun"], PALETTE["orange"], 0.3)), f, f)
    write_png(out, "images/arrow.png", board_art.marker(), m, m)
    for name in board_art.VOICES:
        write_png(out, f"images/{name}.png", board_art.voice_button(name), *board_art.VOICE_BUTTON)
        write_png(out, f"images/{name}_ovr.png", board_art.voice_button(name, pressed=True), *board_art.VOICE_BUTTON)


def main() -> None:
    out = Output("tracing")
    make_character_sets(out)
    make_pictures(out)
    make_furniture(out)
    make_guides(out)
    out.finish()


if __name__ == "__main__":
    main()
