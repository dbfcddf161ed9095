#pragma once
// Helpers shared by the platform tests: a fresh start with a throw-away folder as the writable folder, and
// environment variables that are put back as they were when the test ends.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "support/FreshSingletons.h"

namespace platform_test {

// Every singleton made afresh and a throw-away writable folder for the object's lifetime; when it goes, the
// singletons are dropped again and the folder removed.
class TempFolder {
public:
    TempFolder() {
        if (!fresh_.begin("platform")) throw std::runtime_error("mkdtemp failed");
    }
    const std::string& path() const { return fresh_.path(); }
    void write(const std::string& name, const std::string& text) const {
        std::filesystem::create_directories(std::filesystem::path(fresh_.path(name)).parent_path());
        std::ofstream(fresh_.path(name), std::ios::binary) << text;
    }

private:
    test_support::FreshSingletons fresh_;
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
