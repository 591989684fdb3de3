#!/usr/bin/python3
"""Draws a level plot and a spectrogram of WAV files (for checking the sounds by eye).

usage: plots.py OUT.png FILE.wav [FILE.wav ...]
"""
import pathlib
import sys

import numpy as np
from PIL import Image, ImageDraw

WIDTH = 900
LEVEL_H = 70
SPEC_H = 160


def read_wav(path):
    raw = pathlib.Path(path).read_bytes()
    pos, rate = 12, 44100
    while pos + 8 <= len(raw):
        tag, size = raw[pos:pos + 4], int.from_bytes(raw[pos + 4:pos + 8], "little")
        if tag == b"fmt ":
            rate = int.from_bytes(raw[pos + 12:pos + 16], "little")
        if tag == b"data":
            a = np.frombuffer(raw[pos + 8:pos + 8 + size], dtype="<i2").astype(np.float64)
            return a.reshape(-1, 2) / 32768.0, rate
        pos += 8 + size + (size & 1)
    raise ValueError(path)


def level_strip(x):
    img = Image.new("RGB", (WIDTH, LEVEL_H), (20, 20, 28))
    d = ImageDraw.Draw(img)
    cols = np.array_split(np.arange(len(x)), WIDTH)
    for i, c in enumerate(cols):
        if not len(c):
            continue
        for ch, colour in ((0, (90, 200, 255)), (1, (255, 160, 80))):
            p = np.max(np.abs(x[c, ch]))
            dbv = 20 * np.log10(max(p, 1e-5))
            h = int((dbv + 60) / 60 * (LEVEL_H / 2 - 2))
            mid = LEVEL_H // 4 + ch * LEVEL_H // 2
            if h > 0:
                d.line([(i, mid - h // 2), (i, mid + h // 2)], fill=colour)
    for ch in range(2):  # full-scale guide lines
        d.line([(0, ch * LEVEL_H // 2), (WIDTH, ch * LEVEL_H // 2)], fill=(60, 60, 60))
    return img


def spectrogram(x, rate):
    mono = x.mean(axis=1)
    win = 2048
    hop = max(1, (len(mono) - win) // WIDTH) if len(mono) > win else 1
    mono = np.concatenate([mono, np.zeros(win)])
    frames = np.stack([mono[i * hop:i * hop + win] * np.hanning(win) for i in range(WIDTH)])
    mag = 20 * np.log10(np.abs(np.fft.rfft(frames, axis=1)) + 1e-7)
    freqs = np.fft.rfftfreq(win, 1.0 / rate)
    rows = np.geomspace(40.0, rate / 2, SPEC_H)[::-1]
    idx = np.clip(np.searchsorted(freqs, rows), 0, len(freqs) - 1)
    img = mag[:, idx].T
    v = np.clip((img - img.max() + 90) / 90, 0, 1)
    rgb = np.stack([v ** 0.8 * 255, v ** 1.6 * 230, (1 - v) * v * 4 * 200], axis=2).astype(np.uint8)
    out = Image.fromarray(rgb, "RGB")
    d = ImageDraw.Draw(out)
    for f in (100, 1000, 10000):
        if f < rate / 2:
            y = int(np.argmin(np.abs(rows - f)))
            d.line([(0, y), (8, y)], fill=(255, 255, 255))
            d.text((10, y - 6), f"{f}", fill=(255, 255, 255))
    return out


def main():
    out, files = sys.argv[1], sys.argv[2:]
    tiles = []
    for f in files:
        x, rate = read_wav(f)
        tile = Image.new("RGB", (WIDTH, LEVEL_H + SPEC_H + 16), (0, 0, 0))
        ImageDraw.Draw(tile).text((4, 2), f"{pathlib.Path(f).name}  {len(x) / rate:.3f} s  "
                                  f"peak {20 * np.log10(np.max(np.abs(x)) + 1e-9):.1f} dBFS",
                                  fill=(255, 255, 255))
        tile.paste(level_strip(x), (0, 16))
        tile.paste(spectrogram(x, rate), (0, 16 + LEVEL_H))
        tiles.append(tile)
    sheet = Image.new("RGB", (WIDTH, sum(t.height for t in tiles)))
    y = 0
    for t in tiles:
        sheet.paste(t, (0, y))
        y += t.height
    sheet.save(out)


if __name__ == "__main__":
    main()
