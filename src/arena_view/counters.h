// Floating numbers over the board and the number beside the cursor.
#pragma once

// A floating number in the first free of 10 slots (type 2 points, 3 block counts and the
// rectangle bonus); with no free slot nothing happens. Returns 0.
int Counter_Effect_Spawn_Number(int number, float x, float y, int type);
// The number beside the cursor becomes value and fades in. Returns 0.
int Cursor_Counter_Set_Value(int value);
// Starts the cursor number's fade-out. Returns 0.
int Cursor_Counter_Hide();
