// Loaded into a program with LD_PRELOAD by the start-up benchmark, so that
// the app and the bare program are measured the same way from outside. It
// writes to the file that STARTUP_PROBE_OUT names, one line each, with the
// monotonic clock in nanoseconds:
//   present NS   the first frame presented
//   drawn NS     the first presented frame whose centre is not black: the
//                first screen drawn (the app clears to black until then)
//   decode PATH  every image file decoded
// STARTUP_PROBE_EXIT=present or drawn ends the process right after that
// line, for the timing runs.

#include <SDL.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

namespace {

long long nowNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

void note(const std::string& line) {
    static const int out = [] {
        const char* path = std::getenv("STARTUP_PROBE_OUT");
        return path ? ::open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644) : -1;
    }();
    if (out < 0) return;
    const std::string text = line + "\n";
    if (::write(out, text.data(), text.size()) < 0) return;
}

bool exitAt(const char* moment) {
    const char* wanted = std::getenv("STARTUP_PROBE_EXIT");
    return wanted && std::strcmp(wanted, moment) == 0;
}

// The centre pixel of what is about to be presented.
bool centreIsBlack(SDL_Renderer* renderer) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0) return true;
    const SDL_Rect centre{w / 2, h / 2, 1, 1};
    Uint32 pixel = 0;
    if (SDL_RenderReadPixels(renderer, &centre, SDL_PIXELFORMAT_ARGB8888, &pixel, 4) != 0) return true;
    return (pixel & 0x00ffffff) == 0;
}

template <typename Function>
Function next(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
    static const auto real = next<void (*)(SDL_Renderer*)>("SDL_RenderPresent");
    static bool presented = false, drawn = false;
    const bool black = drawn || centreIsBlack(renderer);
    real(renderer);
    const long long now = nowNs();
    if (!presented) {
        presented = true;
        note("present " + std::to_string(now));
        if (exitAt("present")) _exit(0);
    }
    if (!drawn && !black) {
        drawn = true;
        note("drawn " + std::to_string(now));
        if (exitAt("drawn")) _exit(0);
    }
}

extern "C" SDL_Surface* IMG_Load(const char* file) {
    static const auto real = next<SDL_Surface* (*)(const char*)>("IMG_Load");
    note(std::string("decode ") + file);
    return real(file);
}
