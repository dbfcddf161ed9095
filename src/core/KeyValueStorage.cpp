#include "core/KeyValueStorage.h"

#include <charconv>
#include <vector>

#include "core/Checksum.h"
#include "core/CoreHooks.h"
#include "core/DataBuffer.h"
#include "core/Rc4Cipher.h"
#include "engine/base/Log.h"
#include "engine/base/NumberParsing.h"
#include "engine/services/FileUtils.h"
#include "engine/services/ZipUtils.h"
#include "platform/GameSettings.h"

namespace keyvaluestorage_detail {

const std::string& fileKey() { return platform::GameSettings::getInstance().profileFileKey(); }
const std::string& bodyKey() { return platform::GameSettings::getInstance().profileBodyKey(); }
const std::string& valueKey() { return platform::GameSettings::getInstance().protectedValueKey(); }

// Reads a counted string only when all of it is there; the buffer is left alone otherwise.
bool readWholeString(DataBuffer& buffer, std::string& out) {
    if (buffer.bytesLeft() < 2) return false;
    uint32_t start = buffer.position;
    uint16_t count = buffer.readUInt16();
    if (count > buffer.bytesLeft()) {
        buffer.position = start;
        return false;
    }
    out.assign(reinterpret_cast<const char*>(buffer.data + buffer.position), count);
    buffer.position += count;
    return true;
}

std::string formatFloat(float value) {
    char text[512];
    auto [end, error] = std::to_chars(text, text + sizeof text, double(value), std::chars_format::fixed, 6);
    std::string result = error == std::errc() ? std::string(text, end) : std::string("0.000000");
    if (result.size() > 21) result.resize(21);
    return result;
}

void writeLittleEndian32(std::string& out, uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(char((value >> shift) & 0xFF));
}

}  // namespace keyvaluestorage_detail

namespace velmora {

KeyValueStorage::KeyValueStorage() = default;

KeyValueStorage::KeyValueStorage(const std::string& fileName) { loadFile(fileName); }

KeyValueStorage::KeyValueStorage(DataBuffer& buffer, int version) { parse(buffer, version); }

KeyValueStorage::~KeyValueStorage() = default;

void KeyValueStorage::clear() {
    protectedKeys_.clear();
    values_.clear();
    children_.clear();
    status = Ok;
}

void KeyValueStorage::loadFile(const std::string& fileName) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    path_ = files->getWritablePath() + fileName;
    clear();
    if (!files->isFileExist(path_)) {
        status = FileMissing;
        return;
    }
    std::vector<uint8_t> bytes = files->getDataFromFile(path_);
    if (bytes.empty()) {
        // A save cut off before its first byte is damage, not a fresh start.
        engine::log("Profile file %s is empty", fileName.c_str());
        status = Damaged;
        return;
    }
    const uint8_t version = bytes[0];
    const size_t cipherStart = version >= 4 ? 4 : 1;
    if (bytes.size() > cipherStart) {
        Rc4Cipher cipher(keyvaluestorage_detail::fileKey());
        cipher.crypt(bytes.data() + cipherStart, int(bytes.size() - cipherStart));
    }
    DataBuffer buffer(bytes.data() + 1, unsigned(bytes.size() - 1));
    parse(buffer, version);
    if (status != Ok) engine::log("Profile file %s is damaged (status %d)", fileName.c_str(), int(status));
}

void KeyValueStorage::parse(DataBuffer& buffer, int version) {
    clear();
    const std::string& key = keyvaluestorage_detail::bodyKey();
    if (version >= 4) {
        if (buffer.bytesLeft() < 8) {
            status = Damaged;
            return;
        }
        uint32_t checksum = buffer.readUInt32();
        uint32_t unpackedLength = buffer.readUInt32();
        std::vector<uint8_t> body;
        if (!engine::ZipUtils::inflateMemoryWithHint(buffer.data + buffer.position, buffer.bytesLeft(), unpackedLength,
                                                     body)) {
            buffer.position = buffer.length;
            status = UnpackedSizeWrong;
            core_hooks::sendDiagnosticEvent("profile unpacked size is wrong");
            return;
        }
        buffer.position = buffer.length;
        if (computeBytesChecksum(body.data(), body.size()) != checksum) {
            status = ChecksumWrong;
            core_hooks::sendDiagnosticEvent("profile checksum is wrong");
            return;
        }
        DataBuffer bodyBuffer(body.data(), unsigned(body.size()));
        if (!parseBody(bodyBuffer, version, 0, key)) {
            clear();
            status = Damaged;
        }
        return;
    }
    if (version == 3) {
        if (buffer.bytesLeft() < 4) {
            status = Damaged;
            return;
        }
        uint32_t checksum = buffer.readUInt32();
        if (computeBytesChecksum(buffer.data + buffer.position, buffer.bytesLeft()) != checksum) {
            status = ChecksumWrong;
            core_hooks::sendDiagnosticEvent("profile checksum is wrong");
            return;
        }
    }
    if (!parseBody(buffer, version, 0, key)) {
        clear();
        status = Damaged;
    }
}

