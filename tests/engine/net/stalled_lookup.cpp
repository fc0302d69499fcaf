#include "engine/net/stalled_lookup.h"

#include <atomic>
#include <cstring>
#include <thread>

#include <dlfcn.h>
#include <netdb.h>

namespace {

std::atomic<bool> stalled = false;
std::atomic<int> waiting = 0;

}  // namespace

// Takes the place of the C library's function in this test program, and hands every other name on to it.
extern "C" int getaddrinfo(const char* name, const char* service, const addrinfo* hints, addrinfo** found) {
    if (!name || std::strcmp(name, StalledLookup::kHost) != 0) {
        return reinterpret_cast<decltype(&getaddrinfo)>(dlsym(RTLD_NEXT, "getaddrinfo"))(name, service, hints,
                                                                                         found);
    }
    ++waiting;
    stalled.wait(true);
    --waiting;
    return EAI_NONAME;
}

StalledLookup::StalledLookup() {
    stalled = true;
}

StalledLookup::~StalledLookup() {
    stalled = false;
    stalled.notify_all();
    while (Pending()) std::this_thread::yield();
}

bool StalledLookup::Pending() const {
    return waiting > 0;
}
