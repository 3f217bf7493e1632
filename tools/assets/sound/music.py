"""The menu music: a cheerful minute in C major that the app plays again and
again, so it is gentle, changes colour every few bars and ends with a soft
cadence that leads back into its own beginning.

Form (bars of 4 beats at 120 beats a minute, 2 s a bar): intro 2, A 8, B 8,
A again with a flute on top 8, a calm bridge 4, ending 2: 64 s in all.
"""

from __future__ import annotations

from typing import NamedTuple

import numpy as np

from .synth import echo, fit_level, midi_hz, noise_hit, pan, place, sweep, times, tone

BEAT = 0.5
BAR = 4 * BEAT

MARIMBA = {1.0: 1.0, 4.0: 0.18, 10.0: 0.03}
FLUTE = {1.0: 1.0, 2.0: 0.12, 3.0: 0.04}
UKULELE = {1.0: 1.0, 2.0: 0.5, 3.0: 0.25, 4.0: 0.12, 5.0: 0.06}
BASS = {1.0: 1.0, 2.0: 0.45, 3.0: 0.15}

# Triads in the middle register, and the bass root of each.
CHORDS = {
    "C": ((60, 64, 67), 48), "G": ((59, 62, 67), 43), "Am": ((57, 60, 64), 45),
    "F": ((57, 60, 65), 41), "Dm": ((57, 62, 65), 50),
}

# Melodies as (midi note or None for a rest, length in beats), one list per bar.
MELODY_A = [
    [(76, 1), (79, 1), (84, 1), (79, 1)],
    [(74, 1), (79, 1), (83, 2)],
    [(84, 1), (83, .5), (81, .5), (76, 2)],
    [(77, 1), (81, 1), (79, 1), (77, 1)],
    [(76, 1), (79, 1), (84, 1), (88, 1)],
    [(86, 2), (83, 1), (79, 1)],
    [(81, 1), (77, 1), (76, 1), (74, 1)],
    [(72, 3), (None, 1)],
]
MELODY_B = [
    [(81, .5), (81, .5), (84, 1), (81, 1), (77, 1)],
    [(79, .5), (79, .5), (76, 1), (72, 2)],
    [(74, 1), (77, 1), (81, 1), (77, 1)],
    [(79, 3), (None, 1)],
    [(81, .5), (83, .5), (84, 1), (81, 1), (77, 1)],
    [(79, 1), (76, 1), (79, 1), (84, 1)],
    [(86, 1), (84, 1), (81, 1), (77, 1)],
    [(79, 1), (81, .5), (83, .5), (86, 2)],
]
MELODY_BRIDGE = [[(76, 2), (72, 2)], [(77, 2), (81, 2)], [(79, 2), (76, 2)], [(74, 2), (83, 2)]]
MELODY_END = [[(84, 1), (79, 1), (76, 1), (79, 1)], [(84, 4)]]


# Strum patterns: (beat, strength) of each strum within a bar.
BOUNCE = ((0, 1.0), (1.5, 0.55), (2, 0.8), (3.5, 0.55))
ONCE = ((0, 1.0),)


class Section(NamedTuple):
    chords: list[str]
    melody: list | None
    lead: str                 # "marimba" or "flute"
    drums: str                # a key of KICKS
    strum: tuple | None       # a strum pattern, or None for soft held chords


A_CHORDS = ["C", "G", "Am", "F", "C", "G", "F", "C"]
FORM = [
    Section(["C", "G"], None, "marimba", "light", BOUNCE),
    Section(A_CHORDS, MELODY_A, "marimba", "groove", BOUNCE),
    Section(["F", "C", "Dm", "G", "F", "C", "Dm", "G"], MELODY_B, "marimba", "full", BOUNCE),
    Section(A_CHORDS, MELODY_A, "flute", "full", BOUNCE),
    Section(["Am", "F", "C", "G"], MELODY_BRIDGE, "flute", "light", None),
    Section(["C", "C"], MELODY_END, "marimba", "end", ONCE),
]

# Where the beat's drums fall (in beats within a bar) for each drum style.
KICKS = {"light": [], "groove": [0, 2], "full": [0, 2, 2.5], "end": [0]}
CLAPS = {"light": [], "groove": [], "full": [1, 3], "end": []}
SHAKER_STEP = {"light": 1.0, "groove": 0.5, "full": 0.5, "end": 0}


