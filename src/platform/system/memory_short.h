// What the program does when it cannot get the memory it needs: it ends at once with one
// line on standard error that starts "out of memory" and says what could not be had, and
// exit status 255, as when no display opens; never with a signal.
//
// The usual shortage is an address-space limit (RLIMIT_AS, `ulimit -v`). Under one, some
// libraries do not check what their allocations return (the GL driver writes through the
// null it was given): a crash that comes while the address space is nearly used up is
// taken as that shortage and ends the program the same way.
#pragma once
#include <cstddef>
#include <new>
#include <string>

constexpr int OUT_OF_MEMORY_EXIT_STATUS = 255;

// A failed allocation that knows its size.
class AllocationFailed : public std::bad_alloc {
public:
    explicit AllocationFailed(size_t bytes) : bytes_(bytes) {}
    size_t bytes() const { return bytes_; }
    const char* what() const noexcept override { return "allocation failed"; }

private:
    size_t bytes_;
};

// What the program is doing, for the lines that have nothing closer to tell: a string
// literal ("starting up" from the start, "opening the display", "playing"). Returns the
// one it replaces.
const char* set_memory_stage(const char* doing);

// Ends the program with "out of memory: could not decode " + the file's name (its path
// without the source: "incbin::gfx/a.png" is "gfx/a.png"), then " (N MB)" (" (N KB)" below
// a megabyte) when cause knows its size. Allocates nothing, so a decode's handler cannot throw.
[[noreturn]] void end_out_of_memory_decoding(const std::string& path, const std::bad_alloc& cause);
// Ends the program with "out of memory while " + the stage (and the size as above).
[[noreturn]] void end_out_of_memory(const std::bad_alloc& cause);
// Ends the program with "out of memory while " + the stage + " (" + detail + ", with L of N
// MB of the address-space limit left)".
[[noreturn]] void end_out_of_memory_while(const std::string& detail);

// Bytes of address space left under the process's limit; SIZE_MAX without a limit.
size_t address_space_left();
// Under an address-space limit, less than this left counts as nearly used up.
constexpr size_t ADDRESS_SPACE_SHORT_BYTES = size_t(256) << 20;
// True when the process runs under an address-space limit of which less than
// ADDRESS_SPACE_SHORT_BYTES is left.
bool address_space_short();

// A bad_alloc nothing catches, on any thread, ends the program as end_out_of_memory does; under
// an address-space limit, a SIGSEGV, SIGBUS or SIGABRT while it is nearly used up ends it with
// "out of memory while " + the stage + " (SIGSEGV with L of N MB of the address-space limit
// left)", status 255. Other crashes keep their signal.
void watch_for_memory_crashes();
