// The results tally on the recorder: the records, the bonus arithmetic, the score stored
// in the profile, and the staged count-up frame by frame with its notes and texts.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "arena/score.h"
#include "audio/audio.h"
#include "audio/audio_test_files.h"
#include "common/game_globals.h"
#include "common/png_font.h"
#include "flow/font_text.h"
#include "flow/results.h"
#include "platform/audio/audio_layer.h"
#include "platform/video/display.h"
#include "platform/system/mathdeg.h"
#include "platform/video/recorder.h"
#include "profiles/player_profiles.h"
#include "support/headless.h"

namespace {

class ResultsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Short stand-in sounds, registered before the shipped files so they win.
        register_stand_in_game_sounds();
        start_headless();
        audio_keep_output_closed();
        init_audio();
        PngFont::Init();
        create_profile_record_tables();
        Init_Player_Profile();
        Results_Init_Level();
    }
    static void set_records(int32_t ls, int32_t la, int32_t be, int32_t lc) {
        Results_Largest_Score = ls;
        Results_Largest_Area = la;
        Results_Total_Blocks_Exploded_In_Level = be;
        Results_Longest_Combo = lc;
    }
};

// One tally frame as the results state draws it.
struct TallyFrame {
    int32_t state = 0;
    int64_t show = 0;
    bool note = false;            // a painting note was played in the frame
    std::vector<FontLine> lines;  // the texts drawn
};

TallyFrame tally_frame() {
    TallyFrame f;
    const int32_t note_before = block_current_sfx_number;
    Results_Draw_And_Animate_Score_Counters();
    present_frame();
    f.state = Results_State;
    f.show = Results_Score_Counter_Show;
    f.note = block_current_sfx_number != note_before;
    f.lines = font_lines(recorder_last_frame());
    return f;
}

std::vector<std::string> texts_of(const TallyFrame& f) {
    std::vector<std::string> out;
    for (const FontLine& l : f.lines) out.push_back(l.text);
    return out;
}

}  // namespace

TEST_F(ResultsTest, LevelBonusFromTheFourRecords) {
    struct Case {
        int32_t ls, la, be, lc;
        int64_t bonus;
    };
    const Case cases[] = {
        {5000, 5, 40, 2, 42000},  // 5,000 + 25,000 + 4,000 + 8,000
        {0, 0, 0, 0, 0},
        {12000, 7, 250, 2, 12000 + 84000 + 25000 + 50000},
        {2000, 2, 3, 1, 2000 + 4000 + 300 + 300},
        // blocks x 100 is formed in 32 bits and wraps before it is widened
        {0, 0, 30000000, 1, 2 * int64_t{-1294967296}},
        {0, 0, 21474837, 0, -2147483596},
        // the products of the widened records do not wrap
        {2147483647, 2147483647, 0, 0, int64_t{2147483647} + int64_t{2147483647} * 2147483647},
        {100000, 80, 21474836, 3, 100000 + 8000000 + int64_t{2147483600} * 4},
    };
    for (const Case& c : cases) {
        set_records(c.ls, c.la, c.be, c.lc);
        EXPECT_EQ(Results_Calc_All_Bonuses_Total(), c.bonus) << c.ls << " " << c.la << " " << c.be << " " << c.lc;
        score_Current_Level = 1000;
        Results_Add_All_Bonuses_To_Current_Level_Score();
        EXPECT_EQ(score_Current_Level, 1000 + c.bonus);
    }
}

TEST_F(ResultsTest, RecordKeepersAsTheRulesCallThem) {
    // Explosions as the rules report them: (special, n, combo, points).
    struct Explosion {
        bool special;
        int n, combo, points;
    };
    const Explosion level[] = {{false, 2, 1, 2000}, {false, 5, 1, 5000}, {true, 3, 2, 6000},
                               {false, 5, 2, 5000}, {false, 4, 1, 4000}};
    for (const Explosion& e : level) {
        if (e.special) Results_Handle_Total_Blocks_Exploded_Add(80);
        Results_Handle_Largest_Area(e.n);
        Results_Handle_Total_Blocks_Exploded_Add(e.n);
        Results_Handle_Longest_Combo(e.combo);
        Results_Handle_Largest_Score(e.points);
    }
    EXPECT_EQ(Results_Largest_Score, 6000);
    EXPECT_EQ(Results_Largest_Area, 5);
    EXPECT_EQ(Results_Total_Blocks_Exploded_In_Level, 2 + 5 + 83 + 5 + 4);  // 80 + 3 for the special
    EXPECT_EQ(Results_Longest_Combo, 2);

    // Equal or smaller values keep a record; only a larger one replaces it.
    Results_Handle_Largest_Score(6000);
    Results_Handle_Largest_Score(-1);
    EXPECT_EQ(Results_Largest_Score, 6000);
    Results_Handle_Largest_Score(6001);
    EXPECT_EQ(Results_Largest_Score, 6001);

    // The block total is a 32-bit sum.
    Results_Total_Blocks_Exploded_In_Level = 2147483647;
    Results_Handle_Total_Blocks_Exploded_Add(1);
    EXPECT_EQ(Results_Total_Blocks_Exploded_In_Level, -2147483647 - 1);

    Results_Score_Counter_Show = 5;
    Results_Score_Counter_Target = 6;
    Results_Score_Counter_Increments = 7;
    Results_Init_Level();
    EXPECT_EQ(Results_Largest_Score, 0);
    EXPECT_EQ(Results_Largest_Area, 0);
    EXPECT_EQ(Results_Total_Blocks_Exploded_In_Level, 0);
    EXPECT_EQ(Results_Longest_Combo, 0);
    EXPECT_EQ(Results_Score_Counter_Show, 0);
    EXPECT_EQ(Results_Score_Counter_Target, 0);
    EXPECT_EQ(Results_Score_Counter_Increments, 0);
}

