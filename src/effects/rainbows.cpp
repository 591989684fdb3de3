/*
 * Runs rainbow sprites from start to removal, with moving and drawing in separate passes over one
 * shared list. Rainbow_Start_Preset turns table rows into Rainbows_Start_XY calls, and
 * TRainbow::CreateRainbow appends each sprite to the list, which then owns it. Rainbows_Update
 * ages the sprites and lets finished ones destroy themselves; Rainbows_Draw only reads their
 * state, so it can be repeated or skipped without changing their timing.
 */
#include "effects/rainbows.h"

#include "platform/video/draw.h"

EntityList<TEntityRainbow> rainbows;

constexpr float RAINBOW_START_ROTATION = 200.0f;
// Both fades use this step, so a maxAlpha of 0.7 takes about 100 active frames to reach.
constexpr float RAINBOW_FADE_STEP = 0.007f;

// ---------------------------------------------------------------------------
// The sprite base: joining and leaving a list
// ---------------------------------------------------------------------------
int TEntityRainbow::remove() {
    // A sprite without a link belongs to no list and is left alone. Once unlink has run, no member
    // may be read.
    if (link) link->owner->unlink(link);  // destroys this sprite
    return 0;
}

int TEntityRainbow::AddLast(EntityList<TEntityRainbow>& list) {
    // detach takes the sprite out of its old list but keeps it alive for the append below.
    if (link) link->owner->detach(link);
    link = list.append(this);
    return 0;
}

// ---------------------------------------------------------------------------
// One sprite
// ---------------------------------------------------------------------------
TRainbow* TRainbow::CreateRainbow(int image, int delay, int life, float x, float y, float maxAlpha, float spin,
                                  float scale, float scaleAdd, float maxScale) {
    // Ownership passes to the list in AddLast; the caller gets a borrowed pointer that dies with
    // the sprite.
    TRainbow* r = new TRainbow;
    r->gfxType = image;
    r->delayUntilStart = delay;
    r->lifespan = life;
    r->x = x;
    r->y = y;
    r->rot = RAINBOW_START_ROTATION;
    r->rots = spin;
    r->scale = scale;
    r->scaleadd = scaleAdd;
    r->maxScale = maxScale;
    r->maxAlpha = maxAlpha;
    r->animFrame = 0;
    r->fadeAlpha = 0.0f;
    r->fadeDirection = 0;
    r->AddLast(rainbows);
    return r;
}

int TRainbow::Update() {
    delayUntilStart--;
    // Holding the counter at 0 matters because Draw also tests it against 0. A delay of 2 becomes
    // 1 and waits, then becomes 0 and the sprite is active in that same update.
    if (delayUntilStart < 0) delayUntilStart = 0;
    if (delayUntilStart != 0) return 0;
    rot += rots;
    scale += scaleadd;
    // Growth stops at the cap while turning and fading go on: from 0.5 in steps of 0.013, a cap of
    // 1.5 is reached after 77 active frames.
    if (scale > maxScale) scale = maxScale;
    animFrame++;
    // The age is tested before the fades, so the first frame past the lifespan already dims the
    // sprite. Nothing sets the direction back to 0.
    if (animFrame > lifespan) fadeDirection = 1;
    if (fadeDirection == 0) {
        fadeAlpha += RAINBOW_FADE_STEP;
        // The sprite holds at maxAlpha until its lifespan ends. With maxAlpha 0.35 and a lifespan
        // of 220 it brightens for about 50 frames, holds, then dims for about 50.
        if (fadeAlpha > maxAlpha) fadeAlpha = maxAlpha;
    }
    if (fadeDirection == 1) {
        // Dimming starts from the brightness reached so far, which may be below maxAlpha: a
        // lifespan of 40 gets only to about 0.28 and needs about 40 frames to vanish.
        fadeAlpha -= RAINBOW_FADE_STEP;
        if (fadeAlpha < 0.0f) {
            fadeAlpha = 0.0f;
            remove();  // this sprite is gone now
            return 0;
        }
    }
    return 0;
}

static ImageHandle rainbow_image(int gfx) {
    switch (gfx) {
        case 1: return rainbow1281Image;
        case 2: return rainbow1282Image;
        case 3: return rainbow1283Image;
        case 4: return rainbow1284Image;
        case 5: return rainbow641Image;
        case 6: return rainbow1285Image;
        case 7: return rainbow1286Image;
        default: return nullptr;
    }
}

int TRainbow::Draw() {
    // Waiting sprites stay in the list but are not shown.
    if (delayUntilStart != 0) return 0;
    set_blend(Blend::additive);
    set_rotation(rot);
    set_scale(scale, scale);
    set_alpha(fadeAlpha);
    // An image number outside 1 to 7 gives null and draws nothing, yet the sprite still ages and
    // removes itself.
    if (ImageHandle img = rainbow_image(gfxType)) draw_image(img, x, y);
    return 0;
}

// ---------------------------------------------------------------------------
// Presets
// ---------------------------------------------------------------------------
struct RainbowPresetSprite {
    // Rows sharing a preset number form one group. The delay counts updates from the moment the
    // group is started, not from the row before.
    int preset, image, delay, life;
    float maxAlpha, spin, scale, scaleAdd, maxScale;
};

