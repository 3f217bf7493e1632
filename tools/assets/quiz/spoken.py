"""What the quiz reads aloud for children who cannot read yet, and the file
each text is read from.

Every question text, answer text and answer word of the question files and
the word of every level 3 label has one voice file under soundmp3/quiz/,
named from the text alone, so that the game finds it by the same rule
(quiz/voice_file.cpp) and the question files need no key for it:

- a plain text (lower-case letters a to z, digits and single spaces between
  them, at most 40 characters) is its own name, its spaces as underscores:
  "teddy bear" -> soundmp3/quiz/teddy_bear.mp3;
- any other text keeps the plain part of it as a slug (lower-cased, every run
  of other characters one underscore, at most 40 characters) and adds the
  FNV-1a hash of its UTF-8 bytes in 8 hex digits, so that texts differing only
  in case or punctuation keep their own voices:
  "Who says moo?" -> soundmp3/quiz/who_says_moo-aad78b5d.mp3.

A text that appears in many questions has one file.
"""

from __future__ import annotations

import json
import re
from typing import NamedTuple

from common import ASSETS
from quiz.body_board import LABELS_FILE, PARTS
from quiz.question_data import LEVELS
from quiz.questions import parse

FOLDER = "soundmp3/quiz/"
MAX_SLUG = 40
PLAIN = re.compile(r"[a-z0-9]+( [a-z0-9]+)*")
# The keys of a question record that are read aloud.
SPOKEN_KEYS = ("c1", "c2", "c3", "q", "answer_text")


def fnv1a(text: str) -> int:
    h = 0x811C9DC5
    for byte in text.encode("utf-8"):
        h = ((h ^ byte) * 0x01000193) & 0xFFFFFFFF
    return h


def voice_path(text: str) -> str:
    if len(text) <= MAX_SLUG and PLAIN.fullmatch(text):
        return FOLDER + text.replace(" ", "_") + ".mp3"
    # Only A to Z are lowered: str.lower() would make ASCII of some other letters.
    ascii_lower = "".join(c.lower() if "A" <= c <= "Z" else c for c in text)
    slug = re.sub(r"[^a-z0-9]+", "_", ascii_lower).strip("_")[:MAX_SLUG].rstrip("_")
    digest = f"{fnv1a(text):08x}"
    return FOLDER + (f"{slug}-{digest}" if slug else digest) + ".mp3"


class Spoken(NamedTuple):
    text: str
    kind: str  # "word" or "phrase": each is spoken at its own speed


def texts() -> list[Spoken]:
    """Every text the quiz reads, once each, in a fixed order."""
    seen: dict[str, Spoken] = {}
    for _, (data, _, shows_texts, _) in sorted(LEVELS.items()):
        for q in parse(data):
            for word in (q.word, *q.wrong):
                seen.setdefault(word, Spoken(word, "word"))
            if shows_texts:
                for phrase in (q.q, q.answer_text):
                    seen.setdefault(phrase, Spoken(phrase, "phrase"))
    for word, _, _ in PARTS.values():
        seen.setdefault(word, Spoken(word, "word"))
    spoken = list(seen.values())
    check_names(spoken)
    return spoken


def check_names(spoken: list[Spoken]) -> None:
    """Two texts may never share a file (a hash collision, however unlikely)."""
    owner: dict[str, str] = {}
    for s in spoken:
        path = voice_path(s.text)
        if owner.setdefault(path, s.text) != s.text:
            raise ValueError(f"{s.text!r} and {owner[path]!r} would share {path}")


def shipped_texts() -> dict[str, list[str]]:
    """The texts read aloud from each shipped file: the question files and the labels' words."""
    def read(name):
        return json.loads((ASSETS / name).read_text(encoding="utf-8"))
    out = {name: [r[k] for r in read(name) for k in SPOKEN_KEYS if r.get(k)]
           for name in (f"level_{n}.json" for n in sorted(LEVELS))}
    out[LABELS_FILE] = read(LABELS_FILE)
    return out


def check_voices() -> None:
    """Every text of every shipped question file, and every label's word, has
    its voice; run once the sound module has made them."""
    missing = [f"{text!r} of {name}" for name, spoken in shipped_texts().items() for text in spoken
               if not (ASSETS / voice_path(text)).is_file()]
    if missing:
        raise ValueError("texts without their voice (make the sound module's files first): " + ", ".join(missing))
