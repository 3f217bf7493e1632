"""Makes every file under assets/sound/ (music and effects) and
assets/soundmp3/ (the voices of the tracing screens, and under
soundmp3/quiz/ the voices that read the word quiz aloud)."""

from __future__ import annotations

import tempfile
from pathlib import Path

from common import ASSETS, Output, wav_to_mp3
from quiz import spoken

from . import effects, music, speech
from .synth import write_wav
from .voices import lines

VOICE_KBPS = 64
# The quiz has some 450 texts to read: speech at 22 kHz stays clear at this
# rate, and all of them together stay within a few MB.
QUIZ_VOICE_KBPS = 32
EFFECT_KBPS = 96
MUSIC_KBPS = 112


def make_voices(out: Output, tmp: Path) -> None:
    todo = lines()
    english = [(f"v{i}", line.text, line.kind) for i, line in enumerate(todo) if line.language == "en"]
    spans = speech.festival_english(english, tmp)
    for i, line in enumerate(todo):
        raw = tmp / f"v{i}.wav"
        if line.language != "en":
            speech.espeak(line.language, line.text, line.characters, line.kind, raw)
        clean = tmp / f"v{i}-clean.wav"
        speech.polish_file(raw, clean, spans.get(f"v{i}"), limiter=True)
        wav_to_mp3(clean, line.path, out, VOICE_KBPS)


def make_quiz_voices(out: Output, tmp: Path) -> None:
    todo = spoken.texts()
    spans = speech.festival_english([(f"q{i}", s.text, s.kind) for i, s in enumerate(todo)], tmp)
    for i, s in enumerate(todo):
        clean = tmp / f"q{i}-clean.wav"
        speech.polish_file(tmp / f"q{i}.wav", clean, spans.get(f"q{i}"), limiter=True)
        wav_to_mp3(clean, spoken.voice_path(s.text), out, QUIZ_VOICE_KBPS)


def report_loudness() -> None:
    """Every voice must sound as loud as the letters, which a child hears beside them."""
    def levels(paths):
        return [speech.speech_level_db(ASSETS / p) for p in paths]
    letters = levels(f"soundmp3/e/{letter}.mp3" for letter in "aehmrwz")
    paths = [line.path for line in lines()] + [spoken.voice_path(s.text) for s in spoken.texts()]
    voices = levels(paths)
    reference = sum(letters) / len(letters)
    print(f"speech level: letters {reference:.1f} dB; voices {min(voices):.1f} to {max(voices):.1f} dB "
          f"(mean {sum(voices) / len(voices):.1f}, {len(voices)} files)")
    far = [(path, level) for path, level in zip(paths, voices) if abs(level - reference) > 1.0]
    if far:
        raise ValueError(f"voices more than 1 dB from the letters' {reference:.1f} dB: {far}")


def make_sounds(out: Output, tmp: Path) -> None:
    for name, signal in sorted(effects.all_effects().items()):
        wav = tmp / f"{name}.wav"
        write_wav(wav, signal)
        wav_to_mp3(wav, f"sound/{name}.mp3", out, EFFECT_KBPS)
    wav = tmp / "music.wav"
    write_wav(wav, music.loop())
    wav_to_mp3(wav, "sound/Picket_Fences_full_mix_mp3.mp3", out, MUSIC_KBPS, mono=False)


def main() -> None:
    out = Output("sound")
    with tempfile.TemporaryDirectory() as tmp:
        make_voices(out, Path(tmp))
        make_quiz_voices(out, Path(tmp))
        report_loudness()
        make_sounds(out, Path(tmp))
    out.finish()


if __name__ == "__main__":
    main()
