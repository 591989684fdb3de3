/*
 * Rebuilds a smooth dotted curve through the trail's cells on every draw and paints it with
 * additive blending. Draw_Splines turns the trail into control points, Calc_Spline_XY_To_Table
 * appends one segment of dots per cell at totalSplineDotsGenerated, and Draw_Spline_Dots reads the
 * tables back and adds the wobble. The tables and the count are shared globals, so the count must
 * be zeroed before the first segment of a frame. Only the wobble angle carries over from frame to
 * frame.
 */
#include "effects/splines.h"

#include <algorithm>
#include <cstring>

#include "arena/arena_board.h"
#include "arena/arena_group.h"
#include "platform/video/draw.h"
#include "platform/system/mathdeg.h"
#include "startup/trail_dot_image.h"

int32_t splineResultDotX[SPLINE_DOT_ENTRIES];
int32_t splineResultDotY[SPLINE_DOT_ENTRIES];
int32_t splinePointX[SPLINE_POINT_ENTRIES];
int32_t splinePointY[SPLINE_POINT_ENTRIES];
int32_t totalSplineDotsGenerated = 0;
int32_t stepsPerLine = 8;
float splineSinWobble = 0.0f;

constexpr int CELL_POINT_OFFSET = 24;     // a cell's point: 24 px right of and below its corner
constexpr float DOT_ALPHA = 0.8f;
constexpr double DOT_WOBBLE_X = 8.0;      // half-width of a dot's ellipse
constexpr double DOT_WOBBLE_Y = 9.0;      // half-height
constexpr double DOT_PHASE_STEP = 5.0;    // degrees from one dot to the next
constexpr float WOBBLE_STEP = 1.5f;       // degrees a frame

int Init_Spline() {
    totalSplineDotsGenerated = 0;
    return 0;
}

int create_curve_tables() {
    std::memset(splineResultDotX, 0, sizeof splineResultDotX);
    std::memset(splineResultDotY, 0, sizeof splineResultDotY);
    std::memset(splinePointX, 0, sizeof splinePointX);
    std::memset(splinePointY, 0, sizeof splinePointY);
    Init_Spline();
    return 0;
}

// One coordinate of a segment: S dots leading from the midpoint of p0 and p1 toward the
// midpoint of p1 and p2, the speed changing evenly from (p1 - p0) / S to (p2 - p1) / S.
static void segment_dots(int32_t p0, int32_t p1, int32_t p2, int32_t* out) {
    const int32_t S = stepsPerLine;
    const int32_t d0 = p1 - p0, d1 = p2 - p1;
    float v = static_cast<float>(d0) / static_cast<float>(S);
    const float u = static_cast<float>(d1) / static_cast<float>(S);
    // The speed takes S - 1 equal steps from v to u, so S must be at least 2; the caller checks
    // this. The S moves add up to (d0 + d1) / 2, which ends at the midpoint of p1 and p2.
    const float a = (u - v) / static_cast<float>(S - 1);
    // With p0 = 0, p1 = p2 = 40 and S = 8, the dots start at 20 with speed 5 and slow down to
    // about 40. The end point itself is not stored as a dot of its own, because the next segment
    // starts there.
    float pos = static_cast<float>(p0 + d0 / 2);
    for (int k = 0; k < S; ++k) {
        out[k] = static_cast<int32_t>(pos);
        pos += v;
        v += a;
    }
}

int Calc_Spline_XY_To_Table(int i) {
    const int first = totalSplineDotsGenerated;
    // A segment that does not fit is dropped whole and the count stays put, yet the result is 0 as
    // on success, so callers can't tell.
    if (i < 0 || i + 2 >= SPLINE_POINT_ENTRIES || stepsPerLine < 2 || first < 0 ||
        first + stepsPerLine > SPLINE_DOT_ENTRIES)
        return 0;
    segment_dots(splinePointX[i], splinePointX[i + 1], splinePointX[i + 2], splineResultDotX + first);
    segment_dots(splinePointY[i], splinePointY[i + 1], splinePointY[i + 2], splineResultDotY + first);
    totalSplineDotsGenerated += stepsPerLine;
    return 0;
}

int Draw_Splines() {
    totalSplineDotsGenerated = 0;
    const int n = std::clamp<int32_t>(Trail_Block_Count, 0, TRAIL_MAX_BLOCKS);
    if (n > 0) {
        splinePointX[0] = arenaScreenPosX + ARENA_CELL_W * Trail_Table_X[0] + CELL_POINT_OFFSET;
        splinePointY[0] = arenaScreenPosY + ARENA_CELL_H * Trail_Table_Y[0] + CELL_POINT_OFFSET;
    }
    // Each pass writes its cell twice and the next pass overwrites the second copy, so only the
    // last cell stays doubled. Cells A, B, C give A, A, B, C, C: the doubled ends make the curve
    // begin and end on the cells themselves, and n cells give exactly n segments.
    for (int k = 0; k < n; ++k) {
        const int32_t px = arenaScreenPosX + ARENA_CELL_W * Trail_Table_X[k] + CELL_POINT_OFFSET;
        const int32_t py = arenaScreenPosY + ARENA_CELL_H * Trail_Table_Y[k] + CELL_POINT_OFFSET;
        splinePointX[k + 1] = splinePointX[k + 2] = px;
        splinePointY[k + 1] = splinePointY[k + 2] = py;
    }
    for (int i = 0; i < n; ++i) Calc_Spline_XY_To_Table(i);
    Draw_Spline_Dots();
    return 0;
}

int Draw_Spline_Dots() {
    set_blend(Blend::additive);
    set_rotation(0.0f);
    set_scale(1.0f, 1.0f);
    set_alpha(DOT_ALPHA);
    const double w = splineSinWobble;
    const int n = std::clamp<int32_t>(totalSplineDotsGenerated, 0, SPLINE_DOT_ENTRIES);
    for (int k = 0; k < n; ++k) {
        // At 5 degrees a dot, the ellipse phase repeats after 72 dots, which is nine cells at 8
        // dots each.
        const double phase = w + DOT_PHASE_STEP * k;
        const double x = splineResultDotX[k] + DOT_WOBBLE_X * sin_deg(phase);
        const double y = splineResultDotY[k] + DOT_WOBBLE_Y * cos_deg(phase);
        draw_image(dot1Image, static_cast<float>(x), static_cast<float>(y));
    }
    // This advances once per call, even with no dots, so a full circle takes 240 calls.
    splineSinWobble += WOBBLE_STEP;
    return 0;
}
