#!/usr/bin/python3
"""Writes the 18 particle figures, assets/ParticleSave/part1.par .. part18.par.

A figure file is a little-endian 32-bit point count followed by count + 1 (x, y) pairs of
32-bit integers in screen pixels of the 800 x 600 space; the last pair is the recorder's
leftover entry and is not part of the figure.

Each figure is drawn here as a hand-made stroke: a few control points or a curve, sampled
along its length with a hand's uneven speed, a little wobble and the odd pause (a point
repeated), then fitted to its box on screen so that the box, the first point and the
other fixed points come out exactly. --preview DIR draws them.
"""
import argparse
import math
import pathlib
import random
import struct

TABLE_POINTS = 6001    # room in the game's point tables


class Figure:
    def __init__(self, n, count, first, xr, yr, shape, repeats, leftover=None, last=None):
        self.n = n
        self.count = count
        self.first = first
        self.xr = xr
        self.yr = yr
        self.shape = shape
        self.repeats = repeats
        self.leftover = leftover
        self.last = last


# --- curves ---------------------------------------------------------------------------------

def catmull(ctrl, per=24):
    """A smooth curve through the control points (centripetal-free, uniform Catmull-Rom)."""
    pts = [ctrl[0]] + list(ctrl) + [ctrl[-1]]
    out = []
    for i in range(1, len(pts) - 2):
        p0, p1, p2, p3 = pts[i - 1], pts[i], pts[i + 1], pts[i + 2]
        for k in range(per):
            t = k / per
            t2, t3 = t * t, t * t * t
            out.append(tuple(0.5 * ((2 * p1[j]) + (-p0[j] + p2[j]) * t
                                    + (2 * p0[j] - 5 * p1[j] + 4 * p2[j] - p3[j]) * t2
                                    + (-p0[j] + 3 * p1[j] - 3 * p2[j] + p3[j]) * t3)
                             for j in range(2)))
    out.append(ctrl[-1])
    return out


def closed_catmull(ctrl, per=24):
    """A smooth closed loop through the control points, ending where it began."""
    n = len(ctrl)
    out = []
    for i in range(n):
        p0, p1, p2, p3 = ctrl[i - 1], ctrl[i], ctrl[(i + 1) % n], ctrl[(i + 2) % n]
        for k in range(per):
            t = k / per
            t2, t3 = t * t, t * t * t
            out.append(tuple(0.5 * ((2 * p1[j]) + (-p0[j] + p2[j]) * t
                                    + (2 * p0[j] - 5 * p1[j] + 4 * p2[j] - p3[j]) * t2
                                    + (-p0[j] + 3 * p1[j] - 3 * p2[j] + p3[j]) * t3)
                             for j in range(2)))
    out.append(ctrl[0])
    return out


def spiral(turns, r0, r1, tilt_deg, squash, start_deg=0.0, clockwise=True, steps=900,
           growth=1.0, fade=0.0):
    """An outward spiral from radius r0 to r1 around (0, 0), squashed and tilted; with fade
    its last tenth curls back in by that fraction of the radius."""
    out = []
    tilt = math.radians(tilt_deg)
    for i in range(steps + 1):
        t = i / steps
        a = math.radians(start_deg) + (1 if clockwise else -1) * 2 * math.pi * turns * t
        r = r0 + (r1 - r0) * t ** growth
        if fade and t > 0.85:
            r *= 1 - fade * ((t - 0.85) / 0.15) ** 2
        x, y = r * math.cos(a), r * math.sin(a) * squash
        out.append((x * math.cos(tilt) - y * math.sin(tilt), x * math.sin(tilt) + y * math.cos(tilt)))
    return out


def heart(shear, lobe=1.0, steps=600, clockwise=True):
    """A heart outline from its bottom tip round and back to the tip (y grows downward)."""
    out = []
    for i in range(steps + 1):
        t = math.pi + (1 if clockwise else -1) * 2 * math.pi * i / steps
        x = 16 * math.sin(t) ** 3
        y = -(13 * math.cos(t) - 5 * lobe * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t))
        out.append((x, y))
    tip_y = max(p[1] for p in out)
    return [(x - shear * (y - tip_y), y) for x, y in out]


# --- drawing a stroke like a hand -------------------------------------------------------------

