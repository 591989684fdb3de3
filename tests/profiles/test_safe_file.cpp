#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/safe_file.h"
#include "profiles/high_score.h"
#include "profiles/player_profiles.h"
#include "profiles/temp_folder.h"
#include "startup/startup_globals.h"

namespace {

Bytes sample(size_t n, uint8_t seed) {
    Bytes b(n);
    for (size_t i = 0; i < n; ++i) b[i] = static_cast<uint8_t>(seed + i * 7);
    return b;
}

bool write_all(SafeFile& f, const Bytes& b) {
    return f.write(b.data(), static_cast<int>(b.size())) == static_cast<int>(b.size());
}

// Runs body in a child process and returns its exit status (-1 when it did not exit).
template <typename F>
int in_child(F body) {
    pid_t pid = ::fork();
    if (pid == 0) ::_exit(body());
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// The profile file these tests save: long names make it a few hundred bytes.
void long_profiles() {
    Init_Player_Profile();
    for (int p = 0; p < MAX_PLAYER_PROFILES; ++p) player_name_string[p] = u"LONG PROFILE NAME " + std::u16string(1, u'A' + p);
}

class SafeFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.ok());
        g_save_dir = "";
    }
    TempFolder folder;
};

}  // namespace

TEST_F(SafeFileTest, CommitReplacesTheFileWithExactlyTheBytesWritten) {
    write_file("data.bin", sample(500, 1));
    auto f = safe_file_open("data.bin");
    ASSERT_TRUE(f);
    Bytes fresh = sample(40, 9);
    ASSERT_TRUE(write_all(*f, fresh));
    EXPECT_EQ(read_file("data.bin"), sample(500, 1));  // untouched until the commit
    EXPECT_TRUE(f->commit());
    EXPECT_EQ(read_file("data.bin"), fresh);
    EXPECT_EQ(folder.names(), std::vector<std::string>{"data.bin"});
    EXPECT_FALSE(f->commit());  // once only
}

TEST_F(SafeFileTest, AbandonedSaveLeavesTheOldFileAndNoTemporary) {
    write_file("data.bin", sample(64, 3));
    {
        auto f = safe_file_open("data.bin");
        ASSERT_TRUE(f);
        ASSERT_TRUE(write_all(*f, sample(32, 5)));
    }
    EXPECT_EQ(read_file("data.bin"), sample(64, 3));
    EXPECT_EQ(folder.names(), std::vector<std::string>{"data.bin"});
}

TEST_F(SafeFileTest, CrashAfterHalfTheTemporaryLeavesTheOldFileWhole) {
    long_profiles();
    Save_All_Player_Profiles();
    const Bytes old = read_file(PROFILES_FILE_NAME);
    // The child writes half of a new profile file and dies without closing anything.
    int rc = in_child([&] {
        auto f = safe_file_open(PROFILES_FILE_NAME);
        if (!f) return 2;
        Bytes half = sample(old.size() / 2, 77);
        f->write(half.data(), static_cast<int>(half.size()));
        ::_exit(0);
        return 0;
    });
    ASSERT_EQ(rc, 0);
    EXPECT_EQ(read_file(PROFILES_FILE_NAME), old);
    EXPECT_EQ(folder.names().size(), 2u);  // the dead save's temporary, never the target
    // The game reads the old profiles and its next save still works.
    Init_Player_Profile();
    Load_All_Player_Profiles();
    EXPECT_EQ(player_name_string[4], u"LONG PROFILE NAME E");
    player_name_string[4] = u"NEW";
    Save_All_Player_Profiles();
    Init_Player_Profile();
    Load_All_Player_Profiles();
    EXPECT_EQ(player_name_string[4], u"NEW");
}

// A full disk: the file-size limit stops the temporary's writes half way, as a disk
// running out of room would.
TEST_F(SafeFileTest, SaveCutOffHalfWayByAFullDiskKeepsTheOldFiles) {
    long_profiles();
    Save_All_Player_Profiles();
    Save_High_Score(4242);
    const Bytes old_profiles = read_file(PROFILES_FILE_NAME);
    const Bytes old_score = read_file(HIGH_SCORE_FILE_NAME);
    int rc = in_child([&] {
        ::signal(SIGXFSZ, SIG_IGN);
        rlimit lim{};
        lim.rlim_cur = lim.rlim_max = old_profiles.size() / 2;
        if (::setrlimit(RLIMIT_FSIZE, &lim) != 0) return 2;
        for (int p = 0; p < MAX_PLAYER_PROFILES; ++p) player_name_string[p] = u"A MUCH LONGER NAME THAN BEFORE";
        Save_All_Player_Profiles();
        lim.rlim_cur = lim.rlim_max = 4;  // not even the 8 bytes of the record fit
        ::setrlimit(RLIMIT_FSIZE, &lim);
        Save_High_Score(1);
        return 0;
    });
    ASSERT_EQ(rc, 0);
    EXPECT_EQ(read_file(PROFILES_FILE_NAME), old_profiles);
    EXPECT_EQ(read_file(HIGH_SCORE_FILE_NAME), old_score);
    // Failed saves clean up their temporaries.
    EXPECT_EQ(folder.names().size(), 2u);
}

TEST_F(SafeFileTest, MissingFolderOpensNothing) {
    EXPECT_FALSE(safe_file_open(folder.path() + "/no/such/folder/file.dat"));
    EXPECT_FALSE(safe_file_open(""));
    EXPECT_FALSE(safe_file_open(folder.path() + "/"));
}

TEST_F(SafeFileTest, FailedWriteRefusesTheCommit) {
    write_file("data.bin", sample(10, 1));
    int rc = in_child([&] {
        ::signal(SIGXFSZ, SIG_IGN);
        rlimit lim{};
        lim.rlim_cur = lim.rlim_max = 16;
        ::setrlimit(RLIMIT_FSIZE, &lim);
        auto f = safe_file_open("data.bin");
        if (!f) return 2;
        Bytes big = sample(64, 2);
        int wrote = f->write(big.data(), 64);
        bool refused = !f->commit() && f->failed();
        return wrote < 64 && refused ? 0 : 1;
    });
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(read_file("data.bin"), sample(10, 1));
    EXPECT_EQ(folder.names(), std::vector<std::string>{"data.bin"});
}
