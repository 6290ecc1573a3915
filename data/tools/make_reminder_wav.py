#!/usr/bin/env python3
"""Writes the host's reminder sound: two soft bell tones, 16-bit mono PCM at 22050 Hz.

Usage: make_reminder_wav.py [OUTPUT]   (default: data/install/Sound/reminder.wav)
"""
import math
import struct
import sys
import wave

RATE = 22050


def tone(frequency, seconds, volume):
    """A bell-like tone: a quick attack, then an exponential decay, with a soft overtone."""
    samples = []
    count = int(RATE * seconds)
    for i in range(count):
        t = i / RATE
        envelope = min(1.0, t / 0.01) * math.exp(-4.0 * t)
        wave_value = math.sin(2 * math.pi * frequency * t) + 0.3 * math.sin(2 * math.pi * 2 * frequency * t)
        samples.append(volume * envelope * wave_value / 1.3)
    return samples


def main():
    output = sys.argv[1] if len(sys.argv) > 1 else "data/install/Sound/reminder.wav"
    samples = tone(880.0, 0.25, 0.6) + tone(660.0, 0.35, 0.6)
    with wave.open(output, "wb") as f:
        f.setnchannels(1)
        f.setsampwidth(2)
        f.setframerate(RATE)
        f.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s)) * 32767)) for s in samples))


if __name__ == "__main__":
    main()
