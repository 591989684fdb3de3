#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "audio/audio_test_files.h"
#include "platform/audio/audio_layer.h"
#include "platform/video/image.h"
#include "platform/files/store.h"
#include "platform/loading/workers.h"
#include "support/png_maker.h"

namespace {

// Holds every worker in a job of its own until released (at the latest when it goes out
// of scope), so that what is queued meanwhile stays queued. The jobs share the state, so it
// outlives the last of them.
class BusyWorkers {
public:
    BusyWorkers() : state_(std::make_shared<State>()) {
        for (int i = 0; i < worker_count(); ++i)
            run_on_worker([state = state_] {
                std::unique_lock<std::mutex> g(state->lock);
                ++state->holding;
                state->changed.notify_all();
                state->changed.wait(g, [&] { return state->released; });
            });
        std::unique_lock<std::mutex> g(state_->lock);
        state_->changed.wait(g, [this] { return state_->holding == worker_count(); });
    }
    ~BusyWorkers() {
        std::lock_guard<std::mutex> g(state_->lock);
        state_->released = true;
        state_->changed.notify_all();
    }

private:
    struct State {
        std::mutex lock;
        std::condition_variable changed;
        int holding = 0;
        bool released = false;
    };
    std::shared_ptr<State> state_;
};

struct AheadCase {
    const char* kind;
    std::function<void()> prefetch;  // queues the file's decoding
    std::function<bool()> load;      // loads it; true when the result is right
};

// A load whose file is still queued behind other work decodes it at once on its own
// thread: it neither waits behind the queue nor runs the unrelated job queued before it.
TEST(DecodeAhead, ALoadTakesItsStillQueuedFileInsteadOfRunningOtherWork) {
    if (worker_count() == 0) GTEST_SKIP() << "no worker threads: every job runs when queued";
    audio_keep_output_closed();
    static const std::vector<uint8_t> png =
        encode_rgba_png(3, 2, std::vector<uint8_t>(3 * 2 * 4, 200), true);
    const std::string picture = "incbin::test/ahead/queued.png";
    Register_Embedded_File("test/ahead/queued.png", png.data(), static_cast<int>(png.size()));
    WavSpec spec;
    spec.samples = ramp_samples(30, 2, 5);
    const std::string sound = register_test_file("test/ahead/queued.wav", make_wav(spec));

    const std::vector<AheadCase> cases = {
        {"picture", [&] { prefetch_picture(picture); },
         [&] {
             ImageHandle img = load_image(picture, IMAGE_DEFAULT);
             const bool right = img && img->width == 3 && img->height == 2;
             release_image(img);
             return right;
         }},
        {"sound", [&] { prefetch_sound(sound); },
         [&] {
             SoundHandle s = load_sound(sound, 0);
             return s && s->frames == 30;
         }},
    };
    for (const AheadCase& c : cases) {
        SCOPED_TRACE(c.kind);
        auto other_ran = std::make_shared<std::atomic<bool>>(false);
        {
            BusyWorkers busy;
            run_on_worker([other_ran] { *other_ran = true; });  // stands before the file's decoding
            c.prefetch();
            EXPECT_TRUE(c.load());
            EXPECT_FALSE(other_ran->load());
        }
        // Released, the workers run the other job; the file's own job finds it taken.
        wait_for_workers([&] { return other_ran->load(); });
        EXPECT_TRUE(other_ran->load());
    }
}

}  // namespace
