/*
 * Draws a few cloud pictures that grow and sink as they come nearer, then sends each back to the
 * far end. Parallel tables hold every cloud's distance, picture number and wobble phase, and the
 * index is also the drawing order, far to near. The pictures are loaded first, BG_Clouds_Init then
 * spreads the clouds, and BG_Clouds_Draw runs once a frame to draw, advance and, after a restart,
 * rotate the tables. Choosing another set swaps only the three current handles, so the clouds keep
 * their places.
 */
#include "effects/clouds.h"

#include <cstring>

#include "platform/system/chance.h"
#include "platform/video/draw.h"
#include "platform/system/mathdeg.h"

ImageHandle CloudLayerImage_01_Set1 = nullptr, CloudLayerImage_02_Set1 = nullptr, CloudLayerImage_03_Set1 = nullptr;
ImageHandle CloudLayerImage_01_Set2 = nullptr, CloudLayerImage_02_Set2 = nullptr, CloudLayerImage_03_Set2 = nullptr;
ImageHandle CloudLayerImage_01_Set3 = nullptr, CloudLayerImage_02_Set3 = nullptr, CloudLayerImage_03_Set3 = nullptr;
ImageHandle CloudLayerImage_01_Set4 = nullptr, CloudLayerImage_02_Set4 = nullptr, CloudLayerImage_03_Set4 = nullptr;
ImageHandle CloudLayerImage_01_Set5 = nullptr, CloudLayerImage_02_Set5 = nullptr, CloudLayerImage_03_Set5 = nullptr;
ImageHandle CloudLayerImage_01 = nullptr, CloudLayerImage_02 = nullptr, CloudLayerImage_03 = nullptr;

int32_t Cloud_Count = 6;
float Cloud_All_DistanceTable[CLOUD_TABLE_ENTRIES];
int32_t Cloud_All_GfxNumber[CLOUD_TABLE_ENTRIES];
float Cloud_All_ScaleWobble[CLOUD_TABLE_ENTRIES];
float Cloud_All_Copy_DistanceTable[CLOUD_TABLE_ENTRIES];
int32_t Cloud_All_Copy_GfxNumber[CLOUD_TABLE_ENTRIES];
float Cloud_All_Copy_ScaleWobble[CLOUD_TABLE_ENTRIES];
float Cloud_Move_Speed = 0.00035f;
float Mouse_perspmul = 0.0f, Mouse_distmul = 0.0f, Mouse_perspdiv = 0.0f;

constexpr float CLOUD_MOVE_SPEED = 0.00035f;
constexpr float CLOUD_FADE_IN = 0.3f;      // distance over which a cloud fades in
constexpr float CLOUD_FADE_OUT = 0.3f;     // and out, before 1
constexpr float CLOUD_SCALE_BASE = 1.008f;
constexpr float CLOUD_SCALE_GROWTH = 2.0f; // added scale at distance 1
constexpr float CLOUD_SCALE_WOBBLE = 0.008f;
constexpr float CLOUD_X = 400.0f;

// The number of clouds, kept inside the tables.
static int cloud_count() {
    return Cloud_Count < 0 ? 0 : Cloud_Count > CLOUD_TABLE_ENTRIES ? CLOUD_TABLE_ENTRIES : Cloud_Count;
}

int load_cloud_layer_images() {
    CloudLayerImage_01_Set1 = load_image("incbin::gfx/bg/clouds/01/cloudlayer01.png", IMAGE_DEFAULT);
    CloudLayerImage_02_Set1 = load_image("incbin::gfx/bg/clouds/01/cloudlayer02.png", IMAGE_DEFAULT);
    CloudLayerImage_03_Set1 = load_image("incbin::gfx/bg/clouds/01/cloudlayer03.png", IMAGE_DEFAULT);
    CloudLayerImage_01_Set2 = load_image("incbin::gfx/bg/clouds/02/cloudlayer01.png", IMAGE_DEFAULT);
    CloudLayerImage_02_Set2 = load_image("incbin::gfx/bg/clouds/02/cloudlayer02.png", IMAGE_DEFAULT);
    CloudLayerImage_03_Set2 = load_image("incbin::gfx/bg/clouds/02/cloudlayer03.png", IMAGE_DEFAULT);
    CloudLayerImage_01_Set3 = load_image("incbin::gfx/bg/clouds/03/cloudlayer01.png", IMAGE_DEFAULT);
    CloudLayerImage_02_Set3 = load_image("incbin::gfx/bg/clouds/03/cloudlayer02.png", IMAGE_DEFAULT);
    CloudLayerImage_03_Set3 = load_image("incbin::gfx/bg/clouds/03/cloudlayer03.png", IMAGE_DEFAULT);
    CloudLayerImage_01_Set4 = load_image("incbin::gfx/bg/clouds/04/cloudlayer01.png", IMAGE_DEFAULT);
    CloudLayerImage_02_Set4 = load_image("incbin::gfx/bg/clouds/04/cloudlayer02.png", IMAGE_DEFAULT);
    CloudLayerImage_03_Set4 = load_image("incbin::gfx/bg/clouds/04/cloudlayer03.png", IMAGE_DEFAULT);
    CloudLayerImage_01_Set5 = load_image("incbin::gfx/bg/clouds/05/cloudlayer01.png", IMAGE_DEFAULT);
    CloudLayerImage_02_Set5 = load_image("incbin::gfx/bg/clouds/05/cloudlayer02.png", IMAGE_DEFAULT);
    CloudLayerImage_03_Set5 = load_image("incbin::gfx/bg/clouds/05/cloudlayer03.png", IMAGE_DEFAULT);
    CloudLayerImage_01 = CloudLayerImage_01_Set1;
    CloudLayerImage_02 = CloudLayerImage_02_Set1;
    CloudLayerImage_03 = CloudLayerImage_03_Set1;
    return 0;
}

