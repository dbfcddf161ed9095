#pragma once
// The engine's log. Every part of the game writes its diagnostic lines through engine::log, so a test can
// capture them and the release build can send them wherever it likes. Lines go to stderr by default.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// printf-style log line; a trailing newline is added when missing. A line longer than a few kilobytes is cut
// (it says how much was cut), so no value, however long, floods the log.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Logs a line only the first time `key` is seen in this run (for "missing file" style messages).
void logOnce(const std::string& key, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Replaces where log lines go; an empty function restores stderr. Returns the previous sink.
using LogSink = std::function<void(std::string_view line)>;
LogSink setLogSink(LogSink sink);

// Forgets which logOnce keys were seen (tests reset between cases).
void resetLogOnce();

// printf into a std::string.
std::string stringFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace engine
