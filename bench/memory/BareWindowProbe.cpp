// The floor of the memory benchmark: a process that opens an SDL window with its renderer the way the
// game's window does (same size, flags and renderer choice), or with --canvas a 1080 x 1920 software
// canvas as the offscreen renderer draws into, presents a few frames and prints its peak memory as
// one JSON line. It links SDL alone, so nothing of the game adds to the floor.
//
//   tavlin_memory_bare [--canvas] [--smaps]
//
// --smaps copies /proc/self/smaps to standard error at the end, as the game probe does.

#include "PeakMemory.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>

namespace {

constexpr int Frames = 10;

int Fail(const char* what) {
    std::printf("{\"ok\":false,\"error\":\"%s: %s\"}\n", what, SDL_GetError());
    return 1;
}

void DrawFrames(SDL_Renderer* renderer) {
    for (int frame = 0; frame < Frames; ++frame) {
        SDL_SetRenderDrawColor(renderer, 40, 60, static_cast<Uint8>(80 + frame), 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
    }
}

}  // namespace

int main(int argc, char** argv) {
    bool canvas = false;
    bool smaps = false;
    for (int i = 1; i < argc; ++i) {
        canvas = canvas || std::strcmp(argv[i], "--canvas") == 0;
        smaps = smaps || std::strcmp(argv[i], "--smaps") == 0;
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        return Fail("no video");
    int width = 0;
    int height = 0;
    if (canvas) {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_Renderer* renderer = surface != nullptr ? SDL_CreateSoftwareRenderer(surface) : nullptr;
        if (renderer == nullptr)
            return Fail("no software canvas");
        DrawFrames(renderer);
        width = surface->w;
        height = surface->h;
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    } else {
        // The game's window: 720 x 1280, shrunk keeping its shape to fit the usable screen.
        SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
        double fit = 1.0;
        SDL_Rect usable{};
        if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0)
            fit = std::min({1.0, usable.w * 0.95 / 720, usable.h * 0.92 / 1280});
        SDL_Window* window = SDL_CreateWindow("Bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                              static_cast<int>(720 * fit), static_cast<int>(1280 * fit),
                                              SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (window == nullptr)
            return Fail("no window");
        SDL_Renderer* renderer =
            SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (renderer == nullptr)
            renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        if (renderer == nullptr)
            return Fail("no renderer");
        DrawFrames(renderer);
        SDL_GetRendererOutputSize(renderer, &width, &height);
        if (smaps) {
            std::ifstream file("/proc/self/smaps");
            std::cerr << file.rdbuf();
        }
        SDL_DestroyRenderer(renderer);
        SDL_DestroyWindow(window);
    }
    std::printf("{\"ok\":true,\"peak_kB\":%ld,\"pixels\":[%d,%d],\"driver\":\"%s\"}\n",
                TavlinBench::StatusKilobytes("VmHWM"), width, height,
                canvas ? "offscreen" : SDL_GetCurrentVideoDriver());
    SDL_Quit();
    return 0;
}
