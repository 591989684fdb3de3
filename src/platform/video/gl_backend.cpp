// OpenGL backend over SDL2. The display is a window whose client area is the drawing
// space, or full screen on the main display (sdl_full_screen.h) with the drawing space
// scaled and letterboxed wherever the screen is not its size. Every frame
// is drawn into a persistent off-screen target of the drawing space's size, which
// show_frame copies to the screen, so a frame that does not clear draws over the last one.
// Fixed-function GL (a compatibility context) is all it needs.
#include <SDL.h>
#include <SDL_opengl.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/video/backend.h"
#include "platform/video/debug_font.h"
#include "platform/video/display.h"
#include "platform/input/input.h"
#include "platform/video/letterbox.h"
#include "platform/video/sdl_full_screen.h"
#include "platform/input/sdl_keys.h"
#include "platform/loading/workers.h"
#include "platform/video/x11_desktop_mode.h"
#include "platform/video/x11_failures.h"
#include "platform/video/x11_held_buttons.h"
#include "platform/video/x11_probe.h"

// The texture of one picture, made in one GL context, with each cell's rectangle in it.
struct BackendTexture {
    GLuint id = 0;
    int context_serial = 0;  // the context it was made in
    struct Rect {
        float u0, v0, u1, v1;
    };
    std::vector<Rect> cells;  // per cell of the image
    ~BackendTexture();
};

