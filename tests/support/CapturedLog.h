#pragma once
// The engine log caught into a list of lines, so a test can see what was logged. start() installs the sink
// and remembers the one before; stop() (or the destructor) puts that one back. A fixture starts it in SetUp
// and stops it in TearDown after the singletons it drops, so their last lines are caught too.
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Log.h"

namespace test_support {

class CapturedLog {
public:
    CapturedLog() = default;
    ~CapturedLog() { stop(); }
    CapturedLog(const CapturedLog&) = delete;
    CapturedLog& operator=(const CapturedLog&) = delete;

    void start() {
        stop();
        previous_ = engine::setLogSink([this](std::string_view line) { lines.emplace_back(line); });
        started_ = true;
    }
    void stop() {
        if (!started_) return;
        engine::setLogSink(previous_);
        started_ = false;
    }

    // Forgets the lines caught so far; later lines are still caught.
    void clear() { lines.clear(); }
    // Whether any line holds `part`.
    bool contains(const std::string& part) const { return count(part) > 0; }
    // How many lines hold `part`.
    size_t count(const std::string& part) const {
        size_t n = 0;
        for (const std::string& line : lines)
            if (line.find(part) != std::string::npos) ++n;
        return n;
    }

    std::vector<std::string> lines;

private:
    engine::LogSink previous_;
    bool started_ = false;
};

}  // namespace test_support
