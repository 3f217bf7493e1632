"""Makes the word quiz's assets: level map, quiz screens, question files with
their pictures, the labelling board, the win effects and the progress seed.
The voices that read the quiz aloud are the sound module's (from quiz.spoken);
this module checks that every text it ships has one."""

from common import Output
from quiz import backgrounds, bitmap_font, body_board, effects, hud, level_map, questions, speaker_button, spoken


def main() -> None:
    out = Output("quiz")
    backgrounds.write(out)
    hud.write(out)
    level_map.write(out)
    body_board.write(out)
    effects.write(out)
    bitmap_font.write(out)
    questions.write(out)
    speaker_button.write(out)
    out.finish()
    spoken.check_voices()


if __name__ == "__main__":
    main()
