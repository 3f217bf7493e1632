"""Makes every file under assets/sound/ (music and effects) and
assets/soundmp3/ (the voices of the tracing screens)."""

from __future__ import annotations

import tempfile
from pathlib import Path

from common import Output, wav_to_mp3

from . import effects, music, speech
from .synth import write_wav
from .voices import lines

VOICE_KBPS = 64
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
        speech.polish_file(raw, clean, spans.get(f"v{i}"))
        wav_to_mp3(clean, line.path, out, VOICE_KBPS)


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
        make_sounds(out, Path(tmp))
    out.finish()


if __name__ == "__main__":
    main()
