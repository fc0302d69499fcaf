// Preloaded into a program, this prints a line and ends it as soon as it has presented a frame. So the game
// is timed as it ships, and in the same way as the bare window.

#include <cstdio>
#include <cstdlib>

#include <dlfcn.h>

extern "C" void SDL_GL_SwapWindow(void* window) {
    reinterpret_cast<void (*)(void*)>(dlsym(RTLD_NEXT, "SDL_GL_SwapWindow"))(window);
    std::puts("presented");
    std::fflush(stdout);
    std::_Exit(EXIT_SUCCESS);
}
