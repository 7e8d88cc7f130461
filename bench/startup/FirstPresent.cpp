// Preloaded into a program under measurement (LD_PRELOAD): its first SDL_RenderPresent ends the
// process at once, so the time from launch to exit is the time to the first frame. With
// FLORIMBO_FIRST_PRESENT_OUT set, it first writes there the share of pixels that are not black (what
// the frame shows) and the process's peak memory in KiB.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
    if (const char* out = std::getenv("FLORIMBO_FIRST_PRESENT_OUT")) {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer, &w, &h);
        std::vector<Uint8> px(std::size_t(w > 0 ? w : 0) * (h > 0 ? h : 0) * 4);
        double lit = 0;
        if (!px.empty() && SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, px.data(), w * 4) == 0) {
            std::size_t n = 0;
            for (std::size_t i = 0; i < px.size(); i += 4) n += (px[i] | px[i + 1] | px[i + 2]) != 0;
            lit = double(n) / double(px.size() / 4);
        }
        struct rusage use {};
        getrusage(RUSAGE_SELF, &use);
        if (FILE* f = std::fopen(out, "w")) {
            std::fprintf(f, "%f %ld\n", lit, use.ru_maxrss);
            std::fclose(f);
        }
    }
    _exit(0);
}
