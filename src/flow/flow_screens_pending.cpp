// Stand-ins for the results records and the tutorial tip box until they are built.
#include "flow/results.h"
#include "flow/tutorial.h"

int Results_Handle_Largest_Score(int) { return 0; }
int Results_Handle_Largest_Area(int) { return 0; }
int Results_Handle_Longest_Combo(int) { return 0; }
int Results_Handle_Total_Blocks_Exploded_Add(int) { return 0; }
int Put_Text_Box_On_Screen(int) { return 0; }
int Put_Text_Boxes_Off() { return 0; }
