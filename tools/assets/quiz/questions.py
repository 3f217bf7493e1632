"""The question files of the quiz levels and their pictures."""

from __future__ import annotations

import json
import random
from dataclasses import dataclass

import art
from common import Output, PALETTE
from lettering import andika_bold
from quiz.question_data import LEVELS

PICTURE_W, PICTURE_H = 250, 225
# The game shows texts on one line at size 30, over the picture card, and
# button labels at size 16.
TEXT_SIZE, TEXT_MAX_WIDTH = 30, 250
BUTTON_SIZE, BUTTON_MAX_WIDTH = 16, 104

# The tint of each level's picture cards, after the level's background.
CARD_COLOUR = {1: "sun", 2: "wood", 4: "grass", 5: "sky", 7: "sky_dark", 8: "orange", 9: "pink"}


@dataclass
class Question:
    word: str
    emoji: str
    wrong: list[str]
    q: str = ""
    answer_text: str = ""

    @property
    def image(self) -> str:
        return self.word.replace(" ", "_") + ".png"


def parse(data: str) -> list[Question]:
    questions = []
    for line in data.strip().splitlines():
        word, emoji, wrong, *texts = line.split("|")
        questions.append(Question(word, emoji, wrong.split(","), *texts))
    return questions


def check(level: int, questions: list[Question], per_game: int, texts: bool) -> None:
    """Faults a child would see: too few questions for variety, a doubled
    choice, words that overflow their button or text line."""
    if len(questions) < per_game + 6:
        raise ValueError(f"level {level}: {len(questions)} questions, needs {per_game + 6}")
    face = andika_bold()
    for q in questions:
        choices = [q.word, *q.wrong]
        if len(set(choices)) != 3:
            raise ValueError(f"level {level}: choices {choices} must be three different words")
        for c in choices:
            if face.width(c, BUTTON_SIZE) > BUTTON_MAX_WIDTH:
                raise ValueError(f"level {level}: {c!r} is too wide for its button")
        for t in (q.q, q.answer_text) if texts else ():
            if not t or face.width(t, TEXT_SIZE) > TEXT_MAX_WIDTH:
                raise ValueError(f"level {level}: text {t!r} is missing or too wide")
    images = [q.image for q in questions]
    if len(set(images)) != len(images):
        raise ValueError(f"level {level}: two questions share a picture")


def records(level: int, questions: list[Question], texts: bool, pictures: bool) -> list[dict]:
    rng = random.Random(f"level_{level}")  # a fixed seed: the right button's place varies, the file does not
    out = []
    for q in questions:
        choices = [q.word, *q.wrong]
        rng.shuffle(choices)
        rec = {}
        if pictures:
            rec["image"] = q.image
        rec.update({"c1": choices[0], "c2": choices[1], "c3": choices[2],
                    "answer": f"c{choices.index(q.word) + 1}"})
        if texts:
            rec.update({"q": q.q, "answer_text": q.answer_text})
        out.append(rec)
    return out


def picture_svg(level: int, q: Question, texts: bool) -> str:
    colour = PALETTE[CARD_COLOUR[level]]
    fill = art.tint(colour, 0.72)
    # Where the level writes its texts over the card (top and bottom bands) the
    # art keeps clear of them.
    size = 130 if texts else 168
    cx, cy = PICTURE_W / 2, 110
    body = (art.panel(f"card{level}", 3, 2, PICTURE_W - 6, PICTURE_H - 9, 26, fill, outline=5, shadow=5,
                      outline_colour=art.shade(colour, 0.1))
            + f'<ellipse cx="{cx}" cy="{cy}" rx="{size * 0.62}" ry="{size * 0.56}" fill="#FFFFFF" '
              f'fill-opacity="0.55"/>'
            + art.emoji(q.emoji, cx, cy, size))
    return art.document(PICTURE_W, PICTURE_H, body)


def write(out: Output) -> None:
    for level, (data, per_game, texts, pictures) in sorted(LEVELS.items()):
        questions = parse(data)
        check(level, questions, per_game, texts)
        recs = records(level, questions, texts, pictures)
        out.write_text(f"level_{level}.json", json.dumps(recs, indent=1, ensure_ascii=False) + "\n")
        for q in questions if pictures else ():
            art.write_png(out, f"images/level{level}/{q.image}", picture_svg(level, q, texts),
                          PICTURE_W, PICTURE_H)
