#pragma once
// An audio player that plays nothing; its ids count up so that music can be stopped.
#include <string>

#include "core/AudioManager.h"

namespace test_support {

class SilentAudioPlayer : public AudioManager::Player {
public:
    int play(const std::string&, bool, float) override { return nextId_++; }
    void stop(int) override {}
    void pause(int) override {}
    void setVolume(int, float) override {}
    void preload(const std::string&) override {}

private:
    int nextId_ = 0;
};

}  // namespace test_support
