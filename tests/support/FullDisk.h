#pragma once

#include <csignal>

#include <sys/resource.h>

namespace Velloran {

/// While it lasts, no file can grow past `room` bytes, none at all by default: the system says that it would grow too
/// large, as on a disk with only that much room.
class FullDisk {
public:
    explicit FullDisk(rlim_t room = 0) {
        getrlimit(RLIMIT_FSIZE, &usual);
        const rlimit none{room, usual.rlim_max};
        std::signal(SIGXFSZ, SIG_IGN);
        setrlimit(RLIMIT_FSIZE, &none);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;
    ~FullDisk() { setrlimit(RLIMIT_FSIZE, &usual); }

private:
    rlimit usual{};
};

} // namespace Velloran
