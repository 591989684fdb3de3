// platform/loading owns the worker threads, decoding ahead at start-up, decode buffers, load totals.
//
// The loading layer's worker threads run decoding jobs beside the game's one thread
// (pictures, sounds and music at start-up). The game never runs on them; a job touches only
// what it was handed and reports through its own state under the pool's lock. The rules:
// - Threads: two fewer than the cores this process may use, at least one, at most four; none
//   on a single core, where every job runs at once on its caller. The two cores left keep the
//   frames' threads (the game's, the renderer's, the X server's) on time beside the decoding.
//   They start with the first job, at the usual priority, so that where other programs keep
//   every core busy the decoding still gets its share. Each is named "glint-worker".
// - Jobs are taken first in, first out, urgent ones first: parts of work someone already
//   waits for, and memory to give back.
// - A thread that waits for a result runs queued urgent jobs meanwhile, never an ordinary
//   one, which may take far longer than the result it waits for.
// - While any hold is on, no thread starts and queued jobs wait.
// - At exit, queued ordinary jobs are dropped; urgent and running ones finish, and the
//   threads are joined.
#pragma once
#include <functional>

// Threads the pool runs (0: every job runs at once on its caller).
int worker_count();

// Queues job for a worker thread; an urgent job goes before the others.
void run_on_worker(std::function<void()> job, bool urgent = false);

// Waits until ready() holds, running queued urgent jobs meanwhile. ready is called with the
// pool's lock held, so it may read what jobs publish through publish_result.
void wait_for_workers(const std::function<bool()>& ready);

// Runs change with the pool's lock held and wakes every waiter: the way a job publishes
// its result (a flag or a count that a wait_for_workers condition reads).
void publish_result(const std::function<void()>& change);

// Runs test with the pool's lock held and returns its answer, without waiting: the way the
// caller's thread looks at what jobs have published so far.
bool check_published(const std::function<bool()>& test);

// A hold is for a stretch in which the process may fork, as a child forked while a worker
// holds a lock (the allocator's) would wait on it for ever. Each stretch has its own hold,
// released by whoever ends it (a release of a hold that is off does nothing). Call
// hold_workers before the first job (it does nothing once the threads run); meanwhile no
// wait may need a queued job that no one else runs.
enum class WorkerHold : unsigned {
    video_start = 1,  // SDL's video start
    audio_open = 2,   // the audio output's open
};
void hold_workers(WorkerHold why);
void release_workers(WorkerHold why);
