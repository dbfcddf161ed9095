#include "engine/base/Log.h"

#include "engine/base/Utf8.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

namespace engine {
namespace {

// Loaders, the network and the sound run on threads of their own and log too: one line at a time reaches the
// sink (recursive, so a sink that logs does not lock itself out).
std::recursive_mutex& logMutex() {
    static std::recursive_mutex m;
    return m;
}

LogSink& sink() {
    static LogSink s;
    return s;
}

std::unordered_set<std::string>& seenKeys() {
    static std::unordered_set<std::string> s;
    return s;
}

std::string vformat(const char* format, va_list args) {
    va_list copy;
    va_copy(copy, args);
    char small[512];
    int n = std::vsnprintf(small, sizeof small, format, copy);
    va_end(copy);
    if (n < 0) return {};
    if (static_cast<size_t>(n) < sizeof small) return std::string(small, static_cast<size_t>(n));
    std::vector<char> big(static_cast<size_t>(n) + 1);
    std::vsnprintf(big.data(), big.size(), format, args);
    return std::string(big.data(), static_cast<size_t>(n));
}

// Far longer than any line of ours with its values. Values come from saves, tables and the server, and a
// damaged or hostile one may be tens of kilobytes: longer lines are cut here, once for every caller.
constexpr size_t kMaxLineLength = 4096;

void emit(std::string line) {
    if (line.size() > kMaxLineLength) {
        // Not inside a UTF-8 character.
        const size_t cut = utf8::cutBytes(line, kMaxLineLength);
        const size_t dropped = line.size() - cut;
        line.resize(cut);
        line += "... (" + std::to_string(dropped) + " more bytes cut)";
    }
    std::lock_guard<std::recursive_mutex> hold(logMutex());
    if (sink()) {
        sink()(line);
        return;
    }
    std::fwrite(line.data(), 1, line.size(), stderr);
    if (line.empty() || line.back() != '\n') std::fputc('\n', stderr);
}

}  // namespace

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string line = vformat(format, args);
    va_end(args);
    emit(std::move(line));
}

void logOnce(const std::string& key, const char* format, ...) {
    {
        std::lock_guard<std::recursive_mutex> hold(logMutex());
        if (!seenKeys().insert(key).second) return;
    }
    va_list args;
    va_start(args, format);
    std::string line = vformat(format, args);
    va_end(args);
    emit(std::move(line));
}

LogSink setLogSink(LogSink newSink) {
    std::lock_guard<std::recursive_mutex> hold(logMutex());
    LogSink old = std::move(sink());
    sink() = std::move(newSink);
    return old;
}

void resetLogOnce() {
    std::lock_guard<std::recursive_mutex> hold(logMutex());
    seenKeys().clear();
}

std::string stringFormat(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string s = vformat(format, args);
    va_end(args);
    return s;
}

}  // namespace engine
