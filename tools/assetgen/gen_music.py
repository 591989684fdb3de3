#!/usr/bin/python3
"""Composes and writes the four music tracks into assets/Music/ as Ogg Vorbis.

Everything is generated from fixed seeds, so a forced run reproduces the same bytes. The
work is skipped when the stamp in sound/music.stamp matches both the generator sources and
the files on disk; pass --force to render anyway, or track names to render only those.
"""
import hashlib
import pathlib
import subprocess
import sys
import tempfile

import numpy as np

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))
from sound import compose as C, dsp, levels  # noqa: E402
from sound.compose import RATE  # noqa: E402

OUT_DIR = pathlib.Path("assets/Music")
STAMP = HERE / "sound" / "music.stamp"
ENCODER_SOURCE = HERE / "sound" / "vorbis_encode.c"
SOURCES = (pathlib.Path(__file__).resolve(), HERE / "sound" / "compose.py",
           HERE / "sound" / "instruments.py", HERE / "sound" / "dsp.py",
           HERE / "sound" / "levels.py", ENCODER_SOURCE)
VORBIS_QUALITY = "0.5"

# file name, frames, Ogg serial number
TRACKS = (
    ("Glint_InGame_01.ogg", 25535267, 0x47490001),
    ("glinttitle.ogg", 8467545, 0x47490002),
    ("LevelClear.ogg", 2117051, 0x47490003),
    ("Glint_Teaser.ogg", 2229217, 0x47490004),
)
LOOPING = {"Glint_InGame_01.ogg", "glinttitle.ogg", "LevelClear.ogg"}
# The decoded peak of each track (sound/levels.py says why).
PEAKS_DB = {
    "Glint_InGame_01.ogg": levels.MUSIC_PEAK_DB,
    "glinttitle.ogg": levels.MUSIC_PEAK_DB,
    "LevelClear.ogg": levels.LEVEL_CLEAR_PEAK_DB,
    "Glint_Teaser.ogg": levels.MUSIC_PEAK_DB,
}
ENCODE_TRIES = 4
EDGE_FRAMES = 4  # first and last frames that must be near silence


def steady_beats(frames, beats):
    return np.full(beats, frames / RATE / beats)


def hall(seed, decay=3.5):
    return dsp.reverb_ir(RATE, decay * 1.2, decay, seed=seed, brightness=6500.0, predelay=0.025)


# --- Title theme ------------------------------------------------------------------------

TITLE_A = ("Dmaj7", "Bm7", "Gmaj7", "Asus4", "Dmaj7", "F#m7", "Gmaj7", "A")
TITLE_B = ("Bm7", "Gmaj7", "Em7", "A", "Bm7", "Gmaj7", "Em7", "Asus4")
TITLE_MOTIF_SEED = 1101


