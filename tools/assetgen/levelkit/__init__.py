"""Board helpers shared by the level generator: the group fill and the single-stroke search
exactly as the game runs them, and the measures the generator checks layouts with."""
