"""Writes 16-bit stereo PCM WAV files in the four chunk layouts the game ships.

Layout 1: 18-byte "fmt " (extension size 0), "data" at byte 38, then LIST(INFO) and DISP
          beyond the RIFF length (which is data length + 38).
Layout 2: as layout 1 with a DISP chunk alone after the data.
Layout 3: 16-byte "fmt ", "data" at byte 36, nothing after it.
Layout 4: layout 3 followed, inside the RIFF length, by smpl (one endless forward loop over
          the whole sample), inst, acid, an empty LIST(adtl) and a LIST(INFO).
The trailing chunks are sized so that the file has exactly the requested byte size.
"""
import struct

import numpy as np

DISP_BODY = struct.pack("<I", 1) + b"\0\0"  # clipboard format 1 (text), empty text


def _chunk(tag, body):
    data = tag + struct.pack("<I", len(body)) + body
    if len(body) % 2:
        data += b"\0"
    return data


def _info_list(title, body_size):
    """LIST(INFO) whose body is exactly body_size bytes: one INAM entry, zero-padded."""
    text_size = body_size - 12
    if text_size < 2 or text_size % 2:
        raise ValueError(f"INFO body of {body_size} bytes cannot hold a title")
    text = title.encode("ascii")[: text_size - 1]
    text = text + b"\0" * (text_size - len(text))
    return _chunk(b"LIST", b"INFO" + _chunk(b"INAM", text))


def _fmt(rate, extended):
    body = struct.pack("<HHIIHH", 1, 2, rate, rate * 4, 4, 16)
    if extended:
        body += struct.pack("<H", 0)
    return _chunk(b"fmt ", body)


def _sampler_chunks(rate, frames):
    smpl = struct.pack("<9I", 0, 0, round(1e9 / rate), 60, 0, 0, 0, 1, 0)
    smpl += struct.pack("<6I", 0, 0, 0, frames - 1, 0, 0)  # forward loop, endless
    inst = struct.pack("<bbbbbbb", 60, 0, 0, 0, 127, 1, 127)
    acid = struct.pack("<IHHfIHHf", 0, 60, 0x8000, 0.0, 4, 4, 4, 120.0)
    return (_chunk(b"smpl", smpl) + _chunk(b"inst", inst) + _chunk(b"acid", acid)
            + _chunk(b"LIST", b"adtl"))


def to_pcm16(stereo):
    """(frames, 2) float array in -1..1 to interleaved little-endian 16-bit bytes."""
    a = np.asarray(stereo, dtype=np.float64)
    if a.ndim != 2 or a.shape[1] != 2:
        raise ValueError("expected a (frames, 2) array")
    q = np.clip(np.round(a * 32767.0), -32767, 32767).astype("<i2")
    return q.tobytes()


def wav_bytes(stereo, rate, layout, total_size, title):
    """The whole file as bytes; raises when the layout cannot give exactly total_size."""
    pcm = to_pcm16(stereo)
    frames = len(pcm) // 4
    data = _chunk(b"data", pcm)
    if layout in (1, 2):
        head_len = 4 + len(_fmt(rate, True)) + len(data)  # what the RIFF length covers
        body = b"WAVE" + _fmt(rate, True) + data
        trail_size = total_size - 8 - head_len
        disp = _chunk(b"DISP", DISP_BODY)
        if layout == 1:
            trail = _info_list(title, trail_size - len(disp) - 8) + disp
        else:
            trail = disp
        out = b"RIFF" + struct.pack("<I", head_len) + body + trail
    elif layout == 3:
        body = b"WAVE" + _fmt(rate, False) + data
        out = b"RIFF" + struct.pack("<I", len(body)) + body
    elif layout == 4:
        body = b"WAVE" + _fmt(rate, False) + data + _sampler_chunks(rate, frames)
        body += _info_list(title, total_size - 8 - len(body) - 8)
        out = b"RIFF" + struct.pack("<I", len(body)) + body
    else:
        raise ValueError(f"unknown layout {layout}")
    if len(out) != total_size:
        raise ValueError(f"{title}: layout {layout} gives {len(out)} bytes, not {total_size}")
    return out
