#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "arena/score.h"
#include "common/game_globals.h"
#include "platform/files/stream.h"
#include "profiles/high_score.h"
#include "profiles/player_profiles.h"
#include "profiles/player_progress.h"
#include "profiles/temp_folder.h"
#include "startup/startup_globals.h"

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double INF = std::numeric_limits<double>::infinity();

// Puts distinct values in every slot so a load that touches a value shows.
void fill_before_state() {
    for (int p = 0; p < MAX_PLAYER_PROFILES; ++p) {
        player_name_string[p] = u"OLD" + std::u16string(1, u'0' + p);
        player_name_cur_level[p] = 40 + p;
        player_name_cur_score[p] = 777.0 + p;
    }
}

// Five records of distinct names, levels and scores, and the file they make.
struct Profiles {
    std::u16string name[MAX_PLAYER_PROFILES] = {u"ANNA", u"B", u"", u"\u00e9T\u20ac", u"ZED99"};
    int32_t level[MAX_PLAYER_PROFILES] = {1, 55, 0, 12, 30};
    double score[MAX_PLAYER_PROFILES] = {0.0, 9007199254740993.0, 0.0, 12500.0, 4.5e18};
    Bytes file() const {
        Bytes b;
        for (int p = 0; p < MAX_PLAYER_PROFILES; ++p) put_record(b, name[p], level[p], score[p]);
        return b;
    }
};

class SaveFiles : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.ok());
        g_save_dir = "";
        Init_Player_Profile();
    }
    TempFolder folder;
};

}  // namespace

TEST_F(SaveFiles, DefaultProfilesFileIs212BytesWithTheDefaultRecords) {
    Save_All_Player_Profiles();
    Bytes expect;
    put_record(expect, u"GUEST", 0, 0.0);
    for (const char16_t* n : {u"EMPTY 1", u"EMPTY 2", u"EMPTY 3", u"EMPTY 4"}) put_record(expect, n, 0, 0.0);
    EXPECT_EQ(expect.size(), 212u);
    EXPECT_EQ(read_file(PROFILES_FILE_NAME), expect);
    // Nothing but the file itself is left in the folder.
    EXPECT_EQ(folder.names(), std::vector<std::string>{PROFILES_FILE_NAME});
}

TEST_F(SaveFiles, ExampleRecordBytes) {
    cur_player_profile = 0;
    Store_Cur_Level_And_Score(3, 12500.0);
    Save_All_Player_Profiles();
    const Bytes example = {0x05, 0, 0, 0, 0x47, 0, 0, 0, 0x55, 0, 0, 0, 0x45, 0, 0, 0, 0x53, 0, 0, 0,
                           0x54, 0, 0, 0, 0x03, 0, 0, 0, 0, 0, 0, 0, 0, 0x6a, 0xc8, 0x40};
    Bytes file = read_file(PROFILES_FILE_NAME);
    ASSERT_EQ(file.size(), 212u);
    EXPECT_EQ(Bytes(file.begin(), file.begin() + 36), example);
}

TEST_F(SaveFiles, AllFiveProfilesRoundTripExactly) {
    Profiles want;
    for (int p = 0; p < MAX_PLAYER_PROFILES; ++p) {
        player_name_string[p] = want.name[p];
        player_name_cur_level[p] = want.level[p];
        player_name_cur_score[p] = want.score[p];
    }
    player_name_score[1][7] = 1234.0;  // memory only: the file never holds it
    Save_All_Player_Profiles();
    EXPECT_EQ(read_file(PROFILES_FILE_NAME), want.file());
    // The non-ASCII characters are stored as their code units.
    Bytes file = read_file(PROFILES_FILE_NAME);
    size_t slot3 = 16 + 4 * 4 + 16 + 4 * 1 + 16;
    EXPECT_EQ(file[slot3 + 4], 0xe9);
    EXPECT_EQ(file[slot3 + 12], 0xac);
    EXPECT_EQ(file[slot3 + 13], 0x20);

    fill_before_state();
    Load_All_Player_Profiles();
    for (int p = 0; p < MAX_PLAYER_PROFILES; ++p) {
        EXPECT_EQ(player_name_string[p], want.name[p]) << p;
        EXPECT_EQ(player_name_cur_level[p], want.level[p]) << p;
        EXPECT_EQ(player_name_cur_score[p], want.score[p]) << p;
    }
    EXPECT_EQ(player_name_score[1][7], 1234.0);
    EXPECT_TRUE(player_name_string[5].empty());
    EXPECT_EQ(player_name_cur_level[5], 0);
}