int create_cloud_tables() {
    std::memset(Cloud_All_DistanceTable, 0, sizeof Cloud_All_DistanceTable);
    // Picture number 0 matches no layer, so a zeroed cloud draws nothing until BG_Clouds_Init
    // gives it a number from 1 to 3.
    std::memset(Cloud_All_GfxNumber, 0, sizeof Cloud_All_GfxNumber);
    std::memset(Cloud_All_ScaleWobble, 0, sizeof Cloud_All_ScaleWobble);
    std::memset(Cloud_All_Copy_DistanceTable, 0, sizeof Cloud_All_Copy_DistanceTable);
    std::memset(Cloud_All_Copy_GfxNumber, 0, sizeof Cloud_All_Copy_GfxNumber);
    std::memset(Cloud_All_Copy_ScaleWobble, 0, sizeof Cloud_All_Copy_ScaleWobble);
    return 0;
}

int BG_Clouds_Init() {
    // The clouds are spaced evenly over the whole range: six give a step of 0.2 and distances 0,
    // 0.2, 0.4, 0.6, 0.8 and 1. The last one is at the end already, so the first draw skips its
    // picture and restarts it.
    const float step = 1.0f / static_cast<float>(Cloud_Count - 1);
    Cloud_Move_Speed = CLOUD_MOVE_SPEED;
    for (int i = 0; i < cloud_count(); ++i) {
        Cloud_All_DistanceTable[i] = static_cast<float>(i) * step;
        Cloud_All_GfxNumber[i] = rand_int(1, 3);
        // A random starting phase keeps the clouds from swelling and shrinking in unison.
        Cloud_All_ScaleWobble[i] = static_cast<float>(rand_int(1, 360));
    }
    return 0;
}

// Clouds store a layer number, not a handle, so those already on their way show the new pictures
// at the next draw.
int BG_Clouds_Change_CloudSet(int set) {
    switch (set) {
        case 1:
            CloudLayerImage_01 = CloudLayerImage_01_Set1;
            CloudLayerImage_02 = CloudLayerImage_02_Set1;
            CloudLayerImage_03 = CloudLayerImage_03_Set1;
            break;
        case 2:
            CloudLayerImage_01 = CloudLayerImage_01_Set2;
            CloudLayerImage_02 = CloudLayerImage_02_Set2;
            CloudLayerImage_03 = CloudLayerImage_03_Set2;
            break;
        case 3:  // theme 3 has the folder 04 clouds
            CloudLayerImage_01 = CloudLayerImage_01_Set4;
            CloudLayerImage_02 = CloudLayerImage_02_Set4;
            CloudLayerImage_03 = CloudLayerImage_03_Set4;
            break;
        case 4:  // and theme 4 the folder 03 ones
            CloudLayerImage_01 = CloudLayerImage_01_Set3;
            CloudLayerImage_02 = CloudLayerImage_02_Set3;
            CloudLayerImage_03 = CloudLayerImage_03_Set3;
            break;
        default:
            break;
    }
    return 0;
}

