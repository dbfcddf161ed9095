#include "platform/SingleInstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "engine/base/Log.h"

namespace platform {

SingleInstanceLock::~SingleInstanceLock() { release(); }

SingleInstanceLock::Result SingleInstanceLock::acquire(const std::string& folder) {
    if (fd_ >= 0) return Result::Acquired;
    std::string path = folder;
    if (!path.empty() && path.back() != '/') path += '/';
    path += kFileName;
    // Opening an existing lock file changes nothing in it, so a copy that is turned away writes nothing. A link
    // planted at its name is not followed: the game would make a file wherever it points.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        engine::log("The lock %s cannot be opened (errno %d); going on without it", path.c_str(), errno);
        return Result::Unavailable;
    }
    int status;
    do {
        status = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (status != 0 && errno == EINTR);
    if (status != 0) {
        const bool held = errno == EWOULDBLOCK;
        ::close(fd);
        if (held) return Result::HeldElsewhere;
        engine::log("The lock %s cannot be taken (errno %d); going on without it", path.c_str(), errno);
        return Result::Unavailable;
    }
    fd_ = fd;
    return Result::Acquired;
}

void SingleInstanceLock::release() {
    if (fd_ < 0) return;
    ::flock(fd_, LOCK_UN);
    ::close(fd_);
    fd_ = -1;
}

SingleInstanceLock& SingleInstanceLock::forThisRun() {
    static SingleInstanceLock lock;
    return lock;
}

}  // namespace platform