TEST_F(SaveFiles, ErasedNameIsASixteenByteRecord) {
    player_name_string[0].clear();
    Save_All_Player_Profiles();
    EXPECT_EQ(read_file(PROFILES_FILE_NAME).size(), 212u - 20u);
    player_name_string[0] = u"X";
    Load_All_Player_Profiles();
    EXPECT_TRUE(player_name_string[0].empty());
    EXPECT_EQ(player_name_string[1], u"EMPTY 1");
}

TEST_F(SaveFiles, MissingFilesChangeNothing) {
    fill_before_state();
    score_high_score = 5;
    Load_All_Player_Profiles();
    Load_High_Score();
    EXPECT_EQ(player_name_string[2], u"OLD2");
    EXPECT_EQ(player_name_cur_level[2], 42);
    EXPECT_EQ(score_high_score, 5);
}

// Every length short of the whole file: slots read in full take the file's values; in the
// slot where the file ends the name is emptied and keeps the whole characters it got, and
// each of the level and score is taken only if the file holds it whole; later slots keep
// what memory held.
TEST_F(SaveFiles, ProfilesFileTruncatedAtEveryOffsetLoadsSafely) {
    Profiles want;
    const Bytes full = want.file();
    for (size_t cut = 0; cut < full.size(); ++cut) {
        write_file(PROFILES_FILE_NAME, Bytes(full.begin(), full.begin() + cut));
        fill_before_state();
        Load_All_Player_Profiles();
        size_t start = 0;
        for (int p = 0; p < MAX_PLAYER_PROFILES; ++p) {
            size_t n = want.name[p].size();
            size_t level_at = start + 4 + 4 * n, score_at = level_at + 4, end = score_at + 8;
            SCOPED_TRACE("cut " + std::to_string(cut) + " slot " + std::to_string(p));
            if (cut < start) {  // the file ended in an earlier slot: untouched
                EXPECT_EQ(player_name_string[p], u"OLD" + std::u16string(1, u'0' + p));
            } else if (cut < start + 4) {  // the name is emptied before its length is read
                EXPECT_TRUE(player_name_string[p].empty());
            } else {
                size_t whole = std::min(n, (cut - start - 4) / 4);
                EXPECT_EQ(player_name_string[p], want.name[p].substr(0, whole));
            }
            EXPECT_EQ(player_name_cur_level[p], cut >= score_at ? want.level[p] : 40 + p);
            EXPECT_EQ(player_name_cur_score[p], cut >= end ? want.score[p] : 777.0 + p);
            start = end;
        }
    }
}

TEST_F(SaveFiles, DefaultFileCutTo211And168Bytes) {
    Save_All_Player_Profiles();
    Bytes full = read_file(PROFILES_FILE_NAME);
    write_file(PROFILES_FILE_NAME, Bytes(full.begin(), full.begin() + 211));
    fill_before_state();
    Load_All_Player_Profiles();
    EXPECT_EQ(player_name_string[3], u"EMPTY 3");
    EXPECT_EQ(player_name_string[4], u"EMPTY 4");
    EXPECT_EQ(player_name_cur_level[4], 0);
    EXPECT_EQ(player_name_cur_score[4], 781.0);

    write_file(PROFILES_FILE_NAME, Bytes(full.begin(), full.begin() + 168));
    fill_before_state();
    Load_All_Player_Profiles();
    EXPECT_EQ(player_name_cur_level[3], 0);
    EXPECT_TRUE(player_name_string[4].empty());
    EXPECT_EQ(player_name_cur_level[4], 44);
    EXPECT_EQ(player_name_cur_score[4], 781.0);
}