TEST_F(ResultsTest, StartStoresPointsPlusBonusInTheCurrentProfile) {
    cur_player_profile = 2;
    Game_Level = 7;
    score_One_Level_Only = 123000;
    set_records(5000, 5, 40, 2);
    Results_State = 3;
    Results_Frame_Counter = 77;
    Results_Total_Score_So_Far = 9;
    Results_Start();
    EXPECT_DOUBLE_EQ(player_name_score[2][7], 165000.0);
    EXPECT_EQ(Results_Frame_Counter, 0);
    EXPECT_EQ(Results_State, 0);
    EXPECT_EQ(Results_Score_From_Level, 123000);
    EXPECT_EQ(Results_Total_Score_So_Far, 0);
    EXPECT_EQ(sound_timed_event_voice_num, 1);  // the level-cleared voice
    EXPECT_EQ(sound_timed_event_timer, 30);
    for (int p = 0; p < PROFILE_TABLE_SIZE; ++p)
        for (int l = 0; l < PROFILE_LEVEL_SLOTS; ++l)
            if (p != 2 || l != 7) {
                EXPECT_EQ(player_name_score[p][l], 0.0) << p << " " << l;
            }

    // Clearing the level again overwrites the stored score, lower or not.
    score_One_Level_Only = 1000;
    set_records(0, 0, 0, 0);
    Results_Start();
    EXPECT_DOUBLE_EQ(player_name_score[2][7], 1000.0);
}

TEST_F(ResultsTest, StartStoresNothingForALevelOutsideOneToFiftyFive) {
    cur_player_profile = 1;
    score_One_Level_Only = 5000;
    set_records(5000, 1, 1, 1);
    double before[PROFILE_TABLE_SIZE][PROFILE_LEVEL_SLOTS];
    std::memcpy(before, player_name_score, sizeof before);
    for (int32_t level : {0, -1, 56, 57, 1000, -2147483647 - 1}) {
        Game_Level = level;
        Results_Start();
        EXPECT_EQ(std::memcmp(before, player_name_score, sizeof before), 0) << level;
        EXPECT_EQ(Results_Score_From_Level, 5000);  // the tally itself still starts
    }
    for (int32_t level : {1, 55}) {
        Game_Level = level;
        Results_Start();
        EXPECT_DOUBLE_EQ(player_name_score[1][level], 5000.0 + 5000 + 5000 + 100 + 100) << level;
    }
}

