// The progress report the tests of the real program read: a line per presented frame on
// the pipe that GLINT_PROGRESS_FD names, and nothing at all for any other value.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <string>

#include "platform/video/display.h"
#include "startup/progress_report.h"
#include "support/test_folder.h"

namespace {
std::string read_all(int fd) {
    std::string got;
    char buf[4096];
    ssize_t n;
    while ((n = read(fd, buf, sizeof buf)) > 0) got.append(buf, static_cast<size_t>(n));
    return got;
}
}  // namespace

TEST(ProgressReport, OnlyAnOpenPipeToWriteToTurnsItOn) {
    int hooked = 0;
    set_frame_hook([&hooked] { ++hooked; });
    int pipe_fds[2];
    ASSERT_EQ(pipe(pipe_fds), 0);
    std::string file_name = test_path("progress_XXXXXX");
    const int file_fd = mkstemp(file_name.data());
    ASSERT_GE(file_fd, 0);
    const int closed_fd = dup(file_fd);
    close(closed_fd);
    const std::string cases[] = {"", "abc", "4x", "-4", "+4", " 4", "0", "1", "2", "99999999999999999999",
                                 std::to_string(closed_fd), std::to_string(file_fd),
                                 std::to_string(pipe_fds[0]) /* the read end */};
    for (const std::string& value : cases) {
        setenv("GLINT_PROGRESS_FD", value.c_str(), 1);
        progress_report_open();
        EXPECT_EQ(std::getenv("GLINT_PROGRESS_FD"), nullptr) << value;
        const int before = hooked;
        present_frame();
        EXPECT_EQ(hooked, before + 1) << "the frame hook was taken for '" << value << "'";
    }
    EXPECT_EQ(lseek(file_fd, 0, SEEK_END), 0) << "something was written to the file";
    close(file_fd);
    unlink(file_name.c_str());
    fcntl(pipe_fds[0], F_SETFL, O_NONBLOCK);
    EXPECT_EQ(read_all(pipe_fds[0]), "");
}

TEST(ProgressReport, EveryFrameWithItsScreenNeverWaitingAndEndingWithTheReader) {
    std::signal(SIGPIPE, SIG_IGN);  // as the program has it
    int pipe_fds[2];
    ASSERT_EQ(pipe(pipe_fds), 0);
    setenv("GLINT_PROGRESS_FD", std::to_string(pipe_fds[1]).c_str(), 1);
    progress_report_open();
    EXPECT_EQ(std::getenv("GLINT_PROGRESS_FD"), nullptr) << "child processes would see it";
    EXPECT_EQ(fcntl(pipe_fds[1], F_GETFD) & FD_CLOEXEC, FD_CLOEXEC) << "child processes would inherit it";
    const int64_t first = presented_frame_count() + 1;
    present_frame();
    present_frame();
    progress_report_screen("title");
    present_frame();
    progress_report_screen("game");
    present_frame();
    fcntl(pipe_fds[0], F_SETFL, O_NONBLOCK);
    auto line = [](int64_t frame, const char* screen) { return std::to_string(frame) + " " + screen + "\n"; };
    EXPECT_EQ(read_all(pipe_fds[0]), line(first, "start") + line(first + 1, "start") +
                                         line(first + 2, "title") + line(first + 3, "game"));

    // A reader that does not keep up loses lines, whole ones, and never holds a frame up.
    for (int i = 0; i < 20000; ++i) present_frame();
    const std::string backlog = read_all(pipe_fds[0]);
    ASSERT_FALSE(backlog.empty());
    EXPECT_EQ(backlog.back(), '\n');
    EXPECT_EQ(backlog.substr(0, backlog.find(' ')), std::to_string(first + 4));
    present_frame();
    EXPECT_EQ(read_all(pipe_fds[0]), line(presented_frame_count(), "game"));

    // Once the reader is gone the report closes its end.
    close(pipe_fds[0]);
    present_frame();
    EXPECT_EQ(fcntl(pipe_fds[1], F_GETFD), -1);
}
