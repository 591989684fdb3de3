/*
 * Runs captions through a fixed table of slots, held as parallel arrays in which one index is one
 * caption. Putting up a text fills a free slot, the update moves its counter, rotation, scale,
 * alpha and blur on by a frame, and drawing only reads them. The update also frees the slot once
 * the fade-out is through, so captions need it to run every frame.
 */
#include "arena_view/text_sprites.h"

#include "arena_view/text_images.h"
#include "platform/video/draw.h"

int32_t Texts_Active[TEXT_SLOTS];
int32_t Texts_On_Screen_Textnum[TEXT_SLOTS];
int32_t Texts_On_Screen_Counter[TEXT_SLOTS];
int32_t Texts_On_Screen_HowLongOnScreen[TEXT_SLOTS];
float Texts_On_Screen_Alpha[TEXT_SLOTS];
float Texts_On_Screen_Rot[TEXT_SLOTS];
float Texts_On_Screen_Scale[TEXT_SLOTS];
float Texts_On_Screen_Scale_Speed[TEXT_SLOTS];
int32_t Texts_On_Screen_Spawn_Delay[TEXT_SLOTS];
float Texts_On_Screen_Blur[TEXT_SLOTS];
float Texts_On_Screen_X[TEXT_SLOTS];
float Texts_On_Screen_Y[TEXT_SLOTS];

constexpr float TEXT_START_ROT = -2.0f;      // degrees when a caption starts
constexpr float TEXT_ROT_STEP = 0.02f;       // degrees a running frame
constexpr int TEXT_FADE_IN_UNTIL = 100;      // the alpha rises while the counter is below
constexpr float TEXT_FADE_IN_STEP = 0.03f;
constexpr float TEXT_FADE_OUT_STEP = 0.02f;
constexpr int TEXT_SHARPEN_FROM = 30;        // the blur falls while the counter is above
constexpr int TEXT_SHARPEN_UNTIL = 150;      // ... and below
constexpr float TEXT_SHARPEN_STEP = 0.04f;
constexpr float TEXT_BLUR_STEP = 0.05f;      // blur regained a frame while fading out
constexpr float TEXT_MAX_ALPHA = 0.8f;       // a caption's pictures are never more opaque

int create_text_sprite_slots() {
    for (int i = 0; i < TEXT_SLOTS; ++i) {
        Texts_Active[i] = 0;
        Texts_On_Screen_Textnum[i] = 0;
        Texts_On_Screen_Counter[i] = 0;
        Texts_On_Screen_HowLongOnScreen[i] = 0;
        Texts_On_Screen_Alpha[i] = 0.0f;
        Texts_On_Screen_Rot[i] = 0.0f;
        Texts_On_Screen_Scale[i] = 0.0f;
        Texts_On_Screen_Scale_Speed[i] = 0.0f;
        Texts_On_Screen_Spawn_Delay[i] = 0;
        Texts_On_Screen_Blur[i] = 0.0f;
        Texts_On_Screen_X[i] = 0.0f;
        Texts_On_Screen_Y[i] = 0.0f;
    }
    return 0;
}

// The slot counts as taken from this call on, even while its delay runs. All twelve arrays are
// written, so nothing of the slot's former caption carries over.
int Texts_Put_Text_On_Screen(int kind, int x, int y, int lifetime, float scaleSpeed, int delay) {
    for (int i = 0; i < TEXT_SLOTS; ++i) {
        if (Texts_Active[i] != 0) continue;
        Texts_On_Screen_X[i] = static_cast<float>(x);
        Texts_On_Screen_Y[i] = static_cast<float>(y);
        Texts_On_Screen_Textnum[i] = kind;
        Texts_On_Screen_HowLongOnScreen[i] = lifetime;
        Texts_On_Screen_Alpha[i] = 0.0f;
        Texts_On_Screen_Scale[i] = 1.0f;
        Texts_On_Screen_Rot[i] = TEXT_START_ROT;
        Texts_On_Screen_Blur[i] = 1.0f;
        Texts_On_Screen_Counter[i] = 0;
        Texts_Active[i] = 1;
        Texts_On_Screen_Scale_Speed[i] = scaleSpeed;
        Texts_On_Screen_Spawn_Delay[i] = delay;
        return 0;
    }
    return 0;
}