TEST_F(SaveFiles, NameLengthsNegativeHugeAndLong) {
    Bytes b;
    put_int(b, -5);  // slot 0: a negative length reads no characters
    put_int(b, 7);
    put_double(b, 70.0);
    put_int(b, 1000);  // slot 1: 1000 characters, of which 255 are kept
    for (int i = 0; i < 1000; ++i) put_int(b, 'A' + i % 26);
    put_int(b, 9);
    put_double(b, 90.0);
    put_record(b, u"\u0001", 2, 1.0);  // slot 2: a character below the font's range
    put_int(b, 0x7fffffff);  // slot 3: claims far more than the file holds
    put_int(b, 0x12345);     // low 16 bits kept
    put_int(b, -1);
    write_file(PROFILES_FILE_NAME, b);
    fill_before_state();
    Load_All_Player_Profiles();
    EXPECT_TRUE(player_name_string[0].empty());
    EXPECT_EQ(player_name_cur_level[0], 7);
    EXPECT_EQ(player_name_cur_score[0], 70.0);
    ASSERT_EQ(player_name_string[1].size(), 255u);
    EXPECT_EQ(player_name_string[1][254], u'A' + 254 % 26);
    EXPECT_EQ(player_name_cur_level[1], 9);  // the values after the long name stay in step
    EXPECT_EQ(player_name_cur_score[1], 90.0);
    EXPECT_EQ(player_name_string[2], u"\u0001");
    EXPECT_EQ(player_name_string[3], std::u16string({char16_t(0x2345), char16_t(0xffff)}));
    EXPECT_EQ(player_name_cur_level[3], 43);
    EXPECT_EQ(player_name_cur_score[3], 780.0);
    EXPECT_EQ(player_name_string[4], u"OLD4");
}

namespace {
// A stream over another that counts the bytes read through it.
class CountingStream : public Stream {
public:
    explicit CountingStream(Stream& inner) : inner_(inner) {}
    int read(void* buf, int n) override {
        const int got = inner_.read(buf, n);
        read_ += got > 0 ? got : 0;
        return got;
    }
    int write(const void* buf, int n) override { return inner_.write(buf, n); }
    int64_t position() const override { return inner_.position(); }
    int64_t size() const override { return inner_.size(); }
    int64_t seek(int64_t pos) override { return inner_.seek(pos); }
    int64_t bytes_read() const { return read_; }

private:
    Stream& inner_;
    int64_t read_ = 0;
};

// A sparse file of size bytes holding only the given pieces (offset, bytes); the rest reads
// as zeros and takes no room on the disk.
bool write_sparse_file(const std::string& name, int64_t size, const std::vector<std::pair<int64_t, Bytes>>& pieces) {
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) return false;
    bool ok = ::ftruncate(fd, size) == 0;
    for (const auto& [at, bytes] : pieces)
        ok = ok && ::pwrite(fd, bytes.data(), bytes.size(), at) == static_cast<ssize_t>(bytes.size());
    return ::close(fd) == 0 && ok;
}
}  // namespace

