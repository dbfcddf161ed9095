#pragma once
// A named pipe (or a file far too large) put where the game expects one of its files, and a check that
// reading it never waits for a writer. A read that does wait is freed by opening the pipe's other end, so a
// failing test ends instead of hanging the suite.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

namespace test_support {

// Makes a named pipe at `path`; false when it could not be made.
inline bool makeNamedPipe(const std::string& path) { return ::mkfifo(path.c_str(), 0600) == 0; }

// Whether the thread `tid` of this process sleeps in a pipe's open (waiting for the other end) or in a pipe's
// read, as the kernel names the place it sleeps in.
inline bool sleepsInAPipe(pid_t tid) {
    std::ifstream in("/proc/self/task/" + std::to_string(tid) + "/wchan");
    std::string where;
    std::getline(in, where);
    return where == "wait_for_partner" || where == "pipe_wait" || where.ends_with("pipe_read");
}

// Runs `call`, which reads the pipes at `pipePaths`, and tells whether it came back by itself while nobody wrote
// to them. The call runs on this (the main) thread, as the game's start-up does, since the game's singletons are
// made on the main thread only. A watchdog thread looks where that thread sleeps: once it waits in a pipe, the
// call did not come back by itself, and the watchdog frees it. A slow call on a busy machine is never taken for
// a stuck one; only where the kernel does not tell where a thread sleeps does a long wait count as stuck.
inline bool returnsWithoutAWriter(const std::vector<std::string>& pipePaths, const std::function<void()>& call) {
    const pid_t caller = static_cast<pid_t>(::syscall(SYS_gettid));
    std::promise<void> finished;
    std::shared_future<void> done = finished.get_future().share();
    std::atomic<bool> hadToFree{false};
    std::thread watchdog([&pipePaths, done, caller, &hadToFree] {
        constexpr auto kStuckWhenUntold = std::chrono::seconds(60);
        const auto untoldLimit = std::chrono::steady_clock::now() + kStuckWhenUntold;
        while (done.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready) {
            if (!sleepsInAPipe(caller) && std::chrono::steady_clock::now() < untoldLimit) continue;
            hadToFree = true;
            // Each open of a pipe's other end lets one waiting reader go on (to an empty read).
            for (const std::string& path : pipePaths) {
                const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0) ::close(fd);
            }
        }
    });
    struct Release {
        std::promise<void>& finished;
        std::thread& watchdog;
        ~Release() {
            finished.set_value();
            watchdog.join();
        }
    } release{finished, watchdog};
    call();
    return !hadToFree;
}

inline bool returnsWithoutAWriter(const std::string& pipePath, const std::function<void()>& call) {
    return returnsWithoutAWriter(std::vector<std::string>{pipePath}, call);
}

// Puts each hostile form of a small file at `path` in turn (a file of `oversized` bytes, then a named pipe)
// and runs `read`, which reads the file and checks what it got, on each; the read must never wait.
inline void forEachHostileFile(const std::string& path, const std::string& oversized,
                               const std::function<void()>& read) {
    for (const bool pipe : {false, true}) {
        SCOPED_TRACE(pipe ? "a named pipe" : "an oversized file");
        std::filesystem::remove(path);
        if (pipe) {
            ASSERT_TRUE(makeNamedPipe(path));
        } else {
            std::ofstream(path, std::ios::binary) << oversized;
        }
        EXPECT_TRUE(returnsWithoutAWriter(path, read));
    }
    std::filesystem::remove(path);
}

}  // namespace test_support
