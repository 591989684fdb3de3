// The system's audio output over SDL2: one 44,100 Hz 16-bit stereo device whose thread
// pulls the mix. Opened once, at the first use (or ahead of it on a thread of its own,
// which the first use then joins); when it cannot be opened, nothing is.
#include <SDL.h>

#include <cstdlib>
#include <thread>

#include "platform/audio/audio_mixer.h"
#include "platform/loading/workers.h"

namespace {

constexpr int OUTPUT_BUFFER_FRAMES = 1024;  // frames the device asks for at a time

SDL_AudioDeviceID g_device = 0;  // the open device, 0 when silent
bool g_start_tried = false;      // the one attempt to open has been made
bool g_keep_closed = false;      // tests: never open
std::thread g_ahead;             // the open started ahead, until joined

// SDL calls this on its audio thread with the device locked.
void SDLCALL fill_output(void*, Uint8* stream, int len) {
    mix_channels(reinterpret_cast<int16_t*>(stream), len / (2 * static_cast<int>(sizeof(int16_t))));
}

// The open itself (on whichever thread makes the one attempt).
void open_output() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    SDL_AudioSpec want{};
    want.freq = MIX_RATE;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = OUTPUT_BUFFER_FRAMES;
    want.callback = fill_output;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the hardware takes.
    g_device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (g_device == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    SDL_PauseAudioDevice(g_device, 0);
}

// The open started ahead has finished once this returns.
void join_ahead() {
    if (g_ahead.joinable()) g_ahead.join();
}

}  // namespace

// The open may fork a bus helper (where no session bus is set): the start-up may hold the
// decoding workers until it has returned, and every way through here releases them.
void audio_output_start_ahead() {
    if (g_start_tried || g_keep_closed) {
        join_ahead();
        g_start_tried = true;
        release_workers(WorkerHold::audio_open);
        return;
    }
    g_start_tried = true;
    g_ahead = std::thread([] {
        open_output();
        release_workers(WorkerHold::audio_open);
        SDL_TLSCleanup();  // SDL's per-thread error text of this thread, which SDL does not own
    });
    std::atexit(join_ahead);  // before the thread's own object goes
}

void audio_output_start() {
    join_ahead();
    if (!g_start_tried && !g_keep_closed) open_output();
    g_start_tried = true;
    release_workers(WorkerHold::audio_open);
}

bool audio_output_is_open() {
    join_ahead();
    return g_device != 0;
}

void audio_keep_output_closed() { g_keep_closed = true; }

void audio_lock() {
    join_ahead();
    if (g_device) SDL_LockAudioDevice(g_device);
}

void audio_unlock() {
    join_ahead();
    if (g_device) SDL_UnlockAudioDevice(g_device);
}