namespace {
constexpr int RETRACE_PROBE_MS = 1000;  // longest retrace probe at a full-screen open
constexpr int RETRACE_SWAP_MIN_MS = 15; // a swap in step with a 60 Hz retrace takes 15..17 ms
constexpr int RETRACE_SWAP_MAX_MS = 17;
constexpr int RETRACE_SWAPS_NEEDED = 3; // such swaps in a row that choose retrace pacing
constexpr int TYPED_CODES_PER_EVENT = 32;  // characters one text event can carry
constexpr int FONT_ATLAS_COLUMNS = 16;     // glyphs a row in the debug font's texture
constexpr int FONT_ATLAS_ROWS = 6;         // rows of glyphs (96 cells for 32..127)
constexpr float MASK_ALPHA_THRESHOLD = 0.5f;  // masked drawing keeps alpha >= this
// SDL's video drivers that draw where nobody sees it.
constexpr const char* UNSEEN_VIDEO_DRIVERS[] = {"offscreen", "dummy", "evdev"};
constexpr int X11_PROBE_LIMIT_MS = 500;  // longest probe of a display that could not be opened

SDL_Window* g_window = nullptr;     // the open window, full screen or not
SDL_GLContext g_context = nullptr;  // its GL context
int g_context_serial = 0;           // counts contexts made; textures remember theirs
bool g_video_up = false;            // SDL's video subsystem is initialised
// Why SDL's video could not start; empty if not tried or up. Never freed: the backend may be
// destroyed at exit after this file's own objects.
std::string& g_video_refused = *new std::string;
bool g_pointer_visible = true;      // the system pointer is shown over the window
int g_space_w = 800, g_space_h = 600;  // the drawing space of the open display
GLuint g_target_fbo = 0;            // the persistent off-screen target
GLuint g_target_texture = 0;        // its colour buffer
GLuint g_font_texture = 0;          // the debug font's glyphs, made at first text
int g_swap_interval = -1;           // swap interval in force, -1 when not set yet
std::string g_error;                // why the last open failed
bool g_frame_finished = false;      // the frame is in the back buffer, waiting for its swap

// Frame-buffer entry points: GL 3.0 names, or the older extension's.
PFNGLGENFRAMEBUFFERSPROC p_gen_framebuffers = nullptr;
PFNGLDELETEFRAMEBUFFERSPROC p_delete_framebuffers = nullptr;
PFNGLBINDFRAMEBUFFERPROC p_bind_framebuffer = nullptr;
PFNGLFRAMEBUFFERTEXTURE2DPROC p_framebuffer_texture_2d = nullptr;
PFNGLCHECKFRAMEBUFFERSTATUSPROC p_check_framebuffer_status = nullptr;
PFNGLBLITFRAMEBUFFERPROC p_blit_framebuffer = nullptr;  // may be missing: the copy draws instead

void* gl_call(const char* name) {
    void* p = SDL_GL_GetProcAddress(name);
    if (!p) p = SDL_GL_GetProcAddress((std::string(name) + "EXT").c_str());
    return p;
}

bool load_framebuffer_calls() {
    p_gen_framebuffers = reinterpret_cast<PFNGLGENFRAMEBUFFERSPROC>(gl_call("glGenFramebuffers"));
    p_delete_framebuffers =
        reinterpret_cast<PFNGLDELETEFRAMEBUFFERSPROC>(gl_call("glDeleteFramebuffers"));
    p_bind_framebuffer = reinterpret_cast<PFNGLBINDFRAMEBUFFERPROC>(gl_call("glBindFramebuffer"));
    p_framebuffer_texture_2d =
        reinterpret_cast<PFNGLFRAMEBUFFERTEXTURE2DPROC>(gl_call("glFramebufferTexture2D"));
    p_check_framebuffer_status =
        reinterpret_cast<PFNGLCHECKFRAMEBUFFERSTATUSPROC>(gl_call("glCheckFramebufferStatus"));
    // An entry point is found whether or not the driver has it; the blit is used where the
    // context says it has (OpenGL 3.0, or the extensions) and the screen's buffer is not
    // multisampled, which a blit cannot write.
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    const bool has_blit = (version && std::atoi(version) >= 3) ||
                          (extensions && (std::strstr(extensions, "GL_EXT_framebuffer_blit") ||
                                          std::strstr(extensions, "GL_ARB_framebuffer_object")));
    GLint sample_buffers = 0;
    glGetIntegerv(GL_SAMPLE_BUFFERS, &sample_buffers);
    p_blit_framebuffer = has_blit && sample_buffers == 0
                             ? reinterpret_cast<PFNGLBLITFRAMEBUFFERPROC>(gl_call("glBlitFramebuffer"))
                             : nullptr;
    return p_gen_framebuffers && p_delete_framebuffers && p_bind_framebuffer &&
           p_framebuffer_texture_2d && p_check_framebuffer_status;
}

// Projection for drawing into a w x h target with (0, 0) at the top left, y downward.
void set_projection(int w, int h) {
    glViewport(0, 0, w, h);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, w, h, 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void bind_target() {
    p_bind_framebuffer(GL_FRAMEBUFFER, g_target_fbo);
    set_projection(g_space_w, g_space_h);
}

void set_swap_interval(int interval) {
    if (interval == g_swap_interval) return;
    SDL_GL_SetSwapInterval(interval);
    g_swap_interval = interval;
}

// The texture format with the fewest channels that reads back as the RGBA pixels do under
// the texture environment (modulate): a picture white in every pixel keeps its alpha alone,
// a grey one its luminance (and its alpha unless every pixel is opaque); other pictures
// keep all four channels. Every pixel counts, transparent ones too, as filtering reads them.
GLenum texture_format_for(const uint8_t* rgba, size_t pixels) {
    bool white = true, opaque = true;
    for (size_t i = 0; i < pixels; ++i) {
        const uint8_t* p = rgba + i * 4;
        if (p[0] != p[1] || p[1] != p[2]) return GL_RGBA8;
        white = white && p[0] == 255;
        opaque = opaque && p[3] == 255;
    }
    if (opaque) return GL_LUMINANCE8;
    return white ? GL_ALPHA8 : GL_LUMINANCE8_ALPHA8;
}

// Sets the bound texture's filtering.
void set_texture_filter(bool linear) {
    const GLint filter = linear ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
}

// A texture of w x h in the given format, filled from RGBA rows (or left undefined).
GLuint make_gl_texture(int w, int h, const void* rgba, bool linear, GLenum format = GL_RGBA8) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    set_texture_filter(linear);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return id;
}

bool make_target(int w, int h) {
    g_target_texture = make_gl_texture(w, h, nullptr, true);
    p_gen_framebuffers(1, &g_target_fbo);
    p_bind_framebuffer(GL_FRAMEBUFFER, g_target_fbo);
    p_framebuffer_texture_2d(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                             g_target_texture, 0);
    return p_check_framebuffer_status(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

// True when every pixel just outside each cell (inside the picture) equals the cell's own
// edge pixel nearest to it, as in a strip whose cells have clear borders, or in a single
// picture: filtering at a cell's border then reads from the picture what a texture of that
// cell alone would.
bool cells_read_alike_in_place(const Image& img) {
    const int w = img.width, h = img.height;
    for (int i = 0; i < img.cells; ++i) {
        const Image::Spot c = img.cell_spots[i];
        // (x, y) relative to the cell, on the ring of pixels around it.
        const auto alike = [&](int x, int y) {
            const int sx = c.x + x, sy = c.y + y;
            if (sx < 0 || sy < 0 || sx >= img.sheet_w || sy >= img.sheet_h) return true;
            const int ex = c.x + std::clamp(x, 0, w - 1), ey = c.y + std::clamp(y, 0, h - 1);
            return std::memcmp(&img.pixels[(static_cast<size_t>(sy) * img.sheet_w + sx) * 4],
                               &img.pixels[(static_cast<size_t>(ey) * img.sheet_w + ex) * 4], 4) == 0;
        };
        for (int x = -1; x <= w; ++x)
            if (!alike(x, -1) || !alike(x, h)) return false;
        for (int y = 0; y < h; ++y)
            if (!alike(-1, y) || !alike(w, y)) return false;
    }
    return true;
}

// True when img's cells are all inside its whole picture.
bool cells_in_picture(const Image& img) {
    if (img.width <= 0 || img.height <= 0 || img.cells <= 0 || static_cast<int>(img.cell_spots.size()) < img.cells)
        return false;
    for (int i = 0; i < img.cells; ++i) {
        const Image::Spot c = img.cell_spots[i];
        if (c.x < 0 || c.y < 0 || c.x + img.width > img.sheet_w || c.y + img.height > img.sheet_h) return false;
    }
    return true;
}

// The cells of a texture that holds img's whole picture as it is.
void set_cells_in_place(BackendTexture& tex, const Image& img) {
    const float tw = static_cast<float>(img.sheet_w), th = static_cast<float>(img.sheet_h);
    for (int i = 0; i < img.cells; ++i) {
        const Image::Spot c = img.cell_spots[i];
        tex.cells.push_back({c.x / tw, c.y / th, (c.x + img.width) / tw, (c.y + img.height) / th});
    }
}

// One texture for the whole picture: the picture as it is where its cells read alike in
// place (a single image always does); otherwise each cell of a strip gets a slot with a
// one-pixel rim that repeats the cell's edge, so filtering at a cell's border reads what a
// texture of that cell alone would (clamped to its edge). The texture is filled straight
// from the picture's rows, without a copy.
std::shared_ptr<BackendTexture> make_picture_texture(const Image& img) {
    if (!cells_in_picture(img) || img.pixels.size() != static_cast<size_t>(img.sheet_w) * img.sheet_h * 4)
        return nullptr;
    const bool linear = (img.flags & IMAGE_FILTERED) != 0;
    auto tex = std::make_shared<BackendTexture>();
    tex->context_serial = g_context_serial;
    GLint max_side = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &max_side);
    const GLenum format = texture_format_for(img.pixels.data(), img.pixels.size() / 4);
    if (img.sheet_w <= max_side && img.sheet_h <= max_side && cells_read_alike_in_place(img)) {
        tex->id = make_gl_texture(img.sheet_w, img.sheet_h, img.pixels.data(), linear, format);
        set_cells_in_place(*tex, img);
        return tex;
    }
    const int slot_w = img.width + 2, slot_h = img.height + 2;
    int across = std::max(1, std::min(img.cells, max_side / slot_w));
    across = std::min(across, static_cast<int>(std::ceil(std::sqrt(static_cast<double>(img.cells)))));
    const int down = (img.cells + across - 1) / across;
    const int tw = across * slot_w, th = down * slot_h;
    if (tw > max_side || th > max_side) return nullptr;
    tex->id = make_gl_texture(tw, th, nullptr, linear, format);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, img.sheet_w);
    // Copies the w x h block at (sx, sy) of the picture to (dx, dy) of the texture.
    auto put = [&](int sx, int sy, int w, int h, int dx, int dy) {
        glPixelStorei(GL_UNPACK_SKIP_PIXELS, sx);
        glPixelStorei(GL_UNPACK_SKIP_ROWS, sy);
        glTexSubImage2D(GL_TEXTURE_2D, 0, dx, dy, w, h, GL_RGBA, GL_UNSIGNED_BYTE, img.pixels.data());
    };
    const int w = img.width, h = img.height;
    for (int i = 0; i < img.cells; ++i) {
        const Image::Spot c = img.cell_spots[i];
        const int dx = (i % across) * slot_w, dy = (i / across) * slot_h;
        put(c.x, c.y, w, h, dx + 1, dy + 1);              // the cell
        put(c.x, c.y, 1, h, dx, dy + 1);                  // left rim
        put(c.x + w - 1, c.y, 1, h, dx + w + 1, dy + 1);  // right rim
        put(c.x, c.y, w, 1, dx + 1, dy);                  // top rim
        put(c.x, c.y + h - 1, w, 1, dx + 1, dy + h + 1);  // bottom rim
        put(c.x, c.y, 1, 1, dx, dy);                      // corners
        put(c.x + w - 1, c.y, 1, 1, dx + w + 1, dy);
        put(c.x, c.y + h - 1, 1, 1, dx, dy + h + 1);
        put(c.x + w - 1, c.y + h - 1, 1, 1, dx + w + 1, dy + h + 1);
        tex->cells.push_back({static_cast<float>(dx + 1) / tw, static_cast<float>(dy + 1) / th,
                              static_cast<float>(dx + 1 + w) / tw, static_cast<float>(dy + 1 + h) / th});
    }
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    return tex;
}

// ---- The draw path: GL state sent only when it changes, quads batched ----

// The GL state of the drawing calls as last sent; unknown (-1) after a context change or
// after anything else set GL state.
struct SentState {
    int context_serial = -1;
    int scissor = -1;           // 0 off, 1 on
    int scissor_rect[4] = {0, 0, 0, 0};
    int blend = -1;             // Blend as int
    int texturing = -1;         // 0 off, 1 on
    GLuint texture = 0;         // bound texture while texturing
    bool arrays = false;        // the client arrays are enabled
};
SentState g_sent;

// Quads waiting to be drawn with one state: x, y, u, v, r, g, b, a per corner.
constexpr int FLOATS_PER_CORNER = 8;
std::vector<GLfloat> g_batch;

void forget_sent_state() {
    int serial = g_sent.context_serial;
    g_sent = SentState{};
    g_sent.context_serial = serial;
}

// Draws the waiting quads.
void flush_batch() {
    if (g_batch.empty()) return;
    if (!g_sent.arrays) {
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glEnableClientState(GL_COLOR_ARRAY);
        g_sent.arrays = true;
    }
    const GLsizei stride = FLOATS_PER_CORNER * sizeof(GLfloat);
    glVertexPointer(2, GL_FLOAT, stride, g_batch.data());
    glTexCoordPointer(2, GL_FLOAT, stride, g_batch.data() + 2);
    glColorPointer(4, GL_FLOAT, stride, g_batch.data() + 4);
    glDrawArrays(GL_QUADS, 0, static_cast<GLsizei>(g_batch.size() / FLOATS_PER_CORNER));
    g_batch.clear();
}

// A new context throws away what was sent to the old one (and what waits for it).
void check_context() {
    if (g_sent.context_serial != g_context_serial) {
        g_batch.clear();
        g_sent = SentState{};
        g_sent.context_serial = g_context_serial;
    }
}

void forget_bound_texture() {
    g_sent.texturing = -1;
    g_sent.texture = 0;
}

// Sets the clipping of s, drawing the waiting quads first when it changes.
void use_scissor(const DrawState& s) {
    check_context();
    const bool clipped = s.viewport_x > 0 || s.viewport_y > 0 || s.viewport_x + s.viewport_w < g_space_w ||
                         s.viewport_y + s.viewport_h < g_space_h;
    int rect[4] = {0, 0, 0, 0};
    if (clipped) {
        rect[0] = s.viewport_x;
        rect[1] = g_space_h - (s.viewport_y + s.viewport_h);
        rect[2] = s.viewport_w > 0 ? s.viewport_w : 0;
        rect[3] = s.viewport_h > 0 ? s.viewport_h : 0;
    }
    const int scissor = clipped ? 1 : 0;
    if (scissor == g_sent.scissor && (!clipped || std::equal(rect, rect + 4, g_sent.scissor_rect))) return;
    flush_batch();
    if (clipped) {
        if (g_sent.scissor != 1) glEnable(GL_SCISSOR_TEST);
        glScissor(rect[0], rect[1], rect[2], rect[3]);
        std::copy(rect, rect + 4, g_sent.scissor_rect);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
    g_sent.scissor = scissor;
}

// Makes the GL state that a quad drawn with s (and texture, 0 for none) needs, drawing the
// waiting quads first when anything changes.
void use_state(const DrawState& s, GLuint texture) {
    use_scissor(s);
    const int blend = static_cast<int>(s.blend);
    const int texturing = texture ? 1 : 0;
    const bool texture_changes = texturing != g_sent.texturing || (texture && texture != g_sent.texture);
    if (blend == g_sent.blend && !texture_changes) return;
    flush_batch();
    if (blend != g_sent.blend) {
        switch (s.blend) {
        case Blend::solid:
            glDisable(GL_BLEND);
            glDisable(GL_ALPHA_TEST);
            break;
        case Blend::masked:
            glDisable(GL_BLEND);
            glEnable(GL_ALPHA_TEST);
            glAlphaFunc(GL_GEQUAL, MASK_ALPHA_THRESHOLD);
            break;
        case Blend::alpha:
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glDisable(GL_ALPHA_TEST);
            break;
        case Blend::additive:
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
            glDisable(GL_ALPHA_TEST);
            break;
        }
        g_sent.blend = blend;
    }
    if (texture_changes) {
        if (texturing != g_sent.texturing) {
            if (texturing) glEnable(GL_TEXTURE_2D);
            else glDisable(GL_TEXTURE_2D);
            g_sent.texturing = texturing;
        }
        if (texture) glBindTexture(GL_TEXTURE_2D, texture);
        g_sent.texture = texture;
    }
}

// Adds one corner to the batch.
inline void corner(GLfloat x, GLfloat y, GLfloat u, GLfloat v, const GLfloat* rgba) {
    g_batch.insert(g_batch.end(), {x, y, u, v, rgba[0], rgba[1], rgba[2], rgba[3]});
}

void colour_of(const DrawState& s, GLfloat* rgba) {
    rgba[0] = s.red / 255.0f;
    rgba[1] = s.green / 255.0f;
    rgba[2] = s.blue / 255.0f;
    rgba[3] = s.alpha;
}

// The picture's texture, made from its pixels (decoded again where they were let go).
std::shared_ptr<BackendTexture> texture_for(Image& img) {
    if (img.pixels_released && !restore_image_pixels(img)) return nullptr;
    return make_picture_texture(img);
}

// Makes every stale texture of the live images (a new context, or pictures loaded before
// the display opened): released pixels are decoded again first, then let go once more.
int g_textures_generation = -1;  // the display generation whose textures are all made
void make_stale_textures() {
    if (g_textures_generation == display_generation()) return;
    g_textures_generation = display_generation();
    std::vector<Image*> stale;
    for (Image* img : live_images())
        if (img->texture_generation != display_generation()) stale.push_back(img);
    if (stale.empty()) return;
    flush_batch();
    restore_images_pixels(stale);
    for (Image* img : stale) {
        img->texture = texture_for(*img);
        img->texture_generation = display_generation();
        if (img->texture) release_image_pixels(*img);
    }
    forget_bound_texture();
}

// The texture of one picture, made now.
void make_texture_of(Image& img) {
    flush_batch();
    img.texture = texture_for(img);
    img.texture_generation = display_generation();
    if (img.texture) release_image_pixels(img);
    forget_bound_texture();
}

void make_font_texture() {
    int w = FONT_ATLAS_COLUMNS * DEBUG_FONT_WIDTH, h = FONT_ATLAS_ROWS * DEBUG_FONT_HEIGHT;
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4, 0);
    for (int c = DEBUG_FONT_FIRST; c <= DEBUG_FONT_LAST; ++c) {
        const uint8_t* rows = debug_glyph_rows(c);
        int cell = c - DEBUG_FONT_FIRST;
        int ox = (cell % FONT_ATLAS_COLUMNS) * DEBUG_FONT_WIDTH;
        int oy = (cell / FONT_ATLAS_COLUMNS) * DEBUG_FONT_HEIGHT;
        for (int y = 0; y < DEBUG_FONT_HEIGHT; ++y)
            for (int x = 0; x < DEBUG_FONT_WIDTH; ++x) {
                uint8_t* p = &rgba[(static_cast<size_t>(oy + y) * w + ox + x) * 4];
                p[0] = p[1] = p[2] = 255;
                p[3] = (rows[y] & (0x80 >> x)) ? 255 : 0;
            }
    }
    g_font_texture = make_gl_texture(w, h, rgba.data(), false, GL_ALPHA8);
}

// The drawing space's place on the window, in window (event) coordinates.
Letterbox window_box() {
    int w = g_space_w, h = g_space_h;
    if (g_window) SDL_GetWindowSize(g_window, &w, &h);
    return letterbox_for(w, h, g_space_w, g_space_h);
}

int game_button_for_sdl(int button) {
    switch (button) {
    case SDL_BUTTON_LEFT: return MOUSE_LEFT;
    case SDL_BUTTON_RIGHT: return MOUSE_RIGHT;
    case SDL_BUTTON_MIDDLE: return MOUSE_MIDDLE;
    default: return 0;
    }
}

void feed_mouse_position(int wx, int wy) {
    int x, y;
    screen_to_space(window_box(), g_space_w, g_space_h, wx, wy, x, y);
    input_mouse_move(x, y);
}

void feed_event(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT:
        input_quit_request();
        break;
    case SDL_SYSWMEVENT:
        x11_look_at_event(e);  // the window destroyed from outside ends the game
        break;
    case SDL_WINDOWEVENT:
        // The close button asks to quit; the window stays until the program closes it.
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) input_quit_request();
        break;
    case SDL_KEYDOWN: {
        int code = game_key_for_sdl(e.key.keysym.sym);
        if (code && !e.key.repeat) input_key(code, true);
        if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER)
            input_typed_char(KEY_ENTER);
        else if (e.key.keysym.sym == SDLK_BACKSPACE)
            input_typed_char(KEY_BACKSPACE);
        break;
    }
    case SDL_KEYUP: {
        int code = game_key_for_sdl(e.key.keysym.sym);
        if (code) input_key(code, false);
        break;
    }
    case SDL_TEXTINPUT: {
        int codes[TYPED_CODES_PER_EVENT];
        int n = decode_utf8(e.text.text, codes, TYPED_CODES_PER_EVENT);
        for (int i = 0; i < n; ++i) input_typed_char(codes[i]);
        break;
    }
    case SDL_MOUSEMOTION:
        feed_mouse_position(e.motion.x, e.motion.y);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        feed_mouse_position(e.button.x, e.button.y);
        int button = game_button_for_sdl(e.button.button);
        if (button) input_mouse_button(button, e.type == SDL_MOUSEBUTTONDOWN);
        break;
    }
    default:
        break;
    }
}

