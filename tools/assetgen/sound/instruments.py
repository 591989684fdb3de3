"""Synthesised instruments. Each returns a float array (mono (n,) unless it says stereo)
at the given rate; amplitudes are around 1 at the loudest and the caller mixes them."""
import numpy as np

from . import dsp

TWO_PI = 2.0 * np.pi

# Bell partials: frequency ratio, relative amplitude, relative decay rate.
BELL_PARTIALS = ((1.0, 1.0, 1.0), (2.0, 0.32, 1.7), (3.0, 0.16, 2.4), (4.16, 0.10, 3.6),
                 (5.43, 0.06, 4.8), (6.79, 0.04, 6.0), (8.21, 0.025, 7.5))


def midi_hz(m):
    return 440.0 * 2.0 ** ((m - 69) / 12.0)


def attack_env(n, rate, attack):
    k = max(1, int(attack * rate))
    env = np.ones(n)
    k = min(k, n)
    env[:k] = 0.5 - 0.5 * np.cos(np.linspace(0.0, np.pi, k))
    return env


def release_env(n, rate, release):
    k = min(n, max(1, int(release * rate)))
    env = np.ones(n)
    env[n - k:] = 0.5 + 0.5 * np.cos(np.linspace(0.0, np.pi, k))
    return env


def bell(freq, length, rate, decay=1.0, partials=BELL_PARTIALS, detune=0.0, phase=0.0,
         attack=0.002):
    """Struck bell: inharmonic partials, the upper ones dying away first. decay is the time
    constant (s) of the fundamental."""
    n = int(length * rate)
    t = np.arange(n) / rate
    out = np.zeros(n)
    for ratio, amp, rate_mul in partials:
        f = freq * ratio + detune * ratio
        if f >= rate * 0.45:
            continue
        out += amp * np.sin(TWO_PI * f * t + phase * ratio) * np.exp(-t * rate_mul / decay)
    return out * attack_env(n, rate, attack) * release_env(n, rate, min(0.05, length * 0.2))


def fm_piano(freq, length, rate, hardness=1.0, decay=1.2):
    """Electric-piano tone: a sine carrier with a decaying modulator at the same frequency
    and a faint bright tine at the start."""
    n = int(length * rate)
    t = np.arange(n) / rate
    index = hardness * (0.3 + 1.7 * np.exp(-t / 0.25))
    mod = np.sin(TWO_PI * freq * t) * index
    body = np.sin(TWO_PI * freq * t + mod) * np.exp(-t / decay)
    tine_f = freq * 7.0
    tine = 0.0
    if tine_f < rate * 0.45:
        tine = 0.12 * hardness * np.sin(TWO_PI * tine_f * t) * np.exp(-t / 0.04)
    return (body + tine) * attack_env(n, rate, 0.002) * release_env(n, rate, min(0.08, length * 0.3))


def saw_table(harmonics, size=4096, tilt=1.0):
    """One cycle of a band-limited sawtooth-like wave with `harmonics` partials, amplitude
    1/k**tilt."""
    ph = np.arange(size) / size
    w = np.zeros(size)
    for k in range(1, harmonics + 1):
        w += np.sin(TWO_PI * k * ph) / k ** tilt
    return w / np.max(np.abs(w))


def square_table(harmonics, size=4096):
    ph = np.arange(size) / size
    w = np.zeros(size)
    for k in range(1, harmonics + 1, 2):
        w += np.sin(TWO_PI * k * ph) / k
    return w / np.max(np.abs(w))


def table_osc(table, freq, n, rate, phase0=0.0):
    """Wavetable oscillator; freq may be a scalar or an array of n values."""
    f = np.broadcast_to(np.asarray(freq, dtype=np.float64), (n,))
    ph = (phase0 + np.cumsum(f) / rate) % 1.0
    size = len(table)
    pos = ph * size
    i = pos.astype(np.int64)
    frac = pos - i
    return table[i % size] * (1.0 - frac) + table[(i + 1) % size] * frac


_TABLES = {}


def _table(kind, harmonics, tilt=1.0):
    key = (kind, harmonics, tilt)
    if key not in _TABLES:
        _TABLES[key] = square_table(harmonics) if kind == "square" else saw_table(harmonics, tilt=tilt)
    return _TABLES[key]


