// The life crystal counter: kept at 10 for the whole run, since the game calls none of
// these operations; the results tally copies the counter.
#pragma once
#include <cstdint>

constexpr int LIFE_CRYSTAL_MAX = 10;          // crystals at most
constexpr int LIFE_CRYSTAL_TABLE_SIZE = 30;   // entries of each crystal table

extern int32_t Life_Crystal_Counter;  // crystals left
extern int32_t Life_Crystal_Table[LIFE_CRYSTAL_TABLE_SIZE];
extern int32_t Life_Crystal_Hit_Count[LIFE_CRYSTAL_TABLE_SIZE];

// The counter := count; entries 0..28 of the tables := 1 and 2. Returns 0.
int Init_Life_Crystal_Table(int count);
// Sets the drawing state and draws nothing. Returns 0.
int Life_Crystal_Draw(int, int, float alpha);
// Counter + 1, at most 10. Returns 0.
int Life_Crystal_Add();
// At 0 the game is over; then counter - 1, not below 0. Returns 0.
int Life_Crystal_Sub_One_MissedMove();
