#pragma once
// A throw-away folder that the engine uses as its writable folder while a test runs; the folder and everything
// the test wrote into it go when the object does. Fixtures hold it through FreshSingletons (FreshSingletons.h),
// which resets the singletons before pointing the engine's file access at the folder.
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "engine/services/FileUtils.h"

namespace test_support {

class TempWritableFolder {
public:
    TempWritableFolder() = default;
    ~TempWritableFolder() { remove(); }
    TempWritableFolder(const TempWritableFolder&) = delete;
    TempWritableFolder& operator=(const TempWritableFolder&) = delete;

    // Makes a fresh "fornalia-<tag>-XXXXXX" folder in the system's temporary folder and points the engine's
    // writable folder at it; false when the folder could not be made.
    bool create(const std::string& tag) {
        remove();
        std::string pattern = (std::filesystem::temp_directory_path() / ("fornalia-" + tag + "-XXXXXX")).string();
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        if (!mkdtemp(buffer.data())) return false;
        path_ = std::string(buffer.data()) + "/";
        engine::FileUtils::getInstance()->setWritablePath(path_);
        return true;
    }

    // Deletes the folder with its contents (the writable path is left as it is).
    void remove() {
        if (path_.empty()) return;
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
        path_.clear();
    }

    // The folder, ending in '/'.
    const std::string& path() const { return path_; }
    // A file inside the folder.
    std::string path(const std::string& name) const { return path_ + name; }

private:
    std::string path_;
};

}  // namespace test_support
