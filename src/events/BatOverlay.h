#pragma once
// The Halloween passage between the night map and a night at the castle: black bats stream across the screen
// while a black disc grows out of the bottom-left corner until it covers everything (cover), or shrinks away
// into the top-right corner (reveal). The map adds a cover overlay to the running scene and opens the night
// when its callback says the screen is covered; the overlay swallows every touch while it lives.
#include <functional>

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "game/events/BatSwarmClock.h"

namespace engine {
class DrawNode;
}

class BatOverlay : public engine::Node {
public:
    using Callback = std::function<void(engine::Ref* overlay)>;
    // The cover calls back when the disc has covered the screen, and removes itself a second later.
    static constexpr float kCoverSeconds = 2.0f;
    static constexpr float kCoverRemovalSeconds = 3.0f;

    static BatOverlay* create(bool reveal, const Callback& callback);
    virtual bool init(const Callback& callback, bool reveal);
    ~BatOverlay() override;
    void update(float dt) override;
    // Sends one bat across, starting `advance` of the way along its path when above 0.
    void spawnBat(float advance);

protected:
    BatOverlay() : clock_(false) {}
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);

private:
    Callback callback_;
    bool reveal_ = false;
    BatSwarmClock clock_;
};
