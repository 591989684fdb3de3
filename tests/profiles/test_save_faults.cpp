// What a player's machine can do to the three save files: something other than a file in
// their place, every byte damaged, every length cut, a folder that cannot be written, a
// full disk, the program killed in the middle of a save. The loaders start from what is
// there without crashing, and a good file is never lost to a save that did not finish.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <sys/prctl.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "arena/score.h"
#include "common/game_globals.h"
#include "profiles/high_score.h"
#include "profiles/player_profiles.h"
#include "profiles/player_progress.h"
#include "profiles/temp_folder.h"
#include "startup/startup_globals.h"

namespace {

constexpr double SCORE_LIMIT = 9223372036854775808.0;  // 2^63

// One save file: its name, how the game writes and reads it, and the state it holds.
struct SaveKind {
    const char* name;
    std::function<void()> save;  // writes the state now in memory
    std::function<void()> load;
    std::function<void()> scramble;  // puts distinct values in memory (what a load may keep)
    std::function<std::string()> state;  // the memory the file mirrors, as text to compare
    std::function<void()> check_sane;    // what the game relies on after any load
};

// A double as the text of its bits, so that a comparison is exact.
std::string bits_of(double d) {
    uint64_t u;
    std::memcpy(&u, &d, sizeof u);
    return std::to_string(u);
}

std::string profiles_state() {
    std::string s;
    for (int p = 0; p < MAX_PLAYER_PROFILES; ++p) {
        for (char16_t c : player_name_string[p]) s += std::to_string(c) + ",";
        s += "|" + std::to_string(player_name_cur_level[p]) + "|" +
             bits_of(player_name_cur_score[p]) + ";";
    }
    return s;
}

void check_profiles_sane() {
    for (int p = 0; p < MAX_PLAYER_PROFILES; ++p) {
        EXPECT_LE(player_name_string[p].size(), size_t(PROFILE_NAME_LOAD_LIMIT));
        EXPECT_GE(player_name_cur_level[p], 0);
        EXPECT_LE(player_name_cur_level[p], PROFILE_LAST_LEVEL);
        EXPECT_TRUE(player_name_cur_score[p] >= 0 && player_name_cur_score[p] < SCORE_LIMIT);
        // What Continue does with the slot.
        cur_player_profile = p;
        Set_Continue_Level_And_Score_Cur_PlayerId();
        EXPECT_GE(Game_Level, 0);
        EXPECT_LE(Game_Level, PROFILE_LAST_LEVEL);
        EXPECT_GE(score_Current_Level, 0);
        EXPECT_EQ(Get_Cur_Player_Profile_Name().size(), player_name_string[p].size());
    }
    cur_player_profile = 0;
}

void check_progress_sane() {
    EXPECT_GE(Game_Level, 0);
    EXPECT_LE(Game_Level, PROFILE_LAST_LEVEL);
    EXPECT_GE(score_Current_Level, 0);
    EXPECT_EQ(score_Current_Level, score_Current_Level_Show);
}

const std::vector<SaveKind>& save_kinds() {
    static const std::vector<SaveKind> kinds = {
        {PROFILES_FILE_NAME, [] { Save_All_Player_Profiles(); }, [] { Load_All_Player_Profiles(); },
         [] {
             for (int p = 0; p < MAX_PLAYER_PROFILES; ++p) {
                 player_name_string[p] = u"KEPT " + std::u16string(1, u'A' + p);
                 player_name_cur_level[p] = 20 + p;
                 player_name_cur_score[p] = 1000.0 + p;
             }
         },
         profiles_state, check_profiles_sane},
        {HIGH_SCORE_FILE_NAME, [] { Save_High_Score(score_high_score); }, [] { Load_High_Score(); },
         [] { score_high_score = 987654; }, [] { return std::to_string(score_high_score); },
         [] {}},
        {PROGRESS_FILE_NAME,
         [] { Save_Player_Progress(Game_Level, static_cast<double>(score_Current_Level)); },
         [] { Load_Player_Progress(); },
         [] {
             Game_Level = 33;
             score_Current_Level = score_Current_Level_Show = 4321;
         },
         [] {
             return std::to_string(Game_Level) + "|" + std::to_string(score_Current_Level) + "|" +
                    std::to_string(score_Current_Level_Show);
         },
         check_progress_sane},
    };
    return kinds;
}

// A good file of each kind, with values unlike the scrambled ones.
Bytes good_file(const SaveKind& k) {
    Init_Player_Profile();
    for (double& score : player_name_cur_score) score = 0.0;
    player_name_string[0] = u"ANNA";
    player_name_string[3] = u"\u00e9LAN";
    player_name_cur_level[1] = 12;
    player_name_cur_score[1] = 250000.0;
    score_high_score = 123456789;
    Game_Level = 7;
    score_Current_Level = score_Current_Level_Show = 70000;
    k.save();
    return read_file(k.name);
}

// Runs body in a child process; its exit status, or -1 when it did not exit.
int in_child(const std::function<int()>& body) {
    pid_t pid = ::fork();
    if (pid == 0) ::_exit(body());
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// Makes the process another user when it is root (who may write anything), so that
// permission bits count; false when that fails.
bool become_ordinary_user() {
    return ::geteuid() != 0 || (::setgid(65534) == 0 && ::setuid(65534) == 0);
}

// Thousands of saves, each synced to the disk: on a memory file system where there is one.
std::string quick_base() {
    return ::access("/dev/shm", W_OK | X_OK) == 0 ? test_folder_under("/dev/shm") : test_folder();
}

class SaveFaults : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.ok());
        g_save_dir = "";
        Init_Player_Profile();
    }
    TempFolder folder{quick_base()};
};

}  // namespace

