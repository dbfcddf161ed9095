#include "core/RemoteConfigTransport.h"

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "core/CalendarDates.h"
#include "core/RemoteConfig.h"
#include "engine/base/Log.h"
#include "engine/services/FileUtils.h"

namespace remote_config_transport_detail {

// A configuration file is a few hundred lines at most; anything larger is not ours.
constexpr size_t kMaxConfigFileSize = 64 * 1024;
constexpr size_t kMaxKeyLength = 128;
constexpr size_t kMaxValueLength = 512;
// "+N" dates reach at most a year ahead.
constexpr long kMostDaysAhead = 366;
constexpr int64_t kDaySeconds = 86400;

// Every request is answered with "no answer": no server transport was installed.
class OfflineTransport : public RemoteConfigTransport {
public:
    void requestConfig(int, AnswerCallback onAnswer) override {
        if (onAnswer) onAnswer(Answer{});
    }
};

// Answers every request with the values of a local configuration file, read again at each request, so a
// player without a server can switch events on. A file that cannot be read answers "no answer".
class FileTransport : public RemoteConfigTransport {
public:
    explicit FileTransport(std::string path) : path_(std::move(path)) {}
    void requestConfig(int, AnswerCallback onAnswer) override {
        if (!onAnswer) return;
        std::vector<uint8_t> bytes;
        const auto read = engine::FileUtils::readFileWithLimit(path_, kMaxConfigFileSize, bytes);
        if (read != engine::FileUtils::ReadResult::Ok) {
            engine::logOnce("remote_config_file", "RCONF: the configuration file could not be read; running offline");
            onAnswer(Answer{});
            return;
        }
        Answer answer;
        answer.kind = Answer::Kind::Config;
        answer.serverTime = getServerTime();
        answer.values = parseConfigLines(std::string(bytes.begin(), bytes.end()), answer.serverTime);
        onAnswer(answer);
    }

private:
    std::string path_;
};

std::string trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return std::string();
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// "+N": the month and day N days from `now`; any other text is kept as written.
std::string expandedValue(const std::string& value, int64_t now) {
    if (value.size() < 2 || value.size() > 4 || value[0] != '+') return value;
    for (size_t i = 1; i < value.size(); ++i)
        if (value[i] < '0' || value[i] > '9') return value;
    const long days = std::strtol(value.c_str() + 1, nullptr, 10);
    if (days > kMostDaysAhead) return value;
    return formatMonthDay(now + days * kDaySeconds);
}

}  // namespace remote_config_transport_detail

engine::ValueMap RemoteConfigTransport::parseConfigLines(const std::string& text, int64_t now) {
    namespace d = remote_config_transport_detail;
    engine::ValueMap values;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        const size_t hash = line.find('#');
        if (hash == std::string::npos) continue;
        const std::string key = d::trimmed(line.substr(0, hash));
        const std::string value = d::trimmed(line.substr(hash + 1));
        // A line opening with "#" is a comment; over-long keys and values are not configuration.
        if (key.empty() || key.size() > d::kMaxKeyLength || value.size() > d::kMaxValueLength) continue;
        values[key] = engine::Value(d::expandedValue(value, now));
    }
    return values;
}

namespace remote_config_transport_detail {
RemoteConfigTransport::Factory& installedFactory() {
    static RemoteConfigTransport::Factory factory;
    return factory;
}
}  // namespace remote_config_transport_detail

void RemoteConfigTransport::installDefault(Factory factory) {
    remote_config_transport_detail::installedFactory() = std::move(factory);
}

std::unique_ptr<RemoteConfigTransport> RemoteConfigTransport::createDefault() {
    namespace d = remote_config_transport_detail;
    if (const char* path = std::getenv("FORNALIA_REMOTE_CONFIG"); path && *path)
        return std::make_unique<d::FileTransport>(path);
    if (d::installedFactory())
        if (std::unique_ptr<RemoteConfigTransport> transport = d::installedFactory()()) return transport;
    return std::make_unique<d::OfflineTransport>();
}
