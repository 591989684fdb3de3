// Decoding ahead at start-up: the embedded pictures and sounds decode on the loading
// layer's workers while the start-up shows its splash fades, and each load takes its
// file's result at the step that needs it (waiting there only if the work is not done).
#pragma once
#include <string>
#include <vector>

// Queues the embedded files named in first (in that order), then every sound and music
// track, then every other picture, in registration order. Call once, on the game's thread,
// after the embedded files are registered.
void decode_embedded_files_ahead(const std::vector<std::string>& first);

// Forgets what no load took: queued work is skipped, finished results are freed. Then the
// heap gives back what is free, and from then on keeps what it frees for reuse.
void end_decoding_ahead();
