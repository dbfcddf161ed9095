/*
 * Keeps keys and texts in memory and turns them into a packed file and back. Loading runs from
 * loadFile through parse to the recursive parseBody; saving runs from writeFile through pack and
 * serializeBody to serializeBodyInto, so a change to the layout on one side needs the same change
 * on the other. Protected values stay enciphered in the map; typed reads go through getString,
 * which deciphers them, and the number setters go through setString. Failed loads leave the
 * storage empty and report through `status`, while failed saves return false.
 */
#include "core/KeyValueStorage.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <vector>

#include "core/Checksum.h"
#include "core/DataBuffer.h"
#include "core/Rc4Cipher.h"
#include "core/StorageDiagnostics.h"
#include "engine/base/Log.h"
#include "engine/base/NumberParsing.h"
#include "engine/services/FileUtils.h"
#include "engine/services/ZipUtils.h"
#include "platform/GameSettings.h"

namespace keyvaluestorage_detail {

// Three RC4 layers, each with its own key: fileKey covers the file from a fixed offset on, bodyKey
// covers protected values inside a serialized body, and valueKey covers protected values while
// they sit in the map. Swapping two of them makes existing saves unreadable.
const std::string& fileKey() { return platform::GameSettings::getInstance().profileFileKey(); }
const std::string& bodyKey() { return platform::GameSettings::getInstance().profileBodyKey(); }
const std::string& valueKey() { return platform::GameSettings::getInstance().protectedValueKey(); }

// Reads a counted string only when all of it is there; the buffer is left alone otherwise.
bool readWholeString(DataBuffer& buffer, std::string& out) {
    // The 16-bit length prefix must be there before it is read.
    if (buffer.bytesLeft() < 2) return false;
    uint32_t start = buffer.position;
    uint16_t count = buffer.readUInt16();
    if (count > buffer.bytesLeft()) {
        // Rewinds over the prefix too: with a count of 5 and only 3 bytes left, the cursor ends
        // where it was before the call.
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

// Lowest byte first whatever the host's byte order: 0x01020304 is appended as 04 03 02 01.
void writeLittleEndian32(std::string& out, uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(char((value >> shift) & 0xFF));
}

}  // namespace keyvaluestorage_detail

namespace velmora {

KeyValueStorage::KeyValueStorage() = default;

// A constructor has no return value to report a failed load with, so callers look at `status`
// afterwards.
KeyValueStorage::KeyValueStorage(const std::string& fileName) { loadFile(fileName); }

KeyValueStorage::KeyValueStorage(DataBuffer& buffer, int version) { parse(buffer, version); }

KeyValueStorage::~KeyValueStorage() = default;

void KeyValueStorage::clear() {
    protectedKeys_.clear();
    values_.clear();
    children_.clear();
    status = Ok;
}

// Clears before reading, so every early return leaves an empty storage rather than the previous
// contents. Of the failures, only a missing file returns without a log line.
void KeyValueStorage::loadFile(const std::string& fileName) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    path_ = files->getWritablePath() + fileName;
    clear();
    std::vector<uint8_t> bytes;
    using Read = engine::FileUtils::ReadResult;
    switch (files->readFileWithLimit(path_, kMaxFileSize, bytes)) {
    case Read::Ok: break;
    case Read::Missing: status = FileMissing; return;
    case Read::TooLarge:
        engine::log("Profile file %s is damaged (larger than %zu bytes)", fileName.c_str(), kMaxFileSize);
        status = Damaged;
        return;
    case Read::Failed:
        engine::log("Profile file %s is damaged (cannot be read)", fileName.c_str());
        status = Damaged;
        return;
    }
    // A save cut off before its first byte, or a file of zeros (a lost block), is damage, not a fresh start.
    if (std::all_of(bytes.begin(), bytes.end(), [](uint8_t byte) { return byte == 0; })) {
        engine::log("Profile file %s is damaged (%s)", fileName.c_str(), bytes.empty() ? "empty" : "all zeros");
        status = Damaged;
        return;
    }
    const uint8_t version = bytes[0];
    // The version byte is never enciphered, since it decides where the cipher starts. From version
    // 4 on, the first three checksum bytes (offsets 1 to 3) are plain too; writeFile starts at the
    // same offset 4.
    const size_t cipherStart = version >= 4 ? 4 : 1;
    if (bytes.size() > cipherStart) {
        Rc4Cipher cipher(keyvaluestorage_detail::fileKey());
        cipher.crypt(bytes.data() + cipherStart, int(bytes.size() - cipherStart));
    }
    // The buffer begins after the version byte, which is where parse expects its cursor.
    DataBuffer buffer(bytes.data() + 1, unsigned(bytes.size() - 1));
    parse(buffer, version);
    if (status != Ok) engine::log("Profile file %s is damaged (status %d)", fileName.c_str(), int(status));
}

// Versions from 4 on hold a checksum, the unpacked length and a deflated body; version 3 holds a
// checksum and a plain body; older ones a plain body alone. Every failure leaves the storage
// empty, either because nothing was stored after the initial clear or because a half-read body is
// cleared again.
void KeyValueStorage::parse(DataBuffer& buffer, int version) {
    clear();
    const std::string& key = keyvaluestorage_detail::bodyKey();
    // One budget for the whole tree: parseBody takes it by reference and hands it on to nested
    // storages.
    size_t itemsLeft = kMaxItems;
    if (version >= 4) {
        if (buffer.bytesLeft() < 8) {
            status = Damaged;
            return;
        }
        uint32_t checksum = buffer.readUInt32();
        uint32_t unpackedLength = buffer.readUInt32();
        // The length is checked before inflating, because it is the size the inflater is told to
        // expect.
        if (unpackedLength > kMaxBodySize) {
            // The packed storage owns the rest of the buffer, so the cursor goes to the end here
            // even though the body is refused.
            buffer.position = buffer.length;
            status = Damaged;
            return;
        }
        std::vector<uint8_t> body;
        if (!engine::ZipUtils::inflateMemoryWithHint(buffer.data + buffer.position, buffer.bytesLeft(), unpackedLength,
                                                     body)) {
            buffer.position = buffer.length;
            status = UnpackedSizeWrong;
            storage_diagnostics::report("profile unpacked size is wrong");
            return;
        }
        buffer.position = buffer.length;
        // The checksum covers the unpacked body, not the deflated bytes, so it can only be checked
        // after inflating.
        if (computeBytesChecksum(body.data(), body.size()) != checksum) {
            status = ChecksumWrong;
            storage_diagnostics::report("profile checksum is wrong");
            return;
        }
        DataBuffer bodyBuffer(body.data(), unsigned(body.size()));
        // Leftover bytes count as damage even when every entry was read, since a correct body ends
        // exactly after its last nested storage.
        if (!parseBody(bodyBuffer, version, 0, key, itemsLeft) || bodyBuffer.bytesLeft() != 0) {
            clear();
            status = Damaged;
        }
        return;
    }
    // The older versions are not compressed: their body is what is left of the buffer.
    if (buffer.bytesLeft() > kMaxBodySize) {
        buffer.position = buffer.length;
        status = Damaged;
        return;
    }
    if (version == 3) {
        if (buffer.bytesLeft() < 4) {
            status = Damaged;
            return;
        }
        uint32_t checksum = buffer.readUInt32();
        // In version 3 the checksum covers everything after itself, as there is no compression in
        // between.
        if (computeBytesChecksum(buffer.data + buffer.position, buffer.bytesLeft()) != checksum) {
            status = ChecksumWrong;
            storage_diagnostics::report("profile checksum is wrong");
            return;
        }
    }
    // Versions 0 to 2 carry no checksum: parsing exactly to the last byte is what tells a real body from a
    // damaged one, or from a newer file whose version byte was damaged.
    if (!parseBody(buffer, version, 0, key, itemsLeft) || buffer.bytesLeft() != 0) {
        clear();
        status = Damaged;
    }
}

// Reads entries straight into this storage and may return false with some already stored; parse
// then clears the root, which drops the partly filled tree. The field order must match
// serializeBodyInto.
bool KeyValueStorage::parseBody(DataBuffer& buffer, int version, int depth, const std::string& bodyKey,
                                size_t& itemsLeft) {
    // Counts come from the file: each is checked against what the remaining bytes can hold before anything
    // is read, and nothing is reserved from a count.
    const uint32_t smallestEntry = version >= 2 ? 5 : 4;  // two empty texts and the flag
    // The name's 2-byte length plus two 4-byte counts gives 10 bytes, so 25 remaining bytes can
    // hold at most 2 nested storages.
    const uint32_t smallestNested = 2 + 8;                // an empty name and two zero counts
    if (buffer.bytesLeft() < 4) return false;
    const uint32_t valueCount = buffer.readUInt32();
    // With 12 bytes left in a version 4 body, 12 / 5 allows 2 entries and a count of 3 is refused.
    // Comparing with itemsLeft first also keeps the subtraction below from wrapping.
    if (valueCount > buffer.bytesLeft() / smallestEntry || valueCount > itemsLeft) return false;
    itemsLeft -= valueCount;
    for (uint32_t i = 0; i < valueCount; ++i) {
        std::string key, value;
        if (!keyvaluestorage_detail::readWholeString(buffer, key)) return false;
        if (!keyvaluestorage_detail::readWholeString(buffer, value)) return false;
        bool isProtected = false;
        if (version >= 2) {
            if (buffer.bytesLeft() < 1) return false;
            const uint8_t flag = buffer.readByte();
            if (flag > 1) return false;  // only 0 and 1 are ever written
            isProtected = flag == 1;
        }
        if (isProtected) {
            // A fresh cipher for each value, because RC4's state moves on with every byte. This
            // removes only the bodyKey layer; the text stays under valueKey until getString takes
            // that off.
            Rc4Cipher cipher(bodyKey);
            value = cipher.crypt(std::move(value));
            protectedKeys_.insert(key);
        } else {
            // Matters when a key occurs twice: the last entry wins, and a mark left by an earlier
            // protected one must not make getString decipher a plain text.
            protectedKeys_.erase(key);
        }
        values_[key] = std::move(value);
    }
    if (buffer.bytesLeft() < 4) return false;
    const uint32_t nestedCount = buffer.readUInt32();
    if (nestedCount > buffer.bytesLeft() / smallestNested || nestedCount > itemsLeft) return false;
    itemsLeft -= nestedCount;
    for (uint32_t i = 0; i < nestedCount; ++i) {
        std::string name;
        if (!keyvaluestorage_detail::readWholeString(buffer, name)) return false;
        // The root has depth 0, so kMaxNesting levels may lie below it. The limit also bounds the
        // recursion, and with it the stack a damaged file can use.
        if (depth + 1 > kMaxNesting) return false;
        auto child = std::make_unique<KeyValueStorage>();
        if (!child->parseBody(buffer, version, depth + 1, bodyKey, itemsLeft)) return false;
        children_[name] = std::move(child);
    }
    return true;
}

// The maps iterate in key order, so equal contents give the same bytes whatever order the values
// were set in.
void KeyValueStorage::serializeBodyInto(DataBuffer& out, const std::string& bodyKey) const {
    out.writeUInt32(uint32_t(values_.size()));
    for (const auto& [key, value] : values_) {
        out.writeString(key);
        if (protectedKeys_.count(key)) {
            // Enciphers the already enciphered in-memory value a second time, now under bodyKey;
            // parseBody undoes exactly this layer.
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

// Counts what parseBody charges against its budget, so the two limits agree: 3 values and one
// child with 2 values make 3 + 1 + 2 = 6.
size_t KeyValueStorage::itemCount() const {
    size_t count = values_.size() + children_.size();
    for (const auto& [name, child] : children_) count += child->itemCount();
    return count;
}

// Mirrors serializeBodyInto byte for byte: 8 for the two counts, and per entry two length prefixes
// and a flag. A single entry "a" = "10" gives 8 + (2 + 1 + 2 + 2 + 1) = 16. RC4 keeps the length,
// so protected values need no special case.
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

// Layout: version at offset 0, checksum at 1, unpacked length at 5, deflated data from 9. The
// checksum and the length both describe the body before compression, as parse expects.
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
    return packed;
}

// The size checks come before any file is touched, so a refused storage leaves the files on disk
// as they were.
bool KeyValueStorage::writeFile(bool adoptPath, const std::string& fullPath, Backup backup) {
    if (fullPath.empty()) return false;
    if (itemCount() > kMaxItems || serializedBodySize() > kMaxBodySize) {
        // The reader would call such a file damaged: keep the last good one instead.
        engine::log("Saving failed: the storage for %s is too large (%zu items, %zu bytes)", fullPath.c_str(),
                    itemCount(), serializedBodySize());
        return false;
    }
    std::string packed = pack();
    std::vector<uint8_t> bytes(packed.begin(), packed.end());
    // Must equal loadFile's cipherStart for the version written, otherwise the next load deciphers
    // with a shifted keystream.
    if (bytes.size() > 4) {
        Rc4Cipher cipher(keyvaluestorage_detail::fileKey());
        cipher.crypt(bytes.data() + 4, int(bytes.size() - 4));
    }

    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string temporary = fullPath + ".tmp";
    const std::string backupPath = fullPath + ".bak";
    // The new file is whole and on disk under its temporary name before anything is moved. Each rename
    // below replaces its target in one step, so at every moment the loader finds the previous file or the
    // new one under a name it looks at, and a backup is never removed before its replacement is there.
    const std::string unique = files->writeTemporaryFileBeside(bytes.data(), bytes.size(), temporary);
    if (unique.empty() || !files->renameFile(unique, temporary)) {
        if (!unique.empty()) files->removeFile(unique);
        engine::log("Saving failed: could not write %s", temporary.c_str());
        return false;
    }
    // Without an existing file, as on the first save, there is nothing to rotate and the step is
    // skipped.
    if (backup == Backup::Rotate && files->isFileExist(fullPath) && !files->renameFile(fullPath, backupPath)) {
        engine::log("Saving failed: could not move %s to %s", fullPath.c_str(), backupPath.c_str());
        return false;
    }
    if (!files->renameFile(temporary, fullPath)) {
        // The previous file is now the backup, which the loader falls back to.
        engine::log("Saving failed: could not move %s to %s", temporary.c_str(), fullPath.c_str());
        return false;
    }
    // The renames are durable only once the folder itself is on disk.
    const size_t slash = fullPath.find_last_of('/');
    // "saves/main" syncs "saves/", while a path without a slash syncs the current folder. The
    // outcome of the sync does not change the return value.
    files->syncFolder(slash == std::string::npos ? std::string(".") : fullPath.substr(0, slash + 1));
    if (adoptPath) path_ = fullPath;
    return true;
}

// Copies protected values still enciphered, together with their marks, so no key is needed.
// Children are added to those already in the target, which is why clone passes a new, empty
// storage. `status` is not copied.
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
    // The mark alone decides whether the text is deciphered, so a value and its mark must change
    // together.
    if (protectedKeys_.count(key)) {
        Rc4Cipher cipher(keyvaluestorage_detail::valueKey());
        return cipher.crypt(found->second);
    }
    return found->second;
}

// The empty default lets a missing key and an empty text take the same path. Any non-zero number
// is true, so "2" is true, while "true" has no leading number and reads as false.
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

// Has the same 32-bit range as getInt despite its name.
int32_t KeyValueStorage::getLong(const std::string& key, int32_t defaultValue) const {
    return getInt(key, defaultValue);
}

float KeyValueStorage::getFloat(const std::string& key, float defaultValue) const {
    std::string text = getString(key, std::string());
    if (text.empty()) return defaultValue;
    return engine::parseNumberLenient(text).value;
}

// RC4 keeps the length, so checking the plain value also covers the enciphered one. A text that is
// too long leaves the key's earlier value and mark in place.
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

// Separate from setInt so that 4000000000 is stored with those digits and not as -294967296.
void KeyValueStorage::setUInt(const std::string& key, uint32_t value, bool protect) {
    setString(key, std::to_string(value), protect);
}

void KeyValueStorage::setLong(const std::string& key, int32_t value, bool protect) {
    setString(key, std::to_string(value), protect);
}

// Six decimals are kept, so a value such as 0.0000001 is stored as "0.000000" and reads back as 0.
void KeyValueStorage::setFloat(const std::string& key, float value, bool protect) {
    setString(key, keyvaluestorage_detail::formatFloat(value), protect);
}

void KeyValueStorage::setBool(const std::string& key, bool value) {
    if (key.size() > kMaxTextLength) return;
    values_[key] = value ? "1" : "0";
}

}  // namespace velmora
