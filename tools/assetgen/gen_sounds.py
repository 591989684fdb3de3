#!/usr/bin/python3
"""Writes the 24 sound effects and voices into assets/sfx/: synthesised with fixed seeds,
voices spoken by espeak-ng and shaped, each file byte-exact to its row of SOUNDS."""
import pathlib
import subprocess
import sys
import tempfile

import numpy as np

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from sound import dsp, instruments as ins, levels  # noqa: E402
from sound.wavfile import wav_bytes  # noqa: E402

OUT_DIR = pathlib.Path("assets/sfx")

# name, file bytes, rate, frames, chunk layout
SOUNDS = (
    ("area1.wav", 594280, 44100, 148547, 1),
    ("area2.wav", 562980, 44100, 140722, 1),
    ("AreaPaintedFull01.wav", 141600, 44100, 35385, 2),
    ("specialblock.wav", 408180, 22050, 102021, 1),
    ("Cleared.wav", 219152, 44100, 54777, 3),
    ("Dimension1.wav", 381960, 44100, 95479, 3),
    ("Verygood.wav", 330228, 44100, 82546, 3),
    ("failedarea.wav", 248656, 44100, 62109, 4),
    ("Game_Meter_Full.wav", 1200834, 44100, 300153, 4),
    ("cursor1.wav", 185156, 44100, 46264, 1),
    ("cursor2.wav", 161300, 44100, 40300, 1),
    ("cursor3.wav", 146120, 44100, 36505, 1),
    ("cursor4.wav", 154796, 44100, 38674, 1),
    ("cursor5.wav", 164916, 44100, 41204, 1),
    ("cursor6.wav", 113560, 44100, 28365, 1),
    ("cursor7.wav", 121544, 44100, 30361, 1),
    ("block01.wav", 44164, 22050, 11026, 2),
    ("block02.wav", 26100, 22050, 6510, 2),
    ("block03.wav", 32124, 22050, 8016, 2),
    ("block04.wav", 26388, 22050, 6582, 2),
    ("block05.wav", 38772, 22050, 9678, 2),
    ("block06.wav", 30668, 22050, 7652, 2),
    ("block07.wav", 30136, 22050, 7519, 2),
    ("area_painted.wav", 500352, 44100, 125077, 3),
)

NOTE_BASE_HZ = 259.0
NOTE_STEPS = (0, 3, 7, 10, 14, 19, 22)  # semitones above the first note


def painting_note(index, frames, rate):
    """Bell-like note `index` (0..6) of the rising minor arpeggio."""
    freq = NOTE_BASE_HZ * 2.0 ** (NOTE_STEPS[index] / 12.0)
    length = frames / rate
    decay = length / 5.0
    left = ins.bell(freq, length, rate, decay=decay, detune=-0.35)
    right = ins.bell(freq, length, rate, decay=decay, detune=0.35, phase=0.4)
    x = dsp.fit(np.stack([left, right], axis=1), frames)
    ir = dsp.reverb_ir(rate, 0.6, 0.5, seed=100 + index, brightness=7000.0)
    x = dsp.reverb(x, ir, 0.12)
    x = dsp.fade(x, 0.002, 0.04, rate)
    return x


# Per-sample parameters of the seven block bursts: thump start/end Hz, noise band,
# tink Hz, decay time constant (s), pan.
BLOCK_VOICES = (
    (210.0, 55.0, (700.0, 3200.0), 1900.0, 0.11, -0.25),
    (260.0, 70.0, (1200.0, 5200.0), 2600.0, 0.06, 0.3),
    (180.0, 50.0, (500.0, 2600.0), 1500.0, 0.08, -0.1),
    (300.0, 80.0, (1600.0, 7000.0), 3100.0, 0.05, 0.2),
    (230.0, 60.0, (900.0, 4200.0), 2200.0, 0.09, -0.35),
    (280.0, 65.0, (1000.0, 6000.0), 1750.0, 0.065, 0.1),
    (200.0, 52.0, (650.0, 3600.0), 2900.0, 0.07, 0.35),
)


