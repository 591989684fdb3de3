"""A small score engine: a tempo map, instrument buses with reverb sends, chords, and
seeded generators for melodies, arpeggios, bass lines and drum patterns."""
import re

import numpy as np

from . import dsp, instruments as ins

RATE = 44100
TAIL_SECONDS = 12.0  # room left past the end for ringing notes and the reverb

NOTE_PC = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
CHORD_SHAPES = {
    "": (0, 4, 7), "m": (0, 3, 7), "7": (0, 4, 7, 10), "m7": (0, 3, 7, 10),
    "maj7": (0, 4, 7, 11), "sus2": (0, 2, 7), "sus4": (0, 5, 7), "add9": (0, 4, 7, 14),
    "madd9": (0, 3, 7, 14), "6": (0, 4, 7, 9), "m6": (0, 3, 7, 9), "m9": (0, 3, 7, 10, 14),
    "maj9": (0, 4, 7, 11, 14),
}
SCALES = {
    "major": (0, 2, 4, 5, 7, 9, 11), "minor": (0, 2, 3, 5, 7, 8, 10),
    "dorian": (0, 2, 3, 5, 7, 9, 10), "lydian": (0, 2, 4, 6, 7, 9, 11),
    "mixolydian": (0, 2, 4, 5, 7, 9, 10),
}

# Gain of each instrument in the mix (before velocity).
GAINS = {"bell": 0.30, "epiano": 0.34, "pluck": 0.42, "pad": 0.16, "bass": 0.5,
         "brass": 0.22, "flute": 0.3, "marimba": 0.4, "glock": 0.16, "sub": 0.4}


def parse_chord(name):
    """'Bbmaj7' -> (root pitch class, intervals)."""
    m = re.fullmatch(r"([A-G])([b#]?)(.*)", name)
    root = NOTE_PC[m.group(1)] + {"b": -1, "#": 1, "": 0}[m.group(2)]
    return root % 12, CHORD_SHAPES[m.group(3)]


def chord_pcs(name):
    root, shape = parse_chord(name)
    return sorted({(root + i) % 12 for i in shape})


def pitches_in(pcs, low, high):
    return [m for m in range(low, high + 1) if m % 12 in pcs]


def voice_chord(name, previous, low=52, high=72, notes=4):
    """Chord tones in low..high, chosen to move as little as possible from `previous`."""
    root, shape = parse_chord(name)
    pcs = [(root + i) % 12 for i in shape]
    pool = pitches_in(set(pcs), low, high)
    need = min(3, len(set(pcs)))
    best, best_cost = None, None
    centre = (low + high) / 2.0
    for start in range(len(pool)):
        cand = pool[start:start + notes]
        if len(cand) < notes:
            break
        if len({c % 12 for c in cand}) < need:
            continue
        if previous:
            cost = sum(min(abs(c - p) for p in previous) for c in cand)
        else:
            cost = abs(np.mean(cand) - centre)
        if best_cost is None or cost < best_cost:
            best, best_cost = cand, cost
    return best or pool[:notes]


def scale_for(key_pc, mode, chord):
    """The section scale with the chord's own tones taking the place of clashing ones."""
    pcs = {(key_pc + s) % 12 for s in SCALES[mode]}
    for c in chord_pcs(chord):
        if c not in pcs:
            pcs -= {(c + 1) % 12, (c - 1) % 12}
            pcs.add(c)
    return pcs


