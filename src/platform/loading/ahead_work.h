// A file's decoding queued ahead of its load, for pictures and sounds alike: whoever comes
// first runs it, a worker or the load that needs its result; a load that finds a worker
// running it waits for that run, helping with its urgent parts meanwhile. A decode given
// here throws nothing: memory it cannot get ends the program on whichever thread runs it.
#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "platform/files/store.h"
#include "platform/loading/load_stats.h"
#include "platform/loading/workers.h"

template <typename Result>
class AheadWork {
public:
    using Decode = std::function<Result()>;

    // Queues decode for a worker. worker_us, where given, adds up the CPU time of a
    // worker's decode.
    static std::shared_ptr<AheadWork> queue(Decode decode, std::atomic<int64_t>* worker_us = nullptr,
                                            bool urgent = false) {
        auto work = std::make_shared<AheadWork>(std::move(decode));
        run_on_worker([work, worker_us] { work->run_on_worker_thread(worker_us); }, urgent);
        return work;
    }

    explicit AheadWork(Decode decode) : decode_(std::move(decode)) {}

    // The result: decoded here and now unless a worker has begun it, else once it is done.
    Result take() {
        if (claim(true)) return decode_();
        const int64_t t0 = load_stats_now_us();
        wait_for_workers([this] { return done_; });
        load_stats().worker_wait_us += load_stats_now_us() - t0;
        return std::move(result_);
    }

    // No load will take it: a worker that has not begun it skips it.
    void drop() {
        publish_result([this] { dropped_ = true; });
    }

private:
    // True for the first thread to ask; a worker's ask fails once the work is dropped.
    bool claim(bool for_load) {
        bool mine = false;
        publish_result([&] {
            mine = !started_ && (for_load || !dropped_);
            started_ = true;
        });
        return mine;
    }
    void run_on_worker_thread(std::atomic<int64_t>* worker_us) {
        if (!claim(false)) return;
        const int64_t t0 = load_stats_thread_cpu_us();
        Result r = decode_();
        if (worker_us) *worker_us += load_stats_thread_cpu_us() - t0;
        // Two pointers, which the function object holds without an allocation.
        publish_result([this, &r] {
            result_ = std::move(r);
            done_ = true;
        });
    }

    Decode decode_;
    Result result_{};
    bool started_ = false;  // these three under the pool's lock
    bool done_ = false;
    bool dropped_ = false;
};

// Embedded files decoding or decoded ahead, by path, until a load takes them or the start-up
// drops them. The caller's thread's alone: a worker sees only its own work.
template <typename Result>
class PendingDecodes {
public:
    using Decode = Result (*)(const EmbeddedFile& file, const std::string& path);

    // Queues path's decode for a worker, unless it is queued already or not an embedded file.
    void queue(const std::string& path, Decode decode, std::atomic<int64_t>* worker_us) {
        EmbeddedFile file;  // looked up here: the store is the caller's thread's
        if (works_.count(path) || !embedded_file_of(path, file)) return;
        works_[path] = AheadWork<Result>::queue([decode, file, path] { return decode(file, path); }, worker_us);
    }

    // The result for path: taken from its work queued ahead, else decode_now().
    template <typename DecodeNow>
    Result take(const std::string& path, DecodeNow decode_now) {
        auto it = works_.find(path);
        if (it == works_.end()) return decode_now();
        std::shared_ptr<AheadWork<Result>> work = std::move(it->second);
        works_.erase(it);
        return work->take();
    }

    // Forgets every result no load took; a job still running frees its result when it ends.
    void drop_all() {
        for (auto& entry : works_) entry.second->drop();
        works_.clear();
    }

private:
    std::map<std::string, std::shared_ptr<AheadWork<Result>>> works_;
};
