// The glow around the painted group.
#pragma once

// Fades the glow in after a 10-frame delay. Returns 0.
int Outline_Glow_FadeIn();
// Fades the glow out. Returns 0.
int Outline_Glow_FadeOut();
