#include <gtest/gtest.h>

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
