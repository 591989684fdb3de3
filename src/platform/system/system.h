// platform/system owns OS services (browser, console, heap), the clock, the seeded random generator, degree trig.
//
// Small services of the operating system.
#pragma once
#include <initializer_list>
#include <string>

// Asks the desktop to open a web address in the default browser (xdg-open, started
// directly, never through a shell). Returns false when the opener could not be started.
bool open_web_address(const std::string& url);

// Writes text and CR LF to standard output and flushes it.
void console_line(const std::string& text);

// The heap gives back to the system the memory free in it.
void give_back_free_heap();

// From here on the heap keeps what it frees, up to blocks of 32 MiB, rather than giving it
// back: buffers freed and made again every frame (the GL driver's) are then reused rather
// than mapped, faulted in and unmapped again each time.
void keep_freed_heap_for_reuse();

// Work that end_with_line does between its line and the end: the display layer gives the
// screen its desktop mode back. It gets the end's status, must not come back into
// end_with_line and must end the process itself should it fail half way; null: none.
void set_work_before_end(void (*work)(int status));

// Writes the pieces as one line (a LF added) on standard error in one write, does the work
// before the end and ends the process at once with status, without the exit's clean-up; a
// second thread that comes here meanwhile waits for the end.
[[noreturn]] void end_with_line(int status, std::initializer_list<const char*> pieces);
// The same for a signal handler, which may have stopped the work's own calls half way: the
// work before the end is left out.
[[noreturn]] void end_with_line_from_signal(int status, std::initializer_list<const char*> pieces);
