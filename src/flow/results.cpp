/*
 * Keeps four records while a level is played, turns them into one bonus, and replays that bonus as
 * a staged count-up. Results_Calc_All_Bonuses_Total feeds both the stored level score and the
 * run's score, while the drawing code builds the same sum separately, stage by stage, so a change
 * to the formula has to be made in both. Results_Init_Level comes before play and Results_Start
 * once the level is cleared; then the draw function is called once per tally frame and advances
 * the frame count itself. The bonus must be added to the run's score before Results_Init_Level
 * clears the records.
 */
#include "flow/results.h"

#include <string>

#include "arena/score.h"
#include "audio/audio.h"
#include "common/game_globals.h"
#include "common/png_font.h"
#include "platform/system/mathdeg.h"
#include "profiles/player_profiles.h"

int32_t Results_Largest_Score = 0;
int32_t Results_Largest_Area = 0;
int32_t Results_Total_Blocks_Exploded_In_Level = 0;
int32_t Results_Longest_Combo = 0;

int32_t Results_Frame_Counter = 0;
int32_t Results_Frame_Rate_Numbers = 2;
int32_t Results_State = 0;
int64_t Results_Score_Counter_Show = 0;
int64_t Results_Score_Counter_Target = 0;
int64_t Results_Score_Counter_Increments = 0;
int64_t Results_Score_From_Level = 0;
int64_t Results_Total_Score_So_Far = 0;
// Each total is rewritten on every frame of its own stage and read by the later ones. None is
// cleared between levels: stage 1 replaces its total before stage 2 reads it, and so on, so the
// stages have to run in order.
int64_t Results_State1_Total = 0;
int64_t Results_State2_Total = 0;
int64_t Results_State3_Total = 0;

