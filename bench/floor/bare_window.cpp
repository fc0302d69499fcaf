// The least that a program can do with SDL and GLES: open a window, clear it and swap.

#include <cstdlib>

#include <GLES3/gl3.h>
#include <SDL.h>

#include "bench/figures.h"

int main() {
    constexpr int kFrames = 300;

    SDL_Init(SDL_INIT_VIDEO);
    // The attributes apply to windows and contexts created later, so they are set first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_Window* window = SDL_CreateWindow("Bare", 0, 0, 1280, 720, SDL_WINDOW_OPENGL);
    if (!window || !SDL_GL_CreateContext(window)) {
        std::fprintf(stderr, "%s\n", SDL_GetError());
        return EXIT_FAILURE;
    }
    // Needs a current context, which SDL_GL_CreateContext has just provided. Without it the loop
    // could run at the pace of the display.
    SDL_GL_SetSwapInterval(0);

    std::vector<double> frames;
    while (frames.size() < kFrames) {
        // The clock covers the same span as in TimedClient::RunFrame, from the event pump to the
        // end of glFinish, so the two figures can be compared.
        const auto start = bench::Clock::now();
        SDL_PumpEvents();
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        SDL_GL_SwapWindow(window);
        glFinish();
        frames.push_back(bench::Milliseconds(bench::Clock::now() - start));
    }
    bench::PrintFigure("frame", bench::Median(frames));
    bench::PrintFigure("memory", bench::PeakMemory());
    SDL_Quit();
    return EXIT_SUCCESS;
}