// Draws the target into the window's back buffer, scaled and letterboxed.
void copy_target_to_window() {
    int dw = g_space_w, dh = g_space_h;
    SDL_GL_GetDrawableSize(g_window, &dw, &dh);
    Letterbox box = letterbox_for(dw, dh, g_space_w, g_space_h);
    glDisable(GL_SCISSOR_TEST);
    if (p_blit_framebuffer && dw == g_space_w && dh == g_space_h) {
        // Pixel for pixel: a plain copy, far cheaper for a software renderer than a
        // textured quad over the whole window, and the same pixels.
        p_bind_framebuffer(GL_READ_FRAMEBUFFER, g_target_fbo);
        p_bind_framebuffer(GL_DRAW_FRAMEBUFFER, 0);
        p_blit_framebuffer(0, 0, dw, dh, 0, 0, dw, dh, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        p_bind_framebuffer(GL_FRAMEBUFFER, 0);
        return;
    }
    p_bind_framebuffer(GL_FRAMEBUFFER, 0);
    set_projection(dw, dh);
    glDisable(GL_BLEND);
    glDisable(GL_ALPHA_TEST);
    // Black bars where the picture does not cover the screen; a picture that covers it
    // all overwrites every pixel, so that needs no clear.
    if (box.x > 0 || box.y > 0 || box.w < dw || box.h < dh) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, g_target_texture);
    glColor4f(1, 1, 1, 1);
    // The target's first row in memory is the bottom of the drawing space.
    float x0 = box.x, y0 = box.y, x1 = box.x + box.w, y1 = box.y + box.h;
    glBegin(GL_QUADS);
    glTexCoord2f(0, 1);
    glVertex2f(x0, y0);
    glTexCoord2f(1, 1);
    glVertex2f(x1, y0);
    glTexCoord2f(1, 0);
    glVertex2f(x1, y1);
    glTexCoord2f(0, 0);
    glVertex2f(x0, y1);
    glEnd();
    glDisable(GL_TEXTURE_2D);
}

