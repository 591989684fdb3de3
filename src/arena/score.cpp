#include "arena/score.h"

int64_t score_Current_Level = 0;
int64_t score_Current_Level_Show = 0;
