#pragma once

#include <cerrno>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <net/if.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

/// A network of this thread's own while the object lives, with only a loopback device, so that nothing sent
/// in it leaves the machine and no port that another run holds is in its way. The programs started meanwhile
/// join it.
class OwnNetwork {
public:
    OwnNetwork() : given(open("/proc/thread-self/ns/net", O_RDONLY | O_CLOEXEC)) {
        if (given < 0) {
            refusal = std::strerror(errno);
        } else if (geteuid() == 0 ? unshare(CLONE_NEWNET) != 0 : !OwnUsers()) {
            refusal = std::string("the system refused it: ") + std::strerror(errno);
        } else if (!LoopbackUp()) {
            refusal = std::string("its loopback device would not come up: ") + std::strerror(errno);
        }
    }
    ~OwnNetwork() {
        // A plain user's process stays in its own users' namespace, as it may not take the machine's back.
        if (refusal.empty() && geteuid() == 0) setns(given, CLONE_NEWNET);
        if (given >= 0) close(given);
    }
    OwnNetwork(const OwnNetwork&) = delete;
    OwnNetwork& operator=(const OwnNetwork&) = delete;

    /// Why there is none; empty if there is.
    std::string refusal;

private:
    /// A plain user may make a network within a namespace of users of its own, where it keeps its own ids.
    /// The process must have one thread, as gtest's has under ctest.
    static bool OwnUsers() {
        const std::string user = std::to_string(geteuid());
        const std::string group = std::to_string(getegid());
        return unshare(CLONE_NEWUSER | CLONE_NEWNET) == 0 && Write("/proc/self/setgroups", "deny") &&
               Write("/proc/self/uid_map", user + ' ' + user + " 1") &&
               Write("/proc/self/gid_map", group + ' ' + group + " 1");
    }
    static bool Write(const char* file, const std::string& text) {
        const int written = open(file, O_WRONLY | O_CLOEXEC);
        const bool whole = written >= 0 && write(written, text.data(), text.size()) == std::ssize(text);
        if (written >= 0) close(written);
        return whole;
    }
    static bool LoopbackUp() {
        const int control = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        ifreq device{};
        std::strncpy(device.ifr_name, "lo", IFNAMSIZ - 1);
        bool up = control >= 0 && ioctl(control, SIOCGIFFLAGS, &device) == 0;
        device.ifr_flags |= IFF_UP;
        up = up && ioctl(control, SIOCSIFFLAGS, &device) == 0;
        if (control >= 0) close(control);
        return up;
    }

    int given;
};
