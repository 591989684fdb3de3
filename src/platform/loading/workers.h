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
// on the caller). They start with the first job, in the idle class, so frames shown beside
// the start-up's decoding keep their times; after end_idle_class_workers new ones take the
// jobs at a lower priority (niceness 10). Each is named "glint-worker".
int worker_count();

// The idle-class threads leave once their job, if any, is done; later jobs start threads
// at niceness 10. The start-up calls it once its decoding ahead is over.
void end_idle_class_workers();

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

// Who took a piece of work, written under the pool's lock.
struct WorkClaim {
    bool started = false;  // a worker or the thread waiting for it took the work
    bool idle = false;     // that was a worker in the idle class
};

// Claims work that a worker or the thread waiting for it may run, whoever comes first: true
// for the first caller while the work is not dropped. Both are read and written under the
// pool's lock.
bool claim_work(WorkClaim& claim, const bool& dropped);

// Waits as wait_for_workers does, unless the claim is an idle-class worker's and those get
// no time (other programs keep every core busy): false then, and the caller does the work
// itself.
bool wait_unless_starved(const std::function<bool()>& ready, const WorkClaim& claim);

// For a load that needs the work's result now: runs it here unless someone has started it,
// waits for whoever has, or runs it here as well where that is a starved idle-class worker.
// run publishes the result unless done holds already (the other one may finish first).
void take_work(WorkClaim& claim, const bool& dropped, const bool& done, const std::function<void()>& run);

// Runs change with the pool's lock held and wakes every waiter: the way a job publishes
// its result (a flag or a count that a wait_for_workers condition reads).
void publish_result(const std::function<void()>& change);

// Runs test with the pool's lock held and returns its answer, without waiting: the way the
// caller's thread looks at what jobs have published so far.
bool check_published(const std::function<bool()>& test);
