#include "platform/loading/workers.h"

#include <pthread.h>
#include <sched.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace {
constexpr int MAX_WORKERS = 4;         // decoding threads at most
constexpr int CORES_LEFT_FREE = 2;     // cores kept for the frames' threads
constexpr const char* WORKER_THREAD_NAME = "glint-worker";  // as ps and top show them

struct Job {
    std::function<void()> run;
    bool urgent = false;  // urgent jobs stand before every other one in the queue
};

struct Pool {
    std::mutex lock;
    std::condition_variable changed;  // a job queued, finished or published
    std::deque<Job> jobs;
    std::vector<std::thread> threads;
    int wanted = 0;                   // threads the pool runs
    unsigned holds = 0;               // WorkerHold bits: no thread starts while any is on
    bool stopping = false;

    Pool() {
        int cores = static_cast<int>(std::thread::hardware_concurrency());
        cpu_set_t allowed;
        if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) cores = CPU_COUNT(&allowed);
        wanted = cores <= 1 ? 0 : std::clamp(cores - CORES_LEFT_FREE, 1, MAX_WORKERS);
    }
    // At exit: queued jobs are dropped but for urgent ones, the parts of work a running job
    // waits for; running jobs finish.
    void stop() {
        {
            std::lock_guard<std::mutex> g(lock);
            stopping = true;
            jobs.erase(std::remove_if(jobs.begin(), jobs.end(), [](const Job& j) { return !j.urgent; }),
                       jobs.end());
        }
        changed.notify_all();
        for (std::thread& t : threads) t.join();
    }
    // With the lock held: the threads start unless they run or are held.
    void start_threads() {
        if (holds != 0 || stopping || !threads.empty()) return;
        for (int i = 0; i < wanted; ++i) {
            // A thread the system cannot give (its stack is memory too) is done without:
            // with none, the next job tries again, and loads run their own work meanwhile.
            try {
                threads.emplace_back([this] { work(); });
            } catch (const std::system_error&) {
                break;
            }
            pthread_setname_np(threads.back().native_handle(), WORKER_THREAD_NAME);
        }
    }
    // With the lock held: runs the job at it with the lock let go meanwhile.
    void run_job(std::unique_lock<std::mutex>& g, std::deque<Job>::iterator it) {
        std::function<void()> job = std::move(it->run);
        jobs.erase(it);
        g.unlock();
        job();
        g.lock();
        changed.notify_all();
    }
    void work() {
        std::unique_lock<std::mutex> g(lock);
        for (;;) {
            changed.wait(g, [&] { return stopping || !jobs.empty(); });
            if (jobs.empty()) break;
            run_job(g, jobs.begin());
        }
    }
};

// Never freed (a job may still be finishing as the process ends); stopped at exit.
Pool& pool() {
    static Pool* const p = new Pool;
    static const struct Stopper {
        ~Stopper() { p->stop(); }
    } stopper;
    return *p;
}
}  // namespace

int worker_count() { return pool().wanted; }

void run_on_worker(std::function<void()> job, bool urgent) {
    Pool& p = pool();
    if (p.wanted == 0) {
        job();
        return;
    }
    {
        std::lock_guard<std::mutex> g(p.lock);
        if (p.stopping && !urgent) return;  // the process is ending
        Job j{std::move(job), urgent};
        if (urgent) p.jobs.push_front(std::move(j));
        else p.jobs.push_back(std::move(j));
        p.start_threads();
    }
    p.changed.notify_all();
}

void wait_for_workers(const std::function<bool()>& ready) {
    Pool& p = pool();
    std::unique_lock<std::mutex> g(p.lock);
    while (!ready()) {
        if (!p.jobs.empty() && p.jobs.front().urgent) {
            p.run_job(g, p.jobs.begin());
            continue;
        }
        p.changed.wait(g);
    }
}

void publish_result(const std::function<void()>& change) {
    Pool& p = pool();
    {
        std::lock_guard<std::mutex> g(p.lock);
        change();
    }
    p.changed.notify_all();
}

bool check_published(const std::function<bool()>& test) {
    std::lock_guard<std::mutex> g(pool().lock);
    return test();
}

void hold_workers(WorkerHold why) {
    Pool& p = pool();
    std::lock_guard<std::mutex> g(p.lock);
    if (p.threads.empty()) p.holds |= static_cast<unsigned>(why);
}

void release_workers(WorkerHold why) {
    Pool& p = pool();
    {
        std::lock_guard<std::mutex> g(p.lock);
        const unsigned bit = static_cast<unsigned>(why);
        if ((p.holds & bit) == 0) return;
        p.holds &= ~bit;
        if (!p.jobs.empty()) p.start_threads();
    }
    p.changed.notify_all();
}
