// platform/loading owns the worker threads, decoding ahead at start-up, spare-time step costs, load totals.
//
// The loading layer's worker threads: decoding jobs run beside the game's one thread
// (pictures, sounds and music at start-up). The game never runs on them; a job touches
// only what it was handed and reports through its own state under the pool's lock.
//
// Jobs are taken first in, first out, urgent ones first. A thread that waits for a result
// helps with urgent jobs only (parts of work someone already waits for): a wait never runs
// an unrelated job that may take far longer than the result it waits for. Work that a
// waiter needs and no worker has started yet is the waiter's to take (see the loads).
#pragma once
#include <functional>

// Threads the pool runs (at most 4, fewer on smaller machines; 0 runs every job at once
// on the caller). They start with the first job and run at a lower priority (niceness 10),
// so frames shown beside the decoding keep their times. Each is named "glint-worker".
int worker_count();

// While any hold is on no worker thread starts: queued jobs wait. For a stretch in which
// the process may fork, as a child forked while a worker holds a lock (the allocator's)
// would wait on it for ever. Each stretch has its own hold, released by whoever ends it
// (a release of a hold that is off does nothing). Call hold_workers before the first job
// (it does nothing once the threads run); meanwhile no wait may need a queued job that no
// one else runs.
enum class WorkerHold : unsigned {
    video_start = 1,  // SDL's video start
    audio_open = 2,   // the audio output's open
};
void hold_workers(WorkerHold why);
void release_workers(WorkerHold why);

// Queues job for a worker thread; an urgent job (a part of work someone already waits
// for) goes before the others.
void run_on_worker(std::function<void()> job, bool urgent = false);

// Waits until ready() holds, running queued urgent jobs meanwhile. ready is called with the
// pool's lock held, so it may read what jobs publish through publish_result.
void wait_for_workers(const std::function<bool()>& ready);

// Claims work that a worker or the thread waiting for it may run, whoever comes first: true
// for the first caller while the work is not dropped. Both flags are read and written under
// the pool's lock.
bool claim_work(bool& started, const bool& dropped);

// Runs change with the pool's lock held and wakes every waiter: the way a job publishes
// its result (a flag or a count that a wait_for_workers condition reads).
void publish_result(const std::function<void()>& change);

// Runs test with the pool's lock held and returns its answer, without waiting: the way the
// caller's thread looks at what jobs have published so far.
bool check_published(const std::function<bool()>& test);