def block_burst(index, frames, rate):
    """Short punchy burst: a falling thump, a crack of filtered noise, a glassy tink."""
    f_hi, f_lo, band, tink_hz, tau, pan = BLOCK_VOICES[index]
    rng = np.random.default_rng(200 + index)
    t = np.arange(frames) / rate
    thump = np.sin(2 * np.pi * np.cumsum(f_lo + (f_hi - f_lo) * np.exp(-t / 0.03)) / rate)
    thump *= np.exp(-t / 0.045) * (1.0 - np.exp(-t / 0.002))
    body = np.sin(2 * np.pi * f_hi * 2.4 * t) * np.exp(-t / 0.03) * 0.35
    crack = dsp.bandpass(rng.standard_normal(frames), band[0], band[1], rate)
    crack *= (np.exp(-t / (tau * 0.4)) * 0.85 + np.exp(-t / tau) * 0.15)
    grains = np.zeros(frames)
    for _ in range(6):  # a few crackles in the first 60 ms
        start = int(rng.uniform(0.004, 0.06) * rate)
        g = dsp.bandpass(rng.standard_normal(int(0.012 * rate)), band[0] * 1.5, band[1], rate)
        g *= np.hanning(len(g)) * rng.uniform(0.2, 0.5)
        dsp.place(grains, g, start)
    tink = np.sin(2 * np.pi * tink_hz * t) * np.exp(-t / 0.05) * 0.25
    tink += np.sin(2 * np.pi * tink_hz * 2.76 * t) * np.exp(-t / 0.025) * 0.1
    mono = thump * 0.7 + body + crack + grains + tink
    x = dsp.stereo(mono, pan)
    ir = dsp.reverb_ir(rate, 0.35, 0.3, seed=210 + index, brightness=5000.0)
    x = dsp.reverb(x, ir, 0.15)
    x = dsp.fade(x, 0.0015, min(0.05, frames / rate * 0.2), rate)
    return x


# The shimmer clouds of the two group explosions: scale (MIDI notes) and sweep.
AREA_VOICES = (
    ((79, 81, 84, 86, 88, 91, 93, 96, 98, 100), 9000.0, 1.0),
    ((76, 79, 81, 83, 86, 88, 91, 93, 95, 98), 7000.0, 1.25),
)


def area_explosion(index, frames, rate):
    """Rich shimmer: a whoosh and a thump, then a cloud of bell grains over a reverb."""
    scale, sweep_top, spread = AREA_VOICES[index]
    rng = np.random.default_rng(300 + index)
    n = frames
    t = np.arange(n) / rate
    x = np.zeros((n, 2))
    whoosh = rng.standard_normal(n)
    # Falling band of noise: filter in slices with a falling centre.
    out = np.zeros(n)
    seg = int(0.02 * rate)
    for s in range(0, int(0.9 * rate), seg):
        frac = s / (0.9 * rate)
        centre = sweep_top * (1.0 - frac) + 600.0 * frac
        piece = dsp.bandpass(whoosh[s:s + seg * 3], centre * 0.6, centre * 1.4, rate)
        w = np.hanning(len(piece))
        out[s:s + len(piece)] += piece * w * 0.5
    out *= np.exp(-t / 0.35)
    x += dsp.stereo(out, 0.0) * 0.6
    thump = np.sin(2 * np.pi * np.cumsum(45.0 + 120.0 * np.exp(-t / 0.05)) / rate) * np.exp(-t / 0.25)
    x += dsp.stereo(thump, 0.0) * 0.55
    for g in range(70):
        start = rng.uniform(0.0, 1.3 * spread) ** 1.4 / (1.3 * spread) ** 0.4
        note = scale[rng.integers(len(scale))]
        f = ins.midi_hz(note) * (1.0 + rng.uniform(-0.002, 0.002))
        length = rng.uniform(0.5, 1.6)
        amp = rng.uniform(0.15, 0.4) * np.exp(-start / 1.2)
        tone = ins.bell(f, length, rate, decay=length / 4.0, attack=0.003)
        dsp.place(x, dsp.stereo(tone * amp, rng.uniform(-0.8, 0.8)), int(start * rate))
    ir = dsp.reverb_ir(rate, 2.5, 2.2, seed=310 + index, brightness=8000.0)
    x = dsp.reverb(x, ir, 0.35)
    x = dsp.fade(x, 0.002, 0.3, rate)
    return x


