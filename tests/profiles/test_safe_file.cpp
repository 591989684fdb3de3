#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "platform/files/safe_file.h"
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
    EXPECT_EQ(folder.names(), std::vector<std::string>{PROFILES_FILE_NAME});  // leftover gone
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

namespace {

// Saves bytes to path in one go; true when the commit went through.
bool save(const std::string& path, const Bytes& b) {
    auto f = safe_file_open(path);
    return f && write_all(*f, b) && f->commit();
}

mode_t mode_of(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

std::vector<std::string> names_in(const std::string& dir) {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        out.push_back(e.path().filename().string());
    return out;
}

bool is_link(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

// The id of a process that has ended (a child that exited at once).
pid_t dead_pid() {
    pid_t pid = ::fork();
    if (pid == 0) ::_exit(0);
    ::waitpid(pid, nullptr, 0);
    return pid;
}

}  // namespace

TEST_F(SafeFileTest, ASavedFileKeepsItsPermissionBitsAndANewOneGetsTheUmasks) {
    for (mode_t mode : {0600, 0640, 0644, 0604, 0660, 0755, 0700}) {
        write_file("data.bin", sample(20, 1));
        ASSERT_EQ(::chmod("data.bin", mode), 0);
        ASSERT_TRUE(save("data.bin", sample(30, 2)));
        EXPECT_EQ(mode_of("data.bin"), mode) << std::oct << mode;
        EXPECT_EQ(read_file("data.bin"), sample(30, 2));
    }
    for (mode_t mask : {022, 077, 002}) {
        ::unlink("fresh.bin");
        mode_t old = ::umask(mask);
        bool ok = save("fresh.bin", sample(8, 3));
        ::umask(old);
        ASSERT_TRUE(ok);
        EXPECT_EQ(mode_of("fresh.bin"), 0666 & ~mask) << std::oct << mask;
    }
}

// As a plain write: a file its owner made read-only is not replaced. Run as another user
// when the tests run as root, who may write anything.
TEST_F(SafeFileTest, AReadOnlyFileIsLeftAsItIs) {
    write_file("data.bin", sample(20, 1));
    ASSERT_EQ(::chmod("data.bin", 0444), 0);
    ASSERT_EQ(::chmod(folder.path().c_str(), 0777), 0);  // the folder is writable to all
    int rc = in_child([&] {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) return 2;
        return safe_file_open("data.bin") ? 1 : 0;
    });
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(read_file("data.bin"), sample(20, 1));
    EXPECT_EQ(folder.names(), std::vector<std::string>{"data.bin"});
}

// A save through a link writes the link's target, as a plain write would: the link stays,
// the temporary lies beside the target, and nothing is left in either folder.
TEST_F(SafeFileTest, ASaveThroughASymbolicLinkWritesItsTarget) {
    ASSERT_EQ(::mkdir("real", 0755), 0);
    ASSERT_EQ(::mkdir("links", 0755), 0);
    write_file("real/data.bin", sample(10, 1));
    ASSERT_EQ(::chmod("real/data.bin", 0640), 0);
    struct Case {
        const char* link;
        const char* to;
        const char* target;  // the file that must hold the bytes
    } cases[] = {
        {"links/abs.bin", nullptr, "real/data.bin"},  // absolute: made below
        {"links/rel.bin", "../real/data.bin", "real/data.bin"},
        {"links/chain.bin", "rel.bin", "real/data.bin"},  // a link to a link
        {"here.bin", "real/data.bin", "real/data.bin"},    // a bare name
        {"links/dangling.bin", "../real/new.bin", "real/new.bin"},  // made by the save
    };
    std::string absolute = folder.path() + "/real/data.bin";
    uint8_t seed = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        const char* to = c.to ? c.to : absolute.c_str();
        ASSERT_EQ(::symlink(to, c.link), 0);
        Bytes fresh = sample(40, seed++);
        ASSERT_TRUE(save(c.link, fresh));
        EXPECT_TRUE(is_link(c.link));
        char back[256] = {};
        ASSERT_GT(::readlink(c.link, back, sizeof back - 1), 0);
        EXPECT_STREQ(back, to);
        EXPECT_EQ(read_file(c.target), fresh);
        EXPECT_EQ(read_file(c.link), fresh);
    }
    EXPECT_EQ(mode_of("real/data.bin"), 0640u);
    std::vector<std::string> real = names_in(folder.path() + "/real");
    std::sort(real.begin(), real.end());
    EXPECT_EQ(real, (std::vector<std::string>{"data.bin", "new.bin"}));
    EXPECT_EQ(names_in(folder.path() + "/links").size(), 4u);  // the four links only

