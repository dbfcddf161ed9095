#pragma once
// Helpers shared by the platform tests: a throw-away folder that also serves as the writable folder, and
// environment variables that are put back as they were when the test ends.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/services/FileUtils.h"
#include "support/TempWritableFolder.h"

namespace platform_test {

// The writable folder the test found is put back when the object goes, then the folder is removed.
class TempFolder {
public:
    TempFolder() : previousWritable_(engine::FileUtils::getInstance()->getWritablePath()) {
        if (!folder_.create("platform")) throw std::runtime_error("mkdtemp failed");
    }
    ~TempFolder() { engine::FileUtils::getInstance()->setWritablePath(previousWritable_); }
    const std::string& path() const { return folder_.path(); }
    void write(const std::string& name, const std::string& text) const {
        std::filesystem::create_directories(std::filesystem::path(folder_.path(name)).parent_path());
        std::ofstream(folder_.path(name), std::ios::binary) << text;
    }

private:
    std::string previousWritable_;
    test_support::TempWritableFolder folder_;
};

// Sets (or with nullopt unsets) a variable for the lifetime of the object.
class ScopedEnv {
public:
    ScopedEnv(std::string name, std::optional<std::string> value) : name_(std::move(name)) {
        if (const char* old = getenv(name_.c_str())) old_ = old;
        apply(value);
    }
    ~ScopedEnv() { apply(old_); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    void apply(const std::optional<std::string>& value) {
        if (value) setenv(name_.c_str(), value->c_str(), 1);
        else unsetenv(name_.c_str());
    }
    std::string name_;
    std::optional<std::string> old_;
};

}  // namespace platform_test
