#pragma once
// The theft of the dough: under a black screen the dough's case comes up, the thief reaches in, the case breaks
// and its glass falls to the floor. The counter's day end plays it as the only child of a scene of its own
// before the night; it swallows every touch, runs its done callback once 0.5 s after the screen has gone black
// again and removes itself.
#include <functional>
#include <vector>

#include "story/StoryCutscene.h"

class StealDoughCutscene : public StoryCutscene {
public:
    // The thief's frames in order; a repeated number holds its frame longer.
    static const std::vector<int>& theftFrameNumbers();
    static constexpr float kTheftFrameSeconds = 0.2f;
    static constexpr float kEscapeFrameSeconds = 0.1f;

    static StealDoughCutscene* create(std::function<void()> done);
    using engine::Node::init;
    virtual bool init(std::function<void()> done);

protected:
    StealDoughCutscene() = default;

private:
    void buildPicture();
    void theft();
    void ending();

    engine::Sprite* background_ = nullptr;
    engine::Sprite* doughCase_ = nullptr;
    engine::Sprite* glass_ = nullptr;
    engine::Sprite* thief_ = nullptr;
};
