#!/usr/bin/env python3
"""Synthesises the game's sound effects into content/sounds/ (16-bit mono WAV, 44.1 kHz).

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


def write(name, samples):
    peak = max(1e-9, max(abs(s) for s in samples))
    scale = min(1.0, 0.9 / peak)
    OUT.mkdir(parents=True, exist_ok=True)
    with wave.open(str(OUT / f"{name}.wav"), "wb") as file:
        file.setnchannels(1)
        file.setsampwidth(2)
        file.setframerate(RATE)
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


if __name__ == "__main__":
    main()
