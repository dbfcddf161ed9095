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
#include "support/ScopedEnv.h"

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

using test_support::ScopedEnv;

}  // namespace platform_test
