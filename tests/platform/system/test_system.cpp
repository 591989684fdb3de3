/*
 * Runs the opener against a shell script placed on PATH, which records its arguments in a file.
 * The first test polls that file, then /proc until no child remains; the others expect refusals
 * and a CR LF line ending. PATH changes last for the whole process, so each opener test sets its
 * own.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <unistd.h>

#include "platform/system/system.h"
#include "support/test_folder.h"

namespace {
namespace fs = std::filesystem;

// Child processes of this process that still exist, zombies included.
std::string child_pids() {
    std::string all;
    // The kernel lists children per thread, so every thread's file is read; the result is empty
    // once no child is left.
    for (const auto& task : fs::directory_iterator("/proc/self/task")) {
        std::ifstream in(task.path() / "children");
        std::string line;
        std::getline(in, line);
        all += line;
    }
    return all;
}

// Puts a stand-in xdg-open first on PATH that writes "<argument count>|<first argument>".
fs::path install_fake_opener() {
    fs::path dir = test_path("fake_opener");
    fs::create_directories(dir);
    fs::path log = dir / "args.txt";
    // A log left by an earlier run would end the caller's wait too soon.
    fs::remove(log);
    {
        std::ofstream script(dir / "xdg-open");
        // Written under a temporary name and then renamed, so a log that exists is already
        // complete.
        script << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > \"" << log.string() << ".tmp\"\n"
               << "mv \"" << log.string() << ".tmp\" \"" << log.string() << "\"\n";
    }
    fs::permissions(dir / "xdg-open", fs::perms::owner_all);
    // The system directories stay on PATH because the script calls mv.
    setenv("PATH", (dir.string() + ":/usr/bin:/bin").c_str(), 1);
    return log;
}
}  // namespace

TEST(OpenWebAddress, PassesTheAddressWholeAndLeavesNoZombie) {
    fs::path log = install_fake_opener();
    const std::string url = "https://www.example.com/a b;touch x|$(id)";
    ASSERT_TRUE(open_web_address(url));
    for (int i = 0; i < 6000 && !fs::exists(log); ++i)  // 60 s at most: a busy machine
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(log);
    std::stringstream got;
    got << in.rdbuf();
    EXPECT_EQ(got.str(), "1|" + url);
    std::string left = child_pids();
    for (int i = 0; i < 6000 && !left.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        left = child_pids();
    }
    EXPECT_EQ(left, "") << "the opener was not reaped";
}

TEST(OpenWebAddress, RefusesOptionsEmptyAddressesAndAMissingOpener) {
    // With a working opener present, the first two refusals can only come from the address itself.
    install_fake_opener();
    EXPECT_FALSE(open_web_address(""));
    EXPECT_FALSE(open_web_address("--help"));
    setenv("PATH", "/nonexistent", 1);
    EXPECT_FALSE(open_web_address("https://www.example.com/"));
}

TEST(ConsoleLine, EndsInCrLf) {
    ::testing::internal::CaptureStdout();
    console_line("Loading Glint. Please wait...");
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Loading Glint. Please wait...\r\n");
}