def lengths(curve):
    acc = [0.0]
    for a, b in zip(curve, curve[1:]):
        acc.append(acc[-1] + math.dist(a, b))
    return acc


def at_length(curve, acc, s):
    lo, hi = 0, len(acc) - 1
    while hi - lo > 1:
        mid = (lo + hi) // 2
        if acc[mid] <= s:
            lo = mid
        else:
            hi = mid
    seg = acc[hi] - acc[lo]
    f = 0 if seg == 0 else (s - acc[lo]) / seg
    a, b = curve[lo], curve[hi]
    return (a[0] + (b[0] - a[0]) * f, a[1] + (b[1] - a[1]) * f)


def sample(curve, n, rng, ease=0.35, surge=0.25, wobble=0.0):
    """n points along the curve: slower at both ends, with an uneven pace in between, and a
    smooth sideways wobble of about `wobble` curve units."""
    acc = lengths(curve)
    total = acc[-1]
    f = rng.uniform(1.5, 3.0)
    ph = rng.uniform(0, 2 * math.pi)
    pts = []
    for i in range(n):
        t = i / (n - 1) if n > 1 else 0.0
        smooth = t * t * (3 - 2 * t)
        u = (1 - ease) * t + ease * smooth
        u += surge * (math.sin(2 * math.pi * f * u + ph) - math.sin(ph) * (1 - u)
                      - math.sin(2 * math.pi * f + ph) * u) / (2 * math.pi * f)
        pts.append(at_length(curve, acc, min(max(u, 0.0), 1.0) * total))
    if wobble:
        w1, w2 = rng.uniform(0, 6.3), rng.uniform(0, 6.3)
        f1, f2 = rng.uniform(2, 4), rng.uniform(5, 9)
        out = []
        for i, p in enumerate(pts):
            a = pts[max(i - 1, 0)]
            b = pts[min(i + 1, n - 1)]
            dx, dy = b[0] - a[0], b[1] - a[1]
            d = math.hypot(dx, dy) or 1.0
            t = i / (n - 1)
            env = math.sin(math.pi * t) ** 0.5
            off = wobble * env * (0.7 * math.sin(2 * math.pi * f1 * t + w1) + 0.3 * math.sin(2 * math.pi * f2 * t + w2))
            out.append((p[0] - dy / d * off, p[1] + dx / d * off))
        pts = out
    return pts


def fit_box(points, xr, yr, box_of=None):
    """Scales and moves the points so that box_of (default: the points) spans exactly xr
    and yr."""
    ref = box_of if box_of is not None else points
    x0 = min(p[0] for p in ref)
    x1 = max(p[0] for p in ref)
    y0 = min(p[1] for p in ref)
    y1 = max(p[1] for p in ref)
    sx = (xr[1] - xr[0]) / (x1 - x0)
    sy = (yr[1] - yr[0]) / (y1 - y0)
    return [(xr[0] + (x - x0) * sx, yr[0] + (y - y0) * sy) for x, y in points]


def pull(points, index, target, reach):
    """Moves point index onto target, dragging its neighbours along less and less over
    `reach` points on either side."""
    dx = target[0] - points[index][0]
    dy = target[1] - points[index][1]
    out = []
    for i, (x, y) in enumerate(points):
        d = abs(i - index)
        w = 0.5 + 0.5 * math.cos(math.pi * d / reach) if d < reach else 0.0
        out.append((x + dx * w, y + dy * w))
    return out


def to_pixels(points):
    return [(int(round(x)), int(round(y))) for x, y in points]


def add_repeats(points, count, rng, where=None):
    """Repeats `count` points in place (the hand resting): at the given indices first,
    then at random places."""
    pts = list(points)
    spots = list(where or [])
    while len(spots) < count:
        spots.append(rng.randrange(1, len(pts) - 1))
    for i in sorted(spots[:count], reverse=True):
        pts.insert(i, pts[i])
    return pts


# --- the eighteen figures --------------------------------------------------------------------

