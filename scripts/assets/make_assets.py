#!/usr/bin/env python3
"""Writes the small generated pictures, sounds and materials of the mission scenes.

    scripts/assets/make_assets.py [ASSETS_DIR]     (default: the repository's assets/)

Pictures go to sprites/ (PNG), sounds to audio/ (16-bit mono WAV), surface colours to
materials/ (JSON). The output is committed, so a build never needs this script; run it
again after changing it and commit what it wrote. Only the standard library is used and
the output is the same on every run.
"""
import json
import math
import os
import random
import struct
import sys
import wave
import zlib

# ---------------------------------------------------------------------------------------
# A 5 x 7 pixel font for the words on the pictures (capitals, digits, a few signs).
FONT = {
    "A": ["01110", "10001", "10001", "11111", "10001", "10001", "10001"],
    "B": ["11110", "10001", "10001", "11110", "10001", "10001", "11110"],
    "C": ["01110", "10001", "10000", "10000", "10000", "10001", "01110"],
    "D": ["11110", "10001", "10001", "10001", "10001", "10001", "11110"],
    "E": ["11111", "10000", "10000", "11110", "10000", "10000", "11111"],
    "F": ["11111", "10000", "10000", "11110", "10000", "10000", "10000"],
    "G": ["01110", "10001", "10000", "10111", "10001", "10001", "01111"],
    "H": ["10001", "10001", "10001", "11111", "10001", "10001", "10001"],
    "I": ["01110", "00100", "00100", "00100", "00100", "00100", "01110"],
    "J": ["00111", "00010", "00010", "00010", "00010", "10010", "01100"],
    "K": ["10001", "10010", "10100", "11000", "10100", "10010", "10001"],
    "L": ["10000", "10000", "10000", "10000", "10000", "10000", "11111"],
    "M": ["10001", "11011", "10101", "10101", "10001", "10001", "10001"],
    "N": ["10001", "10001", "11001", "10101", "10011", "10001", "10001"],
    "O": ["01110", "10001", "10001", "10001", "10001", "10001", "01110"],
    "P": ["11110", "10001", "10001", "11110", "10000", "10000", "10000"],
    "Q": ["01110", "10001", "10001", "10001", "10101", "10010", "01101"],
    "R": ["11110", "10001", "10001", "11110", "10100", "10010", "10001"],
    "S": ["01111", "10000", "10000", "01110", "00001", "00001", "11110"],
    "T": ["11111", "00100", "00100", "00100", "00100", "00100", "00100"],
    "U": ["10001", "10001", "10001", "10001", "10001", "10001", "01110"],
    "V": ["10001", "10001", "10001", "10001", "10001", "01010", "00100"],
    "W": ["10001", "10001", "10001", "10101", "10101", "10101", "01010"],
    "X": ["10001", "10001", "01010", "00100", "01010", "10001", "10001"],
    "Y": ["10001", "10001", "01010", "00100", "00100", "00100", "00100"],
    "Z": ["11111", "00001", "00010", "00100", "01000", "10000", "11111"],
    "0": ["01110", "10001", "10011", "10101", "11001", "10001", "01110"],
    "1": ["00100", "01100", "00100", "00100", "00100", "00100", "01110"],
    "2": ["01110", "10001", "00001", "00010", "00100", "01000", "11111"],
    "3": ["11111", "00010", "00100", "00010", "00001", "10001", "01110"],
    "4": ["00010", "00110", "01010", "10010", "11111", "00010", "00010"],
    "5": ["11111", "10000", "11110", "00001", "00001", "10001", "01110"],
    "6": ["00110", "01000", "10000", "11110", "10001", "10001", "01110"],
    "7": ["11111", "00001", "00010", "00100", "01000", "01000", "01000"],
    "8": ["01110", "10001", "10001", "01110", "10001", "10001", "01110"],
    "9": ["01110", "10001", "10001", "01111", "00001", "00010", "01100"],
    " ": ["00000"] * 7,
    "!": ["00100", "00100", "00100", "00100", "00100", "00000", "00100"],
    "?": ["01110", "10001", "00001", "00010", "00100", "00000", "00100"],
    ".": ["00000", "00000", "00000", "00000", "00000", "01100", "01100"],
    ":": ["00000", "01100", "01100", "00000", "01100", "01100", "00000"],
    "-": ["00000", "00000", "00000", "11111", "00000", "00000", "00000"],
    "'": ["00100", "00100", "01000", "00000", "00000", "00000", "00000"],
}


