#pragma once
// Small engine-level preferences that live outside the player profile: the graphics preference
// ("PREFERRED_GFX") and the server session ("session"). One instance (engine::Singleton); the file
// "UserDefault.txt" in the writable folder is read when a value is first read or written, not when the instance
// is made. set…ForKey changes the values in memory; flush() writes the file atomically and keeps the one it
// replaces as "UserDefault.txt.bak" (destroying the instance flushes unsaved changes too, and the next
// getInstance reads the file again). A damaged or oversized file is set aside and the backup read instead
// (engine::KeptFile); a value emptied or deleted leaves the backup as well. Keys and values may hold any bytes.
#include <map>
#include <memory>
#include <string>

#include "engine/base/Singleton.h"

namespace engine {

class KeptFile;

class UserDefault : public Singleton<UserDefault> {
public:
    // The stored value, or `defaultValue` when the key is missing or does not read as that type.
    bool getBoolForKey(const std::string& key, bool defaultValue = false) const;
    int getIntegerForKey(const std::string& key, int defaultValue = 0) const;
    float getFloatForKey(const std::string& key, float defaultValue = 0.0f) const;
    double getDoubleForKey(const std::string& key, double defaultValue = 0.0) const;
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "") const;

    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setFloatForKey(const std::string& key, float value);
    void setDoubleForKey(const std::string& key, double value);
    void setStringForKey(const std::string& key, const std::string& value);
    void deleteValueForKey(const std::string& key);

    // Writes every value to disk; false when the file could not be written.
    bool flush();

    // Full path of the file (writable folder + "UserDefault.txt").
    static std::string getFilePath();

private:
    friend class Singleton<UserDefault>;
    UserDefault();
    ~UserDefault();
    // The values, read from the file on the first call.
    std::map<std::string, std::string>& values() const;
    void load() const;
    // The file and its good copy, made when first needed.
    KeptFile& file() const;
    void store(const std::string& key, std::string text);

    mutable std::map<std::string, std::string> values_;
    mutable bool loaded_ = false;
    std::string path_;
    mutable std::unique_ptr<KeptFile> file_;
    bool dirty_ = false;
    bool clearedValue_ = false;  // a value emptied or deleted since the last flush
};

}  // namespace engine