def area_full_chime(frames, rate):
    """Painted-full chime: two bright bell strokes a fifth apart with a high sparkle."""
    n = frames
    x = np.zeros((n, 2))
    for delay, note, pan, amp in ((0.0, 88, -0.3, 1.0), (0.07, 95, 0.3, 0.8), (0.14, 100, 0.0, 0.35)):
        tone = ins.bell(ins.midi_hz(note), n / rate - delay, rate, decay=0.18, attack=0.0015)
        dsp.place(x, dsp.stereo(tone * amp, pan), int(delay * rate))
    ir = dsp.reverb_ir(rate, 0.8, 0.7, seed=400, brightness=9000.0)
    x = dsp.reverb(x, ir, 0.25)
    x = dsp.fade(x, 0.0015, 0.08, rate)
    return x


def area_painted(frames, rate):
    """Airy sparkle swoosh with no single pitch (the quiet layer under the chime)."""
    rng = np.random.default_rng(500)
    n = frames
    t = np.arange(n) / rate
    noise = rng.standard_normal((n, 2))
    swoosh = np.zeros((n, 2))
    seg = int(0.02 * rate)
    for s in range(0, n, seg):
        u = s / rate
        centre = 1200.0 + 5500.0 * min(1.0, u / 0.5)
        piece = dsp.bandpass(noise[s:s + seg * 3], centre * 0.7, centre * 1.5, rate)
        dsp.place(swoosh, piece * np.hanning(len(piece))[:, None] * 0.5, s)
    env = np.minimum(1.0, t / 0.25) * np.exp(-np.maximum(0.0, t - 0.25) / 0.55)
    x = swoosh * env[:, None]
    for _ in range(90):
        start = rng.uniform(0.02, 1.6) ** 1.2
        f = rng.uniform(2500.0, 9500.0)
        length = rng.uniform(0.06, 0.35)
        g = ins.bell(f, length, rate, decay=length / 4.0, partials=((1.0, 1.0, 1.0), (2.3, 0.3, 2.0)))
        dsp.place(x, dsp.stereo(g * rng.uniform(0.1, 0.3) * np.exp(-start), rng.uniform(-0.9, 0.9)),
                  int(start * rate))
    ir = dsp.reverb_ir(rate, 1.5, 1.2, seed=510, brightness=9000.0)
    x = dsp.reverb(x, ir, 0.4)
    x = dsp.fade(x, 0.005, 0.3, rate)
    return x


def special_boom(frames, rate):
    """Deep boom: a falling sub tone, a crack, a rumbling tail."""
    rng = np.random.default_rng(600)
    n = frames
    t = np.arange(n) / rate
    sub = np.sin(2 * np.pi * np.cumsum(32.0 + 90.0 * np.exp(-t / 0.12)) / rate)
    sub = np.tanh(2.2 * sub * np.exp(-t / 0.45)) * 0.9 * np.exp(-t / 1.2)
    crack = dsp.lowpass(rng.standard_normal(n), 3500.0, rate) * np.exp(-t / 0.07) * 0.9
    rumble = dsp.lowpass(rng.standard_normal(n), 180.0, rate, order=4) * 4.0
    rumble *= (1.0 - np.exp(-t / 0.05)) * np.exp(-t / 0.7)
    debris = dsp.bandpass(rng.standard_normal(n), 500.0, 2500.0, rate) * np.exp(-t / 0.5) * 0.15
    mono = sub + crack + rumble + debris
    x = np.stack([mono, np.roll(mono, int(0.0007 * rate))], axis=1)
    ir = dsp.reverb_ir(rate, 2.5, 2.0, seed=610, brightness=3000.0)
    x = dsp.reverb(x, ir, 0.3)
    x = dsp.fade(x, 0.001, 0.6, rate)
    return x


def failed_buzz(frames, rate):
    """A short "no": two buzzy tones, the second a fourth lower and sagging."""
    n = frames
    x = np.zeros(n)
    table = ins.square_table(15)
    for start, length, f0, f1 in ((0.0, 0.17, 233.08, 233.08), (0.21, 0.36, 174.61, 164.0)):
        k = int(length * rate)
        f = np.linspace(f0, f1, k) ** 1.0
        tone = ins.table_osc(table, f, k, rate) + 0.5 * ins.table_osc(table, f * 1.005, k, rate, 0.3)
        env = ins.attack_env(k, rate, 0.006) * ins.release_env(k, rate, 0.04)
        dsp.place(x, tone * env, int(start * rate))
    x = dsp.lowpass(x, 2200.0, rate, order=2)
    x = dsp.highpass(x, 90.0, rate)
    y = dsp.stereo(x, 0.0)
    ir = dsp.reverb_ir(rate, 0.5, 0.35, seed=700, brightness=4000.0)
    y = dsp.reverb(y, ir, 0.12)
    y = dsp.fade(y, 0.002, 0.2, rate)
    return y


