"""How loud every sound is made: the peak each file reaches, and how far its loudest
moments are held down before it is scaled to that peak (which makes it louder for the same
peak). Peaks are in dBFS.

The painting notes and the painted-area sound keep their own levels (NOTE_PEAKS_DB,
AREA_PAINTED_PEAK_DB); every other level is set so that the loudest sum play can bring
stays below full scale: the in-game track at volume 1.0 with, on every effect channel, its
loudest sound at the volume the game gives it (channel 1 and channel 2 at 1.0, the block
channel and the voice at 0.8), all peaking at one moment:

    music -10.5    channel 1 -13.9    channel 2 -13.8    blocks -18.0 x 0.8    voice -16.5 x 0.8
    0.2985       + 0.2018           + 0.2042           + 0.1007              + 0.1197
    = 0.9249 of full scale, -0.68 dBFS

Channel 1's loudest are note 3 and the area explosions, failed and meter-full sounds, held
to that note's peak; channel 2's is note 2, above the special block.

The other tracks play no louder: the title and closing tracks at up to 1.0 with the same
peak, the level-clear track at 0.8 at most, cross-faded against the in-game track so that
the two together never pass the in-game track's peak.
"""

# Music: the decoded file's peak (the generator checks it after encoding).
MUSIC_PEAK_DB = -10.5        # in-game, title and closing tracks, played at up to 1.0
LEVEL_CLEAR_PEAK_DB = -8.6   # played at 0.8 at most, cross-faded against the in-game track
MUSIC_LIMIT_DB = 3.0
MUSIC_LIMIT_WINDOW = 0.02    # seconds either side of a peak over which the gain moves
# Every track starts and ends in silence: a fade at both ends, the shortest of these
# (seconds) after which the decoded first and last frames stay within the limit (of 32768).
MUSIC_EDGE_FADES = (0.01, 0.015, 0.02, 0.03, 0.05)
MUSIC_EDGE_LIMIT = 64

# Effects, by channel: the loudest that each channel carries at its volume.
CHANNEL1_PEAK_DB = -13.9     # area explosions, failed, meter full: as loud as note 3 (at 1.0)
CHANNEL2_PEAK_DB = -14.5     # special block, below note 2 (at 1.0)
BLOCK_PEAK_DB = -18.0        # block explosions (at 0.8)
VOICE_PEAK_DB = -16.5        # voice lines (at 0.8)
EFFECT_LIMIT_WINDOW = 0.005
VOICE_LIMIT_WINDOW = 0.01

# Painting notes 1..7 (odd on channel 1, even on channel 2, at 1.0): the scale falls in
# level as it rises. The painted area plays on channel 2 with the area-full chime. These
# eight keep their own dynamics: nothing is held down before they are scaled to their peak.
NOTE_PEAKS_DB = (-14.3, -13.8, -13.9, -15.7, -19.9, -23.5, -28.9)
AREA_PAINTED_PEAK_DB = -23.6

# file: (peak dBFS, limit dB)
EFFECTS = {
    "area1.wav": (CHANNEL1_PEAK_DB, 4.0),
    "area2.wav": (CHANNEL1_PEAK_DB, 4.0),
    "AreaPaintedFull01.wav": (-16.0, 4.0),  # played at 0.9, over area_painted
    "specialblock.wav": (CHANNEL2_PEAK_DB, 4.0),
    "Cleared.wav": (VOICE_PEAK_DB, 8.0),
    "Dimension1.wav": (VOICE_PEAK_DB, 8.0),
    "Verygood.wav": (VOICE_PEAK_DB, 8.0),
    "failedarea.wav": (CHANNEL1_PEAK_DB, 3.0),
    "Game_Meter_Full.wav": (CHANNEL1_PEAK_DB, 5.0),
    "area_painted.wav": (AREA_PAINTED_PEAK_DB, 0.0),
}
for _i, _peak in enumerate(NOTE_PEAKS_DB):
    EFFECTS[f"cursor{_i + 1}.wav"] = (_peak, 0.0)
for _i in range(7):
    EFFECTS[f"block{_i + 1:02d}.wav"] = (BLOCK_PEAK_DB, 8.0)