TEST_F(ResultsTest, StagedCountUpFrameByFrame) {
    // Largest score 12,000, largest area 7, 250 blocks, combo 2; 50,000 points in the level.
    score_One_Level_Only = 50000;
    set_records(12000, 7, 250, 2);
    const int64_t bonus = 12000 + 84000 + 25000 + 50000;
    Game_Level = 3;
    Results_Start();
    ASSERT_EQ(Results_Frame_Rate_Numbers, 2);  // its start value: the step phase below

    std::vector<TallyFrame> frames(1);  // frames[k] is tally frame k, from 1
    for (int k = 1; k <= 1500; ++k) frames.push_back(tally_frame());

    // Frames 1..100: only the level score.
    for (int k = 1; k <= 100; ++k) {
        ASSERT_EQ(frames[k].state, 0) << k;
        ASSERT_EQ(texts_of(frames[k]), (std::vector<std::string>{"LEVEL SCORE", "50,000"})) << k;
    }
    // Stages by frame, and one step every third frame with the phase carried across.
    struct Stage {
        int state, first, last;
        std::vector<int> step_frames;  // frames whose step changed the shown value
        std::vector<int64_t> values;   // the shown value after each of those steps
        int notes;
    };
    std::vector<int> s3_frames;
    std::vector<int64_t> s3_values;
    for (int i = 0; i < 84; ++i) {
        s3_frames.push_back(1002 + 3 * i);
        s3_values.push_back(i < 83 ? 3 * (i + 1) : 250);
    }
    const Stage stages[] = {
        {1, 101, 400, {102}, {12000}, 0},
        {2, 401, 1000, {402, 405, 408, 411, 414, 417, 420}, {1, 2, 3, 4, 5, 6, 7}, 6},
        {3, 1001, 1400, s3_frames, s3_values, 83},
        {4, 1401, 1500, {1401, 1404}, {1, 2}, 1},
    };
    for (const Stage& s : stages) {
        SCOPED_TRACE(s.state);
        std::vector<int> changed;
        std::vector<int64_t> values;
        int notes = 0;
        for (int k = s.first; k <= s.last; ++k) {
            ASSERT_EQ(frames[k].state, s.state) << k;
            const int64_t prev = k == s.first ? 0 : frames[k - 1].show;
            if (frames[k].show != prev) {
                changed.push_back(k);
                values.push_back(frames[k].show);
            }
            if (frames[k].note) notes++;
        }
        EXPECT_EQ(changed, s.step_frames);
        EXPECT_EQ(values, s.values);
        EXPECT_EQ(notes, s.notes);
    }
    // The first frame of stage 2 still shows 0 on both lines.
    EXPECT_EQ(texts_of(frames[401]),
              (std::vector<std::string>{"LARGEST AREA", "0 X 12,000", "0", "LEVEL SCORE", "62,000"}));
    // After its seventh step stage 2 shows 7 x 12,000 and 84,000 below.
    EXPECT_EQ(texts_of(frames[420]),
              (std::vector<std::string>{"LARGEST AREA", "7 X 12,000", "84,000", "LEVEL SCORE", "146,000"}));
    EXPECT_EQ(texts_of(frames[101]),
              (std::vector<std::string>{"LARGEST SCORE", "0", "LEVEL SCORE", "50,000"}));
    EXPECT_EQ(texts_of(frames[102]),
              (std::vector<std::string>{"LARGEST SCORE", "12,000", "LEVEL SCORE", "62,000"}));
    EXPECT_EQ(texts_of(frames[1300]),
              (std::vector<std::string>{"BLOCKS EXPLODED", "250 X 100", "25,000", "LEVEL SCORE", "171,000"}));
    // Counted up, the level score is the points plus the whole bonus.
    EXPECT_EQ(texts_of(frames[1500]),
              (std::vector<std::string>{"LONGEST COMBO", "2 X 25,000", "50,000", "LEVEL SCORE",
                                        Font_Convert_Int_To_String_ScoreFormat(50000 + bonus)}));
    EXPECT_EQ(Results_Score_From_Level + Results_Total_Score_So_Far, 50000 + bonus);

    // Placement: centred on x 440; titles on sheet 2 at scale 1, numbers on sheet 3 at
    // the breathing scale of the frame count.
    for (int k : {420, 1300, 1500}) {
        const auto& lines = frames[k].lines;
        ASSERT_EQ(lines.size(), 5u);
        const float w = static_cast<float>(1.25 + 0.25 * sin_deg(k));
        const int ys[] = {100, 160, 220, 350, 400};
        for (size_t i = 0; i < lines.size(); ++i) {
            const bool title = i == 0 || i == 3;
            EXPECT_EQ(lines[i].y, ys[i]) << k;
            EXPECT_EQ(lines[i].sheet, title ? "incbin::gfx/fontset2.png" : "incbin::gfx/fontset3.png") << k;
            EXPECT_FLOAT_EQ(lines[i].scale, title ? 1.0f : w) << k << " " << i;
            const int n = static_cast<int>(lines[i].text.size());
            EXPECT_FLOAT_EQ(lines[i].x, 440.0f - static_cast<float>(27 * n / 2) * lines[i].scale) << k;
        }
    }
}

TEST_F(ResultsTest, LeavingMidTallyStillAddsTheWholeBonus) {
    score_One_Level_Only = 50000;
    score_Current_Level = 400000;
    set_records(12000, 7, 250, 2);
    Game_Level = 3;
    Results_Start();
    for (int k = 1; k <= 405; ++k) Results_Draw_And_Animate_Score_Counters();
    ASSERT_EQ(Results_State, 2);
    Results_Add_All_Bonuses_To_Current_Level_Score();
    EXPECT_EQ(score_Current_Level, 400000 + 171000);
}