class Song:
    """A piece being rendered: beats map to sample positions through `beat_seconds` (the
    length of each beat); instruments play into named buses."""

    def __init__(self, frames, beat_seconds, seed, loop):
        self.frames = frames
        self.loop = loop
        self.rng = np.random.default_rng(seed)
        starts = np.concatenate([[0.0], np.cumsum(beat_seconds)])
        self.beat_starts = starts * RATE
        self.total_beats = len(beat_seconds)
        self.length = frames + int(TAIL_SECONDS * RATE)
        self.buses = {}

    def sample_at(self, beat):
        i = int(np.clip(np.floor(beat), 0, self.total_beats - 1))
        frac = beat - i
        return self.beat_starts[i] + frac * (self.beat_starts[i + 1] - self.beat_starts[i])

    def seconds(self, beat, beats):
        return (self.sample_at(beat + beats) - self.sample_at(beat)) / RATE

    def bus(self, name, send=0.2):
        if name not in self.buses:
            self.buses[name] = [np.zeros((self.length, 2)), send]
        return self.buses[name][0]

    def add(self, bus, x, beat, late=0.0):
        buf = self.bus(bus)
        if x.ndim == 1:
            x = dsp.stereo(x, 0.0)
        dsp.place(buf, x, int(round(self.sample_at(beat) + late * RATE)))

    def play(self, bus, inst, midi, beat, beats, vel=1.0, pan=0.0, human=True, **kw):
        """One note of an instrument; beats is the held length."""
        f = ins.midi_hz(midi)
        held = self.seconds(beat, beats)
        late = float(self.rng.uniform(0.0, 0.012)) if human else 0.0
        if human:
            vel *= float(self.rng.uniform(0.88, 1.0))
        x = render_note(inst, f, held, self.rng, **kw)
        if x.ndim == 1:
            x = dsp.stereo(x, pan)
        self.add(bus, x * vel * GAINS[inst], beat, late)

    def mixdown(self, ir, master_db=-1.5):
        """Sums the buses with their reverb sends; a looping piece wraps its tail onto its
        start, a closing piece ends in silence. Returns (frames, 2)."""
        dry = np.zeros((self.length, 2))
        send = np.zeros((self.length, 2))
        for buf, amount in self.buses.values():
            dry += buf
            send += buf * amount
        if self.loop:
            dry = dsp.wrap(dry, self.frames)
            send = dsp.wrap(send, self.frames)
            wet = dsp.circular_reverb(send, ir, 1.0) - send
        else:
            dry = dry[: self.frames]
            wet = dsp.convolve_stereo(send[: self.frames], ir)[: self.frames]
        out = dry + wet
        out = dsp.highpass(out, 25.0, RATE, order=2) if not self.loop else _circular_highpass(out)
        out = soft_limit(out)
        return dsp.normalize_peak(out, master_db)


def _circular_highpass(x):
    """High-pass of a looping signal without a seam: filter two periods, keep the second."""
    y = dsp.highpass(np.concatenate([x, x]), 25.0, RATE, order=2)
    return y[len(x):]


def soft_limit(x, knee=0.7):
    """Leaves the signal alone up to knee times its peak-to-be and rounds off the rest, so
    the loudest moments lose their spikes rather than the whole piece its level."""
    ref = np.percentile(np.abs(x), 99.9)
    if ref == 0:
        return x
    y = x / ref
    a = np.abs(y)
    over = a > knee
    y[over] = np.sign(y[over]) * (knee + (1 - knee) * np.tanh((a[over] - knee) / (1 - knee)))
    return y * ref


def render_note(inst, f, held, rng, **kw):
    if inst == "bell":
        decay = kw.get("decay", 0.9)
        return ins.bell(f, max(held, decay * 4.5), RATE, decay=decay)
    if inst == "glock":
        partials = ((1.0, 1.0, 1.0), (2.76, 0.35, 2.5), (5.4, 0.15, 4.0), (8.9, 0.05, 6.0))
        decay = kw.get("decay", 0.5)
        return ins.bell(f, decay * 5, RATE, decay=decay, partials=partials)
    if inst == "marimba":
        partials = ((1.0, 1.0, 1.0), (3.93, 0.3, 4.0), (9.2, 0.08, 8.0))
        return ins.bell(f, 1.2, RATE, decay=kw.get("decay", 0.25), partials=partials, attack=0.001)
    if inst == "epiano":
        decay = kw.get("decay", 1.4)
        n = ins.fm_piano(f, max(held, 0.3) + 0.25, RATE, hardness=kw.get("hardness", 0.8), decay=decay)
        return n
    if inst == "pluck":
        return ins.pluck(f, max(held, 0.25) + 0.3, RATE, brightness=kw.get("brightness", 1.0),
                         decay=kw.get("decay", 0.5))
    if inst == "pad":
        return ins.pad(f, held + kw.get("release", 1.5), RATE, attack=kw.get("attack", 0.8),
                       release=kw.get("release", 1.5), brightness=kw.get("brightness", 0.35),
                       seed=int(rng.integers(1 << 30)))
    if inst == "bass":
        return ins.bass(f, held + 0.05, RATE, drive=kw.get("drive", 0.3), decay=kw.get("decay", 0.8))
    if inst == "sub":
        n = int((held + 0.1) * RATE)
        t = np.arange(n) / RATE
        return np.sin(2 * np.pi * f * t) * ins.attack_env(n, RATE, 0.01) * ins.release_env(n, RATE, 0.08)
    if inst == "brass":
        return ins.brass(f, held + 0.15, RATE, attack=kw.get("attack", 0.06), release=0.2)
    if inst == "flute":
        return ins.flute(f, held + 0.1, RATE, attack=kw.get("attack", 0.07), release=0.18,
                         seed=int(rng.integers(1 << 30)))
    raise ValueError(inst)


# --- Drums ------------------------------------------------------------------------------

