"""Speech engines and the clean-up every voice gets.

English comes from Festival's HTS voice of the CMU Arctic speaker "slt": a
clear, natural female voice, far smoother than the formant synthesisers.
Mandarin and Cantonese come from espeak-ng, the only Debian engine that
speaks them, fed pinyin and Jyutping with tone numbers.
"""

from __future__ import annotations

import re
import subprocess
from pathlib import Path

import numpy as np

from .synth import write_wav

VOICE_RATE = 22050

# Speaking speed per kind of line (festival: duration scale, espeak: words per minute);
# words go slowest so that every syllable is heard; the quiz's short questions
# and answers ("phrase") flow a little faster, as a sentence does.
FESTIVAL_SPEED = {"letter": 0.9, "number": 0.85, "word": 0.78, "phrase": 0.88}
ESPEAK_SPEED = {"letter": 130, "number": 120, "word": 110}
ESPEAK_VOICE = {"cmn": "cmn-latn-pinyin+f2", "yue": "yue-latn-jyutping+f2"}

# Active speech level every voice is brought to, and the peak it may not pass.
SPEECH_DB = -17.0
PEAK_DB = -1.0


# Where the speech of an utterance lies: between its leading and trailing
# pauses, in which the HTS voice leaves a faint breath that a level threshold
# would take for speech.
SPAN_SCHEME = """
(define (speech_span utt)
  (let ((first (utt.relation.first utt 'Segment)) (last (utt.relation.last utt 'Segment)))
    (list (if (string-equal (item.name first) "pau") (item.feat first "end") 0)
          (if (string-equal (item.name last) "pau") (item.feat last "segment_start") (item.feat last "end")))))
"""


def festival_english(items: list[tuple[str, str, str]], folder: Path) -> dict[str, tuple[float, float]]:
    """Synthesises (name, text, kind) items to folder/<name>.wav in one
    Festival run, which saves loading the voice for every word; returns each
    item's speech span in seconds."""
    spans_file = folder / "spans.txt"
    script = ["(voice_cmu_us_slt_arctic_hts)", "(define base_params hts_engine_params)", SPAN_SCHEME,
              f'(define spans (fopen "{spans_file}" "w"))']
    for name, text, kind in items:
        if '"' in text or "\\" in text:
            raise ValueError(f"text must not carry quotes: {text!r}")
        script += [
            f'(set! hts_engine_params (append base_params (list (list "-r" {FESTIVAL_SPEED[kind]}))))',
            f'(set! u (utt.synth (Utterance Text "{text}.")))',
            f'(utt.save.wave u "{folder / name}.wav" \'riff)',
            f'(format spans "{name} %l\\n" (speech_span u))',
        ]
    script.append("(fclose spans)")
    path = folder / "english.scm"
    path.write_text("\n".join(script) + "\n")
    subprocess.run(["festival", "-b", str(path)], check=True, capture_output=True)
    spans = {}
    for line in spans_file.read_text().splitlines():
        name, start, end = line.replace("(", " ").replace(")", " ").split()
        spans[name] = (float(start), float(end))
    return spans


def espeak(language: str, reading: str, characters: str, kind: str, wav: Path) -> None:
    subprocess.run(["espeak-ng", "-v", ESPEAK_VOICE[language], "-s", str(ESPEAK_SPEED[kind]),
                    "-w", str(wav), espeak_input(language, reading, characters)], check=True)


def espeak_input(language: str, reading: str, characters: str) -> str:
    """Mandarin is read from pinyin: from characters, espeak-ng joins some words
    wrongly (it says niao twice in tuo2 niao3). Cantonese is read from the
    characters when espeak-ng's dictionary reads them as we do, since its
    Jyutping reader turns -ng finals into a plainer vowel and cannot say the
    syllabic ng5; where the dictionary differs, the Jyutping is read."""
    if language == "yue" and dictionary_reading(characters) == reading.replace(" ", ""):
        return characters
    return reading


def dictionary_reading(characters: str) -> str:
    """espeak-ng's Cantonese phonemes in Jyutping form ("s'yu3t_| g'ou1_|" -> "syut3gou1")."""
    phonemes = subprocess.run(["espeak-ng", "-q", "-x", "-v", "yue", characters],
                              check=True, capture_output=True, text=True).stdout
    syllables = [re.sub(r"['_|]", "", token) for token in phonemes.split()]
    # espeak-ng puts the tone before a final consonant, Jyutping after it.
    return "".join(re.sub(r"(\d)([a-z]+)$", r"\2\1", s) for s in syllables)


