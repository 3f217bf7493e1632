"""Small numpy instruments shared by the music and the effects.

Every function returns float arrays in -1..1 at RATE; noise takes a numpy
Generator so that callers seed it and the output repeats exactly.
"""

from __future__ import annotations

import wave
from pathlib import Path

import numpy as np

RATE = 44100


def midi_hz(note: float) -> float:
    return 440.0 * 2.0 ** ((note - 69) / 12)


def times(seconds: float) -> np.ndarray:
    return np.arange(int(round(seconds * RATE))) / RATE


def envelope(seconds: float, attack: float, decay: float, release: float = 0.02) -> np.ndarray:
    """A soft attack, an exponential decay with time constant `decay`, and a
    short release at the end so that no note ends in a click."""
    t = times(seconds)
    env = np.exp(-t / decay) if decay > 0 else np.ones_like(t)
    env *= np.clip(t / max(attack, 1e-4), 0.0, 1.0)
    tail = np.clip((seconds - t) / max(release, 1e-4), 0.0, 1.0)
    return env * tail


def tone(freq: float, seconds: float, partials: dict[float, float],
         attack: float = 0.004, decay: float = 0.4, release: float = 0.03,
         vibrato: float = 0.0) -> np.ndarray:
    """Additive tone: partials maps a frequency ratio to its amplitude. Higher
    partials die away faster, as on a struck bar or plucked string; decay 0
    holds the note (a flute) until its release."""
    t = times(seconds)
    wobble = 1.0 + vibrato * np.sin(2 * np.pi * 5.0 * t) * np.clip((t - 0.15) / 0.2, 0, 1)
    phase = 2 * np.pi * freq * np.cumsum(wobble) / RATE
    out = np.zeros_like(t)
    for ratio, amp in sorted(partials.items()):
        if freq * ratio < RATE / 2:
            fade = envelope(seconds, attack, decay / ratio ** 0.5 if decay > 0 else 0, release)
            out += amp * np.sin(ratio * phase) * fade
    return out


def sweep(start_hz: float, end_hz: float, seconds: float, decay: float) -> np.ndarray:
    """A sine gliding exponentially between two pitches: pops, blips, kicks."""
    t = times(seconds)
    freq = start_hz * (end_hz / start_hz) ** (t / seconds)
    return np.sin(2 * np.pi * np.cumsum(freq) / RATE) * envelope(seconds, 0.002, decay)


def smooth(signal: np.ndarray, width: int) -> np.ndarray:
    """Moving-average low-pass; width in samples."""
    kernel = np.ones(width) / width
    return np.convolve(signal, kernel, mode="same")


def noise_hit(rng: np.random.Generator, seconds: float, decay: float,
              brightness: int) -> np.ndarray:
    """A burst of noise: brightness 1 keeps it hissy (shaker), larger values
    smooth it into a softer thud (clap, tap)."""
    n = rng.standard_normal(len(times(seconds)))
    if brightness > 1:
        n = smooth(n, brightness)
    n -= smooth(n, 40)  # keep out rumble so it stays light
    return n / (np.abs(n).max() + 1e-9) * envelope(seconds, 0.001, decay)


def place(track: np.ndarray, sound: np.ndarray, at_seconds: float, gain: float = 1.0) -> None:
    """Mixes sound into track starting at the given time (cut at the end)."""
    start = int(round(at_seconds * RATE))
    end = min(len(track), start + len(sound))
    if start < end:
        track[start:end] += gain * sound[: end - start]


def echo(signal: np.ndarray, delay: float, feedback: float, taps: int = 3) -> np.ndarray:
    out = signal.copy()
    step = int(round(delay * RATE))
    for i in range(1, taps + 1):
        out[i * step:] += feedback ** i * signal[: len(signal) - i * step]
    return out


def pan(mono: np.ndarray, position: float) -> np.ndarray:
    """Constant-power pan, position -1 (left) to 1 (right); returns (n, 2)."""
    angle = (position + 1) * np.pi / 4
    return np.stack([mono * np.cos(angle), mono * np.sin(angle)], axis=1)


def fit_level(signal: np.ndarray, rms_db: float, peak_db: float = -1.0) -> np.ndarray:
    """Scales to the wanted RMS, or less if that would push the peak past peak_db."""
    rms = np.sqrt(np.mean(signal ** 2)) + 1e-12
    gain = min(10 ** (rms_db / 20) / rms, 10 ** (peak_db / 20) / (np.abs(signal).max() + 1e-12))
    return signal * gain


def write_wav(path: Path, signal: np.ndarray, rate: int = RATE) -> None:
    """16-bit PCM; signal is (n,) for mono or (n, 2) for stereo."""
    pcm = np.round(np.clip(signal, -1.0, 1.0) * 32767).astype("<i2")
    with wave.open(str(path), "wb") as w:
        w.setnchannels(1 if pcm.ndim == 1 else pcm.shape[1])
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(pcm.tobytes())
