// What the process does before the program body: broken-pipe signals are ignored (a
// write to a closed pipe or socket fails instead of ending the process) and the working
// directory becomes the application directory, the folder that holds the executable. If
// that folder cannot be entered, the working directory stays the one at launch. A test that
// drives the program from outside gets its progress report (progress_report.h).
#pragma once
#include <string>

void prepare_process();

// The folder part of an executable's path: everything before its last "/" ("/" for a
// file in the root, empty when the path has no "/").
std::string application_folder(const std::string& executable_path);
