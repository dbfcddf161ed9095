#include "engine/services/UserDefault.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/base/Log.h"
#include "engine/services/FileUtils.h"
#include "engine/services/KeptFile.h"

namespace engine {

namespace userdefault_detail {

// File layout: a first line naming the format, then one "key=value" line per entry. Backslash, '=' and
// every control byte are escaped so that any key or value stays on its line; other bytes (UTF-8 included)
// are written as they are.
constexpr const char* kFileName = "UserDefault.txt";
constexpr const char* kHeader = "# Fornalia user defaults 1";
// The file holds a graphics preference and a server session, well under a kilobyte; a file larger than this
// is not ours: it is set aside as damage and the backup read instead.
constexpr size_t kMaxFileSize = 1024 * 1024;

void escapeInto(std::string& out, const std::string& text) {
    static const char* hex = "0123456789abcdef";
    for (unsigned char c : text) {
        if (c == '\\' || c == '=') {
            out.push_back('\\');
            out.push_back(static_cast<char>(c));
        } else if (c == '\n') {
            out += "\\n";
        } else if (c < 0x20 || c == 0x7f) {
            out += "\\x";
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 15]);
        } else {
            out.push_back(static_cast<char>(c));
        }
    }
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads an escaped text from `line` starting at `pos` up to an unescaped '=' (when `stopAtEquals`) or the
// end of the line. False on a malformed escape.
bool unescape(const std::string& line, size_t& pos, bool stopAtEquals, std::string& out) {
    out.clear();
    while (pos < line.size()) {
        char c = line[pos];
        if (c == '=' && stopAtEquals) return true;
        if (c != '\\') {
            out.push_back(c);
            ++pos;
            continue;
        }
        if (pos + 1 >= line.size()) return false;
        char e = line[pos + 1];
        if (e == '\\' || e == '=') {
            out.push_back(e);
            pos += 2;
        } else if (e == 'n') {
            out.push_back('\n');
            pos += 2;
        } else if (e == 'x' && pos + 3 < line.size() && hexDigit(line[pos + 2]) >= 0 && hexDigit(line[pos + 3]) >= 0) {
            out.push_back(static_cast<char>(hexDigit(line[pos + 2]) * 16 + hexDigit(line[pos + 3])));
            pos += 4;
        } else {
            return false;
        }
    }
    return !stopAtEquals;
}

// Reads the lines of a file into `values` (when given) and counts those that cannot be read. The file is
// whole when every line reads, it starts with the header and it ends with a newline: the writer always puts
// both there, so a file without them was cut short or is not ours.
bool parse(const std::string& text, std::map<std::string, std::string>* values, int& badLines) {
    badLines = 0;
    bool whole = !text.empty() && text.back() == '\n';
    size_t start = 0;
    bool first = true;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        if (first) {
            first = false;
            if (line == kHeader) continue;
            whole = false;
        }
        if (line.empty()) continue;
        size_t pos = 0;
        std::string key, value;
        if (!unescape(line, pos, true, key)) {
            ++badLines;
            continue;
        }
        ++pos;  // the '='
        if (!unescape(line, pos, false, value)) {
            ++badLines;
            continue;
        }
        if (values) (*values)[key] = value;
    }
    return whole && badLines == 0;
}

}  // namespace userdefault_detail

std::string UserDefault::getFilePath() {
    return FileUtils::getInstance()->getWritablePath() + userdefault_detail::kFileName;
}

UserDefault::UserDefault() : path_(getFilePath()) {}

KeptFile& UserDefault::file() const {
    if (!file_)
        file_ =
            std::make_unique<KeptFile>(path_, userdefault_detail::kMaxFileSize, [](const std::vector<uint8_t>& bytes) {
                int badLines = 0;
                return userdefault_detail::parse(std::string(bytes.begin(), bytes.end()), nullptr, badLines);
            });
    return *file_;
}

UserDefault::~UserDefault() {
    if (dirty_) flush();
}

std::map<std::string, std::string>& UserDefault::values() const {
    if (!loaded_) {
        loaded_ = true;
        load();
    }
    return values_;
}

void UserDefault::load() const {
    KeptFile::Reading reading = file().read();
    if (reading.bytes.empty()) return;
    const std::string text(reading.bytes.begin(), reading.bytes.end());
    // With no good copy left, the lines of a damaged file that still read are better than nothing.
    int badLines = 0;
    userdefault_detail::parse(text, &values_, badLines);
    if (badLines > 0) log("UserDefault: skipped %d unreadable lines in %s", badLines, path_.c_str());
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) const {
    auto it = values().find(key);
    if (it == values_.end()) return defaultValue;
    if (it->second == "true") return true;
    if (it->second == "false") return false;
    return defaultValue;
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) const {
    auto it = values().find(key);
    if (it == values_.end() || it->second.empty()) return defaultValue;
    errno = 0;
    char* end = nullptr;
    long value = std::strtol(it->second.c_str(), &end, 10);
    if (*end != '\0' || errno == ERANGE || value < INT32_MIN || value > INT32_MAX) return defaultValue;
    return static_cast<int>(value);
}

float UserDefault::getFloatForKey(const std::string& key, float defaultValue) const {
    return static_cast<float>(getDoubleForKey(key, defaultValue));
}

double UserDefault::getDoubleForKey(const std::string& key, double defaultValue) const {
    auto it = values().find(key);
    if (it == values_.end() || it->second.empty()) return defaultValue;
    char* end = nullptr;
    double value = std::strtod(it->second.c_str(), &end);
    if (*end != '\0') return defaultValue;
    return value;
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue) const {
    auto it = values().find(key);
    return it == values_.end() ? defaultValue : it->second;
}

void UserDefault::store(const std::string& key, std::string text) {
    auto it = values().find(key);
    if (it != values_.end() && it->second == text) return;
    if (it != values_.end() && !it->second.empty() && text.empty()) clearedValue_ = true;
    values_[key] = std::move(text);
    dirty_ = true;
}

void UserDefault::setBoolForKey(const std::string& key, bool value) { store(key, value ? "true" : "false"); }

void UserDefault::setIntegerForKey(const std::string& key, int value) { store(key, std::to_string(value)); }

void UserDefault::setFloatForKey(const std::string& key, float value) {
    store(key, stringFormat("%.9g", static_cast<double>(value)));
}

void UserDefault::setDoubleForKey(const std::string& key, double value) { store(key, stringFormat("%.17g", value)); }

void UserDefault::setStringForKey(const std::string& key, const std::string& value) { store(key, value); }

void UserDefault::deleteValueForKey(const std::string& key) {
    if (values().erase(key) > 0) dirty_ = clearedValue_ = true;
}

bool UserDefault::flush() {
    std::string text = userdefault_detail::kHeader;
    text.push_back('\n');
    for (const auto& [key, value] : values()) {
        userdefault_detail::escapeInto(text, key);
        text.push_back('=');
        userdefault_detail::escapeInto(text, value);
        text.push_back('\n');
    }
    std::vector<uint8_t> data(text.begin(), text.end());
    // A value cleared is cleared from the backup too: that is how a secret (the old session) leaves the file.
    if (!file().write(data, clearedValue_ ? KeptFile::Backup::Same : KeptFile::Backup::Previous)) {
        log("UserDefault: can't write %s", path_.c_str());
        return false;
    }
    dirty_ = clearedValue_ = false;
    return true;
}

}  // namespace engine
