// The results tally of a cleared level: four records kept while the level is played, the
// level bonus worked out from them, the level's score (points plus bonus) stored in the
// current profile when the results screen opens, the staged count-up drawn on that
// screen, and the bonus added to the run's score when the next level starts.
//
// The bonus, with LS the largest score, LA the largest area, BE the blocks exploded and
// LC the longest combo: ((LS + LA x LS) + B) + LC x B, B = BE x 100 formed in 32 bits;
// the rest in 64 bits, wrapping.
#pragma once
#include <cstdint>

constexpr int32_t RESULTS_STAGE1_FRAME = 100;   // tally frames before "LARGEST SCORE"
constexpr int32_t RESULTS_STAGE2_FRAME = 400;   // "LARGEST AREA"
constexpr int32_t RESULTS_STAGE3_FRAME = 1000;  // "BLOCKS EXPLODED"
constexpr int32_t RESULTS_STAGE4_FRAME = 1400;  // "LONGEST COMBO"
constexpr int32_t RESULTS_STEP_FRAMES = 3;      // one count-up step every third frame

// The level's records (32-bit).
extern int32_t Results_Largest_Score;
extern int32_t Results_Largest_Area;
extern int32_t Results_Total_Blocks_Exploded_In_Level;
extern int32_t Results_Longest_Combo;

// The tally.
extern int32_t Results_Frame_Counter;       // tally frames so far
extern int32_t Results_Frame_Rate_Numbers;  // step pacing, 3, 2, 1; 2 at start, never reset
extern int32_t Results_State;               // 0 waiting, 1..4 the stage
extern int64_t Results_Score_Counter_Show;
extern int64_t Results_Score_Counter_Target;
extern int64_t Results_Score_Counter_Increments;
extern int64_t Results_Score_From_Level;    // the level's points, copied at the start
extern int64_t Results_Total_Score_So_Far;  // the bonus counted so far
extern int64_t Results_State1_Total;
extern int64_t Results_State2_Total;
extern int64_t Results_State3_Total;

// The largest single-explosion score, largest group and longest combo take the argument
// when it is larger; the exploded-block total grows by blocks (32-bit, wrapping). Each
// returns 0.
int Results_Handle_Largest_Score(int score);
int Results_Handle_Largest_Area(int blocks);
int Results_Handle_Longest_Combo(int combo);
int Results_Handle_Total_Blocks_Exploded_Add(int blocks);

// A new level: the four records and the count-up's shown value, target and step 0.
// Returns 0.
int Results_Init_Level();
// Starts the tally (frame 0, stage 0, the level's points as its base, nothing counted),
// schedules the level-cleared voice 30 frames later, and stores the level's points plus
// the bonus as the level's score in the current profile (levels 1 to 55 only). Returns 0.
int Results_Start();
// One tally frame: the stage that begins at this frame count, the count-up step, then the
// texts centred on x 440 with "LEVEL SCORE" and its number last. Returns 0.
int Results_Draw_And_Animate_Score_Counters();
// The frame count and, in stages 1..4, the count-up step with its note. Returns 0.
int Results_update_frame_counters();
// The level bonus from the four records.
int64_t Results_Calc_All_Bonuses_Total();
// score_Current_Level += the level bonus. Returns 0.
int Results_Add_All_Bonuses_To_Current_Level_Score();
