// platform/system owns OS services (browser, console), the clock, the seeded random generator, degree trig.
//
// Small services of the operating system.
#pragma once
#include <string>

// Asks the desktop to open a web address in the default browser (xdg-open, started
// directly, never through a shell). Returns false when the opener could not be started.
bool open_web_address(const std::string& url);

// Writes text and CR LF to standard output and flushes it.
void console_line(const std::string& text);