def solve(fn, n_params, target, scale):
    """Newton steps on fn(params) -> list of values until it meets target."""
    params = [0.0] * n_params
    for _ in range(30):
        now = fn(params)
        err = [a - b for a, b in zip(now, target)]
        if max(abs(e) for e in err) < 1e-4:
            break
        h = 1e-4 * scale
        jac = []
        for j in range(n_params):
            q = list(params)
            q[j] += h
            jac.append([(a - b) / h for a, b in zip(fn(q), now)])
        # Solve jac^T * d = -err (columns are parameters).
        m = [[jac[j][i] for j in range(n_params)] + [-err[i]] for i in range(len(err))]
        for c in range(n_params):
            piv = max(range(c, n_params), key=lambda r: abs(m[r][c]))
            m[c], m[piv] = m[piv], m[c]
            for r in range(n_params):
                if r != c and m[c][c]:
                    f = m[r][c] / m[c][c]
                    m[r] = [a - f * b for a, b in zip(m[r], m[c])]
        if any(abs(m[j][j]) < 1e-12 for j in range(n_params)):
            raise ValueError("the figure's start cannot be moved")
        params = [params[j] + m[j][-1] / m[j][j] for j in range(n_params)]
    return params


def stroke_figure(fig, curve, rng, wobble=0.0, ease=0.35, surge=0.25, where=None, k=2.0):
    """One stroke fitted to the figure's box. The start of the curve (and its end, when the
    figure fixes its last point) is shifted, fading out along the stroke, until the fitted
    stroke begins (and ends) exactly where the figure does."""
    n = fig.count - fig.repeats
    seed = rng.random()
    acc = lengths(curve)
    size = max(max(p[0] for p in curve) - min(p[0] for p in curve),
               max(p[1] for p in curve) - min(p[1] for p in curve))
    # Axes on which the first point is also an edge of the box take no solving.
    free_axes = [a for a in (0, 1) if fig.first[a] not in (fig.xr if a == 0 else fig.yr)]
    end_axes = [0, 1] if fig.last else []

    def points(params):
        off = [0.0, 0.0, 0.0, 0.0]
        for j, a in enumerate(free_axes):
            off[a] = params[j]
        for j, a in enumerate(end_axes):
            off[2 + a] = params[len(free_axes) + j]
        bent = []
        for p, s in zip(curve, acc):
            t = s / acc[-1]
            w0 = (1 - t) ** k
            w1 = t ** k
            bent.append((p[0] + off[0] * w0 + off[2] * w1, p[1] + off[1] * w0 + off[3] * w1))
        pts = sample(bent, n, random.Random(seed), ease=ease, surge=surge, wobble=wobble)
        return fit_box(pts, fig.xr, fig.yr)

    def measure(params):
        pts = points(params)
        out = [pts[0][a] for a in free_axes]
        if fig.last:
            out += [pts[-1][0], pts[-1][1]]
        return out

    target = [fig.first[a] for a in free_axes] + (list(fig.last) if fig.last else [])
    params = solve(measure, len(target), target, size) if target else []
    pts = to_pixels(points(params))
    pts[0] = fig.first
    if fig.last:
        pts[-1] = fig.last
    return add_repeats(pts, fig.repeats, rng, where)


def figure_heart(fig, rng, lobe, clockwise):
    # Lean the heart until its tip sits where the figure starts within its box.
    want = (fig.first[0] - fig.xr[0]) / (fig.xr[1] - fig.xr[0])
    lo, hi = -1.0, 1.0
    for _ in range(60):
        mid = (lo + hi) / 2
        curve = heart(mid, lobe, clockwise=clockwise)
        x0 = min(p[0] for p in curve)
        x1 = max(p[0] for p in curve)
        if (curve[0][0] - x0) / (x1 - x0) > want:
            lo = mid
        else:
            hi = mid
    curve = heart((lo + hi) / 2, lobe, clockwise=clockwise)
    return stroke_figure(fig, curve, rng, wobble=0.4, ease=0.2, where=[1, fig.count - fig.repeats - 1])


def figure_wave(fig, rng):
    # Rises from the bottom, swinging left and right ever wider.
    curve = []
    for i in range(400):
        t = i / 399
        curve.append((0.25 + 0.55 * t ** 0.8 * math.sin(2 * math.pi * 2.2 * t + 0.3) + 0.3 * t, 1 - t))
    return stroke_figure(fig, curve, rng, wobble=0.0, where=[1])


