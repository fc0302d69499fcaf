#include "engine/core/time.h"

#include "engine/core/world.h"

namespace engine {

double Time() {
    return World::Get().clock.time;
}

float DeltaTime() {
    return World::Get().clock.deltaTime;
}

std::uint64_t FrameCount() {
    return World::Get().clock.frame;
}

}  // namespace engine