// One row per sprite, started in this order.
constexpr RainbowPresetSprite RAINBOW_PRESETS[] = {
    {1, 3, 100, 100, 0.7f, 1.8f, 0.5f, 0.013f, 1.5f},
    {1, 1, 1, 200, 0.5f, 1.8f, 0.5f, 0.01f, 3.5f},
    {2, 1, 0, 300, 0.5f, 0.8f, 0.5f, 0.01f, 2.5f},
    {2, 3, 170, 100, 0.5f, 1.5f, 0.3f, 0.013f, 2.0f},
    {2, 4, 200, 100, 0.7f, 1.8f, 0.5f, 0.023f, 3.5f},
    {3, 4, 0, 40, 0.7f, 0.3f, 0.2f, 0.03f, 2.0f},
    {3, 4, 25, 100, 0.8f, 0.9f, 0.5f, 0.01f, 2.0f},
    {3, 1, 100, 120, 0.4f, 2.3f, 0.3f, 0.003f, 1.0f},
    {4, 3, 0, 60, 0.6f, 0.3f, 0.1f, 0.013f, 1.0f},
    {4, 3, 30, 70, 0.7f, 1.4f, 0.1f, 0.014f, 1.4f},
    {4, 3, 60, 100, 0.8f, 2.1f, 0.1f, 0.015f, 2.0f},
    {5, 1, 0, 90, 0.5f, 0.6f, 0.1f, 0.006f, 2.0f},
    {5, 1, 90, 200, 0.4f, 1.8f, 0.2f, 0.012f, 2.2f},
    {6, 1, 0, 70, 0.2f, 1.3f, 0.3f, 0.012f, 2.2f},
    {6, 1, 30, 70, 0.4f, 1.3f, 0.32f, 0.012f, 2.2f},
    {6, 1, 60, 70, 0.4f, 1.1f, 0.33f, 0.012f, 2.2f},
    {6, 1, 100, 70, 0.4f, 1.0f, 0.35f, 0.012f, 2.2f},
    {6, 1, 150, 130, 1.0f, 2.9f, 0.35f, 0.008f, 2.0f},
    {7, 5, 0, 80, 0.1f, 1.3f, 0.4f, 0.006f, 1.3f},
    {8, 1, 1, 220, 0.35f, 0.7f, 0.1f, 0.013f, 3.5f},
    {10, 6, 0, 90, 0.65f, 1.8f, 0.3f, 0.04f, 5.5f},
    {11, 7, 0, 90, 1.0f, 0.0f, 0.03f, 0.025f, 5.0f},
    {11, 7, 90, 90, 1.0f, 0.0f, 0.1f, 0.04f, 4.0f},
    {11, 7, 125, 90, 1.0f, 0.0f, 0.1f, 0.03f, 4.0f},
    {12, 6, 0, 40, 0.85f, 1.8f, 0.2f, 0.08f, 5.5f},
    {14, 5, 0, 120, 1.0f, 1.8f, 0.03f, 0.017f, 3.7f},
    {15, 5, 0, 80, 0.85f, 1.8f, 0.6f, 0.035f, 6.0f},
};

int Rainbow_Start_Preset(int preset, int x, int y) {
    for (const RainbowPresetSprite& s : RAINBOW_PRESETS) {
        // The scan runs through the whole table because a preset can have several rows: preset 2
        // creates three sprites at once, whose delays of 0, 170 and 200 stagger their appearance.
        if (s.preset != preset) continue;
        Rainbows_Start_XY(s.image, s.delay, s.life, x, y, s.maxAlpha, s.spin, s.scale, s.scaleAdd, s.maxScale);
    }
    return 0;
}

int Rainbows_Start_XY(int image, int delay, int life, int x, int y, float maxAlpha, float spin, float scale,
                      float scaleAdd, float maxScale) {
    TRainbow::CreateRainbow(image, delay, life, static_cast<float>(x), static_cast<float>(y), maxAlpha, spin,
                            scale, scaleAdd, maxScale);
    return 0;
}

// ---------------------------------------------------------------------------
// The list
// ---------------------------------------------------------------------------
int create_rainbow_list() {
    rainbows.clear();
    return 0;
}

int UpdateEntitiesRainbow(EntityList<TEntityRainbow>& list) {
    // A sprite may be destroyed inside Update, so r must not be used after the call.
    list.walk([](TEntityRainbow& r) { r.Update(); });
    return 0;
}

int DrawEntitiesRainbow(EntityList<TEntityRainbow>& list) {
    list.walk([](TEntityRainbow& r) { r.Draw(); });
    return 0;
}

int RemoveEntitiesRainbow(EntityList<TEntityRainbow>& list) {
    // Each visited sprite is destroyed during the walk, including those still waiting; the list
    // itself stays usable.
    list.walk([](TEntityRainbow& r) { r.remove(); });
    return 0;
}

int Rainbows_Update() { return UpdateEntitiesRainbow(rainbows); }
int Rainbows_Draw() { return DrawEntitiesRainbow(rainbows); }
int Rainbows_InitEngine() { return RemoveEntitiesRainbow(rainbows); }
// Counts waiting sprites too, so a preset's whole group shows up here as soon as it is started.
int Active_Rainbows() { return rainbows.count(); }
