// Rainbow sprites: rings and swirls that wait, turn, grow and fade in, then fade out and
// remove themselves, each an object of its own in the one list `rainbows`; presets start
// fixed groups of them at a point.
#pragma once
#include <array>
#include <cstdint>

#include "effects/entity_list.h"
#include "platform/video/image.h"

extern ImageHandle rainbow1281Image;  // image 1 "gfxrainbow/rainbow128.png"; also the combo glow
extern ImageHandle rainbow1282Image;  // image 2, red
extern ImageHandle rainbow1283Image;  // image 3, green
extern ImageHandle rainbow1284Image;  // image 4, blue
extern ImageHandle rainbow641Image;   // image 5 "gfxrainbow/rainbow64_trail.png"
extern ImageHandle rainbow1285Image;  // image 6 "gfxrainbow/rainbow128_shockwave.png"
extern ImageHandle rainbow1286Image;  // image 7 "gfxrainbow/rainbow128_glint.png"

class TEntityRainbow;
using RainbowNode = EntityList<TEntityRainbow>::Node;

// A list-held rainbow sprite. AddLast hands it to a list; remove destroys it, after which
// its caller must return at once.
class TEntityRainbow {
public:
    virtual ~TEntityRainbow() = default;
    // Takes the sprite out of its list (it is destroyed). Returns 0.
    virtual int remove();
    // Appends the sprite at the end of list, which takes it; a sprite already in a list
    // moves. Returns 0.
    virtual int AddLast(EntityList<TEntityRainbow>& list);
    virtual int Update() = 0;
    virtual int Draw() = 0;

    RainbowNode* link = nullptr;  // the node AddLast returned; empty until then
};

class TRainbow : public TEntityRainbow {
public:
    // One frame: wait, or turn, grow, age and fade; removes itself once faded out.
    int Update() override;
    // Draws the image of gfxType additively, once the delay is over. Returns 0.
    int Draw() override;
    // A new sprite, already appended to `rainbows`: rotation 200, alpha 0, fading in.
    static TRainbow* CreateRainbow(int image, int delay, int life, float x, float y, float maxAlpha,
                                   float spin, float scale, float scaleAdd, float maxScale);

    float x = 0, y = 0;              // centre, screen pixels
    float xs = 0, ys = 0;            // unused
    std::array<int32_t, 3> color{};  // unused
    float rot = 0;                   // degrees
    float rots = 0;                  // degrees per active frame
    int32_t animFrame = 0;           // active frames so far
    int32_t animRateEveryN = 0;      // unused
    float particleScale = 0;         // unused
    int32_t particleColor = 0;       // unused
    int32_t gfxType = 0;             // image 1..7; any other draws nothing
    int32_t delayUntilStart = 0;     // frames still to wait; 0 = active
    int32_t lifespan = 0;            // active frames before the fade-out
    float scale = 0, scaleadd = 0;
    float fadeAlpha = 0;
    int32_t fadeDirection = 0;       // 0 fading in or holding, 1 fading out
    float maxAlpha = 0, maxScale = 0;
};

// Every live rainbow sprite in creation order; no cap.
extern EntityList<TEntityRainbow> rainbows;

// Start-up step: the four rainbow colour images, filtered. Returns 0.
int load_rainbow_colour_images();
// Start-up step: the trail, shockwave and seventh (glint) images, filtered. Returns 0.
int load_rainbow_ring_images();
// Start-up step: the rainbow list, empty. Returns 0.
int create_rainbow_list();

// Starts the rainbow sprites of a preset at (x, y); presets 1..8, 10, 11, 12, 14 and 15
// exist, any other number starts nothing. Returns 0.
int Rainbow_Start_Preset(int preset, int x, int y);
// Starts one rainbow sprite of image number image at (x, y). A delay of 0 or 1 makes it
// active on its first update, d > 1 on its d-th, and a negative one at once. Returns 0.
int Rainbows_Start_XY(int image, int delay, int life, int x, int y, float maxAlpha, float spin,
                      float scale, float scaleAdd, float maxScale);
// Advance and draw every rainbow sprite; finished ones remove themselves. Each returns 0.
int Rainbows_Update();
int Rainbows_Draw();
// Update, Draw or remove every sprite of list, first to last. Each returns 0.
int UpdateEntitiesRainbow(EntityList<TEntityRainbow>& list);
int DrawEntitiesRainbow(EntityList<TEntityRainbow>& list);
int RemoveEntitiesRainbow(EntityList<TEntityRainbow>& list);
// Removes every rainbow sprite. Returns 0.
int Rainbows_InitEngine();
// The number of live rainbow sprites.
int Active_Rainbows();
