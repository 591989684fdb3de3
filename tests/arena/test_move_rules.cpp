#include <gtest/gtest.h>

#include "arena/arena_group.h"
#include "arena_play.h"
#include "arena_view/block_anim.h"
#include "arena_view/explode_anim.h"
#include "audio/audio.h"
#include "audio/audio_test_files.h"
#include "platform/audio/audio_layer.h"

namespace {

const std::vector<std::string> BLOCK_2X3 = {
    "11......", "11......", "11......", "........", "........",
    "........", "........", "........", "........", "........",
};
const Cells STROKE_2X3 = {{0, 0}, {1, 0}, {1, 1}, {1, 2}, {0, 2}, {0, 1}};

// A level-2 start on board with the current task set to count blocks of colour.
void start_on(const std::vector<std::string>& board, int task_count = 2, int task_colour = 3) {
    start_game_headless();
    start_level(2, &board);
    Task_HowManyBlocksNeeded[0] = task_count;
    Task_BlockType[0] = task_colour;
}

bool board_full() {
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 8; ++x)
            if (arenaGrid[x][y] < 1 || arenaGrid[x][y] > 5) return false;
    return true;
}

}  // namespace

TEST(MoveRules, WholeGroupPaintedAndReleasedExplodesAndScores) {
    struct Case { std::vector<std::string> board; Cells stroke; int combo; int64_t points; };
    const Case cases[] = {
        {BLOCK_2X3, STROKE_2X3, 1, 66000},              // n 6, R 6
        {BLOCK_2X3, STROKE_2X3, 4, 6 * 4000 + 60000},
        {{"22......", "........", "........", "........", "........",
          "........", "........", "........", "........", "........"}, {{0, 0}, {1, 0}}, 2, 4000},
    };
    for (const Case& c : cases) {
        start_on(c.board);
        Ingame_Combo_Counter = c.combo;
        score_Current_Level = 0;
        paint_stroke(c.stroke);
        EXPECT_EQ(score_Current_Level, c.points);
        EXPECT_EQ(score_One_Level_Only, c.points);
        EXPECT_EQ(g_blocksExplodedCount, static_cast<int>(c.stroke.size()));
        EXPECT_EQ(arenaPaintModeOn, 0);
        EXPECT_EQ(Ingame_Combo_Counter, 1);  // the task was missed
        EXPECT_TRUE(board_full());
        EXPECT_EQ(CalculateArenaPaintedArea(), 0);
        EXPECT_EQ(arenaWaitCounterBlocksFall, 59);  // 60, counted down once in the same frame
        EXPECT_EQ(Trail_Block_Count, static_cast<int>(c.stroke.size()));  // the trail stays
        EXPECT_EQ(HintPath_Autom_Find_X, 1);        // the scan restarted in the same frame
        EXPECT_EQ(HintPath_Autom_Find_Y, 0);
    }
}

TEST(MoveRules, MetTaskRaisesTheComboAfterScoring) {
    start_on({"22222...", "........", "........", "........", "........",
              "........", "........", "........", "........", "........"},
             5, 2);
    Ingame_Combo_Counter = 3;
    paint_stroke({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}});
    EXPECT_EQ(score_Current_Level, 15000);
    EXPECT_EQ(Ingame_Combo_Counter, 4);
    EXPECT_EQ(Ingame_Combo_Give_Special_Block, 1);
    EXPECT_EQ(progressBar_Real_Value, 5 * Get_Level_Progress_Add_Per_Block(2));
}

TEST(MoveRules, PartialReleaseExplodesNothingAndLetsTheFallGo) {
    start_on(BLOCK_2X3);
    int before[8][10];
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 8; ++x) before[x][y] = arenaGrid[x][y];
    Ingame_Combo_Counter = 3;
    Ingame_Combo_Give_Special_Block = 1;
    mouse_to(0, 0);
    press();
    mouse_to(1, 0);
    play_frame();
    arenaWaitCounterBlocksFall = 40;
    release();
    EXPECT_EQ(arenaWaitCounterBlocksFall, 0);
    EXPECT_EQ(score_Current_Level, 0);
    EXPECT_EQ(Ingame_Combo_Counter, 3);
    EXPECT_EQ(Ingame_Combo_Give_Special_Block, 1);
    EXPECT_EQ(CalculateArenaPaintedArea(), 0);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 8; ++x) EXPECT_EQ(arenaGrid[x][y], before[x][y]);
}

