#include "platform/loading/workers.h"

#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/loading/load_stats.h"

namespace {
constexpr int MAX_WORKERS = 4;  // decoding threads at most
constexpr int WORKER_NICENESS = 10;  // workers after the start-up's decoding
constexpr const char* WORKER_THREAD_NAME = "glint-worker";  // as ps and top show them
// A waiter looks at the idle-class workers' progress over this long: less than a quarter
// of it in CPU time between them, and they count as getting no time.
constexpr auto STARVED_WINDOW = std::chrono::milliseconds(10);

struct Job {
    std::function<void()> run;
    bool urgent = false;     // urgent jobs stand before every other one in the queue
    bool from_idle = false;  // queued by an idle-class worker: a part of its own job
};

thread_local bool t_idle_worker = false;  // this thread is a worker in the idle class

int64_t cpu_ns_of(clockid_t clock) {
    timespec t{};
    if (clock_gettime(clock, &t) != 0) return -1;
    return static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

struct Pool {
    std::mutex lock;
    std::condition_variable changed;       // a job queued, finished or published
    std::deque<Job> jobs;
    std::vector<std::thread> threads;      // those that take jobs
    std::vector<std::thread> retired;      // idle-class threads, ending after their last job
    std::vector<clockid_t> idle_clocks;    // CPU clocks of the idle-class threads running
    int wanted = 0;                        // threads the pool runs
    unsigned holds = 0;                    // WorkerHold bits: no thread starts while any is on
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
    // waits for; running jobs finish. The exit does not wait for idle-class threads, which
    // on cores other programs keep busy could take minutes: their jobs are decodes no one
    // needs any more, and the pool stays for them till the process is gone.
    void stop() {
        {
            std::lock_guard<std::mutex> g(lock);
            stopping = true;
            jobs.erase(std::remove_if(jobs.begin(), jobs.end(), [](const Job& j) { return !j.urgent; }),
                       jobs.end());
        }
        changed.notify_all();
        for (std::thread& t : threads) {
            if (idle_class) t.detach();
            else t.join();
        }
        for (std::thread& t : retired) t.detach();
    }
    // With the lock held: the threads start unless they run or are held. A thread takes the
    // class of the one that starts it, so an idle-class one starts none once they should
    // run at the usual priority (the jobs wait for the next start from another thread).
    void start_threads() {
        if (holds != 0 || stopping || !threads.empty() || (!idle_class && t_idle_worker)) return;
        for (int i = 0; i < wanted; ++i) {
            threads.emplace_back([this, g = generation, idle = idle_class] { work(g, idle); });
            // Named here: an idle-class thread may wait long for the time to do it itself.
            pthread_setname_np(threads.back().native_handle(), WORKER_THREAD_NAME);
        }
    }
    // An idle-class thread takes no urgent job of another thread's: whoever waits for it
    // might then wait on a thread that gets no time.
    static bool may_take(const Job& j, bool idle) { return !idle || !j.urgent || j.from_idle; }
    // With the lock held: the first job a thread of this kind may take, urgent ones only
    // when asked.
    std::deque<Job>::iterator next_job(bool idle, bool urgent_only) {
        return std::find_if(jobs.begin(), jobs.end(),
                            [&](const Job& j) { return (j.urgent || !urgent_only) && may_take(j, idle); });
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
    // With the lock held: the idle-class threads' CPU time between them so far.
    int64_t idle_cpu_ns() const {
        int64_t sum = 0;
        for (clockid_t c : idle_clocks) sum += std::max<int64_t>(cpu_ns_of(c), 0);
        return sum;
    }
    void work(int my_generation, bool idle) {
        // The start-up's decoding runs in the idle class: any other thread that wants a core
        // gets it at once (the frames', the renderer's, the X server's), which a niceness
        // does not promise. Where other programs keep every core busy such a thread gets next
        // to no time, so a load waiting for its job does the work itself (see
        // wait_unless_starved), and the threads that follow the start-up run at niceness 10.
        sched_param none{};
        const bool in_idle = idle && sched_setscheduler(0, SCHED_IDLE, &none) == 0;
        if (!in_idle) setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), WORKER_NICENESS);
        t_idle_worker = in_idle;
        clockid_t clock{};
        const bool clocked = in_idle && pthread_getcpuclockid(pthread_self(), &clock) == 0;
        std::unique_lock<std::mutex> g(lock);
        if (clocked) idle_clocks.push_back(clock);
        for (;;) {
            changed.wait(g, [&] {
                return stopping || generation != my_generation || next_job(in_idle, false) != jobs.end();
            });
            auto it = next_job(in_idle, false);
            if (generation != my_generation || it == jobs.end()) break;
            run_job(g, it);
        }
        if (clocked) idle_clocks.erase(std::find(idle_clocks.begin(), idle_clocks.end(), clock));
        changed.notify_all();
    }
};

// Never freed (idle-class threads may still run as the process ends); stopped at exit.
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
        Job j{std::move(job), urgent, urgent && t_idle_worker};
        if (urgent) p.jobs.push_front(std::move(j));
        else p.jobs.push_back(std::move(j));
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
        auto it = p.next_job(t_idle_worker, true);
        if (it != p.jobs.end()) {
            p.run_job(g, it);
            continue;
        }
        p.changed.wait(g);
    }
}

bool wait_unless_starved(const std::function<bool()>& ready, const WorkClaim& claim) {
    Pool& p = pool();
    std::unique_lock<std::mutex> g(p.lock);
    auto window_start = std::chrono::steady_clock::now();
    int64_t cpu_at_start = p.idle_cpu_ns();
    while (!ready()) {
        auto it = p.next_job(t_idle_worker, true);
        if (it != p.jobs.end()) {
            p.run_job(g, it);
            continue;
        }
        if (!claim.idle || t_idle_worker) {
            p.changed.wait(g);
            continue;
        }
        p.changed.wait_for(g, STARVED_WINDOW / 2);
        if (ready()) break;
        const auto now = std::chrono::steady_clock::now();
        if (now - window_start < STARVED_WINDOW) continue;
        const int64_t cpu = p.idle_cpu_ns();
        const auto quarter = std::chrono::duration_cast<std::chrono::nanoseconds>(now - window_start) / 4;
        if (cpu - cpu_at_start < quarter.count()) return false;
        window_start = now;
        cpu_at_start = cpu;
    }
    return true;
}

bool claim_work(WorkClaim& claim, const bool& dropped) {
    std::lock_guard<std::mutex> g(pool().lock);
    const bool mine = !claim.started && !dropped;
    if (mine) claim.idle = t_idle_worker;
    claim.started = true;
    return mine;
}

void take_work(WorkClaim& claim, const bool& dropped, const bool& done, const std::function<void()>& run) {
    if (claim_work(claim, dropped)) {
        run();
    } else if (!wait_unless_starved([&] { return done; }, claim)) {
        add_decoded_again();
        run();
    }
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
