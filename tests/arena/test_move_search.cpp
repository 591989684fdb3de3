#include <gtest/gtest.h>

#include "arena_play.h"
#include "platform/video/recorder.h"

namespace {

// The 31-block group that the budget cuts off from every start block.
const std::vector<std::string> GROUP_31 = {
    ".....111", "...11111", "...11111", "....1111", "..111111",
    "...11111", "....111.", "........", "........", "........",
};

// Frames until Game_State leaves GAME_STATE_PLAYING (0 if it never does within limit).
int frames_until_state_change(int limit) {
    for (int frame = 1; frame <= limit; ++frame) {
        play_frame();
        if (Game_State != GAME_STATE_PLAYING) return frame;
    }
    return 0;
}

}  // namespace

TEST(MoveSearch, NoMoreMovesInFrame80) {
    struct Case { const char* name; std::vector<std::string> board; };
    const Case cases[] = {
        {"lone blocks", std::vector<std::string>(10, "........")},
        {"T shapes", {"111.....", ".1......", "........", "........", "....222.",
                      ".....2..", "........", "........", "........", "........"}},
        {"31-block group", GROUP_31},
    };
    for (const Case& c : cases) {
        start_game_headless();
        start_level(3, &c.board);
        EXPECT_EQ(frames_until_state_change(200), 80) << c.name;
        EXPECT_EQ(Game_State, GAME_STATE_NO_MORE_MOVES);
        EXPECT_EQ(NO_MORE_MOVES, 0);  // the reset returns it to 0
        EXPECT_EQ(HintPath_Last_Block_Searched, 0);
    }
}

TEST(MoveSearch, BestStartBlock) {
    struct Case { std::vector<std::string> board; int task_colour; int bx, by, length; };
    const Case cases[] = {
        // Two 2 x 2 squares, none of the task's colour: the one searched last wins.
        {{"11......", "11......", "........", "........", "........",
          "........", "........", ".....11.", ".....11.", "........"}, 3, 6, 8, 4},
        // A task-colour 2 x 3 and a task-colour pair: the pair's lower block, whatever
        // the group of 7 of another colour.
        {{"22......", "22...111", "22...111", ".......1", "........",
          "........", "........", "........", ".....2..", ".....2.."}, 2, 5, 9, 2},
    };
    for (const Case& c : cases) {
        start_game_headless();
        start_level(3, &c.board);
        Task_BlockType[0] = c.task_colour;
        for (int frame = 0; frame < 80; ++frame) play_frame();
        EXPECT_EQ(HintPath_Last_Block_Searched, 1);
        EXPECT_EQ(HintPath_Best_Match_X, c.bx);
        EXPECT_EQ(HintPath_Best_Match_Y, c.by);
        EXPECT_EQ(HintPath_Best_Length, c.length);
        EXPECT_EQ(Game_State, GAME_STATE_PLAYING);
    }
}

TEST(MoveSearch, HintHandAppearsInFrame179OnLevelOne) {
    start_game_headless();
    mousehandImage = test_strip(16, "mousehand.png");
    const std::vector<std::string> board = {
        "........", "........", "........", "........", "........",
        "........", "...11...", "........", "........", "........"};
    start_level(1, &board);
    Task_BlockType[0] = 2;
    for (int frame = 1; frame <= 178; ++frame) {
        play_frame();
        ASSERT_EQ(cursor_show_active, 0) << frame;
        ASSERT_TRUE(recorder_find("mousehand.png").empty());
    }
    play_frame();  // frame 179
    EXPECT_EQ(cursor_show_active, 1);
    // The best is the pair's block searched last, (4, 6): the hand heads for 331 + 46 x, 150 + 42 y.
    EXPECT_EQ(HintPath_Found_X[1], 4);
    EXPECT_FLOAT_EQ(cursor_target_x, 331 + 46 * 4);
    EXPECT_FLOAT_EQ(cursor_target_y, 150 + 42 * 6);
    // The hand is drawn from the next frame's graphics step on, then walks on after 60 frames.
    play_frame();
    auto hand = recorder_find("mousehand.png");
    ASSERT_EQ(hand.size(), 1u);
    EXPECT_EQ(hand[0].x, 331 + 46 * 4);
    EXPECT_EQ(hand[0].cell, 0);
    for (int i = 0; i < 59; ++i) play_frame();
    EXPECT_EQ(cursor_cur_block, 2);
    EXPECT_FLOAT_EQ(cursor_target_x, 331 + 46 * 3);
    for (int i = 0; i < 60; ++i) play_frame();
    EXPECT_EQ(cursor_target_alpha, 0.0f);
}

TEST(MoveSearch, HintHandNeverShowsAfterLevelOne) {
    start_game_headless();
    const std::vector<std::string> board = {
        "........", "........", "........", "........", "........",
        "........", "...11...", "........", "........", "........"};
    start_level(2, &board);
    for (int frame = 1; frame <= 300; ++frame) play_frame();
    EXPECT_EQ(cursor_show_active, 0);
}

TEST(MoveSearch, ExplosionRestartsTheScanInTheSameFrame) {
    start_game_headless();
    const std::vector<std::string> board = {
        "........", "........", "........", "........", "........",
        "........", "...11...", "........", "........", "........"};
    start_level(2, &board);
    for (int frame = 1; frame <= 45; ++frame) play_frame();
    paint_stroke({{3, 6}, {4, 6}});
    EXPECT_EQ(HintPath_Autom_Find_X, 1);
    EXPECT_EQ(HintPath_Autom_Find_Y, 0);
}

TEST(MoveSearch, ScanStandsStillOutsideThePlayingState) {
    start_game_headless();
    start_level(2, &GROUP_31);
    play_frame();
    Game_State = GAME_STATE_RESULTS;
    for (int i = 0; i < 100; ++i) play_frame();
    EXPECT_EQ(HintPath_Autom_Find_X, 1);
}
