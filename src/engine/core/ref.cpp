#include "engine/core/ref.h"

#include <stdexcept>

namespace engine {
namespace {

constinit std::vector<std::uint32_t> freeSlots;

}  // namespace

// The table outlives every engine, so a static Ref left by one reads as none in the next.
constinit std::vector<std::uint32_t> Referable::generations;

Referable::Referable() {
    if (freeSlots.empty()) {
        freeSlots.push_back(static_cast<std::uint32_t>(generations.size()));
        generations.push_back(1);
    }
    ticket = {freeSlots.back(), generations[freeSlots.back()]};
    freeSlots.pop_back();
}

void Referable::Expire() {
    if (Expired()) return;
    // A slot whose count has wrapped around is retired.
    if (++generations[ticket.slot] != 0) freeSlots.push_back(ticket.slot);
}

std::size_t Referable::LiveCount() {
    return generations.size() - freeSlots.size();
}

void Referable::ThrowEmpty() {
    throw std::logic_error("used an object that is not set or has been destroyed");
}

}  // namespace engine
