#include "platform/loading/workers.h"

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

struct Job {
    std::function<void()> run;
    bool urgent = false;  // urgent jobs stand before every other one in the queue
};

struct Pool {
    std::mutex lock;
    std::condition_variable changed;       // a job queued, finished or published
    std::deque<Job> jobs;
    std::vector<std::thread> threads;      // those that take jobs
    std::vector<std::thread> retired;      // idle-class threads, ending after their last job
    int wanted = 0;                        // threads the pool runs
    bool held = false;                     // no thread starts (jobs wait in the queue)
    bool idle_class = true;                // threads started now run in the idle class
    bool stopping = false;
    int generation = 0;                    // threads of an older one leave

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
        for (std::thread& t : retired) t.join();
    }
    // With the lock held: the threads start unless they run or are held. A thread takes the
    // class of the one that starts it, so an idle-class one starts none once they should
    // run at the usual priority (the jobs wait for the next start from another thread).
    void start_threads() {
        if (held || stopping || !threads.empty() || (!idle_class && sched_getscheduler(0) == SCHED_IDLE)) return;
        for (int i = 0; i < wanted; ++i) threads.emplace_back([this, g = generation, idle = idle_class] { work(g, idle); });
    }
    void work(int my_generation, bool idle) {
        // Lower priority for this thread only, so frames shown meanwhile stay on time. In the
        // idle class any other thread that wants a core gets it at once, on the core of its
        // choice: the renderer's threads, the X server and the game's thread never wait for a
        // decoder's turn to end, which a mere niceness does not promise.
        sched_param none{};
        if (!idle || sched_setscheduler(0, SCHED_IDLE, &none) != 0)
            setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), WORKER_NICENESS);
        std::unique_lock<std::mutex> g(lock);
        for (;;) {
            changed.wait(g, [&] { return stopping || generation != my_generation || !jobs.empty(); });
            if (generation != my_generation || (stopping && jobs.empty())) return;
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

void hold_workers() {
    Pool& p = pool();
    std::lock_guard<std::mutex> g(p.lock);
    if (p.threads.empty()) p.held = true;
}

void release_workers() {
    Pool& p = pool();
    {
        std::lock_guard<std::mutex> g(p.lock);
        if (!p.held) return;
        p.held = false;
        if (!p.jobs.empty()) p.start_threads();
    }
    p.changed.notify_all();
}

void end_idle_class_workers() {
    Pool& p = pool();
    {
        std::lock_guard<std::mutex> g(p.lock);
        if (!p.idle_class) return;
        p.idle_class = false;
        ++p.generation;  // each leaves once its job, if any, is done
        for (std::thread& t : p.threads) p.retired.push_back(std::move(t));
        p.threads.clear();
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
