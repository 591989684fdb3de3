#include "platform/loading/workers.h"

#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace {
constexpr int MAX_WORKERS = 4;  // decoding threads at most
constexpr int WORKER_NICENESS = 10;  // workers yield the cores to the game's frames
constexpr const char* WORKER_THREAD_NAME = "glint-worker";  // as ps and top show them

struct Job {
    std::function<void()> run;
    bool urgent = false;  // urgent jobs stand before every other one in the queue
};

struct Pool {
    std::mutex lock;
    std::condition_variable changed;       // a job queued, finished or published
    std::deque<Job> jobs;
    std::vector<std::thread> threads;      // those that take jobs
    int wanted = 0;                        // threads the pool runs
    unsigned holds = 0;                    // WorkerHold bits: no thread starts while any is on
    bool stopping = false;

    Pool() {
        // One a core this process may use, up to four: the game's thread mostly waits for
        // frame times while they work.
        int cores = static_cast<int>(std::thread::hardware_concurrency());
        cpu_set_t allowed;
        if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) cores = CPU_COUNT(&allowed);
        wanted = std::clamp(cores, 1, MAX_WORKERS);
    }
    // At exit: queued jobs are dropped but for urgent ones, the parts of work a running job
    // waits for; running jobs finish.
    ~Pool() {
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
        for (int i = 0; i < wanted; ++i) threads.emplace_back([this] { work(); });
    }
    void work() {
        // Lower priority for this thread only, so frames shown meanwhile stay on time. Not
        // the idle class: where other programs keep every core busy it gets next to no
        // time, and a load waiting for its job would wait minutes.
        setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), WORKER_NICENESS);
        pthread_setname_np(pthread_self(), WORKER_THREAD_NAME);
        std::unique_lock<std::mutex> g(lock);
        for (;;) {
            changed.wait(g, [&] { return stopping || !jobs.empty(); });
            if (stopping && jobs.empty()) return;
            std::function<void()> job = std::move(jobs.front().run);
            jobs.pop_front();
            g.unlock();
            job();
            g.lock();
            changed.notify_all();
        }
    }
};

Pool& pool() {
    static Pool p;
    return p;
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
        if (urgent) p.jobs.push_front({std::move(job), true});
        else p.jobs.push_back({std::move(job), false});
        p.start_threads();
    }
    p.changed.notify_all();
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

void wait_for_workers(const std::function<bool()>& ready) {
    Pool& p = pool();
    std::unique_lock<std::mutex> g(p.lock);
    while (!ready()) {
        if (!p.jobs.empty() && p.jobs.front().urgent) {
            std::function<void()> job = std::move(p.jobs.front().run);
            p.jobs.pop_front();
            g.unlock();
            job();
            g.lock();
            p.changed.notify_all();
            continue;
        }
        p.changed.wait(g);
    }
}

bool claim_work(bool& started, const bool& dropped) {
    std::lock_guard<std::mutex> g(pool().lock);
    const bool mine = !started && !dropped;
    started = true;
    return mine;
}

bool check_published(const std::function<bool()>& test) {
    std::lock_guard<std::mutex> g(pool().lock);
    return test();
}

void publish_result(const std::function<void()>& change) {
    Pool& p = pool();
    {
        std::lock_guard<std::mutex> g(p.lock);
        change();
    }
    p.changed.notify_all();
}