def figure_hook_left(fig, rng):
    ctrl = [(401, 298), (406, 300), (408, 288), (404, 258), (393, 224), (376, 192), (350, 163),
            (318, 140), (284, 127), (254, 130), (232, 147), (222, 176), (228, 206), (246, 224),
            (270, 229), (289, 219)]
    return stroke_figure(fig, catmull(ctrl), rng, wobble=1.0, where=[1, 2])


def figure_straight(fig, rng):
    n = fig.count - fig.repeats
    pts = []
    for i in range(n):
        t = i / (n - 1)
        u = t * t * (3 - 2 * t) * 0.3 + t * 0.7
        # A hand's tremor across the stroke, none at the very start.
        side = 2.2 * math.sin(i * 2.4) * min(1.0, i / 4) + 1.6 * math.sin(5 * t)
        x = 401 + 117 * u + side * 0.8
        y = 300 - 159 * u + side * 0.59
        pts.append((x, y))
    pts = fit_box(pts, fig.xr, fig.yr)
    pts = pull(pts, 0, fig.first, 4)
    return add_repeats(to_pixels(pts), fig.repeats, rng, [1, n - 1])


def figure_spiral(fig, rng, turns, r1, tilt, squash, start_deg, clockwise=True, growth=1.0,
                  r0=0.02, wobble=0.02, tail=None, ease=0.25, k=3.0, fade=0.0):
    curve = spiral(turns, r0, r1, tilt, squash, start_deg, clockwise, growth=growth, fade=fade)
    if tail:
        end = curve[-1]
        curve += [(end[0] + tail[0] * k / 40, end[1] + tail[1] * k / 40) for k in range(1, 41)]
    return stroke_figure(fig, curve, rng, wobble=wobble, ease=ease, where=[1], k=k)


def figure_zigzag_rise(fig, rng, zig, zig_h, width, start_u):
    # A few quick zigzags near the bottom, then a long stroke rising to the top.
    ctrl = [(start_u, 1.0)]
    for k in range(zig):
        ctrl.append((start_u + (width if k % 2 == 0 else -width * 0.6) * (1 + 0.15 * k),
                     1.0 - zig_h * (k + 1)))
    top = 1.0 - zig_h * zig
    ctrl += [(start_u + 0.1, top - 0.15), (start_u + 0.25, top - 0.45), (start_u + 0.2, 0.0)]
    curve = []
    for a, b in zip(ctrl, ctrl[1:]):
        for k in range(30):
            t = k / 30
            curve.append((a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t))
    curve.append(ctrl[-1])
    return stroke_figure(fig, curve, rng, wobble=0.004, ease=0.2, surge=0.15, where=[1])


def figure_hook_wide(fig, rng):
    ctrl = [(400, 300), (392, 322), (370, 338), (335, 342), (295, 333), (258, 313), (228, 283),
            (209, 248), (203, 212), (210, 178), (228, 150), (254, 130), (284, 120), (312, 122),
            (334, 134)]
    return stroke_figure(fig, catmull(ctrl), rng, wobble=1.2, where=[1, fig.count - fig.repeats - 1])


def figure_loop(fig, rng):
    # Out from the middle into one tilted oval loop and a little past where it closed.
    curve = spiral(1.8, 0.05, 1.0, -25, 0.55, 200, clockwise=True, growth=0.3)
    return stroke_figure(fig, curve, rng, wobble=0.01, where=[1, 2])


def face_outline(n, ctrl, xr, yr, rng):
    """A closed loop of n points through the control points, fitted to the box, starting
    at the first control point and ending back on it."""
    pts = sample(closed_catmull(ctrl), n, rng, ease=0.15, surge=0.2, wobble=1.5)
    pts = fit_box(pts, xr, yr)
    pts = pull(pts, 0, ctrl[0], 4)
    pts = pull(pts, n - 1, ctrl[0], 4)
    return to_pixels(pts)


def line_stroke(n, a, b, bend, rng, repeats=0):
    ctrl = [a, ((a[0] + b[0]) / 2 + bend, (a[1] + b[1]) / 2), b]
    pts = sample(catmull(ctrl), n - repeats, rng, ease=0.3, surge=0.15)
    pts = to_pixels(pts)
    pts[0], pts[-1] = a, b
    return add_repeats(pts, repeats, rng, [1] * repeats)


