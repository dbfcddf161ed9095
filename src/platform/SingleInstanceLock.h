#pragma once
// One game per save folder. Two copies of the game on one writable folder would each rewrite the other's
// profile and rotate the other's backup, so the start-up takes an advisory lock (flock) on "fornalia.lock" in
// that folder before anything there is written, and a copy that cannot take it tells the player and ends.
// The system drops the lock when the process ends in any way, a crash included, so a stale lock file never
// keeps the game from starting. The lock file holds nothing and is never removed.
#include <string>

namespace platform {

class SingleInstanceLock {
public:
    static constexpr const char* kFileName = "fornalia.lock";

    SingleInstanceLock() = default;
    ~SingleInstanceLock();
    SingleInstanceLock(const SingleInstanceLock&) = delete;
    SingleInstanceLock& operator=(const SingleInstanceLock&) = delete;

    enum class Result {
        Acquired,       // this copy owns the folder
        HeldElsewhere,  // another copy of the game holds it
        Unavailable,    // the lock file cannot be opened (the folder is unwritable): the game goes on unguarded
    };
    // Takes the lock of `folder` (with or without a trailing '/') without waiting.
    Result acquire(const std::string& folder);
    void release();
    bool isHeld() const { return fd_ >= 0; }

    // The lock the running game holds for its writable folder, for the whole run.
    static SingleInstanceLock& forThisRun();

private:
    int fd_ = -1;
};

}  // namespace platform