    // A loop of links is refused, as a plain open refuses it.
    ASSERT_EQ(::symlink("loop2.bin", "loop1.bin"), 0);
    ASSERT_EQ(::symlink("loop1.bin", "loop2.bin"), 0);
    EXPECT_FALSE(safe_file_open("loop1.bin"));
}

// The next save of a file removes what earlier saves of it left when they were killed, and
// nothing else: not a save still running in another process or in this one, not another
// file's leftovers, not names that only look alike, folders or links.
TEST_F(SafeFileTest, TheNextSaveRemovesOnlyItsOwnDeadLeftovers) {
    write_file("data.bin", sample(10, 1));
    const std::string dead = std::to_string(dead_pid());
    const std::string me = std::to_string(::getpid());
    const std::vector<std::string> leftovers = {
        "data.bin.tmp" + dead + ".0", "data.bin.tmp" + dead + ".17",
        "data.bin.tmp" + me + ".999999"};  // this process, no save of it running
    const std::vector<std::string> others = {
        "other.bin.tmp" + dead + ".0", "data.bin.tmp" + dead, "data.bin.tmpabc.1",
        "data.bin.tmp" + dead + ".1x", "data.bin.tmp" + dead + ".0.keep",
        "xdata.bin.tmp" + dead + ".0", "data.bin.tmp." + dead, "data.bin.tmp1" + dead + "0000000.2"};
    for (const std::string& n : leftovers) write_file(n, sample(5, 9));
    for (const std::string& n : others) write_file(n, sample(5, 9));
    const std::string as_folder = "data.bin.tmp" + dead + ".5", as_link = "data.bin.tmp" + dead + ".6";
    ASSERT_EQ(::mkdir(as_folder.c_str(), 0755), 0);
    ASSERT_EQ(::symlink(("other.bin.tmp" + dead + ".0").c_str(), as_link.c_str()), 0);

    // A save running in another process, and one in this process.
    int to_child[2], to_parent[2];
    ASSERT_EQ(::pipe(to_child), 0);
    ASSERT_EQ(::pipe(to_parent), 0);
    pid_t child = ::fork();
    if (child == 0) {
        auto f = safe_file_open("data.bin");
        char c = f && write_all(*f, sample(50, 5)) ? 'w' : 'x';
        if (::write(to_parent[1], &c, 1) != 1) ::_exit(3);
        if (::read(to_child[0], &c, 1) != 1) ::_exit(4);
        ::_exit(f->commit() ? 0 : 1);
    }
    char c = 0;
    ASSERT_EQ(::read(to_parent[0], &c, 1), 1);
    ASSERT_EQ(c, 'w');
    auto mine = safe_file_open("data.bin");
    ASSERT_TRUE(mine);
    ASSERT_TRUE(write_all(*mine, sample(60, 6)));

    ASSERT_TRUE(save("data.bin", sample(70, 7)));
    for (const std::string& n : leftovers) EXPECT_FALSE(file_exists(n)) << n;
    for (const std::string& n : others) EXPECT_EQ(read_file(n), sample(5, 9)) << n;
    EXPECT_TRUE(file_exists(as_folder));
    EXPECT_TRUE(is_link(as_link));
    EXPECT_EQ(read_file("data.bin"), sample(70, 7));

    // Both running saves still go through.
    EXPECT_TRUE(mine->commit());
    EXPECT_EQ(read_file("data.bin"), sample(60, 6));
    ASSERT_EQ(::write(to_child[1], "go", 1), 1);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(read_file("data.bin"), sample(50, 5));
    std::vector<std::string> names = folder.names();
    EXPECT_EQ(names.size(), 1 + others.size() + 2) << "no temporary of the three saves is left";
}