int Texts_Update_All_Texts() {
    for (int i = 0; i < TEXT_SLOTS; ++i) {
        if (Texts_Active[i] != 1) continue;
        Texts_On_Screen_Spawn_Delay[i] -= 1;
        // The delay is lowered before the test, so a delay of 0 runs in the first update and a
        // delay of 10 in the eleventh. A waiting caption is still drawn, but with alpha 0.
        if (Texts_On_Screen_Spawn_Delay[i] >= 0) continue;
        const int counter = ++Texts_On_Screen_Counter[i];
        const int lifetime = Texts_On_Screen_HowLongOnScreen[i];
        Texts_On_Screen_Rot[i] += TEXT_ROT_STEP;
        Texts_On_Screen_Scale[i] += Texts_On_Screen_Scale_Speed[i];
        float& alpha = Texts_On_Screen_Alpha[i];
        float& blur = Texts_On_Screen_Blur[i];
        // The alpha is full after 34 running frames. With a lifetime under 100 this step outweighs
        // the fade-out, 0.03 against 0.02, so the caption fades away only from counter 100 on.
        if (counter < TEXT_FADE_IN_UNTIL) {
            alpha += TEXT_FADE_IN_STEP;
            if (alpha > 1.0f) alpha = 1.0f;
        }
        if (counter > lifetime) {
            alpha -= TEXT_FADE_OUT_STEP;
            // With a lifetime of 180 the fall starts at counter 181 and takes about 50 frames from
            // full alpha. Going below 0 is the one thing that frees a slot.
            if (alpha < 0.0f) {
                alpha = 0.0f;
                Texts_Active[i] = 0;
            }
        }
        // Begins at counter 31 and needs about 25 frames to go from fully blurred to sharp.
        if (counter > TEXT_SHARPEN_FROM && counter < TEXT_SHARPEN_UNTIL) {
            blur -= TEXT_SHARPEN_STEP;
            if (blur < 0.0f) blur = 0.0f;
        }
        // With a lifetime under 150 both blur steps can apply in the same frame, a net gain of
        // about 0.01 until counter 150; after that the full 0.05 counts.
        if (counter > lifetime) {
            blur += TEXT_BLUR_STEP;
            if (blur > 1.0f) blur = 1.0f;
        }
    }
    return 0;
}

int Texts_Draw_All_Texts() {
    for (int i = 0; i < TEXT_SLOTS; ++i) {
        if (Texts_Active[i] != 1) continue;
        set_blend(Blend::alpha);
        set_scale(Texts_On_Screen_Scale[i], Texts_On_Screen_Scale[i]);
        ImageHandle sharp, blurred;
        // A kind without pictures draws nothing; its slot still runs its course.
        if (!text_kind_pictures(Texts_On_Screen_Textnum[i], sharp, blurred)) continue;
        const float alpha = Texts_On_Screen_Alpha[i];
        const float blur = Texts_On_Screen_Blur[i];
        set_rotation(Texts_On_Screen_Rot[i]);
        if (blur > 0.0f) {
            // The two layers split the opacity: with alpha 1 and blur 0.25 the blurred picture
            // gets 0.2 and the sharp one 0.6, together the 0.8 limit.
            set_alpha(blur * alpha * TEXT_MAX_ALPHA);
            draw_image(blurred, Texts_On_Screen_X[i], Texts_On_Screen_Y[i]);
        }
        set_alpha((1.0f - blur) * alpha * TEXT_MAX_ALPHA);
        draw_image(sharp, Texts_On_Screen_X[i], Texts_On_Screen_Y[i]);
    }
    return 0;
}

int Launch_WholeAreaText() { return 0; }
