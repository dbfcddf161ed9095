#pragma once
// Stands in for the desktop's browser while it lives: an application object that does not launch (openURL
// needs one) and a launcher that writes down each address handed over instead of opening it. The real
// launcher comes back when it goes.
#include <string>
#include <vector>

#include "engine/services/Application.h"

namespace test_support {

class RecordedBrowser {
public:
    RecordedBrowser() {
        engine::Application::setUrlLauncher([this](const std::vector<std::string>& argv) {
            opened.push_back(argv.back());
            return true;
        });
    }
    ~RecordedBrowser() { engine::Application::setUrlLauncher(nullptr); }
    RecordedBrowser(const RecordedBrowser&) = delete;
    RecordedBrowser& operator=(const RecordedBrowser&) = delete;

    // The addresses opened so far, oldest first.
    std::vector<std::string> opened;

private:
    struct QuietApp : engine::Application {
        bool applicationDidFinishLaunching() override { return false; }
    } app_;
};

}  // namespace test_support