// Something that is no regular file where a save file should be: every load leaves memory
// as it was (the guest name too) and returns at once (nothing waits on a pipe), every save
// leaves the thing in place alone, and the progress file does not count as there; a link
// to a good file is read as the file.
TEST_F(SaveFaults, NoRegularFileInTheSavesPlaceLeavesMemoryAsItWas) {
    struct Place {
        const char* what;
        std::function<bool(const std::string&)> make;
    } places[] = {
        {"folder", [](const std::string& n) { return ::mkdir(n.c_str(), 0755) == 0; }},
        {"folder with a file in it",
         [](const std::string& n) {
             if (::mkdir(n.c_str(), 0755) != 0) return false;
             write_file(n + "/inside", Bytes(300, 1));
             return true;
         }},
        {"pipe", [](const std::string& n) { return ::mkfifo(n.c_str(), 0644) == 0; }},
        {"link to a folder",
         [](const std::string& n) {
             return ::mkdir("elsewhere", 0755) == 0 && ::symlink("elsewhere", n.c_str()) == 0;
         }},
    };
    for (const SaveKind& k : save_kinds()) {
        for (const Place& place : places) {
            SCOPED_TRACE(std::string(k.name) + " as a " + place.what);
            std::filesystem::remove_all(k.name);
            std::filesystem::remove_all("elsewhere");
            ASSERT_TRUE(place.make(k.name));
            k.scramble();
            const std::string before = k.state();
            k.load();
            EXPECT_EQ(k.state(), before);
            if (std::string(k.name) == PROGRESS_FILE_NAME) {
                EXPECT_EQ(Does_Player_Progress_Data_Exist(), 0);
            }
            // A save leaves the thing in place alone too.
            k.save();
            EXPECT_FALSE(std::filesystem::is_regular_file(k.name));
        }
        // A link to a good file is read as the file.
        std::filesystem::remove_all(k.name);
        Bytes good = good_file(k);
        std::string want = k.state();
        std::filesystem::rename(k.name, "real.dat");
        ASSERT_EQ(::symlink("real.dat", k.name), 0);
        k.scramble();
        k.load();
        EXPECT_EQ(k.state(), want) << k.name;
        std::filesystem::remove_all(k.name);
        std::filesystem::remove("real.dat");
    }
    std::filesystem::remove_all("elsewhere");
    EXPECT_EQ(folder.names(), std::vector<std::string>{}) << "no temporary is left behind";
}

