#pragma once
// The save-file engine: an in-memory map from key texts to value texts, with typed reads and writes, a few
// values held enciphered in memory ("protected"), nested storages carried along unchanged, a packed form
// (version byte, checksum, body length, deflated body) and a file form (the packed form under RC4) written
// through a temporary file with the previous file kept as the ".bak".
//
// The player profile owns the game's storages (main, the day's provisional copy, and the one in use); the
// server code parses a packed storage from the server straight into the main one and uploads its packed
// form. Every value is text: the typed operations format and parse it, the storage never records a type.
//
// Reading never trusts the file: a packed storage must parse exactly, to its last byte. An empty, zero-filled,
// cut-short or oversized file, bytes left over, a count or length beyond the body, a wrong checksum or a body
// that does not inflate to its stored length all leave the storage empty with a non-zero `status`; no count
// or length read from the file makes it allocate more than the file can hold. Older versions are read when
// they parse exactly; only the current one is written, and never a storage that would not read back.
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>

class DataBuffer;

namespace velmora {

class KeyValueStorage {
public:
    // Outcome of the last loadFile or parse (read directly by the profile store).
    enum Status : int32_t {
        Ok = 0,                 // read fine, or nothing read yet
        FileMissing = 1,        // no such file
        ChecksumWrong = 2,      // the body's checksum did not match
        UnpackedSizeWrong = 3,  // the body did not inflate to its stored length
        Damaged = 4,            // empty or zeros, cut short, bytes over, counts beyond the body, too large
    };
    // What writeFile does with the file it replaces.
    enum class Backup {
        Rotate,  // the replaced file becomes the ".bak" (a normal save)
        Keep,    // the ".bak" stays as it is and the replaced file is gone (a restore from that backup)
    };

    // The only version written.
    static constexpr uint8_t kFormatVersion = 4;
    // Keys and values carry 16-bit lengths.
    static constexpr size_t kMaxTextLength = 0xFFFF;
    // Nested storages are never made by the game, only carried; deeper nesting than this is damage.
    static constexpr int kMaxNesting = 16;
    // Bounds of what a profile can be: far above any real one, far below what hurts. A body larger than this
    // (unpacked), or holding more values and nested storages together, is damage; the writer refuses such a
    // storage too, so the game never writes a file it would not read back.
    static constexpr size_t kMaxBodySize = 32u * 1024 * 1024;
    static constexpr size_t kMaxItems = 500000;
    // A file larger than this is not read at all.
    static constexpr size_t kMaxFileSize = 64u * 1024 * 1024;

    KeyValueStorage();
    // Loads the file of that name from the writable folder (see loadFile).
    explicit KeyValueStorage(const std::string& fileName);
    // Parses a packed storage from the buffer's cursor (just after the version byte).
    KeyValueStorage(DataBuffer& buffer, int version);
    virtual ~KeyValueStorage();

    KeyValueStorage(const KeyValueStorage&) = delete;
    KeyValueStorage& operator=(const KeyValueStorage&) = delete;

    // path = writable folder + name (kept even when the file is missing, so a later save creates it);
    // reads the file, removes the RC4 layer and parses it.
    void loadFile(const std::string& fileName);
    // Clears, then reads a packed storage whose version byte was already taken; the packed storage runs to
    // the end of the buffer. Sets `status`.
    void parse(DataBuffer& buffer, int version);
    // The body: value count, entries (key, value, protected flag), nested count, nested storages.
    std::unique_ptr<DataBuffer> serializeBody() const;
    // The packed form of the current version.
    std::string pack() const;
    // Writes the file form to fullPath + ".tmp" (synced to disk), then renames the previous file over the
    // ".bak" (with Backup::Rotate) and the new one into place, and syncs the folder. False (logged) when a
    // step fails; nothing is rotated after a failed step, so the previous file and its backup stay as they
    // were. With adoptPath the storage's path becomes fullPath on success. A storage written with an empty
    // path, or beyond the bounds above, writes nothing.
    bool writeFile(bool adoptPath, const std::string& fullPath, Backup backup = Backup::Rotate);
    // An equal storage (values, protection marks, nested storages, path), owned by the caller.
    std::unique_ptr<KeyValueStorage> clone() const;
    // Removes every value, protection mark and nested storage; status back to Ok. Path and version stay.
    void clear();

    // Typed reads: the default when the key is missing; number and boolean reads also when the stored text
    // is empty. Numbers are read leniently, like atoi / strtof (engine::parseIntegerLenient and
    // parseNumberLenient: the leading number, 0 when there is none, saturated when out of range).
    std::string getString(const std::string& key, const std::string& defaultValue) const;
    bool getBool(const std::string& key, bool defaultValue) const;
    int32_t getInt(const std::string& key, int32_t defaultValue) const;
    int32_t getLong(const std::string& key, int32_t defaultValue) const;
    float getFloat(const std::string& key, float defaultValue) const;

    // Typed writes. With `protect`, the value is held enciphered and the key marked protected; without it,
    // the mark is removed. A key or value longer than 65535 bytes cannot be stored (logged, nothing written).
    void setString(const std::string& key, const std::string& value, bool protect = false);
    void setInt(const std::string& key, int32_t value, bool protect = false);
    void setUInt(const std::string& key, uint32_t value, bool protect = false);
    void setLong(const std::string& key, int32_t value, bool protect = false);
    // "%f" of the value, cut to at most 21 characters.
    void setFloat(const std::string& key, float value, bool protect = false);
    // "1" or "0"; leaves the key's protection mark as it is.
    void setBool(const std::string& key, bool value);

    bool hasKey(const std::string& key) const { return values_.count(key) != 0; }
    bool isProtected(const std::string& key) const { return protectedKeys_.count(key) != 0; }
    size_t valueCount() const { return values_.size(); }
    const std::map<std::string, std::unique_ptr<KeyValueStorage>>& children() const { return children_; }

    const std::string& getPath() const { return path_; }
    void setPath(const std::string& fullPath) { path_ = fullPath; }

    int32_t status = Ok;

private:
    void serializeBodyInto(DataBuffer& out, const std::string& bodyKey) const;
    size_t serializedBodySize() const;
    // Values and nested storages, all the way down.
    size_t itemCount() const;
    // Reads one body (entries and nested storages). False on any damage: a count, length or flag the bytes
    // cannot hold, nesting too deep, or more items than `itemsLeft` allows.
    bool parseBody(DataBuffer& buffer, int version, int depth, const std::string& bodyKey, size_t& itemsLeft);
    void copyInto(KeyValueStorage& target) const;

    std::set<std::string> protectedKeys_;
    std::map<std::string, std::string> values_;  // protected values held enciphered
    std::map<std::string, std::unique_ptr<KeyValueStorage>> children_;
    std::string path_;
    uint8_t formatVersion_ = kFormatVersion;
};

}  // namespace velmora