def meter_fanfare(frames, rate):
    """Fanfare: brass pick-up triplet into a C major chord, a turn, and a held G chord with
    timpani and a sparkle run, ringing out."""
    n = frames
    x = np.zeros((n, 2))

    def brass_chord(start, length, notes, amp):
        for i, m in enumerate(notes):
            tone = ins.brass(ins.midi_hz(m), length, rate, attack=0.03, release=min(0.5, length * 0.4))
            pan = (i - (len(notes) - 1) / 2.0) * 0.35
            dsp.place(x, dsp.stereo(tone * amp, pan), int(start * rate))

    for i in range(3):
        brass_chord(0.15 * i, 0.12, (67, 55), 0.5)
    brass_chord(0.45, 0.62, (72, 67, 64, 48), 0.55)
    brass_chord(1.1, 0.22, (76, 67, 60), 0.5)
    brass_chord(1.35, 0.22, (74, 67, 59), 0.5)
    brass_chord(1.6, 2.6, (79, 74, 71, 67, 55, 43), 0.5)
    brass_chord(1.6, 2.6, (84,), 0.2)
    for start in (0.45, 1.6):
        boom = ins.kick(1.2, rate, f_hi=110.0, f_lo=55.0)
        dsp.place(x, dsp.stereo(boom * 0.7, 0.0), int(start * rate))
    rng = np.random.default_rng(800)
    roll_t = np.arange(int(1.0 * rate)) / rate
    roll = np.zeros(len(roll_t))
    for k in range(16):
        hit = ins.kick(0.3, rate, f_hi=95.0, f_lo=70.0, punch=0.3) * (0.15 + 0.04 * k)
        dsp.place(roll, hit, int((0.6 + k * 0.06) * rate) - int(0.6 * rate))
    dsp.place(x, dsp.stereo(roll, 0.0), int(0.6 * rate))
    for k, m in enumerate((79, 83, 86, 91, 95, 98, 103)):
        tone = ins.bell(ins.midi_hz(m), 1.5, rate, decay=0.35)
        dsp.place(x, dsp.stereo(tone * 0.18, -0.6 + 0.2 * k), int((1.62 + 0.07 * k) * rate))
    swell = ins.noise_swell(1.6, rate, seed=801, low=3000.0, high=12000.0)
    cymbal = dsp.highpass(rng.standard_normal(int(3.5 * rate)), 5000.0, rate)
    cymbal *= np.exp(-np.arange(len(cymbal)) / rate / 0.9) * 0.12
    dsp.place(x, dsp.stereo(swell * 0.5, 0.0), 0)
    dsp.place(x, dsp.stereo(cymbal, 0.2), int(1.6 * rate))
    ir = dsp.reverb_ir(rate, 3.0, 2.4, seed=810, brightness=7000.0)
    x = dsp.reverb(x, ir, 0.3)
    x = dsp.fade(x, 0.002, 1.2, rate)
    return x


# Voice lines: text, espeak-ng speed (words per minute), pitch, and the length the speech
# may take before the reverb tail.
VOICES = {
    "Cleared.wav": ("Cleared!", 140, 32, 0.85),
    "Dimension1.wav": ("Dimension one.", 135, 32, 1.55),
    "Verygood.wav": ("Very good!", 135, 36, 1.35),
}


def _read_wav_mono(path):
    raw = pathlib.Path(path).read_bytes()
    pos = 12
    rate = channels = None
    while pos + 8 <= len(raw):
        tag, size = raw[pos:pos + 4], int.from_bytes(raw[pos + 4:pos + 8], "little")
        body = raw[pos + 8:pos + 8 + size]
        if tag == b"fmt ":
            channels = int.from_bytes(body[2:4], "little")
            rate = int.from_bytes(body[4:8], "little")
        elif tag == b"data":
            a = np.frombuffer(body, dtype="<i2").astype(np.float64) / 32768.0
            return a.reshape(-1, channels).mean(axis=1), rate
        pos += 8 + size + (size & 1)
    raise ValueError(f"no data in {path}")


