// The test processes' own temporary folders (support/test_folder.h).
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/test_folder.h"

namespace {
namespace fs = std::filesystem;

pid_t dead_pid() {
    pid_t pid = ::fork();
    if (pid == 0) ::_exit(0);
    ::waitpid(pid, nullptr, 0);
    return pid;
}

// Runs body in a child process that then ends through exit() with the status body gives
// (1 stands for a failed test); returns what body wrote to its pipe and the status.
std::string in_child(int (*body)(int fd, const std::string& base), const std::string& base,
                     int& status) {
    int fds[2];
    if (::pipe(fds) != 0) return "";
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        const int code = body(fds[1], base);
        ::close(fds[1]);
        std::exit(code);
    }
    ::close(fds[1]);
    std::string got;
    char buf[512];
    ssize_t n;
    while ((n = ::read(fds[0], buf, sizeof buf)) > 0) got.append(buf, static_cast<size_t>(n));
    ::close(fds[0]);
    ::waitpid(pid, &status, 0);
    return got;
}

// Makes its folder under base, a file and a sub-folder in it, and passes the folder on.
int make_files_and_fail(int fd, const std::string& base) {
    const std::string& folder = test_folder_under(base);
    if (folder.empty()) return 3;
    fs::create_directories(folder + "/sub/deeper");
    std::ofstream(folder + "/sub/deeper/file.bin") << "bytes";
    if (::write(fd, folder.data(), folder.size()) != static_cast<ssize_t>(folder.size())) return 4;
    return 1;
}

int make_folder(int fd, const std::string& base) {
    const std::string& folder = test_folder_under(base);
    return !folder.empty() && ::write(fd, folder.data(), folder.size()) > 0 ? 0 : 3;
}
}  // namespace

TEST(TestFolder, EachProcessHasItsOwnRemovedAtItsEndEvenAfterAFailure) {
    const std::string& mine = test_folder();
    ASSERT_FALSE(mine.empty());
    EXPECT_TRUE(fs::is_directory(mine));
    EXPECT_EQ(fs::path(mine).parent_path(), fs::temp_directory_path());
    EXPECT_EQ(test_path("a.txt"), mine + "/a.txt");
    EXPECT_EQ(&test_folder(), &mine) << "one folder a process";

    const std::string base = test_path("base");
    fs::create_directories(base);
    std::ofstream(test_path("kept.txt")) << "mine";
    int status = 0;
    const std::string theirs = in_child(make_files_and_fail, base, status);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    ASSERT_EQ(WEXITSTATUS(status), 1);
    ASSERT_FALSE(theirs.empty());
    EXPECT_EQ(fs::path(theirs).parent_path(), base);
    EXPECT_NE(theirs, mine);
    EXPECT_FALSE(fs::exists(theirs)) << "left at the child's end";
    // The child's end removed only its own folder, not the one it shared from its parent.
    EXPECT_TRUE(fs::exists(test_path("kept.txt")));
    fs::remove_all(base);
}

TEST(TestFolder, AFolderOfAProcessThatDiedWithoutItsExitIsRemovedByTheNext) {
    const std::string base = test_path("base");
    fs::create_directories(base);
    const std::string dead = std::to_string(dead_pid());
    const std::string alive = std::to_string(::getpid());
    const std::vector<std::string> leftovers = {"glint_test_" + dead + "_aB3xY9"};
    const std::vector<std::string> others = {
        "glint_test_" + alive + "_aB3xY9",  // its process still runs
        "glint_test_" + dead + "_aB3xY",    // names that only look alike
        "glint_test_" + dead + "_aB3xY9z", "glint_test_" + dead, "glint_test__aB3xY9",
        "glint_test_x" + dead + "_aB3xY9", "glint_saves_" + dead + "_aB3xY9"};
    for (const std::string& name : leftovers) {
        fs::create_directories(base + "/" + name + "/sub");
        std::ofstream(base + "/" + name + "/sub/file.bin") << "left";
    }
    for (const std::string& name : others) fs::create_directories(base + "/" + name);
    std::ofstream(base + "/glint_test_" + dead + "_fiLe00") << "a file, not a folder";

    int status = 0;
    const std::string theirs = in_child(make_folder, base, status);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    for (const std::string& name : leftovers) EXPECT_FALSE(fs::exists(base + "/" + name)) << name;
    for (const std::string& name : others) EXPECT_TRUE(fs::is_directory(base + "/" + name)) << name;
    EXPECT_TRUE(fs::is_regular_file(base + "/glint_test_" + dead + "_fiLe00"));
    EXPECT_FALSE(fs::exists(theirs));
    fs::remove_all(base);
}

TEST(TestFolder, KeptScreenshotsGoIntoTheBuildFolder) {
    const fs::path kept = kept_screenshots_folder();
    EXPECT_TRUE(fs::is_directory(kept));
    // The tests' program is built at the top of the build folder.
    EXPECT_EQ(fs::canonical(kept.parent_path()), fs::canonical("/proc/self/exe").parent_path());
}
