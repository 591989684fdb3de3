// The dotted curve along the painted path: eight dots a painted cell on a corner-cutting
// curve through the cells, each dot circling its place on a small ellipse.
#pragma once
#include <cstdint>

constexpr int SPLINE_DOT_ENTRIES = 2000;    // room of the dot tables (a path uses at most 640)
constexpr int SPLINE_POINT_ENTRIES = 200;   // room of the control-point tables (at most 82)

extern int32_t splineResultDotX[SPLINE_DOT_ENTRIES];  // dots of this frame, before the wobble
extern int32_t splineResultDotY[SPLINE_DOT_ENTRIES];
extern int32_t splinePointX[SPLINE_POINT_ENTRIES];    // control points of this frame
extern int32_t splinePointY[SPLINE_POINT_ENTRIES];
extern int32_t totalSplineDotsGenerated;              // dots in the dot tables
extern int32_t stepsPerLine;                          // dots a segment: 8
extern float splineSinWobble;                         // wobble angle, degrees; never reset

// Start-up step: the four tables zeroed, then Init_Spline. Returns 0.
int create_curve_tables();
// No dots. Returns 0.
int Init_Spline();
// Builds the curve of the current trail and draws it. Returns 0.
int Draw_Splines();
// Appends the dots of segment i (control points i, i + 1, i + 2). Returns 0.
int Calc_Spline_XY_To_Table(int i);
// Draws every dot with its wobble, additively, and turns the wobble on. Returns 0.
int Draw_Spline_Dots();
