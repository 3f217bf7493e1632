"""The short game sounds: soft, bright and never harsh, since a child hears
them hundreds of times."""

from __future__ import annotations

import numpy as np

from .synth import fit_level, midi_hz, noise_hit, place, sweep, times, tone

# A struck glass bar: strong fundamental, a little octave and a bell-like overtone.
CHIME = {1.0: 1.0, 2.0: 0.25, 3.01: 0.12, 4.2: 0.05}
# A round, hollow tone for the sad sounds: odd harmonics only, falling off fast.
HOLLOW = {1.0: 1.0, 3.0: 0.22, 5.0: 0.08}
# A soft reed buzz: odd harmonics that fade gently, so a phone speaker still
# carries it although the notes are low.
BUZZ = {float(n): n ** -1.3 for n in (1, 3, 5, 7, 9, 11)}
# A soft brassy tone for the fanfare.
HORN = {1.0: 1.0, 2.0: 0.5, 3.0: 0.3, 4.0: 0.15, 5.0: 0.07}

EFFECT_RMS_DB = -16.0


def sequence(notes: list[tuple[float, float, float]], timbre: dict[float, float],
             decay: float, tail: float = 0.3, gain: float = 1.0, vibrato: float = 0.0,
             attack: float = 0.004) -> np.ndarray:
    """Notes given as (start seconds, length seconds, midi note); each rings on
    for `tail` seconds after its length, fading out over it."""
    length = max(start + dur for start, dur, _ in notes) + tail
    out = np.zeros(len(times(length)))
    for start, dur, note in notes:
        place(out, tone(midi_hz(note), dur + tail, timbre, attack, decay, tail, vibrato), start, gain)
    return out


def tap() -> np.ndarray:
    # A drop of water: a quick falling sine with a touch of soft noise for the contact.
    pop = sweep(1100, 380, 0.09, 0.025)
    contact = noise_hit(np.random.default_rng(11), 0.02, 0.004, brightness=6)
    place(pop, contact, 0.0, 0.25)
    return pop


def good() -> np.ndarray:
    # A rising major arpeggio ending on a ringing high note.
    return sequence([(0.0, 0.12, 84), (0.08, 0.12, 88), (0.16, 0.5, 91), (0.16, 0.5, 96)],
                    CHIME, decay=0.35, tail=0.35)


def bad() -> np.ndarray:
    # "Uh-oh": two soft low notes a minor third apart, falling.
    return sequence([(0.0, 0.16, 62), (0.2, 0.3, 59)], BUZZ, decay=0.0, tail=0.06,
                    attack=0.03, vibrato=0.01)


def victory() -> np.ndarray:
    # A little fanfare: da-da-da-daaa up the major chord, then the chord rings.
    beat = 0.14
    lead = [(0, beat, 72), (beat, beat, 76), (2 * beat, beat, 79), (3 * beat, 3 * beat, 84),
            (6 * beat, beat, 79), (7 * beat, 5 * beat, 84)]
    chord = [(7 * beat, 5 * beat, n) for n in (60, 64, 67)]
    horn = sequence(lead, HORN, decay=0.0, tail=0.12, attack=0.015, vibrato=0.004)
    sparkle = sequence([(start, dur, note + 12) for start, dur, note in lead], CHIME, decay=0.3,
                       tail=0.4, gain=0.35)
    pad = sequence(chord, HOLLOW, decay=0.0, tail=0.2, gain=0.4, attack=0.05)
    return mix(horn, sparkle, pad)


def defeat() -> np.ndarray:
    # A gentle "oh well": four slow steps down, the last one wobbling, then a soft landing.
    beat = 0.3
    steps = [(0, beat, 67), (beat, beat, 66), (2 * beat, beat, 65), (3 * beat, 3 * beat, 64)]
    voice = sequence(steps, HOLLOW, decay=0.0, tail=0.15, attack=0.04, vibrato=0.012)
    landing = sequence([(3 * beat, 3 * beat, 48)], HOLLOW, decay=0.8, tail=0.2, gain=0.5)
    return mix(voice, landing)


def score() -> np.ndarray:
    # Two quick rising notes: "bling".
    return sequence([(0.0, 0.05, 88), (0.05, 0.12, 95)], CHIME, decay=0.12, tail=0.1)


def mix(*signals: np.ndarray) -> np.ndarray:
    out = np.zeros(max(len(s) for s in signals))
    for s in signals:
        out[: len(s)] += s
    return out


def all_effects() -> dict[str, np.ndarray]:
    """Each effect by its file name, at one common loudness, the tap a little quieter."""
    made = {
        "tapsound": (tap(), -20.0),
        "good": (good(), EFFECT_RMS_DB),
        "bad": (bad(), EFFECT_RMS_DB - 2),
        "DisgustingVictory": (victory(), EFFECT_RMS_DB),
        "Defeat5": (defeat(), EFFECT_RMS_DB - 2),
        "score": (score(), EFFECT_RMS_DB),
    }
    return {name: fit_level(signal, db) for name, (signal, db) in made.items()}
