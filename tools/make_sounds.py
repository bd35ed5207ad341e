#!/usr/bin/python3
"""Synthesises the game's sound effects and its music loop into assets/Sounds/.

Files are mono, 22050 Hz, 16-bit WAV, named after the audio controller's clips.
Every file is scaled to the same RMS loudness (capped so no peak passes -1 dBFS), so
no effect is louder than another. The music is rendered as a ring: note tails that run
past the end wrap round to the start, so the loop joins without a click.
"""

import pathlib
import wave

import numpy as np

RATE = 22050
ROOT = pathlib.Path(__file__).resolve().parent.parent
OUT = ROOT / "assets" / "Sounds"
TARGET_RMS_DB = -20.0
PEAK_LIMIT = 10 ** (-1.0 / 20)


def t_axis(seconds):
    return np.arange(int(seconds * RATE)) / RATE


def envelope(n, attack, decay_rate):
    """Fast linear attack, exponential decay; ends at zero over its last 5 ms."""
    t = np.arange(n) / RATE
    env = np.minimum(1.0, t / max(attack, 1e-4)) * np.exp(-decay_rate * t)
    tail = min(n, int(0.005 * RATE))
    env[n - tail:] *= np.linspace(1, 0, tail)
    return env


def tone(freq, seconds, attack=0.003, decay=8.0, harmonics=((1, 1.0),), glide_to=None):
    t = t_axis(seconds)
    f = np.full_like(t, freq) if glide_to is None else np.geomspace(freq, glide_to, len(t))
    phase = 2 * np.pi * np.cumsum(f) / RATE
    wave_ = sum(a * np.sin(k * phase) for k, a in harmonics)
    return wave_ * envelope(len(t), attack, decay)


BELL = ((1, 1.0), (2, 0.35), (3, 0.12), (4.2, 0.06))
PLUCK = ((1, 1.0), (2, 0.5), (3, 0.25), (4, 0.12))
SOFT = ((1, 1.0), (2, 0.2))


def note(name):
    names = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
    semis = names[name[0]] + (1 if "#" in name else 0)
    octave = int(name[-1])
    return 440.0 * 2 ** ((semis - 9) / 12 + (octave - 4))


def sequence(parts, length=None):
    """parts: (start seconds, samples); returns their mix."""
    end = max(int(s * RATE) + len(x) for s, x in parts)
    out = np.zeros(length or end)
    for start, x in parts:
        i = int(start * RATE)
        out[i:i + len(x)] += x[:len(out) - i]
    return out


def noise_sweep(seconds, start_hz, end_hz, seed=7):
    rng = np.random.default_rng(seed)
    white = rng.standard_normal(int(seconds * RATE))
    cut = np.geomspace(start_hz, end_hz, len(white))
    out = np.zeros_like(white)
    y = 0.0
    for i, x in enumerate(white):  # one-pole low-pass with a moving cut-off
        a = 1 - np.exp(-2 * np.pi * cut[i] / RATE)
        y += a * (x - y)
        out[i] = y
    return out * envelope(len(out), 0.04, 6.0)


