/*
 * Init_No_More_Moves enters the state once; No_More_Moves_State_Update then runs per frame,
 * counts, draws the texts and later handles the two buttons. Yes hands over to the restart of the
 * level, while No raises Quit_Main_Game. The buttons must have been set up by a level start
 * before.
 */
#include "flow/no_more_moves.h"

#include "arena/score.h"
#include "arena_view/row_sweeps.h"
#include "audio/audio.h"
#include "common/game_globals.h"
#include "common/png_font.h"
#include "flow/game_states.h"
#include "flow/hand_cursor.h"
#include "flow/ui_widgets.h"
#include "platform/input/input.h"
#include "profiles/high_score.h"

int32_t no_more_moves_state_counter = 0;

namespace {
constexpr int SOUND_FAILED = 10;
constexpr int TEXT_CENTRE_X = 420;
constexpr int TEXT_SHEET = 2;
}  // namespace

int Init_No_More_Moves() {
    Game_State = GAME_STATE_NO_MORE_MOVES;
    no_more_moves_state_counter = 0;
    Run_Effect_Bounce_No_More_Moves();
    play_sound_ingame(SOUND_FAILED);
    flush_mouse();
    InGame_Menu_Active = 0;
    // The record is saved once, on entry; the update repeats the test just to decide whether to
    // draw the record text.
    if (Is_New_High_Score(score_Current_Level) == 1) Save_High_Score(score_high_score);
    return 0;
}

int No_More_Moves_State_Update() {
    no_more_moves_state_counter += 1;
    PngFont::DrawString(TEXT_CENTRE_X, 140, "NO MORE MOVES", 1, -1, TEXT_SHEET, 1.0f);
    if (Is_New_High_Score(score_Current_Level) == 1) {
        PngFont::DrawString(TEXT_CENTRE_X, 400, "NEW HIGH SCORE", 1, -1, TEXT_SHEET, 1.0f);
        Score_Draw(280, 450, score_Current_Level);
    }
    // The count was raised above, so the 100th frame still fails this test and the 101st is the
    // first to pass.
    if (no_more_moves_state_counter > NO_MORE_MOVES_ASK_AFTER) {
        PngFont::DrawString(TEXT_CENTRE_X, 200, "TRY AGAIN?", 1, -1, TEXT_SHEET, 1.0f);
        // Read once, so both buttons work from the same button state in this frame.
        const int held = mouse_down(MOUSE_LEFT);
        UI_Button_Yes.Update(mouse_x(), mouse_y(), held);
        UI_Button_Yes.Draw();
        UI_Button_No.Update(mouse_x(), mouse_y(), held);
        UI_Button_No.Draw();
        if (UI_Button_Yes.button_pressed == 1) {
            // Drops the click that gave the answer, so that it does not act again on what comes
            // next.
            Reset_Mouse_Buttons();
            Game_Init_Same_Level_After_Fail();
        }
        if (UI_Button_No.button_pressed == 1) {
            Reset_Mouse_Buttons();
            Quit_Main_Game = 1;
            // No does not go through the restart call, which clears the score for Yes, so it is
            // cleared here.
            score_Current_Level = 0;
            score_Current_Level_Show = 0;
        }
    }
    return 0;
}
