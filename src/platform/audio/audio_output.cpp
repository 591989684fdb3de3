// The system's audio output over SDL2: one 44,100 Hz 16-bit stereo device whose thread
// pulls the mix. Opened once, at the first use; when it cannot be opened, nothing is.
#include <SDL.h>

#include "platform/audio/audio_mixer.h"
#include "platform/loading/workers.h"

namespace {

constexpr int OUTPUT_BUFFER_FRAMES = 1024;  // frames the device asks for at a time

SDL_AudioDeviceID g_device = 0;  // the open device, 0 when silent
bool g_start_tried = false;      // the one attempt to open has been made
bool g_keep_closed = false;      // tests: never open

// SDL calls this on its audio thread with the device locked.
void SDLCALL fill_output(void*, Uint8* stream, int len) {
    mix_channels(reinterpret_cast<int16_t*>(stream), len / (2 * static_cast<int>(sizeof(int16_t))));
}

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

}  // namespace

// The open may fork a bus helper (where no session bus is set): the start-up may hold the
// decoding workers until it has returned.
void audio_output_start() {
    if (!g_start_tried && !g_keep_closed) open_output();
    g_start_tried = true;
    release_workers(WorkerHold::audio_open);
}

bool audio_output_is_open() { return g_device != 0; }

void audio_keep_output_closed() { g_keep_closed = true; }

void audio_lock() {
    if (g_device) SDL_LockAudioDevice(g_device);
}

void audio_unlock() {
    if (g_device) SDL_UnlockAudioDevice(g_device);
}