def mouth_stroke(n, a, b, bottom_y, rng, repeats=0):
    pts = []
    m = n - repeats
    for i in range(m):
        t = i / (m - 1)
        u = 0.8 * t + 0.2 * t * t * (3 - 2 * t)
        x = a[0] + (b[0] - a[0]) * u
        base = a[1] + (b[1] - a[1]) * u
        y = base + (bottom_y - (a[1] + b[1]) / 2) * math.sin(math.pi * u) ** 1.3
        pts.append((x, y))
    pts = to_pixels(pts)
    pts[0], pts[-1] = a, b
    low = max(range(m), key=lambda i: pts[i][1])
    pts[low] = (pts[low][0], bottom_y)
    return add_repeats(pts, repeats, rng, [1] * repeats)


def figure_face_16(fig, rng):
    ctrl = [(429, 221), (470, 240), (496, 280), (502, 320), (485, 360), (440, 382), (385, 384),
            (330, 370), (290, 335), (275, 290), (285, 245), (320, 213), (370, 203), (405, 210)]
    outline = add_repeats(face_outline(61, ctrl, fig.xr, fig.yr, rng), 1, rng, [1])
    end = outline[-1]
    mouth_a = (end[0] - 78, end[1] + 104)                    # a jump of 130 px
    mouth = mouth_stroke(26, mouth_a, (447, 318), 362, rng, repeats=2)
    left_eye = line_stroke(15, (345, 247), (350, 290), -4, rng, repeats=1)
    right_eye = line_stroke(13, (416, 244), (424, 286), 3, rng, repeats=1)
    return outline + mouth + left_eye + right_eye


def figure_face_17(fig, rng):
    ctrl = [(390, 197), (440, 180), (490, 195), (525, 245), (533, 310), (515, 375), (470, 420),
            (405, 434), (340, 424), (292, 385), (270, 320), (275, 255), (305, 212), (345, 192)]
    outline = add_repeats(face_outline(58, ctrl, fig.xr, fig.yr, rng), 1, rng, [1])
    left_eye = line_stroke(13, (348, 222), (357, 277), -5, rng, repeats=1)
    right_eye = line_stroke(10, (423, 217), (445, 274), 4, rng, repeats=1)
    mouth = mouth_stroke(29, (323, 285), (498, 286), 387, rng, repeats=1)
    return outline + left_eye + right_eye + mouth


FIGURES = [
    Figure(1, 79, (380, 350), (321, 495), (175, 350), "heart outline", 3, leftover=(397, 354)),
    Figure(2, 87, (384, 345), (315, 495), (161, 345), "heart outline", 2),
    Figure(3, 41, (398, 300), (382, 436), (77, 300), "rising wavy stroke", 1),
    Figure(4, 85, (401, 298), (222, 408), (124, 301), "hook curling to the left", 4),
    Figure(5, 52, (401, 300), (401, 518), (141, 300), "straight stroke up to the right", 2),
    Figure(6, 110, (398, 299), (299, 513), (195, 360), "tilted outward spiral", 5),
    Figure(7, 94, (399, 302), (383, 447), (82, 302), "zigzag, then a rising stroke", 6),
    Figure(8, 77, (400, 300), (202, 400), (119, 342), "wide hook curling left and up", 3),
    Figure(9, 178, (396, 300), (254, 600), (142, 419), "wide outward spiral", 8, leftover=(0, 0)),
    Figure(10, 49, (397, 300), (361, 490), (128, 325), "small spiral running out up to the right", 2),
    Figure(11, 105, (402, 296), (345, 483), (238, 330), "small tilted spiral", 7),
    Figure(12, 111, (401, 344), (353, 451), (32, 344), "zigzag, then a rising stroke", 9),
    Figure(13, 100, (401, 307), (204, 552), (122, 412), "wide tilted spiral", 4),
    Figure(14, 71, (406, 290), (350, 444), (259, 319), "small tilted loop", 3),
    Figure(15, 143, (409, 298), (249, 588), (164, 426), "long tilted spiral", 10),
    Figure(16, 116, (429, 221), (274, 503), (203, 384), "smiling face: outline, mouth, two eyes", 5),
    Figure(17, 111, (390, 197), (268, 534), (177, 434), "smiling face: outline, two eyes, mouth", 4),
    Figure(18, 246, (401, 296), (200, 558), (152, 402), "dense tilted spiral", 16, leftover=(0, 0),
           last=(528, 354)),
]