// Sets up a new context, current on this thread, for drawing: the off-screen target and
// the fixed state. Empty, or what failed.
std::string set_up_context(int width, int height) {
    if (!load_framebuffer_calls()) return "no OpenGL frame-buffer objects";
    if (!make_target(width, height)) return "no off-screen target";
    g_swap_interval = -1;
    set_swap_interval(0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_LIGHTING);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    return {};
}

// False for SDL's drivers that draw where nobody sees it.
bool video_driver_shows(const char* driver) {
    return !driver || std::none_of(std::begin(UNSEEN_VIDEO_DRIVERS), std::end(UNSEEN_VIDEO_DRIVERS),
                                   [&](const char* name) { return SDL_strcasecmp(driver, name) == 0; });
}

// What a player can do about a display that did not open, by what is behind its name.
const char* what_to_do(X11Server server) {
    if (server == X11Server::none) return "start its X server, or set DISPLAY to a running one";
    if (server == X11Server::there)
        return "the server turned Glint away: check that you may use it (XAUTHORITY), or set DISPLAY to another";
    return "set DISPLAY to a running X server";
}

// Starts SDL's video on the driver named, for this start only. True once up.
bool start_video_driver(const char* driver) {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, driver, SDL_HINT_OVERRIDE);
    const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    return started;
}