def decode(file: Path) -> np.ndarray:
    """Any sound file as mono float samples at VOICE_RATE, as it is."""
    raw = subprocess.run(["sox", str(file), "-t", "raw", "-e", "floating-point", "-b", "32", "-c", "1", "-",
                          "rate", str(VOICE_RATE)], check=True, capture_output=True).stdout
    return np.frombuffer(raw, dtype="<f4").astype(np.float64)


def load(wav: Path) -> np.ndarray:
    """Any WAV as mono float samples at VOICE_RATE, gently compressed: a fast
    compander lifts the weak consonants (the f of "eff", the k of "cream") by
    about 10 dB, so that they carry on a phone speaker."""
    raw = subprocess.run(["sox", str(wav), "-t", "raw", "-e", "floating-point", "-b", "32",
                          "-c", "1", "-", "gain", "-n", "-3",
                          "compand", "0.002,0.03", "-80,-80,-65,-62,-50,-38,-30,-22,0,-6",
                          "rate", str(VOICE_RATE)],
                         check=True, capture_output=True).stdout
    return np.frombuffer(raw, dtype="<f4").astype(np.float64)


def frame_levels(samples: np.ndarray, frame: int) -> np.ndarray:
    count = len(samples) // frame
    frames = samples[: count * frame].reshape(count, frame)
    return np.sqrt(np.mean(frames ** 2, axis=1)) + 1e-12


def active_rms(levels: np.ndarray) -> float:
    """The level of the speech itself: the frames within 30 dB of the loudest."""
    active = levels[levels > levels.max() * 10 ** (-30 / 20)]
    return float(np.sqrt(np.mean(active ** 2)))


def speech_level_db(file: Path) -> float:
    """A voice file's active speech level in dB, measured as polish() sets it."""
    return 20 * np.log10(active_rms(frame_levels(decode(file), VOICE_RATE // 100)))


def limit_peaks(speech: np.ndarray, ceiling: float) -> np.ndarray:
    """Turns the few peaks above ceiling down, each within a 10 ms ramp
    instead of clipping it: a gain curve that never lets a sample pass."""
    need = np.minimum(1.0, ceiling / np.maximum(np.abs(speech), 1e-12))
    half = VOICE_RATE // 200
    padded = np.pad(need, half, constant_values=1.0)
    # Each point takes the deepest cut within half a ramp either side; the
    # average of those over the same span is never above any of them.
    held = np.lib.stride_tricks.sliding_window_view(padded, 2 * half + 1).min(axis=1)
    ramp = np.hanning(2 * half + 3)[1:-1]
    smooth = np.convolve(np.pad(held, half, constant_values=1.0), ramp / ramp.sum(), mode="valid")
    return speech * np.minimum(smooth, need)


def polish(samples: np.ndarray, limiter: bool = False) -> np.ndarray:
    """Trims the silence around the speech, brings its active level to
    SPEECH_DB (held under PEAK_DB), and fades both ends so that nothing clicks.
    With the limiter, a voice whose peaks stand far above its speech (a
    plosive, a stressed vowel) still reaches SPEECH_DB: the peaks are turned
    down rather than the whole voice."""
    frame = VOICE_RATE // 100
    levels = frame_levels(samples, frame)
    # -55 dB keeps the faint ends of words, such as the f of "eff".
    voiced = np.nonzero(levels > levels.max() * 10 ** (-55 / 20))[0]
    start = max(0, (voiced[0] - 2) * frame)
    end = min(len(samples), (voiced[-1] + 6) * frame)
    speech = samples[start:end].copy()

    ceiling = 10 ** (PEAK_DB / 20)
    if limiter:
        speech = limit_peaks(speech * 10 ** (SPEECH_DB / 20) / active_rms(levels), ceiling)
    else:
        speech *= min(10 ** (SPEECH_DB / 20) / active_rms(levels), ceiling / np.abs(speech).max())

    fade_in, fade_out = int(0.01 * VOICE_RATE), int(0.04 * VOICE_RATE)
    speech[:fade_in] *= np.linspace(0, 1, fade_in)
    speech[-fade_out:] *= np.linspace(1, 0, fade_out)
    return speech


def polish_file(raw: Path, clean: Path, span: tuple[float, float] | None = None, limiter: bool = False) -> None:
    """span: where the speech lies in raw, in seconds, if the engine says."""
    samples = load(raw)
    if span:
        start, end = span
        samples = samples[max(0, int((start - 0.02) * VOICE_RATE)):int((end + 0.05) * VOICE_RATE)]
    write_wav(clean, polish(samples, limiter), VOICE_RATE)
