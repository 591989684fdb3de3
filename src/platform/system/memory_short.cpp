#include "platform/system/memory_short.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <initializer_list>

namespace {
constexpr size_t BYTES_PER_MB = 1000 * 1000;
constexpr int LIMIT_TEXT_SIZE = 96;  // room for a line's last part
constexpr size_t LINE_SIZE = 1024;  // the longest line written

std::atomic<const char*> g_stage{"starting up"};

// The limit in bytes, 0 without one. Safe in a signal handler.
size_t address_space_limit() {
    rlimit r{};
    if (getrlimit(RLIMIT_AS, &r) != 0 || r.rlim_cur == RLIM_INFINITY) return 0;
    return static_cast<size_t>(r.rlim_cur);
}

// The process's address space in use, from /proc/self/statm; 0 when unknown. Safe in a
// signal handler: no allocation, no buffered reading.
size_t address_space_used() {
    const int fd = open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return 0;
    char text[64];
    const ssize_t n = read(fd, text, sizeof text - 1);
    close(fd);
    if (n <= 0) return 0;
    size_t pages = 0;
    for (ssize_t i = 0; i < n && text[i] >= '0' && text[i] <= '9'; ++i) pages = pages * 10 + (text[i] - '0');
    return pages * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

std::atomic<bool> g_ending{false};  // a thread is ending the program

// Writes the pieces as one line in one write and ends the program; a second thread that
// comes here meanwhile waits for the end. Safe in a signal handler.
[[noreturn]] void end_with_line(const char* first, const char* second = "", const char* third = "") {
    if (g_ending.exchange(true)) {
        for (;;) pause();
    }
    char line[LINE_SIZE];
    size_t n = 0;
    for (const char* piece : {first, second, third})
        for (; *piece && n < sizeof line - 1; ++piece) line[n++] = *piece;
    line[n++] = '\n';
    for (size_t at = 0; at < n;) {
        const ssize_t wrote = write(STDERR_FILENO, line + at, n - at);
        if (wrote <= 0) break;
        at += static_cast<size_t>(wrote);
    }
    std::_Exit(OUT_OF_MEMORY_EXIT_STATUS);
}

// " (N MB)" into text when the failure knows its size, else empty. Allocates nothing.
void size_of(const std::bad_alloc& cause, char (&text)[LIMIT_TEXT_SIZE]) {
    text[0] = '\0';
    const auto* sized = dynamic_cast<const AllocationFailed*>(&cause);
    if (!sized) return;
    const size_t bytes = sized->bytes();
    if (bytes < BYTES_PER_MB) std::snprintf(text, sizeof text, " (%zu KB)", (bytes + 999) / 1000);
    else std::snprintf(text, sizeof text, " (%zu MB)", (bytes + BYTES_PER_MB / 2) / BYTES_PER_MB);
}

// Writes n in decimal at the end of text (of size LIMIT_TEXT_SIZE). Safe in a signal handler.
void append_number(char* text, size_t n) {
    char digits[24];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n > 0);
    size_t at = 0;
    while (text[at]) ++at;
    while (count > 0 && at < LIMIT_TEXT_SIZE - 1) text[at++] = digits[--count];
    text[at] = '\0';
}

void append_text(char* text, const char* more) {
    size_t at = 0;
    while (text[at]) ++at;
    for (; *more && at < LIMIT_TEXT_SIZE - 1; ++more) text[at++] = *more;
    text[at] = '\0';
}

// "L of N MB of the address-space limit left" into text. Safe in a signal handler.
void space_left_text(char (&text)[LIMIT_TEXT_SIZE]) {
    text[0] = '\0';
    append_number(text, address_space_left() / BYTES_PER_MB);
    append_text(text, " of ");
    append_number(text, address_space_limit() / BYTES_PER_MB);
    append_text(text, " MB of the address-space limit left");
}

const char* signal_name(int sig) {
    switch (sig) {
    case SIGSEGV: return "SIGSEGV";
    case SIGBUS: return "SIGBUS";
    default: return "SIGABRT";
    }
}

// Under the limit with little left, the crash is taken as the shortage; else it goes on
// as it was: the handler is reset, and the signal comes again once this returns.
void on_crash(int sig) {
    if (!address_space_short()) {
        raise(sig);
        return;
    }
    char left[LIMIT_TEXT_SIZE] = " (";
    append_text(left, signal_name(sig));
    append_text(left, " with ");
    char space[LIMIT_TEXT_SIZE];
    space_left_text(space);
    append_text(left, space);
    append_text(left, ")");
    end_with_line("out of memory while ", g_stage.load(), left);
}

std::terminate_handler g_previous_terminate = nullptr;

// An exception nothing caught: a bad_alloc (thrown inside a library that cannot pass it on,
// say) ends the program as memory that could not be had does; anything else ends as before.
[[noreturn]] void on_terminate() {
    if (const std::exception_ptr current = std::current_exception()) {
        try {
            std::rethrow_exception(current);
        } catch (const std::bad_alloc& cause) {
            end_out_of_memory(cause);
        } catch (...) {
        }
    }
    if (g_previous_terminate) g_previous_terminate();
    std::abort();
}
}  // namespace

const char* set_memory_stage(const char* doing) { return g_stage.exchange(doing); }

std::string file_name_in(const std::string& path) {
    const size_t cut = path.find("::");
    return cut == std::string::npos ? path : path.substr(cut + 2);
}

void end_out_of_memory(const std::string& what, const std::bad_alloc& cause) {
    char size[LIMIT_TEXT_SIZE];
    size_of(cause, size);
    end_with_line("out of memory: ", what.c_str(), size);
}

void end_out_of_memory(const std::bad_alloc& cause) {
    char size[LIMIT_TEXT_SIZE];
    size_of(cause, size);
    end_with_line("out of memory while ", g_stage.load(), size);
}

void end_out_of_memory_while(const std::string& detail) {
    char space[LIMIT_TEXT_SIZE];
    space_left_text(space);
    end_with_line((std::string("out of memory while ") + g_stage.load() + " (" + detail + ", with " + space + ")").c_str());
}

size_t address_space_left() {
    const size_t limit = address_space_limit();
    if (limit == 0) return SIZE_MAX;
    const size_t used = address_space_used();
    return used < limit ? limit - used : 0;
}

bool address_space_short() { return address_space_left() < ADDRESS_SPACE_SHORT_BYTES; }

void watch_for_memory_crashes() {
    g_previous_terminate = std::set_terminate(on_terminate);
    if (address_space_limit() == 0) return;
    struct sigaction a {};
    a.sa_handler = on_crash;
    a.sa_flags = static_cast<int>(SA_RESETHAND);
    sigemptyset(&a.sa_mask);
    for (int sig : {SIGSEGV, SIGBUS, SIGABRT}) sigaction(sig, &a, nullptr);
}
