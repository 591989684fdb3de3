#include "platform/system/system.h"

#include <malloc.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <thread>

#include "platform/files/stream.h"
#include "platform/system/address_sanitizer.h"

extern char** environ;

bool open_web_address(const std::string& url) {
    // The address goes to the opener as one argument: no shell ever sees it, and an
    // address that could pass for an option is refused.
    if (url.empty() || url[0] == '-') return false;
    const char* argv[] = {"xdg-open", url.c_str(), nullptr};
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char**>(argv), environ);
    if (rc != 0) return false;
    // The opener may run as long as the browser does: a thread of its own waits for it,
    // so it leaves no zombie behind and the game never blocks.
    std::thread([pid] {
        while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

void console_line(const std::string& text) {
    Stream& out = standard_output();
    out.write_text(text);
    out.write_text("\r\n");
    out.flush();
}

#if GLINT_ADDRESS_SANITIZER
// Under AddressSanitizer every block comes from the sanitizer's own heap, and glibc's is
// never set up: its first call sets it up with no lock, so two threads giving back at
// once (the decoding's worker and the start-up's end) trimmed a heap half made.
void give_back_free_heap() {}
void keep_freed_heap_for_reuse() {}
#else
void give_back_free_heap() { malloc_trim(0); }

void keep_freed_heap_for_reuse() {
    // malloc's own rule would settle on this only after some large free.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
}
#endif

namespace {
std::atomic<void (*)(int)> g_work_before_end{nullptr};

[[noreturn]] void end_now_with_line(int status, std::initializer_list<const char*> pieces, bool do_work) {
    constexpr size_t LINE_SIZE = 1024;  // the longest line written
    static std::atomic<bool> ending{false};
    if (ending.exchange(true)) {
        for (;;) pause();
    }
    char line[LINE_SIZE];
    size_t n = 0;
    for (const char* piece : pieces)
        for (; *piece && n < sizeof line - 1; ++piece) line[n++] = *piece;
    line[n++] = '\n';
    for (size_t at = 0; at < n;) {
        const ssize_t wrote = write(STDERR_FILENO, line + at, n - at);
        if (wrote <= 0) break;
        at += static_cast<size_t>(wrote);
    }
    if (do_work)
        if (void (*work)(int) = g_work_before_end.load()) work(status);
    std::_Exit(status);
}
}  // namespace

void set_work_before_end(void (*work)(int status)) { g_work_before_end = work; }

void end_with_line(int status, std::initializer_list<const char*> pieces) { end_now_with_line(status, pieces, true); }

void end_with_line_from_signal(int status, std::initializer_list<const char*> pieces) {
    end_now_with_line(status, pieces, false);
}