// Each byte of a good file flipped (all bits, the top bit, the low bit), and the file cut
// at every length: the load neither crashes nor lets a value out of what the game can use,
// and what it loaded saves and loads back the same.
TEST_F(SaveFaults, EveryByteDamagedAndEveryLengthCutLoadsSafely) {
    for (const SaveKind& k : save_kinds()) {
        SCOPED_TRACE(k.name);
        const Bytes good = good_file(k);
        std::vector<Bytes> damaged;
        for (size_t i = 0; i < good.size(); ++i) {
            for (uint8_t flip : {0xff, 0x80, 0x01}) {
                Bytes b = good;
                b[i] ^= flip;
                damaged.push_back(b);
            }
        }
        for (size_t n = 0; n < good.size(); ++n) damaged.emplace_back(good.begin(), good.begin() + n);
        int index = 0;
        for (const Bytes& b : damaged) {
            SCOPED_TRACE("variant " + std::to_string(index++));
            write_file(k.name, b);
            k.scramble();
            k.load();
            k.check_sane();
            if (::testing::Test::HasFailure()) return;
            const std::string loaded = k.state();
            k.save();
            k.scramble();
            k.load();
            EXPECT_EQ(k.state(), loaded);
        }
    }
    EXPECT_EQ(folder.names().size(), save_kinds().size()) << "no temporary is left behind";
}

// The high score takes any whole value of 8 bytes, as it is stored; a shorter file leaves
// it. (A table over the damaged files above says only that nothing breaks.)
TEST_F(SaveFaults, HighScoreOfAnyEightBytesIsTakenAsStored) {
    for (int64_t v : {int64_t(0), int64_t(-1), INT64_MIN, INT64_MAX, int64_t(0x0102030405060708)}) {
        Bytes b;
        put_long(b, v);
        write_file(HIGH_SCORE_FILE_NAME, b);
        score_high_score = 5;
        Load_High_Score();
        EXPECT_EQ(score_high_score, v);
        write_file(HIGH_SCORE_FILE_NAME, Bytes(b.begin(), b.begin() + 7));
        Load_High_Score();
        EXPECT_EQ(score_high_score, v);
    }
}

// A folder the game may not write to: every save is skipped, the good files stay as they
// are, nothing is left in the folder, and memory keeps the values that were not saved.
TEST_F(SaveFaults, AFolderThatCannotBeWrittenKeepsTheGoodFiles) {
    std::vector<Bytes> good;
    for (const SaveKind& k : save_kinds()) good.push_back(good_file(k));
    ASSERT_EQ(::chmod(folder.path().c_str(), 0555), 0);
    int rc = in_child([&] {
        if (!become_ordinary_user()) return 2;
        for (const SaveKind& k : save_kinds()) {
            k.scramble();
            const std::string before = k.state();
            k.save();
            if (k.state() != before) return 3;
            k.load();  // reading still works
        }
        return 0;
    });
    ::chmod(folder.path().c_str(), 0700);
    EXPECT_EQ(rc, 0);
    for (size_t i = 0; i < good.size(); ++i) EXPECT_EQ(read_file(save_kinds()[i].name), good[i]);
    EXPECT_EQ(folder.names().size(), save_kinds().size());
}