class DrumKit:
    """Pre-rendered hits placed by pattern. Patterns are strings of 16 steps per bar:
    '.' rest, 'x' hit, 'o' soft hit."""

    def __init__(self, seed, tone=1.0):
        self.hits = {
            "kick": ins.kick(0.5, RATE, f_hi=130.0 * tone, f_lo=47.0) * 0.75,
            "snare": ins.snare(0.35, RATE, seed=seed, tone=185.0 * tone) * 0.45,
            "hat": ins.hat(0.08, RATE, seed=seed + 1, decay=0.022) * 0.2,
            "open": ins.hat(0.35, RATE, seed=seed + 2, decay=0.12) * 0.15,
            "shaker": ins.shaker(0.12, RATE, seed=seed + 3) * 0.45,
            "rim": ins.bell(1700.0, 0.08, RATE, decay=0.012, partials=((1.0, 1.0, 1.0), (2.3, 0.5, 1.5))) * 0.12,
        }
        self.pans = {"kick": 0.0, "snare": 0.05, "hat": 0.3, "open": 0.3, "shaker": -0.35, "rim": -0.2}

    def bar(self, song, bar, patterns, vel=1.0, bus="drums"):
        bar_beat = bar * 4
        for name, pat in patterns.items():
            steps = len(pat)
            for i, ch in enumerate(pat):
                if ch == ".":
                    continue
                v = vel * (1.0 if ch == "x" else 0.55) * float(song.rng.uniform(0.85, 1.0))
                song.add(bus, dsp.stereo(self.hits[name] * v, self.pans[name]),
                         bar_beat + i * 4.0 / steps, float(song.rng.uniform(0, 0.004)))

    def fill(self, song, beat, beats=1.0, vel=0.8, bus="drums"):
        """A snare roll rising into the next section."""
        n = int(beats * 4)
        for i in range(n):
            v = vel * (0.4 + 0.6 * (i + 1) / n)
            song.add(bus, dsp.stereo(self.hits["snare"] * v, 0.1 * np.sin(i)), beat + i * 0.25)


DRUM_STYLES = {
    "none": {},
    "kick": {"kick": "x.......x......."},
    "light": {"kick": "x.........x.....", "hat": "o.o.o.o.o.o.o.o.", "rim": "....x.......x..."},
    "full": {"kick": "x.....x.x.......", "snare": "....x.......x...", "hat": "x.o.x.o.x.o.x.o.",
             "open": "..............x."},
    "busy": {"kick": "x.....x.x..x....", "snare": "....x.......x..o", "hat": "xoxoxoxoxoxoxoxo"},
    "half": {"kick": "x.......o.....x.", "snare": "........x.......", "hat": "x.o.x.o.x.o.x.o."},
    "shaker": {"kick": "x.......x.......", "shaker": "x.o.x.o.x.o.x.o."},
    "four": {"kick": "x...x...x...x...", "snare": "....x.......x...", "hat": "..x...x...x...x.",
             "shaker": "oooooooooooooooo"},
}


# --- Generated parts --------------------------------------------------------------------

RHYTHM_CELLS = (
    ((0, 1), (1, 1), (2, 1.5), (3.5, 0.5)),
    ((0, 1.5), (1.5, 0.5), (2, 2)),
    ((0, 0.5), (0.5, 0.5), (1, 1), (2, 1), (3, 1)),
    ((0, 2), (2, 1), (3, 1)),
    ((0, 1), (1, 0.5), (1.5, 0.5), (2, 2)),
    ((0, 3), (3, 1)),
    ((0.5, 0.5), (1, 1), (2, 0.5), (2.5, 1.5)),
    ((0, 0.75), (0.75, 0.75), (1.5, 2.5)),
    ((0, 1), (1, 1), (2, 1), (3, 0.5), (3.5, 0.5)),
)
SLOW_CELLS = (((0, 2), (2, 2)), ((0, 3), (3, 1)), ((0, 4),), ((0, 1), (1, 3)), ((0, 2), (2, 1), (3, 1)))
STEPS = (-2, -1, -1, -1, 0, 1, 1, 1, 2, -3, 3)


def make_motif(rng, cells=RHYTHM_CELLS, bars=2):
    """A short idea: rhythm cells for `bars` bars and a melodic step for each note."""
    rhythm = []
    for b in range(bars):
        cell = cells[rng.integers(len(cells))]
        rhythm += [(b * 4 + on, d) for on, d in cell]
    steps = [int(rng.choice(STEPS)) for _ in rhythm]
    return rhythm, steps


def vary(rng, motif, amount=0.3):
    rhythm, steps = motif
    steps = [s if rng.random() > amount else int(rng.choice(STEPS)) for s in steps]
    return rhythm, steps