def title_theme(frames):
    """Calm and spacious: 64 slow bars in D major, pads under a bell theme, a flute middle
    part, and an outro that thins back to the opening so the loop closes."""
    song = C.Song(frames, steady_beats(frames, 256), seed=11, loop=True)
    key = 2
    chords = []
    for section in (TITLE_A[:4], TITLE_A, TITLE_B, TITLE_A, TITLE_A[:4]):
        for c in section:
            chords += [c, c]  # two bars each
    assert len(chords) == 64
    motif = C.make_motif(np.random.default_rng(TITLE_MOTIF_SEED), C.SLOW_CELLS)
    motif_b = C.make_motif(np.random.default_rng(TITLE_MOTIF_SEED + 1), C.SLOW_CELLS)
    voicing = None
    for bar in range(0, 64, 2):
        voicing = C.voice_chord(chords[bar], voicing, 50, 69, 4)
        section_level = 0.8 if bar < 8 or bar >= 56 else 1.0
        C.pad_chord(song, bar, 8, voicing, vel=section_level, attack=1.6, release=2.5, brightness=0.25)
        C.bass_bar(song, bar, chords[bar], "whole", inst="sub", low=38, vel=0.45)
        C.bass_bar(song, bar + 1, chords[bar], "whole", inst="sub", low=38, vel=0.4)
        if 8 <= bar < 56:  # gentle piano arpeggios through the middle
            for b in (bar, bar + 1):
                C.arpeggio(song, b, chords[bar], voicing, "arp", "epiano", "updown", 0.5,
                           vel=0.45 if 24 <= bar < 40 else 0.35, pan=0.4, octave=0,
                           hardness=0.4, decay=1.0)
        # Glass sparkles in the intro and outro.
        if bar < 8 or bar >= 40:
            tones = C.pitches_in(set(C.chord_pcs(chords[bar])), 79, 96)
            for k in range(3):
                beat = bar * 4 + float(song.rng.choice([0, 1.5, 3, 4.5, 6]))
                song.play("sparkle", "glock", int(song.rng.choice(tones)), beat, 1.0,
                          0.55, float(song.rng.uniform(-0.7, 0.7)))
    def at(bar):
        return chords[bar]
    C.melody(song, 8, 16, key, "major", at, motif, "lead", "bell", 69, 86, vel=0.95, decay=1.1)
    C.melody(song, 24, 16, key, "major", at, motif_b, "lead", "flute", 66, 81, vel=0.8)
    C.melody(song, 40, 16, key, "major", at, motif, "lead", "bell", 69, 86, vel=0.95, decay=1.1)
    C.melody(song, 40, 16, key, "major", at, motif_b, "counter", "flute", 62, 74, vel=0.45)
    kit = C.DrumKit(5)  # a soft shaker pulse under the middle part
    for bar in range(24, 40):
        kit.bar(song, bar, {"shaker": "o...o...o...o..."}, vel=0.3)
    for name, send in (("pad", 0.55), ("lead", 0.45), ("counter", 0.5), ("arp", 0.45),
                       ("sparkle", 0.6), ("bass", 0.1), ("drums", 0.3)):
        song.buses[name][1] = send
    return song.mixdown(hall(21, 4.5), -2.0)


# --- In-game track ----------------------------------------------------------------------

# Each section: bars, key pitch class, mode, chords (one per two bars), and its layers:
# lead (instrument, low, high, motif seed), arp (instrument, pattern, step), bass style,
# drum style, pad brightness (None: no pad), counter melody instrument.
INGAME_SECTIONS = (
    dict(bars=16, key=9, mode="minor", chords=("Am", "F", "C", "G"), lead=None,
         arp=("bell", "up", 0.5), bass=None, drums="none", pad=0.3, intro=True),
    dict(bars=16, key=9, mode="minor", chords=("Am", "F", "C", "G"),
         lead=("epiano", 64, 81, 2001), arp=("pluck", "updown", 0.5), bass="root5",
         drums="light", pad=0.3),
    dict(bars=16, key=9, mode="minor", chords=("Dm7", "Am", "G", "C", "F", "Dm7", "E", "E"),
         lead=("pluck", 67, 84, 2002), arp=("bell", "broken", 0.5), bass="syncop",
         drums="full", pad=0.4, counter="flute"),
    dict(bars=16, key=0, mode="major", chords=("C", "G", "Am", "F"),
         lead=("flute", 67, 84, 2003), arp=("epiano", "updown", 0.5), bass="walk",
         drums="shaker", pad=0.35),
    dict(bars=16, key=0, mode="major", chords=("Fmaj7", "C", "G", "Am7"),
         lead=("bell", 72, 88, 2004), arp=None, bass="whole", drums="none", pad=0.45,
         sparse=True),
    dict(bars=16, key=2, mode="minor", chords=("Dm", "C", "Bb", "A"),
         lead=("pluck", 62, 79, 2005), arp=("marimba", "up", 0.25), bass="pulse",
         drums="full", pad=0.3),
    dict(bars=16, key=2, mode="minor", chords=("Dm", "Gm", "C", "F", "Bb", "Gm7", "A", "A"),
         lead=("brass", 62, 77, 2006), arp=("pluck", "broken", 0.25), bass="octave",
         drums="busy", pad=0.45, counter="bell"),
    dict(bars=16, key=5, mode="major", chords=("F", "Am", "Bb", "C"),
         lead=("bell", 69, 86, 2007), arp=("epiano", "up", 0.5), bass="root5",
         drums="light", pad=0.35),
    dict(bars=16, key=4, mode="minor", chords=("Em", "C", "D", "Em"),
         lead=("epiano", 62, 79, 2008), arp=None, bass="whole", drums="kick", pad=0.25,
         sparse=True),
    dict(bars=16, key=4, mode="minor", chords=("Em", "C", "G", "D"),
         lead=("pluck", 64, 81, 2009), arp=("bell", "updown", 0.25), bass="syncop",
         drums="full", pad=0.35, counter="flute"),
    dict(bars=16, key=7, mode="major", chords=("G", "Em7", "Cmaj7", "D"),
         lead=("flute", 67, 84, 2010), arp=("marimba", "broken", 0.5), bass="walk",
         drums="half", pad=0.35),
    dict(bars=16, key=11, mode="dorian", chords=("Bm7", "E", "Bm7", "A"),
         lead=("epiano", 66, 83, 2011), arp=("pluck", "up", 0.25), bass="syncop",
         drums="half", pad=0.3),
    dict(bars=16, key=9, mode="minor", chords=("F", "G", "Am", "Am", "F", "G", "E", "E"),
         lead=("brass", 64, 79, 2012), arp=("bell", "up", 0.25), bass="pulse",
         drums="busy", pad=0.5, counter="pluck"),
    dict(bars=16, key=9, mode="minor", chords=("Am", "F", "C", "G"),
         lead=("epiano", 64, 81, 2001), arp=("pluck", "updown", 0.5), bass="root5",
         drums="full", pad=0.35, counter="bell"),
    dict(bars=16, key=9, mode="minor", chords=("Am", "F", "C", "G"), lead=None,
         arp=("bell", "up", 0.5), bass="whole", drums="kick", pad=0.3, outro=True),
)