bool KeyValueStorage::parseBody(DataBuffer& buffer, int version, int depth, const std::string& bodyKey) {
    // Counts come from the file: every loop also stops as soon as the bytes run out, and nothing is
    // reserved from a count.
    uint32_t valueCount = buffer.readUInt32();
    for (uint32_t i = 0; i < valueCount && buffer.bytesLeft() > 0; ++i) {
        std::string key, value;
        if (!keyvaluestorage_detail::readWholeString(buffer, key)) return true;
        if (!keyvaluestorage_detail::readWholeString(buffer, value)) return true;
        bool isProtected = false;
        if (version >= 2) {
            if (buffer.bytesLeft() < 1) return true;
            isProtected = buffer.readByte() == 1;
        }
        if (isProtected) {
            Rc4Cipher cipher(bodyKey);
            value = cipher.crypt(std::move(value));
            protectedKeys_.insert(key);
        } else {
            protectedKeys_.erase(key);
        }
        values_[key] = std::move(value);
    }
    uint32_t nestedCount = buffer.readUInt32();
    for (uint32_t i = 0; i < nestedCount && buffer.bytesLeft() > 0; ++i) {
        std::string name;
        if (!keyvaluestorage_detail::readWholeString(buffer, name)) return true;
        if (depth + 1 > kMaxNesting) return false;
        auto child = std::make_unique<KeyValueStorage>();
        if (!child->parseBody(buffer, version, depth + 1, bodyKey)) return false;
        children_[name] = std::move(child);
    }
    return true;
}

void KeyValueStorage::serializeBodyInto(DataBuffer& out, const std::string& bodyKey) const {
    out.writeUInt32(uint32_t(values_.size()));
    for (const auto& [key, value] : values_) {
        out.writeString(key);
        if (protectedKeys_.count(key)) {
            Rc4Cipher cipher(bodyKey);
            out.writeString(cipher.crypt(value));
            out.writeByte(1);
        } else {
            out.writeString(value);
            out.writeByte(0);
        }
    }
    out.writeUInt32(uint32_t(children_.size()));
    for (const auto& [name, child] : children_) {
        out.writeString(name);
        child->serializeBodyInto(out, bodyKey);
    }
}

size_t KeyValueStorage::serializedBodySize() const {
    size_t size = 8;
    for (const auto& [key, value] : values_) size += 2 + key.size() + 2 + value.size() + 1;
    for (const auto& [name, child] : children_) size += 2 + name.size() + child->serializedBodySize();
    return size;
}

std::unique_ptr<DataBuffer> KeyValueStorage::serializeBody() const {
    auto body = std::make_unique<DataBuffer>();
    body->reserve(serializedBodySize());
    serializeBodyInto(*body, keyvaluestorage_detail::bodyKey());
    return body;
}

std::string KeyValueStorage::pack() const {
    std::unique_ptr<DataBuffer> body = serializeBody();
    // A light level: the profile is deflated on every save, and beyond this the file barely shrinks while the
    // save takes noticeably longer.
    std::vector<uint8_t> compressed = engine::ZipUtils::deflateMemory(body->data, body->length, 3);
    std::string packed;
    packed.reserve(9 + compressed.size());
    packed.push_back(char(formatVersion_));
    keyvaluestorage_detail::writeLittleEndian32(packed, computeBufferChecksum(body.get()));
    keyvaluestorage_detail::writeLittleEndian32(packed, body->length);
    packed.append(reinterpret_cast<const char*>(compressed.data()), compressed.size());
    engine::log("Gziped: %d > %lu (%d%%)", int(body->length), static_cast<unsigned long>(compressed.size()),
                body->length ? int(uint64_t(compressed.size()) * 100 / body->length) : 0);
    return packed;
}