TEST(MoveRules, StepBackAndCancelOnTheFirstBlock) {
    start_on(BLOCK_2X3);
    mouse_to(0, 0);
    press();
    mouse_to(1, 0);
    mouse_to(1, 1);
    play_frame();
    EXPECT_EQ(Trail_Block_Count, 3);
    mouse_to(1, 0);  // the rules still see (1, 1)
    play_frame();    // step back onto (1, 0)
    EXPECT_EQ(Trail_Block_Count, 2);
    EXPECT_EQ(arenaGrid_PaintedArea[1][1], 0);
    EXPECT_EQ(arenaGrid_PaintedArea[1][0], 1);
    EXPECT_EQ(arenaCursorX, 1);
    EXPECT_EQ(arenaCursorY, 0);
    mouse_to(1, 1);
    play_frame();    // forward again
    EXPECT_EQ(Trail_Block_Count, 3);
    EXPECT_EQ(arenaGrid_PaintedArea[1][1], 1);
    mouse_to(1, 0);
    mouse_to(0, 0);
    play_frame();    // back onto the pressed cell: the stroke ends
    EXPECT_EQ(arenaPaintModeOn, 0);
    EXPECT_EQ(CalculateArenaPaintedArea(), 0);
    EXPECT_EQ(Trail_Block_Count, 1);
    arenaWaitCounterBlocksFall = 0;
    release();       // nothing painted: only the closing step, with its wait of 50
    EXPECT_EQ(arenaWaitCounterBlocksFall, 49);
    EXPECT_EQ(score_Current_Level, 0);
    EXPECT_EQ(arenaGrid[0][0], 1);
}

TEST(MoveRules, ReleaseInTheFrameOfTheCancellingStepBackIsIgnored) {
    start_on(BLOCK_2X3);
    mouse_to(0, 0);
    press();
    mouse_to(1, 0);
    play_frame();
    mouse_to(0, 0);
    arenaWaitCounterBlocksFall = 0;
    release();  // step back onto the pressed cell and the release in one call
    EXPECT_EQ(arenaPaintModeOn, 0);
    EXPECT_EQ(arenaWaitCounterBlocksFall, 0);
    EXPECT_EQ(arenaGrid[0][0], 1);
}

TEST(MoveRules, ReleaseBeforeTheFirstStrokeExplodesNothing) {
    // Press on a lone block, drag onto a group, release: nothing painted and the group
    // size still 0 from the level start.
    start_on(BLOCK_2X3);
    ASSERT_EQ(arenaPaintAreaSize, 0);
    mouse_to(3, 3);
    press();
    mouse_to(0, 0);
    play_frame();
    EXPECT_EQ(arenaPaintModeOn, 0);
    arenaWaitCounterBlocksFall = 0;
    release();
    EXPECT_EQ(arenaWaitCounterBlocksFall, 49);  // the nothing-painted path, not the explosion
    EXPECT_EQ(arenaGrid[0][0], 1);
    EXPECT_EQ(Ingame_Combo_Counter, 1);
    EXPECT_EQ(g_blocksExplodedCount, 0);
}

TEST(MoveRules, MovesThatAreNotASingleStepSendTheCursorBack) {
    start_on(BLOCK_2X3);
    mouse_to(0, 0);
    press();
    struct Case { int x, y; };
    const Case refused[] = {{1, 1}, {0, 2}, {2, 0}, {5, 5}};  // diagonal, jump, colour, far
    for (const Case& c : refused) {
        mouse_to(c.x, c.y);
        play_frame();
        EXPECT_EQ(arenaCursorX, 0);
        EXPECT_EQ(arenaCursorY, 0);
        EXPECT_EQ(Trail_Block_Count, 1);
        EXPECT_EQ(arenaGrid_AnimState[c.x][c.y], 3);  // the shake restarts on the refused cell
    }
}

