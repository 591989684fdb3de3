#include "startup/preload.h"

#include <set>

#include "platform/audio/audio_layer.h"
#include "platform/files/store.h"
#include "platform/loading/workers.h"
#include "platform/system/system.h"
#include "platform/video/image.h"

namespace {
bool ends_with(const std::string& s, const char* tail) {
    const std::string t = tail;
    return s.size() >= t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
}
bool is_picture(const std::string& name) { return ends_with(name, ".png"); }
bool is_sound(const std::string& name) { return ends_with(name, ".wav") || ends_with(name, ".ogg"); }

void queue(const std::string& name) {
    if (is_picture(name)) prefetch_picture("incbin::" + name);
    if (is_sound(name)) prefetch_sound("incbin::" + name);
}
}  // namespace

void decode_embedded_files_ahead(const std::vector<std::string>& first) {
    const std::vector<std::string> names = embedded_file_names();
    std::set<std::string> queued(first.begin(), first.end());
    for (const std::string& name : first) queue(name);
    for (const std::string& name : names)
        if (is_sound(name) && !queued.count(name)) queue(name);
    for (const std::string& name : names)
        if (is_picture(name) && !queued.count(name)) queue(name);
    // Last in the queue: once every decode has started, the heaps give back what the
    // decoders left free, rather than at the end of the start-up.
    run_on_worker(give_back_free_heap);
}

void end_decoding_ahead() {
    drop_unclaimed_pictures();
    drop_unclaimed_sounds();
    give_back_free_heap();  // what the decoding left free
    // The GL driver's per-frame buffers are reused from here on.
    keep_freed_heap_for_reuse();
}