def voice(name, frames, rate):
    """Speech from espeak-ng in a lowered voice, trimmed, hurried if it would not fit its
    slot, warmed and given a touch of room."""
    text, speed, pitch, speech_len = VOICES[name]
    with tempfile.TemporaryDirectory() as tmp:
        raw = pathlib.Path(tmp) / "raw.wav"
        shaped = pathlib.Path(tmp) / "shaped.wav"
        subprocess.run(["espeak-ng", "-v", "en-us", "-s", str(speed), "-p", str(pitch),
                        "-a", "120", "-w", str(raw), text], check=True)
        mono, r0 = _read_wav_mono(raw)
        active = np.nonzero(np.abs(mono) > 0.01)[0]
        length = (active[-1] - active[0] + 1) / r0
        tempo = min(1.6, max(1.0, length / speech_len))  # only ever hurried, never dragged
        effects = ["tempo", "-s", f"{tempo:.4f}"] if tempo > 1.0 else []
        subprocess.run(["sox", "-D", "-R", str(raw), str(shaped)] + effects + ["rate", "-v", str(rate)],
                       check=True)
        mono, _ = _read_wav_mono(shaped)
    active = np.nonzero(np.abs(mono) > 0.01)[0]
    speech = mono[max(0, active[0] - int(0.01 * rate)):active[-1] + int(0.03 * rate)]
    speech = dsp.highpass(speech, 110.0, rate)
    # Warmth: a gentle low shelf by mixing a low-passed copy; presence from the original.
    speech = speech + 0.35 * dsp.lowpass(speech, 400.0, rate)
    lead = int(0.04 * rate)
    x = np.zeros(frames)
    dsp.place(x, dsp.fade(speech, 0.005, 0.02, rate), lead)
    y = np.stack([x, x], axis=1)
    ir = dsp.reverb_ir(rate, 0.9, 0.7, seed=900, brightness=6000.0, predelay=0.02)
    y = dsp.reverb(y, ir, 0.16)
    y = dsp.fade(y, 0.01, 0.12, rate)
    return y


def level(x, name, rate):
    """Holds the sound's loudest moments down by its limit, then scales it to its peak."""
    peak_db, limit_db = levels.EFFECTS[name]
    window = levels.VOICE_LIMIT_WINDOW if name in VOICES else levels.EFFECT_LIMIT_WINDOW
    x = dsp.limit(dsp.normalize_peak(x, 0.0), -limit_db, rate, window)
    return dsp.normalize_peak(x, peak_db)


def render(name, frames, rate):
    if name.startswith("cursor"):
        return painting_note(int(name[6]) - 1, frames, rate)
    if name.startswith("block"):
        return block_burst(int(name[5:7]) - 1, frames, rate)
    makers = {
        "area1.wav": lambda: area_explosion(0, frames, rate),
        "area2.wav": lambda: area_explosion(1, frames, rate),
        "AreaPaintedFull01.wav": lambda: area_full_chime(frames, rate),
        "specialblock.wav": lambda: special_boom(frames, rate),
        "failedarea.wav": lambda: failed_buzz(frames, rate),
        "Game_Meter_Full.wav": lambda: meter_fanfare(frames, rate),
        "area_painted.wav": lambda: area_painted(frames, rate),
    }
    if name in VOICES:
        return voice(name, frames, rate)
    return makers[name]()


def main():
    only = [a for a in sys.argv[1:] if not a.startswith("-")]
    OUT_DIR.mkdir(parents=True, exist_ok=True)
    for name, size, rate, frames, layout in SOUNDS:
        if only and name not in only:
            continue
        x = level(dsp.fit(render(name, frames, rate), frames), name, rate)
        title = pathlib.Path(name).stem
        (OUT_DIR / name).write_bytes(wav_bytes(x, rate, layout, size, title))
        print(f"{name}: {size} bytes, {frames} frames, peak {dsp.peak_db(x):.1f} dBFS")


if __name__ == "__main__":
    main()
