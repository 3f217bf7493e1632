"""Makes the word quiz's assets: level map, quiz screens, question files with
their pictures, the labelling board, the win effects and the progress seed."""

from common import Output
from quiz import backgrounds, bitmap_font, body_board, effects, hud, level_map, questions


def main() -> None:
    out = Output("quiz")
    backgrounds.write(out)
    hud.write(out)
    level_map.write(out)
    body_board.write(out)
    effects.write(out)
    bitmap_font.write(out)
    questions.write(out)
    out.finish()


if __name__ == "__main__":
    main()
