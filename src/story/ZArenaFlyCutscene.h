#pragma once
// The arena takes off: smoke pours from under the building, the building shakes and rises out of the picture.
// The counter adds it over itself when a visitor's dialogue says so; it swallows every touch, pauses the music
// (back when it goes), runs its done callback once 1.3 s into its ending and removes itself.
#include <functional>

#include "story/StoryCutscene.h"

class ZArenaFlyCutscene : public StoryCutscene {
public:
    static constexpr const char* kShakeKey = "ZARENA_SHAKE";

    static ZArenaFlyCutscene* create(std::function<void()> done);
    using engine::Node::init;
    virtual bool init(std::function<void()> done);
    float getPictureScale() const { return scale_; }

protected:
    ZArenaFlyCutscene() = default;

private:
    void buildPicture();
    void takeOff();

    engine::Node* black_ = nullptr;
    engine::Sprite* background_ = nullptr;
    engine::Sprite* smoke_ = nullptr;
    engine::Node* holder_ = nullptr;
    engine::Sprite* building_ = nullptr;
    float scale_ = 1.0f;
};
