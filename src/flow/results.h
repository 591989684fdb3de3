// The level's records for the results tally.
#pragma once

// The largest single-explosion score, largest group and longest combo take the argument
// when it is larger; the exploded-block total grows by blocks. Each returns 0.
int Results_Handle_Largest_Score(int score);
int Results_Handle_Largest_Area(int blocks);
int Results_Handle_Longest_Combo(int combo);
int Results_Handle_Total_Blocks_Exploded_Add(int blocks);
