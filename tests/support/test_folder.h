// Each test process keeps its files in a temporary folder of its own: made under the
// system's temporary folder at the first use and removed, with all in it, when the process
// ends (after a failed test too). Tests run in parallel processes, from more than one
// checkout on a machine at once, so no test file has a fixed name outside it.
#pragma once
#include <string>

// This process's folder, made at the first call; empty when it could not be made.
const std::string& test_folder();
// A name in this process's folder.
std::string test_path(const std::string& name);
// This process's folder under base instead (a memory file system, say), made and removed
// the same way.
const std::string& test_folder_under(const std::string& base);
// Where screenshots a test keeps for looking at go: a folder of the build, made if missing.
std::string kept_screenshots_folder();
