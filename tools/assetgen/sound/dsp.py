"""Small signal-processing helpers on numpy arrays (mono: (n,), stereo: (n, 2))."""
import numpy as np
from scipy import signal


def seconds(n, rate):
    """Time axis of n samples."""
    return np.arange(n) / rate


def db(x):
    return 10.0 ** (x / 20.0)


def peak_db(x):
    p = float(np.max(np.abs(x)))
    return -np.inf if p == 0 else 20.0 * np.log10(p)


def normalize_peak(x, dbfs):
    """Scales x so that its peak sits at dbfs."""
    p = float(np.max(np.abs(x)))
    return x if p == 0 else x * (db(dbfs) / p)


def fade(x, fade_in, fade_out, rate):
    """Raised-cosine fade-in and fade-out (seconds) so the sound starts and ends at zero."""
    x = np.array(x, dtype=np.float64, copy=True)
    n = len(x)
    for length, at_end in ((fade_in, False), (fade_out, True)):
        k = min(n, max(1, int(round(length * rate))))
        ramp = 0.5 - 0.5 * np.cos(np.linspace(0.0, np.pi, k))
        if at_end:
            ramp = ramp[::-1]
            x[n - k:] *= ramp if x.ndim == 1 else ramp[:, None]
        else:
            x[:k] *= ramp if x.ndim == 1 else ramp[:, None]
    return x


def fit(x, n):
    """Cuts or zero-pads x to exactly n samples."""
    if len(x) >= n:
        return x[:n]
    pad = np.zeros((n - len(x),) + x.shape[1:])
    return np.concatenate([x, pad])


def place(buf, x, start):
    """Adds x into buf from sample start, clipping what falls outside."""
    start = int(start)
    if start >= len(buf):
        return
    a = max(0, -start)
    end = min(len(buf), start + len(x))
    buf[start + a:end] += x[a:end - start]


def stereo(mono, pan=0.0):
    """Equal-power pan, -1 left .. +1 right."""
    angle = (pan + 1.0) * np.pi / 4.0
    return np.stack([mono * np.cos(angle), mono * np.sin(angle)], axis=1) * np.sqrt(2.0)


def lowpass(x, cutoff, rate, order=2):
    sos = signal.butter(order, min(cutoff, rate * 0.49), "low", fs=rate, output="sos")
    return signal.sosfilt(sos, x, axis=0)


def highpass(x, cutoff, rate, order=2):
    sos = signal.butter(order, cutoff, "high", fs=rate, output="sos")
    return signal.sosfilt(sos, x, axis=0)


def bandpass(x, low, high, rate, order=2):
    sos = signal.butter(order, [low, min(high, rate * 0.49)], "band", fs=rate, output="sos")
    return signal.sosfilt(sos, x, axis=0)


def sweep_phase(f_start, f_end, n, rate, curve="exp"):
    """Phase (radians) of a tone gliding from f_start to f_end over n samples."""
    u = np.arange(n) / max(1, n - 1)
    if curve == "exp":
        f = f_start * (f_end / f_start) ** u
    else:
        f = f_start + (f_end - f_start) * u
    return 2.0 * np.pi * np.cumsum(f) / rate


def reverb_ir(rate, length, decay, seed, brightness=6000.0, predelay=0.01, density=1.0):
    """A stereo impulse response: two decorrelated noise tails with an exponential decay
    (decay = time to fall by 60 dB) that darken as they fade."""
    rng = np.random.default_rng(seed)
    n = int(length * rate)
    t = np.arange(n) / rate
    env = np.exp(-6.907755 * t / decay)
    onset = np.clip(t / 0.004, 0.0, 1.0)  # the first reflections build up over 4 ms
    chans = []
    for _ in range(2):
        noise = rng.standard_normal(n)
        if density < 1.0:
            noise *= rng.random(n) < density
        bright = lowpass(noise, brightness, rate)
        dark = lowpass(noise, brightness * 0.25, rate)
        mix = np.clip(t / max(decay, 1e-6), 0.0, 1.0)
        chans.append((bright * (1.0 - mix) + dark * mix) * env * onset)
    ir = np.stack(chans, axis=1)
    ir /= np.sqrt(np.sum(ir ** 2) / 2.0)
    pre = np.zeros((int(predelay * rate), 2))
    return np.concatenate([pre, ir])


def convolve_stereo(x, ir):
    """Linear convolution of a stereo (or mono, spread to stereo) signal with a stereo IR."""
    if x.ndim == 1:
        x = np.stack([x, x], axis=1)
    out = np.empty((len(x) + len(ir) - 1, 2))
    for c in range(2):
        out[:, c] = signal.oaconvolve(x[:, c], ir[:, c])
    return out


def reverb(x, ir, wet, keep_length=True):
    """Dry signal plus wet reverb; the result has the length of x when keep_length."""
    if x.ndim == 1:
        x = np.stack([x, x], axis=1)
    w = convolve_stereo(x, ir) * wet
    w[: len(x)] += x
    return w[: len(x)] if keep_length else w


def circular_reverb(x, ir, wet):
    """Reverb of a looping signal: the tail that runs past the end wraps to the start."""
    w = convolve_stereo(x, ir)
    n = len(x)
    tail = w[n:]
    while len(tail):
        k = min(n, len(tail))
        w[:k] += tail[:k]
        tail = tail[k:]
    return x + w[:n] * wet


def wrap(buf, n):
    """Folds everything of buf beyond sample n back onto its start (for looping tracks)."""
    out = buf[:n].copy()
    tail = buf[n:]
    while len(tail):
        k = min(n, len(tail))
        out[:k] += tail[:k]
        tail = tail[k:]
    return out


def limit(x, ceiling_db, rate, window=0.02, circular=False):
    """Peak limiter: a smooth gain that keeps every sample at or below ceiling_db and
    leaves the signal alone where it is already below. The gain is the smallest gain
    needed within window seconds either side, averaged over the same span, so it falls and
    rises over about 2 x window around each peak and never lets one through. circular:
    the signal loops, so the gain near its end looks past the end onto its start."""
    from scipy import ndimage
    x = np.asarray(x, dtype=np.float64)
    level = np.abs(x) if x.ndim == 1 else np.max(np.abs(x), axis=1)
    ceiling = db(ceiling_db)
    need = np.minimum(1.0, ceiling / np.maximum(level, 1e-12))
    half = max(1, int(round(window * rate)))
    mode = "wrap" if circular else "nearest"
    floor = ndimage.minimum_filter1d(need, 2 * half + 1, mode=mode)
    gain = ndimage.uniform_filter1d(floor, 2 * half + 1, mode=mode)
    gain = np.minimum(gain, need)  # rounding in the running mean
    return x * (gain if x.ndim == 1 else gain[:, None])
