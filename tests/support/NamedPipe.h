#pragma once
// A named pipe (or a file far too large) put where the game expects one of its files, and a check that
// reading it never waits for a writer. A read that does wait is freed by opening the pipe's other end, so a
// failing test ends instead of hanging the suite.
#include <fcntl.h>
#include <sys/stat.h>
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

// Runs `call`, which reads the pipes at `pipePaths`, and tells whether it came back by itself within a few
// seconds while nobody wrote to them. The call runs on this (the main) thread, as the game's start-up does, since
// the game's singletons are made on the main thread only; a watchdog thread frees it if it waits.
inline bool returnsWithoutAWriter(const std::vector<std::string>& pipePaths, const std::function<void()>& call) {
    std::promise<void> finished;
    std::shared_future<void> done = finished.get_future().share();
    std::atomic<bool> hadToFree{false};
    std::thread watchdog([&pipePaths, done, &hadToFree] {
        if (done.wait_for(std::chrono::seconds(3)) == std::future_status::ready) return;
        hadToFree = true;
        // Stuck in a pipe: each open of its other end lets one waiting reader go on (to an empty read).
        while (done.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) {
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