def draw(fig, rng):
    n = fig.n
    if n == 1:
        return figure_heart(fig, rng, lobe=1.0, clockwise=False)
    if n == 2:
        return figure_heart(fig, rng, lobe=1.15, clockwise=True)
    if n == 3:
        return figure_wave(fig, rng)
    if n == 4:
        return figure_hook_left(fig, rng)
    if n == 5:
        return figure_straight(fig, rng)
    if n == 6:
        return figure_spiral(fig, rng, 2.8, 1.0, -20, 0.7, 0, growth=1.0)
    if n == 7:
        return figure_zigzag_rise(fig, rng, 8, 0.045, 0.4, 0.25)
    if n == 8:
        return figure_hook_wide(fig, rng)
    if n == 9:
        return figure_spiral(fig, rng, 3.2, 1.0, 10, 0.78, 180, growth=1.0)
    if n == 10:
        return figure_spiral(fig, rng, 1.6, 0.35, 0, 0.9, 90, clockwise=False, growth=0.8,
                             tail=(0.9, -1.4))
    if n == 11:
        return figure_spiral(fig, rng, 4.6, 1.0, -15, 0.62, 30, growth=1.0)
    if n == 12:
        return figure_zigzag_rise(fig, rng, 8, 0.04, 0.3, 0.45)
    if n == 13:
        return figure_spiral(fig, rng, 2.0, 1.0, 25, 0.75, 90, growth=0.9)
    if n == 14:
        return figure_loop(fig, rng)
    if n == 15:
        return figure_spiral(fig, rng, 3.0, 1.0, -12, 0.72, 250, growth=1.0)
    if n == 16:
        return figure_face_16(fig, rng)
    if n == 17:
        return figure_face_17(fig, rng)
    if n == 18:
        return figure_spiral(fig, rng, 5.0, 1.0, 18, 0.66, 10, fade=0.15)
    raise ValueError(n)


def leftover_of(fig, pts, rng):
    """The recorder's entry after the last point: kept from a longer, earlier try."""
    if fig.leftover is not None:
        return fig.leftover
    a, b = pts[-2], pts[-1]
    return (b[0] + (b[0] - a[0]) + rng.randint(-3, 3), b[1] + (b[1] - a[1]) + rng.randint(-3, 3))


def encode(pts, leftover):
    data = struct.pack("<i", len(pts))
    for x, y in list(pts) + [leftover]:
        data += struct.pack("<ii", x, y)
    return data


# --- checks ----------------------------------------------------------------------------------

def steps_of(pts):
    return [math.dist(a, b) for a, b in zip(pts, pts[1:])]


def repeats_of(pts):
    return sum(1 for a, b in zip(pts, pts[1:]) if a == b)


def check(fig, pts):
    problems = []
    xs = [p[0] for p in pts]
    ys = [p[1] for p in pts]
    if len(pts) != fig.count:
        problems.append(f"{len(pts)} points")
    if pts[0] != fig.first:
        problems.append(f"first point {pts[0]}")
    if (min(xs), max(xs)) != fig.xr:
        problems.append(f"x range {min(xs)}..{max(xs)}")
    if (min(ys), max(ys)) != fig.yr:
        problems.append(f"y range {min(ys)}..{max(ys)}")
    if fig.last and pts[-1] != fig.last:
        problems.append(f"last point {pts[-1]}")
    st = steps_of(pts)
    mean = sum(st) / len(st)
    if not 4 <= mean <= 18:
        problems.append(f"mean step {mean:.1f}")
    if max(st) > 130.5:
        problems.append(f"a jump of {max(st):.0f}")
    if fig.n not in (16, 17) and max(st) > 40:
        problems.append(f"a jump of {max(st):.0f} in a single stroke")
    if not 1 <= repeats_of(pts) <= 16:
        problems.append(f"{repeats_of(pts)} repeats")
    if (0, 0) in pts:
        problems.append("a stored point at (0, 0)")
    if fig.n == 17:
        problems += check_face_17(pts)
    return problems