bool KeyValueStorage::writeFile(bool adoptPath, const std::string& fullPath) {
    if (fullPath.empty()) return false;
    std::string packed = pack();
    std::vector<uint8_t> bytes(packed.begin(), packed.end());
    if (bytes.size() > 4) {
        Rc4Cipher cipher(keyvaluestorage_detail::fileKey());
        cipher.crypt(bytes.data() + 4, int(bytes.size() - 4));
    }

    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string temporary = fullPath + ".tmp";
    const std::string backup = fullPath + ".bak";
    // The temporary file is flushed to disk before anything is moved, so at every moment either the
    // previous file or the new one is whole under a name the loader looks at.
    if (!files->writeDataToFileAtomically(bytes, temporary)) {
        engine::log("Saving failed: could not write %s", temporary.c_str());
        return false;
    }
    if (files->isFileExist(fullPath)) {
        if (files->isFileExist(backup)) files->removeFile(backup);
        if (!files->renameFile(fullPath, backup)) {
            engine::log("Saving failed: could not move %s to %s", fullPath.c_str(), backup.c_str());
            return false;
        }
    }
    if (!files->renameFile(temporary, fullPath)) {
        // The previous file is now the backup, which the loader falls back to.
        engine::log("Saving failed: could not move %s to %s", temporary.c_str(), fullPath.c_str());
        return false;
    }
    if (adoptPath) path_ = fullPath;
    return true;
}

void KeyValueStorage::copyInto(KeyValueStorage& target) const {
    target.protectedKeys_ = protectedKeys_;
    target.values_ = values_;
    for (const auto& [name, child] : children_) {
        auto copy = std::make_unique<KeyValueStorage>();
        child->copyInto(*copy);
        target.children_[name] = std::move(copy);
    }
    target.path_ = path_;
    target.formatVersion_ = formatVersion_;
}

std::unique_ptr<KeyValueStorage> KeyValueStorage::clone() const {
    auto copy = std::make_unique<KeyValueStorage>();
    copyInto(*copy);
    return copy;
}

std::string KeyValueStorage::getString(const std::string& key, const std::string& defaultValue) const {
    auto found = values_.find(key);
    if (found == values_.end()) return defaultValue;
    if (protectedKeys_.count(key)) {
        Rc4Cipher cipher(keyvaluestorage_detail::valueKey());
        return cipher.crypt(found->second);
    }
    return found->second;
}

bool KeyValueStorage::getBool(const std::string& key, bool defaultValue) const {
    std::string text = getString(key, std::string());
    if (text.empty()) return defaultValue;
    return engine::parseIntegerLenient(text).value != 0;
}

int32_t KeyValueStorage::getInt(const std::string& key, int32_t defaultValue) const {
    std::string text = getString(key, std::string());
    if (text.empty()) return defaultValue;
    return engine::parseIntegerLenient(text).value;
}

int32_t KeyValueStorage::getLong(const std::string& key, int32_t defaultValue) const {
    return getInt(key, defaultValue);
}

float KeyValueStorage::getFloat(const std::string& key, float defaultValue) const {
    std::string text = getString(key, std::string());
    if (text.empty()) return defaultValue;
    return engine::parseNumberLenient(text).value;
}

void KeyValueStorage::setString(const std::string& key, const std::string& value, bool protect) {
    if (key.size() > kMaxTextLength || value.size() > kMaxTextLength) {
        // The packed form counts both in 16 bits; storing it would break the whole file.
        engine::log("Profile value for a key of %zu bytes is too long (%zu bytes); not stored", key.size(),
                    value.size());
        return;
    }
    if (protect) {
        Rc4Cipher cipher(keyvaluestorage_detail::valueKey());
        values_[key] = cipher.crypt(value);
        protectedKeys_.insert(key);
    } else {
        protectedKeys_.erase(key);
        values_[key] = value;
    }
}

void KeyValueStorage::setInt(const std::string& key, int32_t value, bool protect) {
    setString(key, std::to_string(value), protect);
}

void KeyValueStorage::setUInt(const std::string& key, uint32_t value, bool protect) {
    setString(key, std::to_string(value), protect);
}

void KeyValueStorage::setLong(const std::string& key, int32_t value, bool protect) {
    setString(key, std::to_string(value), protect);
}

void KeyValueStorage::setFloat(const std::string& key, float value, bool protect) {
    setString(key, keyvaluestorage_detail::formatFloat(value), protect);
}

void KeyValueStorage::setBool(const std::string& key, bool value) {
    if (key.size() > kMaxTextLength) return;
    values_[key] = value ? "1" : "0";
}

}  // namespace velmora