// SDL's video on its X11 driver, for the display DISPLAY names. Empty once up, else why
// not: SDL's text, whether a server is there at all, and what to do.
std::string start_x11_video(const std::string& display) {
    if (start_video_driver("x11")) return {};
    const std::string sdl_text = SDL_GetError();
    const X11Probe probe = probe_x11_display(display, X11_PROBE_LIMIT_MS);
    return "no video: cannot open X display \"" + display + "\": " +
           (sdl_text.empty() ? std::string("SDL gave no reason") : sdl_text) + " (" + probe.said + "): " +
           what_to_do(probe.server);
}

// True for a driver that needs no display named, or one whose display is named: X11's in
// DISPLAY, Wayland's in WAYLAND_DISPLAY (without it the Wayland library complains on
// standard error before it gives up).
bool driver_display_named(const char* driver) {
    if (SDL_strcasecmp(driver, "x11") == 0) return false;  // DISPLAY is not set here
    if (SDL_strcasecmp(driver, "wayland") != 0) return true;
    const char* named = std::getenv("WAYLAND_DISPLAY");
    return named && *named;
}

// Starts SDL's video: on the driver SDL_VIDEODRIVER names, as asked; else on X11 where
// DISPLAY names a display; else on the first of SDL's drivers that shows what it draws and
// has its display. Empty once up, else why not.
std::string start_video() {
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (asked && *asked)
        return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 ? std::string() : std::string("no video: ") + SDL_GetError();
    const char* display = std::getenv("DISPLAY");
    if (display && *display) return start_x11_video(display);
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        const char* driver = SDL_GetVideoDriver(i);
        if (driver && video_driver_shows(driver) && driver_display_named(driver) && start_video_driver(driver))
            return {};
    }
    return std::string("no video: no X display (DISPLAY is ") + (display ? "empty" : "not set") +
           "): start Glint from a desktop session, or set DISPLAY to a running X server";
}