def melody(song, start_bar, bars, key_pc, mode, chords_at, motif, bus, inst, low, high,
           vel=1.0, rng=None, pan=0.0, cadence=True, octave=0, **kw):
    """Plays a melody over `bars` bars from start_bar, built from the motif: statement,
    variation, statement, and a cadence on the chord root every eight bars. chords_at(bar)
    gives the chord of a bar. Returns the notes played as (beat, beats, midi)."""
    rng = rng or song.rng
    played = []
    centre = (low + high) // 2
    pitch = centre
    for phrase in range(0, bars, 2):
        bar0 = start_bar + phrase
        role = (phrase // 2) % 4
        rhythm, steps = motif if role in (0, 2) else vary(rng, motif, 0.45)
        if role == 0:
            pitch = centre
        last_phrase = cadence and role == 3
        if last_phrase:
            rhythm = [r for r in rhythm if r[0] < 4] + [(4, 3.5)]
            steps = steps[: len(rhythm)]
        for i, (on, dur) in enumerate(rhythm):
            bar = bar0 + int(on // 4)
            if bar >= start_bar + bars:
                break
            chord = chords_at(bar)
            scale = pitches_in(scale_for(key_pc, mode, chord), low, high)
            step = steps[i] if i < len(steps) else 0
            if (pitch > centre + 6 and step > 0) or (pitch < centre - 6 and step < 0):
                step = -step  # lean back towards the middle of the range
            here = min(range(len(scale)), key=lambda k: abs(scale[k] - pitch))
            target = scale[int(np.clip(here + step, 0, len(scale) - 1))]
            strong = on % 2 == 0
            if last_phrase and on >= 4:
                root, _ = parse_chord(chord)
                target = min(pitches_in({root}, low, high), key=lambda m: abs(m - target))
            elif strong:
                tones = pitches_in(set(chord_pcs(chord)), low, high)
                target = min(tones, key=lambda m: (abs(m - target), m))
            pitch = target
            beat = bar0 * 4 + on
            accent = 1.0 if strong else 0.82
            song.play(bus, inst, pitch + octave, beat, dur * 0.95, vel * accent, pan, **kw)
            played.append((beat, dur, pitch + octave))
    return played


def arpeggio(song, bar, chord, voicing, bus, inst, pattern="up", step=0.5, vel=1.0, pan=0.0,
             octave=12, hold=None, **kw):
    """One bar of broken chord in steps of `step` beats."""
    notes = sorted(voicing) + [sorted(voicing)[0] + 12]
    if pattern == "updown":
        order = notes + notes[-2:0:-1]
    elif pattern == "broken":
        order = [notes[0], notes[2], notes[1], notes[3 % len(notes)], notes[2], notes[1]]
    elif pattern == "down":
        order = notes[::-1]
    else:
        order = notes
    count = int(round(4 / step))
    for i in range(count):
        m = order[i % len(order)] + octave
        v = vel * (1.0 if i % (4 if step < 0.5 else 2) == 0 else 0.75)
        song.play(bus, inst, m, bar * 4 + i * step, hold or step, v, pan * (1 if i % 2 else -1), **kw)


BASS_STYLES = {
    "whole": ((0, 4, 0),),
    "half": ((0, 2, 0), (2, 2, 0)),
    "root5": ((0, 1.5, 0), (1.5, 0.5, 0), (2, 1.5, 7), (3.5, 0.5, 0)),
    "pulse": tuple((i * 0.5, 0.45, 0) for i in range(8)),
    "syncop": ((0, 0.75, 0), (0.75, 0.75, 0), (1.5, 1.0, 12), (2.5, 0.5, 0), (3, 1, 7)),
    "walk": ((0, 1, 0), (1, 1, 7), (2, 1, 12), (3, 1, 10)),
    "octave": ((0, 0.5, 0), (0.5, 0.5, 12), (1, 0.5, 0), (1.5, 0.5, 12), (2, 0.5, 0),
               (2.5, 0.5, 12), (3, 0.5, 0), (3.5, 0.5, 12)),
}


def bass_bar(song, bar, chord, style, bus="bass", low=33, vel=1.0, inst="bass", **kw):
    root, shape = parse_chord(chord)
    base = low + (root - low) % 12
    for on, dur, iv in BASS_STYLES[style]:
        if iv == 10 and 10 not in shape:
            iv = 7 if 3 in shape else 9
        song.play(bus, inst, base + iv, bar * 4 + on, dur, vel, 0.0, **kw)


def pad_chord(song, bar, beats, voicing, bus="pad", vel=1.0, **kw):
    for i, m in enumerate(voicing):
        song.play(bus, "pad", m, bar * 4, beats, vel, 0.0, human=False, **kw)


def swell(song, beat, beats, bus="fx", vel=1.0):
    """A rising noise swell that ends on `beat` + `beats` (into a new section)."""
    x = ins.noise_swell(song.seconds(beat, beats), RATE, seed=int(song.rng.integers(1 << 30)))
    song.add(bus, dsp.stereo(x * vel * 0.6, 0.0), beat)
