// What the process does before the program body: the standard streams 0, 1 and 2 are made
// sure to be open, any one found closed being opened on /dev/null before anything else
// opens a file (else the display's connection or a file would take its number, and what is
// written to the stream would go into it); under an address-space limit, a crash while it
// is nearly used up ends the program as memory that could not be had does
// (platform/system/memory_short.h); broken-pipe signals are ignored (a write to a
// closed pipe or socket fails instead of ending the process) and the working directory
// becomes the application directory, the folder that holds the executable. If that folder
// cannot be entered, the working directory stays the one at launch. A test that drives the
// program from outside gets its progress report (progress_report.h).
#pragma once
#include <string>

void prepare_process();
// The first step of prepare_process: each of the standard streams that is closed is opened
// on /dev/null (input for reading, output and errors for writing).
void open_standard_streams();

// The folder part of an executable's path: everything before its last "/" ("/" for a
// file in the root, empty when the path has no "/").
std::string application_folder(const std::string& executable_path);