class Picture:
    """An RGBA picture, origin top left."""

    def __init__(self, w, h, colour=(0, 0, 0, 0)):
        self.w, self.h = w, h
        self.px = [list(colour) for _ in range(w * h)]

    def put(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            a = c[3] / 255.0
            p = self.px[y * self.w + x]
            for i in range(3):
                p[i] = round(p[i] * (1 - a) + c[i] * a)
            p[3] = max(p[3], c[3])

    def rect(self, x0, y0, x1, y1, c):
        for y in range(max(0, y0), min(self.h, y1)):
            for x in range(max(0, x0), min(self.w, x1)):
                self.put(x, y, c)

    def frame(self, t, c):
        self.rect(0, 0, self.w, t, c)
        self.rect(0, self.h - t, self.w, self.h, c)
        self.rect(0, 0, t, self.h, c)
        self.rect(self.w - t, 0, self.w, self.h, c)

    def gradient(self, top, bottom):
        for y in range(self.h):
            f = y / max(1, self.h - 1)
            c = tuple(round(top[i] * (1 - f) + bottom[i] * f) for i in range(4))
            for x in range(self.w):
                self.px[y * self.w + x] = list(c)

    def text(self, s, cx, cy, scale, c, shadow=None):
        """Draws `s` centred on (cx, cy)."""
        w = len(s) * 6 * scale - scale
        x0, y0 = cx - w // 2, cy - 7 * scale // 2
        if shadow:
            self._text(s, x0 + scale // 2 + 1, y0 + scale // 2 + 1, scale, shadow)
        self._text(s, x0, y0, scale, c)

    def _text(self, s, x0, y0, scale, c):
        for i, ch in enumerate(s):
            rows = FONT[ch]
            for ry, row in enumerate(rows):
                for rx, bit in enumerate(row):
                    if bit == "1":
                        x, y = x0 + (i * 6 + rx) * scale, y0 + ry * scale
                        self.rect(x, y, x + scale, y + scale, c)

    def fit_scale(self, s, width, most):
        return max(1, min(most, width // max(1, len(s) * 6)))

    def ring(self, cx, cy, r0, r1, c):
        for y in range(self.h):
            for x in range(self.w):
                d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
                if r0 <= d <= r1:
                    self.put(x, y, c)

    def save(self, path):
        raw = b"".join(b"\x00" + bytes(v for p in self.px[y * self.w:(y + 1) * self.w] for v in p)
                       for y in range(self.h))

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

        png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 6, 0, 0, 0))
        png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
        with open(path, "wb") as f:
            f.write(png)


WHITE = (255, 255, 255, 255)
SHADOW = (0, 0, 0, 160)

# The short objective of each level, as the objective pictures show it.
OBJECTIVES = [
    "HACK SECURITY SYSTEM", "TAKE OUT SNIPER", "CLEARING YARDS", "TRANSFER PRIVATE DATA",
    "DISABLE SECURITY CAMERA", "STEAL FILES FROM OFFICE", "CLEAR PRISON 1ST FLOOR",
    "GET YOUR AGENT FROM PRISON", "SECURE THE AGENT", "REACH THE HELIPAD",
]
LEVEL_COLOURS = [
    (40, 70, 110), (70, 50, 100), (90, 70, 40), (30, 90, 90), (100, 40, 50),
    (50, 80, 50), (80, 80, 90), (60, 40, 30), (40, 60, 100), (90, 60, 20),
]


def crosshair(colour):
    """A ring with four ticks: the first-person aiming mark."""
    p = Picture(64, 64)
    p.ring(32, 32, 20, 23, colour)
    p.rect(31, 4, 33, 18, colour)
    p.rect(31, 46, 33, 60, colour)
    p.rect(4, 31, 18, 33, colour)
    p.rect(46, 31, 60, 33, colour)
    return p


def sprites(out):
    os.makedirs(out, exist_ok=True)
    for i, (words, col) in enumerate(zip(OBJECTIVES, LEVEL_COLOURS), start=1):
        p = Picture(480, 270)
        p.gradient(col + (255,), tuple(c // 3 for c in col) + (255,))
        p.frame(6, (255, 255, 255, 200))
        p.text("MISSION %d" % i, 240, 80, 6, WHITE, SHADOW)
        p.rect(60, 130, 420, 134, (255, 255, 255, 140))
        p.text(words, 240, 185, p.fit_scale(words, 440, 4), (255, 230, 140, 255), SHADOW)
        p.save(os.path.join(out, "Objective%d.png" % i))

    titles = {
        "TitleMissionComplete": ("MISSION COMPLETE", (40, 150, 70)),
        "TitleGameOver": ("GAME OVER", (150, 40, 40)),
        "TitlePlayerKilled": ("YOU WERE KILLED", (150, 40, 40)),
        "TitlePlayerVisible": ("YOU WERE SEEN", (170, 90, 20)),
        "TitleEnemyAlerted": ("GUARDS ALERTED", (170, 90, 20)),
        "TitleAgentKilled": ("AGENT KILLED", (150, 40, 40)),
    }
    for name, (words, col) in titles.items():
        p = Picture(512, 96)
        p.gradient(col + (255,), tuple(c // 2 for c in col) + (255,))
        p.frame(4, (255, 255, 255, 220))
        p.text(words, 256, 48, p.fit_scale(words, 470, 6), WHITE, SHADOW)
        p.save(os.path.join(out, name + ".png"))

    tutorials = ["DRAG TO LOOK AROUND", "MOVE WITH THE STICK", "STAY OUT OF SIGHT", "USE THE ACTION BUTTONS"]
    for i, words in enumerate(tutorials, start=1):
        p = Picture(400, 120, (10, 20, 30, 210))
        p.frame(3, (120, 200, 255, 255))
        p.text("TIP %d" % i, 200, 32, 3, (120, 200, 255, 255))
        p.text(words, 200, 80, p.fit_scale(words, 370, 3), WHITE)
        p.save(os.path.join(out, "Tutorial%d.png" % i))

    crosshair(WHITE).save(os.path.join(out, "Crosshair.png"))

    p = Picture(512, 128)
    p.text("GHOSTLINE", 256, 64, 9, (200, 220, 255, 255), (40, 60, 120, 255))
    p.save(os.path.join(out, "Logo.png"))


# ---------------------------------------------------------------------------------------
# Sounds: short synthesised clips, 16-bit mono.

def write_wav(path, rate, samples):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(b"".join(struct.pack("<h", max(-32767, min(32767, round(s * 32767)))) for s in samples))


def tone(f, t):
    return math.sin(2 * math.pi * f * t)


def envelope(t, length, attack=0.01, release=0.05):
    if t < attack:
        return t / attack
    if t > length - release:
        return max(0.0, (length - t) / release)
    return 1.0


def notes(rate, seq, step, volume=0.4, harmonics=(1.0, 0.3)):
    """Plays each frequency of `seq` for `step` seconds (0 is a rest)."""
    out = []
    for f in seq:
        n = int(rate * step)
        for i in range(n):
            t = i / rate
            v = 0.0 if f == 0 else sum(a * tone(f * (k + 1), t) for k, a in enumerate(harmonics))
            out.append(volume * v * envelope(t, step, 0.005, step * 0.4))
    return out


def audio(out):
    os.makedirs(out, exist_ok=True)
    rng = random.Random(7)

    rate = 22050
    n = int(rate * 0.04)
    write_wav(os.path.join(out, "Click.wav"), rate,
              [0.5 * tone(1400, i / rate) * math.exp(-i / (rate * 0.008)) for i in range(n)])

    n = int(rate * 0.9)
    write_wav(os.path.join(out, "PlayerDeath.wav"), rate,
              [(0.45 * tone(220 * (1 - 0.6 * i / n), i / rate) + 0.15 * (rng.random() * 2 - 1))
               * envelope(i / rate, 0.9, 0.005, 0.4) for i in range(n)])

    rate = 11025
    # Four bars of a low, tense figure that loops without a seam (whole cycles per bar).
    bass = [55, 0, 55, 65.41, 55, 0, 49, 51.91] * 4
    line = notes(rate, bass, 0.125, 0.45, (1.0, 0.5, 0.25))
    pad = [0.08 * tone(110, i / rate) * (0.6 + 0.4 * tone(0.5, i / rate)) for i in range(len(line))]
    write_wav(os.path.join(out, "GamePlayMusic.wav"), rate, [a + b for a, b in zip(line, pad)])

    write_wav(os.path.join(out, "MissionComplete.wav"), rate,
              notes(rate, [523.25, 659.25, 783.99, 1046.5, 0, 783.99, 1046.5, 1046.5], 0.2, 0.35))
    write_wav(os.path.join(out, "MissionFailed.wav"), rate,
              notes(rate, [392.0, 369.99, 349.23, 329.63, 311.13, 293.66, 0, 0], 0.25, 0.35))

    n = int(rate * 2.0)
    write_wav(os.path.join(out, "Alarm.wav"), rate,
              [0.4 * (1 if tone(700 + 250 * tone(2, i / rate), i / rate) > 0 else -1) * envelope(i / rate, 2.0)
               for i in range(n)])


# ---------------------------------------------------------------------------------------
# Surface colours of the placeholder levels.

MATERIALS = {
    "Floor": "#5A6068", "Wall": "#8A8F96", "Prop": "#7A6A4F", "Agent": "#2E6AD8", "Prisoner": "#D89A2E",
    "Goal": "#3AD86A", "Weapon": "#2A2A2A", "Scenery": "#6E7F5A", "Barrier": "#A04030",
}


def materials(out):
    os.makedirs(out, exist_ok=True)
    for name, colour in MATERIALS.items():
        with open(os.path.join(out, name + ".json"), "w") as f:
            f.write(json.dumps({"shader": "lit", "color": colour}) + "\n")


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets")
    sprites(os.path.join(root, "sprites"))
    audio(os.path.join(root, "audio"))
    materials(os.path.join(root, "materials"))


if __name__ == "__main__":
    main()