ARP_DECAY = {"bell": 0.5, "pluck": 0.4, "epiano": 0.8, "marimba": 0.25}
COUNTER_RANGES = {"flute": (60, 74), "bell": (76, 91), "pluck": (57, 72)}


def ingame_track(frames):
    """579 s in 15 sections of 16 bars: A minor, C major, D minor, F major, E minor,
    G major, B dorian and back to A minor, each with its own lead, accompaniment, bass
    line and groove. The last section thins out into the opening texture."""
    bars_total = sum(s["bars"] for s in INGAME_SECTIONS)
    song = C.Song(frames, steady_beats(frames, bars_total * 4), seed=31, loop=True)
    kit = C.DrumKit(41)
    bar0 = 0
    voicing = None
    for si, sec in enumerate(INGAME_SECTIONS):
        bars = sec["bars"]
        chords = [sec["chords"][(i // 2) % len(sec["chords"])] for i in range(bars)]
        for i in range(0, bars, 2):
            bar = bar0 + i
            voicing = C.voice_chord(chords[i], voicing, 52, 71, 4)
            if sec["pad"] is not None:
                vel = 0.9 if sec.get("sparse") else 0.75
                C.pad_chord(song, bar, 8, voicing, vel=vel, attack=0.6, release=1.5,
                            brightness=sec["pad"])
            for b in (bar, bar + 1):
                if sec["arp"]:
                    inst, pattern, step = sec["arp"]
                    fade_in = (b - bar0 + 1) / bars if sec.get("intro") else 1.0
                    fade_out = 1.0 - (b - bar0) / bars * 0.6 if sec.get("outro") else 1.0
                    C.arpeggio(song, b, chords[i], voicing, "arp", inst, pattern, step,
                               vel=(0.5 if step < 0.5 else 0.6) * max(0.35, fade_in) * fade_out,
                               pan=0.35, octave=12, decay=ARP_DECAY[inst])
                bass_style = sec["bass"]
                if sec.get("intro") and b - bar0 >= 8:
                    bass_style = "whole"
                if sec.get("outro") and b - bar0 >= 12:
                    bass_style = None  # the last bars match the opening: pad and arpeggio
                if bass_style:
                    C.bass_bar(song, b, chords[i], bass_style, low=33, vel=0.85)
                style = sec["drums"]
                if sec.get("intro") and b - bar0 >= 12:
                    style = "kick"
                if sec.get("outro") and b - bar0 >= 8:
                    style = "none"
                if style != "none":
                    kit.bar(song, b, C.DRUM_STYLES[style], vel=0.85)
        if sec["lead"]:
            inst, low, high, seed = sec["lead"]
            cells = C.SLOW_CELLS if sec.get("sparse") else C.RHYTHM_CELLS
            motif = C.make_motif(np.random.default_rng(seed), cells)
            at = (lambda chords, bar0: lambda bar: chords[bar - bar0])(chords, bar0)
            C.melody(song, bar0, bars, sec["key"], sec["mode"], at, motif, "lead", inst, low,
                     high, vel=0.9, pan=-0.1)
            if sec.get("counter"):
                c_inst = sec["counter"]
                lo, hi = COUNTER_RANGES[c_inst]
                c_motif = C.make_motif(np.random.default_rng(seed + 500), C.SLOW_CELLS)
                C.melody(song, bar0 + 8, bars - 8, sec["key"], sec["mode"], at, c_motif,
                         "counter", c_inst, lo, hi, vel=0.5, pan=0.45)
        # Hand-over into the next section: a fill where there are drums, else a swell.
        end = (bar0 + bars) * 4
        if si + 1 < len(INGAME_SECTIONS):
            nxt = INGAME_SECTIONS[si + 1]
            if sec["drums"] in ("full", "busy", "half") or nxt["drums"] in ("full", "busy"):
                kit.fill(song, end - 1, 1.0, vel=0.6)
            swell(song, end - 4, 4, vel=0.5)
        bar0 += bars
    for name, send in (("pad", 0.4), ("lead", 0.28), ("counter", 0.35), ("arp", 0.32),
                       ("bass", 0.04), ("drums", 0.1), ("fx", 0.4)):
        if name in song.buses:
            song.buses[name][1] = send
    return song.mixdown(hall(51, 2.6), -1.5)


def swell(song, beat, beats, vel):
    C.swell(song, beat, beats, vel=vel)


# --- Level-clear track ------------------------------------------------------------------

CLEAR_A = ("G", "D", "Em", "C", "G", "D", "C", "D")
CLEAR_B = ("C", "D", "Bm7", "Em", "Am7", "D", "G", "D")


def level_clear(frames):
    """Bright and bouncy, 24 bars in G major: marimba and glockenspiel tune, pluck
    sixteenths, brass stabs in the middle, four-on-the-floor; ends on D to lead back."""
    song = C.Song(frames, steady_beats(frames, 96), seed=61, loop=True)
    chords = list(CLEAR_A + CLEAR_B + CLEAR_A)
    kit = C.DrumKit(71, tone=1.1)
    voicing = None
    for bar in range(24):
        voicing = C.voice_chord(chords[bar], voicing, 55, 74, 4)
        C.pad_chord(song, bar, 4, voicing, vel=0.6, attack=0.2, release=0.6, brightness=0.5)
        C.arpeggio(song, bar, chords[bar], voicing, "arp", "pluck", "updown", 0.25, vel=0.45,
                   pan=0.4, octave=12, brightness=1.2, decay=0.25)
        C.bass_bar(song, bar, chords[bar], "octave", low=36, vel=0.8)
        kit.bar(song, bar, C.DRUM_STYLES["four"], vel=0.85)
        if 8 <= bar < 16:  # brass stabs on the off-beats
            for on in (0, 1.5, 3):
                for m in voicing[1:]:
                    song.play("brass", "brass", m, bar * 4 + on, 0.4, 0.7, 0.0, attack=0.02)
    motif = C.make_motif(np.random.default_rng(6101))
    motif_b = C.make_motif(np.random.default_rng(6102))
    at = chords.__getitem__
    C.melody(song, 0, 8, 7, "major", at, motif, "lead", "marimba", 71, 88, vel=0.95)
    C.melody(song, 0, 8, 7, "major", at, motif, "lead", "glock", 71, 88, vel=0.6, octave=12)
    C.melody(song, 8, 8, 7, "major", at, motif_b, "lead", "bell", 72, 88, vel=0.8, decay=0.6)
    C.melody(song, 16, 8, 7, "major", at, motif, "lead", "marimba", 71, 88, vel=0.95)
    C.melody(song, 16, 8, 7, "major", at, motif, "lead", "glock", 71, 88, vel=0.7, octave=12)
    kit.fill(song, 31, 1.0, vel=0.6)
    kit.fill(song, 63, 1.0, vel=0.6)
    kit.fill(song, 95, 1.0, vel=0.6)
    for name, send in (("pad", 0.3), ("lead", 0.25), ("arp", 0.25), ("brass", 0.25),
                       ("bass", 0.03), ("drums", 0.08)):
        song.buses[name][1] = send
    return song.mixdown(hall(81, 1.8), -1.5)


# --- Closing piece ----------------------------------------------------------------------

def teaser(frames):
    """The title theme come home: a short intro, the bell theme over piano, a fuller
    climax with brass and drums, a slowing IV - V cadence and a last D chord that rings
    out to silence."""
    beat0 = 60.0 / 88.0
    rit = np.linspace(beat0, beat0 * 1.7, 8)
    used = beat0 * 56 + rit.sum()
    last = (frames / RATE - used) / 4.0
    beats = np.concatenate([np.full(56, beat0), rit, np.full(4, last)])
    song = C.Song(frames, beats, seed=91, loop=False)
    chords = ["Dmaj7", "Gmaj7"] + list(TITLE_A) + ["G", "A", "F#m7", "Bm7", "Em7", "A"]
    motif = C.make_motif(np.random.default_rng(TITLE_MOTIF_SEED), C.SLOW_CELLS)
    kit = C.DrumKit(95)
    voicing = None
    for bar, chord in enumerate(chords):
        voicing = C.voice_chord(chord, voicing, 50, 69, 4)
        C.pad_chord(song, bar, 4, voicing, vel=0.8 if bar < 10 else 1.0, attack=0.7,
                    release=1.2, brightness=0.3 if bar < 10 else 0.45)
        C.bass_bar(song, bar, chord, "whole" if bar < 10 else "half", inst="sub", low=38, vel=0.6)
        C.bass_bar(song, bar, chord, "half", low=38, vel=0.35)
        if 2 <= bar < 14:
            C.arpeggio(song, bar, chord, voicing, "arp", "epiano", "updown", 0.5,
                       vel=0.4, pan=0.4, octave=0, hardness=0.5, decay=1.0)
        if 10 <= bar < 14:
            kit.bar(song, bar, C.DRUM_STYLES["half"], vel=0.6)
            for m in voicing:
                song.play("brass", "brass", m + 12, bar * 4, 3.8, 0.45, 0.0, attack=0.5)
    at = chords.__getitem__
    C.melody(song, 2, 8, 2, "major", at, motif, "lead", "bell", 69, 86, vel=0.95, decay=1.1)
    C.melody(song, 10, 4, 2, "major", at, motif, "lead", "flute", 74, 88, vel=0.8, cadence=False)
    # The cadence, slowing: melody steps down onto the tonic.
    for beat, dur, m in ((56, 2, 76), (58, 2, 74), (60, 2, 73), (62, 2, 76)):
        song.play("lead", "bell", m, beat, dur, 0.9, 0.0, decay=1.2)
    kit.fill(song, 55, 1.0, vel=0.5)
    # The final chord: D major with a ninth, low D, timpani-like hit and bells.
    final = [50, 57, 62, 66, 69, 76]
    for m in final:
        song.play("pad", "pad", m, 64, 1.2, 0.9, 0.0, human=False, attack=0.05, release=2.2,
                  brightness=0.4)
    song.play("bass", "sub", 38, 64, 1.5, 0.8, 0.0, human=False)
    song.add("drums", C.ins.kick(2.0, RATE, f_hi=90.0, f_lo=45.0) * 0.6, 64)
    for k, m in enumerate((74, 78, 81, 86, 90)):
        song.play("lead", "bell", m, 64 + k * 0.15, 2.0, 0.7 - 0.08 * k, -0.5 + 0.25 * k, decay=1.1)
    for name, send in (("pad", 0.45), ("lead", 0.4), ("arp", 0.4), ("brass", 0.35),
                       ("bass", 0.05), ("drums", 0.15)):
        song.buses[name][1] = send
    out = song.mixdown(hall(99, 3.0), -1.5)
    return dsp.fade(out, 0.01, 1.0, RATE)


COMPOSERS = {
    "Glint_InGame_01.ogg": ingame_track,
    "glinttitle.ogg": title_theme,
    "LevelClear.ogg": level_clear,
    "Glint_Teaser.ogg": teaser,
}


# --- Encoding ---------------------------------------------------------------------------

def build_encoder(tmp):
    exe = pathlib.Path(tmp) / "vorbis_encode"
    flags = subprocess.run(["pkg-config", "--cflags", "--libs", "vorbisenc", "vorbis", "ogg"],
                           check=True, capture_output=True, text=True).stdout.split()
    subprocess.run(["cc", "-O2", "-o", str(exe), str(ENCODER_SOURCE)] + flags, check=True)
    return exe


def encode(exe, pcm, out_path, serial, tmp):
    raw = pathlib.Path(tmp) / "pcm.f32"
    np.asarray(pcm, dtype="<f4").tofile(raw)
    subprocess.run([str(exe), str(raw), str(out_path), str(serial), VORBIS_QUALITY], check=True,
                   stdout=subprocess.DEVNULL)
    raw.unlink()


def master(pcm, loops):
    """The loudest moments held down (seen round the seam of a looping track)."""
    return dsp.limit(dsp.normalize_peak(pcm, 0.0), -levels.MUSIC_LIMIT_DB, RATE,
                     levels.MUSIC_LIMIT_WINDOW, circular=loops)


def decoded(path):
    """The file as the game decodes it: 16-bit frames, (frames, 2)."""
    raw = subprocess.run(["sox", "-D", str(path), "-t", "raw", "-e", "signed", "-b", "16",
                          "-L", "-"], check=True, capture_output=True).stdout
    return np.frombuffer(raw, dtype="<i2").reshape(-1, 2).astype(np.int32)


def encode_at_peak(exe, pcm, out_path, serial, peak_db, tmp):
    """Encodes pcm scaled to peak_db; the codec's rounding can lift a peak, so the file
    is decoded again and, while its peak lies above, encoded once more a little lower.
    Returns the decoded frames."""
    target = dsp.db(peak_db) * 32768.0
    x = dsp.normalize_peak(pcm, peak_db)
    for _ in range(ENCODE_TRIES):
        encode(exe, x, out_path, serial, tmp)
        pcm16 = decoded(out_path)
        got = int(np.max(np.abs(pcm16)))
        if got <= target:
            return pcm16
        x = x * (target / got * 0.998)
    raise RuntimeError(f"{out_path}: decoded peak {got} stays above {target:.0f}")


def encode_track(exe, pcm, out_path, serial, peak_db, tmp):
    """Fades both ends to silence and encodes; the codec leaves a little noise at the ends,
    so while the decoded first or last frames stand out, the fades are made longer."""
    for fade in levels.MUSIC_EDGE_FADES:
        pcm16 = encode_at_peak(exe, dsp.fade(pcm, fade, fade, RATE), out_path, serial, peak_db, tmp)
        edge = int(np.max(np.abs(np.concatenate([pcm16[:EDGE_FRAMES], pcm16[-EDGE_FRAMES:]]))))
        if edge <= levels.MUSIC_EDGE_LIMIT:
            return pcm16, fade
    raise RuntimeError(f"{out_path}: its ends reach {edge} with every fade")


def sources_digest():
    h = hashlib.sha256()
    for p in SOURCES:
        h.update(p.read_bytes())
    h.update(VORBIS_QUALITY.encode())
    return h.hexdigest()


def outputs_digest():
    h = hashlib.sha256()
    for name, _, _ in TRACKS:
        p = OUT_DIR / name
        if not p.exists():
            return None
        h.update(p.read_bytes())
    return h.hexdigest()


def main():
    args = sys.argv[1:]
    force = "--force" in args
    only = [a for a in args if not a.startswith("-")]
    stamp = f"{sources_digest()} {outputs_digest()}\n"
    if not force and not only and STAMP.exists() and STAMP.read_text() == stamp:
        print("music is up to date (pass --force to render it again)")
        return
    OUT_DIR.mkdir(parents=True, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        exe = build_encoder(tmp)
        for name, frames, serial in TRACKS:
            if only and name not in only:
                continue
            pcm = master(COMPOSERS[name](frames), name in LOOPING)
            assert len(pcm) == frames
            pcm16, fade = encode_track(exe, pcm, OUT_DIR / name, serial, PEAKS_DB[name], tmp)
            peak = int(np.max(np.abs(pcm16)))
            print(f"{name}: {frames} frames, {(OUT_DIR / name).stat().st_size} bytes, "
                  f"decoded peak {20.0 * np.log10(peak / 32768.0):.2f} dBFS, fades {fade * 1000:.0f} ms, "
                  f"first {pcm16[0].tolist()}, last {pcm16[-1].tolist()}", flush=True)
    if outputs_digest():
        STAMP.write_text(f"{sources_digest()} {outputs_digest()}\n")


if __name__ == "__main__":
    main()