def check_face_17(pts):
    """Figure 17 stroke by stroke: outline, left eye, right eye, mouth."""
    problems = []
    outline, left, right, mouth = pts[:59], pts[59:72], pts[72:82], pts[82:]
    ox = [p[0] for p in outline]
    oy = [p[1] for p in outline]
    if max(ox) - min(ox) != 266 or max(oy) - min(oy) != 257 or outline[0] != (390, 197):
        problems.append("outline box or start")
    if math.dist(outline[0], outline[-1]) > 20:
        problems.append("outline not closed")
    if (left[0], left[-1]) != ((348, 222), (357, 277)):
        problems.append("left eye ends")
    if (right[0], right[-1]) != ((423, 217), (445, 274)):
        problems.append("right eye ends")
    if (mouth[0], mouth[-1]) != ((323, 285), (498, 286)) or max(p[1] for p in mouth) != 387:
        problems.append("mouth")
    if len(mouth) != 29:
        problems.append(f"mouth of {len(mouth)} points")
    return problems


def preview(figs, folder):
    from PIL import Image, ImageDraw
    folder = pathlib.Path(folder)
    folder.mkdir(parents=True, exist_ok=True)
    tile = 400
    sheet = Image.new("RGB", (6 * tile, 3 * tile), (10, 10, 20))
    for i, (fig, pts) in enumerate(figs):
        img = Image.new("RGB", (800, 600), (10, 10, 20))
        d = ImageDraw.Draw(img)
        d.rectangle([fig.xr[0], fig.yr[0], fig.xr[1], fig.yr[1]], outline=(50, 50, 80))
        d.line([(395, 300), (405, 300)], fill=(90, 90, 90))
        d.line([(400, 295), (400, 305)], fill=(90, 90, 90))
        n = len(pts)
        for k, (x, y) in enumerate(pts):
            c = (255, int(80 + 175 * k / n), int(255 - 200 * k / n))
            d.ellipse([x - 3, y - 3, x + 3, y + 3], fill=c)
        d.ellipse([pts[0][0] - 6, pts[0][1] - 6, pts[0][0] + 6, pts[0][1] + 6], outline=(0, 255, 0), width=2)
        d.text((10, 10), f"{fig.n}: {fig.shape}", fill=(255, 255, 255))
        img.save(folder / f"figure{fig.n}.png")
        small = img.resize((tile, tile * 3 // 4))
        sheet.paste(small, ((i % 6) * tile, (i // 6) * tile))
    sheet.save(folder / "figures.png")
    print(f"preview: {folder / 'figures.png'}")


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--preview", metavar="DIR", help="also draw the figures into DIR")
    ap.add_argument("--report", action="store_true", help="print each figure's measures")
    args, _ = ap.parse_known_args()
    out = pathlib.Path(__file__).resolve().parent.parent.parent / "assets" / "ParticleSave"
    figs = []
    problems = []
    for fig in FIGURES:
        rng = random.Random(1000 + fig.n)
        pts = draw(fig, rng)
        problems += [f"figure {fig.n}: {p}" for p in check(fig, pts)]
        figs.append((fig, pts))
    total = sum(len(p) for _, p in figs)
    if total != 1855 or total > TABLE_POINTS:
        problems.append(f"{total} points in all")
    all_steps = sorted(s for _, p in figs for s in steps_of(p))
    median = all_steps[len(all_steps) // 2]
    if args.report:
        for fig, pts in figs:
            st = steps_of(pts)
            print(f"{fig.n:2d} {len(pts):3d} pts first {pts[0]} last {pts[-1]} mean step "
                  f"{sum(st) / len(st):5.1f} max {max(st):5.1f} repeats {repeats_of(pts)}")
        print(f"median step {median:.1f}, longest {all_steps[-1]:.1f}, {total} points")
    if args.preview:
        preview(figs, args.preview)
    if problems:
        for p in problems:
            print("problem:", p)
        raise SystemExit(1)
    out.mkdir(parents=True, exist_ok=True)
    for fig, pts in figs:
        rng = random.Random(5000 + fig.n)
        data = encode(pts, leftover_of(fig, pts, rng))
        assert len(data) == 4 + 8 * (fig.count + 1)
        (out / f"part{fig.n}.par").write_bytes(data)
    print(f"wrote {len(figs)} figures to {out}")


if __name__ == "__main__":
    main()
