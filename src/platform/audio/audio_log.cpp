// The audio layer's operation log, kept only while a test records it.
#include "platform/audio/audio_mixer.h"

namespace {
bool g_recording = false;          // events are appended only while true
std::vector<AudioEvent> g_events;  // in call order
}  // namespace

void start_audio_log() { g_recording = true; }
const std::vector<AudioEvent>& audio_log() { return g_events; }
void clear_audio_log() { g_events.clear(); }

void audio_log_event(const AudioEvent& e) {
    if (g_recording) g_events.push_back(e);
}