// A full disk, as the file-size limit makes it: a save cut off after any number of bytes
// leaves the good file whole and no temporary; a limit that lets the whole file through
// gives the new file. One child process a file tries every limit (the soft limit is
// lowered for the save and raised again between tries) and tells what each left.
TEST_F(SaveFaults, ADiskThatFillsAtAnyByteKeepsTheGoodFile) {
    for (const SaveKind& k : save_kinds()) {
        SCOPED_TRACE(k.name);
        const Bytes good = good_file(k);
        k.scramble();
        k.save();
        const Bytes fresh = read_file(k.name);
        ASSERT_NE(fresh, good);
        int report[2];
        ASSERT_EQ(::pipe(report), 0);
        int rc = in_child([&] {
            ::signal(SIGXFSZ, SIG_IGN);
            rlimit lim{};
            if (::getrlimit(RLIMIT_FSIZE, &lim) != 0) return 2;
            const rlim_t unlimited = lim.rlim_max;
            for (size_t limit = 0; limit <= fresh.size(); ++limit) {
                write_file(k.name, good);
                lim.rlim_cur = limit;
                if (::setrlimit(RLIMIT_FSIZE, &lim) != 0) return 3;
                k.scramble();
                k.save();
                lim.rlim_cur = unlimited;
                if (::setrlimit(RLIMIT_FSIZE, &lim) != 0) return 4;
                Bytes now = read_file(k.name);
                char what = now == good ? 'g' : now == fresh ? 'f' : 'x';
                if (folder.names().size() != 1) what = 't';  // a temporary was left
                if (::write(report[1], &what, 1) != 1) return 5;
            }
            return 0;
        });
        ::close(report[1]);
        std::string got(fresh.size() + 1, '?');
        ssize_t n = ::read(report[0], got.data(), got.size());
        ::close(report[0]);
        EXPECT_EQ(rc, 0);
        EXPECT_EQ(n, static_cast<ssize_t>(got.size()));
        // g: the good file kept, f: the fresh one whole; at the last limit the whole file fits.
        EXPECT_EQ(got, std::string(fresh.size(), 'g') + "f");
        std::remove(k.name);
    }
}

// The program killed at random points of a save, many times over: the file on the disk is
// always one whole save, the old or the new, and loads as such; the next save clears what
// the killed ones left.
TEST_F(SaveFaults, KilledAtRandomPointsOfASaveTheFileIsAlwaysAWholeSave) {
    constexpr int KILLS_PER_FILE = 60;
    std::mt19937 rng(20260611);
    for (const SaveKind& k : save_kinds()) {
        SCOPED_TRACE(k.name);
        const Bytes a = good_file(k);
        k.load();
        const std::string a_state = k.state();
        k.scramble();
        k.save();
        const Bytes b = read_file(k.name);
        const std::string b_state = k.state();
        ASSERT_NE(a, b);
        for (int kill = 0; kill < KILLS_PER_FILE; ++kill) {
            int ready[2];
            ASSERT_EQ(::pipe(ready), 0);
            pid_t pid = ::fork();
            if (pid == 0) {
                // Saves the two contents in turn, as fast as it can, until it is killed.
                ::prctl(PR_SET_PDEATHSIG, SIGKILL);
                ::close(ready[0]);
                if (::write(ready[1], "r", 1) != 1) ::_exit(2);
                for (int i = 0;; ++i) {
                    if (i % 2) {
                        good_file(k);
                    } else {
                        k.scramble();
                        k.save();
                    }
                }
            }
            ::close(ready[1]);
            char c;
            ASSERT_EQ(::read(ready[0], &c, 1), 1);
            ::close(ready[0]);
            timespec pause{0, static_cast<long>(std::uniform_int_distribution<int>(0, 2000)(rng)) * 1000};
            ::nanosleep(&pause, nullptr);
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
            const Bytes now = read_file(k.name);
            ASSERT_TRUE(now == a || now == b) << "kill " << kill << ": " << now.size() << " bytes";
            k.scramble();
            k.load();
            EXPECT_EQ(k.state(), now == a ? a_state : b_state);
        }
        // What the killed saves left behind goes with the next save.
        k.save();
        EXPECT_EQ(folder.names(), std::vector<std::string>{k.name});
        std::remove(k.name);
    }
}
