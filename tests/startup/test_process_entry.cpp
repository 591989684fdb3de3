#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <csignal>

#include "startup/process_entry.h"

TEST(ProcessEntry, ApplicationFolderIsTheExecutablesFolder) {
    struct Case {
        const char* path;
        const char* folder;
    } cases[] = {{"/opt/glint/bin/glint", "/opt/glint/bin"},
                 {"/glint", "/"},
                 {"glint", ""},
                 {"/a b/c.d/glint", "/a b/c.d"}};
    for (const Case& c : cases) EXPECT_EQ(application_folder(c.path), c.folder) << c.path;
}

TEST(ProcessEntry, IgnoresBrokenPipesAndMovesToItsFolder) {
    ASSERT_EQ(chdir("/"), 0);
    prepare_process();
    struct sigaction now {};
    sigaction(SIGPIPE, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_IGN);
    char exe[PATH_MAX] = {}, cwd[PATH_MAX] = {};
    ASSERT_GT(readlink("/proc/self/exe", exe, sizeof exe - 1), 0);
    ASSERT_TRUE(getcwd(cwd, sizeof cwd));
    EXPECT_EQ(std::string(cwd), application_folder(exe));
    // A write to a pipe nobody reads fails instead of ending the process.
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    close(fds[0]);
    EXPECT_EQ(write(fds[1], "x", 1), -1);
    close(fds[1]);
}

// Every mix of closed standard streams, in a child process of its own: each closed one is
// opened on /dev/null, for reading (0) or writing (1, 2), the open ones stay as they were,
// and the next file opened gets a number above them.
TEST(ProcessEntry, ClosedStandardStreamsAreOpenedOnDevNull) {
    for (int closed = 0; closed < 8; ++closed) {
        SCOPED_TRACE("closed streams mask " + std::to_string(closed));
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Exit codes: 0 right, 10 + n stream n wrong, 20 the next file's number.
            struct stat devnull {};
            if (stat("/dev/null", &devnull) != 0) _exit(30);
            // The streams start on a pipe, told apart from /dev/null.
            int ends[2];
            if (pipe(ends) != 0 || dup2(ends[0], 0) < 0 || dup2(ends[1], 1) < 0 || dup2(ends[1], 2) < 0) _exit(32);
            struct stat before[3] {};
            for (int fd = 0; fd < 3; ++fd) {
                if (closed & (1 << fd)) close(fd);
                else if (fstat(fd, &before[fd]) != 0) _exit(31);
            }
            open_standard_streams();
            for (int fd = 0; fd < 3; ++fd) {
                struct stat now {};
                const int flags = fcntl(fd, F_GETFL);
                if (flags < 0 || fstat(fd, &now) != 0) _exit(10 + fd);
                const struct stat& want = closed & (1 << fd) ? devnull : before[fd];
                if (now.st_dev != want.st_dev || now.st_ino != want.st_ino || now.st_rdev != want.st_rdev)
                    _exit(10 + fd);
                if (closed & (1 << fd) && (flags & O_ACCMODE) != (fd == 0 ? O_RDONLY : O_WRONLY)) _exit(10 + fd);
            }
            const int next = open("/dev/null", O_RDONLY);
            _exit(next > 2 ? 0 : 20);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }
}