// A window with a width x height client area, hidden, centred on the main display as it
// shows now (the video layer centres it on the mode it saw at its start).
SDL_Window* open_centred_window(const std::string& title, int width, int height) {
    SDL_Window* w = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                     SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    SDL_Rect area;
    if (w && x11_main_display_area(w, area))
        SDL_SetWindowPosition(w, area.x + (area.w - width) / 2, area.y + (area.h - height) / 2);
    return w;
}

class GlBackend : public DisplayBackend {
public:
    ~GlBackend() override {
        close_now();
        // After an open that met an X error, whether it failed or went on, the video layer
        // is left up: its shut-down gives Xlib its own handlers back, which end the process
        // on any error.
        if (g_video_up && !x11_failed()) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        g_video_up = false;
        g_video_refused.clear();
    }

    bool open(int width, int height, int depth, int refresh_hz, const std::string& title) override {
        close_now();
        bool fullscreen = depth != 0;
        g_error.clear();
        if (!g_video_up) {
            // SDL's video is started once: when it cannot start, every later open fails at
            // once with the same error (the window tried after full screen would fare no
            // better, and the program is to end without delay).
            if (!g_video_refused.empty()) return fail_with(g_video_refused);
            SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
            // A click that gives the window the focus is the player's click too: SDL's X11
            // driver drops a press that comes within 10 ms of the window's gaining it.
            SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
            const std::string refused = start_video();
            release_workers(WorkerHold::video_start);  // held while the video start might fork
            if (!refused.empty()) return refuse_video(refused);
            g_video_up = true;
        }
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
        // An X error while the window and its context are made is this open's.
        x11_open_begins();
        if (fullscreen)
            g_window = open_full_screen_window(title, width, height, depth, refresh_hz);
        else
            g_window = open_centred_window(title, width, height);
        if (g_window) {
            x11_watch_failures(g_window);
            g_context = SDL_GL_CreateContext(g_window);
        }
        std::string error;
        if (!g_window) {
            error = std::string("no window: ") + SDL_GetError();
        } else if (!g_context) {
            error = std::string("no OpenGL context: ") + SDL_GetError();
        } else {
            ++g_context_serial;
            g_space_w = width;
            g_space_h = height;
            error = set_up_context(width, height);
        }
        x11_open_ends(error.empty());
        if (!error.empty()) return fail_with(error);
        if (SDL_GetWindowFlags(g_window) & SDL_WINDOW_HIDDEN) SDL_ShowWindow(g_window);

        // Both screen buffers and the target start black.
        p_bind_framebuffer(GL_FRAMEBUFFER, 0);
        glClearColor(0, 0, 0, 1);
        for (int i = 0; i < 2; ++i) {
            glClear(GL_COLOR_BUFFER_BIT);
            SDL_GL_SwapWindow(g_window);
        }
        bind_target();
        glClear(GL_COLOR_BUFFER_BIT);

        if (!fullscreen) SDL_RaiseWindow(g_window);
        SDL_ShowCursor(g_pointer_visible ? SDL_ENABLE : SDL_DISABLE);
        SDL_StartTextInput();
        // A key or button held across the change has its release land on the window that
        // went: the new one starts with all of them up, as the polled input does.
        SDL_ResetKeyboard();
        x11_release_held_buttons(g_window);
        return true;
    }

