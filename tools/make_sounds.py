#!/usr/bin/env python3
"""Synthesises the game's sound effects (16-bit mono WAV, 44.1 kHz) and its music loops
(16-bit mono WAV, 22.05 kHz: the game converts them when they load) into content/sounds/.

Run from anywhere: python3 tools/make_sounds.py. The output is deterministic, so the
committed files change only when this script does. Only the standard library is used.
"""

import math
import random
import struct
import wave
from pathlib import Path

RATE = 44100
OUT = Path(__file__).resolve().parent.parent / "content" / "sounds"


def envelope(t, length, attack=0.005, release=0.05):
    """A short fade in and out, so no effect clicks."""
    if t < attack:
        return t / attack
    if t > length - release:
        return max(0.0, (length - t) / release)
    return 1.0


def sweep(length, start_hz, end_hz, shape="sine", volume=0.6, decay=0.0):
    """A tone gliding from start_hz to end_hz (exponentially), optionally decaying."""
    samples, phase = [], 0.0
    count = int(length * RATE)
    for i in range(count):
        t = i / RATE
        hz = start_hz * (end_hz / start_hz) ** (t / length)
        phase += 2 * math.pi * hz / RATE
        if shape == "square":
            value = 0.6 if math.sin(phase) >= 0 else -0.6
        elif shape == "triangle":
            value = 2 / math.pi * math.asin(math.sin(phase))
        else:
            value = math.sin(phase)
        samples.append(value * volume * envelope(t, length) * math.exp(-decay * t))
    return samples


def noise(length, volume=0.5, smooth=0.0, decay=0.0, seed=1):
    """White noise, low-passed by `smooth` (0 none, close to 1 very dull)."""
    rng = random.Random(seed)
    samples, last = [], 0.0
    for i in range(int(length * RATE)):
        t = i / RATE
        last = smooth * last + (1 - smooth) * rng.uniform(-1, 1)
        samples.append(last * volume * envelope(t, length) * math.exp(-decay * t))
    return samples


def mix(*tracks):
    length = max(len(track) for track in tracks)
    return [sum(track[i] for track in tracks if i < len(track)) for i in range(length)]


def notes(frequencies, each, shape="triangle", volume=0.5, tail=0.0):
    """Notes one after another, the last held `tail` seconds longer."""
    out = []
    for index, hz in enumerate(frequencies):
        length = each + (tail if index == len(frequencies) - 1 else 0.0)
        out += sweep(length, hz, hz, shape, volume, decay=3.0)
    return out


MUSIC_RATE = 22050
# Semitones above A4 (440 Hz) of the notes the loops use.
NOTE = {"C3": -21, "D3": -19, "E3": -17, "F3": -16, "G3": -14, "A3": -12, "B3": -10,
        "C4": -9, "D4": -7, "E4": -5, "F4": -4, "G4": -2, "A4": 0, "B4": 2,
        "C5": 3, "D5": 5, "E5": 7, "F5": 8, "G5": 10, "A5": 12}


def hz(note):
    return 440.0 * 2 ** (NOTE[note] / 12)


def loop(bpm, bars, parts, seed):
    """A seamless loop of `bars` 4/4 bars: each part is (notes, shape, volume, decay), the
    notes a list of (beat, beats, name); a note that rings past the end goes on at the start.
    Soft noise ticks on the off-beats keep time."""
    beat = 60.0 / bpm
    length = int(bars * 4 * beat * MUSIC_RATE)
    out = [0.0] * length
    for notes, shape, volume, decay in parts:
        for start, beats, name in notes:
            first = int(start * beat * MUSIC_RATE)
            count = int(beats * beat * MUSIC_RATE)
            step = 2 * math.pi * hz(name) / MUSIC_RATE
            for i in range(count):
                t = i / MUSIC_RATE
                phase = step * i
                if shape == "square":
                    value = 0.5 if math.sin(phase) >= 0 else -0.5
                elif shape == "triangle":
                    value = 2 / math.pi * math.asin(math.sin(phase))
                else:
                    value = math.sin(phase)
                gain = min(1.0, t / 0.01) * min(1.0, (count - i) / (0.03 * MUSIC_RATE)) * math.exp(-decay * t)
                out[(first + i) % length] += value * volume * gain
    rng = random.Random(seed)
    tick = int(0.03 * MUSIC_RATE)
    for half in range(bars * 8):
        if half % 2 == 1:
            first = int(half * beat / 2 * MUSIC_RATE)
            last = 0.0
            for i in range(tick):
                last = 0.3 * last + 0.7 * rng.uniform(-1, 1)
                out[(first + i) % length] += last * 0.06 * math.exp(-120 * i / MUSIC_RATE)
    return out


