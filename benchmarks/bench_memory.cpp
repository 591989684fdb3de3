// Peak memory of the start-up against the decoded size of every embedded picture and
// sound. The start-up runs in a fresh process with the OpenGL backend (run it under Xvfb);
// the shared libraries that the display open brings in (the GL driver and its helpers)
// and the GL dispatch libraries are counted apart, since their size is the driver's, not the game's. Also printed: how
// much of the program file itself (its code and embedded files) stays resident.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "bench_support.h"
#include "pass_on_backend.h"
#include "platform/audio/audio_decode.h"
#include "platform/video/backend.h"
#include "platform/video/image.h"
#include "platform/files/store.h"
#include "platform/loading/own_pages.h"
#include "platform/files/stream.h"
#include "startup/process_entry.h"
#include "startup/startup_sequence.h"

namespace {

constexpr double MIB = 1024.0 * 1024.0;
constexpr double TARGET_RATIO = 1.1;

bool ends_with(const std::string& s, const char* tail) {
    size_t n = std::strlen(tail);
    return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

// kB of VmHWM or VmRSS from /proc/self/status.
long status_kb(const char* key) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(key, 0) == 0) return std::stol(line.substr(std::strlen(key)));
    return 0;
}

// The shared objects mapped now.
std::set<std::string> mapped_libraries() {
    std::set<std::string> libs;
    std::ifstream in("/proc/self/maps");
    std::string line;
    while (std::getline(in, line)) {
        size_t slash = line.find('/');
        if (slash == std::string::npos) continue;
        std::string path = line.substr(slash);
        if (path.find(".so") != std::string::npos) libs.insert(path);
    }
    return libs;
}

// kB resident of the mappings whose file is in files (or, with self, the program file).
long resident_kb(const std::set<std::string>& files, const std::string& self) {
    std::ifstream in("/proc/self/smaps");
    std::string line, current;
    long kb = 0;
    while (std::getline(in, line)) {
        if (!line.empty() && std::isxdigit(static_cast<unsigned char>(line[0])) && line.find('-') < 17) {
            size_t slash = line.find('/');
            current = slash == std::string::npos ? std::string() : line.substr(slash);
            continue;
        }
        if (line.rfind("Rss:", 0) == 0 && !current.empty() &&
            (files.count(current) || (!self.empty() && current == self)))
            kb += std::stol(line.substr(4));
    }
    return kb;
}

std::string program_file() {
    char buf[4096];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return {};
    buf[n] = 0;
    return buf;
}

// The GL driver's libraries: every library mapped when the display opens, and the GL
// dispatch libraries the program is linked with (libGL, libGLX, libGLdispatch), mapped
// from the start.
class WatchingBackend : public bench::PassOnBackend {
public:
    using PassOnBackend::PassOnBackend;
    bool open(int w, int h, int depth, int hz, const std::string& title) override {
        std::set<std::string> before = mapped_libraries();
        bool ok = PassOnBackend::open(w, h, depth, hz, title);
        for (const std::string& lib : mapped_libraries())
            if (!before.count(lib) || lib.find("/libGL") != std::string::npos) driver_libs.insert(lib);
        return ok;
    }

    std::set<std::string> driver_libs;
};

int run_start_up() {
    auto* watching = new WatchingBackend(make_gl_backend());
    install_display_backend(watching);
    prepare_process();
    run_startup_sequence();
    // What moves is read first, at one moment; the mappings after.
    const long peak = status_kb("VmHWM:"), now = status_kb("VmRSS:");
    const long own_pages = static_cast<long>(own_page_bytes() / 1024);
    const struct mallinfo2 heap = mallinfo2();
    const long heap_in_use = static_cast<long>((heap.uordblks + heap.hblkhd) / 1024);
    const long heap_free = static_cast<long>(heap.fordblks / 1024);
    const long driver = resident_kb(watching->driver_libs, "");
    const long program = resident_kb({}, program_file());
    std::set<std::string> others;
    for (const std::string& lib : mapped_libraries())
        if (!watching->driver_libs.count(lib)) others.insert(lib);
    const long other_libs = resident_kb(others, "");
    const long shared = resident_kb({"/SYSV00000000 (deleted)"}, "");
    std::printf("%ld %ld %ld %ld %ld %ld %ld %ld %ld\n", peak, now, driver, program, other_libs, shared, heap_in_use,
                own_pages, heap_free);
    std::fflush(stdout);
    _exit(0);
}

