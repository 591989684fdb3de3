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

#include "platform/system/system.h"

namespace {
constexpr size_t BYTES_PER_MB = 1000 * 1000;
constexpr int LIMIT_TEXT_SIZE = 64;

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

// " (N MB)" into text when the failure knows its size, else empty. Allocates nothing.
void size_of(const std::bad_alloc& cause, char (&text)[LIMIT_TEXT_SIZE]) {
    text[0] = '\0';
    const auto* sized = dynamic_cast<const AllocationFailed*>(&cause);
    if (!sized) return;
    const size_t bytes = sized->bytes();
    if (bytes < BYTES_PER_MB) std::snprintf(text, sizeof text, " (%zu KB)", (bytes + 999) / 1000);
    else std::snprintf(text, sizeof text, " (%zu MB)", (bytes + BYTES_PER_MB / 2) / BYTES_PER_MB);
}

// Megabytes in decimal, written into text; returns where they start. Safe in a signal handler.
const char* megabytes(size_t bytes, char (&text)[LIMIT_TEXT_SIZE]) {
    char* at = text + sizeof text - 1;
    *at = '\0';
    size_t n = bytes / BYTES_PER_MB;
    do {
        *--at = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n > 0);
    return at;
}

// Ends the program with "out of memory while " + the stage + " (" + what + joiner + "L of N
// MB of the address-space limit left)". Safe in a signal handler, when told it is in one.
[[noreturn]] void end_with_space_left(const char* what, const char* joiner, bool in_signal_handler) {
    char left[LIMIT_TEXT_SIZE], limit[LIMIT_TEXT_SIZE];
    const std::initializer_list<const char*> pieces = {
        "out of memory while ", g_stage.load(), " (", what, joiner, megabytes(address_space_left(), left),
        " of ", megabytes(address_space_limit(), limit), " MB of the address-space limit left)"};
    if (in_signal_handler) end_with_line_from_signal(OUT_OF_MEMORY_EXIT_STATUS, pieces);
    end_with_line(OUT_OF_MEMORY_EXIT_STATUS, pieces);
}

// Under the limit with little left, the crash is taken as the shortage; else it goes on
// as it was: the handler is reset, and the signal comes again once this returns.
void on_crash(int sig) {
    if (!address_space_short()) {
        raise(sig);
        return;
    }
    end_with_space_left(sig == SIGSEGV ? "SIGSEGV" : sig == SIGBUS ? "SIGBUS" : "SIGABRT", " with ", true);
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

void end_out_of_memory_decoding(const std::string& path, const std::bad_alloc& cause) {
    const size_t cut = path.find("::");
    char size[LIMIT_TEXT_SIZE];
    size_of(cause, size);
    end_with_line(OUT_OF_MEMORY_EXIT_STATUS,
                  {"out of memory: could not decode ", path.c_str() + (cut == std::string::npos ? 0 : cut + 2), size});
}

void end_out_of_memory(const std::bad_alloc& cause) {
    char size[LIMIT_TEXT_SIZE];
    size_of(cause, size);
    end_with_line(OUT_OF_MEMORY_EXIT_STATUS, {"out of memory while ", g_stage.load(), size});
}

void end_out_of_memory_while(const std::string& detail) { end_with_space_left(detail.c_str(), ", with ", false); }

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