int BG_Clouds_Draw(float yBase) {
    Mouse_perspmul = 1.0f;
    Mouse_distmul = 248.0f;
    Mouse_perspdiv = 0.1f;
    const int base = static_cast<int>(yBase);
    // The restarted index is only noted here and the rotation waits until the loop ends. Rotating
    // inside the loop would shift entries under i, so some clouds would be drawn and moved twice
    // or missed in that frame.
    int restarted = -1;
    for (int i = 0; i < cloud_count(); ++i) {
        BG_Draw_Cloud_Distance(base, Cloud_All_DistanceTable[i], i, CLOUD_FADE_IN, CLOUD_FADE_OUT, Mouse_perspmul,
                               Mouse_distmul, Mouse_perspdiv);
        Cloud_All_DistanceTable[i] = Cloud_All_DistanceTable[i] + Cloud_Move_Speed;
        // At 0.00035 a frame the whole trip takes roughly 2,860 frames. The restart happens
        // unseen, because the cloud has faded out by distance 1 and has alpha 0 at distance 0.
        if (Cloud_All_DistanceTable[i] > 1.0f) {
            Cloud_All_DistanceTable[i] = 0.0f;
            restarted = i;
        }
    }
    if (restarted >= 0) BG_Wrap_Table_Copy_All(restarted);
    return 0;
}

static ImageHandle cloud_layer(int gfx) {
    switch (gfx) {
        case 1: return CloudLayerImage_01;
        case 2: return CloudLayerImage_02;
        case 3: return CloudLayerImage_03;
        default: return nullptr;
    }
}

int BG_Draw_Cloud_Distance(int yBase, float d, int i, float fadeIn, float fadeOut, float perspMul, float distMul,
                           float perspDiv) {
    if (i < 0 || i >= CLOUD_TABLE_ENTRIES) return 0;
    float alpha = 1.0f;
    // With both fades at 0.3, a cloud at 0.15 has alpha 0.5, one from 0.3 to 0.7 is opaque, and
    // one at 0.85 is back to about 0.5.
    if (d < fadeIn) alpha = d / fadeIn;
    if (d > 1.0f - fadeOut && d < 1.0f) alpha = (1.0f - d) / fadeOut;
    set_blend(Blend::alpha);
    set_rotation(0.0f);
    // The wobble adds or takes at most 0.008, so the scale at distance 0 stays between about 1.0
    // and 1.016, and near distance 1 it approaches 3.
    const float scale = CLOUD_SCALE_BASE + CLOUD_SCALE_GROWTH * d +
                        CLOUD_SCALE_WOBBLE * static_cast<float>(sin_deg(Cloud_All_ScaleWobble[i]));
    // One degree is added per call, giving a wobble of 360 frames. It also advances when the cloud
    // is too near to be drawn.
    Cloud_All_ScaleWobble[i] = Cloud_All_ScaleWobble[i] + 1.0f;
    set_scale(scale, scale);
    set_alpha(alpha);
    if (d < 1.0f) {
        // The squared term makes the cloud sink faster as it nears. With the values from
        // BG_Clouds_Draw, distance 0.5 gives 5 + 62 = 67 pixels below the base height.
        const float y = static_cast<float>(yBase) + perspMul * (d / perspDiv) + distMul * d * d;
        if (ImageHandle img = cloud_layer(Cloud_All_GfxNumber[i])) draw_image(img, CLOUD_X, y);
    }
    return 0;
}

int BG_Wrap_Table_Copy_All(int first) {
    const int n = cloud_count();
    // This also covers an empty table: with n at 0 every index is refused, so the remainder below
    // never divides by zero.
    if (first < 0 || first >= n) return 0;
    for (int k = 0; k < n; ++k) {
        // With six clouds and first at 5 the new order is 5, 0, 1, 2, 3, 4, which puts the
        // restarted cloud, now the farthest, at the front to be drawn behind the others. All three
        // tables must turn together, since one index describes one cloud.
        const int from = (first + k) % n;
        Cloud_All_Copy_DistanceTable[k] = Cloud_All_DistanceTable[from];
        Cloud_All_Copy_GfxNumber[k] = Cloud_All_GfxNumber[from];
        Cloud_All_Copy_ScaleWobble[k] = Cloud_All_ScaleWobble[from];
    }
    // The rotated order is copied back only once it is complete; writing straight into the live
    // tables would overwrite entries still to be read.
    for (int k = 0; k < n; ++k) {
        Cloud_All_DistanceTable[k] = Cloud_All_Copy_DistanceTable[k];
        Cloud_All_GfxNumber[k] = Cloud_All_Copy_GfxNumber[k];
        Cloud_All_ScaleWobble[k] = Cloud_All_Copy_ScaleWobble[k];
    }
    return 0;
}

int BG_Clouds_SpeedUpForSeconds() { return 0; }