class Band:
    """One stereo buffer per instrument group, mixed at the end."""

    def __init__(self, seconds: float):
        n = len(times(seconds))
        self.lead, self.flute, self.chords, self.bass, self.drums = (np.zeros((n, 2)) for _ in range(5))
        rng = np.random.default_rng(2024)
        self.kick = sweep(120, 48, 0.22, 0.09)
        self.clap = noise_hit(rng, 0.18, 0.05, brightness=3)
        self.shakes = [noise_hit(rng, 0.05, 0.012, brightness=1) for _ in range(4)]

    def melody(self, bars: list, start: float, lead: str) -> None:
        t = start
        for bar in bars:
            for note, beats in bar:
                if note is not None:
                    self.note(note, beats * BEAT, t, lead)
                t += beats * BEAT

    def note(self, note: int, seconds: float, at: float, lead: str) -> None:
        if lead == "flute":
            sound = tone(midi_hz(note), seconds + 0.05, FLUTE, attack=0.05, decay=0.0,
                         release=0.12, vibrato=0.006)
            place(self.flute, pan(sound, -0.2), at, 0.5)
            # A faint marimba an octave down keeps the rhythm clear under the flute.
            sound = tone(midi_hz(note - 12), seconds + 0.3, MARIMBA, decay=0.35, release=0.1)
            place(self.lead, pan(sound, 0.1), at, 0.25)
        else:
            sound = tone(midi_hz(note), seconds + 0.4, MARIMBA, decay=0.45, release=0.1)
            place(self.lead, pan(sound, -0.1), at, 0.6)

    def harmony(self, chord: str, at: float, strum: tuple | None) -> None:
        notes, root = CHORDS[chord]
        if strum:
            starts = [beat for beat, _ in strum] + [4]
            for (beat, gain), following in zip(strum, starts[1:]):
                # Each strum rings until shortly after the next one.
                ring = (following - beat) * BEAT + 0.1
                for i, n in enumerate(notes):
                    sound = tone(midi_hz(n), ring, UKULELE, attack=0.003, decay=ring / 3,
                                 release=0.08)
                    place(self.chords, pan(sound, 0.35), at + beat * BEAT + i * 0.012, 0.16 * gain)
        else:
            for n in notes:
                sound = tone(midi_hz(n), BAR + 0.2, FLUTE, attack=0.4, decay=0.0, release=0.5)
                place(self.chords, pan(sound, 0.3), at, 0.1)
        for beat, step, length in ((0, 0, 1.4), (2, 7, 0.9)):
            sound = tone(midi_hz(root + step), length * BEAT * 2, BASS, attack=0.008, decay=0.5,
                         release=0.08)
            place(self.bass, pan(sound, 0.0), at + beat * BEAT, 0.42)

    def beat(self, drums: str, at: float) -> None:
        for b in KICKS[drums]:
            place(self.drums, pan(self.kick, 0.0), at + b * BEAT, 0.5)
        for b in CLAPS[drums]:
            place(self.drums, pan(self.clap, -0.25), at + b * BEAT, 0.12)
        step = SHAKER_STEP[drums]
        if step:
            for i, b in enumerate(np.arange(0, 4, step)):
                place(self.drums, pan(self.shakes[i % 4], 0.45), at + b * BEAT,
                      0.07 if b % 1 else 0.05)

    def mixdown(self) -> np.ndarray:
        # A short echo on the tunes gives them a little room.
        wet = np.stack([echo(self.lead[:, c] + self.flute[:, c], 0.375, 0.22) for c in (0, 1)], axis=1)
        return wet + self.chords + self.bass + self.drums


def loop() -> np.ndarray:
    bars = sum(len(s.chords) for s in FORM)
    band = Band(bars * BAR + 1.5)  # room for the last chord to ring out
    at = 0.0
    for section in FORM:
        if section.melody:
            band.melody(section.melody, at, section.lead)
        for chord in section.chords:
            band.harmony(chord, at, section.strum)
            band.beat(section.drums, at)
            at += BAR
    # Quieter than the voices, so that speech over it stays clear.
    return fit_level(band.mixdown(), -22.0)