def _harmonics_for(freq, rate, limit):
    return int(max(1, min(limit, (rate * 0.45) // freq)))


def pad(freq, length, rate, attack=0.8, release=1.5, brightness=0.5, voices=3, seed=0):
    """Soft string/synth pad: detuned band-limited saws blended between a dark and a bright
    table, slow swell. Returns stereo."""
    rng = np.random.default_rng(seed)
    n = int(length * rate)
    dark = _table("saw", _harmonics_for(freq, rate, 6), 1.6)
    bright = _table("saw", _harmonics_for(freq, rate, 24), 1.15)
    blend = dark * (1.0 - brightness) + bright * brightness
    out = np.zeros((n, 2))
    t = np.arange(n) / rate
    for v in range(voices):
        cents = (v - (voices - 1) / 2.0) * 9.0
        f = freq * 2.0 ** (cents / 1200.0) * (1.0 + 0.0015 * np.sin(TWO_PI * (0.2 + 0.07 * v) * t))
        sig = table_osc(blend, f, n, rate, rng.random())
        pan = (v - (voices - 1) / 2.0) * 0.7
        out += dsp.stereo(sig, pan)
    env = _swell(n, rate, attack, release)
    return out * env[:, None] / voices


def _swell(n, rate, attack, release):
    env = np.ones(n)
    a = min(n, int(attack * rate))
    r = min(n - a, int(release * rate))
    if a:
        env[:a] = np.sin(np.linspace(0.0, np.pi / 2, a)) ** 2
    if r:
        env[n - r:] *= np.cos(np.linspace(0.0, np.pi / 2, r)) ** 2
    return env


def pluck(freq, length, rate, brightness=1.0, decay=0.6):
    """Plucked string: harmonics whose decay quickens with their number."""
    n = int(length * rate)
    t = np.arange(n) / rate
    out = np.zeros(n)
    kmax = _harmonics_for(freq, rate, 16)
    for k in range(1, kmax + 1):
        amp = (1.0 / k) * np.exp(-(k - 1) * 0.25 / max(brightness, 0.05))
        out += amp * np.sin(TWO_PI * freq * k * t + 0.3 * k) * np.exp(-t * (1.0 + 0.45 * (k - 1)) / decay)
    return out * attack_env(n, rate, 0.0015) * release_env(n, rate, min(0.06, length * 0.3))


def bass(freq, length, rate, drive=0.3, decay=0.8):
    """Round bass: a sine with a touch of saw, short pluck at the start."""
    n = int(length * rate)
    t = np.arange(n) / rate
    saw = table_osc(_table("saw", _harmonics_for(freq, rate, 8), 1.4), freq, n, rate)
    body = np.sin(TWO_PI * freq * t) * 0.8 + saw * drive * np.exp(-t / 0.15)
    env = 0.6 + 0.4 * np.exp(-t / 0.12)
    env *= np.exp(-t / (decay * 4.0))
    return body * env * attack_env(n, rate, 0.004) * release_env(n, rate, min(0.05, length * 0.3))


def brass(freq, length, rate, attack=0.05, release=0.12, vibrato=0.004):
    """Brass-like tone: harmonics that open up as the note swells."""
    n = int(length * rate)
    t = np.arange(n) / rate
    env = _swell(n, rate, attack, release)
    env *= 0.85 + 0.15 * np.exp(-t / 0.08)  # the blat of the attack
    vib = 1.0 + vibrato * np.sin(TWO_PI * 5.5 * t) * np.clip((t - 0.25) / 0.3, 0.0, 1.0)
    phase = TWO_PI * np.cumsum(freq * vib) / rate
    out = np.zeros(n)
    for k in range(1, _harmonics_for(freq, rate, 14) + 1):
        out += np.sin(k * phase) / k * env ** (1.0 + 0.35 * (k - 1))
    return out * 0.7


def flute(freq, length, rate, attack=0.08, release=0.2, breath=0.06, seed=0):
    """Soft flute-like lead: sine with a little second harmonic, vibrato and breath."""
    rng = np.random.default_rng(seed)
    n = int(length * rate)
    t = np.arange(n) / rate
    vib = 1.0 + 0.005 * np.sin(TWO_PI * 5.0 * t) * np.clip((t - 0.2) / 0.4, 0.0, 1.0)
    phase = TWO_PI * np.cumsum(freq * vib) / rate
    tone = np.sin(phase) + 0.18 * np.sin(2 * phase) + 0.05 * np.sin(3 * phase)
    noise = dsp.bandpass(rng.standard_normal(n), freq * 0.8, freq * 3.0, rate) * breath
    return (tone + noise) * _swell(n, rate, attack, release)


def kick(length, rate, f_hi=140.0, f_lo=48.0, punch=1.0):
    n = int(length * rate)
    t = np.arange(n) / rate
    f = f_lo + (f_hi - f_lo) * np.exp(-t / 0.035)
    body = np.sin(TWO_PI * np.cumsum(f) / rate) * np.exp(-t / 0.22)
    click = np.sin(TWO_PI * 1800.0 * t) * np.exp(-t / 0.004) * 0.15 * punch
    return (body + click) * attack_env(n, rate, 0.001) * release_env(n, rate, 0.02)


def snare(length, rate, seed=0, tone=190.0):
    rng = np.random.default_rng(seed)
    n = int(length * rate)
    t = np.arange(n) / rate
    noise = dsp.bandpass(rng.standard_normal(n), 1200.0, 9000.0, rate) * np.exp(-t / 0.09)
    body = np.sin(TWO_PI * tone * t) * np.exp(-t / 0.05) * 0.6
    return (noise * 0.7 + body) * attack_env(n, rate, 0.001) * release_env(n, rate, 0.02)


def hat(length, rate, seed=0, decay=0.03):
    rng = np.random.default_rng(seed)
    n = int(length * rate)
    t = np.arange(n) / rate
    noise = dsp.highpass(rng.standard_normal(n), 7000.0, rate, order=4)
    return noise * np.exp(-t / decay) * attack_env(n, rate, 0.0008) * release_env(n, rate, 0.01) * 0.5


def shaker(length, rate, seed=0):
    rng = np.random.default_rng(seed)
    n = int(length * rate)
    noise = dsp.bandpass(rng.standard_normal(n), 4000.0, 12000.0, rate)
    env = _swell(n, rate, length * 0.35, length * 0.6)
    return noise * env * 0.35


def noise_swell(length, rate, seed=0, low=400.0, high=6000.0):
    """Airy noise swell (a reverse-cymbal-like rise)."""
    rng = np.random.default_rng(seed)
    n = int(length * rate)
    noise = dsp.bandpass(rng.standard_normal(n), low, high, rate)
    t = np.arange(n) / n
    return noise * t ** 2 * release_env(n, rate, 0.05) * 0.4