    void close() override {
        close_now();
    }

    bool is_open() const override { return g_context != nullptr; }

    void clear(const DrawState& s) override {
        if (!g_context) return;
        use_scissor(s);
        glClearColor(s.clear_red / 255.0f, s.clear_green / 255.0f, s.clear_blue / 255.0f, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }

    void prepare_image(Image& img) override {
        if (!g_context) return;
        check_context();
        make_stale_textures();  // pictures loaded before this display opened
        if (img.texture_generation != display_generation()) make_texture_of(img);
    }

    void draw_image(Image& img, int cell, float x, float y, const DrawState& s) override {
        if (!g_context || cell < 0 || cell >= img.cells) return;
        check_context();
        if (img.texture_generation != display_generation()) {
            make_stale_textures();
            if (img.texture_generation != display_generation()) make_texture_of(img);
        }
        const BackendTexture* tex = img.texture.get();
        if (!tex || cell >= static_cast<int>(tex->cells.size())) return;
        use_state(s, tex->id);
        // The corners as the fixed-function matrices placed them: scaled, turned about the
        // handle (y points down, so a positive angle turns clockwise), moved to (x, y).
        const double turn = s.rotation * M_PI / 180.0;
        const GLfloat sn = static_cast<GLfloat>(std::sin(turn)), cs = static_cast<GLfloat>(std::cos(turn));
        const GLfloat m00 = cs * s.scale_x, m01 = -sn * s.scale_y, m10 = sn * s.scale_x, m11 = cs * s.scale_y;
        const GLfloat x0 = -img.handle_x, y0 = -img.handle_y;
        const GLfloat x1 = x0 + img.width, y1 = y0 + img.height;
        const BackendTexture::Rect& r = tex->cells[cell];
        GLfloat rgba[4];
        colour_of(s, rgba);
        auto put = [&](GLfloat px, GLfloat py, GLfloat u, GLfloat v) {
            corner(m00 * px + m01 * py + x, m10 * px + m11 * py + y, u, v, rgba);
        };
        put(x0, y0, r.u0, r.v0);
        put(x1, y0, r.u1, r.v0);
        put(x1, y1, r.u1, r.v1);
        put(x0, y1, r.u0, r.v1);
    }

    void draw_rect(float x, float y, float w, float h, const DrawState& s) override {
        if (!g_context) return;
        use_state(s, 0);
        GLfloat rgba[4];
        colour_of(s, rgba);
        corner(x, y, 0, 0, rgba);
        corner(x + w, y, 0, 0, rgba);
        corner(x + w, y + h, 0, 0, rgba);
        corner(x, y + h, 0, 0, rgba);
    }

    void draw_text(const std::string& text, float x, float y, const DrawState& s) override {
        if (!g_context || text.empty()) return;
        check_context();
        if (!g_font_texture) {
            flush_batch();
            make_font_texture();
            forget_bound_texture();
        }
        use_state(s, g_font_texture);
        GLfloat rgba[4];
        colour_of(s, rgba);
        const float cw = 1.0f / FONT_ATLAS_COLUMNS, ch = 1.0f / FONT_ATLAS_ROWS;
        for (size_t i = 0; i < text.size(); ++i) {
            int c = static_cast<unsigned char>(text[i]);
            if (c < DEBUG_FONT_FIRST || c > DEBUG_FONT_LAST) continue;
            int cell = c - DEBUG_FONT_FIRST;
            float u = (cell % FONT_ATLAS_COLUMNS) * cw, v = (cell / FONT_ATLAS_COLUMNS) * ch;
            float gx = x + static_cast<float>(i) * DEBUG_FONT_WIDTH;
            corner(gx, y, u, v, rgba);
            corner(gx + DEBUG_FONT_WIDTH, y, u + cw, v, rgba);
            corner(gx + DEBUG_FONT_WIDTH, y + DEBUG_FONT_HEIGHT, u + cw, v + ch, rgba);
            corner(gx, y + DEBUG_FONT_HEIGHT, u, v + ch, rgba);
        }
    }

    void finish_frame() override {
        if (!g_context) return;
        check_context();
        flush_batch();
        copy_target_to_window();
        glFlush();  // the renderer works on the copy while the frame waits for its time
        g_frame_finished = true;
    }

    void show_frame(bool wait_for_retrace) override {
        if (!g_context) return;
        if (!g_frame_finished) finish_frame();
        g_frame_finished = false;
        set_swap_interval(wait_for_retrace ? 1 : 0);
        SDL_GL_SwapWindow(g_window);
        bind_target();
        forget_sent_state();  // the copy above set its own state
    }

    void pump_events() override {
        if (!g_video_up) return;
        SDL_Event e;
        while (SDL_PollEvent(&e)) feed_event(e);
    }

    bool probe_retrace_pacing() override {
        if (!g_context) return false;
        if (SDL_GL_SetSwapInterval(1) != 0) {
            set_swap_interval(0);
            return false;
        }
        g_swap_interval = 1;
        p_bind_framebuffer(GL_FRAMEBUFFER, 0);
        glClearColor(0, 0, 0, 1);
        const double ticks_per_ms = SDL_GetPerformanceFrequency() / 1000.0;
        Uint64 start = SDL_GetPerformanceCounter();
        int in_a_row = 0;
        bool steady = false;
        while ((SDL_GetPerformanceCounter() - start) / ticks_per_ms < RETRACE_PROBE_MS) {
            Uint64 before = SDL_GetPerformanceCounter();
            glClear(GL_COLOR_BUFFER_BIT);
            SDL_GL_SwapWindow(g_window);
            long ms = std::lround((SDL_GetPerformanceCounter() - before) / ticks_per_ms);
            in_a_row = (ms >= RETRACE_SWAP_MIN_MS && ms <= RETRACE_SWAP_MAX_MS) ? in_a_row + 1 : 0;
            if (in_a_row == RETRACE_SWAPS_NEEDED) {
                steady = true;
                break;
            }
        }
        if (!steady) set_swap_interval(0);
        bind_target();
        forget_sent_state();
        return steady;
    }

    void set_pointer_visible(bool visible) override {
        g_pointer_visible = visible;
        if (g_video_up) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
    }

    void move_pointer(int x, int y) override {
        if (!g_window) return;
        int wx, wy;
        space_to_screen(window_box(), g_space_w, g_space_h, x, y, wx, wy);
        SDL_WarpMouseInWindow(g_window, wx, wy);
    }

    std::string last_error() const override { return g_error; }

    bool read_pixels(std::vector<uint8_t>& rgba, int& width, int& height) override {
        if (!g_context) return false;
        check_context();
        flush_batch();
        width = g_space_w;
        height = g_space_h;
        std::vector<uint8_t> raw(static_cast<size_t>(width) * height * 4);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
        rgba.resize(raw.size());
        size_t row = static_cast<size_t>(width) * 4;
        for (int y = 0; y < height; ++y)
            std::copy(raw.begin() + (height - 1 - y) * row, raw.begin() + (height - y) * row,
                      rgba.begin() + y * row);
        return true;
    }

private:
    void close_now() {
        if (g_context) {
            if (g_target_fbo) p_delete_framebuffers(1, &g_target_fbo);
            if (g_target_texture) glDeleteTextures(1, &g_target_texture);
            if (g_font_texture) glDeleteTextures(1, &g_font_texture);
            SDL_GL_DeleteContext(g_context);
        }
        g_context = nullptr;
        g_target_fbo = g_target_texture = g_font_texture = 0;
        g_frame_finished = false;
        if (g_window) {
            // A switched display gets back the mode the video layer saw at its start, and
            // then the one it had just before the switch.
            x11_desktop_mode_window_closing();
            SDL_DestroyWindow(g_window);
        }
        x11_desktop_mode_window_closed();
        g_window = nullptr;
        g_swap_interval = -1;
    }

    bool fail(const char* what) { return fail_with(std::string(what) + SDL_GetError()); }
    bool refuse_video(const std::string& text) {
        g_video_refused = text;
        return fail_with(text);
    }
    bool fail_with(const std::string& text) {
        close_now();
        g_error = text;
        return false;
    }
};
}  // namespace

BackendTexture::~BackendTexture() {
    if (id && g_context && context_serial == g_context_serial) {
        flush_batch();  // quads waiting may still draw from it
        if (g_sent.texture == id) forget_bound_texture();
        glDeleteTextures(1, &id);
    }
}

DisplayBackend* make_gl_backend() { return new GlBackend; }

bool gl_video_start_may_fork() {
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    return !bus || !*bus;
}
