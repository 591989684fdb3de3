// The two sound readers behind load_sound. Each reads a whole stream from its first byte
// and either fills a Sound or refuses the stream, leaving out untouched.
#pragma once
#include <cstdint>
#include <memory>

#include "platform/audio/audio_layer.h"
#include "platform/files/stream.h"

// RIFF WAVE: "RIFF", a length that is not used, "WAVE", then a "fmt " chunk at once with
// format tag 1, 1 or 2 channels, a rate above 0 and 8 or 16 bits; bytes of "fmt " beyond
// its first 16 are skipped, other chunks are skipped by their stated length up to the first
// "data" chunk, and nothing after that is read. A data length beyond the end of the file is
// cut to the bytes that are there; no whole frame, or the end of the file before "data",
// is a refusal. 8-bit samples become 16-bit.
bool read_wav_sound(Stream& in, int flags, Sound& out);

// Ogg Vorbis through libvorbisfile over the stream: decoded whole to 16-bit PCM at the
// stream's own rate, 1 or 2 channels. The length comes from the stream's end, but no more
// is kept than really decodes; a stream that decodes to nothing is refused.
bool read_ogg_sound(Stream& in, int flags, Sound& out);

// The same Ogg Vorbis reading of bytes in memory, cut into segments of the stream that
// decode side by side on the loading layer's workers and join into exactly the samples of
// the whole-stream reading. Whenever a segment meets anything but plain decoding (a gap, an
// error, a change of shape, an early end), the whole stream is read in one pass instead.
// segments 0 chooses by the stream's length (ogg_segments_for).
bool read_ogg_in_segments(const unsigned char* data, int64_t length, int flags, int segments, Sound& out);

// Segments read_ogg_in_segments uses for a stream of frames frames at rate: one for every
// 8 s, at most four for each worker and four for the thread that waits; one with no workers.
int ogg_segments_for(int64_t frames, int rate);

// WAV first, then Ogg Vorbis; null when both refuse.
std::unique_ptr<Sound> decode_sound(Stream& in, int flags);