// Bytes of every embedded picture (RGBA, 8 bits a channel) and sound (16-bit PCM) decoded.
int run_decoded_size() {
    register_embedded_assets();
    double pictures = 0, sounds = 0;
    int picture_count = 0, sound_count = 0;
    for (const std::string& name : embedded_file_names()) {
        EmbeddedFile f;
        find_embedded_file(name, f);
        if (ends_with(name, ".png")) {
            int w = 0, h = 0;
            bool alpha = false;
            PixelBytes rgba;
            if (decode_png(f.data, static_cast<size_t>(f.length), w, h, rgba, alpha)) {
                pictures += static_cast<double>(w) * h * 4;
                ++picture_count;
            }
        } else if (ends_with(name, ".wav") || ends_with(name, ".ogg")) {
            auto in = open_stream("incbin::" + name, StreamMode::read);
            if (auto s = in ? decode_sound(*in, 0) : nullptr) {
                sounds += static_cast<double>(s->samples.size()) * 2;
                ++sound_count;
            }
        }
    }
    std::printf("%.0f %d %.0f %d\n", pictures, picture_count, sounds, sound_count);
    std::fflush(stdout);
    _exit(0);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--start-up") == 0) return run_start_up();
    if (argc > 1 && std::strcmp(argv[1], "--decoded-size") == 0) return run_decoded_size();
    // --at-most R: ends with status 1 where the peak without the driver passes R x the
    // decoded assets (the test suite's guard).
    double at_most = 0;
    if (argc > 2 && std::strcmp(argv[1], "--at-most") == 0) at_most = std::atof(argv[2]);
    int64_t launch = 0;
    std::istringstream sizes(bench::last_line(bench::run_self("--decoded-size", launch)));
    double pictures = 0, sounds = 0;
    int picture_count = 0, sound_count = 0;
    if (!(sizes >> pictures >> picture_count >> sounds >> sound_count)) {
        std::printf("memory: the decoded sizes could not be measured\n");
        return 1;
    }
    std::istringstream run(bench::last_line(bench::run_self("--start-up", launch)));
    long peak = 0, now = 0, driver = 0, program = 0, other_libs = 0, shared = 0, heap_in_use = 0, own_pages = 0,
         heap_free = 0;
    if (!(run >> peak >> now >> driver >> program >> other_libs >> shared >> heap_in_use >> own_pages >> heap_free)) {
        std::printf("memory: the start-up failed (is there an X display? run under xvfb-run)\n");
        return 1;
    }
    const double decoded = pictures + sounds;
    const double game_peak = (peak - driver) * 1024.0;
    const double game_end = (now - driver) * 1024.0;
    const long named = program + other_libs + shared + own_pages + heap_in_use;
    std::printf("memory of the start-up (OpenGL backend)\n");
    std::printf("  decoded assets            %8.1f MiB (%d pictures %.1f MiB, %d sounds %.1f MiB)\n", decoded / MIB,
                picture_count, pictures / MIB, sound_count, sounds / MIB);
    std::printf("  peak resident             %8.1f MiB (at the end %.1f MiB)\n", peak / 1024.0, now / 1024.0);
    std::printf("  GL driver's libraries     %8.1f MiB resident at the end\n", driver / 1024.0);
    std::printf("at the end, without the driver's libraries:\n");
    std::printf("  program file resident     %8.1f MiB (code and embedded files)\n", program / 1024.0);
    std::printf("  other libraries resident  %8.1f MiB (C and C++ runtime, SDL, X, codecs)\n", other_libs / 1024.0);
    std::printf("  X shared image            %8.1f MiB (the driver's picture of the screen for the X server)\n",
                shared / 1024.0);
    std::printf("  decode buffers            %8.1f MiB (pages of their own: the decoded sounds, pictures'\n"
                "                                     pixels not yet given back)\n",
                own_pages / 1024.0);
    std::printf("  heap in use               %8.1f MiB (the pictures' textures, the driver's other state,\n"
                "                                     the game's tables)\n",
                heap_in_use / 1024.0);
    std::printf("  rest, named by none above %8.1f MiB (freed heap not given back, %.1f MiB at most; thread\n"
                "                                     stacks; the heaps' own records)\n",
                (now - driver - named) / 1024.0, heap_free / 1024.0);
    std::printf("  the peak above the end    %8.1f MiB (pictures decoded and not yet made textures)\n",
                (peak - now) / 1024.0);
    std::printf("  end without the driver    %8.1f MiB = %.3f x the decoded assets (as the game goes on)\n",
                game_end / MIB, game_end / decoded);
    std::printf("  peak without the driver   %8.1f MiB = %.3f x the decoded assets (target at most %.1f x): %s\n",
                game_peak / MIB, game_peak / decoded, TARGET_RATIO, game_peak <= TARGET_RATIO * decoded ? "met" : "missed");
    if (at_most > 0 && game_peak > at_most * decoded) {
        std::printf("  over the guard of %.2f x the decoded assets\n", at_most);
        return 1;
    }
    return 0;
}
