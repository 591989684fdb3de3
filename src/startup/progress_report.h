// A line per presented frame for the tests that drive the real program from outside, so
// they can wait for what the program has done rather than for a time: "<frame> <screen>"
// and LF, the frame being presented_frame_count() and the screen "start", "title" or
// "game". Off unless GLINT_PROGRESS_FD names a pipe the program inherited; then each
// line goes to it without waiting (a line that does not fit is dropped; a closed reader
// ends the report). Nothing else is ever opened or run for it.
#pragma once

// Takes the pipe named by GLINT_PROGRESS_FD (the decimal number of an open pipe above the
// standard streams), keeps it from child processes, drops the variable and hooks the
// frame presentation. Does nothing when the variable is unset or names no open pipe.
void progress_report_open();
// The screen the next frames report; a string literal.
void progress_report_screen(const char* screen);