namespace {
constexpr int RESULTS_X = 440;          // every text is centred on this x
constexpr int RESULTS_TITLE_Y = 100;
constexpr int RESULTS_LINE_Y = 160;
constexpr int RESULTS_VALUE_Y = 220;
constexpr int RESULTS_LEVEL_TITLE_Y = 350;
constexpr int RESULTS_LEVEL_VALUE_Y = 400;
constexpr int TITLE_SHEET = 2;
constexpr int NUMBER_SHEET = 3;
constexpr int LEVEL_CLEARED_VOICE = 1;
constexpr int LEVEL_CLEARED_VOICE_DELAY = 30;

// Two's-complement arithmetic without overflow being undefined.
int64_t add64(int64_t a, int64_t b) {
    return static_cast<int64_t>(static_cast<uint64_t>(a) + static_cast<uint64_t>(b));
}
int64_t mul64(int64_t a, int64_t b) {
    return static_cast<int64_t>(static_cast<uint64_t>(a) * static_cast<uint64_t>(b));
}
int32_t add32(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
int32_t mul32(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}

std::string score_text(int64_t v) { return Font_Convert_Int_To_String_ScoreFormat(v); }

// Restarts the shown value at 0 for the new record but leaves the stage totals alone, since later
// stages multiply by them.
void begin_stage(int32_t stage, int32_t record, int64_t step) {
    Results_State = stage;
    Results_Score_Counter_Show = 0;
    Results_Score_Counter_Target = record;
    Results_Score_Counter_Increments = step;
}

void draw_title(int y, const char* text) {
    PngFont::DrawString(RESULTS_X, y, text, 1, -1, TITLE_SHEET, 1.0f);
}
void draw_number_text(int y, const std::string& text, float w) {
    PngFont::DrawString(RESULTS_X, y, text, 1, -1, NUMBER_SHEET, w);
}
}  // namespace

// The record starts at 0 and only a strictly larger score replaces it, so ties and negative values
// change nothing.
int Results_Handle_Largest_Score(int score) {
    if (score > Results_Largest_Score) Results_Largest_Score = score;
    return 0;
}

int Results_Handle_Largest_Area(int blocks) {
    if (blocks > Results_Largest_Area) Results_Largest_Area = blocks;
    return 0;
}

int Results_Handle_Longest_Combo(int combo) {
    if (combo > Results_Longest_Combo) Results_Longest_Combo = combo;
    return 0;
}

int Results_Handle_Total_Blocks_Exploded_Add(int blocks) {
    Results_Total_Blocks_Exploded_In_Level = add32(Results_Total_Blocks_Exploded_In_Level, blocks);
    return 0;
}

// Frame count and stage are left to Results_Start.
int Results_Init_Level() {
    Results_Largest_Score = 0;
    Results_Largest_Area = 0;
    Results_Total_Blocks_Exploded_In_Level = 0;
    Results_Longest_Combo = 0;
    Results_Score_Counter_Show = 0;
    Results_Score_Counter_Target = 0;
    Results_Score_Counter_Increments = 0;
    return 0;
}

// With a largest score of 500, area 12, 80 blocks and combo 3: 500 + 12 x 500 = 6500, the blocks
// give 8000, and the combo multiplies only the blocks part, 24000, for a bonus of 38500.
int64_t Results_Calc_All_Bonuses_Total() {
    const int64_t ls = Results_Largest_Score;
    const int64_t la = Results_Largest_Area;
    const int64_t lc = Results_Longest_Combo;
    // The product is formed in 32 bits before it is widened: 21474837 blocks would give
    // -2147483596, not 2147483700.
    const int64_t b = mul32(Results_Total_Blocks_Exploded_In_Level, 100);
    return add64(add64(add64(ls, mul64(la, ls)), b), mul64(lc, b));
}

int Results_Start() {
    sound_start_timed_event(LEVEL_CLEARED_VOICE, LEVEL_CLEARED_VOICE_DELAY);
    Results_Frame_Counter = 0;
    Results_Score_From_Level = score_One_Level_Only;
    Results_Total_Score_So_Far = 0;
    Results_State = 0;
    // The per-level scores are kept for levels 1 to 55 only.
    if (Game_Level >= 1 && Game_Level <= PROFILE_LAST_LEVEL) {
        // Stored before the count-up begins, so the saved score doesn't depend on how long the
        // tally is shown.
        const int64_t level_score = add64(score_One_Level_Only, Results_Calc_All_Bonuses_Total());
        Player_Profile_Store_Score_To_Current_Profile(Game_Level, static_cast<double>(level_score));
    }
    return 0;
}

int Results_update_frame_counters() {
    // Counted in stage 0 too; otherwise the frame that begins stage 1 would never be reached.
    Results_Frame_Counter = add32(Results_Frame_Counter, 1);
    if (Results_State < 1 || Results_State > 4) return 0;
    // From its initial 2, the first step falls on the second frame of stage 1; after that the
    // reload makes it every third frame, with the pacing carried over between stages.
    Results_Frame_Rate_Numbers -= 1;
    if (Results_Frame_Rate_Numbers >= 1) return 0;
    Results_Frame_Rate_Numbers = RESULTS_STEP_FRAMES;
    Results_Score_Counter_Show = add64(Results_Score_Counter_Show, Results_Score_Counter_Increments);
    // The last step usually overshoots, so the value is cut back to the record: 250 with step 3
    // goes 249, then 250.
    if (Results_Score_Counter_Show > Results_Score_Counter_Target)
        Results_Score_Counter_Show = Results_Score_Counter_Target;
    // The note sounds only while there is more to count, so the step that lands on the target is
    // silent, as is a record of 0.
    if (Results_Score_Counter_Show < Results_Score_Counter_Target)
        play_sound_ingame_cursormove_painting(0);
    return 0;
}

int Results_Draw_And_Animate_Score_Counters() {
    // The stage that begins at this frame count.
    switch (Results_Frame_Counter) {
        case RESULTS_STAGE1_FRAME:
            // The step is larger than the record, so the score appears in full at the first step
            // instead of counting up.
            begin_stage(1, Results_Largest_Score, add64(Results_Largest_Score, 1));
            break;
        case RESULTS_STAGE2_FRAME:
            // One more than a hundredth of the record means at most 100 steps, about 300 frames,
            // which fits into the 600 frames before stage 3. A record of 0 still gets a step of 1.
            begin_stage(2, Results_Largest_Area, 1 + int64_t{Results_Largest_Area} / 100);
            break;
        case RESULTS_STAGE3_FRAME:
            begin_stage(3, Results_Total_Blocks_Exploded_In_Level,
                        1 + int64_t{Results_Total_Blocks_Exploded_In_Level} / 100);
            break;
        case RESULTS_STAGE4_FRAME:
            begin_stage(4, Results_Longest_Combo, 1 + int64_t{Results_Longest_Combo} / 100);
            break;
        default:
            break;
    }

    Results_update_frame_counters();

    // The numbers breathe between scale 1.0 and 1.5 over 360 frames.
    const float w = static_cast<float>(1.25 + 0.25 * sin_deg(Results_Frame_Counter));
    const int64_t show = Results_Score_Counter_Show;
    const int64_t s1 = Results_State1_Total;
    switch (Results_State) {
        case 1:
            draw_title(RESULTS_TITLE_Y, "LARGEST SCORE");
            draw_number_text(RESULTS_VALUE_Y, score_text(show), w);
            Results_Total_Score_So_Far = show;
            // Taken from the target, not the shown value, so stage 2 multiplies by the full
            // record.
            Results_State1_Total = Results_Score_Counter_Target;
            break;
        case 2: {
            draw_title(RESULTS_TITLE_Y, "LARGEST AREA");
            draw_number_text(RESULTS_LINE_Y, score_text(show) + " x " + score_text(s1), w);
            const int64_t v = mul64(show, s1);
            draw_number_text(RESULTS_VALUE_Y, score_text(v), w);
            // Rebuilt from fixed totals each frame instead of added to, so repeated drawing can't
            // count the same points twice.
            Results_Total_Score_So_Far = add64(s1, v);
            Results_State2_Total = mul64(Results_Score_Counter_Target, s1);
            break;
        }
        case 3: {
            draw_title(RESULTS_TITLE_Y, "BLOCKS EXPLODED");
            draw_number_text(RESULTS_LINE_Y, score_text(show) + " x 100", w);
            const int64_t v = mul64(show, 100);
            draw_number_text(RESULTS_VALUE_Y, score_text(v), w);
            Results_Total_Score_So_Far = add64(add64(s1, Results_State2_Total), v);
            Results_State3_Total = mul64(Results_Score_Counter_Target, 100);
            break;
        }
        case 4: {
            const int64_t s3 = Results_State3_Total;
            draw_title(RESULTS_TITLE_Y, "LONGEST COMBO");
            draw_number_text(RESULTS_LINE_Y, score_text(show) + " x " + score_text(s3), w);
            const int64_t v = mul64(show, s3);
            draw_number_text(RESULTS_VALUE_Y, score_text(v), w);
            // With the figures 500, 12, 80 and 3 this ends at 500 + 6000 + 8000 + 24000 = 38500,
            // the same as the calculated bonus.
            Results_Total_Score_So_Far = add64(add64(add64(s1, Results_State2_Total), s3), v);
            break;
        }
        default:
            break;
    }

    // Drawn in every stage, so before stage 1 it shows the level's points alone and then climbs
    // with the count-up.
    draw_title(RESULTS_LEVEL_TITLE_Y, "LEVEL SCORE");
    draw_number_text(RESULTS_LEVEL_VALUE_Y,
                     score_text(add64(Results_Score_From_Level, Results_Total_Score_So_Far)), w);
    return 0;
}

// Adds the bonus again on each call, so it belongs once per level, while the records still hold
// that level's values.
int Results_Add_All_Bonuses_To_Current_Level_Score() {
    score_Current_Level = add64(score_Current_Level, Results_Calc_All_Bonuses_Total());
    return 0;
}