def effects():
    return {
        "btnPress": tone(1100, 0.07, 0.001, 60, SOFT, glide_to=700),
        "inputSound": tone(note("E5"), 0.14, 0.002, 30, PLUCK, glide_to=note("E5") * 1.03),
        "inputRevertSound": tone(note("B4"), 0.16, 0.002, 26, PLUCK, glide_to=note("G4")),
        "wrongSound": sequence([(0.0, tone(note("D3"), 0.22, 0.005, 9, ((1, 1), (2, 0.5), (3, 0.33), (5, 0.2)))),
                                (0.17, tone(note("A2"), 0.34, 0.005, 7, ((1, 1), (2, 0.5), (3, 0.33), (5, 0.2))))]),
        "coinRewardSound": sequence([(0.0, tone(note("B5"), 0.12, 0.001, 20, BELL)),
                                     (0.08, tone(note("E6"), 0.45, 0.001, 8, BELL))]),
        "revealLetterSound": sequence([(0.06 * i, tone(note(n), 0.5, 0.002, 9, BELL))
                                       for i, n in enumerate(["C6", "E6", "G6", "C7"])]),
        "removeLetterSound": sequence([(0.0, 0.8 * noise_sweep(0.42, 5000, 400)),
                                       (0.3, tone(note("G4"), 0.2, 0.002, 22, PLUCK, glide_to=note("C4")))]),
        "levelupSound": sequence([(0.09 * i, tone(note(n), 0.6, 0.003, 6, BELL))
                                  for i, n in enumerate(["C5", "E5", "G5", "C6", "E6"])]),
        "levelCompleteSound": sequence(
            [(0.12 * i, tone(note(n), 0.5, 0.003, 7, PLUCK)) for i, n in enumerate(["G4", "C5", "E5", "G5"])]
            + [(0.5, tone(note(n), 1.2, 0.01, 2.6, BELL)) for n in ["C5", "E5", "G5", "C6"]]),
    }


def music():
    """32 s at 120 bpm: C, Am, F, G pads under a slow pentatonic melody, four times round."""
    beat = 0.5
    bars = 16
    length = int(bars * 4 * beat * RATE)
    ring = np.zeros(length)

    def add(start, samples):
        i = int(start * RATE) % length
        first = min(len(samples), length - i)
        ring[i:i + first] += samples[:first]
        rest = samples[first:]
        ring[:len(rest)] += rest  # the tail wraps to the start of the loop

    chords = [["C3", "G3", "C4", "E4"], ["A2", "E3", "A3", "C4"], ["F2", "C3", "F3", "A3"], ["G2", "D3", "G3", "B3"]]
    for bar in range(bars):
        for n in chords[bar % 4]:
            add(bar * 4 * beat, 0.16 * tone(note(n), 4 * beat + 1.0, 0.35, 1.1, SOFT))
        add(bar * 4 * beat, 0.22 * tone(note(chords[bar % 4][0]), 1.6, 0.01, 2.2, PLUCK))
    melody = ["E5", None, "G5", "A5", "G5", None, "E5", "D5", "C5", None, "D5", "E5", "D5", None, None, None,
              "A4", None, "C5", "D5", "E5", None, "D5", "C5", "D5", None, "E5", "G5", "E5", None, None, None]
    # One eighth note per entry: four bars, once per round of chords; every second
    # round leaves out the closing phrase so the repeat does not feel mechanical.
    for cycle in range(bars // 4):
        for i, n in enumerate(melody):
            if n and not (cycle % 2 == 1 and i >= 24):
                add(cycle * 16 * beat + i * beat / 2, 0.2 * tone(note(n), 1.2, 0.004, 3.5, BELL))
    return ring


def normalised(x):
    x = x - x.mean()
    rms = np.sqrt(np.mean(x ** 2))
    gain = 10 ** (TARGET_RMS_DB / 20) / rms
    gain = min(gain, PEAK_LIMIT / np.max(np.abs(x)))
    return x * gain


def write(name, x):
    OUT.mkdir(parents=True, exist_ok=True)
    pcm = np.clip(np.round(x * 32767), -32768, 32767).astype("<i2")
    with wave.open(str(OUT / f"{name}.wav"), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(pcm.tobytes())
    rms_db = 20 * np.log10(np.sqrt(np.mean(x ** 2)))
    peak_db = 20 * np.log10(np.max(np.abs(x)))
    print(f"{name + '.wav':24} {len(x) / RATE:6.2f} s  rms {rms_db:6.1f} dBFS  peak {peak_db:5.1f} dBFS")


def main():
    for name, x in effects().items():
        write(name, normalised(x))
    write("music", normalised(music()))


if __name__ == "__main__":
    main()