def chords(progression, beats_each, octave_notes):
    """Broken chords: each chord's notes one after another, eighth notes, for `beats_each` beats."""
    notes, beat = [], 0.0
    for chord in progression:
        for i in range(int(beats_each * 2)):
            notes.append((beat + i * 0.5, 0.5, octave_notes[chord][i % len(octave_notes[chord])]))
        beat += beats_each
    return notes


def bass(progression, beats_each, roots):
    return [(i * beats_each + offset, 1.0, roots[chord]) for i, chord in enumerate(progression) for offset in (0, 2)]


def meadow():
    """The bright loop: C G Am F, a skipping tune over broken chords."""
    progression = ["C", "G", "Am", "F"]
    arpeggio = {"C": ["C4", "E4", "G4", "E4"], "G": ["B3", "D4", "G4", "D4"],
                "Am": ["C4", "E4", "A4", "E4"], "F": ["C4", "F4", "A4", "F4"]}
    roots = {"C": "C3", "G": "G3", "Am": "A3", "F": "F3"}
    tune = [(0, 1, "E5"), (1, 0.5, "D5"), (1.5, 0.5, "C5"), (2, 1, "G4"), (3, 1, "C5"),
            (4, 1, "D5"), (5, 0.5, "B4"), (5.5, 0.5, "G4"), (6, 2, "D5"),
            (8, 1, "C5"), (9, 0.5, "E5"), (9.5, 0.5, "A5"), (10, 1, "G5"), (11, 1, "E5"),
            (12, 1, "F5"), (13, 1, "E5"), (14, 1, "D5"), (15, 1, "C5")]
    return loop(120, 4, [(chords(progression, 4, arpeggio), "triangle", 0.18, 2.5),
                         (bass(progression, 4, roots), "sine", 0.35, 1.5),
                         (tune, "triangle", 0.22, 1.2)], seed=11)


def ramparts():
    """The marching loop: Am F C G, a steadier tune."""
    progression = ["Am", "F", "C", "G"]
    arpeggio = {"Am": ["A3", "C4", "E4", "C4"], "F": ["A3", "C4", "F4", "C4"],
                "C": ["G3", "C4", "E4", "C4"], "G": ["G3", "B3", "D4", "B3"]}
    roots = {"Am": "A3", "F": "F3", "C": "C3", "G": "G3"}
    tune = [(0, 1.5, "A4"), (1.5, 0.5, "B4"), (2, 1, "C5"), (3, 1, "E5"),
            (4, 1.5, "F5"), (5.5, 0.5, "E5"), (6, 2, "C5"),
            (8, 1, "E5"), (9, 1, "D5"), (10, 1, "C5"), (11, 1, "G4"),
            (12, 1.5, "B4"), (13.5, 0.5, "C5"), (14, 2, "D5")]
    return loop(108, 4, [(chords(progression, 4, arpeggio), "triangle", 0.18, 2.5),
                         (bass(progression, 4, roots), "sine", 0.35, 1.5),
                         (tune, "square", 0.1, 1.5)], seed=12)


def write(name, samples, rate=RATE):
    peak = max(1e-9, max(abs(s) for s in samples))
    scale = min(1.0, 0.9 / peak)
    OUT.mkdir(parents=True, exist_ok=True)
    with wave.open(str(OUT / f"{name}.wav"), "wb") as file:
        file.setnchannels(1)
        file.setsampwidth(2)
        file.setframerate(rate)
        file.writeframes(b"".join(struct.pack("<h", int(s * scale * 32767)) for s in samples))


def main():
    write("grab", sweep(0.09, 320, 640, "triangle", 0.5))
    write("throw", noise(0.28, 0.6, smooth=0.85, decay=6.0, seed=2))
    write("hard_hit", mix(sweep(0.22, 140, 45, "sine", 0.9, decay=12.0), noise(0.08, 0.5, smooth=0.5, decay=30.0, seed=3)))
    write("wall_hit", mix(sweep(0.12, 260, 180, "sine", 0.6, decay=25.0), noise(0.05, 0.4, smooth=0.3, decay=40.0, seed=4)))
    write("death", sweep(0.42, 520, 130, "square", 0.35, decay=2.0))
    write("coin", notes([988, 1319], 0.07, "sine", 0.5, tail=0.18))
    write("turret_shot", mix(sweep(0.13, 950, 280, "square", 0.3, decay=10.0), noise(0.04, 0.3, smooth=0.2, decay=50.0, seed=5)))
    write("purchase", notes([523, 659, 784, 1047], 0.07, "triangle", 0.5, tail=0.2))
    write("level_won", notes([523, 659, 784, 1047, 784, 1047], 0.12, "triangle", 0.5, tail=0.5))
    write("level_lost", notes([392, 330, 262, 196], 0.2, "triangle", 0.5, tail=0.5))
    write("music_meadow", meadow(), MUSIC_RATE)
    write("music_ramparts", ramparts(), MUSIC_RATE)


if __name__ == "__main__":
    main()