TEST(MoveRules, PressOutsideTheBoardActsOnTheClampedCell) {
    start_on({"........", "........", "........", "........", "........",
              "........", "........", "........", "3.......", "3......."});
    input_mouse_move(20, 590);
    play_frame();
    press();
    EXPECT_EQ(arenaPaintModeOn, 1);
    EXPECT_EQ(Trail_Table_X[0], 0);
    EXPECT_EQ(Trail_Table_Y[0], 9);
    EXPECT_EQ(arenaPaintAreaSize, 2);
    EXPECT_EQ(arenaPaintColor, 3);
}

TEST(MoveRules, LoneBlockPressDoesNothing) {
    start_on(BLOCK_2X3);
    mouse_to(4, 4);
    press();
    EXPECT_EQ(arenaPaintModeOn, 0);
    mouse_to(4, 5);
    release();
    EXPECT_EQ(arenaPaintModeOn, 0);
}

TEST(MoveRules, SpecialBlockOnTheThirdMetTaskInARow) {
    const std::vector<std::string> pair = {
        "........", "........", "........", "........", "........",
        "........", "........", "........", "........", "11......"};
    start_on(pair, 2, 1);
    ASSERT_EQ(DIFFICULTY_SPECIAL_BLOCK_EVERY, 3);
    for (int move = 1; move <= 3; ++move) {
        set_board(pair);
        Task_HowManyBlocksNeeded[0] = 2;
        Task_BlockType[0] = 1;
        paint_stroke({{0, 9}, {1, 9}});
        EXPECT_EQ(Ingame_Combo_Counter, move + 1);
        int specials = 0;
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 8; ++x) specials += arenaGrid_Special[x][y];
        EXPECT_EQ(specials, move == 3 ? 1 : 0) << move;
    }
    EXPECT_EQ(arenaGrid_Special[1][0], 1);  // the last filled cell of the refill
    EXPECT_EQ(arenaGrid[1][0], 1);
    EXPECT_EQ(Ingame_Combo_Give_Special_Block, 0);
}

TEST(MoveRules, SpecialBlockInTheGroupClearsTheWholeBoard) {
    start_on({"........", "........", "........", "........", "........",
              "........", "....2...", "........", "........", "11......"});
    arenaGrid_Special[1][9] = 1;
    arenaGrid_Special[4][6] = 1;  // outside the group: keeps its flag
    paint_stroke({{0, 9}, {1, 9}});
    EXPECT_EQ(score_Current_Level, 2000);  // the group's own points only
    EXPECT_EQ(arenaGrid_Special[1][9], 0);
    EXPECT_EQ(arenaGrid_Special[4][6], 1);
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 8; ++x) {
            EXPECT_EQ(arenaGrid_BlockYOfs[x][y], -560.0f);
            EXPECT_EQ(arenaGrid_Explode_Anim_On[x][y], 1);
            EXPECT_EQ(arenaGrid_Explode_Anim_Delay[x][y], 3);
            EXPECT_GE(arenaGrid[x][y], 1);
        }
    }
    EXPECT_EQ(arenaGrid_ParticleColor[4][6], 2);  // the colour of the block that burst there
}

TEST(MoveRules, LevelGoalWhenTheMeterReaches360) {
    struct Case { int before; int state; int after; };
    const Case cases[] = {{340, GAME_STATE_LEVEL_GOAL, 360}, {330, GAME_STATE_PLAYING, 350},
                         {350, GAME_STATE_LEVEL_GOAL, 360}};
    for (const Case& c : cases) {
        start_on({"........", "........", "........", "........", "........",
                  "........", "........", "........", "........", "11......"},
                 2, 1);
        DIFFICULTY_PROGRESS_ADD_PER_EXPLODED_BLOCK = 10;
        progressBar_Real_Value = c.before;
        paint_stroke({{0, 9}, {1, 9}});
        EXPECT_EQ(Game_State, c.state) << c.before;
        EXPECT_EQ(progressBar_Real_Value, c.after);
        if (c.state == GAME_STATE_LEVEL_GOAL) {
            EXPECT_EQ(glint_blocks_state_counter, 149);  // its first frame has run
            EXPECT_FLOAT_EQ(progressBar_targ_sin, 9.0f);
            EXPECT_TRUE(board_full());  // the fall and refill still ran
        }
    }
}

