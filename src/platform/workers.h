// The loading layer's worker threads: decoding jobs run beside the game's one thread
// (pictures, sounds and music at start-up). The game never runs on them; a job touches
// only what it was handed and reports through its own state under the pool's lock.
//
// Jobs are taken first in, first out. A thread that waits for a result helps: while its
// result is not ready it runs queued jobs itself, so nothing waits behind a queue that no
// one works on.
#pragma once
#include <functional>

// Threads the pool runs (at most 4, fewer on smaller machines; 0 runs every job at once
// on the caller).
int worker_count();

// Queues job for a worker thread; an urgent job (a part of work someone already waits
// for) goes before the others.
void run_on_worker(std::function<void()> job, bool urgent = false);

// Waits until ready() holds, running queued jobs meanwhile. ready is called with the pool's
// lock held, so it may read what jobs publish through publish_result.
void wait_for_workers(const std::function<bool()>& ready);

// Runs change with the pool's lock held and wakes every waiter: the way a job publishes
// its result (a flag or a count that a wait_for_workers condition reads).
void publish_result(const std::function<void()>& change);