// A name length of hundreds of millions of characters in a file of 2 GB: the load reads the
// characters it keeps and passes over the rest, so its time is bounded by what a kept name
// can be, while what it loads stays the same: the values after such a name when the file
// holds them, and, when the file ends inside the name, the kept characters and nothing after.
TEST_F(SaveFiles, HugeNameLengthsInGigabyteFilesAreNotReadThrough) {
    constexpr int64_t GIGABYTES_2 = int64_t(1) << 31;
    constexpr int64_t KEPT_BYTES = 4 + 4 * PROFILE_NAME_LOAD_LIMIT;  // a length and the kept characters
    Profiles want;
    // The first record's name fills the file up to its continue level and score, which the
    // other four records follow.
    constexpr int32_t LONG_NAME = (GIGABYTES_2 - 16) / 4;
    Bytes name_start;
    put_int(name_start, LONG_NAME);
    for (int i = 0; i < PROFILE_NAME_LOAD_LIMIT; ++i) put_int(name_start, 'A' + i % 26);
    Bytes after_name;
    put_int(after_name, 33);
    put_double(after_name, 4500.0);
    for (int p = 1; p < MAX_PLAYER_PROFILES; ++p) put_record(after_name, want.name[p], want.level[p], want.score[p]);
    const int64_t after_at = 4 + 4 * int64_t(LONG_NAME);
    Bytes damaged;
    put_int(damaged, 0x7fffffff);
    const struct {
        const char* name;
        int64_t size;
        std::vector<std::pair<int64_t, Bytes>> pieces;
        int64_t read;  // bytes the load reads
        bool whole;    // the file holds every record
    } cases[] = {
        {"2 GB name, then the records", after_at + int64_t(after_name.size()), {{0, name_start}, {after_at, after_name}},
         KEPT_BYTES + int64_t(after_name.size()), true},
        {"length 0x7fffffff in a 2 GB file of zeros", GIGABYTES_2, {{0, damaged}}, KEPT_BYTES, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(write_sparse_file(PROFILES_FILE_NAME, c.size, c.pieces));
        fill_before_state();
        std::unique_ptr<Stream> file = open_regular_file(PROFILES_FILE_NAME);
        ASSERT_TRUE(file);
        CountingStream counted(*file);
        load_player_profiles_from(counted);
        EXPECT_EQ(counted.bytes_read(), c.read);
        ASSERT_EQ(player_name_string[0].size(), static_cast<size_t>(PROFILE_NAME_LOAD_LIMIT));
        for (int i = 0; i < PROFILE_NAME_LOAD_LIMIT; ++i)
            ASSERT_EQ(player_name_string[0][i], c.whole ? char16_t('A' + i % 26) : u'\0') << i;
        EXPECT_EQ(player_name_cur_level[0], c.whole ? 33 : 40);
        EXPECT_EQ(player_name_cur_score[0], c.whole ? 4500.0 : 777.0);
        for (int p = 1; p < MAX_PLAYER_PROFILES; ++p) {
            EXPECT_EQ(player_name_string[p], c.whole ? want.name[p] : u"OLD" + std::u16string(1, u'0' + p)) << p;
            EXPECT_EQ(player_name_cur_level[p], c.whole ? want.level[p] : 40 + p) << p;
            EXPECT_EQ(player_name_cur_score[p], c.whole ? want.score[p] : 777.0 + p) << p;
        }
        // The load of the game's own file gives the same.
        const std::u16string name0 = player_name_string[0];
        fill_before_state();
        Load_All_Player_Profiles();
        EXPECT_EQ(player_name_string[0], name0);
        EXPECT_EQ(player_name_string[4], c.whole ? want.name[4] : u"OLD4");
        ::unlink(PROFILES_FILE_NAME);
    }
}

TEST_F(SaveFiles, ContinueLevelsOutsideTheGameReadAsNone) {
    struct Case {
        int32_t stored, read;
    };
    const Case cases[] = {{0, 0}, {1, 1}, {55, 55}, {56, 0}, {60, 0}, {-5, 0},
                          {0x7fffffff, 0}, {int32_t(0x80000000), 0}};
    for (const Case& c : cases) {
        Bytes b;
        for (int p = 0; p < MAX_PLAYER_PROFILES; ++p) put_record(b, u"P", c.stored, 100.0);
        write_file(PROFILES_FILE_NAME, b);
        fill_before_state();
        Load_All_Player_Profiles();
        for (int p = 0; p < MAX_PLAYER_PROFILES; ++p) EXPECT_EQ(player_name_cur_level[p], c.read) << c.stored;
        cur_player_profile = 1;
        EXPECT_EQ(Get_Cur_Player_Continue_Level(), c.read);
    }
}

TEST_F(SaveFiles, ContinueScoresThatAreNotWholeRunScoresReadAsZero) {
    struct Case {
        double stored, read;
    };
    const Case cases[] = {{12500.0, 12500.0},
                          {0.0, 0.0},
                          {9223372036854774784.0, 9223372036854774784.0},  // largest below 2^63
                          {9223372036854775808.0, 0.0},                    // 2^63
                          {1e300, 0.0},
                          {-1.0, 0.0},
                          {NaN, 0.0},
                          {INF, 0.0},
                          {-INF, 0.0}};
    for (const Case& c : cases) {
        Bytes b;
        for (int p = 0; p < MAX_PLAYER_PROFILES; ++p) put_record(b, u"P", 5, c.stored);
        write_file(PROFILES_FILE_NAME, b);
        fill_before_state();
        Load_All_Player_Profiles();
        EXPECT_EQ(player_name_cur_score[4], c.read) << c.stored;
        cur_player_profile = 4;
        Set_Continue_Level_And_Score_Cur_PlayerId();
        EXPECT_EQ(score_Current_Level, static_cast<int64_t>(c.read));
        EXPECT_EQ(score_Current_Level_Show, static_cast<int64_t>(c.read));
        EXPECT_EQ(Game_Level, 5);
    }
}

TEST_F(SaveFiles, ExtraBytesAfterTheLastValueAreIgnored) {
    Profiles want;
    Bytes b = want.file();
    put_record(b, u"SIXTH", 3, 3.0);
    write_file(PROFILES_FILE_NAME, b);
    Bytes h;
    put_long(h, 424242);
    put_long(h, 99);
    write_file(HIGH_SCORE_FILE_NAME, h);
    fill_before_state();
    Load_All_Player_Profiles();
    Load_High_Score();
    EXPECT_EQ(player_name_string[4], want.name[4]);
    EXPECT_TRUE(player_name_string[5].empty());
    EXPECT_EQ(score_high_score, 424242);
}

TEST_F(SaveFiles, HighScoreFileIsOneLittleEndianLong) {
    const int64_t values[] = {0, 1, 1234567890123LL, std::numeric_limits<int64_t>::max(), -7};
    for (int64_t v : values) {
        Save_High_Score(v);
        Bytes expect;
        put_long(expect, v);
        EXPECT_EQ(read_file(HIGH_SCORE_FILE_NAME), expect);
        score_high_score = 3;
        Load_High_Score();
        EXPECT_EQ(score_high_score, v);
    }
    // A file of 7 bytes leaves the record as it was.
    write_file(HIGH_SCORE_FILE_NAME, Bytes(7, 0xff));
    score_high_score = 11;
    Load_High_Score();
    EXPECT_EQ(score_high_score, 11);
}

TEST_F(SaveFiles, HighScoreRuleCountsATie) {
    struct Case {
        int64_t record, score;
        int32_t result;
        int64_t after;
    };
    const Case cases[] = {{0, 0, 1, 0},       {100, 100, 1, 100}, {100, 99, 0, 100},
                          {100, 101, 1, 101}, {-5, 0, 1, 0},      {500, -1, 0, 500}};
    for (const Case& c : cases) {
        score_high_score = c.record;
        EXPECT_EQ(Is_New_High_Score(c.score), c.result) << c.record << " " << c.score;
        EXPECT_EQ(score_high_score, c.after);
        EXPECT_EQ(Is_New_High_Score(c.score), c.result);  // applied again: the same answer
    }
    // The saved record after a tie is the tied score.
    score_high_score = 2500;
    if (Is_New_High_Score(2500)) Save_High_Score(score_high_score);
    Bytes expect;
    put_long(expect, 2500);
    EXPECT_EQ(read_file(HIGH_SCORE_FILE_NAME), expect);
}

TEST_F(SaveFiles, SavesToAFolderThatCannotBeWrittenAreSkipped) {
    Save_All_Player_Profiles();
    Save_High_Score(10);
    g_save_dir = folder.path() + "/missing/";
    player_name_string[0] = u"CHANGED";
    Save_All_Player_Profiles();
    Save_High_Score(20);
    EXPECT_EQ(player_name_string[0], u"CHANGED");
    g_save_dir = "";
    score_high_score = 0;
    Load_High_Score();
    Load_All_Player_Profiles();
    EXPECT_EQ(score_high_score, 10);
    EXPECT_EQ(player_name_string[0], u"GUEST");
}

TEST_F(SaveFiles, ProgressFileWritesAndReadsTwoDoubles) {
    EXPECT_EQ(Does_Player_Progress_Data_Exist(), 0);
    Save_Player_Progress(17.0, 250000.0);
    EXPECT_EQ(Does_Player_Progress_Data_Exist(), 1);
    Bytes expect;
    put_double(expect, 17.0);
    put_double(expect, 250000.0);
    EXPECT_EQ(read_file(PROGRESS_FILE_NAME), expect);
    Game_Level = 1;
    score_Current_Level = score_Current_Level_Show = 0;
    Load_Player_Progress();
    EXPECT_EQ(Game_Level, 17);
    EXPECT_EQ(score_Current_Level, 250000);
    EXPECT_EQ(score_Current_Level_Show, 250000);
}

TEST_F(SaveFiles, DamagedProgressFilesLoadSafely) {
    struct Case {
        double level, score;
        int32_t want_level;
        int64_t want_score;
    };
    const Case cases[] = {{3.9, 1234.9, 3, 1234}, {NaN, NaN, 0, 0}, {1e12, 1e300, 0, 0},
                          {-INF, -5.0, 0, 0},     {55.5, INF, 55, 0}, {0.5, 9223372036854775808.0, 0, 0}};
    for (const Case& c : cases) {
        Bytes b;
        put_double(b, c.level);
        put_double(b, c.score);
        write_file(PROGRESS_FILE_NAME, b);
        Game_Level = 9;
        score_Current_Level = score_Current_Level_Show = 9;
        Load_Player_Progress();
        EXPECT_EQ(Game_Level, c.want_level) << c.level;
        EXPECT_EQ(score_Current_Level, c.want_score) << c.score;
        EXPECT_EQ(score_Current_Level_Show, c.want_score);
    }
    // Eight bytes: the level is read, the score keeps its value.
    Bytes half;
    put_double(half, 4.0);
    write_file(PROGRESS_FILE_NAME, half);
    score_Current_Level = 31;
    Load_Player_Progress();
    EXPECT_EQ(Game_Level, 4);
    EXPECT_EQ(score_Current_Level, 31);
}

TEST_F(SaveFiles, ContinuePointAndLevelScoresBelongToTheCurrentProfile) {
    cur_player_profile = 2;
    Store_Cur_Level_And_Score(55, 987654.0);
    Player_Profile_Store_Score_To_Current_Profile(7, 100.0);
    Player_Profile_Store_Score_To_Current_Profile(7, 50.0);  // a replay keeps the later score
    Player_Profile_Store_Score_To_Current_Profile(99, 1.0);  // outside the table: ignored
    EXPECT_EQ(player_name_score[2][7], 50.0);
    for (int p : {0, 1, 3, 4}) EXPECT_EQ(player_name_score[p][7], 0.0);
    EXPECT_EQ(Get_Cur_Player_Continue_Level(), 55);
    Save_All_Player_Profiles();
    Init_Player_Profile();
    Load_All_Player_Profiles();
    Game_Level = 1;
    Set_Continue_Level_And_Score_Cur_PlayerId();
    EXPECT_EQ(Game_Level, 55);
    EXPECT_EQ(score_Current_Level, 987654);
    EXPECT_EQ(score_Current_Level_Show, 987654);
    EXPECT_EQ(player_name_score[2][7], 0.0);  // Init cleared it; the file never held it
    cur_player_profile = 17;  // the name lookup clamps
    EXPECT_EQ(Get_Cur_Player_Profile_Name(), "EMPTY 4");
}