TEST(MoveRules, SoundCodesOfAStroke) {
    // What each stage of a stroke leaves on the two effect channels.
    enum class Stage { painted, exploded, missed, special };
    struct Case { Stage stage; SoundHandle ch1_a, ch1_b, ch2; };
    // Tiny stand-ins under the game's sound names: the checks compare handles only, and
    // the real files would have every music track decoded first.
    register_stand_in_game_sounds();
    start_game_headless();
    audio_keep_output_closed();
    init_audio();
    const Case cases[] = {
        {Stage::painted, sound_area_full, sound_area_full, sound_area_painted},   // code 2
        // code 1; a group of six also starts the small wave, whose sound is code 20
        {Stage::exploded, sound_area_1, sound_area_2, sound_special_block},
        {Stage::missed, sound_failed, sound_failed, nullptr},                     // code 10
        {Stage::special, sound_area_1, sound_area_2, sound_special_block},        // codes 1, 20
    };
    for (const Case& c : cases) {
        start_level(2, &BLOCK_2X3);
        play_on_channel(channel_ingame_1, nullptr);
        play_on_channel(channel_ingame_2, nullptr);
        if (c.stage == Stage::special) arenaGrid_Special[0][2] = 1;
        if (c.stage == Stage::missed) {
            mouse_to(0, 0);
            press();
            mouse_to(1, 0);
            play_frame();
            play_on_channel(channel_ingame_2, nullptr);  // the even painting note
            release();
        } else if (c.stage == Stage::painted) {
            mouse_to(0, 0);
            press();
            for (size_t i = 1; i < STROKE_2X3.size(); ++i) mouse_to(STROKE_2X3[i].first, STROKE_2X3[i].second);
            play_frame();
        } else {
            paint_stroke(STROKE_2X3);
        }
        const SoundHandle ch1 = channel_sound(channel_ingame_1);
        EXPECT_TRUE(ch1 == c.ch1_a || ch1 == c.ch1_b) << static_cast<int>(c.stage);
        EXPECT_EQ(channel_sound(channel_ingame_2), c.ch2) << static_cast<int>(c.stage);
    }
}

TEST(MoveRules, PraiseVoiceFromEightBlocks) {
    struct Case { int n; int voice_timer; };
    const Case cases[] = {{7, 0}, {8, 160}};
    for (const Case& c : cases) {
        std::vector<std::string> board(10, "........");
        board[0] = std::string(c.n, '1') + std::string(8 - c.n, '.');
        start_on(board);
        sound_start_timed_event(0, 0);
        Cells stroke;
        for (int x = 0; x < c.n; ++x) stroke.push_back({x, 0});
        paint_stroke(stroke);
        EXPECT_EQ(g_blocksExplodedCount, c.n);
        EXPECT_EQ(sound_timed_event_timer, c.voice_timer) << c.n;
        if (c.voice_timer) {
            EXPECT_EQ(sound_timed_event_voice_num, 2);
        }
    }
}

TEST(MoveRules, StepAndReleaseInOneCallExplode) {
    // The rules take the step first; it completes the pair, and the release explodes it.
    start_on({"22......", "........", "........", "........", "........",
              "........", "........", "........", "........", "........"});
    mouse_to(0, 0);
    press();
    input_mouse_move(arenaScreenPosX + ARENA_CELL_W + 23, arenaScreenPosY + 21);
    play_frame();  // the mouse cell becomes (1, 0)
    release();     // the rules see the step onto (1, 0) and the release together
    EXPECT_EQ(g_blocksExplodedCount, 2);
    EXPECT_EQ(score_Current_Level, 2000);
    EXPECT_EQ(arenaWaitCounterBlocksFall, 59);
}
